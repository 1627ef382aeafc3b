// The action queue's handling by type: each record, as the rules or a
// result handler writes it, replayed into the battle scene, its unit views,
// the HUD, the scripts and the result panels of the game modes (through the
// shell's answers to the view's services, or their defaults).
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "BattleAnimateKinds.h"
#include "BattleEndLayer.h"
#include "BattleResultActions.h"
#include "BattleSceneTestSupport.h"
#include "BattleStepRecords.h"
#include "EventResultActions.h"
#include "PvpLose.h"
#include "PvpResultActions.h"
#include "PvpWin.h"
#include "RoundRecords.h"
#include "ShellBattleServices.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "mapdata.pb.h"

namespace {

using BattleTest::RecordingScene;
using BattleTest::RecordingUnit;

// Feeds single action records to the queue's handler and checks what each sets off. The effects
// are read from four places: calls noted by the recording scene and units, text this script
// gathers in a Lua global, records caught by a sink, and the panels on the GUI stack. A test first
// starts a battle on a recording scene, which becomes the control's scene, and then handles its
// records. Battle control, GUI manager and Lua state are shared, so tests that run several battles
// clear the last one between passes, and TearDown resets the switches.
const char* kRecordingScript =
    "events = ''\n"
    "local function note(text) events = events .. text .. ';' end\n"
    "function playerRoundEnd(area, round) note('playerRoundEnd(' .. area .. ',' .. round .. ')') end\n"
    "function unitOnDeadBegin(id, area) note('unitOnDeadBegin(' .. id .. ',' .. area .. ')') end\n";

// Owns the records pushed to it and keeps them in order without playing them. It lives on a test's
// stack, so the test must set the control's sink back to null before it goes out of scope.
class CapturingSink : public ActionSink {
  public:
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { records.push_back(std::move(cmd)); }
    std::vector<std::unique_ptr<BaseActionCmd>> records;
};

// The 32 bytes of an arena result: id bytes 152, 8, then the fields.
std::vector<uint8_t> pvpResult(bool win, bool followUp) {
    std::vector<uint8_t> bytes(32, 0);
    bytes[0] = 152;
    bytes[1] = 8;
    bytes[10] = win ? 1 : 0;
    // Writes the low byte first: 0x01020304 at 11 becomes 04 03 02 01 in bytes 11 to 14. The five
    // fields lie back to back without alignment and end at byte 30, just before the follow-up
    // flag.
    const auto put = [&bytes](size_t at, uint32_t v) {
        for (size_t i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    put(11, 0x01020304);
    put(15, 70000);
    put(19, 6);
    put(23, 5);
    put(27, 12);
    bytes[31] = followUp ? 1 : 0;
    return bytes;
}

class ActionHandlingTest : public BattleViewTest::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        // Running the script again empties the events text, so calls noted by an earlier test
        // cannot satisfy this one.
        ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(kRecordingScript));
    }
    void TearDown() override {
        // The services and both switches sit on shared objects and would otherwise carry over into
        // the next test.
        BattleControl::setServices(nullptr);
        GDController::instance()->setBattleControl(false);
        GDController::instance()->setEvaluateStar(false);
        SceneFixture::TearDown();
    }

    // Stage 101 on a recording scene, its opening played.
    RecordingScene* recordingBattle(uint32_t mapId = 101) {
        GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
        // A frame of zero length lets the scene switch take effect before the running scene is
        // asked for.
        m_director->mainLoop(0.0f);
        RecordingScene* scene = ZovTest::make<RecordingScene>();
        m_director->getRunningScene()->addChild(scene);
        // The recorder must be the control's scene before the battle starts, so that the opening's
        // records drain into it and not into another scene.
        control()->setBattleScene(scene);
        scene->loadGameMap(static_cast<int>(mapId));
        startBattle(mapId);
        drain();
        return scene;
    }

    // Goes straight to the handler, past the queue's own order. The record stays the caller's, so
    // it may live on the stack and be handled twice.
    void handle(BaseActionCmd& cmd) { control()->getActionQueue().HandleActionQueue(&cmd); }

    static std::string luaEvents() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "events");
        // The text is copied before the pop, because Lua guarantees the pointer only while the
        // value is on its stack. A missing global reads as an empty string.
        std::string out = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return out;
    }

    Panel* topPanel() const {
        const std::vector<Panel*>& stack = GuiManager::instance()->getPanelStack();
        // Null on an empty stack also makes the tests' dynamic_cast null, so their ASSERT_NE
        // reports it.
        return stack.empty() ? nullptr : stack.back();
    }
};

TEST_F(ActionHandlingTest, ThePlayersRoundEndGoesToTheScriptsOrStartsTheNpcRound) {
    // A map whose scripts add units: its NPC round waits for this start.
    loadRows(tbx::mapdata(),
             "datas { tbxid: 101 id: 101 areaId: '[1001, 1002, 1003]' FuBen_type: 1 BattleArea: 5"
             " luaAddUnitOrNot: 1 }");
    recordingBattle();
    CapturingSink sink;
    control()->setActionSink(&sink);
    GDController::instance()->setBattleControl(true);
    stClientPlayerRoundEnd end;
    handle(end);
    // The match stops after the area's comma, which leaves the round number open.
    EXPECT_NE(luaEvents().find("playerRoundEnd(1001,"), std::string::npos);
    EXPECT_TRUE(sink.records.empty()) << "the scripts run the round";

    GDController::instance()->setBattleControl(false);
    // The same record is handled again with only the switch changed, so the different outcome
    // comes from the switch alone.
    handle(end);
    ASSERT_FALSE(sink.records.empty());
    EXPECT_EQ(sink.records.front()->getType(), ACTION_TYPE_NPC_ROUND_START) << "the NPC round played";
    control()->setActionSink(nullptr);
}

TEST_F(ActionHandlingTest, TheNpcRoundsEndStartsThePlayersRoundOnlyInAutoMode) {
    for (uint32_t automatic : {1u, 0u}) {
        SCOPED_TRACE(automatic);
        recordingBattle();
        control()->getGameScene()->setPlayerAutoMode(automatic);
        CapturingSink sink;
        control()->setActionSink(&sink);
        stClientNpcRoundEnd end;
        handle(end);
        control()->setActionSink(nullptr);
        // A buff refresh anywhere among the pushed records counts as the player's round having
        // been played; its place in the list is not fixed here.
        bool played = false;
        for (const auto& record : sink.records) {
            played = played || record->getType() == ACTION_TYPE_BUFF_REFRESH;
        }
        EXPECT_EQ(played, automatic == 1u);
        control()->clearLastBattle();
    }
}

TEST_F(ActionHandlingTest, ShownSkillAreasHoldHalfASecond) {
    recordingBattle();
    stClientShowSkillEffect show;
    show.effect.casterId = 501;
    expectHeld(heldFor([&] { handle(show); }), 0.5);
}

TEST_F(ActionHandlingTest, APickUpPassesWhetherTheBattleIsATreasureBattle) {
    for (uint32_t sceneType : {0u, 10u}) {
        RecordingScene* scene = recordingBattle();
        // Drops the calls of the opening, so that front() is the pick-up's own call.
        scene->clearCalls();
        stCollectByEntry pick;
        pick.posx = 2;
        pick.posy = 3;
        pick.mode = stCollectByEntry::kCollected;
        pick.type = 3;
        pick.objectId = 44;
        pick.setSceneType(sceneType);
        handle(pick);
        ASSERT_FALSE(scene->getCalls().empty());
        // Only the fifth number differs: 0 for scene type 10, 1 for scene type 0.
        EXPECT_EQ(scene->getCalls().front(),
                  sceneType == 10 ? "pickFlagStone 2 3 1 3 0 44" : "pickFlagStone 2 3 1 3 1 44");
        control()->clearLastBattle();
    }
}

TEST_F(ActionHandlingTest, AScopeChangeAnimatesOnlyWhenItSetsTheScope) {
    recordingBattle();
    RecordingUnit* unit = addUnit(7, BaseUnit::kEnemyKind);
    // The -1 shows that the test is for exactly 0: both 1 and -1 set the arrows without the
    // animation.
    for (int mode : {0, 1, -1}) {
        unit->clearCalls();
        stChangeScope change;
        change.unitId = 7;
        change.scope = 1234;
        change.mode = mode;
        handle(change);
        EXPECT_EQ(unit->getCalls(),
                  std::vector<std::string>{std::string("setArrowDir 1234 ") + (mode == 0 ? "1" : "0")});
    }
}

TEST_F(ActionHandlingTest, ASwapMovesBothViewsOrNobody) {
    recordingBattle();
    RecordingUnit* first = addUnit(7, BaseUnit::kEnemyKind);
    first->setPosition(engine::Vec2(10, 20));
    stExchangeInfo swap;
    swap.unitId = 7;
    swap.otherId = 8;
    handle(swap);
    EXPECT_TRUE(first->getCalls().empty()) << "the other view is missing";
    RecordingUnit* second = addUnit(8, BaseUnit::kEnemyKind);
    second->setPosition(engine::Vec2(30, 40));
    handle(swap);
    // Each view is sent to the other's place from before the swap: 7 goes from (10, 20) to (30,
    // 40) and 8 the opposite way.
    EXPECT_EQ(first->getCalls(), std::vector<std::string>{"moveToPos 30 40"});
    EXPECT_EQ(second->getCalls(), std::vector<std::string>{"moveToPos 10 20"});
}

TEST_F(ActionHandlingTest, TheStarBoardShowsItsStarsInStageBattlesWhileStarsAreEvaluated) {
    // A stage of the second kind, a skill battle and a solo challenge beside
    // the scene's maps.
    loadRows(tbx::mapdata(), std::string(BattleViewTest::kSceneMaps) +
                                 "datas { tbxid: 102 id: 102 areaId: '[1001]' FuBen_type: 2 BattleArea: 5 }"
                                 "datas { tbxid: 106 id: 106 areaId: '[1001]' FuBen_type: 6 BattleArea: 5 }"
                                 "datas { tbxid: 107 id: 107 areaId: '[1001]' FuBen_type: 4 BattleArea: 5 }");
    // Each row gives map, stars, switch and expected board. Map 101 appears three times to show
    // that zero stars or the switch being off is enough to hide it; the other rows change only the
    // map.
    const struct {
        uint32_t map;
        uint16_t stars;
        bool evaluate;
        bool shown;
    } cases[] = {{101, 3, true, true}, {101, 0, true, false}, {101, 3, false, false}, {102, 3, true, true},
                 {106, 3, true, true}, {107, 3, true, false}, {105, 3, true, false},  {110, 3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + " " + std::to_string(c.stars));
        RecordingScene* scene = recordingBattle(c.map);
        GDController::instance()->setEvaluateStar(c.evaluate);
        engine::Node* top = scene->getOrderLayer(BattleScene::kTopEffectLayer);
        // Leftovers on the layer would spoil the count below, which takes every child as the
        // board.
        top->removeAllChildren();
        stActionDeadInfo dead;
        dead.starCount = c.stars;
        // Only map 110 is marked with scene type 10; the other maps send 0.
        dead.setSceneType(c.map == 110 ? 10 : 0);
        handle(dead);
        ASSERT_EQ(top->getChildrenCount(), c.shown ? 1u : 0u);
        if (c.shown) {
            auto* board = dynamic_cast<BattleAnimateNode*>(top->getChildren()[0]);
            ASSERT_NE(board, nullptr);
            EXPECT_EQ(board->getCCBAnimationManager()->getRunningSequenceName(), "starboard3");
            const engine::Size window = m_director->getWinSize();
            // Centred, 340 below the top edge: in a window of 640 x 1136 that is (320, 796).
            EXPECT_EQ(board->getPosition(), engine::Vec2(window.width / 2.0f, window.height - 340.0f));
        }
        control()->clearLastBattle();
    }
}

TEST_F(ActionHandlingTest, AnArenaResultFillsItsPanelFromTheThirtyTwoBytesAndHoldsUntilItsButton) {
    // The services must be in place before the record is handled, since they open the panel;
    // without them the lock would not stay held.
    app::installBattleServices();
    recordingBattle();
    const std::vector<uint8_t> won = pvpResult(true, true);
    std::unique_ptr<stPvpEnd> win = stPvpEnd::create(won.data(), won.size());
    handle(*win);
    auto* panel = dynamic_cast<PvpWin*>(topPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getFirstRank(), 0x01020304u);
    EXPECT_EQ(panel->getSecondRank(), 70000u);
    EXPECT_TRUE(panel->getFollowUp());
    EXPECT_EQ(panel->getPlacesToNext(), 12u);
    // The group and the to-id are both 5, the value written at byte 23, while the from-id is the 6
    // at byte 19.
    EXPECT_EQ(panel->getGroup(), 5u);
    EXPECT_EQ(panel->getFromId(), 6u);
    EXPECT_EQ(panel->getToId(), 5u);
    EXPECT_EQ(heldLocks(), std::vector<std::string>{"lock name:ACTION_TYPE_PVP_END lockNum:1"});
    // Releases the lock the win left, so that the loss starts with none held.
    control()->unLockActionQueue(1027);  // the panel's button

    const std::vector<uint8_t> lost = pvpResult(false, false);
    handle(*stPvpEnd::create(lost.data(), lost.size()));
    auto* loss = dynamic_cast<PvpLose*>(topPanel());
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->getGroup(), 5u);

    // A short command reads its missing bytes as 0.
    std::unique_ptr<stPvpEnd> shortOne = stPvpEnd::create(won.data(), 13);
    // Thirteen bytes reach index 12, so the win flag at 10 is whole, the first rank keeps only its
    // low bytes 04 03, giving 0x0304, and the group at 23 is missing altogether.
    EXPECT_TRUE(shortOne->isWin());
    EXPECT_EQ(shortOne->firstRank(), 0x0304u);
    EXPECT_EQ(shortOne->playerGroup(), 0u);
}

TEST_F(ActionHandlingTest, WithoutTheShellsPanelsTheArenaLocksComeBackAtOnce) {
    // No shell services are installed here, so the view's defaults answer.
    recordingBattle();
    const std::vector<uint8_t> bytes = pvpResult(true, false);
    handle(*stPvpEnd::create(bytes.data(), bytes.size()));
    handle(*stPvpHighRank::create(bytes.data(), bytes.size()));
    handle(*stPvpHighGroup::create(bytes.data(), bytes.size()));
    EXPECT_TRUE(heldLocks().empty());
    // An empty lock list alone would not show a failed unlock, so the log is checked as well.
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(ActionHandlingTest, ResultPanelsAreLaidOverTheBattle) {
    app::installBattleServices();
    recordingBattle();
    std::unique_ptr<stRobReward> rob = stRobReward::create();
    rob->isWin = 1;
    handle(*rob);
    // Handled twice on purpose: the count below would be 2 if the second result were laid over the
    // first.
    handle(*rob);
    size_t robs = 0;
    for (Panel* panel : GuiManager::instance()->getPanelStack()) {
        robs += panel->getTypeName() == "RobFightEnd" ? 1 : 0;
    }
    EXPECT_EQ(robs, 1u) << "the open result is popped first";
    rob->isWin = 0;
    handle(*rob);
    // A lost robbery is checked by its log line only, not by a panel.
    EXPECT_TRUE(logged("rob lost"));

    // The temporary record lives until the end of this statement, which is long enough because the
    // handler does not take it over.
    handle(*stBattleVerifyFail::create());
    ASSERT_NE(topPanel(), nullptr);
    EXPECT_EQ(topPanel()->getTypeName(), "BattleErrorLayer");

    std::unique_ptr<stBattleReward> reward = stBattleReward::create();
    reward->stars = 3;
    handle(*reward);
    auto* end = dynamic_cast<BattleEndLayer*>(topPanel());
    ASSERT_NE(end, nullptr);
}

TEST_F(ActionHandlingTest, TheDeathCallRaisesItsScriptEventAndUnknownTypesAreLogged) {
    recordingBattle();
    std::unique_ptr<stDeadLuaCall> call = stDeadLuaCall::create();
    call->baseUnitId = 2001;
    handle(*call);
    // The record carries only the base id; the area 1001 in the call comes from the running
    // battle.
    EXPECT_NE(luaEvents().find("unitOnDeadBegin(2001,1001)"), std::string::npos);

    // A plain base record with type 1030 has no handling of its own, so it must end in the log
    // line that names the number.
    BaseActionCmd jifei(1030, "stJiFei");
    handle(jifei);
    EXPECT_TRUE(logged("can't find action cmd type 1030"));
}

}  // namespace
