/*
 * Connects the popup's layout to its members and decides which of two button sets is on screen.
 * The layout loader hands nodes and button names to the two resolver methods. Entering the scene
 * locks touches and picks the set by comparing the player's VIP level with the maximum; leaving
 * the scene unlocks touches again. Both clicks end by removing the popup.
 */
#include "MakeMoneyTreeTips.h"

#include "GuiManager.h"
#include "SceneMainCharacter.h"
#include "UiServices.h"
#include "VipManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

namespace {
// Layout members may be null when the layout lacks them, so visibility goes through this check.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}
}  // namespace

MakeMoneyTreeTips::MakeMoneyTreeTips()
    : _members{"MakeMoneyTreeTips.cpp",
               {
                   ZOV_MEMBER("buQuanNode", _buQuanNode),
                   ZOV_MEMBER("numNode", _numNode),
                   ZOV_MEMBER("btnWriting1", _btnWriting1),
                   ZOV_MEMBER("btnWriting2", _btnWriting2),
                   ZOV_MEMBER("btnWriting3", _btnWriting3),
                   ZOV_MEMBER("getMoreVip", _getMoreVip),
                   ZOV_MEMBER("btn1", _btn1),
                   ZOV_MEMBER("btn2", _btn2),
                   ZOV_MEMBER("btn3", _btn3),
               }} {}

bool MakeMoneyTreeTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MakeMoneyTreeTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    using Button = void (MakeMoneyTreeTips::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickClose") {
        // clickClose is overloaded; the cast picks the form that takes a sender and an event.
        return engine::controlHandler(this, static_cast<Button>(&MakeMoneyTreeTips::clickClose));
    }
    if (target == this && selectorName == "clickSeeVipRight") {
        return engine::controlHandler(this, static_cast<Button>(&MakeMoneyTreeTips::clickSeeVipRight));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MakeMoneyTreeTips::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void MakeMoneyTreeTips::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void MakeMoneyTreeTips::refreshView() {
    alleventlock();
    updateBaseInfo();
}

void MakeMoneyTreeTips::updateBaseInfo() {
    // Without a main character the level counts as 0.
    const uint32_t vip = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
    // With a maximum of 10, level 9 gets the offer, while level 10 gets btnWriting2 and btn2.
    const bool offer = static_cast<int64_t>(vip) < VipManager::instance()->getMaxVip();
    for (engine::Node* node :
         {static_cast<engine::Node*>(_btnWriting1), static_cast<engine::Node*>(_btnWriting3),
          static_cast<engine::Node*>(_getMoreVip), static_cast<engine::Node*>(_btn1),
          static_cast<engine::Node*>(_btn3)}) {
        setShown(node, offer);
    }
    setShown(_btnWriting2, !offer);
    setShown(_btn2, !offer);
}

void MakeMoneyTreeTips::clickSeeVipRight() {
    // The page is opened before the popup removes itself, so nothing here runs on the popup after
    // its removal.
    GuiManager::instance()->getServices()->openVipPrivileges();
    clickClose();
}

void MakeMoneyTreeTips::setBuQuanNodeShow(bool show) {
    setShown(_buQuanNode, show);
    setShown(_numNode, !show);
}
