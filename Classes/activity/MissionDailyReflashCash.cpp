/*
 * Asks the player to confirm a refresh of the daily missions paid with one card or with gems.
 * Entering the scene locks events and fills the cost and stock labels; the button tag then either
 * closes the panel or runs confirm. Confirm works out the payment again from current stock, and
 * either sends the request or shows the gem hint, closing the panel both ways.
 */
#include "MissionDailyReflashCash.h"

#include <cstdint>

#include "GuiManager.h"
#include "MissionDailyRules.h"
#include "Package.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"

namespace {

using mission_daily::gems;
using mission_daily::kCancel;
using mission_daily::kConfirm;
using mission_daily::sendRefresh;
using mission_daily::setNumber;
using mission_daily::tagOf;

}  // namespace

MissionDailyReflashCash::MissionDailyReflashCash()
    : _members{"MissionDailyReflashCash.cpp",
               {
                   ZOV_MEMBER("m_pCashNum", _cashNum),
                   ZOV_MEMBER("m_pOwnCashNum", _ownCashNum),
                   ZOV_MEMBER("m_pCardNum", _cardNum),
                   ZOV_MEMBER("m_pOwnCardNum", _ownCardNum),
               }} {}

// Returning true ends the lookup; names not bound here fall through to the base class.
bool MissionDailyReflashCash::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MissionDailyReflashCash::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MissionDailyReflashCash::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MissionDailyReflashCash::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
    refreshView();
}

// Releases the lock set in onEnter, so it never outlasts the panel's time on screen.
void MissionDailyReflashCash::onExit() {
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

// Shows costs beside holdings. The values are a snapshot from the last call and play no part in
// the payment choice.
void MissionDailyReflashCash::refreshView() {
    setNumber(_cashNum, mission_daily::refreshPrice());
    setNumber(_cardNum, 1);
    setNumber(_ownCashNum, gems());
    setNumber(_ownCardNum, Package::instance()->checkItemNum(mission_daily::refreshCardId()));
}

void MissionDailyReflashCash::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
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

// One card outranks gems, even when the gems would cover the price.
void MissionDailyReflashCash::confirm() {
    const uint32_t cards = Package::instance()->checkItemNum(mission_daily::refreshCardId());
    const mission_daily::RefreshChoice choice =
        mission_daily::choosePaidRefresh(mission_daily::refreshPrice(), gems(), cards);
    // Leaves before sendRefresh, as the shortage value of -1 is not a request type.
    if (choice == mission_daily::RefreshChoice::ShortOfGems) {
        Panel* hint = GuiManager::instance()->getServices()->createGemsHint();
        if (engine::Node* top = GuiManager::instance()->getTopUILayer(); hint != nullptr && top != nullptr) {
            top->addChild(hint);
        }
        removeFromParent();
        return;
    }
    sendRefresh(choice);
    // The panel may be released here, so the overlay call that follows uses no member.
    removeFromParent();
    GuiManager::instance()->addLoadingPanel(false);
}
