/*
 * Carries three tick boxes between the layout and the card store. Entering the screen copies the
 * store's three marks into the boxes; from then on a tick lives in its box alone. Confirming hands
 * all three states to the store in one call and then redraws the bag, while cancelling just
 * removes the panel, so the store never hears of the changed ticks.
 */
#include "OneKeySellPanel.h"

#include "CCCheckBox.h"
#include "MonsterBag.h"
#include "MonsterCardManager.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

OneKeySellPanel::OneKeySellPanel()
    : _members{"OneKeySellPanel.cpp",
               {ZOV_MEMBER("blackCard", blackCard), ZOV_MEMBER("whiteCard", whiteCard),
                ZOV_MEMBER("greenCard", greenCard)}} {}

bool OneKeySellPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler OneKeySellPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &OneKeySellPanel::clickSure);
        }
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &OneKeySellPanel::clickCancel);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void OneKeySellPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void OneKeySellPanel::refreshView() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    // A box the layout did not bind stays null and is skipped; the other two are still filled.
    if (blackCard != nullptr) {
        blackCard->setChecked(cards->getBlackCardSelected());
    }
    if (whiteCard != nullptr) {
        whiteCard->setChecked(cards->getWhiteCardSelected());
    }
    if (greenCard != nullptr) {
        greenCard->setChecked(cards->getGreenCardSelected());
    }
}

void OneKeySellPanel::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    // A missing box passes the store's own current mark back, so confirming cannot change a mark
    // the player was unable to see. The store must be updated before the bag redraws below.
    cards->updateAfterOneKeySelect(
        blackCard != nullptr ? blackCard->isChecked() : cards->getBlackCardSelected(),
        whiteCard != nullptr ? whiteCard->isChecked() : cards->getWhiteCardSelected(),
        greenCard != nullptr ? greenCard->isChecked() : cards->getGreenCardSelected());
    retain();
    autorelease();
    removeFromParent();
    // The bag is looked up at this moment, and without one only the store changes.
    if (MonsterBag* bag = ZovGuiManager::getPanel<MonsterBag>()) {
        bag->refreshGridView();
    }
}

void OneKeySellPanel::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Kept alive through its own removal while its button reports.
    retain();
    autorelease();
    removeFromParent();
}
