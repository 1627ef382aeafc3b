// The scripting facade in a running session against the loopback gateway:
// guide steps sent and merged with the server's, the drag state, the features
// opened by number with what each asked of the main frame and the areas, the
// player queries and the battle operations, present and absent.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <map>
#include <string>
#include <vector>

#include "ActionNode.h"
#include "ActivityPanelClasses.h"
#include "AnimateNode.h"
#include "AnimateNodeKinds.h"
#include "BaseUnit.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "CCBIPanel.h"
#include "CardInfoLayer.h"
#include "Classes/activity/MoneyTreeTestSupport.h"
#include "Classes/activity/RecordingActivityPanels.h"
#include "Classes/app/AllShellServices.h"
#include "Classes/battle/RecordingBattleViews.h"
#include "Classes/campaign/RecordingCampaignPanels.h"
#include "Classes/item/RecordingItemPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/net/LoginRoadFixture.h"
#include "Classes/pvp/RecordingPvpPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "DataPool.h"
#include "ElitePassLayer.h"
#include "GDController.h"
#include "GachaPanel.h"
#include "GachaQueRen.h"
#include "GameMainUi.h"
#include "GamePassInfo.h"
#include "ItemPanels.h"
#include "LockedTips.h"
#include "MakeMoneyTreePanel.h"
#include "NewEquipManager.h"
#include "NewPvpShopPanel.h"
#include "NextMapLayer.h"
#include "NextMapReward.h"
#include "Package.h"
#include "ShellUiServices.h"
#include "SoloBattleLayer.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayer.h"
#include "ZovScene.h"
#include "characterdata.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Layer.h"
#include "errorcode.pb.h"
#include "gamedata.h"
#include "mapcopydata.pb.h"
#include "message.pb.h"
#include "mission_data.pb.h"
#include "support/TableLoad.h"
#include "support/TempDir.h"

namespace {

// The shell's services, with the calls into the areas recorded and the battle
// made present on request (every battle answer then is a fixed value).
class RecordingServices : public app::test::AllShellServices {
  public:
    // Calls are kept in the order they arrive, each as its name and arguments in one string. Tests
    // mostly compare the whole list, so an extra call, a dropped one or a changed order fails.
    // Plain queries such as teamCardIds and tileAtPosition answer without leaving an entry.
    std::vector<std::string> calls;
    // Both hasGameScene and hasBattleScene answer with this flag, and the ids from addUnit and
    // findEntryBaseByPos turn to 0 without it.
    bool battle = false;
    std::vector<uint64_t> team;
    // Maps a card's own id to its base id. It is read by key in cardBaseId and searched by value
    // in cardIdByBaseId, so the base ids should be distinct for the reverse answer to be clear.
    std::map<uint64_t, int> cardBases;
    int nextChapter = 0;
    mainscreen::ChapterRewards rewards;
    int stars = 0;
    bool equipmentOpen = false;

    void note(const std::string& call) { calls.push_back(call); }
    static std::string n(int v) { return std::to_string(v); }

    bool hasGameScene() override { return battle; }
    bool hasBattleScene() override { return battle; }
    void bossSkillWarning(int a, int b, int x, int y) override {
        note("bossSkillWarning " + n(a) + " " + n(b) + " " + n(x) + " " + n(y));
    }
    void refreshHeartScript(int x, int y) override { note("refreshHeartScript " + n(x) + " " + n(y)); }
    void releaseSkill(int a, int b) override { note("releaseSkill " + n(a) + " " + n(b)); }
    void npcRoundStart(int force) override { note("npcRoundStart " + n(force)); }
    void leaveGame() override { note("leaveGame"); }
    // The answer is a 64-bit id with 7 in the upper half and 41 in the lower. The tests then
    // expect getBaseUnitByID 41, which holds only if the facade looks the unit up by the lower 32
    // bits.
    uint64_t addUnit(int id, int x, int y, bool npc) override {
        note("addUnit " + n(id) + " " + n(x) + " " + n(y) + (npc ? " npc" : " player"));
        return battle ? (uint64_t{7} << 32) | 41u : 0;
    }
    uint32_t findEntryBaseByPos(int x, int y) override {
        note("findEntryBaseByPos " + n(x) + " " + n(y));
        return battle ? 41u : 0u;
    }
    // Null is returned even during a battle, so the tests judge addBaseUnit and getBaseUnit by the
    // id they ask for and by the steps that follow, not by a unit.
    BaseUnit* getBaseUnitByID(uint32_t id) override {
        note("getBaseUnitByID " + std::to_string(id));
        return nullptr;
    }
    void addUnitByLua(int side) override { note("addUnitByLua " + n(side)); }
    void updateBattle() override { note("updateBattle"); }
    void updateSkill(bool player) override { note(player ? "updateSkill 1" : "updateSkill 0"); }
    engine::Vec2 touchPointToScene(const engine::Vec2& point) override {
        note("touchPointToScene");
        return point;
    }
    // Dividing by 100 here while tileCenterPoint multiplies by 10 keeps the two conversions apart:
    // a mixed-up call gives a visibly different number. The result is left fractional, so any
    // rounding would have to come from the facade.
    engine::Vec2 tileAtPosition(const engine::Vec2& point, bool) override {
        return engine::Vec2(point.x / 100, point.y / 100);
    }
    // Tile (2, 4) becomes point (20, 40), the pair that moveToPosAI is then expected to receive.
    engine::Vec2 tileCenterPoint(const engine::Vec2& tile, bool) override {
        note("tileCenterPoint " + n(static_cast<int>(tile.x)) + " " + n(static_cast<int>(tile.y)));
        return engine::Vec2(tile.x * 10, tile.y * 10);
    }
    void moveToPosAI(int id, const engine::Vec2& point) override {
        note("moveToPosAI " + n(id) + " " + n(static_cast<int>(point.x)) + " " +
             n(static_cast<int>(point.y)));
    }
    void lockActionByType(int type) override { note("lock " + n(type)); }
    void unLockActionByType(int type) override { note("unlock " + n(type)); }
    void hidenSkillAreaAndCleanUp(bool flag) override { note(flag ? "hideSkillArea 1" : "hideSkillArea 0"); }
    void exitBattleScene(bool flag) override { note(flag ? "exitBattleScene 1" : "exitBattleScene 0"); }
    void setAutoFight(bool on, bool second) override {
        note(std::string("setAutoFight ") + (on ? "1" : "0") + (second ? " 1" : " 0"));
    }

    // Only chapter 1 has a successor, taken from nextChapter. The default of 0 stands for the last
    // chapter.
    int getNextChapter(int chapter) override { return chapter == 1 ? nextChapter : 0; }
    // The kind is carried in the answer: an elitePassUpdateLayer 300 in the log shows that the
    // last open chapter was asked for with kind 3.
    int getLastOpenChapter(int kind) override { return kind * 100; }
    mainscreen::ChapterRewards getRewardMapWithId(int) override { return rewards; }
    // The elite count is far below any chest's threshold, so the reward prompt can appear in these
    // tests only when the normal stars are asked for.
    int getChapterStarNum(int, bool elite) override { return elite ? -100 : stars; }
    void showNextRewardMapLayer(int chapter, bool flag) override {
        note("showNextRewardMapLayer " + n(chapter) + (flag ? " 1" : " 0"));
    }
    void showNextMapLayer(bool flag) override { note(flag ? "showNextMapLayer 1" : "showNextMapLayer 0"); }
    void elitePassUpdateLayer(int chapter) override { note("elitePassUpdateLayer " + n(chapter)); }
    bool addMoneyTreeToTaskPanel() override {
        note("addMoneyTreeToTaskPanel");
        return false;
    }
    // A closed panel is not noted, so an empty log means that nothing was prepared, while the
    // false answer tells the caller that the panel was not there.
    bool equipmentShowCombining() override {
        if (!equipmentOpen) {
            return false;
        }
        note("equipmentShowCombining");
        return true;
    }
    bool pvpShopOpen() override { return true; }
    void pvpShopEnter(int enterType, int panelType, int tab, bool schedule) override {
        note("shop enter " + n(enterType) + " " + n(panelType) + " " + n(tab) +
             (schedule ? " schedule" : ""));
    }
    void soloBattleSetEnterType(int t) override { note("solo setEnterType " + n(t)); }
    bool newEquipListShowFirstRow(int usage) override {
        note("newEquipListShowFirstRow " + n(usage));
        return true;
    }
    std::vector<uint64_t> teamCardIds(int) override { return team; }
    // An unknown id gives -1, which is also a value a script could pass as the base id it looks
    // for. The line-up test uses this overlap.
    int cardBaseId(uint64_t id) override {
        const auto it = cardBases.find(id);
        return it == cardBases.end() ? -1 : it->second;
    }
    // Goes through the map until a base id matches; 0 means that no card has it.
    uint64_t cardIdByBaseId(int baseId) override {
        for (const auto& entry : cardBases) {
            if (entry.second == baseId) {
                return entry.first;
            }
        }
        return 0;
    }
    int xzbStatus(uint64_t id, int position) override {
        note("xzbStatus " + std::to_string(id) + " " + n(position));
        return 2;
    }
};

// Each test runs as a logged-in player of level 12. The fixture puts a recording main frame and
// recording services in place of the real ones, so what the facade asked for is read from two
// logs: _frame->getCalls() and _services.calls.
class GDControllerTest : public LoginRoadTest {
  protected:
    // Handed to setUpSuite as the hook that adds the recording panels of each area to the makers,
    // so panels created by name during a test can report their calls.
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addActivityRecordings(makers);
        recording::addShopRecordings(makers);
        recording::addPvpRecordings(makers);
        ItemTest::addItemRecordings(makers);
        CampaignTest::addCampaignRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    // The table is loaded before the base set-up and the login. With the player at level 12, the
    // functions in the level 1 row are open and function 45, in the level 50 row, stays locked.
    void SetUp() override {
        // Function 45 opens at level 50, with no stage; 22, 3, 5, 7 and 28 at 1.
        ZovTest::loadTable(tbx::characterdata(), R"(
            datas { tbxid: 1 level: 1 exp: 0 exp_sum: 0 MaxStrength: 0 leaderShip: 0 open_new: "22,3,5,7,28" }
            datas { tbxid: 50 level: 50 exp: 0 exp_sum: 0 MaxStrength: 0 leaderShip: 0 open_new: "45" }
        )");
        LoginRoadTest::SetUp();
        // The facade is a singleton, so the old one is dropped here; otherwise guide steps and
        // drag state set by an earlier test would break the checks for the defaults.
        GDController::destroy();
        MainTest::installMainServices(&_services);
        useSignIn(SignIn::Platform);
        ASSERT_TRUE(logIn());
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->removeAllChildrenWithCleanup(true);  // a lock tip left by another test
        }
        // The facade finds the main frame by its registered name. Registering the recorder as
        // GameMainUi is what leads the mainUISwitchToWithName and switchTo calls into its log.
        _frame = ZovTest::make<MainTest::RecordingGameMainUi>();
        GuiManager::instance()->registerPanel("GameMainUi", _frame);
    }
    // The shell's services are installed again because the installed pointer refers to _services,
    // a member that dies with this fixture. The facade is destroyed before the base class takes
    // the session down.
    void TearDown() override {
        GuiManager::instance()->removePanel("GameMainUi");
        app::installMainServices();
        GDController::destroy();
        LoginRoadTest::TearDown();
    }

    GDController* facade() { return GDController::instance(); }

    RecordingServices _services;
    MainTest::RecordingGameMainUi* _frame = nullptr;
};

TEST_F(GDControllerTest, AStepSetHereIsSentAndKeptAgainstTheServers) {
    // A guide that has no step yet answers -1, so 0 remains usable as a real step.
    EXPECT_EQ(facade()->getStep(3), -1);
    facade()->setStep(3, 7);
    EXPECT_EQ(facade()->getStep(3), 7);
    ASSERT_TRUE(_gateway->waitForProto("msg.GuideInfo", 3000));
    msg::GuideInfo sent;
    // The last message of this type is the one that setStep just caused, even if the login had
    // already sent some.
    const loopservers::Bytes bytes = _gateway->protoMessages("msg.GuideInfo").back();
    ASSERT_TRUE(sent.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    // Only the guide that changed is sent, not the full list of steps.
    ASSERT_EQ(sent.data_size(), 1);
    EXPECT_EQ(sent.data(0).guidetype(), 3u);
    EXPECT_EQ(sent.data(0).guidestep(), 7u);

    // Guide 3 clashes with the client's own step (5 against 7) and guide 8 is new to it, so one
    // message covers both branches of the merge.
    msg::GuideInfo server;
    for (const std::pair<uint32_t, uint32_t>& unit : {std::make_pair(3u, 5u), std::make_pair(8u, 2u)}) {
        msg::t_GuideUnit* entry = server.add_data();
        entry->set_guidetype(unit.first);
        entry->set_guidestep(unit.second);
    }
    _gateway->send({loopservers::protoCommand(server)});
    // Guide 8 is the sign that the message has been merged. Waiting on guide 3 would tell nothing,
    // since its step is expected to stay at 7 whether or not the message has arrived.
    ASSERT_TRUE(pumpUntil([this] { return facade()->getStep(8) != -1; }));
    EXPECT_EQ(facade()->getStep(3), 7) << "the client's step wins";
    EXPECT_EQ(facade()->getStep(8), 2) << "an unset guide is added";
    facade()->setStep(3, 9);
    EXPECT_EQ(facade()->getStep(3), 9) << "a script replaces its own step";
    facade()->clearStep();
    EXPECT_EQ(facade()->getStep(3), -1);
    EXPECT_TRUE(facade()->getGuideSteps().empty());
}

TEST_F(GDControllerTest, TheDragIsArmedAndForgotten) {
    // These are the values of a fresh facade: no script handler (-1), boss repel and star
    // evaluation on, battle control off.
    EXPECT_EQ(facade()->getDragHandler(), -1);
    EXPECT_TRUE(facade()->getBossRepel());
    EXPECT_TRUE(facade()->getEvaluateStar());
    EXPECT_FALSE(facade()->getBattleControl());
    // The first point is the start, the second the target, and 17 is the script handler. Setting
    // them also raises the two-point status, and isTargetPoint then accepts the second point
    // alone.
    facade()->setDragPoints(engine::Vec2(1, 2), engine::Vec2(3, 4), 17);
    EXPECT_TRUE(facade()->getTwoPointStatus());
    EXPECT_TRUE(facade()->isTargetPoint(engine::Vec2(3, 4)));
    EXPECT_FALSE(facade()->isTargetPoint(engine::Vec2(1, 2)));
    EXPECT_EQ(facade()->getDragStart(), engine::Vec2(1, 2));
    EXPECT_EQ(facade()->getDragHandler(), 17);
    facade()->setTwoPointStatus(true);
    EXPECT_EQ(facade()->getDragHandler(), 17) << "true keeps the drag";
    // Passing false drops everything at once: the status, both points (back to zero) and the
    // handler (back to -1).
    facade()->setTwoPointStatus(false);
    EXPECT_FALSE(facade()->getTwoPointStatus());
    EXPECT_EQ(facade()->getDragStart(), engine::Vec2());
    EXPECT_EQ(facade()->getDragTarget(), engine::Vec2());
    EXPECT_EQ(facade()->getDragHandler(), -1);
}

TEST_F(GDControllerTest, FeaturesOpenByNumber) {
    // One row is a feature number, the calls expected on the main frame and the calls expected in
    // the areas. Empty lists are checked too, so a feature that does more than its row says fails.
    struct Case {
        int id;
        std::vector<std::string> frame;
        std::vector<std::string> areas;
    };
    // Numbers 0, 23 and -1 open nothing and must also do no harm. Features 8 and 14 are left to
    // tests of their own, because one is locked at this level and the other sends a request.
    // Feature 15 has no area call here because equipmentOpen is false.
    const std::vector<Case> cases = {
        {0, {}, {}},
        {1, {"mainUISwitchToWithName CopyMainFun 1", "setCityMode 0"}, {}},
        {2, {"mainUISwitchToWithName GachaPanel 0"}, {}},
        {3, {"mainUISwitchToWithName MonEvoStartPanel 0"}, {}},
        {4, {"mainUISwitchToWithName HandBookMainPanel 0"}, {}},
        {5, {"mainUISwitchToWithName MonDeveStartPanel 0"}, {}},
        {6, {"mainUISwitchToWithName ElitePassLayer 1"}, {"elitePassUpdateLayer 300"}},
        {7, {"mainUISwitchToWithName PvpMain 0"}, {}},
        {9, {"switchToHero"}, {}},
        {10, {"switchToRob"}, {}},
        {11, {"mainUISwitchToWithName EatBunsLayer 1"}, {}},
        {12, {"clickBuyStrength"}, {}},
        {13, {}, {"addMoneyTreeToTaskPanel"}},
        {15, {"mainUISwitchToWithName EquipmentPanel 0"}, {}},
        {16, {"mainUISwitchToWithName ArtifactsCombine 1"}, {}},
        {17, {"switchToHero"}, {}},
        {18, {"mainUISwitchToWithName NewPvpShopPanel 0"}, {"shop enter 2 7 0 schedule"}},
        {19, {"mainUISwitchToWithName SoloBattleLayer 0"}, {"solo setEnterType 1"}},
        {20, {"mainUISwitchToWithName NewEquipList 0"}, {"newEquipListShowFirstRow 2"}},
        {22, {"switchToUnitFight"}, {}},
        {23, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        // Both logs and the two gamedata values are reset in each round, since some features
        // change them. After feature 18 the shop entrance is false, and without the reset the
        // check for 19, which expects true, would fail on what 18 left behind.
        _frame->clearCalls();
        _services.calls.clear();
        gamedata::instance()->setOpenShopEntrance(true);
        gamedata::instance()->setPassPanelName("");
        facade()->turnToPanel(c.id);
        EXPECT_EQ(_frame->getCalls(), c.frame) << c.id;
        EXPECT_EQ(_services.calls, c.areas) << c.id;
        EXPECT_EQ(GuiManager::instance()->getLockedTips(), nullptr) << c.id;
        // Feature 18 alone switches the shop entrance off, and on the next line feature 19 alone
        // leaves a pass panel name.
        EXPECT_EQ(gamedata::instance()->getOpenShopEntrance(), c.id != 18) << c.id;
        EXPECT_EQ(gamedata::instance()->getPassPanelName(), c.id == 19 ? "SoloBattleLayer" : "") << c.id;
    }
}

TEST_F(GDControllerTest, ALockedTopUpShowsItsTipAndOpensNothing) {
    facade()->turnToPanel(8);
    EXPECT_TRUE(_frame->getCalls().empty());
    LockedTips* tips = GuiManager::instance()->getLockedTips();
    ASSERT_NE(tips, nullptr);
    // The 50 in the text comes from the table row loaded in SetUp. The player is at level 12, so
    // the lock check ends the call before the main frame is asked for anything.
    EXPECT_EQ(tips->getText(), "等级达到 50 级解锁");
}

TEST_F(GDControllerTest, WithoutAPlayerNothingIsShownOrOpened) {
    // With the character gone there is no level to compare, so the listed features must stop
    // before both the lock tip and the opening.
    SceneMainCharacter::destroy();
    for (int id : {6, 7, 8, 14, 15, 19}) {
        facade()->turnToPanel(id);
        EXPECT_EQ(GuiManager::instance()->getLockedTips(), nullptr) << id;
    }
    EXPECT_TRUE(_frame->getCalls().empty());
    EXPECT_TRUE(_services.calls.empty());
    // Feature 14 is in the list above, and its command 2034 is the visible effect that must not
    // occur. A short wait is enough time for it to show up on the loopback gateway.
    EXPECT_FALSE(_gateway->waitForCommand(2034, 100));
}

TEST_F(GDControllerTest, TheDavOzediEntrySendsItsRankRequest) {
    facade()->turnToPanel(14);
    ASSERT_TRUE(_gateway->waitForCommand(2034, 3000));
    std::vector<loopservers::Bytes> sent;
    // The gateway keeps other game commands of the session as well, so the list is filtered by id.
    // Counting the matches also shows that the request went out once and not twice.
    for (const loopservers::Received& command : _gateway->gameCommands()) {
        if (loopservers::commandId(command.body) == 2034) {
            sent.push_back(command.body);
        }
    }
    ASSERT_EQ(sent.size(), 1u);
    // The two fields read below sit at offsets 10 and 14 with four bytes each, so the body must
    // reach 14 + 4 = 18 bytes before it can be indexed.
    ASSERT_GE(sent[0].size(), 18u) << "a clear body may carry the batch pad";
    // The command id is stored low byte first: 242 + 7 * 256 = 2034.
    EXPECT_EQ(sent[0][0], 242);
    EXPECT_EQ(sent[0][1], 7);
    EXPECT_EQ(le32(sent[0], 10), 1u);
    EXPECT_EQ(le32(sent[0], 14), 20u);
    auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isRedBattleAniRunning()) << "the red-battle scene is asked for";
}

TEST_F(GDControllerTest, TheEquipmentStepsRunOnlyOnTheOpenPanel) {
    facade()->turnToPanel(15);
    EXPECT_TRUE(_services.calls.empty()) << "the main frame could not show it: the bag is untouched";
    // The recording frame only notes the request and opens no panel, so this switch plays the part
    // of the panel having opened.
    _services.equipmentOpen = true;
    facade()->turnToPanel(15);
    EXPECT_EQ(_services.calls, (std::vector<std::string>{"equipmentShowCombining"}));
}

TEST_F(GDControllerTest, LineUpAndCardQueries) {
    _services.cardBases = {{11, 101}, {12, 102}, {13, 103}, {14, 104}};
    // Card 12, with base 102, is in the team at position 1, yet the answer is -1: the size of the
    // team is checked before the search.
    _services.team = {11, 12, 13};
    EXPECT_EQ(facade()->checkHeroCardTeamPos(0, 102), -1) << "three cards are too few";
    // Card 99 has no entry in cardBases and so reads as base -1 at position 2. Card 13 is moved to
    // position 4, just past the searched range of 0 to 3.
    _services.team = {11, 12, 99, 14, 13};
    EXPECT_EQ(facade()->checkHeroCardTeamPos(0, 102), 1);
    EXPECT_EQ(facade()->checkHeroCardTeamPos(0, 104), 3);
    EXPECT_EQ(facade()->checkHeroCardTeamPos(0, 103), -1) << "position 4 is not searched";
    // A plain comparison would find the unknown card 99 at position 2, because its base also reads
    // as -1.
    EXPECT_EQ(facade()->checkHeroCardTeamPos(0, -1), -1) << "a missing card matches nothing";
    // Position 6 is refused before any status is asked for, as the empty log on the next line
    // shows. Position 5 below is the highest accepted one tested here.
    EXPECT_EQ(facade()->checkHeroCardState(101, 6), -1);
    EXPECT_TRUE(_services.calls.empty());
    // No card has base 999, so cardIdByBaseId gives 0 and the call ends with -1 instead of asking
    // for the status of card 0.
    EXPECT_EQ(facade()->checkHeroCardState(999, 2), -1);
    EXPECT_EQ(facade()->checkHeroCardState(101, 5), 2);
    // The status is asked for with the card's own id, 11, and not with the base id 101 that the
    // script passed. This is also the only status call of the test, so both refused calls left no
    // trace.
    EXPECT_EQ(_services.calls, (std::vector<std::string>{"xzbStatus 11 5"}));
}

TEST_F(GDControllerTest, TheNextChapterTip) {
    // Chapter 1 holds the two star thresholds, 10 and 20. The other rows serve as the next
    // chapter: chapter 2 needs level 30, above the player's 12, and chapter 3 needs level 5, which
    // is already reached.
    ZovTest::loadTable(tbx::mapcopydata(), R"(
        datas { tbxid: 1 level: 1 starNum1: 10 starNum2: 20 }
        datas { tbxid: 2 level: 30 }
        datas { tbxid: 3 level: 5 }
    )");
    facade()->showNextCopyTip(1);
    EXPECT_TRUE(_services.calls.empty()) << "the last chapter";
    EXPECT_TRUE(notifymanager::instance()->waiting().empty());

    // Chapter 2 opens at 30 and the player is at 12, so the player gets a notice naming the level
    // and neither prompt is opened.
    _services.nextChapter = 2;
    facade()->showNextCopyTip(1);
    ASSERT_EQ(notifymanager::instance()->waiting().size(), 1u);
    EXPECT_EQ(notifymanager::instance()->waiting()[0].text, "下一章30级开启");
    EXPECT_EQ(notifymanager::instance()->waiting()[0].type, notifymanager::Notify2);
    EXPECT_TRUE(_services.calls.empty());

    // Whether each of the two chests has been taken, the stars of the chapter, and the one prompt
    // that must be shown.
    struct Case {
        bool taken1, taken2;
        int stars;
        const char* shown;
    };
    _services.nextChapter = 3;
    // A chest is claimable when it is not taken and the stars reach its threshold, the exact
    // number included: 9 of 10 gives the plain prompt, 10 the reward. With the first chest taken
    // the second decides, so 19 is short and 20 is enough. With both taken, 50 stars change
    // nothing. The reward prompt gets chapter 1, the finished one, not chapter 3.
    for (const Case& c :
         {Case{false, false, 9, "showNextMapLayer 1"}, Case{false, false, 10, "showNextRewardMapLayer 1 1"},
          Case{true, false, 19, "showNextMapLayer 1"}, Case{true, false, 20, "showNextRewardMapLayer 1 1"},
          Case{true, true, 50, "showNextMapLayer 1"}}) {
        _services.calls.clear();
        _services.rewards.taken1 = c.taken1;
        _services.rewards.taken2 = c.taken2;
        _services.stars = c.stars;
        facade()->showNextCopyTip(1);
        EXPECT_EQ(_services.calls, std::vector<std::string>{c.shown}) << c.stars;
    }
    // The tables outlive the test, so the rows are emptied for the tests that follow.
    ZovTest::loadTable(tbx::mapcopydata(), "");
}

TEST_F(GDControllerTest, TheButtonStateIsKeptPerCharacter) {
    const Cmd::CharacterMainData* main = getMainData();
    ASSERT_NE(main, nullptr);
    // The character's id is part of the key, so two characters using the same stored settings keep
    // separate button states.
    const std::string key = "ButtonAnimateIndex_" + std::to_string(main->charid);
    facade()->setButtonAnimateState(4);
    // Read straight from the store with a default of 0, so a 4 shows that the value was written
    // there and not just held by the facade.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), 0), 4);
    EXPECT_EQ(facade()->getButtonAnimateState(), 4);
    // Storing the state also asks the main frame to redraw the guide buttons, once.
    EXPECT_EQ(_frame->getCalls(), std::vector<std::string>{"updateGuideButtonAnimate"});
    SceneMainCharacter::destroy();
    EXPECT_EQ(facade()->getButtonAnimateState(), -1) << "no main record";
}

TEST_F(GDControllerTest, AlertAndNamesAndAnimationNodes) {
    ZovTest::loadTable(tbx::errorcode(), R"(datas { tbxid: 77 id: 77 alertCn: "%s 体力不足" })");
    facade()->alert(77);
    ASSERT_EQ(notifymanager::instance()->waiting().size(), 1u);
    EXPECT_EQ(notifymanager::instance()->waiting()[0].text, "%s 体力不足") << "the text is no format";
    EXPECT_EQ(notifymanager::instance()->waiting()[0].type, notifymanager::Notify4);
    // A long text keeps its first 1,023 bytes, and no half character.
    const struct {
        std::string stored;
        std::string shown;
    } longTexts[] = {
        {std::string(1023, 'a'), std::string(1023, 'a')},
        {std::string(1023, 'a') + "b", std::string(1023, 'a')},
        {std::string(1022, 'a') + "体力", std::string(1022, 'a')},
        {std::string(1020, 'a') + "体力", std::string(1020, 'a') + "体"},
    };
    // Each of the two characters takes 3 bytes in UTF-8. After 1,022 letters only one byte of the
    // limit is left, so the whole character is dropped and 1,022 bytes remain. After 1,020 letters
    // the first character ends exactly at 1,023 and is kept, while the second is cut.
    for (const auto& c : longTexts) {
        // The notices queue up, so the earlier one is cleared first; each round expects exactly
        // one waiting.
        notifymanager::instance()->clear();
        ZovTest::loadTable(tbx::errorcode(), "datas { tbxid: 78 id: 78 alertCn: \"" + c.stored + "\" }");
        facade()->alert(78);
        ASSERT_EQ(notifymanager::instance()->waiting().size(), 1u);
        EXPECT_EQ(notifymanager::instance()->waiting()[0].text, c.shown) << c.stored.size();
    }
    notifymanager::instance()->clear();
    ZovTest::loadTable(tbx::errorcode(), "");
    EXPECT_STREQ(facade()->getUserName(), "loopback");
    EXPECT_EQ(facade()->getPlayerLevel(), 12);
    // Null is tried both before and after a name is stored: the first call must be harmless, and
    // the second must leave HeroMain in place.
    facade()->setPassPanelName(nullptr);
    facade()->setPassPanelName("HeroMain");
    EXPECT_STREQ(facade()->getPassPanelName(), "HeroMain");
    facade()->setPassPanelName(nullptr);
    EXPECT_STREQ(facade()->getPassPanelName(), "HeroMain") << "a null text is not stored";
    // An empty text means that the frame is there but hosts no panel. A null, checked below once
    // the frame is unregistered, means that there is no frame, so callers have to tell the two
    // apart.
    EXPECT_STREQ(facade()->getCurPanelName(), "") << "the frame hosts nothing";
    GuiManager::instance()->removePanel("GameMainUi");
    EXPECT_EQ(facade()->getCurPanelName(), nullptr) << "no main frame";
}

TEST_F(GDControllerTest, BattleOperationsWithoutABattleCallNothing) {
    // The services report no battle here, so each call must end in the facade: pointers come back
    // null, positions zero and counts 0. The empty log at the end proves that no service was
    // reached, not even for a query that it would have noted.
    EXPECT_EQ(facade()->addBaseUnit(5, engine::Vec2(2.4f, 3.6f), 1), nullptr);
    EXPECT_EQ(facade()->getBaseUnit(engine::Vec2(1, 1)), nullptr);
    EXPECT_EQ(facade()->getTilePos(engine::Vec2(250, 370)), engine::Vec2());
    facade()->showSkillArea(1, 2, engine::Vec2(2.4f, 3.6f), false, false);
    facade()->hideSkillArea(0, true);
    facade()->addHeartByPos(engine::Vec2(1, 1));
    facade()->skillRelease(1, 2);
    facade()->startNpcRound();
    facade()->msgLock();
    facade()->msgUnlock();
    facade()->gameplayerMoveTo(3, engine::Vec2(1, 1));
    facade()->setAutoFight(true);
    EXPECT_EQ(facade()->getComboCount(1), 0);
    EXPECT_TRUE(_services.calls.empty());
}

TEST_F(GDControllerTest, BattleOperationsReachTheBattleWithWholeTiles) {
    _services.battle = true;
    // The fractions are chosen to show rounding to the nearest tile: 2.4 goes to 2 and 3.6 goes to
    // 4. Cutting off the decimals would give 3 for the second.
    const engine::Vec2 tile(2.4f, 3.6f);
    facade()->showSkillArea(1, 2, tile, false, false);
    facade()->addHeartByPos(tile);
    facade()->skillRelease(8, 9);
    facade()->startNpcRound();
    facade()->msgLock();
    facade()->msgUnlock();
    facade()->hideSkillArea(5, true);
    facade()->gameplayerMoveTo(3, tile);
    facade()->setAutoFight(true);
    facade()->exitBattle(false);
    // The list also fixes the order inside single operations. A move asks for the tile's centre
    // before it moves the unit, and exitBattle leaves the game before it leaves the scene. The
    // lock and the unlock must carry the same number, 1045, or the lock would stay held.
    EXPECT_EQ(_services.calls,
              (std::vector<std::string>{"bossSkillWarning 1 2 2 4", "refreshHeartScript 2 4",
                                        "releaseSkill 8 9", "npcRoundStart 0", "lock 1045", "unlock 1045",
                                        "hideSkillArea 1", "tileCenterPoint 2 4", "moveToPosAI 3 20 40",
                                        "setAutoFight 1 0", "leaveGame", "exitBattleScene 0"}));
    _services.calls.clear();
    // Side 1 adds a player's unit. The later steps run although getBaseUnitByID gives null, so the
    // battle and the skills are refreshed in any case.
    facade()->addBaseUnit(5, tile, 1);
    EXPECT_EQ(_services.calls,
              (std::vector<std::string>{"addUnit 5 2 4 player", "addUnitByLua 1", "getBaseUnitByID 41",
                                        "updateBattle", "updateSkill 1"}));
    _services.calls.clear();
    // Side 2 adds an npc, and the skill refresh at the end is then asked for the other side, with
    // 0.
    facade()->addBaseUnit(5, tile, 2);
    EXPECT_EQ(_services.calls[0], "addUnit 5 2 4 npc");
    EXPECT_EQ(_services.calls.back(), "updateSkill 0");
    _services.calls.clear();
    facade()->getBaseUnit(tile);
    EXPECT_EQ(_services.calls, (std::vector<std::string>{"findEntryBaseByPos 2 4", "getBaseUnitByID 41"}));
    // Unlike the calls that take a tile, this answer is not rounded: (250, 370) divided by 100
    // stays (2.5, 3.7).
    EXPECT_EQ(facade()->getTilePos(engine::Vec2(250, 370)), engine::Vec2(2.5f, 3.7f));
}

}  // namespace

namespace {

TEST_F(GDControllerTest, AShakeMovesTheSceneThenCallsTheGuideLayersScript) {
    GuiManager::instance()->switchToScene("HelloWorld");
    engine::Director* director = engine::Director::getInstance();
    // The switch takes effect as the director runs, so it is advanced once before the running
    // scene is read.
    director->advance(0.1);
    auto* scene = dynamic_cast<ZovScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    auto* guide = dynamic_cast<engine::Layer*>(scene->getGuideLayer(false));
    ASSERT_NE(guide, nullptr);
    // A position other than zero is needed here, because with the scene at (0, 0) a shake around
    // its own position could not be told from one around the origin.
    scene->setPosition(engine::Vec2(10, 20));
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    ASSERT_EQ(lua->executeString("shaken = 0; function afterShake() shaken = shaken + 1 end"), 0);
    lua_State* L = lua->getLuaState();
    // The function is pushed on the Lua stack, turned into a reference number that the layer can
    // hold, and then popped, so the stack ends at the height it had before.
    lua_getglobal(L, "afterShake");
    guide->registerScriptTouchHandler(lua->referenceFunction(-1));
    lua_pop(L, 1);
    // Reads the script's counter and pops it again, so the lambda can be called repeatedly without
    // growing the Lua stack.
    auto shaken = [L] {
        lua_getglobal(L, "shaken");
        const int value = static_cast<int>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return value;
    };

    facade()->shakeScreen(0.5f, engine::Vec2(5, 6), 0.0f);
    // At 0.2 of 0.5 seconds the shake is still running. The offset may point either way, so only
    // its size is compared with 5 and 6, and the script must not have been called yet.
    director->advance(0.2);
    const engine::Vec2 moved = scene->getPosition();
    EXPECT_FLOAT_EQ(std::abs(moved.x - 10), 5) << "from the scene's own position";
    EXPECT_FLOAT_EQ(std::abs(moved.y - 20), 6);
    EXPECT_EQ(shaken(), 0);
    // This makes 0.7 seconds in all, past the end of the shake, so the position has been restored
    // and the handler has run.
    director->advance(0.5);
    EXPECT_EQ(scene->getPosition(), engine::Vec2(10, 20)) << "back on the origin";
    EXPECT_EQ(shaken(), 1) << "the guide layer's script runs once, after the shake";
    // The scene can outlive this test, so the handler and the offset position are both taken away
    // again.
    guide->unregisterScriptTouchHandler();
    scene->setPosition(engine::Vec2());
}

}  // namespace

namespace {

// The shell's own answers: the open panels of the areas and the bag.
class ShellServicesTest : public GDControllerTest {
  protected:
    // The base set-up installs its recording services, so the shell's own must be installed after
    // it to take effect. The bag's panel type starts at a known value, so that a later change can
    // be seen.
    void SetUp() override {
        GDControllerTest::SetUp();
        MainTest::installMainServices(&_shell);
        Package::instance()->setEquipPanelType(EQUIP_FUN_NONE);
    }
    // All four names are removed after each test, whichever of them it registered, and before the
    // base class puts the services back.
    void TearDown() override {
        for (const char* name : {"EquipmentPanel", "NewPvpShopPanel", "SoloBattleLayer", "CardInfoLayer"}) {
            GuiManager::instance()->removePanel(name);
        }
        GDControllerTest::TearDown();
    }

    app::test::AllShellServices _shell;
};

TEST_F(ShellServicesTest, TheEquipmentListIsPreparedOnlyWhenItIsOpen) {
    facade()->turnToPanel(15);
    // The same feature number is used twice: first with no panel registered, where even the bag's
    // panel type must stay as it was, then with one.
    EXPECT_EQ(Package::instance()->getEquipPanelType(), EQUIP_FUN_NONE) << "the bag is untouched";
    auto* panel = ZovTest::make<ItemTest::RecordingEquipmentPanel>();
    GuiManager::instance()->registerPanel("EquipmentPanel", panel);
    facade()->turnToPanel(15);
    EXPECT_EQ(Package::instance()->getEquipPanelType(), EQUIP_FUN_BROWSE);
    EXPECT_EQ(panel->getCalls(), (std::vector<std::string>{"setBackPanel 4", "setHeChengBtnVis 1",
                                                           "updateFunType", "refreshTableView"}));
}

TEST_F(ShellServicesTest, TheArenaShopAndTheSoloListAreEnteredOnTheOpenPanels) {
    auto* shop = ZovTest::make<recording::NewPvpShopPanel>();
    GuiManager::instance()->registerPanel("NewPvpShopPanel", shop);
    auto* solo = ZovTest::make<recording::SoloBattleLayer>();
    GuiManager::instance()->registerPanel("SoloBattleLayer", solo);
    facade()->turnToPanel(18);
    // The values 2, 7 and 0 and the schedule flag, which the recording services noted as one
    // entry, arrive here as four separate panel calls. The tab is clicked only after both types
    // are set.
    EXPECT_EQ(shop->getCalls(), (std::vector<std::string>{"setEnterType 2", "setEnterPanelType 7", "click 0",
                                                          "startSchedule"}));
    facade()->turnToPanel(19);
    EXPECT_EQ(solo->getEnterType(), 1);
}

TEST_F(ShellServicesTest, TheMoneyTreeOpensOnlyOnAnOpenTaskPanel) {
    facade()->turnToPanel(13);
    EXPECT_EQ(GuiManager::instance()->getPanel("MakeMoneyTreePanel"), nullptr);
    TaskPanel* task = TaskPanel::create();
    // A size is set by hand so that the centring further down has known numbers to work with.
    task->setContentSize(engine::Size(600, 800));
    GuiManager::instance()->registerPanel("TaskPanel", task);
    facade()->turnToPanel(13);
    Panel* tree = GuiManager::instance()->getPanel("MakeMoneyTreePanel");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getParent(), task);
    EXPECT_EQ(tree->getZOrder(), GDController::kMoneyTreeZ);
    const engine::Size& size = tree->getContentSize();
    // Equal margins are left on both sides: a tree 400 wide would stand at x = (600 - 400) / 2 =
    // 100.
    EXPECT_EQ(tree->getPosition(), engine::Vec2((600 - size.width) / 2, (800 - size.height) / 2));
    GuiManager::instance()->removePanel("MakeMoneyTreePanel");
    GuiManager::instance()->removePanel("TaskPanel");
}

TEST_F(ShellServicesTest, TheHeroDetailsAreCentredAndFilled) {
    facade()->showCardInfo(301, 2);
    auto* info = ZovGuiManager::getPanel<CardInfoLayer>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getBaseId(), 301u);
    EXPECT_EQ(info->getKind(), 2);
    // The anchor in the middle and the position at the middle of the visible area belong together;
    // with another anchor the same position would leave the panel off centre.
    EXPECT_EQ(info->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(info->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2));
}

TEST_F(ShellServicesTest, WithoutABattleTheBattleAnswersAbsent) {
    // Here the shell itself has to answer that no battle exists, where the earlier test used a
    // fixed flag. exitBattle and setAnger return nothing to compare, so for them the check is that
    // the calls come back.
    EXPECT_EQ(facade()->addBaseUnit(5, engine::Vec2(2.4f, 3.6f), 1), nullptr);
    EXPECT_EQ(facade()->getBaseUnit(engine::Vec2(2, 4)), nullptr);
    EXPECT_EQ(facade()->getTilePos(engine::Vec2(10, 10)), engine::Vec2());
    EXPECT_EQ(facade()->getComboCount(1), 0);
    facade()->exitBattle(true);
    facade()->setAnger(1, 50);
}

}  // namespace

namespace {

// Writes small layout files into a temporary directory and adds it to the search path, so the
// nodes are built from files by name, just as a script would ask for them.
class AnimationNodesTest : public GDControllerTest {
  protected:
    void SetUp() override {
        GDControllerTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(_dir.path());
        // Two sequences are needed to tell a chosen one from the automatic one: only idle is
        // marked autoPlay, while come has to be asked for by name.
        const char* timelines = R"(<layout>
  <sequence name="come" duration="0.3"/>
  <sequence name="idle" duration="0.5" autoPlay="true"/>
  <node class="CCNode" customClass="AnimateNode"/>
</layout>)";
        const char* active = R"(<layout>
  <node class="CCNode" customClass="ActiveAnimateNode"/>
</layout>)";
        write("Plain", timelines);
        // The same text is stored under two names, so any difference in the results of the first
        // test can come only from the name of the layout.
        write("HuoDong", active);
        write("Other", active);
    }
    // The path is joined without a separator, so TempDir must give one that ends in a slash.
    // Creating a directory that already exists is no error, which lets every call do it.
    void write(const std::string& name, const char* text) {
        std::filesystem::create_directories(_dir.path() + "layout");
        std::ofstream(_dir.path() + "layout/" + name + ".ccbi") << text;
    }
    TempDir _dir;
};

TEST_F(AnimationNodesTest, TheEventLayoutBuildsItsOwnKind) {
    AnimateNode* event = facade()->createAnimateNode("HuoDong");
    ASSERT_NE(event, nullptr);
    EXPECT_NE(dynamic_cast<ActiveAnimateNode*>(event), nullptr);
    AnimateNode* plain = facade()->createAnimateNode("Plain");
    ASSERT_NE(plain, nullptr);
    // The exact type name is compared, because a cast to AnimateNode would also accept a node of a
    // derived kind.
    EXPECT_EQ(plain->getTypeName(), "AnimateNode");
    // The file itself is found, but under this name a plain AnimateNode is expected, so the
    // ActiveAnimateNode inside it gives null.
    EXPECT_EQ(facade()->createAnimateNode("Other"), nullptr) << "a node of another kind";
    EXPECT_EQ(facade()->createAnimateNode(nullptr), nullptr);
}

TEST_F(AnimationNodesTest, ALayoutRunsTheNamedOrTheAutomaticSequence) {
    // An empty name leaves the choice to the layout, which starts idle. The ids are compared
    // through the node's own lookup, so the test does not depend on how sequences are numbered.
    ActionNode* automatic = facade()->createCCB("Plain", "", false);
    ASSERT_NE(automatic, nullptr);
    ASSERT_NE(automatic->getAniNode(), nullptr);
    EXPECT_EQ(automatic->getLastSequenceId(), automatic->getAniNode()->getSequenceID("idle"));
    ActionNode* named = facade()->createCCB("Plain", "come", true);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getLastSequenceId(), named->getAniNode()->getSequenceID("come"));
    EXPECT_EQ(facade()->createCCB("Missing", "", true), nullptr);
}

}  // namespace

namespace {

// The battle's least view installed on the battle controller; no simulation.
class BattleViewTest : public ShellServicesTest {
  protected:
    void SetUp() override {
        ShellServicesTest::SetUp();
        _view = ZovTest::make<BattleTest::RecordingScene>();
        _view->loadGameMap(0);
        _unit = BattleTest::makeUnit<BattleTest::RecordingPlayerUnit>(1201, 41, BaseUnit::kPlayerKind);
        _boss = BattleTest::makeUnit<BattleTest::RecordingBossUnit>(9001, 42, BaseUnit::kBossKind);
        // The tags 41 and 42 repeat the ids the units were made with, and they are the numbers
        // that the tests pass to the facade.
        _view->getOrderLayer(BattleScene::kUnitLayer)->addChild(_unit, 0, 41);
        _view->getOrderLayer(BattleScene::kUnitLayer)->addChild(_boss, 0, 42);
        // The map load's own HUD makes way for one that keeps its calls.
        _view->getOrderLayer(BattleScene::kHudLayer)->removeAllChildren();
        // The old HUD has to be gone first, so that this recorder is the only child with the HUD
        // tag.
        _hud = ZovTest::make<BattleTest::RecordingBattleSceneLayer>();
        _view->getOrderLayer(BattleScene::kHudLayer)->addChild(_hud, 0, BattleScene::kHudTag);
        _cell = ZovTest::make<BattleTest::RecordingBattleSkillCell>();
        _cell->updateCell(0, 41);  // no battle: only the ids are kept
        _view->getUiLayer()->setSkillCell(0, _cell, false);
        // The controller gets the view last, once its units, HUD and skill cell are in place.
        BattleControl::instance()->setBattleScene(_view);
    }
    // The controller outlives the fixture, so it is cleared of the view and the battle state
    // before the rest is taken down.
    void TearDown() override {
        BattleControl::instance()->clearWhenNetError();
        ShellServicesTest::TearDown();
    }

    // The locks the battle's queue holds, as it writes them.
    static std::vector<std::string> heldLocks() {
        std::vector<std::string> lines;
        // The queue reports its locks only through the log, so the log is caught for the length of
        // one call. The sink holds a reference to a local vector and must be taken out before the
        // function returns.
        engine::EngineLog::setSink([&lines](const std::string& line) { lines.push_back(line); });
        BattleControl::instance()->getActionQueue().showAllLockInfo();
        engine::EngineLog::setSink(nullptr);
        return lines;
    }

    BattleTest::RecordingScene* _view = nullptr;
    BattleTest::RecordingPlayerUnit* _unit = nullptr;
    BattleTest::RecordingBossUnit* _boss = nullptr;
    BattleTest::RecordingBattleSceneLayer* _hud = nullptr;
    BattleTest::RecordingBattleSkillCell* _cell = nullptr;
};

TEST_F(BattleViewTest, TheViewsCallsGetWholeTilesAndTheirTargets) {
    BattleControl* control = BattleControl::instance();
    const engine::Vec2 tile(2.4f, 3.6f);
    facade()->gameplayerMoveTo(41, tile);
    ASSERT_EQ(_unit->moves.size(), 1u);
    // The tile is rounded to (2, 4) before its centre is looked up; the centre of (2.4, 3.6)
    // itself is not what the unit is sent to.
    EXPECT_EQ(_unit->moves[0], DataPool::instance()->tileCenterPoint(engine::Vec2(2, 4)));
    facade()->gameplayerMoveTo(77, tile);  // no such unit
    facade()->hideSkillArea(0, true);
    facade()->setAutoFight(true);
    // Hiding the skill area goes to the view and auto fight to the HUD, so each log holds exactly
    // its own call.
    EXPECT_EQ(_view->getCalls(), std::vector<std::string>{"hidenSkillAreaAndCleanUp 1"});
    EXPECT_EQ(_hud->getCalls(), std::vector<std::string>{"setAutoFight 1 0"});
    facade()->msgLock();
    // One lock is held, and a single msgUnlock must free the queue again.
    EXPECT_EQ(heldLocks(), std::vector<std::string>{"lock name:ACTION_TYPE_LUA_CALL lockNum:1"});
    facade()->msgUnlock();
    EXPECT_FALSE(control->checkActionQueueLock());
    facade()->bossWarning(42);
    facade()->bossWarning(41);  // no boss: nothing
    facade()->bossHideWarning(42);
    // Only the boss's own two calls are in the list. The warning for 41, a player's unit, must not
    // turn up on the boss either.
    EXPECT_EQ(_boss->getCalls(), (std::vector<std::string>{"warningSkill", "hideWarning"}));
    facade()->setGameSpeed(2.5f);
    EXPECT_FLOAT_EQ(control->getFightSpeed(), 2.5f);
    control->addComboCount(6);
    control->addComboCount(6);
    EXPECT_EQ(facade()->getComboCount(6), 2);
    facade()->setAnger(41, 80);
    EXPECT_TRUE(_cell->getCalls().empty()) << "the simulation's unit is missing";
    // Set to false first, so that the true read after exitBattle is known to come from that call.
    control->setGuildBattle(false);
    facade()->exitBattle(false);
    EXPECT_TRUE(control->getGuildBattle());
    EXPECT_EQ(control->getBattleScene(), _view) << "the view is kept for the guild scene";
    const engine::Vec2 point(330, 490);
    const engine::Vec2 onField = _view->touchPointToScene(point);
    // Guards the next check: if the conversion left the point unchanged, a facade that skipped it
    // would pass unnoticed.
    EXPECT_NE(onField, point) << "the touch is read in the battle field's space";
    EXPECT_EQ(facade()->getTilePos(point), DataPool::instance()->tileAtPosition(onField));
    EXPECT_EQ(facade()->getBaseUnit(tile), nullptr) << "the unit lookup also needs the simulation";
}

}  // namespace

namespace {

// The shell's calls on panels that the facade reaches only through it.
TEST_F(ShellServicesTest, TheEliteChapterAndTheNewEquipmentListAreRedrawnOnTheOpenPanels) {
    facade()->turnToPanel(6);  // nothing open: nothing to redraw
    auto* elite = ZovTest::make<CampaignTest::RecordingElitePassLayer>();
    GuiManager::instance()->registerPanel("ElitePassLayer", elite);
    auto* list = ZovTest::make<ItemTest::RecordingNewEquipList>();
    GuiManager::instance()->registerPanel("NewEquipList", list);
    facade()->turnToPanel(6);
    facade()->turnToPanel(20);
    // The expected chapter is read from the same source that the shell uses, so the check holds
    // whatever progress the session's player has.
    const int chapter = GamePassInfo::instance()->getLastOpenChapter(3);
    EXPECT_EQ(elite->getCalls(), std::vector<std::string>{"updateLayer " + std::to_string(chapter)});
    // The list is refreshed before its first row is clicked.
    EXPECT_EQ(list->getCalls(), (std::vector<std::string>{"updateBaseInfo", "click 0"}));
    EXPECT_EQ(NewEquipManager::instance()->getPanelUsage(), 2);
    GuiManager::instance()->removePanel("ElitePassLayer");
    GuiManager::instance()->removePanel("NewEquipList");
}

TEST_F(ShellServicesTest, TheRecruitTipIsSetUpBeforeItIsShown) {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    ASSERT_NE(top, nullptr);
    facade()->showGachaTip(2);
    recording::GachaQueRen* tip = nullptr;
    // The top layer can hold other children, so the tip is picked out by its type.
    for (engine::Node* child : top->getChildren()) {
        if (auto* found = dynamic_cast<recording::GachaQueRen*>(child)) {
            tip = found;
        }
    }
    ASSERT_NE(tip, nullptr) << "shown on the top layer";
    const std::vector<std::string>& calls = tip->getCalls();
    // At least two calls, not exactly two: showing the tip may add more. What matters is that the
    // type is set before the view is refreshed, since the refresh follows it directly.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "setGachaType 2");
    EXPECT_EQ(calls[1], "refreshView");
    tip->removeFromParent();
}

TEST_F(ShellServicesTest, TheMoneyTreeOnTheTaskPanelHidesItsShortMoneyNote) {
    TaskPanel* task = TaskPanel::create();
    GuiManager::instance()->registerPanel("TaskPanel", task);
    // The tree is created before the feature is opened and is not on the task panel yet, so the
    // test can tell an existing tree being used from a second one being made.
    auto* tree =
        dynamic_cast<MakeMoneyTreePanel*>(GuiManager::instance()->createPanel("MakeMoneyTreePanel", false));
    ASSERT_NE(tree, nullptr);
    // The note is switched on first; otherwise finding it hidden at the end would prove nothing.
    tree->setNotEnoughMoneyVis(true);
    facade()->turnToPanel(13);
    EXPECT_EQ(tree->getParent(), task) << "the open tree is the one added";
    EXPECT_FALSE(MoneyTreeTest::shown(tree, "notEnoughMoney"));
    GuiManager::instance()->removePanel("MakeMoneyTreePanel");
    GuiManager::instance()->removePanel("TaskPanel");
}

TEST_F(ShellServicesTest, AMissionRewardIsAFinishedTargetTask) {
    // Mission 101 has dailyOrTarget 1 and counts as a target task, while 201 has 2 and is a daily
    // one.
    ZovTest::loadTable(tbx::mission_data(), R"(
        datas { tbxid: 101 id: 101 dailyOrTarget: 1 }
        datas { tbxid: 201 id: 201 dailyOrTarget: 2 })");
    struct Case {
        const char* infos;
        bool reward;
    };
    const std::vector<Case> cases = {
        {"", false},
        {"infos { missionid: 1 mission_baseid: 201 mission_state: 3 }", false},  // a daily one
        {"infos { missionid: 2 mission_baseid: 101 mission_state: 2 }", false},  // under way
        {"infos { missionid: 2 mission_baseid: 101 mission_state: 3 }", true},
    };
    // The rounds share one TaskManager and are run in order. The last two send the same mission
    // with state 2 and then 3, so the answer turns true on the change of state alone.
    for (const Case& c : cases) {
        msg::MissionUpdate update;
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(c.infos, &update)) << c.infos;
        TaskManager::instance()->updateTask(update);
        EXPECT_EQ(facade()->isMissionReward(), c.reward) << c.infos;
    }
    // The manager is dropped so that the finished mission does not reach later tests.
    TaskManager::destroy();
    ZovTest::loadTable(tbx::mission_data(), "");
}

// The chapter answers fixed; the prompts are the shell's own.
class ChapterShell : public app::test::AllShellServices {
  public:
    // Chapter 1 leads to chapter 2, which the table opens at level 1, so the level never blocks
    // these tests and the stars alone choose the prompt.
    int getNextChapter(int chapter) override { return chapter + 1; }
    mainscreen::ChapterRewards getRewardMapWithId(int) override { return mainscreen::ChapterRewards(); }
    int getChapterStarNum(int, bool) override { return stars; }
    // Starts at 0, below the first threshold of 10, which gives the plain prompt unless a test
    // raises it.
    int stars = 0;
};

class NextChapterTest : public GDControllerTest {
  protected:
    void SetUp() override {
        GDControllerTest::SetUp();
        MainTest::installMainServices(&_chapters);
        ZovTest::loadTable(tbx::mapcopydata(), R"(
            datas { tbxid: 1 level: 1 starNum1: 10 starNum2: 20 }
            datas { tbxid: 2 level: 1 })");
        // Neither prompt sets 0, so a 1 or 2 read later must have been written when a prompt was
        // asked for.
        gamedata::instance()->setChapterType(0);
    }
    void TearDown() override {
        // The prompts hang on the top layer, which the tests share. Each one is taken off its
        // parent while the manager still knows it, and only then is its name removed.
        for (const char* name : {"NextMapLayer", "NextMapReward"}) {
            if (Panel* panel = GuiManager::instance()->getPanel(name)) {
                panel->removeFromParent();
            }
            GuiManager::instance()->removePanel(name);
        }
        ZovTest::loadTable(tbx::mapcopydata(), "");
        GDControllerTest::TearDown();
    }
    static engine::Vec2 visibleCentre() {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        return engine::Vec2(visible.width / 2, visible.height / 2);
    }

    ChapterShell _chapters;
};

TEST_F(NextChapterTest, WithoutAChestToClaimThePlainPromptIsCentredOnTheTopLayer) {
    facade()->showNextCopyTip(1);
    Panel* prompt = GuiManager::instance()->getPanel("NextMapLayer");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getTypeName(), NextMapLayer::msClassTypeName);
    EXPECT_EQ(prompt->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(prompt->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(prompt->getPosition(), visibleCentre());
    EXPECT_EQ(gamedata::instance()->getChapterType(), 1) << "back to the normal chapters";
    EXPECT_EQ(GuiManager::instance()->getPanel("NextMapReward"), nullptr);
    // A second request while the prompt is up still updates the chapter type, to 2 for false, but
    // must not attach the prompt again.
    NextMapLayer::showNextMapLayer(false);
    EXPECT_EQ(gamedata::instance()->getChapterType(), 2);
    EXPECT_EQ(prompt->getParent(), GuiManager::instance()->getTopUILayer()) << "shown once";
}

TEST_F(NextChapterTest, AClaimableChestShowsTheRewardPromptFilledOnce) {
    // Exactly the first threshold, so the first chest is claimable; the default rewards count as
    // not taken.
    _chapters.stars = 10;
    facade()->showNextCopyTip(1);
    auto* prompt = dynamic_cast<CampaignTest::RecordingNextMapReward*>(
        GuiManager::instance()->getPanel("NextMapReward"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(prompt->getPosition(), visibleCentre());
    EXPECT_EQ(prompt->chapter, 1);
    EXPECT_EQ(gamedata::instance()->getChapterType(), 1);
    // The prompt is moved away from the centre so that a second centring would be noticed.
    prompt->setPosition(engine::Vec2(5, 5));
    // Chapter 7 differs from the chapter already shown. If the prompt were filled again, its log
    // would hold a second entry, updateLayer 7.
    NextMapReward::showNextRewardMapLayer(7, true);
    EXPECT_EQ(prompt->getCalls(), std::vector<std::string>{"updateLayer 1"})
        << "a shown prompt is not filled again";
    EXPECT_EQ(prompt->getPosition(), engine::Vec2(5, 5)) << "nor moved";
    EXPECT_EQ(GuiManager::instance()->getPanel("NextMapLayer"), nullptr);
}

}  // namespace
