#include "ShellBattleServices.h"

#include "Audiomanager.h"
#include "BattleControl.h"
#include "EnterBattleTips.h"
#include "GuiManager.h"
#include "GuildPanels.h"
#include "ShareStar.h"
#include "SoundSystem.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "gameconfig.h"
#include "userLogoManager.h"

namespace app {

void ShellBattleServices::showLegionBattleLayer() {
    LegionBattleLayer::showLegionBattleLayer();
}

int ShellBattleServices::getDeathVoiceId(int baseUnitId) {
    return Audiomanager::instance()->getDeathVoiceId(baseUnitId);
}

bool ShellBattleServices::isReview() {
    return gameconfig::instance()->isReview();
}

int ShellBattleServices::loginPlatform() {
    return userLogoManager::instance()->platform();
}

void ShellBattleServices::playBackgroundMusic(const std::string& fileName, bool loop) {
    getSoundSystem()->playBackgroundMusic(fileName, loop);
}

void ShellBattleServices::stopBackgroundMusic(bool release) {
    getSoundSystem()->stopBackgroundMusic(release);
}

void ShellBattleServices::refreshEnterBattleTips(bool shopOpened) {
    EnterBattleTips* tips = ZovGuiManager::getPanel<EnterBattleTips>();
    if (tips == nullptr) {
        return;
    }
    tips->refreshData();
    if (shopOpened) {
        tips->retain();
        tips->autorelease();
        tips->removeFromParent();
    }
}

void ShellBattleServices::showShareStar(uint32_t passId) {
    ShareStar* card = ZovGuiManager::createPanelOnly<ShareStar>();
    if (card == nullptr) {
        return;
    }
    card->show(GuiManager::instance()->getTopUILayer(), true, engine::Vec2(0, 0));
    card->setZOrder(1000);
    card->updatetLayerBattle(passId);
    card->setZOrder(101);
}

void installBattleServices() {
    static ShellBattleServices services;
    BattleControl::setServices(&services);
}

}  // namespace app
