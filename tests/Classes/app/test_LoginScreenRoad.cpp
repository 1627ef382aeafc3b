// The login road from the screen: a tap on the Mirra button, the scripted
// SDK's answer, a tap on enter, then the login server and the gateway over
// loopback TCP until the game runs on the main screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "EnterGameLayer.h"
#include "FlCmdHandler.h"
#include "GlobalCallback.h"
#include "LoopServers.h"
#include "PublisherSettings.h"
#include "ScreenFixture.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "support/HomeCityRows.h"

namespace {

using platform::FakePublisherSdk;
using platform::SdkLoginResult;

// Joins the real screen, session and network code to two servers inside the test process. The
// engine and the session move only when the test pumps them, while the servers answer in real
// time, so the tests wait on conditions and not on a number of frames.
class LoginScreenRoad : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        app::installSessionServices();
        const std::string zones =
            "<zov><gamemodel type=\"normal\"/><map var=\"zone\" key=\"id\">"
            "<zone id=\"1\" name=\"桃园\" noticeid=\"11\" state=\"0\"/></map></zov>";
        // The text is captured by value, so the loader stays valid after SetUp has returned.
        config::init([zones](config::Doc& doc, const char* name) -> config::Node {
            if (std::string(name) != "zov.xml") {
                return nullptr;
            }
            doc.load_from_string(zones.c_str());
            return doc.root();
        });
        app::PublisherSettings settings;
        settings.platformAppId = "1100000001";
        settings.platformAppKey = "KeyPlatform0001x";
        app::setPublisherSettings(settings);
        ObPlatform::GetInstance()->ObSetObserver(&GlobalCallback::instance());
        gameconfig::instance()->setuuid("test-device-id");
        // The gateway comes first because the login server is built with its port.
        _gateway = std::make_unique<loopservers::Gateway>(_config);
        _login = std::make_unique<loopservers::LoginServer>(_config, _gateway->port());
        // Both servers must have come up before they are started and their ports handed to the
        // client.
        ASSERT_TRUE(_gateway->ok() && _login->ok());
        _gateway->start();
        _login->start();
        CmdHandler::instance()->setLoginServers({net::LoginServer{1, "127.0.0.1", _login->port()}});
        CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{0, 0, 1});
        UpdateNode::setFrameSleepUs(0);
        _node = UpdateNode::create();  // ours to release
    }
    void TearDown() override {
        // The connection is closed on both sides of the worker's end, so the second call covers
        // whatever the worker did to it after the first. The servers stop only when the client
        // side is down.
        CmdHandler::instance()->exitConnect();
        Zov::WorkerThread::destroy();
        CmdHandler::instance()->exitConnect();
        _login->stop();
        _gateway->stop();
        _node->release();
        // The settings are global to the process, so the defaults go back for later tests.
        app::setPublisherSettings(app::PublisherSettings());
        ScreenFixture::TearDown();
        CmdHandler::destroy();
    }
    // One frame of the engine and of the session.
    void pump() {
        m_director->mainLoop(1.0f / 30);
        _node->update(1.0f / 30);
    }
    // Runs a frame before each look at the condition, so the condition sees the effect of that
    // frame. The limit is wall time, not the sum of the 1/30 s steps, because the answers come
    // over real sockets. On a timeout it returns false and the caller's assertion reports it.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            pump();
            if (done()) {
                return true;
            }
            // The short sleep leaves the server and worker threads time to run between frames.
            usleep(500);
        }
        return false;
    }

    loopservers::Config _config;
    std::unique_ptr<loopservers::Gateway> _gateway;
    std::unique_ptr<loopservers::LoginServer> _login;
    UpdateNode* _node = nullptr;
};

TEST_F(LoginScreenRoad, MirraThenEnterRunsTheGameOnTheMainScreen) {
    m_gui->switchToScene("EnterGame");
    pump();
    EnterGameLayer* screen = EnterGameLayer::open();
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(1, EnterGameLayer::getAccessState());

    SdkLoginResult answer;
    answer.flag = 0;
    answer.platform = FakePublisherSdk::kMirra;
    answer.openId = "OPENID-M-77";
    answer.tokens = {{1, "access-1", 0}, {2, "pay-1", 0}};
    answer.pf = "pf-mirra";
    answer.pfKey = "PFKEY-M-55";
    // The answer has to be queued before the tap that makes the SDK deliver it.
    sdk->queueLogin(answer);
    ASSERT_TRUE(press(screen, EnterGameLayer::kMirra));
    EXPECT_TRUE(m_director->isPaused()) << "the platform's login screen takes over";
    // The answer must have been delivered before the application comes back to the foreground.
    sdk->waitIdle();
    // Back from the platform's screen: the application comes to the foreground.
    m_director->resume();
    m_director->startAnimation();
    ASSERT_TRUE(pumpUntil([] { return EnterGameLayer::getAccessState() == 2; }));
    EXPECT_EQ("access-1", userLogoManager::instance()->accessToken());

    ASSERT_TRUE(press(screen, EnterGameLayer::kEnter));
    // This wait is longer than the default because it spans both the login server and the gateway.
    ASSERT_TRUE(pumpUntil([] { return GameState::get() == GameState::Run; }, 8000))
        << "state " << GameState::get();
    // The gateway's map-screen answer (245/7, not a reconnect) opens the main screen.
    loopservers::Bytes mapScreen = loopservers::commandBody(245 + 256 * 7, 14);
    // The command number is 245 + 256 * 7 = 2037, whose low byte is 245 and high byte 7. The zero
    // written here fills bytes 10 to 13 and marks the answer as no reconnect.
    loopservers::putLE32(mapScreen, 10, 0);
    _gateway->send({mapScreen});
    ASSERT_TRUE(pumpUntil([this] { return m_gui->getCurSceneName() == "GameMainUi"; }))
        << "scene " << m_gui->getCurSceneName();
    EXPECT_EQ(GameState::Run, GameState::get());

    // The login server: 104/120, then the Mirra sign-in (99 + platform 1).
    const std::vector<loopservers::Received> fl = _login->received().all();
    // The size is asserted before the indexing below, so a missing message ends the test instead
    // of reading past the end.
    ASSERT_EQ(2u, fl.size());
    EXPECT_EQ(104, fl[0].body[0]);
    EXPECT_EQ(120, fl[0].body[1]);
    EXPECT_EQ(104, fl[1].body[0]);
    // The second byte is 99 + 1 = 100, so the platform number of the SDK's answer has reached the
    // wire.
    EXPECT_EQ(100, fl[1].body[1]);
    EXPECT_FALSE(_gateway->received().all().empty()) << "the gateway log-in";
}

}  // namespace
