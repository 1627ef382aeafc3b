/*
 * Declares eight classes through which the main screen calls upward by way of the mainscreen
 * interfaces. Each class only overrides its interface and holds no field, so whatever a set call
 * changes has to be kept outside these objects. Panels and nodes come in as base-class pointers,
 * and answers go out by value, apart from a battle unit and its figure, which are raw pointers.
 * Ids travel as plain integers of different widths, so the compiler does not catch one kind being
 * passed for another.
 */
#pragma once
// The shell's answers to what the main screen asks of the areas above it,
// one class per interface: the session and the publisher platform, the
// device, the battle, the player's stores and the feature panels. The
// battle's calls reach the running simulation of the battle controller; the
// battle scene's view is the battle controller's (null outside a battle),
// and the calls that need it answer "absent" without it. Installed by
// `installMainServices` at start-up.
#include "BattleCalls.h"
#include "CardScreens.h"
#include "DeviceServices.h"
#include "FeatureScreens.h"
#include "ItemScreens.h"
#include "MainServices.h"
#include "PlayerQueries.h"
#include "PublisherServices.h"

namespace app {

// Session and publisher-platform calls. Each member is marked override, so a signature changed in
// the interface but not here stops the build instead of leaving an unrelated function behind.
class ShellMainServices : public mainscreen::MainServices {
  public:
    void showQuitGameLayer(int kind) override;
    void showQuitGameLayerWithStr(int kind, const std::string& text) override;
    bool isPlatformInstalled(int platform) override;
    int loginPlatform() override;
    int platformAuthFlag() override;
    void platformLogin(int kind) override;
    // Returned by value: the caller holds its own copy of the struct, so ask again after a new
    // login.
    mainscreen::PlatformLoginValues platformLoginValues() override;
    void pushDataCPlusToJava(int code, const std::string& text) override;
    void pay(int kind, const std::string& text) override;
    void restartLoginScreen() override;
    void loginScreenErrorCode(int code) override;
    void endSessionForLogo() override;
    int connectionState() override;
    void setOperateType(int type) override;
    bool isReview() override;
    bool isPaymodelOk() override;
    bool isPelandoOk() override;
    // Keep the result unsigned: stored in an int, a zone id above 2147483647 would come out
    // negative.
    uint32_t zoneId() override;
    std::string cacheThirdLoadName() override;
    void clearLoginCache() override;
    std::string cachedAccount() override;
    void setTestLoginMode(int mode) override;
    void storeTestAccount(const std::string& name) override;
};

class ShellDeviceServices : public mainscreen::DeviceServices {
  public:
    std::string deviceType() override;
    std::string osInfo() override;
    std::string clientVersion() override;
    int channelID() override;
    std::string networkIp() override;
    double currentUseMemory() override;
    double availableMemory() override;
    void playEffect(int soundId) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void clearSoundGroup(const std::string& group) override;
    void stopBackgroundMusic(bool post) override;
    int crcDownloadState() override;
    void stopDownloadCrcThread() override;
    void startDownloadCrcThread() override;
    // The checksums are passed as text, so a plain string comparison is by character: "0a1f" and
    // "0A1F" count as different.
    std::string zovCrc() override;
    std::string downLoadCrc() override;
    std::string kickUserCrc() override;
    void setKickUserCrc(const std::string& crc) override;
};

class ShellBattleCalls : public mainscreen::BattleCalls {
  public:
    bool hasGameScene() override;
    bool hasBattleScene() override;
    void enterBattleScene(int mapValue) override;
    void bossSkillWarning(int a, int b, int x, int y) override;
    void refreshHeartScript(int x, int y) override;
    void releaseSkill(int a, int b) override;
    void npcRoundStart(int force) override;
    void leaveGame() override;
    // The returned id has 64 bits, while the unit calls here take int or uint32_t. Passing it on
    // to them drops the high half: 4294967297 given to getBaseUnitByID arrives as 1.
    uint64_t addUnit(int baseId, int x, int y, bool npc) override;
    // The result is unsigned, so a caller's test for a negative value can never succeed.
    uint32_t findEntryBaseByPos(int x, int y) override;
    bool hasSimulationUnit(int id) override;
    void setEnergyPoint(int id, int energy) override;
    void gmAddEnergy(int n) override;
    // Touch points, scene points and tiles all share engine::Vec2, so nothing but the caller's
    // care keeps a touch point from being handed to a call that expects one of the others.
    engine::Vec2 touchPointToScene(const engine::Vec2& point) override;
    // The unnamed bool belongs to the overridden signature here and in tileCenterPoint; dropping
    // it would break the override.
    engine::Vec2 tileAtPosition(const engine::Vec2& point, bool) override;
    engine::Vec2 tileCenterPoint(const engine::Vec2& tile, bool) override;
    void hidenSkillAreaAndCleanUp(bool flag) override;
    void setFightSpeed(float speed) override;
    void addUnitByLua(int side) override;
    // A missing unit can only be reported as null, so test the pointer before using it.
    BaseUnit* getBaseUnitByID(uint32_t id) override;
    engine::Node* createUnitFigure(int baseUnitId, int kind) override;
    void updateBattle() override;
    void updateSkill(bool player) override;
    // Locks and unlocks are addressed by type number, so release with the same number that was
    // locked.
    void lockActionByType(int type) override;
    void unLockActionByType(int type) override;
    bool hasSkillCell(int heroId) override;
    void setSkillCellPower(int heroId, int energy, int kind) override;
    void warningSkill(int unitId) override;
    void hideWarning(int unitId) override;
    void exitBattleScene(bool flag) override;
    void moveToPosAI(int unitId, const engine::Vec2& point) override;
    int getComboCount(int kind) override;
    void setAutoFight(bool on, bool second) override;
};

class ShellPlayerQueries : public mainscreen::PlayerQueries {
  public:
    int checkItemNum(int itemId) override;
    bool hasFinishedTargetTask() override;
    bool haveEnoughHeroSoul() override;
    // Maps an int base id to a 64-bit card id; cardBaseId goes the other way. A base id converts
    // silently to uint64_t, so cardLevel(baseId) compiles but asks about the wrong number.
    uint64_t cardIdByBaseId(int baseId) override;
    int cardLevel(uint64_t cardId) override;
    int cardBaseId(uint64_t cardId) override;
    int xzbStatus(uint64_t cardId, int position) override;
    // The vector is the caller's own copy: reordering or erasing entries in it does not change the
    // team.
    std::vector<uint64_t> teamCardIds(int team) override;
    int getNextChapter(int chapter) override;
    int getLastOpenChapter(int kind) override;
    mainscreen::ChapterRewards getRewardMapWithId(int chapter) override;
    int getChapterStarNum(int chapter, bool elite) override;
};

// The target panel or node is passed in by its base type, so a call with the wrong kind of panel
// still compiles; the caller must pair each call with the panel it is meant for.
class ShellCardScreens : public mainscreen::CardScreens {
  public:
    void cardInfoUpdateBaseInfo(Panel* panel, int baseId, int kind) override;
    void revealSetCardBaseId(AnimateNode* node, int baseId) override;
    void revealSetCardType(AnimateNode* node, int quality) override;
    void revealSetCardsData(AnimateNode* node, const msg::RecruitRes& result) override;
    void cardInfoSetShareMode(Panel* panel) override;
    void gachaSoulInitHeroHead(Panel* panel, int itemId, int count) override;
    void gachaEndUpdataView(Panel* panel, const msg::RecruitRes& result) override;
    void showGachaTip(int type) override;
    void gachaClick(int tab) override;
    bool heroInfoIsEquipPanel() override;
    void heroInfoClickClose() override;
    void heroInfoStopCardLevelUp() override;
    void heroInfoShowCardOnTab(Panel* panel, uint64_t cardId, int tab) override;
    // The position comes before the card here, while heroInfoShowCardOnTab takes the card before
    // the tab. Both are integers, so swapped arguments compile.
    void heroInfoLoadEquipFromCache(Panel* panel, int equipPos, uint64_t cardId) override;
    void monEvoMaterialShowItem(Panel* panel, int itemId) override;
    void cardExchangeUpdateBaseInfo(Panel* panel, int handbookId) override;
    void changeHeroSetTeamDataWithIdx(Panel* panel, int team, int slot) override;
    void shareStarUpdateLayerRole(Panel* panel, unsigned level) override;
};

class ShellItemScreens : public mainscreen::ItemScreens {
  public:
    void fillItemIcon(Panel* icon, unsigned itemId, int count) override;
    bool equipmentShowCombining() override;
    bool newEquipListShowFirstRow(int usage) override;
    void newEquipMainBackFromBattle(Panel* panel) override;
    void newEquipRefineShowRefineCard(Panel* panel) override;
    // Takes a 32-bit item id, whereas equipPromoteSetThisId takes a 64-bit unique id; a unique id
    // passed here would lose its high half.
    void equipPromoteSetDaoJuId(Panel* panel, uint32_t itemId) override;
    void equipPromoteSetThisId(Panel* panel, uint64_t uniqueId) override;
    bool pvpShopOpen() override;
    // The arguments run in the same order as in NewPvpShopPanel::enter, which the recycling hall's
    // return calls with 2, 1, 0, true and the treasure shop with 2, 5, 0, true.
    void pvpShopEnter(int enterType, int panelType, int tab, bool startSchedule) override;
    bool addMoneyTreeToTaskPanel() override;
    void moneyTreeSetNotEnoughMoneyVis(Panel* panel, bool visible) override;
    void vipShowOwnLevel() override;
    void rechargeSetEnterType(int type) override;
};

class ShellFeatureScreens : public mainscreen::FeatureScreens {
  public:
    void closeEnterBattleTips() override;
    bool castleWarMapOpen() override;
    void enterBattleTipsSetPassId(Panel* panel, int stageId, int type) override;
    void showNextRewardMapLayer(int chapter, bool normal) override;
    void showNextMapLayer(bool normal) override;
    void elitePassUpdateLayer(int chapter) override;
    // The panel is chosen by name, not by pointer, so a misspelt name is not caught when
    // compiling.
    void featureSetEnterType(const std::string& panel, int type) override;
    void robInfoSetFromTask() override;
    void soloBattleSetEnterType(int type) override;
    void taskPanelClick(Panel* panel, int index) override;
    void featurePanelRefresh(Panel* panel) override;
    void showUnitFightFinishLayer(const csvrBattle::ActivityEnd& info) override;
    void chatBubblePlayNewMsgAni(Panel* panel) override;
};

class ShellPublisherServices : public mainscreen::PublisherServices {
  public:
    bool noticeState() override;
    void setNoticeState(bool state) override;
    int noticeId() override;
    void showNoticeWithId(int id) override;
    void feedbackAction() override;
    void sdkProfile(int platform) override;
    void sdkFriendsDetain(int platform) override;
    std::string privacyUrl() override;
    // The spelling is fixed by the interface; correcting it here alone would break the override.
    std::string servicetUrl() override;
    std::string privacypolicy() override;
    mainscreen::PublisherPages publisherPages() override;
    void openSystemBrowser(const std::string& url) override;
    void openInGameBrowser(const std::string& url) override;
};

// Installs the shell's answers to each (idempotent).
void installMainServices();

}  // namespace app
