/*
 * Confirms a free refresh of the daily missions. Events are locked from entry to exit, and the
 * button tag either closes the panel or sends the Free request and then closes it. No price, card
 * or remaining count is checked on this side.
 */
#include "MissionDailyReflashFree.h"

#include "MissionDailyRules.h"
#include "engine/ui/UiHandlers.h"

namespace {

using mission_daily::kCancel;
using mission_daily::kConfirm;
using mission_daily::sendRefresh;
using mission_daily::tagOf;

}  // namespace

engine::ControlHandler MissionDailyReflashFree::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MissionDailyReflashFree::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MissionDailyReflashFree::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

// Mirrors onEnter in reverse: the lock goes first, then the base class exits.
void MissionDailyReflashFree::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

// Tags other than cancel and confirm fall to the default and leave the panel open.
void MissionDailyReflashFree::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kCancel:
            removeFromParent();
            break;
        case kConfirm:
            confirm();
            break;
        default:
            break;
    }
}

void MissionDailyReflashFree::confirm() {
    // The server checks the free count; no overlay waits for this one.
    sendRefresh(mission_daily::RefreshChoice::Free);
    removeFromParent();
}
