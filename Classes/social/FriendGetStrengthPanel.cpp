/*
 * Shows the result of a collection and offers a gift in return. Its content comes from
 * FriendManager: the collection kind selects the controls in refreshView, and the stored gift
 * tells clickSend whom to address. For a single gift, FriendGetCell's button stores both before
 * its request goes out. All three buttons end in closePopup, and onExit undoes the event lock set
 * in onEnter.
 */
#include "FriendGetStrengthPanel.h"

#include "CmdHandler.h"
#include "FriendManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "friend.pb.h"
#include "notifymanager.h"

namespace {

constexpr int kGiveRefused = 33002;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

}  // namespace

FriendGetStrengthPanel::FriendGetStrengthPanel()
    : _members{"FriendGetStrengthPanel.cpp",
               {
                   ZOV_MEMBER("sendsucc", _sendsucc),
                   ZOV_MEMBER("tellta", _tellta),
                   ZOV_MEMBER("oklabel", _oklabel),
                   ZOV_MEMBER("senglabel", _senglabel),
                   ZOV_MEMBER("getStrength", _getStrength),
                   ZOV_MEMBER("okbtn", _okbtn),
                   ZOV_MEMBER("sendbtn", _sendbtn),
                   ZOV_MEMBER("oknode", _oknode),
               }} {}

void FriendGetStrengthPanel::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
}

void FriendGetStrengthPanel::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

// Any kind other than the two known ones leaves the controls as they are.
void FriendGetStrengthPanel::refreshView() {
    const int kind = FriendManager::instance()->getGetType();
    if (kind != FriendManager::kCollectOne && kind != FriendManager::kCollectAll) {
        return;
    }
    const bool one = kind == FriendManager::kCollectOne;
    // The casts give the braced list a single element type, which the loop needs because buttons
    // and labels have different pointer types.
    for (engine::Node* node :
         {static_cast<engine::Node*>(_okbtn), static_cast<engine::Node*>(_oklabel),
          static_cast<engine::Node*>(_sendbtn), static_cast<engine::Node*>(_senglabel)}) {
        setShown(node, one);
    }
    // This node is the counterpart of the four controls above, so one of the two sets shows at a
    // time.
    setShown(_oknode, !one);
    if (_getStrength != nullptr) {
        _getStrength->setString(one ? "恭喜你获得6点体力" : "一键领取成功");
    }
}

void FriendGetStrengthPanel::clickSend(engine::Ref* /*sender*/, unsigned /*event*/) {
    FriendManager* friends = FriendManager::instance();
    const friends::ReqGetEnergy gift = friends->getFromId();
    // The give-back leaves the friend row's flag as it is: the row clears it
    // only through its own button.
    if (const FriendInfomation* record = friends->getFriendInfoByOpenId(gift.from_open_id())) {
        // The flag is only read here. When it is false the refusal message appears and nothing is
        // sent.
        if (record->energy) {
            friends::ReqFriendEnergy back;
            back.set_to_char_id(gift.from_char_id());
            back.set_to_open_id(gift.from_open_id());
            back.set_to_name(gift.from_name());
            CmdHandler::instance()->send_protomsg(back);
            // Remembers the receiver in the store, as FriendListCell::clickGive does after its own
            // request.
            friends->giveToOpenId = gift.from_open_id();
        } else {
            notifymanager::instance()->showMsgErrorCode(kGiveRefused, nullptr, notifymanager::Notify2, 0.0f);
        }
    }
    closePopup();
}

void FriendGetStrengthPanel::clickOk(engine::Ref* /*sender*/, unsigned /*event*/) {
    closePopup();
}

void FriendGetStrengthPanel::clickmidOk(engine::Ref* /*sender*/, unsigned /*event*/) {
    closePopup();
}

void FriendGetStrengthPanel::closePopup() {
    // Removing may release the popup while its button reports.
    retain();
    // The reference taken above is given back when the autorelease pool drains. The popup thus
    // outlives the button callback that is still running, and its count ends balanced.
    autorelease();
    removeFromParentAndCleanup(true);
}

bool FriendGetStrengthPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler FriendGetStrengthPanel::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    // Selectors aimed at another target are not this popup's to resolve and go to the base class.
    if (target == this) {
        if (selectorName == "clickSend") {
            return engine::controlHandler(this, &FriendGetStrengthPanel::clickSend);
        }
        if (selectorName == "clickOk") {
            return engine::controlHandler(this, &FriendGetStrengthPanel::clickOk);
        }
        if (selectorName == "clickmidOk") {
            return engine::controlHandler(this, &FriendGetStrengthPanel::clickmidOk);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
