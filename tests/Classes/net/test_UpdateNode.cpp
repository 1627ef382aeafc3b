// The per-frame driver: the order of its steps, the deferred state applied
// before the drain, and the heartbeat check, on the engine's virtual clock.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "BattleControl.h"
#include "CastleWarData.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "DataPool.h"
#include "GameScene.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "SessionHooks.h"
#include "SessionTestSupport.h"
#include "KitSoundSystem.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "gameconfig.h"
#include "support/EngineTestFixture.h"

using namespace sessiontest;

namespace {

#pragma pack(push, 1)
struct stMark : Cmd::CmdBase<151, 8> {};  // 2199
#pragma pack(pop)

std::vector<std::string> g_steps;

struct MarkHandler : SubCmdHandler {
    void init() override {
        CmdHandler::instance()->cmd_dispatcher().func_reg<stMark>([](const stMark*, uint32_t) {
            g_steps.push_back("drain@" + std::to_string(GameState::get()));
            return true;
        });
    }
};
CmdHandlerRegistrar<MarkHandler> g_mark(CmdHandlerMgr::Property + 1, "MarkHandler");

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
        node = UpdateNode::create();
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
    net::SessionHooks saved = net::sessionHooks();
    net::SessionHooks& hooks = net::sessionHooks();
    auto step = [](const char* name) { return [name] { g_steps.push_back(name); }; };
    hooks.guiRun = step("gui");
    hooks.resourceRun = step("resource");
    hooks.soundUpdate = step("sound");
    hooks.battleSceneTimer = step("battleScene");
    hooks.battleUpdate = [](float) { g_steps.push_back("battle"); };
    hooks.castleWarUpdate = [](float) { g_steps.push_back("castleWar"); };
    queue(headerId(stMark::ID));
    frame();
    frame();
    net::sessionHooks() = saved;
    const std::vector<std::string> one = {"drain@6",     "gui",    "resource", "sound",
                                          "battleScene", "battle", "castleWar"};
    std::vector<std::string> want = one;
    want.insert(want.end(), one.begin() + 1, one.end());
    EXPECT_EQ(want, g_steps);
}

TEST_F(UpdateNodeTest, TheOtherAreasStepsAreReached) {
    RecordingGuiManager* recorder = RecordingGuiManager::install();
    const unsigned gui = recorder->frames();
    const unsigned sound = kitSoundSystem()->frames();
    const unsigned battle = BattleControl::instance()->frames();
    CastleWarData* war = DataPool::instance()->getCastleWarData();
    ASSERT_NE(nullptr, war);
    const unsigned warUpdates = war->updates();
    frame();  // no battle scene, no castle war
    DataPool::instance()->createSceneMap(1);
    war->setInCastleWar(true);
    frame();
    const unsigned ticks = DataPool::instance()->getGameScene()->ticks();
    DataPool::instance()->deleteGameScene();
    war->setInCastleWar(false);
    EXPECT_EQ(gui + 2, recorder->frames());
    EXPECT_EQ(sound + 2, kitSoundSystem()->frames());
    EXPECT_EQ(battle + 2, BattleControl::instance()->frames());
    EXPECT_EQ(1u, ticks);
    EXPECT_EQ(warUpdates + 1, war->updates());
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
