#include "ShellMainServices.h"

#include <cstdlib>

#include "ActivityPanelClasses.h"
#include "BaseUnit.h"
#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BlackNamePanel.h"
#include "CardExchangeLayer.h"
#include "CardInfoLayer.h"
#include "CardPanels.h"
#include "CardTeamManager.h"
#include "ChatAniPanel.h"
#include "CmdHandler.h"
#include "CopyMainFun.h"
#include "DataPool.h"
#include "ElitePassLayer.h"
#include "EnterBattleTips.h"
#include "EnterGameLayer.h"
#include "GDController.h"
#include "GachaPanels.h"
#include "GamePassInfo.h"
#include "GameState.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "HttpDownloadService.h"
#include "ItemPanelClasses.h"
#include "ItemPanels.h"
#include "MakeMoneyTreePanel.h"
#include "MonDeveStartPanel.h"
#include "MonEvoStartPanel.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "MovraThirdPlatform.h"
#include "NewEquipManager.h"
#include "NewPvpShopPanel.h"
#include "NextMapLayer.h"
#include "NextMapReward.h"
#include "Package.h"
#include "PublisherSettings.h"
#include "PvpMain.h"
#include "QuitGameLayer.h"
#include "Recharge.h"
#include "RewardMainPanel.h"
#include "SceneUnit.h"
#include "ShareStar.h"
#include "ShopAnimateKinds.h"
#include "ShopPanelClasses.h"
#include "SingleItemIcon.h"
#include "SoloBattleLayer.h"
#include "SoundSystem.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayerBase.h"
#include "UnitFightFinishLayer.h"
#include "VipInfoMainPanel.h"
#include "core.h"
#include "engine/ui/ControlButton.h"
#include "gameconfig.h"
#include "rules/GameScene.h"
#include "userLogoManager.h"

namespace app {

namespace {

GameScene* simulation() {
    return BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
}

BattleScene* battleScene() {
    return BattleControl::exists() ? BattleControl::instance()->getBattleScene() : nullptr;
}

BattleSceneLayer* battleUi() {
    BattleScene* scene = battleScene();
    return scene != nullptr ? scene->getUiLayer() : nullptr;
}

BaseUnit* unitOf(int id) {
    BattleScene* scene = battleScene();
    return scene != nullptr ? scene->getBaseUnitByID(static_cast<uint32_t>(id)) : nullptr;
}

}  // namespace

std::string ShellMainServices::deviceType() {
    return core::getDeviceType();
}
std::string ShellMainServices::osInfo() {
    return core::getOSInfo();
}
std::string ShellMainServices::clientVersion() {
    return core::getClientVersion();
}
int ShellMainServices::channelID() {
    return std::atoi(gameconfig::instance()->getChannelID().c_str());
}
std::string ShellMainServices::networkIp() {
    return MovraThirdPlatform::getNetworkIp();
}

// --- the simulation -------------------------------------------------------------

bool ShellMainServices::hasGameScene() {
    return simulation() != nullptr;
}

void ShellMainServices::bossSkillWarning(int a, int b, int x, int y) {
    if (GameScene* scene = simulation()) {
        scene->bossSkillWarning(static_cast<uint32_t>(a), static_cast<uint32_t>(b), CPoint(x, y));
    }
}

void ShellMainServices::refreshHeartScript(int x, int y) {
    if (GameScene* scene = simulation()) {
        scene->refreshHeartScript(CPoint(x, y));
    }
}

void ShellMainServices::releaseSkill(int a, int b) {
    if (GameScene* scene = simulation()) {
        scene->releaseSkill(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
    }
}

void ShellMainServices::npcRoundStart(int force) {
    if (GameScene* scene = simulation()) {
        scene->npcRoundStart(force != 0);
    }
}

void ShellMainServices::leaveGame() {
    if (GameScene* scene = simulation()) {
        scene->leaveGame();
    }
}

uint64_t ShellMainServices::addUnit(int baseId, int x, int y, bool npc) {
    GameScene* scene = simulation();
    return scene != nullptr ? scene->addUnit(static_cast<uint32_t>(baseId), CPoint(x, y), npc) : 0;
}

uint32_t ShellMainServices::findEntryBaseByPos(int x, int y) {
    GameScene* scene = simulation();
    const SceneUnit* unit = scene != nullptr ? scene->findEntryBaseByPos(CPoint(x, y)) : nullptr;
    return unit != nullptr ? unit->getId() : 0;
}

bool ShellMainServices::hasSimulationUnit(int id) {
    GameScene* scene = simulation();
    return scene != nullptr && scene->findEntryBaseById(static_cast<uint32_t>(id)) != nullptr;
}

void ShellMainServices::setEnergyPoint(int id, int energy) {
    GameScene* scene = simulation();
    if (SceneUnit* unit = scene != nullptr ? scene->findEntryBaseById(static_cast<uint32_t>(id)) : nullptr) {
        unit->setEnergyPoint(energy);
    }
}

// --- the battle's view and controller ------------------------------------------

bool ShellMainServices::hasBattleScene() {
    return battleScene() != nullptr;
}

void ShellMainServices::enterBattleScene(int mapValue) {
    BattleControl::instance()->enterBattleScene(mapValue);
}

engine::Vec2 ShellMainServices::touchPointToScene(const engine::Vec2& point) {
    return BattleControl::instance()->touchPointToScene(point);
}

engine::Vec2 ShellMainServices::tileAtPosition(const engine::Vec2& point, bool) {
    return DataPool::instance()->tileAtPosition(point);
}

engine::Vec2 ShellMainServices::tileCenterPoint(const engine::Vec2& tile, bool) {
    return DataPool::instance()->tileCenterPoint(tile);
}

void ShellMainServices::hidenSkillAreaAndCleanUp(bool flag) {
    if (BattleScene* scene = battleScene()) {
        scene->hidenSkillAreaAndCleanUp(flag);
    }
}

void ShellMainServices::setFightSpeed(float speed) {
    BattleControl::instance()->setFightSpeed(speed);
}

void ShellMainServices::addUnitByLua(int side) {
    BattleControl::instance()->addUnitByLua(side);
}

BaseUnit* ShellMainServices::getBaseUnitByID(uint32_t id) {
    return unitOf(static_cast<int>(id));
}

void ShellMainServices::updateBattle() {
    if (BattleSceneLayer* ui = battleUi()) {
        ui->updateBattle();
    }
}

void ShellMainServices::updateSkill(bool player) {
    if (BattleSceneLayer* ui = battleUi()) {
        ui->updateSkill(player);
    }
}

void ShellMainServices::lockActionByType(int type) {
    BattleControl::instance()->LockActionQueue(type);
}

void ShellMainServices::unLockActionByType(int type) {
    BattleControl::instance()->unLockActionQueue(type);
}

bool ShellMainServices::hasSkillCell(int heroId) {
    BattleSceneLayer* ui = battleUi();
    return ui != nullptr && ui->getSkillCellByHeroID(heroId) != nullptr;
}

void ShellMainServices::setSkillCellPower(int heroId, int energy, int kind) {
    BattleSceneLayer* ui = battleUi();
    if (BattleSkillCell* cell = ui != nullptr ? ui->getSkillCellByHeroID(heroId) : nullptr) {
        cell->setPower(static_cast<uint32_t>(energy < 0 ? 0 : energy), kind != 0);
    }
}

void ShellMainServices::warningSkill(int unitId) {
    if (auto* boss = dynamic_cast<BossUnit*>(unitOf(unitId))) {
        boss->warningSkill();
    }
}

void ShellMainServices::hideWarning(int unitId) {
    if (auto* boss = dynamic_cast<BossUnit*>(unitOf(unitId))) {
        boss->hideWarning();
    }
}

void ShellMainServices::exitBattleScene(bool flag) {
    BattleControl::instance()->exitBattleScene(flag);
}

void ShellMainServices::moveToPosAI(int unitId, const engine::Vec2& point) {
    if (BaseUnit* unit = unitOf(unitId)) {
        unit->moveToPosAI(point);
    }
}

int ShellMainServices::getComboCount(int kind) {
    return BattleControl::exists() ? BattleControl::instance()->getComboCount(kind) : 0;
}

void ShellMainServices::setAutoFight(bool on, bool second) {
    if (BattleSceneLayer* ui = battleUi()) {
        ui->setAutoFight(on, second);
    }
}

// --- the feature areas ------------------------------------------------------------

void ShellMainServices::closeEnterBattleTips() {
    if (EnterBattleTips* tips = ZovGuiManager::getPanel<EnterBattleTips>()) {
        tips->removeFromParent();
    }
}

void ShellMainServices::cardInfoUpdateBaseInfo(Panel* panel, int baseId, int kind) {
    if (auto* info = dynamic_cast<CardInfoLayer*>(panel)) {
        info->updateBaseInfo(static_cast<unsigned>(baseId), kind);
    }
}

void ShellMainServices::revealSetCardBaseId(AnimateNode* node, int baseId) {
    if (auto* card = dynamic_cast<SkillAnimateNode*>(node)) {
        card->setCardBaseId(baseId);
    }
}

void ShellMainServices::revealSetCardType(AnimateNode* node, int quality) {
    if (auto* card = dynamic_cast<SkillAnimateNode*>(node)) {
        card->setCardType(quality);
    }
}

void ShellMainServices::revealSetCardsData(AnimateNode* node, const msg::RecruitRes& result) {
    if (auto* cards = dynamic_cast<EleCardAnimateNode*>(node)) {
        cards->setCardsData(result);
    }
}

void ShellMainServices::cardInfoSetShareMode(Panel* panel) {
    if (auto* info = dynamic_cast<CardInfoLayer*>(panel)) {
        info->setShareMode();
    }
}

void ShellMainServices::gachaSoulInitHeroHead(Panel* panel, int itemId, int count) {
    if (auto* soul = dynamic_cast<gachaSoulGet*>(panel)) {
        soul->initHeroHead(itemId, count);
    }
}

void ShellMainServices::gachaEndUpdataView(Panel* panel, const msg::RecruitRes& result) {
    if (auto* end = dynamic_cast<GachaEnd*>(panel)) {
        end->updataView(result);
    }
}

void ShellMainServices::showGachaTip(int type) {
    GachaQueRen* tip = ZovGuiManager::createPanelOnly<GachaQueRen>();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (tip != nullptr && top != nullptr) {
        tip->setGachaType(type);
        tip->refreshView();
        tip->show(top, true, engine::Vec2(), nullptr);
    }
}

bool ShellMainServices::heroInfoIsEquipPanel() {
    HeroInfoPanel* panel = ZovGuiManager::getPanel<HeroInfoPanel>();
    return panel != nullptr && panel->isEquipPanel();
}

void ShellMainServices::heroInfoClickClose() {
    if (HeroInfoPanel* panel = ZovGuiManager::getPanel<HeroInfoPanel>()) {
        panel->clickClose(nullptr, 1);
    }
}

void ShellMainServices::heroInfoStopCardLevelUp() {
    HeroInfoPanel* panel = ZovGuiManager::getPanel<HeroInfoPanel>();
    if (HeroInfoLevelUp* layer = panel != nullptr ? panel->getLevelUpLayer() : nullptr) {
        layer->stopCardLevelUp();
    }
}

int ShellMainServices::getNextChapter(int chapter) {
    return GamePassInfo::instance()->getNextChapter(chapter);
}

int ShellMainServices::getLastOpenChapter(int kind) {
    return GamePassInfo::instance()->getLastOpenChapter(kind);
}

mainscreen::ChapterRewards ShellMainServices::getRewardMapWithId(int chapter) {
    const STMapStarReward reward =
        GamePassInfo::instance()->getRewardMapWithId(static_cast<uint32_t>(chapter));
    mainscreen::ChapterRewards rewards;
    rewards.taken1 = reward.taken1;
    rewards.taken2 = reward.taken2;
    return rewards;
}

int ShellMainServices::getChapterStarNum(int chapter, bool elite) {
    return static_cast<int>(GamePassInfo::instance()->getChapterStarNum(chapter, elite));
}

void ShellMainServices::showNextRewardMapLayer(int chapter, bool normal) {
    NextMapReward::showNextRewardMapLayer(chapter, normal);
}

void ShellMainServices::showNextMapLayer(bool normal) {
    NextMapLayer::showNextMapLayer(normal);
}

void ShellMainServices::elitePassUpdateLayer(int chapter) {
    if (ElitePassLayer* elite = ZovGuiManager::getPanel<ElitePassLayer>()) {
        elite->updateLayer(chapter);
    }
}

bool ShellMainServices::addMoneyTreeToTaskPanel() {
    TaskPanel* task = ZovGuiManager::getPanel<TaskPanel>();
    if (task == nullptr) {
        return false;
    }
    Panel* tree = GuiManager::instance()->createPanel(MakeMoneyTreePanel::msClassTypeName, false);
    if (tree == nullptr) {
        return false;
    }
    const engine::Size& outer = task->getContentSize();
    const engine::Size& inner = tree->getContentSize();
    tree->setPosition(engine::Vec2((outer.width - inner.width) / 2, (outer.height - inner.height) / 2));
    if (auto* panel = dynamic_cast<MakeMoneyTreePanel*>(tree)) {
        panel->setNotEnoughMoneyVis(false);
    }
    tree->removeFromParentAndCleanup(false);
    task->addChild(tree, GDController::kMoneyTreeZ);
    return true;
}

bool ShellMainServices::equipmentPanelOpen() {
    return ZovGuiManager::getPanel<EquipmentPanel>() != nullptr;
}

void ShellMainServices::setEquipPanelType(int type) {
    Package::instance()->setEquipPanelType(static_cast<EquipmentFunType>(type));
}

void ShellMainServices::sortForShowEquip() {
    Package::instance()->sortForShowEquip();
}

void ShellMainServices::equipmentSetBackPanel(int screen) {
    if (EquipmentPanel* panel = ZovGuiManager::getPanel<EquipmentPanel>()) {
        panel->setBackPanel(screen);
    }
}

void ShellMainServices::equipmentSetHeChengBtnVis(bool visible) {
    if (EquipmentPanel* panel = ZovGuiManager::getPanel<EquipmentPanel>()) {
        panel->setHeChengBtnVis(visible);
    }
}

void ShellMainServices::equipmentUpdateFunType() {
    if (EquipmentPanel* panel = ZovGuiManager::getPanel<EquipmentPanel>()) {
        panel->updateFunType();
    }
}

void ShellMainServices::equipmentRefreshTableView() {
    if (EquipmentPanel* panel = ZovGuiManager::getPanel<EquipmentPanel>()) {
        panel->refreshTableView();
    }
}

bool ShellMainServices::pvpShopOpen() {
    return ZovGuiManager::getPanel<NewPvpShopPanel>() != nullptr;
}

void ShellMainServices::pvpShopSetEnterType(int type) {
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->setEnterType(type);
    }
}

void ShellMainServices::pvpShopSetEnterPanelType(int type) {
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->setEnterPanelType(type);
    }
}

void ShellMainServices::pvpShopClick(int tab) {
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->click(tab);
    }
}

void ShellMainServices::pvpShopStartSchedule() {
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->startSchedule();
    }
}

void ShellMainServices::pvpShopUpdateBtnsInfo() {
    if (NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>()) {
        shop->updateBtnsInfo();
    }
}

void ShellMainServices::soloBattleSetEnterType(int type) {
    if (SoloBattleLayer* solo = ZovGuiManager::getPanel<SoloBattleLayer>()) {
        solo->setEnterType(type);
    }
}

void ShellMainServices::featureSetEnterType(const std::string& panel, int type) {
    if (panel == CopyMainFun::msClassTypeName) {
        if (CopyMainFun* copy = ZovGuiManager::getPanel<CopyMainFun>()) {
            copy->setEnterType(type);
        }
    } else if (panel == GachaPanel::msClassTypeName) {
        if (GachaPanel* gacha = ZovGuiManager::getPanel<GachaPanel>()) {
            gacha->setEnterType(type);
        }
    } else if (panel == PvpMain::msClassTypeName) {
        if (PvpMain* arena = ZovGuiManager::getPanel<PvpMain>()) {
            arena->setEnterType(type);
        }
    } else if (panel == MonDeveStartPanel::msClassTypeName) {
        if (MonDeveStartPanel* list = ZovGuiManager::getPanel<MonDeveStartPanel>()) {
            list->setEnterType(type);
        }
    } else if (panel == MonEvoStartPanel::msClassTypeName) {
        if (MonEvoStartPanel* list = ZovGuiManager::getPanel<MonEvoStartPanel>()) {
            list->setEnterType(type);
        }
    }
}

engine::Node* ShellMainServices::createUnitFigure(int baseUnitId, int kind) {
    return BaseUnit::create(baseUnitId, kind);
}

void ShellMainServices::fillItemIcon(Panel* icon, unsigned itemId, int count) {
    if (auto* item = dynamic_cast<SingleItemIcon*>(icon)) {
        item->updateBaseInfo(itemId, count);
        item->setItemId(itemId);
        item->setLongTouch(true);
    }
}

void ShellMainServices::gachaClick(int tab) {
    if (GachaPanel* gacha = ZovGuiManager::getPanel<GachaPanel>()) {
        gacha->click(tab);
    }
}

bool ShellMainServices::newEquipListOpen() {
    return ZovGuiManager::getPanel<NewEquipList>() != nullptr;
}

void ShellMainServices::newEquipSetPanelUsage(int usage) {
    NewEquipManager::instance()->setPanelUsage(usage);
}

void ShellMainServices::newEquipListUpdateBaseInfo() {
    if (NewEquipList* list = ZovGuiManager::getPanel<NewEquipList>()) {
        list->updateBaseInfo();
    }
}

void ShellMainServices::newEquipListClick(int index) {
    if (NewEquipList* list = ZovGuiManager::getPanel<NewEquipList>()) {
        list->click(index);
    }
}

int ShellMainServices::checkItemNum(int itemId) {
    return static_cast<int>(Package::instance()->checkItemNum(static_cast<uint32_t>(itemId)));
}

bool ShellMainServices::hasFinishedTargetTask() {
    return TaskManager::instance()->hasFinishedTargetTask();
}

bool ShellMainServices::haveEnoughHeroSoul() {
    return MonsterCardManager::instance()->haveEnoughHeroSoul();
}

uint64_t ShellMainServices::cardIdByBaseId(int baseId) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardByBaseId(baseId);
    return card != nullptr ? card->getThisId() : 0;
}

int ShellMainServices::cardLevel(uint64_t cardId) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    return card != nullptr ? static_cast<int>(card->getLevel()) : 0;
}

int ShellMainServices::cardBaseId(uint64_t cardId) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    return card != nullptr ? static_cast<int>(card->getBaseId()) : -1;
}

int ShellMainServices::xzbStatus(uint64_t cardId, int position) {
    Package* bag = Package::instance();
    return Package::getXZBStatus(bag->getXZBOnePosData(cardId, static_cast<uint32_t>(position)));
}

std::vector<uint64_t> ShellMainServices::teamCardIds(int team) {
    std::vector<uint64_t> ids;
    if (const card::SingleTeamInfo* info = CardTeamManager::instance()->getCardTeamInfo(team)) {
        ids.assign(info->card_id().begin(), info->card_id().end());
    }
    return ids;
}

void ShellMainServices::playEffect(int soundId) {
    getSoundSystem()->playEffect(soundId, 1);
}

void ShellMainServices::pushDataCPlusToJava(int code, const std::string& text) {
    MovraThirdPlatform::pushDataCPlusToJava(code, text);
}

void ShellMainServices::pay(int kind, const std::string& text) {
    MovraThirdPlatform::pay(kind, text);
}

bool ShellMainServices::isReview() {
    return gameconfig::instance()->isReview();
}

bool ShellMainServices::isPaymodelOk() {
    return gameconfig::instance()->isPaymodelOk();
}

void ShellMainServices::fillVipInfoPanel() {
    if (VipInfoMainPanel* vip = ZovGuiManager::getPanel<VipInfoMainPanel>()) {
        vip->updateBaseInfo();
        vip->refreshGridView();
        vip->initOffset();
    }
}

void ShellMainServices::rechargeSetEnterType(int type) {
    if (Recharge* topUp = ZovGuiManager::getPanel<Recharge>()) {
        topUp->setEnterType(type);
    }
}

void ShellMainServices::moneyTreeSetNotEnoughMoneyVis(Panel* panel, bool visible) {
    if (auto* tree = dynamic_cast<MakeMoneyTreePanel*>(panel)) {
        tree->setNotEnoughMoneyVis(visible);
    }
}

void ShellMainServices::shareStarUpdateLayerRole(Panel* panel, unsigned level) {
    if (auto* card = dynamic_cast<ShareStar*>(panel)) {
        card->updatetLayerRole(level);
    }
}

void ShellMainServices::showQuitGameLayer(int kind) {
    QuitGameLayer::showQuitGameLayer(kind);
}

void ShellMainServices::showQuitGameLayerWithStr(int kind, const std::string& text) {
    QuitGameLayer::showQuitGameLayerWithStr(kind, text);
}

bool ShellMainServices::isPlatformInstalled(int platform) {
    return MovraThirdPlatform::VnIsPlatformInstalled(platform);
}

std::string ShellMainServices::cacheThirdLoadName() {
    return userLogoManager::instance()->getCacheThirdLoadName();
}

void ShellMainServices::feedbackAction() {
    core::feedbackAction();
}

void ShellMainServices::sdkProfile(int platform) {
    MovraThirdPlatform::VnProfile(platform);
}

void ShellMainServices::sdkFriendsDetain(int platform) {
    MovraThirdPlatform::VnFriendsDetain(platform);
}

void ShellMainServices::chatBubbleUpdateRedPoint(Panel* panel) {
    if (auto* bubble = dynamic_cast<ChatAniPanel*>(panel)) {
        bubble->updateRedPoint();
    }
}

void ShellMainServices::chatBubblePlayNewMsgAni(Panel* panel) {
    if (auto* bubble = dynamic_cast<ChatAniPanel*>(panel)) {
        bubble->playNewMsgAni();
    }
}

void ShellMainServices::featurePanelRefresh(Panel* panel) {
    if (auto* tasks = dynamic_cast<TaskPanel*>(panel)) {
        tasks->updateBaseInfo();
        tasks->refreshTableView();
    } else if (auto* rewards = dynamic_cast<RewardMainPanel*>(panel)) {
        rewards->updateBaseInfo();
        rewards->refreshTableView();
    }
}

int ShellMainServices::loginPlatform() {
    return userLogoManager::instance()->platform();
}

int ShellMainServices::platformAuthFlag() {
    return userLogoManager::instance()->flag();
}

void ShellMainServices::platformLogin(int kind) {
    MovraThirdPlatform::loginWithId(kind);
}

void ShellMainServices::restartLoginScreen() {
    if (EnterGameLayer::isOpen()) {
        EnterGameLayer::ForceToRestartLoginAction();
    }
}

void ShellMainServices::loginScreenErrorCode(int code) {
    if (EnterGameLayer::isOpen()) {
        EnterGameLayer::Vn_AccessErrorWithCode(code);
    }
}

void ShellMainServices::endSessionForLogo() {
    CmdHandler::instance()->exitConnect();
    MovraThirdPlatform::VnLogOut();
    userLogoManager::instance()->clearLogoCache();
    GameState::set(GameState::Null);
    BattleControl::instance()->clearWhenNetError();
}

int ShellMainServices::connectionState() {
    return static_cast<int>(GameState::get());
}

void ShellMainServices::setOperateType(int type) {
    gameconfig::instance()->setOperateType(type);
}

// --- the main frame ------------------------------------------------------------

void ShellMainServices::playBackgroundMusic(const std::string& file, bool loop) {
    if (SoundSystem* sound = getSoundSystem()) {
        sound->playBackgroundMusic(file, loop);
    }
}

void ShellMainServices::clearSoundGroup(const std::string& group) {
    if (SoundSystem* sound = getSoundSystem()) {
        sound->clearDataByGroup(group);
    }
}

// --- the settings panel --------------------------------------------------------

void ShellMainServices::stopBackgroundMusic(bool post) {
    if (SoundSystem* sound = getSoundSystem()) {
        sound->stopBackgroundMusic(post);
    }
}

void ShellMainServices::clearLoginCache() {
    userLogoManager::instance()->clearLogoCache();
}

void ShellMainServices::openSystemBrowser(const std::string& url) {
    core::openDownloadWeb(url);
}

// --- the city's side menu -------------------------------------------------------

bool ShellMainServices::isPelandoOk() {
    return gameconfig::instance()->isPelandoOk();
}

uint32_t ShellMainServices::zoneId() {
    return static_cast<uint32_t>(gameconfig::instance()->getzone());
}

mainscreen::PlatformLoginValues ShellMainServices::platformLoginValues() {
    const userLogoManager* login = userLogoManager::instance();
    mainscreen::PlatformLoginValues values;
    values.openId = login->openid();
    values.accessToken = login->accessToken();
    values.payToken = login->payToken();
    values.appId = login->appid();
    return values;
}

mainscreen::PublisherPages ShellMainServices::publisherPages() {
    const app::PublisherSettings& settings = app::publisherSettings();
    mainscreen::PublisherPages pages;
    pages.forumUrl = settings.forumUrl;
    pages.forumBoardId = settings.forumBoardId;
    pages.clubUrl = settings.clubUrl;
    pages.clubGameId = settings.clubGameId;
    return pages;
}

void ShellMainServices::openInGameBrowser(const std::string& url) {
    MovraThirdPlatform::VnOpenUrl(url);
}

std::string ShellMainServices::privacyUrl() {
    return app::publisherSettings().privacyUrl;
}

std::string ShellMainServices::servicetUrl() {
    return app::publisherSettings().servicetUrl;
}

std::string ShellMainServices::privacypolicy() {
    return app::publisherSettings().privacypolicy;
}

void ShellMainServices::blackNameRefreshTableView(Panel* panel) {
    if (auto* list = dynamic_cast<BlackNamePanel*>(panel)) {
        list->refreshTableView();
    }
}

bool ShellMainServices::noticeState() {
    return gameconfig::instance()->getNoticeState();
}

void ShellMainServices::setNoticeState(bool state) {
    gameconfig::instance()->setNoticeState(state);
}

int ShellMainServices::noticeId() {
    return gameconfig::instance()->getNoticeId();
}

void ShellMainServices::showNoticeWithId(int id) {
    MovraThirdPlatform::showNoticeWithId(id);
}

int ShellMainServices::crcDownloadState() {
    return Zov::HttpDownloadService::instance()->getCrcDownLoadState();
}

void ShellMainServices::stopDownloadCrcThread() {
    Zov::HttpDownloadService::instance()->stopDownloadCrcThread();
}

void ShellMainServices::startDownloadCrcThread() {
    Zov::HttpDownloadService::instance()->startDownLoadThread();
}

std::string ShellMainServices::zovCrc() {
    return gameconfig::instance()->getZovCrc();
}

std::string ShellMainServices::downLoadCrc() {
    return gameconfig::instance()->getDownLoadCrc();
}

std::string ShellMainServices::kickUserCrc() {
    return userLogoManager::instance()->getkickuserCrc();
}

void ShellMainServices::setKickUserCrc(const std::string& crc) {
    userLogoManager::instance()->setkickuserCrc(crc);
}

void ShellMainServices::enterBattleTipsSetPassId(Panel* panel, int stageId, int type) {
    if (auto* tips = dynamic_cast<EnterBattleTips*>(panel)) {
        tips->setPassId(static_cast<uint32_t>(stageId), type);
    }
}

void ShellMainServices::changeHeroSetTeamDataWithIdx(Panel* panel, int team, int slot) {
    if (auto* change = dynamic_cast<ChangeHero*>(panel)) {
        change->setTeamDataWithIdx(team, slot);
    }
}

void ShellMainServices::taskPanelClick(Panel* panel, int index) {
    if (auto* tasks = dynamic_cast<TaskPanel*>(panel)) {
        tasks->click(index);
    }
}

void ShellMainServices::showUnitFightFinishLayer(const csvrBattle::ActivityEnd& info) {
    UnitFightFinishLayer::showUnitFightFinishLayer(info);
}

void ShellMainServices::heroInfoUpdateBaseInfo(Panel* panel, uint64_t cardId, bool animate) {
    if (auto* hero = dynamic_cast<HeroInfoPanel*>(panel)) {
        hero->updateBaseInfo(cardId, animate);
    }
}

void ShellMainServices::heroInfoPressButton(Panel* panel, int tag) {
    auto* hero = dynamic_cast<HeroInfoPanel*>(panel);
    engine::ControlButton* button = engine::ControlButton::create();
    if (hero == nullptr || button == nullptr) {
        return;
    }
    button->setTag(tag);
    hero->buttonCallback(button, 1);
}

void ShellMainServices::heroInfoLoadEquipFromCache(Panel* panel, int equipPos, uint64_t cardId) {
    if (auto* hero = dynamic_cast<HeroInfoPanel*>(panel)) {
        hero->loadEquipFromCache(equipPos, cardId);
    }
}

void ShellMainServices::monEvoMaterialSetItemId(Panel* panel, int itemId) {
    if (auto* material = dynamic_cast<MonEvoMaterialGetPanel*>(panel)) {
        material->setItemId(itemId);
    }
}

void ShellMainServices::monEvoMaterialUpdateBaseInfo(Panel* panel) {
    if (auto* material = dynamic_cast<MonEvoMaterialGetPanel*>(panel)) {
        material->updateBaseInfo();
    }
}

void ShellMainServices::monEvoMaterialRefreshTableView(Panel* panel) {
    if (auto* material = dynamic_cast<MonEvoMaterialGetPanel*>(panel)) {
        material->refreshTableView();
    }
}

void ShellMainServices::cardExchangeUpdateBaseInfo(Panel* panel, int handbookId) {
    if (auto* exchange = dynamic_cast<CardExchangeLayer*>(panel)) {
        exchange->updateBaseInfo(handbookId);
    }
}

void ShellMainServices::equipPromoteSetDaoJuId(Panel* panel, uint32_t itemId) {
    if (auto* promote = dynamic_cast<EquipPromotePart*>(panel)) {
        promote->setDaoJuId(itemId);
    }
}

void ShellMainServices::equipPromoteSetThisId(Panel* panel, uint64_t uniqueId) {
    if (auto* promote = dynamic_cast<EquipPromotePart*>(panel)) {
        promote->setThisId(uniqueId);
    }
}

void ShellMainServices::newEquipMainSetIsBattle(Panel* panel, bool battle) {
    if (auto* equip = dynamic_cast<NewEquipMainPanel*>(panel)) {
        equip->setIsBattle(battle);
    }
}

void ShellMainServices::newEquipMainUpdateBaseInfo(Panel* panel) {
    if (auto* equip = dynamic_cast<NewEquipMainPanel*>(panel)) {
        equip->updateBaseInfo();
    }
}

void ShellMainServices::newEquipRefineSetThisId(Panel* panel, uint64_t cardId) {
    if (auto* refine = dynamic_cast<NewEquipRefinePanel*>(panel)) {
        refine->setThisId(cardId);
    }
}

void ShellMainServices::newEquipRefineUpdataBaseInfo(Panel* panel) {
    if (auto* refine = dynamic_cast<NewEquipRefinePanel*>(panel)) {
        refine->updataBaseInfo();
    }
}

uint64_t ShellMainServices::getRefineCardId() {
    return NewEquipManager::instance()->getRefineCardId();
}

// --- the GM tools and the debug overlay ------------------------------------------

void ShellMainServices::gmAddEnergy(int n) {
    if (GameScene* scene = simulation()) {
        scene->gmAddEnergy(n);
    }
}

double ShellMainServices::currentUseMemory() {
    return static_cast<double>(core::GetCurrentUseMemory());
}

double ShellMainServices::availableMemory() {
    return core::GetAvailableMemory();
}

std::string ShellMainServices::cachedAccount() {
    return userLogoManager::instance()->account();
}

void ShellMainServices::setTestLoginMode(int mode) {
    gameconfig::instance()->setInNet(mode);
}

void ShellMainServices::storeTestAccount(const std::string& name) {
    userLogoManager* cache = userLogoManager::instance();
    cache->addThirdPlatdata(1, name, 1, 1, name, name, 1, name, name, name, name);
    cache->checklogoState();
    cache->loadUserData();
}

void installMainServices() {
    static ShellMainServices services;
    mainscreen::setMainServices(&services);
}

}  // namespace app
