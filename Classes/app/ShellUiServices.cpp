#include "ShellUiServices.h"

#include "GameCity.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "NewPvpShopPanel.h"
#include "RewardMainPanel.h"
#include "RoleLevelUp.h"
#include "TopUILayer.h"
#include "VipLevelUpPanel.h"

namespace app {

TopUILayerBase* ShellUiServices::createTopUILayer() {
    return TopUILayer::create();
}

void ShellUiServices::registerPanelClasses(ZovGuiManager& registry) {
    registry.registCreator(GameCity::msClassTypeName, new GameCity::Loader(), "City", "");
    registry.registCreator(HeroInfoPanel::msClassTypeName, new HeroInfoPanel::Loader(), "HeroInfo", "");
    registry.registCreator(VipLevelUpPanel::msClassTypeName, new VipLevelUpPanel::Loader(), "vipConfirm", "");
    registry.registCreator(NewPvpShopPanel::msClassTypeName, new NewPvpShopPanel::Loader(), "Shop", "");
    registry.registCreator(RewardMainPanel::msClassTypeName, new RewardMainPanel::Loader(), "RewardMain", "");
    // No layout yet: the least popup is built by its loader alone.
    registry.registCreator(RoleLevelUp::msClassTypeName, new RoleLevelUp::Loader(), "", "");
}

void installUiServices() {
    static ShellUiServices services;
    GuiManager* registry = GuiManager::instance();
    registry->setServices(&services);
    registry->init();
}

}  // namespace app
