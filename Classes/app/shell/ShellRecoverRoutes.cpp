/*
 * Lets the recycling hall use shop and hero panels while it sees only nodes and ids; a node of
 * another type, or a panel that is not open, turns the call into a no-op.
 */
#include "ShellRecoverRoutes.h"

#include "ExchangeCell.h"
#include "HeroInfoPanel.h"
#include "NewPvpShopPanel.h"
#include "ZovGuiManager.h"

namespace app {

namespace {

constexpr int kStarUpTab = 51;

}  // namespace

engine::Node* ShellRecoverRoutes::makeSoulCell() const {
    return ZovGuiManager::createPanelOnly<ExchangeCell>();
}

// The id goes in first because updateBaseInfo takes no argument and works from the cell's own
// state.
void ShellRecoverRoutes::showSoulCell(engine::Node* cell, uint64_t thisId) const {
    if (auto* soul = dynamic_cast<ExchangeCell*>(cell)) {
        soul->setThisId(thisId);
        soul->updateBaseInfo();
    }
}

// Null and foreign nodes give 0.
uint64_t ShellRecoverRoutes::soulCellId(const engine::Node* cell) const {
    const auto* soul = dynamic_cast<const ExchangeCell*>(cell);
    return soul != nullptr ? soul->getThisId() : 0;
}

void ShellRecoverRoutes::heroStarUpPage(uint64_t cardId) const {
    if (HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>()) {
        hero->showCardOnTab(cardId, kStarUpTab);
    }
}

void ShellRecoverRoutes::soulShopReturn() const {
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->enter(2, 1, 0, true);
    }
}

void installRecoverRoutes() {
    static const ShellRecoverRoutes routes;
    item::setRecoverRoutes(&routes);
}

}  // namespace app
