/*
 * Holds the client's singletons and one update node for the whole suite, and gives each test its
 * own gateway and login server. Nothing on the client's main side moves unless a test pumps
 * frames, so waiting is done through pumpUntil and not by sleeping alone. A usual test calls
 * useSignIn, then logIn, then pumps for what it expects. resetSession runs before and after each
 * test, because the singletons outlive it.
 */
#pragma once
// A whole client session against the loopback login server and gateway, on
// 127.0.0.1: the shell's services installed, a temporary writable path, and a
// frame pump that runs the per-frame update until a condition holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/main/RecordingMainPanels.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "CmdHandler.h"
#include "EnterGameLayer.h"
#include "GameState.h"
#include "GameTime.h"
#include "GuiManager.h"
#include "LoginSecretStore.h"
#include "LoopServers.h"
#include "QuitGameLayer.h"
#include "SceneMainCharacter.h"
#include "SessionServices.h"
#include "ShellListener.h"
#include "ShellUiServices.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "gameconfig.h"
#include "notifymanager.h"
#include "support/PanelRecorders.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

enum class SignIn { Platform, InNet, Account };

class LoginRoadTest : public ::testing::Test {
  protected:
    // The shell's UI answers with a recording top UI layer, and the scene
    // transitions finished seen.
    class RecordingUiServices : public app::ShellUiServices {
      public:
        TopUILayerBase* createTopUILayer() override { return MainTest::RecordingTopUILayer::create(); }
        void finishSceneReplace(TopUILayerBase* top, int value) override {
            finished.push_back(value);
            app::ShellUiServices::finishSceneReplace(top, value);
        }
        // Lives as long as the static services object, and resetSession leaves it alone, so values
        // from earlier tests are still in it.
        std::vector<int> finished;
    };
    // A function static outlives GuiManager, so the pointer given to setServices stays valid up to
    // GuiManager::destroy().
    static RecordingUiServices& uiServices() {
        static RecordingUiServices services;
        return services;
    }
    // The registry's top UI layer, which the recording services made.
    static MainTest::RecordingTopUILayer* recordingTop() {
        // Null when there is no top layer or it is of another type.
        return dynamic_cast<MainTest::RecordingTopUILayer*>(GuiManager::instance()->getTopUILayer());
    }

    static void SetUpTestSuite() { setUpSuite(nullptr); }
    // SetUpTestSuite with test panel makers added before the game's: a suite
    // that records what is asked of panels hands in the makers of its
    // recording subclasses (support/PanelRecorders.h). The recording UI
    // services go in before the shell's.
    static void setUpSuite(void (*addTestPanels)(ui::PanelMakers&)) {
        s_dir = new TempDir();
        engine::FileUtils::getInstance()->setWritablePath(s_dir->path());
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);  // the panel layouts
        RecordingGuiManager* gui = RecordingGuiManager::install();
        if (addTestPanels != nullptr) {
            addTestPanels(gui->panelMakers());
        }
        gui->setServices(&uiServices());
        app::installSessionServices();
        UpdateNode::setFrameSleepUs(0);
        s_node = UpdateNode::create();
    }
    static void TearDownTestSuite() {
        // The link closes first, then the job thread goes before CmdHandler, whose connect jobs it
        // runs.
        CmdHandler::instance()->exitConnect();
        Zov::WorkerThread::destroy();
        s_node->release();
        s_node = nullptr;
        CmdHandler::destroy();
        GuiManager::destroy();
        engine::AutoreleasePool::getCurrent()->clear();  // frames here never drain it
        LoginSecretStore::destroyInstance();
        engine::UserDefault::destroyInstance();
        // Goes last, since the writable path points into it while the singletons above are alive.
        delete s_dir;
        s_dir = nullptr;
    }

    void SetUp() override {
        resetSession();
        // The gateway comes first because the login server is built with its port.
        _gateway = std::make_unique<loopservers::Gateway>(_config);
        _login = std::make_unique<loopservers::LoginServer>(_config, _gateway->port());
        // A failure here skips the test body, but gtest still runs TearDown, which needs both
        // pointers set; they are by now.
        ASSERT_TRUE(_gateway->ok() && _login->ok());
        _gateway->start();
        _login->start();
        CmdHandler::instance()->setLoginServers({net::LoginServer{1, "127.0.0.1", _login->port()}});
        CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{0, 0, 1});
    }

    void TearDown() override {
        // The client lets go of its link while both servers are still running.
        resetSession();
        _login->stop();
        _gateway->stop();
    }

    // Both servers take the settings for their next connections.
    void configure(const loopservers::Config& config) {
        _config = config;
        _login->setConfig(config);
        _gateway->setConfig(config);
    }

    // The step is fixed and not measured: 30 frames count as one second to the update, though
    // pumpUntil sleeps only about 15 ms between them.
    static void frame() { s_node->update(1.0f / 30.0f); }

    // Runs a frame before each check, so a condition that already holds still costs one frame. The
    // time limit is looked at only between frames, and a limit of 0 gives false, normally without
    // a frame.
    static bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < until) {
            frame();
            if (done()) {
                return true;
            }
            // Gives the server and job threads time to run between frames.
            usleep(500);
        }
        return false;
    }
    static void pumpFor(int ms) {
        pumpUntil([] { return false; }, ms);
    }

    // Looks only at the queue: a connect job already taken by the thread no longer counts, though
    // it may still be running.
    static bool jobsIdle() {
        Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
        return !jobs->queued("connect_to_flserver") && !jobs->queued("connect_to_gateway");
    }

    // Ends any session and clears what the stand-ins recorded.
    static void resetSession() {
        CmdHandler* connection = CmdHandler::instance();
        connection->exitConnect();
        pumpUntil(jobsIdle, 3000);
        usleep(2000);  // a job just taken finishes
        // A job that was running during the first call may have opened a link since, so the
        // connection is closed again.
        connection->exitConnect();
        // Frames run before the state and flags are set below, so whatever they still apply is
        // overwritten.
        frame();
        frame();
        GameState::set(GameState::Null);
        gameconfig* flags = gameconfig::instance();
        flags->setIsGameRun(false);
        flags->setIsMaintenance(0);
        flags->setForceUpdate(0);
        flags->setInNet(0);
        flags->setuuid("test-device-id");
        GuiManager::instance()->setIsShowReLogin(false);
        GuiManager::instance()->removeLoadingPanel(true);
        // Cleared after the two calls above, so the reset's own requests do not show in the next
        // test's record.
        RecordingGuiManager::current()->clearCalls();
        notifymanager::instance()->clear();
        QuitGameLayer::close();
        EnterGameLayer::setOpen(false);
        SceneMainCharacter::destroy();
        GameTime::instance()->clearHeartbeat();
    }

    // Call it after SetUp and before logIn. Only InNet touches the in-net flag, and only
    // resetSession puts it back to 0, so InNet followed by Account in one test leaves it at 1.
    static void useSignIn(SignIn kind) {
        userLogoManager* cache = userLogoManager::instance();
        cache->clearLogoCache();
        switch (kind) {
            case SignIn::Platform:
                cache->add_Vn_ThirdPlatdata(3, "tok-access-Q1", "tok-pay-Q2", "tok-refresh-Q3", "open-id-777",
                                            0, "pf-text", "pf-key-Q4", "app-id-1", "app-key-Q5", "offer-1");
                cache->setChannelIds("12", "34");
                break;
            case SignIn::InNet:
                gameconfig::instance()->setInNet(1);
                cache->addThirdPlatdata(7, "dev-account", 8, 9, "aa:bb:cc", "act", 1, "acct-token-Q6",
                                        "phone", "imei", "10.0.0.1");
                cache->loadUserData();
                break;
            case SignIn::Account:
                cache->addThirdPlatdata(7, "maker-account", 8, -5, "aa:bb:cc", "act", 1, "acct-token-Q7",
                                        "phone", "imei", "10.0.0.1");
                cache->loadUserData();
                cache->setLogoType(1);
                break;
        }
    }

    // Starts a sign-in as the login screen does and waits for the running game.
    bool logIn(int timeoutMs = 5000) {
        // This only starts the sign-in; the frames pumped below carry it on. resetSession clears
        // both the state and the run flag, so the first success after it cannot come from an
        // earlier session.
        GuiManager::instance()->reConnectToFlserver();
        return pumpUntil(
            [] { return GameState::get() == GameState::Run && gameconfig::instance()->getIsGameRun(); },
            timeoutMs);
    }

    static TempDir* s_dir;
    static UpdateNode* s_node;
    // Back to its defaults for each test, as gtest builds a new fixture object every time. SetUp
    // hands it to the servers before the test body can call configure.
    loopservers::Config _config;
    std::unique_ptr<loopservers::Gateway> _gateway;
    std::unique_ptr<loopservers::LoginServer> _login;
};

// Inline, so that several test sources can include this header and share one pointer.
inline TempDir* LoginRoadTest::s_dir = nullptr;
inline UpdateNode* LoginRoadTest::s_node = nullptr;

// Needs at + 4 bytes in the buffer; nothing is checked. Bytes 78 56 34 12 (hex) give 0x12345678.
// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more does not reach
// a sign bit.
inline uint32_t le32(const loopservers::Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Reads a fixed-size field that must lie wholly inside the buffer, and cuts it at its first zero
// byte: 'a' 'b' 0 'c' with size 4 gives "ab". With no zero, find returns npos and the whole field
// is kept.
inline std::string text(const loopservers::Bytes& b, size_t at, size_t size) {
    std::string s(reinterpret_cast<const char*>(b.data() + at), size);
    return s.substr(0, s.find('\0'));
}
