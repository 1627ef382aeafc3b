/*
 * Turns a button press in a small chooser into a sort of the card store and then a redraw of the
 * list that opened it. A choice flows from the sender's tag into SelectTag, from there into the
 * store's sort, and last into the attached list layer. The list layer is optional, and without it
 * just the store is sorted.
 */
#include "SortRule.h"

#include "MonsterBagLayer.h"
#include "MonsterCardManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

engine::ControlHandler SortRule::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "chooseSortRule") {
            return engine::controlHandler(this, &SortRule::chooseSortRule);
        }
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &SortRule::clickSure);
        }
        if (selectorName == "clickCloseBtn") {
            return engine::controlHandler(this, &SortRule::clickCloseBtn);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SortRule::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void SortRule::refreshView() {
    setEventLockMode(kLockedMode);
}

void SortRule::chooseSortRule(engine::Ref* sender, unsigned event) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    if (auto* button = dynamic_cast<engine::ControlButton*>(node)) {
        button->setSelected(true);
    }
    // Tags count from 1 and sort types from 0, so the button tagged 3 stores type 2.
    SelectTag = node->getTag() - 1;
    clickSure(sender, event);
}

void SortRule::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Kept alive through its own removal while its button reports.
    retain();
    autorelease();
    // With no list layer attached, the sort falls back to the plain card bag's function type.
    const int function = MbLayer != nullptr ? MbLayer->getBagFunType() : MonsterCardManager::kCardBag;
    // The store is sorted before the grid is refreshed, so that the grid redraws from the new
    // order.
    MonsterCardManager::instance()->sortVector(SelectTag, true, function);
    if (MbLayer != nullptr) {
        MbLayer->refreshGridView();
        MbLayer->updateSortMethod(SelectTag);
    }
    removeFromParentAndCleanup(true);
}

void SortRule::clickCloseBtn(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Kept alive through its own removal while its button reports.
    retain();
    autorelease();
    removeFromParent();
}
