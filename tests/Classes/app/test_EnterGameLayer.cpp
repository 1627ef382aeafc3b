/*
 * Runs the login screen and the prompts it opens against a fake publisher SDK, checking state,
 * visible nodes, toasts and the calls that reach the platform. The fixture writes a zone map and a
 * Lua script, then tests enter the "EnterGame" scene and drive the screen by button tags or static
 * entry points. Access state 1 shows the login buttons, 2 follows a platform login, and 3 follows
 * a cached login that is refreshed before connecting. Time moves only through advance(), while SDK
 * calls and the connection job need an explicit wait. Session flags, the login cache and the game
 * state are shared singletons, so what is set before entering decides what the screen shows.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AccountDiff.h"
#include "Classes/net/SessionLogCapture.h"
#include "Config.h"
#include "DataPool.h"
#include "EnterGameLayer.h"
#include "GDController.h"
#include "MovraThirdPlatform.h"
#include "ReloadLogin.h"
#include "ScreenFixture.h"
#include "SelectZoneLayer.h"
#include "TopUILayer.h"
#include "choosezonecell.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "entergamevisitor.h"
#include "gamedata.h"

namespace {

// The ids leave gaps, so a saved zone of 5 is one the map lacks, and 8 is the largest id, the
// fallback. Each notice id is the zone id plus 10, and the three states differ, so a value taken
// from the wrong zone shows up. Zone 3 has state 2, which the enter button refuses as maintenance.
constexpr const char* kZones =
    "<zone id=\"1\" name=\"桃园\" noticeid=\"11\" state=\"0\"/>"
    "<zone id=\"3\" name=\"虎牢\" noticeid=\"13\" state=\"2\"/>"
    "<zone id=\"8\" name=\"赤壁\" noticeid=\"18\" state=\"1\"/>";

class EnterGameLayerTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The test-version script the screen runs on entering.
        std::filesystem::create_directories(m_dir.path() + "script");
        // The script counts its own runs in a Lua global. The "or 0" covers the first run, when
        // the global is still nil, and luaRuns() reads the count back.
        std::ofstream(m_dir.path() + "script/testVersion.lua")
            << "testVersionRuns = (testVersionRuns or 0) + 1\n";
        engine::FileUtils::getInstance()->addSearchPath(m_dir.path());
        // The configuration, the system info and the installed app must be in place before a test
        // enters the scene, because the screen reads its zones, version text and buttons from
        // them.
        useConfig(true, kZones);
        AppSysInfo info;
        info.versionName = "1.2.0";
        info.versionCode = "120";
        info.channel = "1008";
        MovraThirdPlatform::setAppSysInfo(info);
        sdk->setInstalled(platform::FakePublisherSdk::kHalvex, true);
    }
    void TearDown() override {
        // The configuration and the system info are global, so they are put back to an empty zone
        // map and default values for whatever test runs next.
        useConfig(true, "");
        MovraThirdPlatform::setAppSysInfo(AppSysInfo());
        ScreenFixture::TearDown();
    }
    static void useConfig(bool normal, const std::string& zones) {
        const std::string text = std::string("<zov><gamemodel type=\"") + (normal ? "normal" : "review") +
                                 "\"/><map var=\"zone\" key=\"id\">" + zones + "</map></zov>";
        // The loader answers only for "zov.xml"; other names get a null node. It captures the text
        // by value, so it does not depend on the local string after this function returns.
        config::init([text](config::Doc& doc, const char* name) -> config::Node {
            if (std::string(name) != "zov.xml") {
                return nullptr;
            }
            doc.load_from_string(text.c_str());
            return doc.root();
        });
    }
    static void cachePlatformLogin() {
        // Fills the login cache with made-up tokens, after which flag() is no longer 0. Called
        // before the scene is entered it leads to access state 3; called afterwards it changes
        // nothing on the screen until a state or zone refresh.
        userLogoManager::instance()->add_Vn_ThirdPlatdata(3, "tok-a", "tok-p", "tok-r", "open-id", 0, "pf",
                                                          "pk", "app", "key", "offer");
    }
    EnterGameLayer* screen() { return EnterGameLayer::open(); }
    bool visible(const char* member) {
        // A name the screen does not know reads as hidden, so only a true result proves that the
        // node exists.
        engine::Node* node = screen()->member(member);
        return node != nullptr && node->isVisible();
    }
    choosezonecell* zoneCell() {
        return dynamic_cast<choosezonecell*>(screen()->getChildByTag(EnterGameLayer::kZoneCellTag));
    }
    int luaRuns() {
        engine::LuaEngine::getInstance()->executeString("testVersionCount = testVersionRuns or 0");
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        // The count comes back to C++ as the integer result of a small global Lua function. It is
        // 0 if the script has not run.
        lua->executeString("function readRuns() return testVersionRuns or 0 end");
        return lua->executeGlobalFunction("readRuns", 0);
    }
    // ASSERT_TRUE needs a void function and on failure leaves only tap() itself; the calling test
    // goes on with its next line.
    void tap(int tag) { ASSERT_TRUE(press(screen(), tag)) << tag; }
};

// The job thread may take a log-in request before the test looks, clearing
// the wanted reconnect, and log its job a little later: either sign is the ask.
// Call between SessionLogCapture::start() and stop().
bool flServerAsked() {
    bool asked = false;
    // Polls up to 500 times with 10 ms between looks, so a request that is never made costs about
    // 5 seconds before the result is false. A request that is seen ends the loop at once.
    for (int i = 0; i < 500 && !asked; ++i) {
        asked = CmdHandler::instance()->wantedReconnect() == CmdHandler::Reconnect::FlServer ||
                SessionLogCapture::linesWith("connect_to_flserver") > 0;
        if (!asked) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return asked;
}

TEST_F(EnterGameLayerTest, EnteringEndsThePreviousSessionAndShowsTheScreen) {
    cachePlatformLogin();
    gameconfig* flags = gameconfig::instance();
    // These flags are set to values that entering must undo. Starting from their defaults, the
    // checks further down would pass even if the screen reset nothing.
    flags->setNeedSelectAccount(true);
    flags->setLastAccountType(2);
    flags->setIsGameRun(true);
    flags->setIsTestVersion(1);
    // Creates the three singletons on purpose, so that the later exists() checks prove they were
    // destroyed and not merely never made.
    DataPool::instance();
    gamedata::instance();
    GDController::instance();
    enterScene("CreateRole");
    // A marker child with a tag of its own: finding no 4242 after the scene change shows that the
    // top layer was emptied.
    m_gui->getTopUILayer()->addChild(engine::Node::create(), 0, 4242);
    GameState::set(GameState::Run);

    enterScene("EnterGame");
    ASSERT_NE(nullptr, screen());
    EXPECT_TRUE(flags->getGameInit());
    EXPECT_EQ(nullptr, m_gui->getTopUILayer()->getChildByTag(4242)) << "the top UI layer was emptied";
    EXPECT_FALSE(DataPool::exists());
    EXPECT_FALSE(gamedata::exists());
    EXPECT_FALSE(GDController::exists());
    EXPECT_EQ(1, luaRuns()) << "the test-version script ran once";
    EXPECT_TRUE(visible("m_pLoginOutNode")) << "a cached login shows the switch area";
    EXPECT_FALSE(flags->getNeedSelectAccount());
    EXPECT_EQ(0, flags->getLastAccountType());
    bool mismatchShown = false;
    // The panel is added to the top layer with no handle for the test, so it is found by its type.
    // It must appear after that layer was emptied, or it would have been removed along with the
    // marker.
    for (engine::Node* child : m_gui->getTopUILayer()->getChildren()) {
        mismatchShown = mismatchShown || dynamic_cast<AccountDiff*>(child) != nullptr;
    }
    EXPECT_TRUE(mismatchShown) << "the stored account choice opens the mismatch panel";
    EXPECT_EQ(3, EnterGameLayer::getAccessState()) << "a cached login: auto login";
    EXPECT_TRUE(visible("enterBtn"));
    EXPECT_FALSE(visible("mirrabtn"));
    EXPECT_EQ("版本:1.2.0_120_1008",
              static_cast<engine::LabelTTF*>(screen()->member("versionLbl"))->getString());
    EXPECT_EQ(GameState::Null, GameState::get());
    EXPECT_FALSE(flags->getIsGameRun());
    EXPECT_EQ(0, flags->getIsTestVersion());
    EXPECT_FALSE(visible("alertLayer"));

    // Calls made while entering are discarded first. The clock then stands at 0.05 s, before the
    // notice is due, and at 0.15 s, after it.
    clearJavaCalls();
    advance(0.05);
    EXPECT_FALSE(javaCalled("ObShowNotice"));
    advance(0.1);
    sdk->waitIdle();
    EXPECT_TRUE(javaCalled("ObShowNotice")) << "the notice board 0.1 s later";
}

TEST_F(EnterGameLayerTest, InReviewNoNoticeAndWithoutALoginStateOne) {
    useConfig(false, kZones);
    enterScene("EnterGame");
    ASSERT_NE(nullptr, screen());
    EXPECT_EQ(1, EnterGameLayer::getAccessState());
    EXPECT_FALSE(visible("m_pLoginOutNode"));
    EXPECT_TRUE(visible("mirrabtn"));
    EXPECT_TRUE(visible("halvexbtn"));
    EXPECT_FALSE(visible("enterBtn"));
    clearJavaCalls();
    // Half a second is well past the 0.1 s at which a normal start shows the notice. Waiting for
    // the SDK as well rules out a call that is merely late.
    advance(0.5);
    sdk->waitIdle();
    EXPECT_FALSE(javaCalled("ObShowNotice"));
}

TEST_F(EnterGameLayerTest, AccessStatesSetTheirRows) {
    enterScene("EnterGame");
    ASSERT_NE(nullptr, screen());
    struct Case {
        int state;
        int shown;  // the state shown after
        bool authorised;
        bool zoneButton, enter, halvex, mirra, caption;
    };
    // The rows build on each other, so their order matters. State 3 leaves authorisation and the
    // caption as they were: both true after state 2, both false after state 1. The last row asks
    // for 7 and must still find everything as state 3 left it.
    const Case cases[] = {
        {2, 2, true, true, true, false, false, true},
        {3, 3, true, true, true, false, false, true},  // authorised and caption unchanged
        {1, 1, false, false, false, true, true, false},
        {3, 3, false, true, true, false, false, false},
        {7, 3, false, true, true, false, false, false},  // another value changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Starting from Run makes the reset visible: only state 1 returns the game state to Null,
        // and the other rows must leave Run alone.
        GameState::set(GameState::Run);
        EnterGameLayer::AccessStateWithBool(c.state);
        EXPECT_EQ(c.shown, EnterGameLayer::getAccessState());
        EXPECT_EQ(c.authorised, screen()->isAuthorised());
        EXPECT_EQ(c.zoneButton, visible("zonename"));
        EXPECT_EQ(c.enter, visible("enterBtn"));
        EXPECT_EQ(c.halvex, visible("halvexbtn"));
        EXPECT_EQ(c.mirra, visible("mirrabtn"));
        EXPECT_FALSE(visible("guestbtn")) << "hidden in every state";
        EXPECT_EQ(c.caption, visible("zoneNameLab"));
        EXPECT_EQ(c.state == 1 ? GameState::Null : GameState::Run, GameState::get());
        if (c.state == 1) {
            EXPECT_FALSE(zoneCell()->isVisible());
        }
        if (c.state == 2) {
            EXPECT_TRUE(visible("m_pLoginOutNode"));
        }
    }
}

TEST_F(EnterGameLayerTest, TheZoneCellShowsTheSavedZoneOrTheNewest) {
    struct Case {
        const char* what;
        std::string zones;
        int saved;
        int shownId;
        const char* name;
        int savedAfter;
        int noticeAfter;
        int zoneState;
    };
    // A saved zone found in the map keeps its id and leaves the notice id at 0. In the two
    // fallback rows the screen picks zone 8 and also writes it back, so the saved zone becomes 8
    // and the notice id 18.
    const Case cases[] = {
        {"a saved zone", kZones, 3, 3, "虎牢", 3, 0, 2},
        {"a saved zone the map lacks: the largest id", kZones, 5, 8, "赤壁", 8, 18, 1},
        {"no saved zone: the largest id", kZones, 0, 8, "赤壁", 8, 18, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useConfig(true, c.zones);
        gameconfig::instance()->setzone(c.saved);
        gameconfig::instance()->setNoticeId(0);
        // Passing through another scene makes "EnterGame" be entered anew for each row, since the
        // zone is chosen on entering.
        enterScene("CreateRole");
        enterScene("EnterGame");
        ASSERT_NE(nullptr, zoneCell());
        EXPECT_EQ(c.shownId, zoneCell()->getZoneId());
        EXPECT_EQ(c.name, zoneCell()->getNameLabel()->getString());
        EXPECT_EQ(c.savedAfter, gameconfig::instance()->getzone());
        EXPECT_EQ(c.noticeAfter, gameconfig::instance()->getNoticeId());
        EXPECT_EQ(c.zoneState, screen()->getZoneState());
        EXPECT_EQ(engine::Vec2(140.0f, 184.0f), zoneCell()->getPosition());
        EXPECT_EQ(engine::Vec2(0.5f, 0.5f), zoneCell()->getAnchorPoint());
        EXPECT_FALSE(zoneCell()->getcanHighLight());
        EXPECT_FALSE(zoneCell()->isVisible()) << "neither a test login nor a platform login";
    }
    // Visible with a platform login or in the test-login mode.
    useConfig(true, kZones);
    cachePlatformLogin();
    // Refreshing the zone also decides again whether the cell is visible, so the open screen picks
    // up the new login without being entered again.
    EnterGameLayer::setzone();
    EXPECT_TRUE(zoneCell()->isVisible());
    // The login is cleared before the test mode is switched on, so that only the mode can explain
    // the visible cell.
    userLogoManager::instance()->clearLogoCache();
    gameconfig::instance()->setInNet(1);
    EnterGameLayer::setzone();
    EXPECT_TRUE(zoneCell()->isVisible());
    gameconfig::instance()->setInNet(0);
}

TEST_F(EnterGameLayerTest, LoginButtonsAskThePlatformOnlyWithoutAConnection) {
    enterScene("EnterGame");
    ASSERT_NE(nullptr, screen());
    struct Case {
        int tag;
        GameState::State state;
        bool halvexInstalled;
        bool login;
    };
    // A login is asked for only in the Null game state; in FlServer or GateLogin a connection is
    // already under way and the tap does nothing. The last row is in the Null state but lacks the
    // app, so an alert takes the place of the SDK call.
    const Case cases[] = {
        {EnterGameLayer::kMirra, GameState::Null, true, true},
        {EnterGameLayer::kMirra, GameState::FlServer, true, false},
        {EnterGameLayer::kHalvex, GameState::Null, true, true},
        {EnterGameLayer::kHalvex, GameState::GateLogin, true, false},
        {EnterGameLayer::kHalvex, GameState::Null, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        sdk->setInstalled(platform::FakePublisherSdk::kHalvex, c.halvexInstalled);
        GameState::set(c.state);
        clearJavaCalls();
        tap(c.tag);
        sdk->waitIdle();
        EXPECT_EQ(c.login, javaCalled("ObLogin"));
        EXPECT_EQ(c.login, m_director->isPaused()) << "the platform's screen takes over";
        if (!c.halvexInstalled) {
            EXPECT_TRUE(visible("alertLayer"));
            EXPECT_EQ("请先安装Halvo",
                      static_cast<engine::LabelTTF*>(screen()->member("alertLabel"))->getString());
            tap(EnterGameLayer::kCloseAlert);
            EXPECT_FALSE(visible("alertLayer"));
        }
        // A successful login tap pauses the director. Without this the next row would find it
        // paused already and its check would mean nothing.
        m_director->resume();
        m_director->startAnimation();
    }
}

TEST_F(EnterGameLayerTest, TheThrottleRefusesTheLoginAndEnterButtons) {
    enterScene("EnterGame");
    ASSERT_NE(nullptr, screen());
    userLogoManager* cache = userLogoManager::instance();
    // Seven failures together with an old login time bring the cache into its throttled state. The
    // assertion below is the precondition for the loop: if the throttle were not active, the
    // refused taps would prove nothing.
    for (int i = 0; i < 7; ++i) {
        cache->addFailNum();
    }
    cache->setLastLoginTime(1);
    ASSERT_FALSE(cache->checkCanLogin(false)) << "repeated failures throttle the login";
    // Four buttons are tried, the guest one included although it is hidden. A refused tap leaves
    // no trace: no SDK call, no pause and no message waiting for a reply.
    for (int tag :
         {EnterGameLayer::kMirra, EnterGameLayer::kHalvex, EnterGameLayer::kEnter, EnterGameLayer::kGuest}) {
        SCOPED_TRACE(tag);
        clearJavaCalls();
        tap(tag);
        sdk->waitIdle();
        EXPECT_FALSE(javaCalled("ObLogin"));
        EXPECT_FALSE(m_director->isPaused());
        EXPECT_FALSE(NetErrorManager::instance()->getPendingMsgs().size() > 0);
    }
}

TEST_F(EnterGameLayerTest, EnterRefusesAZoneUnderMaintenanceAndNeedsALogin) {
    gameconfig::instance()->setzone(3);  // state 2
    enterScene("EnterGame");
    ASSERT_NE(nullptr, screen());
    ASSERT_EQ(2, screen()->getZoneState());
    notifymanager::instance()->clear();
    tap(EnterGameLayer::kEnter);
    EXPECT_EQ((std::vector<std::string>{"此服务器正在维护中"}), toasts());

    // This only stores the zone. The screen keeps its own zone state, so EnterGameLayer::setzone()
    // must follow to replace the 2 with zone 1's state 0; only then does the tap get past the
    // maintenance check and reach the login check.
    gameconfig::instance()->setzone(1);
    EnterGameLayer::setzone();
    notifymanager::instance()->clear();
    tap(EnterGameLayer::kEnter);
    EXPECT_EQ((std::vector<std::string>{"授权失效"}), toasts()) << "no platform login";
    EXPECT_EQ(GameState::Null, GameState::get());
}

TEST_F(EnterGameLayerTest, EnterWithACachedLoginAutoLogsInThenConnects) {
    // The login must be cached before the scene is entered, since that is what puts the screen in
    // state 3 and makes the enter button refresh the login first.
    cachePlatformLogin();
    gameconfig::instance()->setzone(1);
    enterScene("EnterGame");
    ASSERT_EQ(3, EnterGameLayer::getAccessState());
    clearJavaCalls();
    tap(EnterGameLayer::kEnter);
    sdk->waitIdle();
    EXPECT_TRUE(javaCalled("ObLoginWithLocalInfo")) << "the cached login is refreshed first";
    // The refresh is now pending and no connection is wanted yet. The test then plays the SDK's
    // confirmation itself by calling autoLoginDelay().
    ASSERT_EQ(1u, NetErrorManager::instance()->getPendingMsgs().size());
    EXPECT_EQ(CmdHandler::Reconnect::None, CmdHandler::instance()->wantedReconnect());

    // The delay runs as an action on the screen, so exactly one more action shows that it was
    // scheduled and not carried out at once.
    const size_t actions = screen()->getNumberOfRunningActions();
    EnterGameLayer::autoLoginDelay();
    EXPECT_EQ(actions + 1, screen()->getNumberOfRunningActions()) << "the log-in waits its 0.5 s";
    advance(0.4);
    EXPECT_EQ(CmdHandler::Reconnect::None, CmdHandler::instance()->wantedReconnect());
    // Capture begins just before the clock passes the delay: 0.4 s is still short of 0.5 s, and
    // 0.4 + 0.2 = 0.6 s is beyond it. Started later, it could miss the line the job thread logs.
    SessionLogCapture::start();
    advance(0.2);
    EXPECT_TRUE(flServerAsked()) << "the connection starts 0.5 s after the SDK confirmed";
    SessionLogCapture::stop();
    EXPECT_TRUE(gameconfig::instance()->getNoticeState());
    EXPECT_TRUE(m_gui->isLoadingShown());
}

TEST_F(EnterGameLayerTest, EnterRightAfterAPlatformLoginConnectsAtOnce) {
    gameconfig::instance()->setzone(1);
    enterScene("EnterGame");
    // Here the login is cached only after entering, and the state is set to 2 by hand, as after a
    // fresh platform login. In that state the enter button connects without refreshing the login,
    // unlike state 3 in the test above.
    cachePlatformLogin();
    EnterGameLayer::AccessStateWithBool(2);
    clearJavaCalls();
    SessionLogCapture::start();
    tap(EnterGameLayer::kEnter);
    EXPECT_TRUE(flServerAsked());
    SessionLogCapture::stop();
    sdk->waitIdle();
    EXPECT_FALSE(javaCalled("ObLoginWithLocalInfo"));
}

TEST_F(EnterGameLayerTest, AuthorisationErrorsShowTheirAlertAndRestart) {
    struct Case {
        int code;
        const char* alert;  // "" none
        bool restarts;
    };
    // The alert and the restart are independent. Codes -1, -2 and 77 restart the login without any
    // text, so an unknown code still restarts; 0 and 2005 do neither and keep the login.
    const Case cases[] = {{1002, "登录失败", true},
                          {2004, "登录失败", true},
                          {2001, "请升级最新的Halvo客户端", true},
                          {2000, "请先安装Halvo", true},
                          {-1, "", true},
                          {-2, "", true},
                          {0, "", false},
                          {2005, "", false},
                          {77, "", true}};
    enterScene("EnterGame");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A restart clears the cached login and falls back to state 1, so both are set up again
        // for each row. The alert is blanked and hidden too, or text from an earlier code would
        // pass for this one's.
        cachePlatformLogin();
        EnterGameLayer::AccessStateWithBool(2);
        static_cast<engine::LabelTTF*>(screen()->member("alertLabel"))->setString("");
        screen()->member("alertLayer")->setVisible(false);
        // Stopped on purpose, so that the check below shows the error handler starting the
        // animation again, as it must when the player returns from the platform's screen.
        m_director->stopAnimation();
        clearJavaCalls();
        EnterGameLayer::Vn_AccessErrorWithCode(c.code);
        EXPECT_TRUE(m_director->isAnimating()) << "the animation runs again";
        EXPECT_FALSE(visible("alertLayer")) << "the alert comes 0.1 s later";
        advance(0.15);
        EXPECT_EQ(std::string(c.alert).empty() ? false : true, visible("alertLayer"));
        EXPECT_EQ(c.alert, static_cast<engine::LabelTTF*>(screen()->member("alertLabel"))->getString());
        sdk->waitIdle();
        EXPECT_EQ(c.restarts, javaCalled("ObLogout"));
        EXPECT_EQ(c.restarts, userLogoManager::instance()->flag() == 0);
        // State 1 means the login was restarted; 2 is the state set above, left untouched.
        EXPECT_EQ(c.restarts ? 1 : 2, EnterGameLayer::getAccessState());
    }
}

TEST_F(EnterGameLayerTest, RestartAndTheSwitchButtonReturnToStateOne) {
    cachePlatformLogin();
    enterScene("EnterGame");
    // The loading panel and the Run state are put in place so that the restart has something to
    // undo.
    m_gui->addLoadingPanel(true);
    GameState::set(GameState::Run);
    clearJavaCalls();
    tap(EnterGameLayer::kSwitchAccount);
    sdk->waitIdle();
    EXPECT_EQ(GameState::Null, GameState::get());
    EXPECT_TRUE(javaCalled("ObLogout"));
    EXPECT_EQ(0, userLogoManager::instance()->flag());
    EXPECT_EQ(1, EnterGameLayer::getAccessState());
    EXPECT_FALSE(visible("m_pLoginOutNode"));
    EXPECT_FALSE(zoneCell()->isVisible());
    EXPECT_FALSE(m_gui->isLoadingShown());
}

TEST_F(EnterGameLayerTest, AnOutdatedClientReturnsToTheStartUpSceneASecondLater) {
    enterScene("EnterGame");
    notifymanager::instance()->clear();
    EnterGameLayer::waitTurnToLogoScene();
    EXPECT_EQ((std::vector<std::string>{"主公有新版本啦.马上更新..."}), toasts());
    // Just before the second is up the scene must be unchanged; at 0.9 + 0.2 = 1.1 s the change
    // has happened.
    advance(0.9);
    EXPECT_EQ("EnterGame", m_gui->getCurSceneName());
    advance(0.2);
    EXPECT_EQ("LoginScene", m_gui->getCurSceneName());
}

TEST_F(EnterGameLayerTest, EntryPointsDoNothingWithoutAnOpenScreen) {
    EXPECT_FALSE(EnterGameLayer::isOpen());
    // With a screen open, state 1 would set the game state to Null. Run still standing after these
    // calls shows that they returned early, and an access state of 0 is what a closed screen
    // reports.
    GameState::set(GameState::Run);
    EnterGameLayer::ForceToRestartLoginAction();
    EnterGameLayer::AccessStateWithBool(1);
    EnterGameLayer::loginAction();
    EnterGameLayer::reloadLogin();
    EnterGameLayer::waitTurnToLogoScene();
    EXPECT_EQ(GameState::Run, GameState::get());
    EXPECT_EQ(0, EnterGameLayer::getAccessState());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(EnterGameLayerTest, TheTextOutlineDraws36CopiesAndRestoresTheLabel) {
    engine::LabelTTF* label = engine::LabelTTF::create("赵云", "HYb9gj.ttf", 20);
    label->setPosition(50.0f, 60.0f);
    // Position, colour and the hidden flag get distinct values, because drawing the outline has to
    // move, recolour and show the label for a while. Each must be back afterwards.
    label->setColor(engine::Color3B(10, 20, 30));
    label->setVisible(false);
    const engine::BlendFunc blend = label->getBlendFunc();
    const engine::Size texture = label->getTexture()->getContentSize();
    // The counter is reset right before the call, so the 36 draws belong to the outline alone.
    engine::RenderContext::resetDrawCalls();
    engine::RenderTexture* stroke =
        EnterGameLayer::create()->createTextStroke(label, 3.0f, engine::Color3B(0, 0, 0));
    ASSERT_NE(nullptr, stroke);
    EXPECT_EQ(36u, engine::RenderContext::getDrawCalls());
    // The target is the label's texture enlarged by half the outline size: 3.0 / 2 = 1.5 in each
    // direction. Both sides are cut to whole pixels before they are compared.
    EXPECT_EQ(static_cast<int>(texture.width + 1.5f),
              static_cast<int>(stroke->getSprite()->getContentSize().width));
    EXPECT_EQ(static_cast<int>(texture.height + 1.5f),
              static_cast<int>(stroke->getSprite()->getContentSize().height));
    EXPECT_EQ(engine::Vec2(49.0f, 59.0f), stroke->getPosition());
    EXPECT_EQ(engine::Vec2(50.0f, 60.0f), label->getPosition());
    EXPECT_EQ(engine::Color3B(10, 20, 30), label->getColor());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(blend, label->getBlendFunc());
}

// --- the prompts --------------------------------------------------------------

TEST_F(EnterGameLayerTest, TheGuestChoiceLogsInOnlyWithoutAConnection) {
    enterScene("EnterGame");
    struct Case {
        int tag;
        GameState::State state;
        bool closes;
        const char* sdkCall;  // "" none
        bool paused;
    };
    // Tags 2 and 3 go to the platform's login, while 1 and the unknown 9 only close the panel as
    // far as the SDK is concerned. With a connection under way, in FlServer or Run, the choice is
    // refused and the panel stays open.
    const Case cases[] = {
        {1, GameState::Null, true, "", false},       {2, GameState::Null, true, "ObLogin", true},
        {3, GameState::Null, true, "ObLogin", true}, {9, GameState::Null, true, "", false},
        {2, GameState::FlServer, false, "", false},  {1, GameState::Run, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameState::set(c.state);
        tap(EnterGameLayer::kGuest);
        entergamevisitor* guest = nullptr;
        for (engine::Node* child : m_gui->getTopUILayer()->getChildren()) {
            guest = guest != nullptr ? guest : dynamic_cast<entergamevisitor*>(child);
        }
        ASSERT_NE(nullptr, guest);
        EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, guest->getEventLockMode());
        // Modal: shown centred, with the dimming backdrop behind it.
        const engine::Size visible = m_director->getVisibleSize();
        EXPECT_EQ(engine::Size(640, 960), guest->getContentSize());
        EXPECT_EQ(engine::Vec2((visible.width - 640) * 0.5f, (visible.height - 960) * 0.5f),
                  guest->getPosition());
        ASSERT_NE(nullptr, guest->getModalLayer());
        EXPECT_EQ(guest, guest->getModalLayer()->getParent());
        // The callback may take the panel off its parent, which could drop the last reference.
        // Holding one keeps the panel readable until the release at the end of the row.
        guest->retain();
        clearJavaCalls();
        engine::Node* sender = engine::Node::create();
        sender->setTag(c.tag);
        guest->buttonCallback(sender, 32);
        sdk->waitIdle();
        maker->waitIdle();
        EXPECT_EQ(!c.closes, guest->getParent() != nullptr);
        if (std::string(c.sdkCall).empty()) {
            EXPECT_FALSE(javaCalled("ObLogin"));
        } else {
            EXPECT_TRUE(javaCalled(c.sdkCall));
        }
        EXPECT_EQ(c.paused, m_director->isPaused());
        // A refused choice leaves the panel attached. It is removed here so that the next row
        // finds its own panel, and so that leaving, which ends the event lock, happens in these
        // rows too.
        if (guest->getParent() != nullptr) {
            guest->removeFromParent();
        }
        EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, guest->getEventLockMode()) << "unlocked on leaving";
        guest->release();
        m_director->resume();
        m_director->startAnimation();
    }
}

TEST_F(EnterGameLayerTest, TheGuestChoiceHidesHalvexWithoutTheApp) {
    enterScene("EnterGame");
    for (bool installed : {true, false}) {
        sdk->setInstalled(platform::FakePublisherSdk::kHalvex, installed);
        tap(EnterGameLayer::kGuest);
        entergamevisitor* guest = nullptr;
        for (engine::Node* child : m_gui->getTopUILayer()->getChildren()) {
            guest = guest != nullptr ? guest : dynamic_cast<entergamevisitor*>(child);
        }
        ASSERT_NE(nullptr, guest);
        ASSERT_NE(nullptr, guest->getHalvexBtn());
        EXPECT_EQ(installed, guest->getHalvexBtn()->isVisible());
        // The search above takes the first panel it meets, so the old one has to go before the
        // second pass. The button's visibility is settled when the panel opens, which is why each
        // pass opens a new one.
        guest->removeFromParent();
    }
}

TEST_F(EnterGameLayerTest, TheReloginPromptLogsInAgainOrOnlyCloses) {
    cachePlatformLogin();
    gameconfig::instance()->setzone(1);
    enterScene("EnterGame");
    EnterGameLayer::reloadLogin();
    ReloadLogin* prompt = nullptr;
    for (engine::Node* child : m_gui->getTopUILayer()->getChildren()) {
        prompt = prompt != nullptr ? prompt : dynamic_cast<ReloadLogin*>(child);
    }
    ASSERT_NE(nullptr, prompt);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, prompt->getEventLockMode());
    // Modal: shown centred, with the dimming backdrop behind it.
    const engine::Size visible = m_director->getVisibleSize();
    EXPECT_EQ(engine::Size(640, 960), prompt->getContentSize());
    EXPECT_EQ(engine::Vec2((visible.width - 640) * 0.5f, (visible.height - 960) * 0.5f),
              prompt->getPosition());
    ASSERT_NE(nullptr, prompt->getModalLayer());
    EXPECT_EQ(prompt, prompt->getModalLayer()->getParent());
    // Capture starts before the press, because the job thread may log the connection at any moment
    // after it.
    SessionLogCapture::start();
    ASSERT_TRUE(press(prompt, 1));
    const bool asked = flServerAsked();
    SessionLogCapture::stop();
    EXPECT_TRUE(asked) << "logged in again";
    EXPECT_EQ(nullptr, prompt->getParent() != nullptr ? prompt : nullptr);

    // Without a login screen the button only closes the prompt.
    auto* alone = ZovGuiManager::createPanelOnly<ReloadLogin>();
    ASSERT_NE(nullptr, alone);
    m_gui->getTopUILayer()->addChild(alone);
    // Removing the login screen is what makes the second half different: the prompt must still
    // close itself when there is no screen to log in through. The connection begun in the first
    // half is ended before the press.
    m_gui->removePanel("EnterGameLayer");
    CmdHandler::instance()->exitConnect();
    ASSERT_TRUE(press(alone, 1));
    EXPECT_EQ(nullptr, alone->getParent());
}

TEST_F(EnterGameLayerTest, TheAccountMismatchRestartsOnlyOnConfirm) {
    enterScene("EnterGame");
    // Tag 2 dismisses the panel and keeps state 2 and the login; tag 1 confirms, which clears the
    // login and returns to state 1. Both are set up again on each pass, so neither result depends
    // on the order.
    for (int tag : {2, 1}) {
        SCOPED_TRACE(tag);
        cachePlatformLogin();
        EnterGameLayer::AccessStateWithBool(2);
        auto* top = dynamic_cast<TopUILayer*>(m_gui->getTopUILayer());
        ASSERT_NE(nullptr, top);
        top->diffAccountViewAct();
        AccountDiff* panel = nullptr;
        for (engine::Node* child : top->getChildren()) {
            panel = panel != nullptr ? panel : dynamic_cast<AccountDiff*>(child);
        }
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(1001, panel->getZOrder());
        EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, panel->getEventLockMode());
        EXPECT_EQ(engine::Vec2(0.5f, 0.5f), panel->getAnchorPoint());
        ASSERT_TRUE(press(panel, tag));
        EXPECT_EQ(nullptr, panel->getParent() != nullptr ? panel : nullptr);
        EXPECT_EQ(tag == 1 ? 1 : 2, EnterGameLayer::getAccessState());
        EXPECT_EQ(tag == 1, userLogoManager::instance()->flag() == 0);
    }
}

TEST_F(EnterGameLayerTest, TheZoneButtonOpensTheZoneScreenOnTheTopLayer) {
    enterScene("EnterGame");
    tap(EnterGameLayer::kZoneList);
    Panel* zones = m_gui->getPanel("SelectZoneLayer");
    ASSERT_NE(nullptr, zones);
    EXPECT_EQ(m_gui->getTopUILayer(), zones->getParent());
    // Choosing there refreshes the login screen's zone cell.
    gameconfig::instance()->setzone(3);
    static_cast<SelectZoneLayer*>(zones)->closeLayer();
    EXPECT_EQ(nullptr, zones->getParent() != nullptr ? zones : nullptr);
    EXPECT_EQ(gameconfig::instance()->getzone(), zoneCell()->getZoneId());
}

// The session flags with a recorder for the statistics hook, which sends
// nothing: each event as its kind and fragment.
class RecordingFlags : public gameconfig {
  public:
    void sendStatisticsHttpPost(int kind, const std::string& fragment) override {
        // Number and fragment are joined as they come: 12 and "&extend=EnterGame_onEnter" become
        // "12&extend=EnterGame_onEnter".
        events.push_back(std::to_string(kind) + fragment);
    }
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        // The swap empties the record while handing it over, so the next comparison sees only the
        // events of its own step.
        taken.swap(events);
        return taken;
    }
    std::vector<std::string> events;
};

// Entering, refreshing the zone, each access state, an authorisation error and
// each button's step hand the hook a progress event with its number; other
// states and untagged senders hand none.
TEST_F(EnterGameLayerTest, EachStepHandsTheStatisticsHookItsProgressEvent) {
    // The old flags object must go before the new one is made, and both must happen before the
    // scene is entered, or the first events would reach the ordinary hook. The assertion below
    // confirms that the recorder is now the instance.
    gameconfig::destroy();
    auto* flags = new RecordingFlags();  // the instance now; the fixture's TearDown deletes it
    ASSERT_EQ(flags, gameconfig::instance());
    enterScene("EnterGame");
    ASSERT_NE(nullptr, screen());
    // The order is fixed: entering, then the access state, then the zone. The zone event carries
    // the saved value from before the fallback, hence 0; the fallback then saves zone 8, which the
    // later refreshes report.
    EXPECT_EQ((std::vector<std::string>{"12&extend=EnterGame_onEnter", "12&extend=EnterGame_AccessState 1",
                                        "12&extend=EnterGame_setzone 0"}),
              flags->take())
        << "no zone saved yet: the newest becomes it";

    struct Case {
        const char* what;
        std::function<void()> step;
        std::vector<std::string> events;
    };
    // The steps run in order on one screen and rely on each other. Zone 8 appears because entering
    // saved it, and the enter button reports only its click because the restart by error -1 left
    // no login. That restart reports state 1 twice, and both events are expected.
    const Case cases[] = {
        {"state 2 refreshes the zone, now saved",
         [] { EnterGameLayer::AccessStateWithBool(2); },
         {"12&extend=EnterGame_AccessState 2", "12&extend=EnterGame_setzone 8"}},
        {"state 3", [] { EnterGameLayer::AccessStateWithBool(3); }, {"12&extend=EnterGame_AccessState 3"}},
        {"another state", [] { EnterGameLayer::AccessStateWithBool(7); }, {}},
        {"the zone list's close", [] { EnterGameLayer::setzone(); }, {"12&extend=EnterGame_setzone 8"}},
        {"an error that keeps the login",
         [] { EnterGameLayer::Vn_AccessErrorWithCode(2005); },
         {"12&extend=EnterGame_AccessError 2005"}},
        {"an error that restarts it",
         [] { EnterGameLayer::Vn_AccessErrorWithCode(-1); },
         {"12&extend=EnterGame_AccessError -1", "12&extend=EnterGame_AccessState 1",
          "12&extend=EnterGame_AccessState 1"}},
        {"the alert's close",
         [this] { tap(EnterGameLayer::kCloseAlert); },
         {"12&extend=EnterGame_clickBtn 104"}},
        {"the zone list", [this] { tap(EnterGameLayer::kZoneList); }, {"12&extend=EnterGame_clickBtn 103"}},
        {"enter without a login",
         [this] { tap(EnterGameLayer::kEnter); },
         {"12&extend=EnterGame_clickBtn 105"}},
        {"the account switch",
         [this] { tap(EnterGameLayer::kSwitchAccount); },
         {"12&extend=EnterGame_clickBtn 201", "12&extend=EnterGame_AccessState 1"}},
        {"a sender of no action",
         [this] {
             // Neither a tag that belongs to no button nor a null sender may raise an event; the
             // null one must also be tolerated without reading a tag from it.
             engine::Node* stray = engine::Node::create();
             stray->setTag(999);
             screen()->onBtnClick(stray, 0);
             screen()->onBtnClick(nullptr, 0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        EXPECT_EQ(c.events, flags->take());
    }
}

}  // namespace
