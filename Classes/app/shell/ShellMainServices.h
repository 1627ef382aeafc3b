#pragma once
// The shell's answers to the scripting services of the main screen: the
// device facts from the platform bridge, and for the scripting facade each
// call into the battle, the feature areas and the quit dialog. The battle's
// calls reach the running simulation of the battle controller; the battle
// scene's view is the battle controller's (null outside a battle), and the
// calls that need it answer "absent" without it. Installed by `installMainServices` at start-up.
#include "MainServices.h"

namespace app {

class ShellMainServices : public mainscreen::MainServices {
  public:
    std::string deviceType() override;
    std::string osInfo() override;
    std::string clientVersion() override;
    int channelID() override;
    std::string networkIp() override;

    bool hasGameScene() override;
    bool hasBattleScene() override;
    void enterBattleScene(int mapValue) override;
    void bossSkillWarning(int a, int b, int x, int y) override;
    void refreshHeartScript(int x, int y) override;
    void releaseSkill(int a, int b) override;
    void npcRoundStart(int force) override;
    void leaveGame() override;
    uint64_t addUnit(int baseId, int x, int y, bool npc) override;
    uint32_t findEntryBaseByPos(int x, int y) override;
    bool hasSimulationUnit(int id) override;
    void setEnergyPoint(int id, int energy) override;
    engine::Vec2 touchPointToScene(const engine::Vec2& point) override;
    engine::Vec2 tileAtPosition(const engine::Vec2& point, bool) override;
    engine::Vec2 tileCenterPoint(const engine::Vec2& tile, bool) override;
    void hidenSkillAreaAndCleanUp(bool flag) override;
    void setFightSpeed(float speed) override;
    void addUnitByLua(int side) override;
    BaseUnit* getBaseUnitByID(uint32_t id) override;
    void updateBattle() override;
    void updateSkill(bool player) override;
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

    void closeEnterBattleTips() override;
    void cardInfoUpdateBaseInfo(Panel* panel, int baseId, int kind) override;
    void revealSetCardBaseId(AnimateNode* node, int baseId) override;
    void revealSetCardType(AnimateNode* node, int quality) override;
    void revealSetCardsData(AnimateNode* node, const msg::RecruitRes& result) override;
    void cardInfoSetShareMode(Panel* panel) override;
    void gachaSoulInitHeroHead(Panel* panel, int itemId, int count) override;
    void gachaEndUpdataView(Panel* panel, const msg::RecruitRes& result) override;
    void showGachaTip(int type) override;
    bool heroInfoIsEquipPanel() override;
    void heroInfoClickClose() override;
    void heroInfoStopCardLevelUp() override;
    int getNextChapter(int chapter) override;
    int getLastOpenChapter(int kind) override;
    mainscreen::ChapterRewards getRewardMapWithId(int chapter) override;
    int getChapterStarNum(int chapter, bool elite) override;
    void showNextRewardMapLayer(int chapter, bool normal) override;
    void showNextMapLayer(bool normal) override;
    void elitePassUpdateLayer(int chapter) override;
    bool addMoneyTreeToTaskPanel() override;
    bool equipmentPanelOpen() override;
    void setEquipPanelType(int type) override;
    void sortForShowEquip() override;
    void equipmentSetBackPanel(int screen) override;
    void equipmentSetHeChengBtnVis(bool visible) override;
    void equipmentUpdateFunType() override;
    void equipmentRefreshTableView() override;
    bool pvpShopOpen() override;
    void pvpShopSetEnterType(int type) override;
    void pvpShopSetEnterPanelType(int type) override;
    void pvpShopClick(int tab) override;
    void pvpShopStartSchedule() override;
    void pvpShopUpdateBtnsInfo() override;
    void soloBattleSetEnterType(int type) override;
    void featureSetEnterType(const std::string& panel, int type) override;
    engine::Node* createUnitFigure(int baseUnitId, int kind) override;
    void fillItemIcon(Panel* icon, unsigned itemId, int count) override;
    void gachaClick(int tab) override;
    bool newEquipListOpen() override;
    void newEquipSetPanelUsage(int usage) override;
    void newEquipListUpdateBaseInfo() override;
    void newEquipListClick(int index) override;
    int checkItemNum(int itemId) override;
    bool hasFinishedTargetTask() override;
    bool haveEnoughHeroSoul() override;
    uint64_t cardIdByBaseId(int baseId) override;
    int cardLevel(uint64_t cardId) override;
    int cardBaseId(uint64_t cardId) override;
    int xzbStatus(uint64_t cardId, int position) override;
    std::vector<uint64_t> teamCardIds(int team) override;
    void playEffect(int soundId) override;
    void pushDataCPlusToJava(int code, const std::string& text) override;
    void pay(int kind, const std::string& text) override;
    bool isReview() override;
    bool isPaymodelOk() override;
    void fillVipInfoPanel() override;
    void rechargeSetEnterType(int type) override;
    void moneyTreeSetNotEnoughMoneyVis(Panel* panel, bool visible) override;
    void shareStarUpdateLayerRole(Panel* panel, unsigned level) override;

    void showQuitGameLayer(int kind) override;
    void showQuitGameLayerWithStr(int kind, const std::string& text) override;
    bool isPlatformInstalled(int platform) override;
    int loginPlatform() override;
    std::string cacheThirdLoadName() override;
    void feedbackAction() override;
    void sdkProfile(int platform) override;
    void sdkFriendsDetain(int platform) override;
    void chatBubbleUpdateRedPoint(Panel* panel) override;
    void chatBubblePlayNewMsgAni(Panel* panel) override;
    void featurePanelRefresh(Panel* panel) override;
    int platformAuthFlag() override;
    void platformLogin(int kind) override;
    void restartLoginScreen() override;
    void loginScreenErrorCode(int code) override;
    void endSessionForLogo() override;
    int connectionState() override;
    void setOperateType(int type) override;

    // --- the main frame -----------------------------------------------------
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void clearSoundGroup(const std::string& group) override;
    // --- the settings panel -------------------------------------------------
    void stopBackgroundMusic(bool post) override;
    void clearLoginCache() override;
    void openSystemBrowser(const std::string& url) override;
    bool isPelandoOk() override;
    uint32_t zoneId() override;
    mainscreen::PlatformLoginValues platformLoginValues() override;
    mainscreen::PublisherPages publisherPages() override;
    void openInGameBrowser(const std::string& url) override;
    std::string privacyUrl() override;
    std::string servicetUrl() override;
    std::string privacypolicy() override;
    void blackNameRefreshTableView(Panel* panel) override;
    bool noticeState() override;
    void setNoticeState(bool state) override;
    int noticeId() override;
    void showNoticeWithId(int id) override;
    int crcDownloadState() override;
    void stopDownloadCrcThread() override;
    void startDownloadCrcThread() override;
    std::string zovCrc() override;
    std::string downLoadCrc() override;
    std::string kickUserCrc() override;
    void setKickUserCrc(const std::string& crc) override;
    void enterBattleTipsSetPassId(Panel* panel, int stageId, int type) override;
    void changeHeroSetTeamDataWithIdx(Panel* panel, int team, int slot) override;
    void taskPanelClick(Panel* panel, int index) override;
    void showUnitFightFinishLayer(const csvrBattle::ActivityEnd& info) override;
    void heroInfoUpdateBaseInfo(Panel* panel, uint64_t cardId, bool animate) override;
    void heroInfoPressButton(Panel* panel, int tag) override;
    void heroInfoLoadEquipFromCache(Panel* panel, int equipPos, uint64_t cardId) override;
    void monEvoMaterialSetItemId(Panel* panel, int itemId) override;
    void monEvoMaterialUpdateBaseInfo(Panel* panel) override;
    void monEvoMaterialRefreshTableView(Panel* panel) override;
    void cardExchangeUpdateBaseInfo(Panel* panel, int handbookId) override;
    void equipPromoteSetDaoJuId(Panel* panel, uint32_t itemId) override;
    void equipPromoteSetThisId(Panel* panel, uint64_t uniqueId) override;
    void newEquipMainSetIsBattle(Panel* panel, bool battle) override;
    void newEquipMainUpdateBaseInfo(Panel* panel) override;
    void newEquipRefineSetThisId(Panel* panel, uint64_t cardId) override;
    void newEquipRefineUpdataBaseInfo(Panel* panel) override;
    uint64_t getRefineCardId() override;

    // The GM tools and the debug overlay.
    void gmAddEnergy(int n) override;
    double currentUseMemory() override;
    double availableMemory() override;
    std::string cachedAccount() override;
    void setTestLoginMode(int mode) override;
    void storeTestAccount(const std::string& name) override;
};

// Installs the one ShellMainServices (idempotent).
void installMainServices();

}  // namespace app
