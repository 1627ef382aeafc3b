// The start-up scene against a scripted update download: the poll's texts,
// bar and layers for each service state, the download question, the quit
// dialog, the version check with and without the Java update, the Java
// update's reports and the buttons, over the fake Java world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <lua.hpp>

#include "BridgeFixture.h"
#include "CmdHandler.h"
#include "Config.h"
#include "GuiManager.h"
#include "LogoSceneLayer.h"
#include "LuaModules.h"
#include "QuitGameLayer.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "TopUILayerBase.h"
#include "ZovProcessBar.h"
#include "core.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ControlButton.h"
#include "notifymanager.h"
#include "sounddata.pb.h"
#include "support/TableText.h"
#include "support/TempDir.h"

namespace {

// The screen's layout with every member it binds.
const char* const kLoginLayout = R"(<layout>
  <node class="CCLayer" customClass="LogoSceneLayer" contentSize="640,960">
    <node class="CCNode" customClass="ZovProcessBar" memberName="progressbar" position="0,40"/>
    <node class="CCLabelTTF" memberName="downloadInfo"/>
    <node class="CCLabelTTF" memberName="downloadInfo1"/>
    <node class="CCLabelTTF" memberName="versionLbl"/>
    <node class="CCLabelTTF" memberName="connectWriting"/>
    <node class="CCLayer" memberName="m_pForceUpLayer"/>
    <node class="CCLayer" memberName="m_pUpdateInfoLayer"/>
    <node class="CCLabelTTF" memberName="m_pUpSizeLabel"/>
    <node class="CCLayer" memberName="m_pVersionUpdateLayer"/>
    <node class="CCControlButton" memberName="btn0" tag="200"/>
    <node class="CCControlButton" memberName="btn7" tag="300"/>
  </node>
</layout>)";

// A download that the test plays: it answers with the state and flag the test has set and only
// counts the calls it gets. The screen reaches it through a pointer to a fixture member, so
// TearDown must take that pointer back before the fixture goes.
class ScriptedUpdater : public LogoSceneLayer::Updater {
  public:
    void redownloadZovxml() override { ++redownloads; }
    Zov::DownloadingState getDownloadingState() override { return state; }
    bool isMustDataDone() override { return mustDone; }
    void pauseDownloadThread() override { ++pauses; }
    void wakeupDownloadThread() override { ++wakes; }
    void stopDownloadThread() override { ++stops; }
    void confirmDownload() override { ++confirms; }

    // Returned by value, so a change made here is seen at the next poll and not before.
    Zov::DownloadingState state;
    // Once true, the poll leaves the download states behind and goes on to the version check.
    bool mustDone = false;
    int redownloads = 0;
    int pauses = 0;
    int wakes = 0;
    int stops = 0;
    int confirms = 0;
};

// The zone file as the update download leaves it.
void loadZone(const char* verid, const char* registe) {
    // The two arguments steer the version check against the installed version 119. A verid of 120
    // makes the installation old, and then registe decides the way: "none" shows the version
    // layer, while "2002" starts the Java update.
    const std::string xml = std::string("<zov><clientver verid=\"") + verid +
                            "\"/><map var=\"url\" key=\"name\"><url name=\"RegisteURL\" link=\"" + registe +
                            "\"/><url name=\"HttpURL\" link=\"http://127.0.0.1/update.html\"/></map></zov>";
    config::init([&xml](config::Doc& doc, const char* name) -> config::Node {
        return std::string(name) == "zov.xml" ? config::parse_document(doc, xml.data(), xml.size()) : nullptr;
    });
}

// Runs the real screen on a virtual clock, with a layout file written to a temp directory, a
// scripted download and the fake Java side. Time passes only through advance, so a test sets the
// updater's state, polls once and reads the result off the screen.
class LogoSceneTest : public BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // Frame and design size are equal, so layout positions are not scaled and can be compared
        // as they stand.
        m_director->getOpenGLView()->setFrameSize(640, 960);
        m_director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        engine::FileUtils::getInstance()->addSearchPath(_dir.path());
        // The quit dialog's layout is one of the shell's own.
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        engine::FileUtils::getInstance()->setWritablePath(_dir.path());
        std::filesystem::create_directories(_dir.path() + "layout");
        // The layout has to be on disk, in a search path, before a panel is created, since the
        // screen is registered below under the name login.
        std::ofstream(_dir.path() + "layout/login.ccbi") << kLoginLayout;
        core::setClientVersion("119");
        core::setShowClientVersion("1.1.9");
        core::setChannel("7");
        // This must be set before a screen opens, because entering already asks the updater for
        // the zone file.
        LogoSceneLayer::setUpdater(&_updater);
        _registry = GuiManager::instance();
        _registry->init();
        _registry->registCreator("LogoSceneLayer", new LogoSceneLayer::Loader(), "login", "");
        _registry->registCreator("QuitGameLayer", new QuitGameLayer::Loader(), "QuitGame", "");
        _scene = engine::Scene::create();
        // The fixture keeps its own reference, which TearDown releases, so the scene outlives any
        // change of scene during a test.
        _scene->retain();
        _scene->addChild(_registry->getTopUILayer());
        m_director->runWithScene(_scene);
        runFrame();
        // Version 100 is below the installed 119; the tests of an old installation load 120
        // instead.
        loadZone("100", "none");
    }
    void TearDown() override {
        // The Java update test changes the version number in this singleton. It is put back for
        // later tests, and the check avoids creating the handler just for that.
        if (CmdHandler::exists()) {
            CmdHandler::instance()->setVersion(FlCmdHandler::kVersion);
        }
        QuitGameLayer::close();
        // The updater pointer and the open flag are static in the screen class and would outlive
        // this fixture.
        LogoSceneLayer::setUpdater(nullptr);
        LogoSceneLayer::setOpen(false);
        LogoSceneLayer::takeLocationUrl();
        GuiManager::destroy();
        _scene->release();
        // The tests check whether the table store exists, so one left by an earlier test would
        // falsify them.
        tbx::mgr::destroy();
        notifymanager::destroyInstance();
        BridgeFixture::TearDown();
    }
    // Creates the panel and adds it to the running scene, and it is the adding that makes it enter
    // and start its work. A fatal assertion cannot be used in a function that returns a value, so
    // a null result is reported here and the caller has to stop.
    LogoSceneLayer* open() {
        LogoSceneLayer* screen = ZovGuiManager::createPanelOnly<LogoSceneLayer>();
        EXPECT_NE(nullptr, screen);
        if (screen != nullptr) {
            _scene->addChild(screen);
        }
        return screen;
    }
    // A member that is missing or is no label gives "(none)", so the comparison fails with a
    // readable text instead of a null access.
    static std::string text(LogoSceneLayer* screen, const char* name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(screen->member(name));
        return label != nullptr ? label->getString() : "(none)";
    }
    // A missing member counts as hidden.
    static bool shown(LogoSceneLayer* screen, const char* name) {
        engine::Node* node = screen->member(name);
        return node != nullptr && node->isVisible();
    }
    // Looks through all waiting messages, so other toasts do not disturb the check; the text must
    // match in full.
    bool toasted(const std::string& text) {
        for (const auto& message : notifymanager::instance()->waiting()) {
            if (message.text == text) {
                return true;
            }
        }
        return false;
    }
    // One poll (a second of the virtual clock), then the Java side settles.
    void poll() {
        m_director->advance(1.0);
        // Calls to the Java side are handled apart from the frame, so the test waits for them
        // before it reads the recorded calls.
        maker->waitIdle();
    }
    // Calls the screen's handler directly with a new button that carries only the tag. The layout
    // therefore needs no button for it, and a test can send tags such as 204 or 999 that the
    // layout does not have.
    void press(LogoSceneLayer* screen, int tag) {
        engine::ControlButton* button = engine::ControlButton::create();
        button->setTag(tag);
        screen->buttonCallback(button, engine::Control::TOUCH_UP_INSIDE);
        maker->waitIdle();
    }

    TempDir _dir;
    ScriptedUpdater _updater;
    GuiManager* _registry = nullptr;
    engine::Scene* _scene = nullptr;
};

TEST_F(LogoSceneTest, SizeTexts) {
    // The units are decimal. The step to M comes only above 1000000: that value still reads
    // 1000.0K, and 1000001 reads 1.0M. Rounding makes 1000.0K of 999999 too. Nothing reads below
    // 0.1K, so both 0 and 50 give 0.1K. The largest 32-bit value, 4294967295, gives 4295.0M.
    struct Case {
        uint64_t bytes;
        const char* text;
    } cases[] = {{999999, "1000.0K"}, {1000001, "1.0M"}, {0, "0.1K"},  {1000000, "1000.0K"},
                 {1200, "1.2K"},      {5000, "5.0K"},    {50, "0.1K"}, {4294967295u, "4295.0M"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, LogoSceneLayer::getStrWithNum(c.bytes)) << c.bytes;
    }
}

TEST_F(LogoSceneTest, EnteringShowsTheVersionHidesTheLayersAndFetchesTheZoneFile) {
    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(LogoSceneLayer::isOpen());
    EXPECT_EQ(screen, LogoSceneLayer::current());
    // The label joins the shown version, the client version and the channel with underscores, all
    // three set in SetUp.
    EXPECT_EQ("版本:1.1.9_119_7", text(screen, "versionLbl"));
    for (const char* layer :
         {"m_pForceUpLayer", "m_pUpdateInfoLayer", "m_pVersionUpdateLayer", "btn0", "btn7"}) {
        EXPECT_FALSE(shown(screen, layer)) << layer;
    }
    // Entering alone causes this one request, as no poll has run yet.
    EXPECT_EQ(1, _updater.redownloads);
    // The layout puts the bar at 0,40; entering moves it to x 160 and leaves y alone.
    EXPECT_EQ(160.0f, screen->getProgressBar()->getPosition().x);
    EXPECT_EQ(40.0f, screen->getProgressBar()->getPosition().y);
    EXPECT_TRUE(screen->isPolling());
    // No splash picture in this world: a toast, and loading goes on.
    EXPECT_EQ(nullptr, screen->getSplash());
    EXPECT_TRUE(logged("create logo image fail"));
    EXPECT_TRUE(toasted("启动图片呢亲????"));
}

TEST_F(LogoSceneTest, ThePollFollowsTheServiceStates) {
    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    // The cases run in order on one screen, so the comparing text that appears with state 2 is
    // still expected in the rows for state 4. The download fills only the first 90 percent of the
    // bar: 1200 of 5000 is 24 percent, times 0.9 gives 21.6, and the bar takes the whole part, 21.
    // A finished download stands at 90.
    struct Case {
        int state;
        uint32_t must;
        uint32_t done;
        int bar;  // -1: not moved
        const char* percent;
        const char* writing;
        const char* info;
        bool stillPolling;
    } cases[] = {
        {0, 0, 0, -1, "进度:0.0%", "", "", true},
        {1, 0, 0, -1, "进度:0.0%", "", "", true},
        {2, 0, 0, -1, "进度:0.0%", "正在对比版本..", "", true},
        {4, 5000, 1200, 21, "进度:21.6%", "正在对比版本..", "1.2K/5.0K", true},
        {4, 1000001, 1000001, 90, "进度:90.0%", "正在对比版本..", "1.0M/1.0M", true},
    };
    // Taken after entering and renewed after each case, so the check for state 1 counts the
    // request of that poll alone.
    int redownloads = _updater.redownloads;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        _updater.state.state = c.state;
        _updater.state.mustSize = c.must;
        _updater.state.downloadedSize = c.done;
        poll();
        EXPECT_EQ(c.percent, text(screen, "downloadInfo1"));
        EXPECT_EQ(c.writing, text(screen, "connectWriting"));
        EXPECT_EQ(c.info, text(screen, "downloadInfo"));
        if (c.bar >= 0) {
            EXPECT_EQ(c.bar, screen->getProgressBar()->getValue());
        }
        EXPECT_EQ(c.stillPolling, screen->isPolling());
        if (c.state == 1) {
            EXPECT_EQ(redownloads + 1, _updater.redownloads) << "the zone file is fetched again";
        }
        redownloads = _updater.redownloads;
    }
}

TEST_F(LogoSceneTest, ALargeDownloadWaitsForTheConfirmation) {
    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    _updater.state.state = 3;
    // With a size of 0 there is nothing to ask, so the poll confirms by itself and goes on.
    _updater.state.mustSize = 0;
    poll();
    EXPECT_EQ(1, _updater.confirms) << "nothing to ask about";
    EXPECT_TRUE(screen->isPolling());

    // With a real size the poll pauses the download, shows the size and stops itself. From here
    // only a button can move things on.
    _updater.state.mustSize = 2500000;
    poll();
    EXPECT_EQ(1, _updater.pauses);
    EXPECT_EQ("2.5M", text(screen, "m_pUpSizeLabel"));
    EXPECT_TRUE(shown(screen, "m_pUpdateInfoLayer"));
    EXPECT_FALSE(screen->isPolling()) << "the player decides";

    press(screen, 300);
    EXPECT_FALSE(shown(screen, "m_pUpdateInfoLayer"));
    // One confirmation came from the empty case above and the second from the button. The single
    // wake answers the single pause.
    EXPECT_EQ(2, _updater.confirms);
    EXPECT_EQ(1, _updater.wakes);
    EXPECT_TRUE(screen->isPolling());
}

TEST_F(LogoSceneTest, AFailedDownloadEndsInTheQuitDialog) {
    // States 5 and 6 must end the same way, each on a new screen.
    for (int state : {5, 6}) {
        SCOPED_TRACE(state);
        // The dialog of the round before would otherwise satisfy the check for a current one.
        QuitGameLayer::close();
        LogoSceneLayer* screen = open();
        ASSERT_NE(nullptr, screen);
        // The counter runs on over both rounds, so each compares with its own start.
        const int stops = _updater.stops;
        _updater.state.state = state;
        poll();
        ASSERT_NE(nullptr, QuitGameLayer::current());
        EXPECT_EQ(2, QuitGameLayer::current()->type);
        EXPECT_TRUE(toasted("您当前的网络不稳定，请联网后重新开始游戏"));
        EXPECT_FALSE(screen->isPolling());
        EXPECT_EQ(stops + 1, _updater.stops);
        EXPECT_EQ(LogoSceneLayer::LOAD_PREPARING, screen->getLoadState());
        screen->removeFromParent();
        // Drops the waiting toasts, so the second round has to produce its own message.
        notifymanager::destroyInstance();
    }
}

TEST_F(LogoSceneTest, AnOldInstallationShowsTheVersionLayerAndHandsOver) {
    // The required 120 is above the installed 119, and "none" leaves the Java update off, so the
    // player is asked through the version layer.
    loadZone("120", "none");
    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    _updater.mustDone = true;
    poll();
    EXPECT_TRUE(shown(screen, "m_pVersionUpdateLayer"));
    EXPECT_FALSE(screen->isPolling());
    EXPECT_EQ(LogoSceneLayer::LOAD_PREPARING, screen->getLoadState());
    EXPECT_EQ("下载完成", text(screen, "downloadInfo"));
    EXPECT_EQ(0u, maker->calls().count("startUpdateWithState"));
    EXPECT_EQ(FlCmdHandler::kVersion, CmdHandler::instance()->getVersion())
        << "without the switch the version commands keep the built-in number";
    // Loading that had been started would have changed the scene by now; the Java update test
    // needs only 0.1 s for it.
    m_director->advance(2.0);
    EXPECT_NE("EnterGame", _registry->getCurSceneName()) << "nothing was loaded";

    // This button closes the layer and hands over to the Java side, through loginWithId with 5.
    press(screen, 204);
    EXPECT_FALSE(shown(screen, "m_pVersionUpdateLayer"));
    const auto handed = maker->calls().named("loginWithId");
    ASSERT_EQ(1u, handed.size());
    EXPECT_EQ(5, handed[0].integer(0));
}

TEST_F(LogoSceneTest, TheJavaUpdateStartsAndItsEndLoadsAndOpensTheLoginScreen) {
    // The same old installation, but this switch value sends the update to the Java side instead
    // of showing the version layer.
    loadZone("120", "2002");
    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    _updater.mustDone = true;
    poll();
    const auto started = maker->calls().named("startUpdateWithState");
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ(0, started[0].integer(0));
    EXPECT_EQ(119u, CmdHandler::instance()->getVersion()) << "the version commands carry the installed code";
    EXPECT_FALSE(shown(screen, "m_pVersionUpdateLayer"));
    // The start of the Java update loads nothing yet; the screen waits for a report.
    EXPECT_EQ(LogoSceneLayer::LOAD_PREPARING, screen->getLoadState());

    // Report 2 ends the update. The state changes within the call, while the change to the login
    // screen is looked for after the clock has moved.
    LogoSceneLayer::updateInfo(2, "");
    EXPECT_EQ(LogoSceneLayer::LOAD_LOADED, screen->getLoadState());
    EXPECT_TRUE(screen->isJavaUpdate());
    m_director->advance(0.1);
    EXPECT_TRUE(tbx::mgr::exists()) << "the game data loaded";
    EXPECT_EQ("EnterGame", _registry->getCurSceneName());
}

TEST_F(LogoSceneTest, JavaProgressReportsMoveTheBarAndTheTexts) {
    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    // The form is percent, colon, done, slash, total. Here 45 goes to the bar as it is, without
    // the 0.9 of the built-in download, and 1200 and 5000 pass through the size texts.
    LogoSceneLayer::updateInfo(4, "45:1200/5000");
    EXPECT_EQ(45, screen->getProgressBar()->getValue());
    EXPECT_EQ("进度:45", text(screen, "downloadInfo1"));
    EXPECT_EQ("1.2K/5.0K", text(screen, "downloadInfo"));
    EXPECT_EQ(LogoSceneLayer::LOAD_UPDATE_DONE, screen->getLoadState());

    // Texts not of the form move nothing; sizes that do not fit only skip the
    // sizes; a percentage with a fraction moves the bar by its whole part.
    struct Case {
        const char* text;
        int bar;
        const char* percent;
        const char* sizes;
    } cases[] = {
        {"", 45, "进度:45", "1.2K/5.0K"},
        {"60", 45, "进度:45", "1.2K/5.0K"},
        {"1:2:3", 45, "进度:45", "1.2K/5.0K"},
        {"x:1/2", 45, "进度:45", "1.2K/5.0K"},
        {"99999999999999999999999:1/2", 45, "进度:45", "1.2K/5.0K"},
        {"-5:1/2", 45, "进度:45", "1.2K/5.0K"},
        {"70:99999999999999999999999/2", 70, "进度:70", "1.2K/5.0K"},
        {"80:1/2/3", 80, "进度:80", "1.2K/5.0K"},
        {"90:2000000/3000000", 90, "进度:90", "2.0M/3.0M"},
        {"45.5:1200/5000", 45, "进度:45.5", "1.2K/5.0K"},
        {"99.95:2000000/3000000", 99, "进度:99.95", "2.0M/3.0M"},
        {"100.0:1200/5000", 100, "进度:100.0", "1.2K/5.0K"},
        {".5:1/2", 100, "进度:100.0", "1.2K/5.0K"},
        {"101.5:1/2", 100, "进度:100.0", "1.2K/5.0K"},
    };
    // The rows build on each other, since a refused text must leave what the row before it showed:
    // 45 stays until the row with 70. A percentage needs a digit before the point, so ".5" is
    // refused, and so are a negative one and 101.5, while 100.0 is the top. For 99.95 the bar
    // takes 99 and the text keeps the fraction. In the row with 70 the first size is too large for
    // 64 bits, so the percentage moves and the sizes stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Report 5 carries the same kind of text as report 4 and moves the same parts of the
        // screen.
        LogoSceneLayer::updateInfo(5, c.text);
        EXPECT_EQ(c.bar, screen->getProgressBar()->getValue());
        EXPECT_EQ(c.percent, text(screen, "downloadInfo1"));
        EXPECT_EQ(c.sizes, text(screen, "downloadInfo"));
    }
    poll();
    EXPECT_FALSE(screen->isPolling()) << "the Java side has the update";
}

TEST_F(LogoSceneTest, JavaReportsOfTheForcedUpdateAndItsFailure) {
    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    // Report 3, the failed update, only raises a toast here; the load state is still the first one
    // when it is checked below.
    LogoSceneLayer::updateInfo(3, "");
    EXPECT_TRUE(toasted("版本更新失败.检查一下网络吧..."));
    // Report 9 changes nothing in the load state.
    LogoSceneLayer::updateInfo(9, "");
    EXPECT_EQ(LogoSceneLayer::LOAD_PREPARING, screen->getLoadState());
    // Report 1 demands the update: it shows the layer and moves the load state on.
    LogoSceneLayer::updateInfo(1, "");
    EXPECT_TRUE(shown(screen, "m_pForceUpLayer"));
    EXPECT_EQ(LogoSceneLayer::LOAD_UPDATE_DONE, screen->getLoadState());
    press(screen, 200);
    EXPECT_FALSE(shown(screen, "m_pForceUpLayer"));
    // The press before closed the layer, so the report is repeated before the second button is
    // tried.
    LogoSceneLayer::updateInfo(1, "");
    press(screen, 201);
    // A tag without a meaning must cause no call, which the count of two below confirms.
    press(screen, 999);
    const auto calls = maker->calls().named("startUpdateWithState");
    ASSERT_EQ(2u, calls.size());
    // Button 200 passes 1 to the Java side and button 201 passes 2; the automatic start in the
    // test above passes 0.
    EXPECT_EQ(1, calls[0].integer(0));
    EXPECT_EQ(2, calls[1].integer(0));
    press(screen, 202);
    EXPECT_EQ(1u, maker->calls().count("loginWithId"));
    // Calls the handler without a sender. There is nothing to compare: the test passes if the call
    // returns, and the wait lets the Java side finish before TearDown.
    screen->forceUpdate(nullptr, 0);
    maker->waitIdle();
}

TEST_F(LogoSceneTest, ASecondEntryReusesTheTableStore) {
    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    LogoSceneLayer::updateInfo(2, "");
    m_director->advance(0.1);
    ASSERT_TRUE(tbx::mgr::exists());
    // The address is kept so that the store after the second loading can be compared with it.
    tbx::mgr* store = tbx::mgr::instance();
    _registry->switchToScene("LoginScene");
    LogoSceneLayer* again = open();
    ASSERT_NE(nullptr, again);
    // The second run goes through the whole loading again, yet must keep the existing store
    // instead of building a new one.
    LogoSceneLayer::updateInfo(2, "");
    m_director->advance(0.1);
    EXPECT_EQ(store, tbx::mgr::instance());
}

// The scripts the loading requires, in real Lua: the table script asks for
// one table and keeps what reaches its "loadtbx".
const char* const kCoreScript = "steps = { 'core' }\n";
// Asks for two tables, but the true in the second call clears the first request, so only sounddata
// may arrive. The function loadtbx is global because the C++ side calls it, and it records both
// the order and the bytes.
const char* const kTbxloadScript = R"(
steps[#steps + 1] = 'tbxload'
ResourceManager:instance():pushLuaTbxLoad('unitstar', true)
ResourceManager:instance():pushLuaTbxLoad('sounddata', true) -- clears the first
handed = {}
function loadtbx(name, bytes)
    steps[#steps + 1] = 'loadtbx ' .. name
    handed[name] = bytes
end
)";
const char* const kMainScript = "steps[#steps + 1] = 'main'\n";

TEST_F(LogoSceneTest, ATableTheScriptsAskForReachesTheirLoadtbx) {
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    // The scripts use ResourceManager, so the modules must be open in this state before the
    // loading runs them.
    app::openLuaModules(L);
    std::filesystem::create_directories(_dir.path() + "framework/util");
    std::ofstream(_dir.path() + "framework/util/core.lua") << kCoreScript;
    std::ofstream(_dir.path() + "tbxload.lua") << kTbxloadScript;
    std::ofstream(_dir.path() + "main.lua") << kMainScript;
    const std::string tables = _dir.path() + "data/datas/tbx/";
    // The same text makes the table file and, further down, the expected bytes.
    const char* const soundText = R"(datas { tbxid: 2 id: 2 filename: "login.ogg" })";
    ZovTest::writeTableFile(tables + "sounddata.tbx", "sounddata", soundText);
    ZovTest::writeTableFile(tables + "unitstar.tbx", "unitstar",
                            "datas { tbxid: 1 id: 1 star_num: 3 grow_value: 1.5 }");
    std::ofstream(tables + "tbx.xml") << "<tbx>\n  <file name=\"pb.unitstar\" path=\"unitstar.tbx\"/>\n"
                                         "  <file name=\"pb.sounddata\" path=\"sounddata.tbx\"/>\n</tbx>\n";
    // The manager lists the installed files when it starts.
    Zov::ResourceManager* resources = Zov::ResourceManager::instance();
    // The engine has to be set before init, which lists the files through it; for the same reason
    // all files are written above.
    resources->setEngine(
        std::make_unique<Zov::DirectoryResourceEngine>(_dir.path(), _dir.path() + "writable/"));
    resources->init();

    LogoSceneLayer* screen = open();
    ASSERT_NE(nullptr, screen);
    LogoSceneLayer::updateInfo(2, "");
    m_director->advance(0.1);
    EXPECT_EQ("EnterGame", _registry->getCurSceneName());
    EXPECT_EQ("login.ogg", tbx::sounddata(2).filename()) << "the store has the table too";

    // Lua saw the scripts in order and, between them, the one table it asked for.
    std::vector<std::string> steps;
    // The table stays on the stack during the loop and each entry is pushed above it and popped
    // again. The first nil ends the list, and the pop after the loop removes the table. If steps
    // is no table, the loop does not run and the comparison below fails.
    lua_getglobal(L, "steps");
    for (int i = 1; lua_istable(L, -1); ++i) {
        lua_rawgeti(L, -1, i);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            break;
        }
        steps.push_back(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    // The order matters: the table is handed over after tbxload has defined loadtbx and before
    // main runs.
    EXPECT_EQ((std::vector<std::string>{"core", "tbxload", "loadtbx sounddata", "main"}), steps);
    lua_getglobal(L, "handed");
    ASSERT_TRUE(lua_istable(L, -1));
    lua_getfield(L, -1, "sounddata");
    size_t length = 0;
    // The length is asked for because the bytes are binary and may contain zeros, where a C string
    // would end. The pointer holds while the value is on the stack, so the copy for the comparison
    // is made before the pop.
    const char* bytes = lua_tolstring(L, -1, &length);
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(ZovTest::tableBytesFromText("sounddata", soundText), std::string(bytes, length))
        << "byte for byte";
    // The bytes lie on top now, so the handed table is at -2.
    lua_getfield(L, -2, "unitstar");
    EXPECT_TRUE(lua_isnil(L, -1)) << "a table the scripts no longer ask for stays on the C++ side";
    // Removes the nil, the bytes and the handed table, which leaves the shared Lua stack as it
    // was.
    lua_pop(L, 3);
    resources->pushLuaTbxLoad("", true);
    // The manager's engine points into this test's temp directory, so it ends before the directory
    // does.
    Zov::ResourceManager::destroy();
}

}  // namespace
