/*
 * Fills the tip and runs its countdown. setTips starts a one-second step that lowers _secondsLeft
 * until it drops below zero, when the view removes itself; the close button leaves the same way.
 * The labels are bound by name from the layout and checked for null before use. Entering a scene
 * hides the countdown labels, so setTips has to come after the view has entered for them to show.
 */
#include "taskControlTipView.h"

#include "GameTime.h"
#include "engine/labels/LabelTTF.h"

namespace {

constexpr const char* kBanTitle = "封号提醒";

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

std::string twoDigits(int64_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

taskControlTipView::taskControlTipView()
    : _members{"taskControlTipView.cpp",
               {
                   ZOV_MEMBER("_tip", _tip),
                   ZOV_MEMBER("timeout", _timeout),
                   ZOV_MEMBER("timeouttip", _timeoutTip),
                   ZOV_MEMBER("title", _title),
               }} {
    setEventLockMode(EVENT_LOCK_ALL);
}

// 3725 seconds give "01:02:05" and 360000 give "100:00:00". The clamp comes first because
// twoDigits would turn -5 into "0-5".
std::string taskControlTipView::countdownText(int64_t seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

void taskControlTipView::onEnter() {
    CCBIPanel::onEnter();
    // The touch mode is the one it was built with, or normal once it left the
    // screen: a tip carried over a scene change lets the new scene's touches by.
    setShown(_timeout, false);
    setShown(_timeoutTip, false);
}

void taskControlTipView::onExit() {
    // Only setTips schedules the step, so entering again does not resume the countdown.
    unschedule(&taskControlTipView::step);
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void taskControlTipView::setTips(std::string tips, uint64_t time, int type) {
    if (type == kRunningForbid || type == kBanNotice) {
        setShown(_timeoutTip, true);
        setShown(_timeout, true);
        if (type == kBanNotice && _title != nullptr) {
            _title->setString(kBanTitle);
        }
        schedule(&taskControlTipView::step, 1.0f);
        const auto low = static_cast<int32_t>(static_cast<uint32_t>(time));
        if (type == kRunningForbid) {
            const auto now = static_cast<int64_t>(GameTime::instance()->GetServerMSTime() / 1000);
            // An end of 1000 at server second 940 leaves 60, and the first step then shows
            // "00:00:59". A ban notice already carries a duration, so no clock is subtracted
            // there.
            _secondsLeft = static_cast<int32_t>(static_cast<int64_t>(low) - now);
        } else {
            _secondsLeft = low;
        }
    }
    if (_tip != nullptr) {
        _tip->setString(tips);
    }
}

void taskControlTipView::refreshTimeOut() {
    --_secondsLeft;
    // Zero is still shown: with 1 left, this step writes "00:00:00" and the next one closes the
    // tip.
    if (_secondsLeft < 0) {
        // Stopped here too, because leave does nothing when the view has no parent.
        unschedule(&taskControlTipView::step);
        leave();
        return;
    }
    if (_timeout != nullptr) {
        _timeout->setString(countdownText(_secondsLeft));
    }
}

void taskControlTipView::leave() {
    if (getParent() == nullptr) {
        return;
    }
    // The registry may hold the last reference besides the parent.
    retain();
    removeFromParentAndCleanup(true);
    release();
}

void taskControlTipView::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    leave();
}

bool taskControlTipView::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    // Names outside this panel's own table, or meant for another target, go on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler taskControlTipView::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &taskControlTipView::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
