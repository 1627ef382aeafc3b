// The per-frame driver: the order of its steps, the deferred state applied
// before the drain, and the heartbeat check, on the engine's virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "BattleControl.h"
#include "CastleWarData.h"
#include "Castle_War_buff.pb.h"
#include "Castle_War_car.pb.h"
#include "Classes/event/RecordingCastleWarData.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "GameScene.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "KitSoundSystem.h"
#include "SessionTestSupport.h"
#include "ShellListener.h"
#include "SoundSystem.h"
#include "TableCatalogue.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "gameconfig.h"
#include "support/EngineTestFixture.h"
#include "support/TableLoad.h"

using namespace sessiontest;

namespace {

#pragma pack(push, 1)
struct stMark : Cmd::CmdBase<151, 8> {};  // 2199
#pragma pack(pop)

std::vector<std::string> g_steps;
bool g_recordSteps = false;  // the other areas' steps too, not only the drain

struct MarkHandler : SubCmdHandler {
    void init() override {
        CmdHandler::instance()->cmd_dispatcher().func_reg<stMark>([](const stMark*, uint32_t) {
            g_steps.push_back("drain@" + std::to_string(GameState::get()));
            return true;
        });
    }
};
CmdHandlerRegistrar<MarkHandler> g_mark(CmdHandlerMgr::Property + 1, "MarkHandler");

// The frame driver with each other area's step recorded before it runs.
class RecordingUpdateNode : public UpdateNode {
  public:
    static RecordingUpdateNode* create() {
        auto* node = new RecordingUpdateNode();
        node->init();
        return node;
    }

  protected:
    void runPanels() override {
        step("gui", [this] { UpdateNode::runPanels(); });
    }
    void runResources() override {
        step("resource", [this] { UpdateNode::runResources(); });
    }
    void runSound() override {
        step("sound", [this] { UpdateNode::runSound(); });
    }
    void runBattleScene() override {
        step("battleScene", [this] { UpdateNode::runBattleScene(); });
    }
    void runBattle(float dt) override {
        step("battle", [this, dt] { UpdateNode::runBattle(dt); });
    }
    void runCastleWar(float dt) override {
        step("castleWar", [this, dt] { UpdateNode::runCastleWar(dt); });
    }

  private:
    template <class F>
    void step(const char* name, F run) {
        if (g_recordSteps) {
            g_steps.push_back(name);
        }
        run();
    }
};

std::atomic<uint64_t> g_localMs{1000000};
uint64_t fakeClock() {
    return g_localMs.load();
}

class UpdateNodeTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        GameTime::setClock(fakeClock);
        UpdateNode::setFrameSleepUs(0);
        app::installSessionListener();
        node = RecordingUpdateNode::create();
        GameState::set(GameState::Run);
        // Time replies go nowhere (no link); with the gateway flag a failed send
        // only queues a gateway reconnect and keeps the state.
        CmdHandler::instance()->setGatewayFlag(1);
        g_steps.clear();
    }
    void TearDown() override {
        node->release();
        gameconfig::instance()->setIsGameRun(false);
        GameTime::setClock(nullptr);
        Zov::WorkerThread::destroy();
        CmdHandler::destroy();
        EngineTestFixture::TearDown();
    }
    // One frame of the engine's loop.
    void frame() { ASSERT_EQ(1u, m_director->advance(m_director->getAnimationInterval())); }
    void queue(const Bytes& b) {
        CmdHandler::instance()->msg_parse(b.data(), static_cast<uint32_t>(b.size()));
    }

    UpdateNode* node = nullptr;
    Capture capture;
};

}  // namespace

TEST_F(UpdateNodeTest, StepsRunEveryFrameInTheirOrder) {
    g_recordSteps = true;
    queue(headerId(stMark::ID));
    frame();
    frame();
    g_recordSteps = false;
    const std::vector<std::string> one = {"drain@6",     "gui",    "resource", "sound",
                                          "battleScene", "battle", "castleWar"};
    std::vector<std::string> want = one;
    want.insert(want.end(), one.begin() + 1, one.end());
    EXPECT_EQ(want, g_steps);
}

TEST_F(UpdateNodeTest, TheOtherAreasStepsAreReached) {
    RecordingGuiManager* recorder = RecordingGuiManager::install();
    const unsigned gui = recorder->frames();
    g_recordSteps = true;  // the sound and battle steps, which keep no count of their own
    CastleWarData::destroy();
    auto* war = new recording::CastleWarData();  // the instance from here, its ticks counted
    const unsigned warUpdates = war->updates();
    frame();  // no battle scene, no castle war
    BattleControl::instance()->createSceneMap(1);
    // The scene's timer shows itself by resending a won result left unanswered.
    struct ResendSeen : BattleSender {
        bool send(const google::protobuf::Message&) override {
            ++sends;
            return true;
        }
        int sends = 0;
    } sender;
    GameScene* scene = BattleControl::instance()->getGameScene();
    scene->setSender(&sender);
    scene->setCleanState(GameScene::CleanSent);
    scene->setWinState(true);
    scene->setCleanStartTime(BattleClock::time_point());  // long past the resend time
    war->setInCastleWar(true);
    frame();
    BattleControl::instance()->deleteGameScene();
    war->setInCastleWar(false);
    g_recordSteps = false;
    EXPECT_EQ(gui + 2, recorder->frames());
    EXPECT_EQ(2, std::count(g_steps.begin(), g_steps.end(), std::string("sound")));
    EXPECT_EQ(2, std::count(g_steps.begin(), g_steps.end(), std::string("battle")));
    EXPECT_EQ(1, sender.sends) << "the battle scene's timer ran once";
    EXPECT_EQ(warUpdates + 1, war->updates());
}

// The frames run from start-up, before the tables are read: they leave the
// castle-war store unbuilt, so the store counts its goods from the tables.
TEST_F(UpdateNodeTest, FramesBeforeTheTablesLeaveTheCastleWarStoreToItsFirstUse) {
    CastleWarData::destroy();
    ZovTest::loadWholeTable(tbx::Castle_War_car(), "");
    ZovTest::loadWholeTable(tbx::Castle_War_buff(), "");
    frame();
    frame();
    EXPECT_FALSE(CastleWarData::exists());
    ZovTest::loadWholeTable(tbx::Castle_War_car(), "datas { tbxid: 1 id: 1 } datas { tbxid: 2 id: 2 }");
    ZovTest::loadWholeTable(tbx::Castle_War_buff(), "datas { tbxid: 1 id: 1 }");
    CastleWarData* war = getCastleWarData();
    EXPECT_EQ(2, war->getTableVehicleNum());
    EXPECT_EQ(1, war->getTableBuffNum());
    frame();
    EXPECT_EQ(war, CastleWarData::instance()) << "the frames use the store once it is built";
    CastleWarData::destroy();
}

TEST_F(UpdateNodeTest, DeferredStateIsAppliedBeforeTheDrain) {
    // The job thread's state change and a quick reply arrive in the same frame.
    GameState::set(GameState::FlServer);
    CmdHandler::instance()->set_state(GameState::Run);
    queue(headerId(stMark::ID));
    frame();
    EXPECT_EQ(std::vector<std::string>{"drain@6"}, g_steps);
    // And a reply setting the state is not overwritten by an older deferred change.
    g_steps.clear();
    CmdHandler::instance()->set_state(GameState::GateLogin);
    frame();
    EXPECT_EQ(GameState::GateLogin, GameState::get());
}

TEST_F(UpdateNodeTest, JobThreadHeartbeatClearIsAppliedByTheMainThread) {
    CmdHandler::instance()->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(header(2, 2).data()), 10);
    ASSERT_NE(0u, GameTime::instance()->heartbeatStamp());
    CmdHandler::instance()->set_clear_heartbeat();
    EXPECT_NE(0u, GameTime::instance()->heartbeatStamp());
    frame();
    EXPECT_EQ(0u, GameTime::instance()->heartbeatStamp());
}

TEST_F(UpdateNodeTest, HeartbeatEndsTheSessionAfterMoreThan30999Ms) {
    gameconfig::instance()->setIsGameRun(true);
    GuiManager::instance()->setIsShowReLogin(false);
    const Bytes heartbeat = header(2, 2);
    CmdHandler::instance()->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(heartbeat.data()), 10);
    const uint64_t stamp = GameTime::instance()->heartbeatStamp();
    ASSERT_NE(0u, stamp);

    g_localMs += 30999;
    frame();
    EXPECT_TRUE(gameconfig::instance()->getIsGameRun());
    EXPECT_EQ(GameState::Run, GameState::get());
    EXPECT_EQ(0u, capture.count("30s无心跳后进行提示"));

    g_localMs += 1;  // 31,000 ms
    frame();
    EXPECT_FALSE(gameconfig::instance()->getIsGameRun());
    EXPECT_EQ(GameState::Null, GameState::get());
    EXPECT_TRUE(GuiManager::instance()->getIsShowReLogin());
    EXPECT_EQ(0u, GameTime::instance()->heartbeatStamp());
    EXPECT_EQ(1u, capture.count("30s无心跳后进行提示"));
}

TEST_F(UpdateNodeTest, NoHeartbeatCheckWithoutTheRunningFlagOrAStamp) {
    const Bytes heartbeat = header(2, 2);
    CmdHandler::instance()->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(heartbeat.data()), 10);
    g_localMs += 60000;
    frame();  // not running
    EXPECT_EQ(GameState::Run, GameState::get());
    gameconfig::instance()->setIsGameRun(true);
    GameTime::instance()->clearHeartbeat();
    frame();  // running, no stamp
    EXPECT_EQ(GameState::Run, GameState::get());
    EXPECT_TRUE(gameconfig::instance()->getIsGameRun());
}
