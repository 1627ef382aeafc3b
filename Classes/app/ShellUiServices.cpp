#include "ShellUiServices.h"

#include "ActivityPanelClasses.h"
#include "AppPanelClasses.h"
#include "BattlePanelClasses.h"
#include "CampaignPanelClasses.h"
#include "CardPanelClasses.h"
#include "EventPanelClasses.h"
#include "GuiManager.h"
#include "GuideLayer.h"
#include "GuildPanelClasses.h"
#include "ItemPanelClasses.h"
#include "LuaHandleMsg.h"
#include "MainPanelClasses.h"
#include "PvpPanelClasses.h"
#include "ShopPanelClasses.h"
#include "SocialPanelClasses.h"
#include "TopUILayer.h"
#include "UiPanelClasses.h"

namespace app {

TopUILayerBase* ShellUiServices::createTopUILayer() {
    return TopUILayer::create();
}

engine::Layer* ShellUiServices::createGuideLayer() {
    return GuideLayer::create();
}

int ShellUiServices::maskEvent(int event, int x, int y) {
    return LuaHandleMsg::executeLuaScript(event, x, y);
}

void addAllPanelMakers(ui::PanelMakers& makers) {
    ui::addPanelMakers(makers);
    app::addPanelMakers(makers);
    mainscreen::addPanelMakers(makers);
    battle::addPanelMakers(makers);
    campaign::addPanelMakers(makers);
    card::addPanelMakers(makers);
    item::addPanelMakers(makers);
    pvp::addPanelMakers(makers);
    guild::addPanelMakers(makers);
    event::addPanelMakers(makers);
    activity::addPanelMakers(makers);
    shop::addPanelMakers(makers);
    social::addPanelMakers(makers);
}

void installUiServices() {
    static ShellUiServices services;
    GuiManager* registry = GuiManager::instance();
    registry->setServices(&services);
    if (registry->panelMakers().size() == 0) {
        addAllPanelMakers(registry->panelMakers());
    }
    registry->init();
}

}  // namespace app
