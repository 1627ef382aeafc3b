/*
 * Counts a time span down on a label and removes the notice when the time is up or a touch on it
 * ends. Entering the stage reads the remaining milliseconds, starts a one-second timer and takes
 * the first step; leaving stops the timer. The timer and refreshView share that step, so an extra
 * refreshView call also costs a second.
 */
#include "NoRewardView.h"

#include <cstdio>

#include "GuiManager.h"
#include "UiServices.h"
#include "engine/labels/LabelTTF.h"

namespace {

const char* const kTimerKey = "NoRewardView.refreshTimeOut";

// Milliseconds left as whole seconds, rounded up; 0 once over.
int secondsOf(int64_t ms) {
    if (ms <= 0) {
        return 0;
    }
    // 2000 ms gives 2 seconds and 2001 ms gives 3.
    const int64_t seconds = (ms + 999) / 1000;
    return seconds < INT32_MAX ? static_cast<int>(seconds) : INT32_MAX;
}

}  // namespace

NoRewardView::NoRewardView() : _members{"NoRewardView.cpp", {ZOV_MEMBER("timeout", _timeout)}} {}

bool NoRewardView::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

std::string NoRewardView::countdownText(int seconds) {
    char text[32];
    // 3725 seconds gives 01:02:05, and 360000 gives 100:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void NoRewardView::onEnter() {
    CCBIPanel::onEnter();
    // Must be set before refreshView, which takes one off: 10 seconds left first shows as
    // 00:00:09.
    _seconds = secondsOf(GuiManager::instance()->getServices()->noRewardMsLeft());
    schedule(
        kTimerKey, [this](float dt) { refreshTimeOut(dt); }, 1.0f);
    refreshView();
}

void NoRewardView::onExit() {
    CCBIPanel::onExit();
    setEventLockMode(EVENT_LOCK_NORMAL);
    unschedule(kTimerKey);
}

void NoRewardView::refreshView() {
    refreshTimeOut(0.0f);
}

void NoRewardView::refreshTimeOut(float) {
    // Zero is tested before the decrement, so 00:00:00 stays up until the next call, which removes
    // the notice. If no time is left on entry, the notice goes within onEnter itself.
    if (_seconds != 0) {
        --_seconds;
        if (_timeout != nullptr) {
            _timeout->setString(countdownText(_seconds));
        }
        return;
    }
    unschedule(kTimerKey);
    if (getParent() != nullptr) {
        // The timer or the entry may be what holds the last call into it.
        retain();
        autorelease();
        removeFromParent();
    }
}

bool NoRewardView::ccTouchBegan(engine::Touch* touch) {
    return isTouchInside(touch);
}

void NoRewardView::ccTouchEnded(engine::Touch*) {
    if (getParent() != nullptr) {
        retain();
        autorelease();
        removeFromParent();
    }
}
