// The top UI layer's battle transitions in a session against the loopback
// gateway, on the director's virtual clock: the covering node's timelines from
// the layouts of assets/layout, the requests each transition sends (byte for
// byte), the map reply that uncovers the battle, and the clears of an
// unanswered request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/app/AllShellServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "DataPool.h"
#include "GlobalTimer.h"
#include "NetErrorManager.h"
#include "PanelMultiplex.h"
#include "RedBattleData.h"
#include "RedBattleReplies.h"
#include "RobCmds.h"
#include "RobReplies.h"
#include "TopUILayer.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "gamedata.h"
#include "support/PanelRecorders.h"
#include "taskControlTipView.h"

namespace {

using loopservers::Bytes;

// A constant device time lets a test rebuild the expected record with fixedClock() and compare it
// with what was sent, since the client time inside both is then the same 1712345678.
uint32_t fixedClock() {
    return 1712345678u;
}

// A clock that counts its readings: the tick reads it once per run.
unsigned& clockReads() {
    // The count is a function static, so it outlives a test. The tick test sets it to 0 through
    // the returned reference before it counts.
    static unsigned reads = 0;
    return reads;
}
uint32_t countingClock() {
    // The increment comes first, so the first reading gives 1712345679. After three readings the
    // last value handed out is 1712345678 + 3, which the tick test expects from GlobalTimer.
    return 1712345678u + ++clockReads();
}

// The shell's services, recording the battles started.
class RecordingMainServices : public app::test::AllShellServices {
  public:
    // Only the value is kept and no battle scene is built. An empty vector therefore means that no
    // map reply has been acted on yet, and the reply test waits on exactly that.
    void enterBattleScene(int value) override { battles.push_back(value); }
    std::vector<int> battles;
};

// The forbid tip, recording what it is handed.
class RecordingTip : public taskControlTipView {
  public:
    // The three arguments are joined with commas, so ("a", 100, 1) is kept as "a,100,1". The base
    // method is not called, so this tip sets no text and starts no countdown.
    void setTips(std::string tips, uint64_t endTime, int type) override {
        handed.push_back(tips + "," + std::to_string(endTime) + "," + std::to_string(type));
    }
    std::vector<std::string> handed;
};

// Has the tip made as a RecordingTip, which the forbid tip test relies on when it casts the child
// it finds on the layer.
void addTestPanels(ui::PanelMakers& makers) {
    ZovTest::addRecording<RecordingTip>(makers);
}

// Two kinds of time run here. The director's virtual clock moves only through advance(), while the
// traffic with the gateway needs real time and is pumped by settle(), arrives() and pumpUntil(). A
// test therefore first advances to the moment a timeline should act, then pumps until the request
// shows up or long enough to show that none came.
class TopUILayerTransitionsTest : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(addTestPanels); }

    // The order matters: the device clock and the recording services are in place before the
    // log-in, and the gateway is configured before the link connects. What the log-in itself
    // started on the layer is cleared last, so each test begins uncovered.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        rob::setDeviceClock(fixedClock);
        _shell = MainTest::saveMainServices();
        MainTest::installMainServices(&_services);
        // The gateway answers the stage request and the map request when the
        // test lets it.
        loopservers::Config config = _gateway->config();
        loopservers::Script map;
        map.commandId = rob::kReqIntoMap;
        map.replies = {command32(2037, 1)};
        // A held reply stays at the gateway until releaseHeld(), so a test that does not call it
        // plays the case of an unanswered request.
        map.hold = true;
        loopservers::Script chibi;
        chibi.protoType = "battle.ChibiMapData";
        chibi.replies = {loopservers::chibiMapCommand({{1, 2}}, true)};
        chibi.hold = true;
        // The assignment replaces the whole list of scripts, so these two are the ones in force. A
        // test that wants a third appends to it and connects again.
        config.scripts = {map, chibi};
        configure(config);
        logInRunning();
        settle();
        ASSERT_NE(top(), nullptr);
        // A scene switch still pending lands on the next frame; the layer
        // then runs in the scene.
        engine::Director::getInstance()->mainLoop(0.0f);
        ASSERT_TRUE(top()->isRunning());
        // Takes off a cover the log-in may have left. With it still there, covered() would be true
        // from the start and an arena start would be refused.
        top()->clearSceneReplace(false);
        // Delayed actions left from the log-in would otherwise run out during a test's advance()
        // and disturb its timings.
        top()->stopAllActions();
        // A map reply here answers a dungeon stage, not a guild battle.
        BattleControl::instance()->setGuildBattle(false);
        // Set last, so lines written during the set-up are not counted by logged(). The lambda
        // holds this fixture's pointer, which is why TearDown takes the sink off again.
        engine::EngineLog::setSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        // This flag and the log-in flag below live outside the fixture, and single tests change
        // them. Left set, the init data would make the next cloud test ask for no map.
        getRedBattleData()->setInitData(false);
        DataPool::m_bIsLogin = true;
        engine::EngineLog::setSink(nullptr);
        // The installed services are a member of this fixture, so the saved ones must be back
        // before it is destroyed.
        _shell.restore();
        rob::setDeviceClock(nullptr);
        PropertyRoadTest::TearDown();
    }
    // Compares whole lines, so a longer line that merely contains the text does not count.
    size_t logged(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : _log) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    // Looked up anew on each call. It gives null when the registry's layer is not a TopUILayer,
    // which SetUp asserts against once.
    static TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    // Runs the director's clock on in frames of 1/64 s (exact in binary), so
    // that the timelines' ends fall on a frame: at least `seconds`.
    static void advance(float seconds) {
        // Rounds up to whole frames: 0.5 s is 32 frames, 0.2 s is 12.8 and so 13 frames, 0.4 s is
        // 25.6 and so 26. The 0.001 taken off keeps a product that lands a hair above a whole
        // number from costing an extra frame.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // Pumps frames (the virtual clock still) until a command of this id has
    // reached the gateway.
    bool arrives(uint16_t id) {
        // Looks at the whole list received, so it is true at once for a command that came earlier.
        // To wait for a second one of the same id, compare the size of sent() instead.
        return pumpUntil([this, id] { return !sent(id).empty(); }, 3000);
    }
    // The record as sent: its id and fields; the send path stamps bytes 2-9
    // and the link pads the batch.
    static void expectRecord(const std::vector<uint8_t>& expected, const Bytes& body) {
        // The body may be longer than the record because of the padding, but not shorter, or the
        // ranges below would run past its end. A failure here leaves only this helper; the calling
        // test goes on.
        ASSERT_GE(body.size(), expected.size());
        EXPECT_EQ(Bytes(expected.begin(), expected.begin() + 2), Bytes(body.begin(), body.begin() + 2));
        // The comparison resumes at byte 10 and stops at the expected length, so padding is
        // ignored. For the 18-byte map request that covers the last 8 bytes.
        EXPECT_EQ(Bytes(expected.begin() + 10, expected.end()),
                  Bytes(body.begin() + 10, body.begin() + static_cast<long>(expected.size())));
    }
    // Lets the network settle without moving the virtual clock.
    static void settle() { pumpFor(60); }

    // Returns copies in order of arrival, so the result stays valid while further frames are
    // pumped and index 0 is the earliest command of that id.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    bool covered() const { return top()->getChildByTag(TopUILayer::kCoverTag) != nullptr; }

    RecordingMainServices _services;
    MainTest::SavedMainServices _shell;
    std::vector<std::string> _log;
};

// Pins the end of the closing to one frame: after 31 of 64ths nothing has gone out, and the 32nd,
// at 0.5 s, sends the request.
TEST_F(TopUILayerTransitionsTest, DungeonStageSendsItsRequestWhenTheScreenIsClosed) {
    GuiManager::instance()->startSceneReplace(101);
    ASSERT_TRUE(covered());
    advance(31.0f / 64.0f);
    // Gives a request sent too early the time to reach the gateway. Without it the check for an
    // empty list could pass merely because the bytes were still under way.
    settle();
    EXPECT_TRUE(sent(rob::kReqIntoMap).empty()) << "the screen is still closing";
    advance(1.0f / 64.0f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    const std::vector<Bytes> requests = sent(rob::kReqIntoMap);
    ASSERT_EQ(1u, requests.size());
    expectRecord(rob::reqIntoMap(101, fixedClock()), requests[0]);
    const loopservers::RobRequest request = loopservers::readRobRequest(requests[0]);
    EXPECT_TRUE(request.ok);
    EXPECT_EQ(18u, request.size);
    EXPECT_EQ(101u, request.stageId);
    EXPECT_EQ(1712345678u, request.clientTime);
    // The reply is held, so the request still counts as waiting for its answer.
    EXPECT_EQ(1u, pending(MessageInfo::Req_Into_Map));
}

// Follows the whole road of a dungeon start: the screen closes, the request goes out, the released
// reply enters the battle through the services, and the cover plays its way off.
TEST_F(TopUILayerTransitionsTest, MapReplyEntersTheBattleAndUncoversIt) {
    GuiManager::instance()->startSceneReplace(101);
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    EXPECT_EQ(1u, pending(MessageInfo::Req_Into_Map));
    // The returned count shows that exactly one reply was being held, so the battle entered below
    // comes from this release.
    ASSERT_EQ(1u, _gateway->releaseHeld());
    ASSERT_TRUE(pumpUntil([this] { return !_services.battles.empty(); }));
    EXPECT_EQ(std::vector<int>{1}, _services.battles);
    EXPECT_EQ("gameMapScene", GuiManager::instance()->getCurSceneName());
    EXPECT_EQ(0u, pending(MessageInfo::Req_Into_Map));
    ASSERT_TRUE(covered()) << "\"away\" uncovers the battle";
    // The battle scene is entered on the next frame; "away" ends 0.3 s on
    // and the node takes itself off on the frame after.
    advance(0.3f);
    // 0.3 s became 20 frames, or 0.3125 s. These two more leave room for the frame that enters the
    // scene and the one on which the node removes itself.
    advance(2.0f / 64.0f);
    EXPECT_FALSE(covered());
    // Brings the clock to 0.5 + 0.3125 + 0.03125 + 2.5 = 3.34 s after the start, past the 3.0 s at
    // which a clear still waiting would have written its line.
    advance(2.5f);
    EXPECT_EQ(0u, logged("clearSceneReplace")) << "the 3.0 s clear was cancelled";
}

// Leaves for the login halfway through the closing, at 0.25 s of 0.5 s. The cover has to go
// together with the request that was due at its end.
TEST_F(TopUILayerTransitionsTest, ReturningToLoginDropsAPendingStageRequest) {
    GuiManager::instance()->startSceneReplace(101);
    ASSERT_TRUE(covered());
    advance(0.25f);
    top()->exitToLoginLayer();
    EXPECT_FALSE(covered());
    // Runs well past the 0.5 s mark, so a send that had survived would have happened by now.
    advance(1.0f);
    settle();
    EXPECT_TRUE(sent(rob::kReqIntoMap).empty()) << "the stopped transition sends nothing";
    EXPECT_EQ("EnterGame", GuiManager::instance()->getCurSceneName());
}

// The end panel of a rob fight is opened on the stack by hand, and finishing a transition must
// take it off, even though no transition was started here.
TEST_F(TopUILayerTransitionsTest, FinishPopsAnOpenRobFightEnd) {
    ZovGuiManager* registry = ZovGuiManager::registry();
    registry->pushPanel("RobFightEnd", 1, top());
    Panel* end = registry->getPanel("RobFightEnd");
    ASSERT_NE(nullptr, end);
    // Reads the stack again on each call, so the same lambda serves before and after the finish.
    const auto onStack = [&] {
        const std::vector<Panel*>& stack = registry->getPanelStack();
        return std::find(stack.begin(), stack.end(), end) != stack.end();
    };
    ASSERT_TRUE(onStack());
    GuiManager::instance()->finishSceneReplace(1);
    EXPECT_FALSE(onStack());
}

// With no timeline to wait for, the transition has to send straight away. Otherwise the request
// would hang on an end that does not come.
TEST_F(TopUILayerTransitionsTest, UnreadableLayoutsSendAtOnceAndLeaveNoNodeBehind) {
    TempDir broken;
    broken.write("layout/UI_mask_interlude.ccbi", "<layout><node");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    std::vector<std::string> first = {broken.path()};
    first.insert(first.end(), paths.begin(), paths.end());
    // The broken directory goes in front of the usual paths, so its cut-off layout is found first,
    // while other files are still found where they were.
    files->setSearchPaths(first);

    // No advance() follows: the request has to arrive with the virtual clock standing still.
    GuiManager::instance()->startSceneReplace(101);
    ASSERT_TRUE(arrives(rob::kReqIntoMap)) << "nothing covers the screen for a while";
    GuiManager::instance()->finishSceneReplace(1);
    EXPECT_FALSE(covered()) << "a node without \"away\" goes at once";
    // A second start shows that the first left nothing behind. A node still covering would have
    // turned this into a mere change of stage, as in the test of two starts below.
    GuiManager::instance()->startSceneReplace(102);
    ASSERT_TRUE(pumpUntil([this] { return sent(rob::kReqIntoMap).size() == 2; }, 3000));
    EXPECT_EQ(102u, loopservers::readRobRequest(sent(rob::kReqIntoMap)[1]).stageId);
    GuiManager::instance()->finishSceneReplace(1);
    // FileUtils is shared by the tests, and the directory put in front goes away with this one.
    files->setSearchPaths(paths);
}

// The second start finds the cover already there. It replaces the stage to be asked for but adds
// neither a node nor a request, so 102 goes out once at 0.5 s and 101 not at all.
TEST_F(TopUILayerTransitionsTest, SecondStartWhileCoveredSendsOneRequestWithTheLastStage) {
    GuiManager::instance()->startSceneReplace(101);
    GuiManager::instance()->startSceneReplace(102);
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    settle();
    const std::vector<Bytes> requests = sent(rob::kReqIntoMap);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(102u, loopservers::readRobRequest(requests[0]).stageId);
}

// 191 frames are 2.984 s and the 192nd makes exactly 3.0 s. The clear removes the cover, logs once
// and leaves the layer's touch mode normal, so a silent server does not block the player.
TEST_F(TopUILayerTransitionsTest, UnansweredRequestIsClearedAfterThreeSeconds) {
    GuiManager::instance()->startSceneReplace(101);
    advance(191.0f / 64.0f);
    EXPECT_TRUE(covered()) << "not before 3.0 s";
    advance(1.0f / 64.0f);
    EXPECT_FALSE(covered());
    EXPECT_EQ(1u, logged("clearSceneReplace"));
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
}

TEST_F(TopUILayerTransitionsTest, FinishBeforeTheScreenIsClosedSendsNothing) {
    GuiManager::instance()->startSceneReplace(101);
    advance(0.2f);
    GuiManager::instance()->finishSceneReplace(1);
    advance(0.5f);
    settle();
    EXPECT_TRUE(sent(rob::kReqIntoMap).empty());
}

TEST_F(TopUILayerTransitionsTest, ArenaTakesEveryTouchUntilItsRequestGoesOut) {
    // Needs more than 32 bits: cut to 32 it would read back as 5, and the checks on the sent
    // record would fail.
    const uint64_t target = (1ull << 40) + 5;
    GuiManager::instance()->startPvpSceneReplace(target, 3);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, top()->getEventLockMode());
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqPvpBattle));
    const Bytes body = sent(rob::kReqPvpBattle)[0];
    expectRecord(rob::reqPvpBattle(target, 3, fixedClock()), body);
    const loopservers::RobRequest request = loopservers::readRobRequest(body);
    EXPECT_EQ(23u, request.size);
    EXPECT_EQ(target, request.tarCharId);
    EXPECT_EQ(3, request.arenaKind);
    EXPECT_EQ(1712345678u, request.clientTime);
    // The lock is tied to the closing, not to the answer: the request is still pending below, yet
    // touches are normal again.
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
    EXPECT_EQ("PvpMatchList", gamedata::instance()->getPassPanelName());
    EXPECT_EQ(1u, pending(MessageInfo::st_Req_Pvp_Battle));
}

// A refused arena start must not leave its touch lock on. The dungeon start that holds the cover
// takes none, so the lock would have no arena request to end it. The dungeon request still goes
// out as usual.
TEST_F(TopUILayerTransitionsTest, ArenaStartRefusedWhileADungeonNodeCoversLeavesTouchesNormal) {
    GuiManager::instance()->startSceneReplace(101);
    GuiManager::instance()->startPvpSceneReplace(9, 1);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqIntoMap));
    settle();
    EXPECT_TRUE(sent(rob::kReqPvpBattle).empty());
}

// The rob table: (fight again, gold) and what goes out when.
TEST_F(TopUILayerTransitionsTest, RobWithItemSendsTheBattleAtTheEndOfTheClosing) {
    // Target 77, not fighting again, no gold: the plain case, in which the battle request waits
    // for the closing alone.
    top()->startRobSecneReplace(77, 0, 0);
    const auto* cover = top()->getChildByTag(TopUILayer::kCoverTag);
    ASSERT_NE(nullptr, cover);
    // The tag doubles as the z order; the cloud node of the red battle is placed the same way.
    EXPECT_EQ(TopUILayer::kCoverTag, cover->getZOrder());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, top()->getEventLockMode());
    settle();
    EXPECT_TRUE(sent(rob::kReqRobCityBattle).empty());
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqRobCityBattle));
    expectRecord(rob::reqRobCityBattle(77, fixedClock()), sent(rob::kReqRobCityBattle)[0]);
    EXPECT_TRUE(sent(rob::kAddBattleNum).empty());
    EXPECT_EQ("RobInfoLayer", gamedata::instance()->getPassPanelName());
    EXPECT_EQ(1u, pending(MessageInfo::st_Req_Rob_City_Battle));
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
}

// A gold rob needs two things before its battle request: the confirmed purchase and the closed
// screen. Here the confirmation comes first, so the end of the closing sends it. The test with the
// held acknowledgement has them the other way round.
TEST_F(TopUILayerTransitionsTest, GoldRobConfirmedBeforeTheEndSendsAtTheEnd) {
    top()->startRobSecneReplace(80, 0, 1);
    ASSERT_TRUE(arrives(rob::kAddBattleNum));
    const loopservers::RobRequest buy = loopservers::readRobRequest(sent(rob::kAddBattleNum)[0]);
    EXPECT_EQ(11u, buy.size);
    EXPECT_EQ(1, buy.useGold);
    ASSERT_TRUE(deliver(loopservers::retAddBattleNumCommand(true)));
    EXPECT_TRUE(sent(rob::kReqRobCityBattle).empty()) << "the screen is still closing";
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kReqRobCityBattle));
    expectRecord(rob::reqRobCityBattle(80, fixedClock()), sent(rob::kReqRobCityBattle)[0]);
    EXPECT_EQ(1u, pending(MessageInfo::st_Req_Rob_City_Battle));
}

// Fighting again takes precedence over gold: both are 1 here, and only the continue goes out. Each
// byte of the target differs, so swapped or lost bytes would show in the record.
TEST_F(TopUILayerTransitionsTest, PursuitSendsTheContinueAndNeverBuysAnAttempt) {
    top()->startRobSecneReplace(0x0102030405060708ull, 1, 1);
    advance(0.5f);
    ASSERT_TRUE(arrives(rob::kRobCityContinue));
    const Bytes body = sent(rob::kRobCityContinue)[0];
    expectRecord(rob::robCityContinue(0x0102030405060708ull, true), body);
    EXPECT_TRUE(loopservers::readRobRequest(body).restZero);
    EXPECT_TRUE(sent(rob::kAddBattleNum).empty());
    EXPECT_EQ(1u, pending(MessageInfo::Rob_City_Continue));
}

TEST_F(TopUILayerTransitionsTest, GoldRobWaitsForTheHeldAcknowledgement) {
    loopservers::Config config = _gateway->config();
    loopservers::Script ack;
    ack.commandId = rob::kAddBattleNum;
    ack.replies = {loopservers::retAddBattleNumCommand(true)};
    ack.hold = true;
    // Added after the two scripts from SetUp, which stay in force.
    config.scripts.push_back(ack);
    _gateway->setConfig(config);
    // The running link reads its scripts from the settings of its connection.
    resetSession();
    logInRunning();
    settle();
    // The new log-in may have put a cover up again, just as in SetUp.
    top()->clearSceneReplace(false);

    top()->startRobSecneReplace(78, 0, 1);
    ASSERT_TRUE(arrives(rob::kAddBattleNum));
    expectRecord(rob::addBattleNum(true), sent(rob::kAddBattleNum)[0]);
    advance(0.5f);
    settle();
    EXPECT_TRUE(sent(rob::kReqRobCityBattle).empty()) << "the purchase is not confirmed yet";
    EXPECT_EQ(1u, _gateway->releaseHeld());
    // The clock is not advanced after the release. The screen has long been closed, so the
    // acknowledgement itself must trigger the send.
    ASSERT_TRUE(arrives(rob::kReqRobCityBattle));
    expectRecord(rob::reqRobCityBattle(78, fixedClock()), sent(rob::kReqRobCityBattle)[0]);
}

// A refused purchase leaves the cover waiting for a battle request that will not come, so the
// ordinary 3.0 s clear has to end it: 32 + 160 frames are exactly 192.
TEST_F(TopUILayerTransitionsTest, GoldRobRefusedSendsNothingAndIsCleared) {
    top()->startRobSecneReplace(79, 0, 1);
    ASSERT_TRUE(deliver(loopservers::retAddBattleNumCommand(false)));
    advance(0.5f);
    settle();
    EXPECT_TRUE(sent(rob::kReqRobCityBattle).empty());
    advance(2.5f);
    EXPECT_FALSE(covered());
}

// The clouds need 26 frames, about 0.41 s, before the map is asked for: after 25 nothing has been
// sent.
TEST_F(TopUILayerTransitionsTest, DavOzediAsksForTheMapAfterTheClouds) {
    top()->enterRedBattleScene();
    auto* cloud = top()->getChildByTag(TopUILayer::kCloudTag);
    ASSERT_NE(nullptr, cloud);
    EXPECT_EQ(TopUILayer::kCloudTag, cloud->getZOrder());
    advance(25.0f / 64.0f);
    settle();
    EXPECT_TRUE(_gateway->protoMessages("battle.ChibiMapData").empty());
    advance(1.0f / 64.0f);
    ASSERT_TRUE(_gateway->waitForProto("battle.ChibiMapData", 3000));
    battle::ChibiMapData request;
    const Bytes bytes = _gateway->protoMessages("battle.ChibiMapData")[0];
    ASSERT_TRUE(request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_TRUE(request.flag());
    // 4.6 s is 295 frames. With the 26 before, that makes 321 frames or 5.02 s, just past the
    // clear.
    advance(4.6f);
    settle();
    EXPECT_EQ(nullptr, top()->getChildByTag(TopUILayer::kCloudTag)) << "unanswered: cleared at 5.0 s";
    EXPECT_FALSE(top()->isRedBattleAniRunning());
}

TEST_F(TopUILayerTransitionsTest, DavOzediMapReplyOpensTheMapAndTheCloudsLeave) {
    auto* recording = recordingTop();
    ASSERT_NE(nullptr, recording);
    // Taken as a starting value because the counter may not be 0 here; the wait below looks for a
    // rise above it.
    const int finishes = recording->redBattleAniFinishes;
    top()->enterRedBattleScene();
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, top()->getEventLockMode());
    advance(0.4f);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, top()->getEventLockMode());
    ASSERT_TRUE(_gateway->waitForProto("battle.ChibiMapData", 3000));
    ASSERT_EQ(1u, _gateway->releaseHeld());
    ASSERT_TRUE(pumpUntil([&] { return recording->redBattleAniFinishes > finishes; }));
    EXPECT_TRUE(getRedBattleData()->getInitData());
    ASSERT_NE(nullptr, top()->getChildByTag(TopUILayer::kCloudTag)) << "\"n_list\" plays";
    advance(0.2f);  // "n_list" runs on into "out"
    ASSERT_NE(nullptr, top()->getChildByTag(TopUILayer::kCloudTag));
    advance(0.3f);
    advance(1.0f / 64.0f);
    EXPECT_EQ(nullptr, top()->getChildByTag(TopUILayer::kCloudTag));
    // Since the start 26 + 13 + 20 + 1 + 288 = 348 frames have run, 5.44 s in all, so an
    // uncancelled clear would have logged by now.
    advance(4.5f);
    EXPECT_EQ(0u, logged("clearSceneReplace")) << "the 5.0 s clear was cancelled";
}

// With the map data already held the clouds still play, but their end sends no request, and the
// animation has finished by 0.4 s instead of waiting for a reply.
TEST_F(TopUILayerTransitionsTest, DavOzediWithItsDataHeldAsksForNothing) {
    getRedBattleData()->setInitData(true);
    top()->enterRedBattleScene();
    advance(0.4f);
    settle();
    EXPECT_TRUE(_gateway->protoMessages("battle.ChibiMapData").empty());
    EXPECT_FALSE(top()->isRedBattleAniRunning());
}

// A finish may come when no clouds are up. It must cope with the missing node and say so in the
// log.
TEST_F(TopUILayerTransitionsTest, FinishWithoutCloudsOnlyLogs) {
    top()->finishRedBattleAni();
    EXPECT_EQ(nullptr, top()->getChildByTag(TopUILayer::kCloudTag));
    EXPECT_EQ(1u, logged("finishRedBattleAni fail"));
}

TEST_F(TopUILayerTransitionsTest, ForbidTipIsMadeOnceAndHandedEachText) {
    TopUILayer::ShowControlTaskTipView("a", 100, 1);
    TopUILayer::ShowControlTaskTipView("b", 200, 2);
    int tips = 0;
    // Counted by hand because getChildByTag gives a single node and would hide a second tip with
    // the same tag.
    for (engine::Node* child : top()->getChildren()) {
        tips += child->getTag() == TopUILayer::kForbidTipTag ? 1 : 0;
    }
    EXPECT_EQ(1, tips);
    auto* tip = dynamic_cast<RecordingTip*>(top()->getChildByTag(TopUILayer::kForbidTipTag));
    ASSERT_NE(nullptr, tip);
    const engine::Size& size = top()->getContentSize();
    EXPECT_EQ(engine::Vec2(size.width / 2.0f, size.height / 2.0f), tip->getPosition());
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), tip->getAnchorPoint());
    // Both calls reached the same object, in order, so the second text did not need a new tip.
    EXPECT_EQ((std::vector<std::string>{"a,100,1", "b,200,2"}), tip->handed);
}

TEST_F(TopUILayerTransitionsTest, PanelHostOpensCopyFunEnumAtTheOrigin) {
    PanelMultiplex* host = top()->getPanelHost();
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), host->getPosition());
    EXPECT_EQ(1u, host->getPanelNames().count("CopyFunEnum"));
    EXPECT_EQ(engine::Size(640.0f, 960.0f), host->getContentSize());
}

// The history holds each switch, two entries here. Going back returns to the panel before the
// current one, and clearing empties the history.
TEST_F(TopUILayerTransitionsTest, PanelHostSwitchesGoesBackAndForgets) {
    PanelMultiplex* host = top()->getPanelHost();
    ASSERT_NE(nullptr, host);
    top()->ArmySwitchToWithName("CopyFunEnum");
    top()->ArmySwitchToWithName("GameSetting");
    EXPECT_EQ("GameSetting", host->getCurrentPanel());
    ASSERT_EQ(2u, host->getHistory().size());
    top()->goBack();
    EXPECT_EQ("CopyFunEnum", host->getCurrentPanel());
    top()->clearHisPanel();
    EXPECT_TRUE(host->getHistory().empty());
}

// Each run of the tick reads the device clock once, so the number of readings is the number of
// runs. That shows when the tick is held back: before the log-in and while the layer is in no
// scene.
TEST_F(TopUILayerTransitionsTest, TickRunsTheTimerOnceASecondAfterTheLogInWhileInAScene) {
    rob::setDeviceClock(countingClock);
    clockReads() = 0;
    DataPool::m_bIsLogin = false;
    advance(2.0f);
    EXPECT_EQ(0u, clockReads()) << "no timer before the log-in";
    DataPool::m_bIsLogin = true;
    advance(3.0f);
    EXPECT_EQ(3u, clockReads());
    EXPECT_EQ(1712345678u + 3u, GlobalTimer::instance()->now());

    engine::Node* scene = top()->getParent();
    ASSERT_NE(nullptr, scene);
    // The scene's reference is about to go. This one keeps the layer alive until it has been added
    // again.
    top()->retain();
    // Without cleanup the layer keeps its schedule, which merely pauses, so the tick can go on
    // after it is added back.
    top()->removeFromParentAndCleanup(false);
    advance(2.0f);
    EXPECT_EQ(3u, clockReads()) << "stopped out of a scene";
    scene->addChild(top(), 9999, 9999);
    top()->release();
    advance(1.0f);
    // One reading for the one second back in the scene: the two seconds spent outside are not made
    // up for.
    EXPECT_EQ(4u, clockReads());
}

}  // namespace
