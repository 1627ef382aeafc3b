// Losing and finding the servers again: a gateway close while running, an
// unreachable gateway, the choice among login servers, none configured; and
// the scan of a whole log-in's log for every secret.
#include <mutex>
#include <vector>

#include "LinkSettings.h"
#include "LoginRoadFixture.h"
#include "SessionLog.h"
#include "SessionLogCapture.h"
#include "support/RefusingPort.h"

namespace {

// Brackets each test with a log capture that starts after the shared fixture is up and stops
// before it goes down. The tests drive the client singletons, pump until a condition holds, and
// judge by recorded GUI calls, server counters and captured log lines.
class Reconnect : public LoginRoadTest {
  protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        SessionLogCapture::start();
    }
    void TearDown() override {
        SessionLogCapture::stop();
        LoginRoadTest::TearDown();
    }
    // Compares the whole recorded string, argument included, so "addLoadingPanel(true)" would not
    // match "addLoadingPanel(false)". An old entry keeps matching until clearCalls().
    static bool called(const std::string& call) {
        const auto& calls = RecordingGuiManager::current()->calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

using Clock = std::chrono::steady_clock;

TEST_F(Reconnect, AGatewayCloseWhileRunningReconnectsAfterTheIntervalWithTheSameSessionKey) {
    loopservers::Config config;
    config.drop = loopservers::Drop::GwAfterRunningMs;
    config.dropMs = 200;
    // One drop only: the second link has to stay up long enough to reach Run and answer
    // heartbeats.
    config.dropCount = 1;
    config.heartbeatMs = 100;
    configure(config);
    useSignIn(SignIn::Platform);
    ASSERT_TRUE(logIn());
    // Waits 1 s before reconnecting, then makes up to 3 attempts 1 s apart.
    CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{1, 1, 3});
    RecordingGuiManager::current()->clearCalls();  // the sign-in's own overlay

    ASSERT_TRUE(pumpUntil([] { return called("addLoadingPanel(false)"); }, 3000));
    EXPECT_EQ(GameState::get(), GameState::GateInfo);
    // Taken once the overlay has been seen, a little after the link was really lost, so the bound
    // below is 900 ms and not the full 1000.
    const auto lost = Clock::now();
    ASSERT_TRUE(pumpUntil([this] { return _gateway->connections() == 2; }, 5000));
    EXPECT_GE(Clock::now() - lost, std::chrono::milliseconds(900));  // disconn_interval of 1 s
    ASSERT_TRUE(pumpUntil([] { return GameState::get() == GameState::Run; }, 3000));

    // The second link repeats 2049 and 2052, and the heartbeat answers after them
    // decipher under the same session key.
    size_t logins = 0;
    for (const loopservers::Received& r : _gateway->received().all()) {
        // The id is stored low byte first: 1 + 8 * 256 = 2049 and 4 + 8 * 256 = 2052.
        if (r.connection == 2 && r.body[1] == 8 && (r.body[0] == 1 || r.body[0] == 4)) {
            ++logins;
        }
    }
    EXPECT_EQ(logins, 2u);
    // Read after the second log-in, so answers already counted on the first link cannot satisfy
    // the wait.
    const size_t before = _gateway->heartbeatAnswers();
    ASSERT_TRUE(pumpUntil([&] { return _gateway->heartbeatAnswers() > before; }, 3000));
    // Still the one connection of the first sign-in: the reconnect went straight to the gateway,
    // with no new key from the login server.
    EXPECT_EQ(_login->connections(), 1);
}

TEST_F(Reconnect, AnUnreachableGatewayIsTriedMaxcountTimesThenThePrompt) {
    RefusingPort nobody;
    // The login server itself works but now names a port that refuses, so the road fails only at
    // its second hop.
    _login->setGatewayPort(nobody.port());
    CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{0, 1, 3});
    useSignIn(SignIn::Platform);
    const auto start = Clock::now();
    GuiManager::instance()->reConnectToFlserver();
    ASSERT_TRUE(pumpUntil([] { return called("showLoadingConnect(0)"); }, 8000));
    // Three attempts have two gaps between them, 2 * 1000 ms, less 100 ms of slack.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1900));  // three attempts, 1 s apart
    EXPECT_EQ(SessionLogCapture::linesWith("连接网关失败"), 3u);
    EXPECT_EQ(GameState::get(), GameState::GateInfo);
}

TEST_F(Reconnect, RepeatedSignInsChooseEveryConfiguredLoginServer) {
    // All three login servers hand out the same gateway, so a sign-in can finish whichever one is
    // chosen.
    loopservers::LoginServer second(_config, _gateway->port());
    loopservers::LoginServer third(_config, _gateway->port());
    second.start();
    third.start();
    CmdHandler::instance()->setLoginServers({net::LoginServer{1, "127.0.0.1", _login->port()},
                                             net::LoginServer{2, "127.0.0.1", second.port()},
                                             net::LoginServer{3, "127.0.0.1", third.port()}});
    useSignIn(SignIn::Platform);
    // If the choice is uniform, a given server is missed 30 times running with chance (2/3)^30,
    // about 5 in a million.
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(logIn()) << "sign-in " << i;
        // Ends the session and waits for the jobs to drain, so that rounds do not overlap and the
        // exact total below holds.
        CmdHandler::instance()->exitConnect();
        gameconfig::instance()->setIsGameRun(false);
        ASSERT_TRUE(pumpUntil(jobsIdle, 2000));
    }
    EXPECT_GT(_login->connections(), 0);
    EXPECT_GT(second.connections(), 0);
    EXPECT_GT(third.connections(), 0);
    EXPECT_EQ(_login->connections() + second.connections() + third.connections(), 30);
}

TEST_F(Reconnect, WithNoLoginServerNothingIsSentAndTheFailureIsShown) {
    CmdHandler::instance()->setLoginServers({});
    useSignIn(SignIn::Platform);
    GuiManager::instance()->reConnectToFlserver();
    ASSERT_TRUE(pumpUntil([] { return GuiManager::instance()->isReconnectShown(); }, 3000));
    // Exactly one line: an empty server list is not retried.
    EXPECT_EQ(SessionLogCapture::linesWith("Connect FLSERVER Failed"), 1u);
    EXPECT_EQ(_login->connections(), 0);
    EXPECT_EQ(GameState::get(), GameState::Null);
}

// A secret as a whole word: digits next to it make another number.
bool contains(const std::string& log, const std::string& secret) {
    // Plain ASCII ranges, so the bytes of Chinese UTF-8 text count as separators.
    const auto wordByte = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    // A blank secret counts as found, which makes the caller's EXPECT_FALSE fail instead of
    // passing without a check.
    if (secret.empty()) {
        return true;
    }
    // Goes on one byte after a rejected hit. For "12" in "312 12", the hit at 1 follows a digit
    // and is rejected; the one at 4 follows a space, ends the log and is accepted.
    for (size_t at = log.find(secret); at != std::string::npos; at = log.find(secret, at + 1)) {
        const size_t end = at + secret.size();
        if ((at == 0 || !wordByte(log[at - 1])) && (end == log.size() || !wordByte(log[end]))) {
            return true;
        }
    }
    return false;
}

TEST_F(Reconnect, AWholeLogInLogsNoSecret) {
    for (SignIn kind : {SignIn::Platform, SignIn::Account}) {
        resetSession();
        useSignIn(kind);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // The result is only stored here. Asserting at once would leave both captures open when
        // the log-in fails.
        const bool ran = logIn();
        pumpFor(200);
        std::string log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ran);
        for (const std::string& line : SessionLogCapture::lines()) {
            log += line + "\n";
        }
        ASSERT_NE(log.find("login success"), std::string::npos);  // the capture saw the log-in
        const Zov::LinkSettings link = Zov::linkSettings();
        for (const std::string& secret :
             {link.initialKey, link.accountPassword, link.devicePassword, std::string("tok-access-Q1"),
              std::string("tok-pay-Q2"), std::string("tok-refresh-Q3"), std::string("pf-key-Q4"),
              std::string("app-key-Q5"), std::string("acct-token-Q7"), std::string("open-id-777")}) {
            EXPECT_FALSE(contains(log, secret)) << secret;
        }
        // Built with an explicit length, so a zero byte in the key does not cut it short.
        const std::string key(reinterpret_cast<const char*>(_config.sessionKey), 8);
        EXPECT_EQ(log.find(key), std::string::npos);
        char hex[17];
        for (int i = 0; i < 8; ++i) {
            // Each call writes two digits and a terminator, which the next call overwrites; 8 * 2
            // + 1 fills the 17 bytes.
            std::snprintf(hex + 2 * i, 3, "%02x", _config.sessionKey[i]);
        }
        EXPECT_EQ(log.find(hex), std::string::npos);
    }
}

}  // namespace
