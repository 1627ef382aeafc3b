/*
 * Shows how many cards are marked for sale and their price, both read from `MonsterCardManager`,
 * so the panel keeps no copy of the marks. Both buttons end in `leave`, but only confirming also
 * ends sell state.
 */
#include "ConfirmSellPanel.h"

#include <string>

#include "LabelDrawing.h"
#include "MonsterBag.h"
#include "MonsterCardManager.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

ConfirmSellPanel::ConfirmSellPanel()
    : _members{"ConfirmSellPanel.cpp", {ZOV_MEMBER("cardsNum", cardsNum), ZOV_MEMBER("price", price)}} {}

bool ConfirmSellPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ConfirmSellPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &ConfirmSellPanel::clickSure);
        }
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &ConfirmSellPanel::clickCancel);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ConfirmSellPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ConfirmSellPanel::refreshView() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    ui::setText(cardsNum, std::to_string(cards->getSellingCardsNum()));
    ui::setText(price, std::to_string(cards->getSellingCardsPrice()));
}

void ConfirmSellPanel::leave() {
    // The parent may hold the last reference, and removal would then destroy the panel while its
    // own click handler is still running. The retain and autorelease pair keeps it alive until the
    // pool is next drained.
    retain();
    autorelease();
    // The bag is used only when it really is the parent; a panel added to another node is taken
    // off that node instead.
    if (MBag != nullptr && getParent() == MBag) {
        MBag->removeChild(this, true);
    } else {
        removeFromParent();
    }
}

void ConfirmSellPanel::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    // A sale of nothing is no request: the player is told instead.
    if (cards->getSellingCardsNum() == 0) {
        notifymanager::instance()->showmsg("请主公选择想解雇的武将~", notifymanager::Notify2, 0.0f);
    } else {
        cards->sendMsgToSellCards();
    }
    leave();
    // Runs after an empty sale as well, so confirming ends sell state either way, while cancelling
    // leaves it as it was.
    cards->setIsSellState(false);
}

void ConfirmSellPanel::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    leave();
}
