/*
 * Carries out the treasure screens' requests on panels of other areas. Panels that must already be
 * open are looked up through ZovGuiManager and skipped when absent, while the share card is
 * created on demand. The one routes object is const and holds no state.
 */
#include "ShellTreasureRoutes.h"

#include "ChoosePasscell.h"
#include "GameMainUi.h"
#include "HeroInfoPanel.h"
#include "MonEvoMaterialInfo.h"
#include "NewPvpShopPanel.h"
#include "RobInfoLayer.h"
#include "ShareBaowu.h"
#include "ShellFeatureListeners.h"
#include "ZovGuiManager.h"

namespace app {

namespace {

constexpr int kTreasureTab = 7;

}  // namespace

// False tells the caller that no hero details were open and nothing was done.
bool ShellTreasureRoutes::heroTreasureTab(bool refresh) const {
    HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>();
    if (hero == nullptr) {
        return false;
    }
    hero->backFromTreasureTo(kTreasureTab, refresh);
    return true;
}

void ShellTreasureRoutes::robFromCombine() const {
    if (RobInfoLayer* rob = ZovGuiManager::getPanel<RobInfoLayer>()) {
        rob->setFromCombine(true);
    }
}

// The switch comes first, since the shop is looked up only afterwards and may be opened by it.
// Without a main frame, a shop that is already open is still entered.
void ShellTreasureRoutes::openTreasureShop() const {
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->mainUISwitchToWithName(NewPvpShopPanel::msClassTypeName, false);
    }
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->enter(2, 5, 0, true);
    }
}

void ShellTreasureRoutes::fillStageRow(Panel* row, int stage, int index) const {
    if (auto* cell = dynamic_cast<ChoosePasscell*>(row)) {
        cell->updateCellData(stage, index, true, true);
    }
}

// The host is tested before the card is made, so no card is created without a parent to hold it.
void ShellTreasureRoutes::shareTreasure(engine::Node* host, uint32_t treasureId) const {
    if (host == nullptr) {
        return;
    }
    if (ShareBaowu* card = ZovGuiManager::createPanelOnly<ShareBaowu>()) {
        host->addChild(card);
        card->updatetLayer(treasureId);
    }
}

void ShellTreasureRoutes::showMaterialInfo(engine::Node* host, uint32_t itemId) const {
    MonEvoMaterialInfo::showIn(host, itemId);
}

// The task mark is set before the card services run, and only on a robbing panel; other targets go
// straight to the services.
void ShellTreasureRoutes::markFromHeroInfo(Panel* target, uint64_t cardId, bool fromTask) const {
    if (auto* rob = dynamic_cast<RobInfoLayer*>(target); rob != nullptr && fromTask) {
        rob->setFromTask(true);
    }
    shellCardUiServices().markFromHeroInfo(target, cardId);
}

void installTreasureRoutes() {
    static const ShellTreasureRoutes routes;
    item::setTreasureRoutes(&routes);
}

}  // namespace app
