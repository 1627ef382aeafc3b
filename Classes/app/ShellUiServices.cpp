/*
 * Answers the UI framework's requests by forwarding them to the shell's own screens, scripts,
 * sounds and configuration. It also gathers the panel makers and animation kinds of the separate
 * areas into their registries. `installUiServices` ties this together: services and makers go into
 * the panel registry before its `init`, and the animation nodes follow.
 */
#include "ShellUiServices.h"

#include <cerrno>
#include <cstdlib>

#include "ActivityPanelClasses.h"
#include "AnimateExtendDelegate.h"
#include "AppPanelClasses.h"
#include "BattleAnimateKinds.h"
#include "BattleEndLayer.h"
#include "BattlePanelClasses.h"
#include "CampaignPanelClasses.h"
#include "CardAnimateKinds.h"
#include "CardPanelClasses.h"
#include "EventAnimateKinds.h"
#include "EventPanelClasses.h"
#include "GuiManager.h"
#include "GuideLayer.h"
#include "GuildPanelClasses.h"
#include "ItemAnimateKinds.h"
#include "ItemPanelClasses.h"
#include "LuaHandleMsg.h"
#include "MainPanelClasses.h"
#include "PvpPanelClasses.h"
#include "ShopAnimateKinds.h"
#include "ShopPanelClasses.h"
#include "SocialPanelClasses.h"
#include "SoundSystem.h"
#include "TopUILayer.h"
#include "UiPanelClasses.h"
#include "engine/layout/AnimationManager.h"
#include "gameconfig.h"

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

void ShellUiServices::playEffect(int soundId) {
    getSoundSystem()->playEffect(soundId, 1);
}

void ShellUiServices::playEffect(const std::string& eventName) {
    getSoundSystem()->playEffect(eventName, 1);
}

// Accepts only text that is a whole number from 0 to 2147483647. So "12" gives 12, while "12a",
// "-1", "3000000000" and empty text all give 0, which makes a real channel 0 indistinguishable
// from a bad one.
int ShellUiServices::getChannelID() {
    const std::string text = gameconfig::instance()->getChannelID();
    // `strtol` sets `errno` on overflow but does not reset it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == text.c_str() || *end != '\0' || errno != 0 || value < 0 ||
        value > 0x7fffffffL) {
        return 0;
    }
    return static_cast<int>(value);
}

// Does nothing when no battle-result panel is found. Both the type name and the cast must agree
// before the panel is used as a `BattleEndLayer`.
void ShellUiServices::showBattleEndCardDetail() {
    Panel* panel = GuiManager::instance()->getPanel(BattleEndLayer::msClassTypeName);
    if (panel == nullptr || panel->getTypeName() != BattleEndLayer::msClassTypeName) {
        return;
    }
    if (auto* battleEnd = dynamic_cast<BattleEndLayer*>(panel)) {
        battleEnd->cardDetail();
    }
}

// A new area with animation kinds must be added here, or its kinds do not reach the manager
// through `installAnimateNodes`.
void addAllAnimateKinds(ui::AnimateKinds& kinds) {
    battle::addAnimateKinds(kinds);
    card::addAnimateKinds(kinds);
    item::addAnimateKinds(kinds);
    shop::addAnimateKinds(kinds);
    event::addAnimateKinds(kinds);
}

void installAnimateNodes() {
    // Static because the animation manager is given its address and uses it after this function
    // has returned.
    static AnimateExtendDelegate hook;
    engine::AnimationManager::setExtensionHook(&hook);
    AnimateActionManager* manager = AnimateActionManager::instance();
    // A loader library that is already there marks the manager as set up, so the kinds are not
    // added a second time. They go in before `init`.
    if (manager->getLoaderLibrary() == nullptr) {
        addAllAnimateKinds(manager->kindMakers());
        manager->init();
    }
}

// The manager goes while the hook is still installed; clearing the pointer comes last.
void releaseAnimateNodes() {
    AnimateActionManager::destroy();
    engine::AnimationManager::setExtensionHook(nullptr);
}

// Each area adds its own makers to the one table; a new area needs its line here for its panels to
// be registered at start-up.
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
    // The registry receives only a pointer, so the object has to outlive this call.
    static ShellUiServices services;
    GuiManager* registry = GuiManager::instance();
    registry->setServices(&services);
    // An already filled table is left alone, which keeps a repeated call from adding the makers
    // twice.
    if (registry->panelMakers().size() == 0) {
        addAllPanelMakers(registry->panelMakers());
    }
    registry->init();
    installAnimateNodes();
}

}  // namespace app
