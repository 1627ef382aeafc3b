// The log-in road against misbehaving loopback peers: a gateway that closes
// after its time command (once, and on every log-in), one that drops every
// log-in after the version command, a drop while running, silent servers, and late changes of a link
// that has gone.
#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "LoadingLayer.h"
#include "LoginRoadFixture.h"
#include "SessionLog.h"
#include "SessionLogCapture.h"
#include "engine/ui/ControlButton.h"

namespace {

// Transitions seen by the state observer, on whichever thread made them.
std::atomic<int> g_toRun{0};
std::atomic<int> g_leftRun{0};

void watchState(GameState::State from, GameState::State to) {
    if (to == GameState::Run) {
        ++g_toRun;
    }
    if (from == GameState::Run) {
        ++g_leftRun;
    }
}

using Clock = std::chrono::steady_clock;

class LoginFaults : public LoginRoadTest {
  protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        SessionLogCapture::start();
        g_toRun = 0;
        g_leftRun = 0;
        GameState::setObserver(watchState);
        useSignIn(SignIn::Platform);
    }
    void TearDown() override {
        GameState::setObserver(nullptr);
        SessionLogCapture::stop();
        LoginRoadTest::TearDown();
    }
    static bool called(const std::string& call) {
        const auto& calls = RecordingGuiManager::current()->calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Like pumpUntil, but the condition is read before each frame, so no
    // frame runs once it holds.
    static bool pumpBefore(const std::function<bool()>& done, int timeoutMs) {
        const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < until) {
            if (done()) {
                return true;
            }
            frame();
            usleep(500);
        }
        return false;
    }
    static int prompts() {
        const auto& calls = RecordingGuiManager::current()->calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "showLoadingConnect(0)"));
    }
    static bool reconnectIdle() {
        return jobsIdle() && CmdHandler::instance()->wantedReconnect() == CmdHandler::Reconnect::None;
    }
};

TEST_F(LoginFaults, ACloseAfterTheTimeCommandInStateFourRunsOneReconnectAndTheSessionStays) {
    loopservers::Config config;
    config.drop = loopservers::Drop::GwAfterTime;
    config.dropCount = 1;
    config.heartbeatMs = 150;
    configure(config);
    CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{0, 1, 3});

    const auto start = Clock::now();
    GuiManager::instance()->reConnectToFlserver();
    // When no frame runs between the gateway's 2/1 and its close, the 2/1 is
    // drained after the link died: its answer meets the dead link, which is
    // the attempt's drop, and the state-4 drop asks for the login server.
    ASSERT_TRUE(pumpUntil([this] { return _gateway->received().count(4, 8) == 1; }, 5000));
    CmdHandler* connection = CmdHandler::instance();
    const auto until = Clock::now() + std::chrono::seconds(3);
    while (connection->get_state() != ClientSocket::Lost && Clock::now() < until) {
        usleep(1000);
    }
    ASSERT_TRUE(pumpUntil(
        [] { return GameState::get() == GameState::Run && gameconfig::instance()->getIsGameRun(); }, 8000));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(900)) << "the retry waits `interval`";
    // One reconnect: the login server and the gateway were each asked twice.
    EXPECT_EQ(_login->connections(), 2);
    EXPECT_EQ(_gateway->connections(), 2);
    EXPECT_EQ(SessionLogCapture::linesWith("连接网关失败"), 0u) << "no gateway connect raced another job";
    EXPECT_EQ(0, CmdHandler::instance()->gatewayDrops()) << "state 6 starts a new run of attempts";

    // It stays running through the following heartbeats; nothing cuts it.
    const size_t before = _gateway->heartbeatAnswers();
    pumpFor(1500);
    EXPECT_GE(_gateway->heartbeatAnswers(), before + 3);
    EXPECT_EQ(GameState::get(), GameState::Run);
    EXPECT_EQ(1, g_toRun.load());
    EXPECT_EQ(0, g_leftRun.load());
    EXPECT_FALSE(called("showLoadingConnect(0)"));
    EXPECT_EQ(_login->connections(), 2);
    EXPECT_EQ(_gateway->connections(), 2);
    EXPECT_TRUE(reconnectIdle());
}

TEST_F(LoginFaults, AGatewayThatDropsEveryLogInIsTriedMaxcountTimesIntervalApartThenThePrompt) {
    loopservers::Config config;
    config.drop = loopservers::Drop::GwAfterVersion;
    config.dropCount = -1;
    configure(config);
    CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{0, 1, 3});

    const auto start = Clock::now();
    GuiManager::instance()->reConnectToFlserver();
    ASSERT_TRUE(pumpUntil([] { return called("showLoadingConnect(0)"); }, 8000));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1900)) << "three attempts, 1 s apart";
    EXPECT_EQ(_gateway->connections(), 3);
    // And then nothing more: the player answers the prompt.
    pumpFor(1500);
    EXPECT_EQ(_gateway->connections(), 3);
    EXPECT_LE(_login->connections(), 3);
    EXPECT_TRUE(reconnectIdle());
    EXPECT_EQ(0, g_toRun.load());
    EXPECT_NE(GameState::get(), GameState::GateLogin) << "no state 4 without a link";
}

TEST_F(LoginFaults, AGatewayThatClosesAfterEveryTimeCommandIsTriedMaxcountTimesThenPromptsOnce) {
    loopservers::Config config;
    config.drop = loopservers::Drop::GwAfterTime;
    config.dropCount = -1;
    configure(config);
    CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{1, 1, 3});
    CmdHandler* connection = CmdHandler::instance();

    GuiManager::instance()->reConnectToFlserver();
    for (size_t attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        // Frames run up to the attempt's log-in and none until its link has
        // died, as on a phone at 30 frames a second: the 2/1 is drained after
        // the close, and the client's answer to it meets a dead link. That is
        // the attempt's drop, not a reconnect of its own.
        ASSERT_TRUE(
            pumpBefore([this, attempt] { return _gateway->received().count(4, 8) >= attempt; }, 8000));
        const auto until = Clock::now() + std::chrono::seconds(3);
        while (connection->get_state() == ClientSocket::Connected && Clock::now() < until) {
            usleep(1000);
        }
        ASSERT_NE(connection->get_state(), ClientSocket::Connected);
    }
    ASSERT_TRUE(pumpUntil([] { return prompts() > 0; }, 8000));
    EXPECT_GE(SessionLogCapture::linesWith("ERROR: NOT connected()"), 3u)
        << "each 2/1 answered on a dead link";
    // And then nothing more, however long the player takes to answer.
    pumpFor(3500);
    EXPECT_EQ(_gateway->connections(), 3);
    EXPECT_EQ(prompts(), 1);
    EXPECT_LE(_login->connections(), 3);
    EXPECT_TRUE(reconnectIdle());
    EXPECT_EQ(0, g_toRun.load());
}

TEST_F(LoginFaults, ADropWhileRunningReconnectsAtOnceWhateverTheInterval) {
    loopservers::Config config;
    config.drop = loopservers::Drop::GwAfterRunningMs;
    config.dropMs = 200;
    config.dropCount = 1;
    config.heartbeatMs = 100;
    configure(config);
    CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{0, 5, 3});
    ASSERT_TRUE(logIn());
    RecordingGuiManager::current()->clearCalls();

    ASSERT_TRUE(pumpUntil([] { return called("addLoadingPanel(false)"); }, 3000));
    const auto lost = Clock::now();
    ASSERT_TRUE(pumpUntil([this] { return _gateway->connections() == 2; }, 3000));
    EXPECT_LT(Clock::now() - lost, std::chrono::milliseconds(1000)) << "not 5 s of `interval`";
    ASSERT_TRUE(pumpUntil([] { return GameState::get() == GameState::Run; }, 3000));
    EXPECT_EQ(_login->connections(), 1) << "straight back to the gateway";
    EXPECT_EQ(2, g_toRun.load());
}

TEST_F(LoginFaults, SilentServersLeaveTheSessionWaitingWithoutAReconnect) {
    struct Case {
        loopservers::Silent silent;
        GameState::State waiting;
    };
    for (const Case c : {Case{loopservers::Silent::Login, GameState::FlServer},
                         Case{loopservers::Silent::Gateway, GameState::GateLogin}}) {
        resetSession();
        loopservers::Config config;
        config.silent = c.silent;
        configure(config);
        const int logins = _login->connections();
        const int gateways = _gateway->connections();
        GuiManager::instance()->reConnectToFlserver();
        ASSERT_TRUE(pumpUntil([&] { return GameState::get() == c.waiting; }, 3000)) << int(c.waiting);
        pumpFor(1500);
        EXPECT_EQ(GameState::get(), c.waiting);
        EXPECT_TRUE(CmdHandler::instance()->connected());
        EXPECT_TRUE(reconnectIdle());
        EXPECT_EQ(_login->connections(), logins + 1);
        EXPECT_EQ(_gateway->connections(), gateways + (c.silent == loopservers::Silent::Gateway ? 1 : 0));
    }
}

// The wait overlay's reconnect button against a login server that accepted
// and went silent: one press ends that link and opens one new connection,
// with no prompt for a new log-in.
TEST_F(LoginFaults, TheReconnectButtonConnectsAnewWhileASilentLinkIsOpen) {
    loopservers::Config config;
    config.silent = loopservers::Silent::Login;
    configure(config);
    userLogoManager::instance()->resetFailNum();
    const int logins = _login->connections();
    GuiManager::instance()->reConnectToFlserver();
    ASSERT_TRUE(pumpUntil([] { return GameState::get() == GameState::FlServer; }, 3000));
    ASSERT_TRUE(pumpUntil(reconnectIdle, 3000));
    // The client's connect can return before the server's thread has taken
    // the connection and counted it.
    ASSERT_TRUE(pumpUntil([&] { return _login->connections() == logins + 1; }, 3000));
    ASSERT_TRUE(CmdHandler::instance()->connected());

    GuiManager::instance()->showLoadingConnect(0);
    LoadingLayer* overlay = GuiManager::instance()->getLoadingPanel();
    ASSERT_NE(nullptr, overlay);
    RecordingGuiManager::current()->clearCalls();
    // The generated layout binds no reconnect button; one of its tag stands in.
    engine::ControlButton* button = engine::ControlButton::create();
    button->setTag(LoadingLayer::kReconnectTag);
    overlay->buttonCallback(button, engine::Control::TOUCH_UP_INSIDE);
    ASSERT_TRUE(called("reConnectToFlserver")) << "the press asked for the reconnect";
    ASSERT_TRUE(pumpUntil([&] { return _login->connections() == logins + 2; }, 3000));
    ASSERT_TRUE(pumpUntil(reconnectIdle, 3000));
    pumpFor(300);
    EXPECT_EQ(_login->connections(), logins + 2) << "one press, one new connection";
    EXPECT_TRUE(CmdHandler::instance()->connected());
    EXPECT_EQ(GameState::get(), GameState::FlServer);
    EXPECT_EQ(SessionLogCapture::linesWith("reconnect: already connected"), 0u);
    EXPECT_FALSE(called("setIsShowReLogin(true)"));
    EXPECT_FALSE(GuiManager::instance()->getIsShowReLogin());
}

TEST_F(LoginFaults, ALateStateOrDisconnectOfALinkThatHasGoneIsDropped) {
    loopservers::Config closing;
    closing.drop = loopservers::Drop::GwOnAccept;
    closing.dropCount = -1;
    loopservers::Gateway closer(closing);
    loopservers::Config quiet;
    quiet.silent = loopservers::Silent::Gateway;
    loopservers::Gateway listener(quiet);
    ASSERT_TRUE(closer.ok() && listener.ok());
    closer.start();
    listener.start();
    CmdHandler* connection = CmdHandler::instance();

    auto waitLost = [connection] {
        const auto until = Clock::now() + std::chrono::seconds(3);
        while (connection->get_state() != ClientSocket::Lost && Clock::now() < until) {
            usleep(1000);
        }
        return connection->get_state() == ClientSocket::Lost;
    };

    // A state left by the job thread for a link whose loss was reported first.
    ASSERT_TRUE(connection->connect("127.0.0.1", closer.port()));
    connection->set_state(GameState::GateLogin);
    ASSERT_TRUE(waitLost());
    connection->socket_proc();  // the loss, in state 1: nothing to do
    frame();
    EXPECT_EQ(GameState::get(), GameState::Null) << "the late state 4 followed the fall back";
    EXPECT_FALSE(connection->connected());

    // A disconnect left for one link never ends the next.
    ASSERT_TRUE(connection->connect("127.0.0.1", closer.port()));
    connection->set_disconnect();
    ASSERT_TRUE(waitLost());
    ASSERT_TRUE(connection->connect("127.0.0.1", listener.port()));
    frame();
    frame();
    EXPECT_TRUE(connection->connected());
    connection->exitConnect();
    frame();
    closer.stop();
    listener.stop();
}

TEST_F(LoginFaults, HeartbeatAnswersCountWhatWasSentAndTheGatewayAgrees) {
    for (int heartbeatMs : {0, 150}) {
        resetSession();
        loopservers::Config config;
        config.heartbeatMs = heartbeatMs;
        configure(config);
        const uint64_t sentBefore = GameTime::instance()->heartbeatAnswers();
        const size_t receivedBefore = _gateway->heartbeatAnswers();
        ASSERT_TRUE(logIn()) << heartbeatMs;
        pumpFor(1000);
        const uint64_t sent = GameTime::instance()->heartbeatAnswers() - sentBefore;
        if (heartbeatMs == 0) {
            // The time command's confirmation renewed the stamp, but its answer was
            // refused before state 6: no heartbeat answer happened.
            EXPECT_NE(0u, GameTime::instance()->heartbeatStamp());
            EXPECT_EQ(0u, sent);
        } else {
            EXPECT_GE(sent, 4u);
        }
        EXPECT_TRUE(pumpUntil([&] { return _gateway->heartbeatAnswers() - receivedBefore == sent; }, 2000))
            << heartbeatMs << ": sent " << sent << ", received "
            << _gateway->heartbeatAnswers() - receivedBefore;
    }
}

}  // namespace
