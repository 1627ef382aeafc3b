#pragma once
// What the scripting services ask of the areas above the main screen: device
// and build facts, the channel, the network address and the wall clock for
// the scripts' game information, and, for the scripting facade, one call per
// operation of the battle, the feature areas and the shell. The shell installs
// its implementation; without one every answer is the default: nothing done,
// null, 0, false or -1 as the facade's contract lists for a missing object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

class AnimateNode;
class BaseUnit;
class Panel;
namespace engine {
class Node;
}
namespace csvrBattle {
class ActivityEnd;
}
namespace msg {
class RecruitRes;
}

namespace mainscreen {

struct WallClock {
    int64_t seconds = 0;       // since the epoch
    int64_t microseconds = 0;  // inside the second
};

// How the player signed in to the publisher's platform (userLogoManager):
// the open id and the tokens are secrets of the account, never logged.
struct PlatformLoginValues {
    std::string openId;
    std::string accessToken;
    std::string payToken;
    std::string appId;
};

// The publisher's forum and VIP-club pages, as the build sets them (empty:
// not set): the forum page's address and board id, the club's redirect
// address and the game's id there.
struct PublisherPages {
    std::string forumUrl;
    std::string forumBoardId;
    std::string clubUrl;
    std::string clubGameId;
};

// A chapter's star rewards: the two taken flags.
struct ChapterRewards {
    bool taken1 = false;
    bool taken2 = false;
};

class MainServices {
  public:
    virtual ~MainServices() = default;
    virtual std::string deviceType() { return std::string(); }
    virtual std::string osInfo() { return std::string(); }
    virtual std::string clientVersion() { return std::string(); }
    virtual int channelID() { return 0; }
    virtual std::string networkIp() { return std::string(); }
    // The real clock by default; tests fix it.
    virtual WallClock now();

    // --- the battle: the simulation and the battle scene ------------------
    virtual bool hasGameScene() { return false; }
    virtual bool hasBattleScene() { return false; }
    // Starts the battle in the battle scene with the map reply's value.
    virtual void enterBattleScene(int) {}
    // Simulation calls; tiles are already whole.
    virtual void bossSkillWarning(int, int, int, int) {}
    virtual void refreshHeartScript(int, int) {}
    virtual void releaseSkill(int, int) {}
    virtual void npcRoundStart(int) {}
    virtual void leaveGame() {}
    // The 64-bit answer of the simulation's addUnit; its low word is the id.
    virtual uint64_t addUnit(int, int, int, bool) { return 0; }
    // The id of the unit on a tile, 0 for none.
    virtual uint32_t findEntryBaseByPos(int, int) { return 0; }
    virtual bool hasSimulationUnit(int) { return false; }
    virtual void setEnergyPoint(int, int) {}
    // Battle scene and controller calls.
    virtual engine::Vec2 touchPointToScene(const engine::Vec2& point) { return point; }
    virtual engine::Vec2 tileAtPosition(const engine::Vec2&, bool) { return engine::Vec2(); }
    virtual engine::Vec2 tileCenterPoint(const engine::Vec2&, bool) { return engine::Vec2(); }
    virtual void hidenSkillAreaAndCleanUp(bool) {}
    virtual void setFightSpeed(float) {}
    virtual void addUnitByLua(int) {}
    virtual BaseUnit* getBaseUnitByID(uint32_t) { return nullptr; }
    // An item icon panel ("SingleItemIcon") showing the item and its amount,
    // its details on a long press.
    virtual void fillItemIcon(Panel* /*icon*/, unsigned /*itemId*/, int /*count*/) {}
    // A unit's battle figure outside a battle (an event's hero), or null.
    virtual engine::Node* createUnitFigure(int /*baseUnitId*/, int /*kind*/) { return nullptr; }
    virtual void updateBattle() {}
    virtual void updateSkill(bool) {}
    // The battle's action queue.
    virtual void lockActionByType(int) {}
    virtual void unLockActionByType(int) {}
    virtual bool hasSkillCell(int) { return false; }
    virtual void setSkillCellPower(int, int, int) {}
    // Only for a boss unit.
    virtual void warningSkill(int) {}
    virtual void hideWarning(int) {}
    virtual void exitBattleScene(bool) {}
    virtual void moveToPosAI(int, const engine::Vec2&) {}
    virtual int getComboCount(int) { return 0; }
    virtual void setAutoFight(bool, bool) {}

    // --- the feature areas ----------------------------------------------------
    virtual void closeEnterBattleTips() {}
    virtual void cardInfoUpdateBaseInfo(Panel*, int, int) {}
    // The recruit reveal's nodes and follow-up panels, each only when the
    // node or panel handed in is of that class: the one-card node's hero and
    // quality, the ten-card node's result; the hero details' share mode, the
    // soul pop-up's header (item id, count) and the result panel's cards.
    virtual void revealSetCardBaseId(AnimateNode*, int) {}
    virtual void revealSetCardType(AnimateNode*, int) {}
    virtual void revealSetCardsData(AnimateNode*, const msg::RecruitRes&) {}
    virtual void cardInfoSetShareMode(Panel*) {}
    virtual void gachaSoulInitHeroHead(Panel*, int, int) {}
    virtual void gachaEndUpdataView(Panel*, const msg::RecruitRes&) {}
    virtual void showGachaTip(int) {}
    virtual bool heroInfoIsEquipPanel() { return false; }
    virtual void heroInfoClickClose() {}
    virtual void heroInfoStopCardLevelUp() {}
    // Campaign: chapters, their stars and the next-chapter pop-ups.
    virtual int getNextChapter(int) { return 0; }
    virtual int getLastOpenChapter(int) { return 0; }
    virtual ChapterRewards getRewardMapWithId(int) { return ChapterRewards(); }
    virtual int getChapterStarNum(int, bool) { return 0; }
    virtual void showNextRewardMapLayer(int, bool) {}
    virtual void showNextMapLayer(bool) {}
    virtual void elitePassUpdateLayer(int) {}
    // The money tree on an open task panel; false when none is open.
    virtual bool addMoneyTreeToTaskPanel() { return false; }
    // The equipment list: the bag's calls, then the open panel's.
    virtual bool equipmentPanelOpen() { return false; }
    virtual void setEquipPanelType(int) {}
    virtual void sortForShowEquip() {}
    virtual void equipmentSetBackPanel(int) {}
    virtual void equipmentSetHeChengBtnVis(bool) {}
    virtual void equipmentUpdateFunType() {}
    virtual void equipmentRefreshTableView() {}
    // The arena shop, the solo battle and the new equipment list, each on its
    // open panel.
    virtual bool pvpShopOpen() { return false; }
    virtual void pvpShopSetEnterType(int) {}
    virtual void pvpShopSetEnterPanelType(int) {}
    virtual void pvpShopClick(int) {}
    virtual void pvpShopStartSchedule() {}
    virtual void pvpShopUpdateBtnsInfo() {}
    virtual void soloBattleSetEnterType(int) {}
    virtual bool newEquipListOpen() { return false; }
    virtual void newEquipSetPanelUsage(int) {}
    virtual void newEquipListUpdateBaseInfo() {}
    virtual void newEquipListClick(int) {}
    // Player queries.
    virtual int checkItemNum(int) { return 0; }
    virtual bool hasFinishedTargetTask() { return false; }
    virtual bool haveEnoughHeroSoul() { return false; }
    // The player's card of a base id: its id (0 for none) and level.
    virtual uint64_t cardIdByBaseId(int) { return 0; }
    virtual int cardLevel(uint64_t) { return 0; }
    // The base id of a card, -1 when it does not exist.
    virtual int cardBaseId(uint64_t) { return -1; }
    virtual int xzbStatus(uint64_t, int) { return -1; }
    // A line-up's card ids (CardTeamManager::getCardTeamInfo), empty for none.
    virtual std::vector<uint64_t> teamCardIds(int) { return {}; }

    // --- the main frame's information bar, the profile and the level-up popup --
    // Plays a sound effect by id once (the sound system's playEffect with 1).
    virtual void playEffect(int) {}
    // Hands a code and a text to the maker's Java side.
    virtual void pushDataCPlusToJava(int, const std::string&) {}
    // Starts a purchase of a pay kind through the publisher platform.
    virtual void pay(int, const std::string&) {}
    // The zone's review mode and payment switch.
    virtual bool isReview() { return false; }
    virtual bool isPaymodelOk() { return false; }
    // On the open VIP screen: its base info, its grid and its offset.
    virtual void fillVipInfoPanel() {}
    // On the open top-up panel: its entry type.
    virtual void rechargeSetEnterType(int) {}
    // A task's go-to: the entry type of the open feature panel of that name
    // (nothing when none is open or it keeps none), the recruit panel's tab.
    virtual void featureSetEnterType(const std::string& /*panel*/, int /*type*/) {}
    virtual void gachaClick(int) {}
    // On a money-tree panel: its not-enough-money line shown or hidden.
    virtual void moneyTreeSetNotEnoughMoneyVis(Panel*, bool) {}
    // On a share card: its level-up form for a level.
    virtual void shareStarUpdateLayerRole(Panel*, unsigned) {}

    // --- the shell -------------------------------------------------------------
    virtual void showQuitGameLayer(int) {}
    virtual void showQuitGameLayerWithStr(int, const std::string&) {}
    // The publisher platform, for the top UI layer's account checks: whether
    // a platform's app is installed (game platform 1 or 2), the platform the
    // player logged in through (0 none), the platform authorisation flag, and
    // a platform login of a kind (4 the token refresh).
    virtual bool isPlatformInstalled(int) { return true; }
    virtual int loginPlatform() { return 0; }
    virtual int platformAuthFlag() { return 0; }
    virtual void platformLogin(int) {}
    // The login screen (EnterGameLayer), each only while it is open: its
    // restart of the login (link dropped, platform logged out, login cache
    // cleared, login buttons shown) and its handling of a platform error code.
    virtual void restartLoginScreen() {}
    virtual void loginScreenErrorCode(int) {}
    // Ends the session before the start-up scene: the link dropped, the
    // platform logged out, the login cache cleared, the connection state 1
    // (none) and every battle state reset.
    virtual void endSessionForLogo() {}
    // The connection state (GameState; 1 none).
    virtual int connectionState() { return 1; }
    // The session flags' operation type.
    virtual void setOperateType(int) {}
    // The city: the cached platform login name (its stored tier's key), the
    // platform's feedback screen, and the platform SDK's own profile and game
    // friends of a platform.
    virtual std::string cacheThirdLoadName() { return std::string(); }
    virtual void feedbackAction() {}
    virtual void sdkProfile(int) {}
    virtual void sdkFriendsDetain(int) {}
    // On the city's own panels: the chat bubble's red point and new-message
    // animation, and an open task or reward panel's base info and list.
    virtual void chatBubbleUpdateRedPoint(Panel*) {}
    virtual void chatBubblePlayNewMsgAni(Panel*) {}
    virtual void featurePanelRefresh(Panel*) {}

    // --- the main frame (GameMainUi) ------------------------------------------
    // The millisecond clock of the bottom bar's clicks (xMstimeGetTime by default).
    virtual uint64_t clickClock();
    // The sound system: a background music file; a group's sounds dropped.
    virtual void playBackgroundMusic(const std::string&, bool) {}
    virtual void clearSoundGroup(const std::string&) {}
    // The platform notice: gameconfig's notice state and id, the platform's page.
    virtual bool noticeState() { return false; }
    virtual void setNoticeState(bool) {}
    virtual int noticeId() { return 0; }
    virtual void showNoticeWithId(int) {}
    // The resource-version watch: the CRC fetch of the update service (its
    // Zov::CrcDownloadStates, 0 when none), the local and the server's CRC
    // texts, and the login cache's kicked value.
    virtual int crcDownloadState() { return 0; }
    virtual void stopDownloadCrcThread() {}
    virtual void startDownloadCrcThread() {}
    virtual std::string zovCrc() { return std::string(); }
    virtual std::string downLoadCrc() { return std::string(); }
    virtual std::string kickUserCrc() { return std::string(); }
    virtual void setKickUserCrc(const std::string&) {}
    // Feature panels' own operations, each on the panel handed in when it is
    // of that class (the main frame finds it open first).
    virtual void enterBattleTipsSetPassId(Panel*, int, int) {}
    virtual void changeHeroSetTeamDataWithIdx(Panel*, int, int) {}
    virtual void taskPanelClick(Panel*, int) {}
    virtual void showUnitFightFinishLayer(const csvrBattle::ActivityEnd&) {}
    virtual void heroInfoUpdateBaseInfo(Panel*, uint64_t, bool) {}
    // The hero panel's button of that tag pressed as if tapped.
    virtual void heroInfoPressButton(Panel*, int) {}
    virtual void heroInfoLoadEquipFromCache(Panel*, int, uint64_t) {}
    virtual void monEvoMaterialSetItemId(Panel*, int) {}
    virtual void monEvoMaterialUpdateBaseInfo(Panel*) {}
    virtual void monEvoMaterialRefreshTableView(Panel*) {}
    virtual void cardExchangeUpdateBaseInfo(Panel*, int) {}
    virtual void equipPromoteSetDaoJuId(Panel*, uint32_t) {}
    virtual void equipPromoteSetThisId(Panel*, uint64_t) {}
    virtual void newEquipMainSetIsBattle(Panel*, bool) {}
    virtual void newEquipMainUpdateBaseInfo(Panel*) {}
    virtual void newEquipRefineSetThisId(Panel*, uint64_t) {}
    virtual void newEquipRefineUpdataBaseInfo(Panel*) {}
    // NewEquipManager's card of the refine panel.
    virtual uint64_t getRefineCardId() { return 0; }

    // --- the GM tools and the debug overlay ----------------------------------
    // The GM console's rage: GameScene::gmAddEnergy on the running battle;
    // nothing without one.
    virtual void gmAddEnergy(int) {}
    // The process memory figures in megabytes: used and available.
    virtual double currentUseMemory() { return 0.0; }
    virtual double availableMemory() { return 0.0; }
    // The GM account panel: the login cache's account name; the test-login
    // mode (gameconfig::setInNet, 1 or 2); a typed account stored as the
    // cached login fields, the login type set to 0 and the cache reloaded.
    virtual std::string cachedAccount() { return std::string(); }
    virtual void setTestLoginMode(int) {}
    virtual void storeTestAccount(const std::string&) {}

    // --- the settings panel ----------------------------------------------------
    // The sound system's background music stopped (its stop with `post`).
    virtual void stopBackgroundMusic(bool) {}
    // The cached login data cleared (userLogoManager::clearLogoCache).
    virtual void clearLoginCache() {}
    // A page opened in the system browser (core::openDownloadWeb).
    virtual void openSystemBrowser(const std::string&) {}
    // The publisher's pages: the privacy policy, the terms of service and the
    // licence contract, as the publisher settings hold them (empty: none).
    virtual std::string privacyUrl() { return std::string(); }
    virtual std::string servicetUrl() { return std::string(); }
    virtual std::string privacypolicy() { return std::string(); }
    // On a chat blacklist panel: its list built and reloaded.
    virtual void blackNameRefreshTableView(Panel*) {}

    // --- the city's side menu ----------------------------------------------------
    // The zone's VIP-club switch (gameconfig::isPelandoOk) and the selected zone.
    virtual bool isPelandoOk() { return false; }
    virtual uint32_t zoneId() { return 0; }
    virtual PlatformLoginValues platformLoginValues() { return PlatformLoginValues(); }
    virtual PublisherPages publisherPages() { return PublisherPages(); }
    // A page opened in the platform SDK's in-game browser (MovraThirdPlatform::VnOpenUrl).
    virtual void openInGameBrowser(const std::string&) {}
};

// The installed services (defaults when none); not owned.
MainServices& mainServices();
void setMainServices(MainServices* services);

}  // namespace mainscreen
