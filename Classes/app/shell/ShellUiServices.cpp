/*
 * Connects the interface layer to the game's concrete classes: it creates screens, forwards sound,
 * login and battle calls to their singletons, and fills panels that arrive as base pointers. Those
 * pointers are narrowed with dynamic_cast, so null or a panel of another class is ignored.
 * installUiServices is the entry point: it registers the services and panel makers, starts the
 * panel registry, then sets up the animation nodes. releaseAnimateNodes undoes only the animation
 * part.
 */
#include "ShellUiServices.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "ActivityPanelClasses.h"
#include "AnimateExtendDelegate.h"
#include "AppPanelClasses.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleEndLayer.h"
#include "BattlePanelClasses.h"
#include "BattleScene.h"
#include "BattleSceneLayer.h"
#include "CampaignPanelClasses.h"
#include "CardAnimateKinds.h"
#include "CardInfoLayer.h"
#include "CardPanelClasses.h"
#include "CastleWarData.h"
#include "CastleWarMapLayer.h"
#include "DataPool.h"
#include "EnterBattleTips.h"
#include "EnterGameLayer.h"
#include "EventAnimateKinds.h"
#include "EventPanelClasses.h"
#include "GameMainUi.h"
#include "GameTime.h"
#include "GmPanel.h"
#include "GuiManager.h"
#include "GuideLayer.h"
#include "GuildPanelClasses.h"
#include "HelloWorld.h"
#include "ItemAnimateKinds.h"
#include "ItemChoosePanel.h"
#include "ItemInfoPanel.h"
#include "ItemPanelClasses.h"
#include "LegionBattleEnterLayer.h"
#include "LuaHandleMsg.h"
#include "MainPanelClasses.h"
#include "MonsterCardManager.h"
#include "MovraThirdPlatform.h"
#include "NewCard.h"
#include "OpenShopTip.h"
#include "PvpPanelClasses.h"
#include "QuitGameLayer.h"
#include "Recharge.h"
#include "SceneMainCharacter.h"
#include "ShopAnimateKinds.h"
#include "ShopPanelClasses.h"
#include "SocialPanelClasses.h"
#include "SoundSystem.h"
#include "TopUILayer.h"
#include "TreasureInfoPanel.h"
#include "UiPanelClasses.h"
#include "VipInfoMainPanel.h"
#include "ZovGuiManager.h"
#include "core.h"
#include "engine/layout/AnimationManager.h"
#include "gachaHintCash.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "userLogoManager.h"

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

void ShellUiServices::playBackgroundMusic(const std::string& eventName, bool loop) {
    getSoundSystem()->playBackgroundMusic(eventName, loop);
}

void ShellUiServices::bindChatGroup(const std::string& guildId, const std::string& guildName) {
    MovraThirdPlatform::VnBindMirraGroup(guildId, guildName);
}

void ShellUiServices::pauseEffect(unsigned int playingId) {
    getSoundSystem()->pauseEffect(playingId);
}

// Turns the configured channel text into a number, with 0 for anything unusable. "12" gives 12,
// while "", "12a", "-3" and "3000000000" give 0, so a caller cannot tell a bad text from channel
// 0.
int ShellUiServices::getChannelID() {
    const std::string text = gameconfig::instance()->getChannelID();
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // A stop before the terminator means trailing characters. The upper bound matters where long
    // has 64 bits; where it has 32, errno reports the overflow.
    if (text.empty() || end == text.c_str() || *end != '\0' || errno != 0 || value < 0 ||
        value > 0x7fffffffL) {
        return 0;
    }
    return static_cast<int>(value);
}

void ShellUiServices::showBattleEndCardDetail() {
    if (BattleEndLayer* battleEnd = ZovGuiManager::getPanel<BattleEndLayer>()) {
        battleEnd->cardDetail();
    }
}

void addAllAnimateKinds(ui::AnimateKinds& kinds) {
    battle::addAnimateKinds(kinds);
    card::addAnimateKinds(kinds);
    item::addAnimateKinds(kinds);
    shop::addAnimateKinds(kinds);
    event::addAnimateKinds(kinds);
}

// Can be called again: the hook is set each time, but kinds are added and the manager started only
// while it has no loader library. The kinds must be in before init.
void installAnimateNodes() {
    static AnimateExtendDelegate hook;
    engine::AnimationManager::setExtensionHook(&hook);
    AnimateActionManager* manager = AnimateActionManager::instance();
    if (manager->getLoaderLibrary() == nullptr) {
        addAllAnimateKinds(manager->kindMakers());
        manager->init();
    }
}

// The hook object is static and survives this, so a later installAnimateNodes can register it
// again.
void releaseAnimateNodes() {
    AnimateActionManager::destroy();
    engine::AnimationManager::setExtensionHook(nullptr);
}

engine::Node* ShellUiServices::createHelloWorld() {
    return HelloWorld::create();
}

engine::Node* ShellUiServices::createBattleScene() {
    return BattleControl::instance()->createBattleScene();
}

void ShellUiServices::updateCastleWarLayer(Panel* panel) {
    if (auto* map = dynamic_cast<CastleWarMapLayer*>(panel)) {
        map->updateLayer();
    }
}

// Reaching either login screen ends any castle war state; other scenes leave it alone. The exists
// test comes first so that nothing is done when there is no castle war data.
void ShellUiServices::sceneEntered(const std::string& name) {
    if ((name == "EnterGame" || name == "LoginScene") && CastleWarData::exists()) {
        CastleWarData::instance()->setInCastleWar(false);
    }
}

void ShellUiServices::cleanMainFrameHistory(Panel* mainFrame) {
    if (auto* frame = dynamic_cast<GameMainUi*>(mainFrame)) {
        frame->cleanHistory();
    }
}

bool ShellUiServices::isOpenGM() {
    return gamedata::instance()->getIsOpenGM();
}

engine::Node* ShellUiServices::createGmView() {
    return GmPanel::create();
}

void ShellUiServices::showQuitGameLayer(int type) {
    QuitGameLayer::showQuitGameLayer(type);
}

void ShellUiServices::openLocationUrl(const std::string& url) {
    core::openDownloadWeb(url);
    // The page replaces the session's sign-in: the platform signs in again.
    MovraThirdPlatform::loginWithId(5);
}

bool ShellUiServices::isInBattle() {
    return DataPool::instance()->isInBattle();
}

void ShellUiServices::setRefreshXunLock(bool locked) {
    gamedata::instance()->setRefreshXunLock(locked);
}

bool ShellUiServices::checkCanLogin() {
    return userLogoManager::instance()->checkCanLogin(true);
}

// The count is read after the addition, so the returned number already includes this failure.
int ShellUiServices::addLoginFailCount() {
    userLogoManager* cache = userLogoManager::instance();
    cache->addFailNum();
    return cache->getFailNum();
}

void ShellUiServices::setLastLoginTime() {
    userLogoManager::instance()->setLastLoginTime(1);
}

void ShellUiServices::clearWhenNetError() {
    BattleControl::instance()->clearWhenNetError();
}

void ShellUiServices::restartLogin() {
    EnterGameLayer::ForceToRestartLoginAction();
}

Panel* ShellUiServices::createGemsHint() {
    return ZovGuiManager::createPanelOnly<gachaHintCash>();
}

// The battle tips are removed even when there is no main frame to switch. The VIP panel is looked
// up after the switch, which may be what opens it.
void ShellUiServices::openVipPrivileges() {
    if (EnterBattleTips* tips = ZovGuiManager::getPanel<EnterBattleTips>()) {
        tips->removeFromParent();
    }
    GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>();
    if (frame == nullptr) {
        return;
    }
    frame->mainUISwitchToWithName(VipInfoMainPanel::msClassTypeName, false);
    if (VipInfoMainPanel* vip = ZovGuiManager::getPanel<VipInfoMainPanel>()) {
        vip->showOwnLevel();
    }
}

// Shows at most one notice: with no top layer to hold it, or with one already open, the call does
// nothing.
void ShellUiServices::showTopUpClosed() {
    constexpr int kNoticeZ = 10;
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (top == nullptr || ZovGuiManager::getPanel<ChargeClose>() != nullptr) {
        return;
    }
    // Made through the registry, so the next ask finds it open.
    Panel* notice = GuiManager::instance()->createPanel(ChargeClose::msClassTypeName, false);
    if (notice == nullptr) {
        return;
    }
    // Half the difference in size centres the notice: a 960 by 640 layer and a 400 by 200 notice
    // give 280 and 220.
    const engine::Size layer = top->getContentSize();
    const engine::Size size = notice->getContentSize();
    notice->setPosition((layer.width - size.width) / 2, (layer.height - size.height) / 2);
    // The notice is taken off any parent it was given on creation before the top layer adopts it;
    // false skips the clean-up because the panel is about to be used.
    notice->removeFromParentAndCleanup(false);
    top->addChild(notice, kNoticeZ);
}

// Only the Recharge panel counts; the closed notice from showTopUpClosed does not make this true.
bool ShellUiServices::topUpOpen() {
    return ZovGuiManager::getPanel<Recharge>() != nullptr;
}

void ShellUiServices::fillOpenShopTip(Panel* tip) {
    if (auto* shop = dynamic_cast<OpenShopTip*>(tip)) {
        shop->updateBaseInfo();
    }
}

// The back panel is set before the fill, so it is in place when the panel updates.
void ShellUiServices::fillTreasureInfo(Panel* panel, unsigned int itemId) {
    if (auto* treasure = dynamic_cast<TreasureInfoPanel*>(panel)) {
        treasure->setBackPanel(9);
        treasure->updateBaseInfoByBaseId(itemId, true, 0, 0, 0.0f, 0);
    }
}

void ShellUiServices::fillCardInfo(Panel* panel, unsigned int baseId, int kind) {
    if (auto* card = dynamic_cast<CardInfoLayer*>(panel)) {
        card->updateBaseInfo(baseId, kind);
    }
}

// Id and use type are set first because updateBaseInfo takes no arguments and can only work from
// what the panel holds. Resetting the use type to 0 also replaces a value left from earlier use.
void ShellUiServices::fillItemChoose(Panel* panel, unsigned int itemId) {
    if (auto* choose = dynamic_cast<ItemChoosePanel*>(panel)) {
        choose->setBaseId(itemId);
        choose->setUseType(0);
        choose->updateBaseInfo();
    }
}

void ShellUiServices::fillItemInfo(Panel* panel, unsigned int itemId) {
    if (auto* info = dynamic_cast<ItemInfoPanel*>(panel)) {
        info->setTableId(itemId);
        info->updateBaseInfo();
    }
}

// With useAssist the cardId is ignored and the assist card is taken. On false, baseId is left
// unwritten, so the caller must check the result before reading it; on true it must point to valid
// storage.
bool ShellUiServices::findCardBaseId(uint64_t cardId, bool useAssist, unsigned int* baseId) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const MonsterCard* card = useAssist ? cards->getZhuzhenCard() : cards->getCardById(cardId);
    if (card == nullptr) {
        return false;
    }
    *baseId = card->getBaseId();
    return true;
}

// An unknown card gives 0 stars, not an error.
int ShellUiServices::cardStarCount(uint64_t cardId) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    return card != nullptr ? static_cast<int>(card->getStar()) : 0;
}

std::string ShellUiServices::starPictureName(int stars) {
    return MonsterCardManager::getResByStarNum(stars);
}

void ShellUiServices::prepareCardPreview(Panel* panel, unsigned int baseId) {
    if (auto* card = dynamic_cast<NewCard*>(panel)) {
        card->setBaseID(static_cast<int>(baseId));
        card->setPvpLayerEnable(true);
    }
}

// This and the other calls that take a TopUILayerBase reach methods only TopUILayer has, so they
// act on the layer made by createTopUILayer and ignore null or another implementation.
void ShellUiServices::diffAccountView(TopUILayerBase* top, int platform) {
    if (auto* layer = dynamic_cast<TopUILayer*>(top)) {
        layer->diffAccountView(platform);
    }
}

void ShellUiServices::diffForceLoginAct(TopUILayerBase* top) {
    if (auto* layer = dynamic_cast<TopUILayer*>(top)) {
        layer->diffForceLoginAct();
    }
}

void ShellUiServices::scheduleerrorWithCode(TopUILayerBase* top, int code) {
    if (auto* layer = dynamic_cast<TopUILayer*>(top)) {
        layer->scheduleerrorWithCode(code);
    }
}

void ShellUiServices::startSceneReplace(TopUILayerBase* top, int stageId) {
    if (auto* layer = dynamic_cast<TopUILayer*>(top)) {
        layer->startSceneReplace(stageId);
    }
}

void ShellUiServices::startPvpSceneReplace(TopUILayerBase* top, uint64_t opponentId, int arenaKind) {
    if (auto* layer = dynamic_cast<TopUILayer*>(top)) {
        layer->startPvpSceneReplace(opponentId, arenaKind);
    }
}

void ShellUiServices::finishSceneReplace(TopUILayerBase* top, int value) {
    if (auto* layer = dynamic_cast<TopUILayer*>(top)) {
        layer->finishSceneReplace(value);
    }
}

// Gives the milliseconds left of the no-reward period, or 0 when there is no player, no period or
// it has run out. A period of 60000 that arrived at 1000000 ends at 1060000; at server time
// 1045000 the answer is 15000.
int64_t ShellUiServices::noRewardMsLeft() {
    if (!SceneMainCharacter::exists()) {
        return 0;
    }
    SceneMainCharacter* player = SceneMainCharacter::instance();
    // The period runs from its arrival on the server clock; all in 64 bits.
    const uint64_t end = static_cast<uint64_t>(player->getZeroInfo()) + player->getLoadTime();
    const uint64_t now = GameTime::instance()->GetServerMSTime();
    // The end test must precede the subtraction: these are unsigned, so an end before now would
    // wrap to a huge remainder instead of going negative.
    if (player->getZeroInfo() == 0 || end <= now) {
        return 0;
    }
    const uint64_t left = end - now;
    // Capped so that the conversion to a signed value cannot turn negative.
    return left < static_cast<uint64_t>(INT64_MAX) ? static_cast<int64_t>(left) : INT64_MAX;
}

void ShellUiServices::clearSceneReplace(TopUILayerBase* top, bool flag) {
    if (auto* layer = dynamic_cast<TopUILayer*>(top)) {
        layer->clearSceneReplace(flag);
    }
}

// The order matters when two areas register the same name, since the first maker is kept: an area
// listed earlier wins. A new area's panels need a line here to be registered with the rest.
void addAllPanelMakers(ui::PanelMakers& makers) {
    ui::addPanelMakers(makers);
    app::addPanelMakers(makers);
    mainscreen::addPanelMakers(makers);
    battle::addPanelMakers(makers);
    battle::addHudPanelMakers(makers);
    campaign::addPanelMakers(makers);
    card::addPanelMakers(makers);
    item::addPanelMakers(makers);
    pvp::addPanelMakers(makers);
    guild::addPanelMakers(makers);
    guild::addStagePanelMakers(makers);
    event::addPanelMakers(makers);
    activity::addPanelMakers(makers);
    shop::addPanelMakers(makers);
    social::addPanelMakers(makers);
}

// Services and makers are put in place before init runs. On a second call the services stay as
// they are, since they are no longer the defaults.
void installPanelRegistry() {
    static ShellUiServices services;
    GuiManager* registry = GuiManager::instance();
    // Services a caller installed first (a test's) stay; makers it added
    // first win over the areas' (the first maker of a name is kept).
    if (registry->getServices() == ui::UiServices::defaults()) {
        registry->setServices(&services);
    }
    addAllPanelMakers(registry->panelMakers());
    registry->init();
}

// The panel registry is brought up before the animation nodes.
void installUiServices() {
    installPanelRegistry();
    installAnimateNodes();
}

}  // namespace app
