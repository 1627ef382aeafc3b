// The main frame in a session against the loopback gateway: built from the
// layout "MainUIBottom" of assets/layout, entered as the scene "GameMainUi",
// with the entry event run by a real Lua fixture script; the bottom bar's
// clicks on an injected clock, the tab table, the feature host, the routing
// back from a battle and the resource-version watch. What the frame asks of
// the shell and of feature panels is seen through recording services; what
// it sends is read at the gateway.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "Classes/app/AllShellServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Config.h"
#include "GDController.h"
#include "GameDataListener.h"
#include "GameInfo.h"
#include "GameMainUi.h"
#include "HttpDownloadService.h"
#include "HttpServer.h"
#include "LuaModules.h"
#include "MainFrame.h"
#include "NoRewardView.h"
#include "PanelCacheData.h"
#include "PanelMultiplex.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "UnitFightData.h"
#include "characterdata.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "sounddata.pb.h"
#include "support/FileContents.h"
#include "support/HomeCityRows.h"
#include "support/PngFixture.h"
#include "support/ScopedTimeZone.h"
#include "support/TableLoad.h"
#include "userLogoManager.h"

namespace {

// 2015/02/03 09:05:07 UTC.
constexpr int64_t kFixedSeconds = 1422954307;

// Turns a number into the decimal text the recorded call lines are built from. Signed arguments
// convert to unsigned first, so an int of -1 would be recorded as 18446744073709551615, not as
// "-1".
std::string n(uint64_t v) {
    return std::to_string(v);
}

// The shell as the frame sees it: the click clock and the wall clock fixed,
// the sound, notice, CRC and quit-dialog calls and the feature panels' own
// operations recorded in order. The login cache's kicked value is the real one.
class FrameServices : public app::test::AllShellServices, public ZovTest::CallLog {
  public:
    // Answers the same value until a test moves the field, so the time between two clicks is
    // exactly what press() adds and never depends on how fast the test runs.
    uint64_t clickClock() override { return clock; }
    // Sets the seconds and leaves the other fields as WallClock starts them. With the zone set to
    // UTC, an event log line made from it begins "2015/02/03 09:05:07 ".
    mainscreen::WallClock now() override {
        mainscreen::WallClock fixed;
        fixed.seconds = kFixedSeconds;
        return fixed;
    }
    // The loop flag becomes part of the text, so a looped "bgm_main" is recorded as "music
    // bgm_main loop" and a single play as "music bgm_main". Tests compare the whole line.
    void playBackgroundMusic(const std::string& file, bool loop) override {
        record("music " + file + (loop ? " loop" : ""));
    }
    void clearSoundGroup(const std::string& group) override { record("clear " + group); }
    bool noticeState() override { return notice; }
    // The state is stored as well as recorded, so a later noticeState() answers what the frame
    // last set. The entry test reads the record to see that the state is cleared before the notice
    // is shown.
    void setNoticeState(bool state) override {
        notice = state;
        record(std::string("setNoticeState ") + (state ? "1" : "0"));
    }
    int noticeId() override { return noticeIdValue; }
    void showNoticeWithId(int id) override { record("showNoticeWithId " + n(id)); }
    // With realCrc off, the answer is the value a test has put in crcState; with it on, the call
    // goes to the real implementation. The qualified name is needed, as an unqualified call would
    // come back to this override without end. The other CRC overrides follow the same switch.
    int crcDownloadState() override { return realCrc ? ShellDeviceServices::crcDownloadState() : crcState; }
    // Recorded before the switch is looked at, so tests can count the stops whether the fetch is
    // real or played. That count is how they see that the watch has ended and does not end twice.
    void stopDownloadCrcThread() override {
        record("stopDownloadCrcThread");
        if (realCrc) {
            ShellDeviceServices::stopDownloadCrcThread();
        }
    }
    void startDownloadCrcThread() override {
        record("startDownloadCrcThread");
        if (realCrc) {
            ShellDeviceServices::startDownloadCrcThread();
        }
    }
    std::string zovCrc() override { return realCrc ? ShellDeviceServices::zovCrc() : localCrc; }
    std::string downLoadCrc() override { return realCrc ? ShellDeviceServices::downLoadCrc() : serverCrc; }
    void showQuitGameLayer(int kind) override { record("quit " + n(kind)); }
    // This and the panel calls below record and do nothing more. Each line holds the panel's type
    // name and the arguments, so one comparison checks the target, the values and the order;
    // "setPassId EnterBattleTips 101 2" is stage 101 with type 2.
    void enterBattleTipsSetPassId(Panel* panel, int stage, int type) override {
        record("setPassId " + panel->getTypeName() + " " + n(stage) + " " + n(type));
    }
    void taskPanelClick(Panel* panel, int index) override {
        record("click " + panel->getTypeName() + " " + n(index));
    }
    void showUnitFightFinishLayer(const csvrBattle::ActivityEnd&) override {
        record("showUnitFightFinishLayer");
    }
    void heroInfoShowCardOnTab(Panel* panel, uint64_t card, int tab) override {
        record("showCardOnTab " + panel->getTypeName() + " " + n(card) + " " + n(tab));
    }
    void heroInfoLoadEquipFromCache(Panel* panel, int pos, uint64_t card) override {
        record("loadEquipFromCache " + panel->getTypeName() + " " + n(pos) + " " + n(card));
    }
    void monEvoMaterialShowItem(Panel* panel, int item) override {
        record("showItem " + panel->getTypeName() + " " + n(item));
    }
    void equipPromoteSetDaoJuId(Panel* panel, uint32_t id) override {
        record("setDaoJuId " + panel->getTypeName() + " " + n(id));
    }
    void equipPromoteSetThisId(Panel* panel, uint64_t id) override {
        record("setThisId " + panel->getTypeName() + " " + n(id));
    }

    // Starts far above zero so that a test can turn it back without wrapping the unsigned value:
    // the click test reaches 5001700 and then takes off 100000, which leaves 4901700.
    uint64_t clock = 5000000;
    // The update service's CRC fetch and gameconfig's values, not the ones below.
    bool realCrc = false;
    bool notice = false;
    int noticeIdValue = 0;
    // At 1 the watch keeps waiting. WatchTable changes it to 2, 3 or 4 during a run to end the
    // wait, and only 4 leads to a comparison of the two CRC texts.
    int crcState = 1;
    // The two sides of the comparison while realCrc is off. An empty local text is a case of its
    // own: the watch then logs a line and skips the check.
    std::string localCrc;
    std::string serverCrc;
};

// A white picture in the frame cache under each name.
void addFrames(const std::vector<std::string>& names) {
    engine::Image* image = fixtureImage({"WW", "WW"});
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "main-frame-frames");
    // Gives up this function's own reference; it comes after the texture has been made from the
    // image.
    image->release();
    for (const std::string& name : names) {
        // Each name gets a frame object of its own over the one shared texture and the full 2x2
        // rectangle. Tests that must tell two names apart by their picture give them separate
        // rectangles, as FrameNeedsTest does.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(),
                                        engine::Size(2, 2)),
            name);
    }
}

// The position in this array is the number in the member name "teamSprite0" to "teamSprite5".
// Button tags count from 1, so tag 4 selects position 3, "index_zhengzhan", while
// buttonStateWithInx and the lit tab take the position itself.
const char* const kStems[] = {"index_yingxiong", "index_pvp",    "index_fuben",
                              "index_zhengzhan", "index_haoyou", "index_shangcheng"};

// Gives 22 names: the ten listed here and two for each of the six stems. The ending _0 is an icon
// that is not selected and _1 the selected one; the locked-tab test expects _2 on icons 0 and 3.
std::vector<std::string> frameNames() {
    std::vector<std::string> names = {
        "bj_down.png",        "index_up.png",          "index_down.png",  "index_new_di.png",
        "index_new_down.png", "index_yingxiong_2.png", "index_pvp_2.png", "index_zhengzhan_2.png",
        "index_haoyou_2.png", "index_shangdian_2.png"};
    for (const char* stem : kStems) {
        names.push_back(std::string(stem) + "_0.png");
        names.push_back(std::string(stem) + "_1.png");
    }
    return names;
}

// A null node, or one that is not a sprite, answers false rather than crashing, so a member absent
// from the layout fails the expectation that uses it. The name is looked up in the cache at the
// time of the call, so a frame replaced there is compared in its new form.
bool shows(engine::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite != nullptr &&
           sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame));
}

class MainFrameTest : public PropertyRoadTest {
  protected:
    // Functions locked at level 50 (the player is 12); none by default.
    virtual const char* lockedFunctions() const { return ""; }

    // The order matters. The zone, tables and pictures are in place before the base fixture
    // starts, the real services are saved before the recording ones replace them, and the script
    // is loaded before the log-in and before a test enters the scene whose event calls into it.
    void SetUp() override {
        _zone.set("UTC");
        ZovTest::loadTable(tbx::characterdata(),
                           std::string("datas { tbxid: 50 level: 50 exp: 0 exp_sum: 0 MaxStrength: 0 "
                                       "leaderShip: 0 open_new: \"") +
                               lockedFunctions() + "\" }");
        // The row behind the "music bgm_main loop" line that the entry test expects.
        ZovTest::loadTable(tbx::sounddata(), "datas { tbxid: 2 id: 2 filename: \"bgm_main\" }");
        addFrames(frameNames());
        PropertyRoadTest::SetUp();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        // Has to come before the install below: saved afterwards, the copy would hold the
        // recording services, and TearDown() would put back a pointer to an object about to die.
        _shell = MainTest::saveMainServices();
        MainTest::installMainServices(&_services);
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        // The modules are opened before the script runs, so that the script can use them as it
        // loads.
        app::openLuaModules(L);
        const std::string script = ZovTest::readFile(ZOV_TEST_DATA_DIR "/main_frame.lua");
        // Runs the whole script once, which defines mainFrameEntryText among its globals. A script
        // that fails to load stops SetUp() here with the Lua message, and the test body is then
        // not run.
        ASSERT_EQ(0, luaL_dostring(L, script.c_str())) << lua_tostring(L, -1);
        logInRunning();
        settle();
        // Installed last, so _log starts empty and holds none of the lines written during set-up
        // and log-in. The lambda captures this fixture, which is why TearDown() removes the sink
        // before anything else.
        engine::EngineLog::setSink([this](const std::string& line) { _log.push_back(line); });
    }
    // Runs after failed tests too, so it assumes nothing about how far the test came. It undoes
    // what lives in singletons, since those outlast the fixture and would carry a panel, a return
    // name or a guide state into the next test.
    void TearDown() override {
        engine::EngineLog::setSink(nullptr);
        GuiManager* gui = GuiManager::instance();
        // The frame leaves the stage before it is removed from the registry. The switch takes
        // effect on the director's next frame, so the mainLoop call has to stand between this and
        // removePanel.
        gui->switchToScene("gameCityScene");
        engine::Director::getInstance()->mainLoop(0.0f);
        gui->removePanel("GameMainUi");
        // These are panels that single tests open. The loop runs after every test, so names that
        // were not opened are passed as well.
        for (const char* name : {"LoginRewardPanel", "RoleInfo", "EnterBattleTips", "HeroInfoPanel",
                                 "MonEvoMaterialGetPanel", "EquipPromotePart"}) {
            gui->removePanel(name);
        }
        // The entry shows the season end while this flag is set, so it must not reach the next
        // test's entry.
        getUnitFightData()->setShowFinish(false);
        PanelCacheData::instance()->clearPanelCacheData();
        gamedata::instance()->resetPassData();
        GDController::instance()->setButtonAnimateState(-1);
        // Puts the real services back while _services still exists, and before the base fixture
        // takes the session down.
        _shell.restore();
        PropertyRoadTest::TearDown();
    }

    // Enters the main scene (on the director's next frame) and answers the frame.
    GameMainUi* enter() {
        // The one frame run here has a step of zero, so no scheduled time has passed when the test
        // gets the frame: a one-second timer started on entry still has its full second to go. The
        // answer may be null, and tests assert on it before use.
        GuiManager::instance()->switchToScene("GameMainUi");
        engine::Director::getInstance()->mainLoop(0.0f);
        return ZovGuiManager::getPanel<GameMainUi>();
    }
    // Gives messages already sent time to reach the gateway. It stands before a count that must
    // not have grown, where there is no arrival to wait for.
    static void settle() { pumpFor(60); }
    static void advance(float seconds) {
        // Turns seconds into whole frames of 1/64 s, rounding to the nearest: 1.0 gives 64 frames,
        // 63/64 gives 63, and 1/8 gives 8. The step is a power of two, which a float holds
        // exactly, so 64 steps add up to exactly 1.0 and a test can check the frame just before a
        // timer fires.
        for (int frames = static_cast<int>(seconds * 64.0f + 0.5f); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }

    // Counts whole lines that are equal, not lines that contain the text, from the last
    // _log.clear() or from the end of SetUp(). Counting lets a test require "once" as well as "not
    // at all".
    size_t logged(const std::string& line) const {
        size_t count = 0;
        for (const std::string& l : _log) {
            count += l == line ? 1 : 0;
        }
        return count;
    }
    // Counts everything the gateway has received of this type so far. A test about one step
    // therefore takes the count before it and compares afterwards.
    size_t protos(const char* type) const { return _gateway->protoMessages(type).size(); }
    // Asks the fixture script what it noted when the entry event ran. One value is left on the Lua
    // stack either way, the result or the error message, so the single pop keeps the stack level;
    // a nil result reads as empty text.
    std::string luaEntries() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "mainFrameEntryText");
        EXPECT_EQ(0, lua_pcall(L, 0, 1, 0));
        const std::string text = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        return text;
    }

    // A navigation button of that tag pressed on the clock's next reading.
    void press(GameMainUi* frame, int tag, uint64_t after = 1000) {
        // The default step of 1000 ms is well over the 350 ms limit, so presses in a row are all
        // accepted unless a test passes a shorter step. The button is a new one that carries just
        // the tag, which is enough to choose the tab.
        _services.clock += after;
        engine::ControlButton* button = engine::ControlButton::create();
        button->setTag(tag);
        frame->buttonCallback(button, 1);
    }
    // The names from oldest to newest. The host is used without a check, so this needs a frame
    // that has been entered, as has hostAt() below.
    static std::vector<std::string> hostHistory(const GameMainUi* frame) {
        std::vector<std::string> names;
        for (const PanelMultiplex::PanelHistoryData& entry : frame->getMainPanel()->getHistory()) {
            names.push_back(entry.panelName);
        }
        return names;
    }
    // The mode is read from the host's position: (0, 0) is full screen, and (0, 106) is framed,
    // with the host raised by the height of the bottom bar.
    static engine::Vec2 hostAt(const GameMainUi* frame) { return frame->getMainPanel()->getPosition(); }
    // Reads the node's own visible flag, not that of its parents. A member the frame does not have
    // counts as not shown.
    static bool shown(const GameMainUi* frame, const char* member) {
        engine::Node* node = frame->getMember(member);
        return node != nullptr && node->isVisible();
    }
    // A locked function leaves this tip behind, which is how tests tell a refused tab from one
    // that did nothing.
    static bool lockTipShown() { return GuiManager::instance()->getLockedTips() != nullptr; }

    ZovTest::ScopedTimeZone _zone;
    FrameServices _services;
    // Holds the services found at set-up until TearDown() puts them back.
    MainTest::SavedMainServices _shell;
    std::vector<std::string> _log;
};

// --- creation and entry -----------------------------------------------------------

TEST_F(MainFrameTest, CreationBuildsTheEdgesAndAsksForTheRecruitStateOnce) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // The edge pictures are direct children of the frame and not named members, so they are found
    // by their picture. Exactly two are expected, both at the z order for edges.
    int edges = 0;
    for (engine::Node* child : frame->getChildren()) {
        if (shows(child, "bj_down.png")) {
            ++edges;
            EXPECT_EQ(GameMainUi::kEdgeZOrder, child->getZOrder());
        }
    }
    EXPECT_EQ(2, edges);
    EXPECT_FALSE(shown(frame, "m_pVipTagSp"));
    EXPECT_FALSE(shown(frame, "m_pSVipTagSp"));
    // Waits for the first request, then pumps on before counting, so that a second request sent
    // shortly after would be counted too.
    ASSERT_TRUE(_gateway->waitForProto("msg.RecruitData", 3000));
    settle();
    const std::vector<loopservers::Bytes> sent = _gateway->protoMessages("msg.RecruitData");
    ASSERT_EQ(1u, sent.size());
    msg::RecruitData recruit;
    ASSERT_TRUE(recruit.ParseFromArray(sent[0].data(), static_cast<int>(sent[0].size())));
    // The three fields have to be present in the message and zero, which differs from being left
    // out: an absent field would also read as zero, but its has_ call would be false.
    EXPECT_TRUE(recruit.has_lefttime() && recruit.has_recruittoken() && recruit.has_goldnum());
    EXPECT_EQ(0u, recruit.lefttime() + recruit.recruittoken() + recruit.goldnum());

    // The same frame object comes back with the scene: nothing is asked again.
    GuiManager::instance()->switchToScene("gameCityScene");
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(frame, enter());
    settle();
    EXPECT_EQ(1u, protos("msg.RecruitData"));
}

TEST_F(MainFrameTest, HostIsMadeOnTheFirstRefreshAboveTheBottomBar) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    PanelMultiplex* host = frame->getMainPanel();
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(host, frame->getChildByTag(GameMainUi::kHostTag));
    EXPECT_EQ(engine::Size(640, 960), host->getContentSize());
    // The city is already showing at this point, yet the set of names holds just this one. The set
    // is therefore not a list of what the host has opened.
    EXPECT_EQ(std::set<std::string>{"CopyFunEnum"}, host->getPanelNames());
    frame->refreshView();
    EXPECT_EQ(host, frame->getMainPanel()) << "made once";
    // The entry went to the city in full screen, so the host has to be brought back to framed mode
    // before its place above the bar can be read.
    frame->switchToWholeScreen(false);
    EXPECT_EQ(engine::Vec2(0, 106), hostAt(frame));
}

TEST_F(MainFrameTest, EntryRunsInItsOrder) {
    // A gain index other than zero makes the entry open the log-in reward panel. It is set back to
    // 0 right after the entry, because the session object is shared by all tests.
    gamedata::instance()->setGainIndex(3);
    // Starts from a known value, so the 1 read below proves that one entry counts one load.
    SceneMainCharacter::instance()->setLoadCount(0);
    _services.notice = true;
    _services.noticeIdValue = 5;
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    gamedata::instance()->setGainIndex(0);
    const std::vector<std::string> want = {"music bgm_main loop", "clear battle", "clear guide",
                                           "startDownloadCrcThread"};
    // The whole list is compared, in order: the music starts, two sound groups are cleared, then
    // the CRC fetch is started. A call added to the entry or moved within it fails here.
    EXPECT_EQ(want, _services.getCalls());
    EXPECT_FALSE(shown(frame, "memBtn"));
    EXPECT_TRUE(shown(frame, "_normLayer") && shown(frame, "_topUiLayer"));
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    Panel* reward = GuiManager::instance()->getPanel("LoginRewardPanel");
    ASSERT_NE(nullptr, reward);
    // The reward panel hangs on the top layer and not on the frame.
    EXPECT_EQ(top, reward->getParent());
    // The routing ran before the script's event: 13 is open, so the city.
    EXPECT_EQ("GameCity", frame->getCurGameMainUiPanel());
    // The script noted the current panel when its event ran. An event fired before the routing
    // would have found no panel and noted an empty name.
    EXPECT_EQ("GameCity", luaEntries());
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame)) << "full screen";
    EXPECT_EQ(1, SceneMainCharacter::instance()->getLoadCount());

    _services.clearCalls();
    // Runs 63 frames, 0.984375 s, and the notice must still be waiting; the single frame after
    // that completes the second. Together they pin the delay to 1.0 s exactly.
    advance(63.0f / 64.0f);
    EXPECT_EQ(0u, logged("config 1")) << "not before 1.0 s";
    advance(1.0f / 64.0f);
    // Just the first two calls are compared: the notice state goes to 0 before the notice itself
    // is shown.
    EXPECT_EQ((std::vector<std::string>{"setNoticeState 0", "showNoticeWithId 5"}),
              std::vector<std::string>(_services.getCalls().begin(), _services.getCalls().begin() + 2));
    EXPECT_EQ(1u, logged("config temId 5"));
    EXPECT_EQ(1u, logged("config 1"));
    // A further second brings no second line, so the timer does not repeat.
    advance(1.0f);
    EXPECT_EQ(1u, logged("config 1")) << "once";
}

TEST_F(MainFrameTest, EntryWithoutAGainIndexOrNoticeShowsNeither) {
    _services.notice = false;
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("LoginRewardPanel"));
    // The timer runs without a notice too and logs "config 0", but nothing is shown and the line
    // with the id is not written.
    advance(1.0f);
    EXPECT_EQ(0, _services.count("showNoticeWithId 0"));
    EXPECT_EQ(1u, logged("config 0"));
    EXPECT_EQ(0u, logged("config temId 0"));
}

TEST_F(MainFrameTest, ThePendingSeasonEndIsShownOnEntry) {
    // The finish data is an empty message; the flag on the next line is what makes the entry show
    // the layer.
    getUnitFightData()->setFinishInfo(csvrBattle::ActivityEnd());
    getUnitFightData()->setShowFinish(true);
    ASSERT_NE(nullptr, enter());
    EXPECT_EQ(1, _services.count("showUnitFightFinishLayer"));
}

TEST_F(MainFrameTest, BeforeTheFirstRefreshNothingSwitches) {
    // Makes the frame without entering its scene. The first refresh has not run, so there is no
    // host, and each call below has to return without one.
    auto* frame = dynamic_cast<GameMainUi*>(ZovGuiManager::createPanelOnly("GameMainUi"));
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("", frame->getCurGameMainUiPanel());
    frame->mainUISwitchToWithName("PVEList2", false);
    frame->switchToPVE2();
    frame->editTeams(1, 2);
    frame->organizeTeams();
    frame->switchToWholeScreen(true);
    EXPECT_FALSE(frame->goBack());
    EXPECT_EQ("", frame->getCurGameMainUiPanel());
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("PVEList2"));
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("ChangeHero"));
    // Even an accepted click stops at the missing host, with this one log line as the sign.
    press(frame, 3);
    EXPECT_EQ(1u, logged("_funcLayers NULL"));
}

// --- clicks ---------------------------------------------------------------------------------

TEST_F(MainFrameTest, ClicksCloserThan350MsAreIgnored) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    struct Case {
        uint64_t after;
        bool handled;
    };
    // The first accepted click, at clock 5001000; the steps in the table are counted on from it.
    press(frame, 3);
    // Each step is measured from the last accepted click.
    for (const Case& c : {Case{349, false}, Case{1, true}, Case{350, true}, Case{0, false}}) {
        _log.clear();
        press(frame, 3, c.after);
        EXPECT_EQ(c.handled ? 1u : 0u, logged("GameMainUi::buttonCallback")) << c.after;
        EXPECT_EQ(c.handled ? 0u : 1u, logged("亲....点的太快了")) << c.after;
    }
    // A clock that went back is handled.
    _log.clear();
    // The clock is now before the last accepted click. Unsigned subtraction alone would give a
    // huge difference; a signed one would give a negative value and could block clicks for a long
    // time.
    _services.clock -= 100000;
    press(frame, 3, 0);
    EXPECT_EQ(1u, logged("GameMainUi::buttonCallback"));
}

TEST_F(MainFrameTest, AnAcceptedClickClearsTheCachesAndTheTopLayer) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // Fills three places an accepted click has to empty: the panel history cache, the name of the
    // return panel and the children of the top layer.
    PanelCacheData::instance()->addHisData("HeroInfoPanel", Zov::VarType("cardId"), Zov::VarType(7));
    gamedata::instance()->setPassPanelName("PVEList2");
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    top->addChild(engine::Node::create());
    press(frame, 3);
    EXPECT_TRUE(PanelCacheData::instance()->getPanelCacheData().empty());
    EXPECT_EQ("", gamedata::instance()->getPassPanelName());
    EXPECT_TRUE(top->getChildren().empty());
}

// --- the tab table -----------------------------------------------------------------------

TEST_F(MainFrameTest, TabsSwitchTheHost) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    struct Case {
        int tag;
        const char* panel;
        bool full;
    };
    // The city comes last, after the framed tabs, so the sequence checks both changes of mode:
    // from the full-screen entry to framed at tag 2, and back to full screen at tag 1.
    for (const Case& c :
         {Case{2, "MainHeroLayer", false}, Case{3, "CopyFunEnum", false}, Case{4, "PVEList2", false},
          Case{5, "TaskPanel", false}, Case{6, "GachaPanel", false}, Case{12, "MemTest", false},
          Case{1, "GameCity", true}}) {
        press(frame, c.tag);
        EXPECT_EQ(c.panel, frame->getCurGameMainUiPanel()) << c.tag;
        EXPECT_EQ(c.full ? engine::Vec2(0, 0) : engine::Vec2(0, 106), hostAt(frame)) << c.tag;
    }
    // The task tab also selects the panel's first page. The count of 1 shows that no other tab in
    // the table does so.
    EXPECT_EQ(1, _services.count("click TaskPanel 0"));
    // Sent by tag 4. The message has no fields set, so its body is zero bytes long.
    ASSERT_TRUE(_gateway->waitForProto("newmassive.ReqExpeditionPoint", 3000));
    EXPECT_TRUE(_gateway->protoMessages("newmassive.ReqExpeditionPoint")[0].empty()) << "sent empty";
    // Tags without a row in the table: the click is accepted, but the panel on show stays.
    for (int tag : {10, 99}) {
        const std::string before = frame->getCurGameMainUiPanel();
        press(frame, tag);
        EXPECT_EQ(before, frame->getCurGameMainUiPanel()) << tag;
    }
}

TEST_F(MainFrameTest, TheFirstTapOnTab2KeepsTheHistoryAndOtherTabsClearIt) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    const std::vector<std::string> entered = hostHistory(frame);
    ASSERT_EQ(std::vector<std::string>{"GameCity"}, entered);
    press(frame, 2);
    // The city is kept below the heroes, so going back from them leads to it. The press on tag 3
    // then clears both names before adding its own panel.
    EXPECT_EQ((std::vector<std::string>{"GameCity", "MainHeroLayer"}), hostHistory(frame));
    press(frame, 3);
    EXPECT_EQ(std::vector<std::string>{"CopyFunEnum"}, hostHistory(frame)) << "4 is open";
    EXPECT_EQ(3, frame->getCurrentTab());
}

TEST_F(MainFrameTest, TheEventLogNamesTheTabAndTheGuideStateIsSpent) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // The state names the button the guide is animating. A press on tag 3 matches it and sets it
    // to -1; the later press with state 4 does not match and leaves it.
    GDController::instance()->setButtonAnimateState(3);
    press(frame, 3);
    ASSERT_TRUE(_gateway->waitForProto("massive.ClientEventLog", 3000));
    // The newest message is taken, as earlier ones may have arrived too.
    const loopservers::Bytes bytes = _gateway->protoMessages("massive.ClientEventLog").back();
    massive::ClientEventLog log;
    ASSERT_TRUE(log.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    // The fields are the time with a space after it, the role id, "loopback", the player's level
    // 12, the kind of event and the tab's name. The same text goes to the engine log, which is
    // checked below.
    const std::string want = "2015/02/03 09:05:07 ," + GameInfo::getRoleID() + ",loopback,12,UIswitch,副本";
    EXPECT_EQ(want, log.data());
    EXPECT_EQ(1u, logged(want));
    EXPECT_EQ(-1, GDController::instance()->getButtonAnimateState());
    GDController::instance()->setButtonAnimateState(4);
    press(frame, 3);
    EXPECT_EQ(4, GDController::instance()->getButtonAnimateState()) << "another tag keeps it";
}

TEST_F(MainFrameTest, TheProfileIsAddedOnceAboveTheFrame) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    press(frame, 11);
    Panel* info = GuiManager::instance()->getPanel("RoleInfo");
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(frame, info->getParent());
    EXPECT_EQ(GameMainUi::kRoleInfoZOrder, info->getZOrder());
    // This press comes 1000 ms later and is therefore accepted. The panel must be the same object
    // with the same parent, so a repeated click neither builds it again nor moves it.
    press(frame, 11);
    EXPECT_EQ(info, GuiManager::instance()->getPanel("RoleInfo"));
    EXPECT_EQ(frame, info->getParent());
}

TEST_F(MainFrameTest, TabIconsShowTheSelectedFrame) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    press(frame, 4);
    for (int i = 0; i < GameMainUi::kTabCount; ++i) {
        // Tag 4 is position 3, so that icon alone takes the _1 picture and the other five take _0.
        // A tab press thus redraws the whole row and not just the pressed icon.
        const std::string want = std::string(kStems[i]) + (i == 3 ? "_1.png" : "_0.png");
        EXPECT_TRUE(shows(frame->getMember("teamSprite" + std::to_string(i)), want)) << want;
    }
}

TEST_F(MainFrameTest, AnUnknownIconFrameToastsItsNameAndLeavesTheIcon) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // Makes the selected picture of tag 3 unknown to the cache while its unselected picture stays.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("index_fuben_1.png");
    // Empties the waiting messages first, so a toast found below comes from this press.
    notifymanager::instance()->clear();
    press(frame, 3);
    EXPECT_TRUE(shows(frame->getMember("teamSprite2"), "index_fuben_0.png")) << "unchanged";
    bool toasted = false;
    for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
        toasted = toasted || (m.text == "index_fuben_1.png" && m.type == notifymanager::Notify4);
    }
    EXPECT_TRUE(toasted);
    // Puts the name back, as the frame cache is shared by the whole process.
    addFrames({"index_fuben_1.png"});
}

// --- layout and mode -------------------------------------------------------------------

TEST_F(MainFrameTest, SwitchesByNamePlaceTheHostAndRecordHistoryOnce) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // Hides both bars first. The full-screen switch that follows must leave them as they are,
    // while the framed one must bring them back; with visible bars at the start neither could be
    // seen.
    frame->showTopAndBottom(false, false);
    frame->mainUISwitchToWithName("MonsterBag", true);
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame));
    EXPECT_FALSE(shown(frame, "_normLayer")) << "full screen leaves the bars";
    frame->mainUISwitchToWithName("MonsterBag", false);
    EXPECT_EQ(engine::Vec2(0, 106), hostAt(frame));
    EXPECT_TRUE(shown(frame, "_normLayer") && shown(frame, "_topUiLayer"));
    // The second switch names the panel already on top and changes just the mode, so no new
    // history entry is made and going back needs one step, not two.
    EXPECT_EQ((std::vector<std::string>{"GameCity", "MonsterBag"}), hostHistory(frame))
        << "the same panel twice";
}

// --- the panels' declarations and the commands (ui::FrameNeedsOwner, ui::MainFrame) ---

// A panel that declares what it needs of the frame and nothing else.
class DeclaringPanel : public Panel, public ui::FrameNeedsOwner {
  public:
    explicit DeclaringPanel(ui::FrameNeeds needs) : _needs(needs) {}
    // Answers the value given at construction, so the frame reads the same needs each time it
    // asks.
    ui::FrameNeeds frameNeeds() const override { return _needs; }

  private:
    ui::FrameNeeds _needs;
};

class FrameNeedsTest : public MainFrameTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, because it adds these four names with the shared
        // picture and the loop below registers them again.
        MainFrameTest::SetUp();
        // Tabs 2 and 3 lit and unlit each on a picture of its own, so a lit
        // tab is told from an unlit one.
        engine::Image* image = fixtureImage({"WW", "WW"});
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "frame-needs-tabs");
        image->release();
        const char* const names[] = {"index_fuben_0.png", "index_fuben_1.png", "index_zhengzhan_0.png",
                                     "index_zhengzhan_1.png"};
        for (int i = 0; i < 4; ++i) {
            // Cuts the 2x2 picture into four single pixels, one for each name: i = 0 gives (0, 0),
            // 1 gives (1, 0), 2 gives (0, 1) and 3 gives (1, 1). The four frames then differ by
            // their rectangles, though each pixel is white.
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(texture, engine::Rect(i % 2, i / 2, 1, 1), false, engine::Vec2(),
                                            engine::Size(1, 1)),
                names[i]);
        }
    }
    // The entered frame, framed with both bars and tab 2 lit, its host's
    // panel there as the route left it.
    GameMainUi* framed() {
        // The entry ends in the city in full screen, so the framed mode and the lit tab are set by
        // hand to give the tests a fixed start. A failed entry is passed on as null for the caller
        // to assert on.
        GameMainUi* frame = enter();
        if (frame != nullptr) {
            frame->switchToWholeScreen(false);
            frame->buttonStateWithInx(2);
        }
        return frame;
    }
    static DeclaringPanel* panel(ui::FrameNeeds needs) { return ZovTest::make<DeclaringPanel>(needs); }
    // Meant for tabs 2 and 3, which have a separate picture for each state. For other tabs the
    // tests ask getLitTab() instead. The number is the position in kStems, not a button tag.
    static bool lit(const GameMainUi* frame, int tab) {
        return shows(frame->getMember("teamSprite" + std::to_string(tab)),
                     std::string(kStems[tab]) + "_1.png");
    }
};

TEST_F(FrameNeedsTest, ADeclarationIsAppliedOnEntryAndWhatItReplacedComesBackOnExit) {
    struct Case {
        const char* name;
        ui::FrameNeeds needs;
        bool startWhole;
        bool startBars;
        bool whole;  // while the panel is on stage
    };
    // Each row starts in a state the declaration has to change, so both the change and the way
    // back can be seen. The last two rows declare one thing each: bars must not move a full-screen
    // host, and a lit tab must touch neither the mode nor the bars.
    const Case cases[] = {
        {"whole screen", ui::FrameNeeds::wholeScreen(), false, true, true},
        {"framed", ui::FrameNeeds::framed(), true, false, false},
        {"bars only", ui::FrameNeeds().withBars(), true, false, true},
        {"lit tab only", ui::FrameNeeds().withLitTab(4), false, true, false},
    };
    GameMainUi* frame = framed();
    ASSERT_NE(nullptr, frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is set before the bars, because switching to framed mode shows both bars and
        // would undo a row that starts with them hidden.
        frame->switchToWholeScreen(c.startWhole);
        frame->showTopAndBottom(c.startBars, c.startBars);
        frame->buttonStateWithInx(2);
        DeclaringPanel* opened = panel(c.needs);
        ASSERT_NE(nullptr, opened);
        // Nothing else is called on the frame: adding the panel to a host on stage is enough to
        // have its needs applied.
        frame->getMainPanel()->addChild(opened);
        EXPECT_EQ(engine::Vec2(0, c.whole ? 0 : 106), hostAt(frame));
        // The bars are expected if they were there before, if the panel asks for them, or if it
        // asks for framed mode, which brings them. Full screen alone does not hide them: the first
        // row starts with bars and keeps them.
        const bool bars = c.startBars || c.needs.showBars || c.needs.screen == ui::FrameNeeds::Screen::Framed;
        EXPECT_EQ(bars, shown(frame, "_normLayer"));
        EXPECT_EQ(bars, shown(frame, "_topUiLayer"));
        EXPECT_EQ(c.needs.litTab == 4 ? 4 : 2, frame->getLitTab());

        // Taking the panel off brings back the mode, both bars and the lit tab from before it.
        // Each is compared with the row's start values, which also leaves the frame ready for the
        // next row.
        opened->removeFromParent();
        EXPECT_EQ(engine::Vec2(0, c.startWhole ? 0 : 106), hostAt(frame));
        EXPECT_EQ(c.startBars, shown(frame, "_normLayer"));
        EXPECT_EQ(c.startBars, shown(frame, "_topUiLayer"));
        EXPECT_EQ(2, frame->getLitTab());
    }
}

TEST_F(FrameNeedsTest, TheLitBottomButtonIsDrawnAndRedrawnOnExit) {
    GameMainUi* frame = framed();
    ASSERT_NE(nullptr, frame);
    // Checks the start picture, so the changes below cannot pass on an icon that was never drawn.
    ASSERT_TRUE(lit(frame, 2));
    DeclaringPanel* campaign = panel(ui::FrameNeeds().withLitTab(3));
    frame->getMainPanel()->addChild(campaign);
    EXPECT_TRUE(lit(frame, 3));
    EXPECT_FALSE(lit(frame, 2));
    campaign->removeFromParent();
    EXPECT_TRUE(lit(frame, 2));
    EXPECT_FALSE(lit(frame, 3));
}

TEST_F(FrameNeedsTest, APanelThatDeclaresNothingChangesNothing) {
    GameMainUi* frame = framed();
    ASSERT_NE(nullptr, frame);
    frame->switchToWholeScreen(true);
    // The two bars get different values on purpose: a frame that set both alike when the panel
    // enters or leaves would show up. The first argument is _normLayer, the second _topUiLayer.
    frame->showTopAndBottom(false, true);
    Panel* plain = ZovTest::make<Panel>();
    frame->getMainPanel()->addChild(plain);
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame));
    EXPECT_FALSE(shown(frame, "_normLayer"));
    EXPECT_EQ(2, frame->getLitTab());
    plain->removeFromParent();
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame));
    EXPECT_FALSE(shown(frame, "_normLayer"));
    EXPECT_TRUE(shown(frame, "_topUiLayer"));
}

TEST_F(FrameNeedsTest, ALaterChangeOfModeIsNotUndoneByALeavingPanel) {
    GameMainUi* frame = framed();
    ASSERT_NE(nullptr, frame);
    // A new panel takes the host before the old one leaves (a close is
    // deferred): the newcomer's mode stays, declared or not.
    DeclaringPanel* old = panel(ui::FrameNeeds::wholeScreen());
    frame->getMainPanel()->addChild(old);
    Panel* newcomer = ZovTest::make<Panel>();
    frame->getMainPanel()->addChild(newcomer);
    // The old panel declared full screen over a framed start, so undoing it would put the host at
    // (0, 106). With the newcomer already in the host it must stay at (0, 0).
    old->removeFromParent();
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame)) << "an undeclared newcomer keeps the mode";
    newcomer->removeFromParent();

    // A frame command after the declaration wins too.
    frame->switchToWholeScreen(false);
    DeclaringPanel* whole = panel(ui::FrameNeeds::wholeScreen());
    frame->getMainPanel()->addChild(whole);
    // The command asks for the mode the declaration had already set, so nothing moves now. It
    // still takes over: when the declaring panel leaves, the host stays at (0, 0) instead of going
    // back to 106.
    frame->mainUISwitchToWithName("MonsterBag", true);
    whole->removeFromParent();
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame));
}

TEST_F(FrameNeedsTest, StackedDeclarationsComeBackToWhatTheFirstReplaced) {
    GameMainUi* frame = framed();
    ASSERT_NE(nullptr, frame);
    DeclaringPanel* first = panel(ui::FrameNeeds::wholeScreen());
    frame->getMainPanel()->addChild(first);
    // A pop-up over the frame lights tab 5 while the first is on.
    DeclaringPanel* popup = panel(ui::FrameNeeds().withLitTab(5));
    // Added to the frame itself and not to its host, so declarations count wherever under the
    // frame the panel sits.
    frame->addChild(popup);
    EXPECT_EQ(5, frame->getLitTab());
    // The older declaration leaves first. Its full-screen mode stays on while the pop-up is there,
    // and the values from before it are kept until the last one goes.
    first->removeFromParent();
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame)) << "the newest declaration still holds";
    EXPECT_EQ(5, frame->getLitTab());
    popup->removeFromParent();
    // Framed mode and tab 2 are what the first panel replaced. Going back to what the pop-up
    // itself found would have given full screen instead.
    EXPECT_EQ(engine::Vec2(0, 106), hostAt(frame));
    EXPECT_EQ(2, frame->getLitTab());
}

TEST_F(FrameNeedsTest, CommandsReachTheOpenFrameAndWithoutOneDoNothing) {
    GameMainUi* frame = framed();
    ASSERT_NE(nullptr, frame);
    ui::mainFrame().switchTo("MonsterBag", true);
    EXPECT_EQ("MonsterBag", frame->getCurGameMainUiPanel());
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame));
    // The heroes' list asks only for the bars: the host stays where it is.
    ui::mainFrame().switchInPlace("MainHeroLayer");
    EXPECT_EQ("MainHeroLayer", frame->getCurGameMainUiPanel());
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame)) << "in place";
    // Going back opens the bag in framed mode, although it was first opened in full screen: the
    // way back sets a mode of its own and does not repeat the old one.
    EXPECT_TRUE(ui::mainFrame().goBack());
    EXPECT_EQ("MonsterBag", frame->getCurGameMainUiPanel());
    EXPECT_EQ(engine::Vec2(0, 106), hostAt(frame));
    ui::mainFrame().pressButton(3);
    EXPECT_EQ("CopyFunEnum", frame->getCurGameMainUiPanel());
    EXPECT_EQ(3, frame->getCurrentTab());
    // Kept for comparison. The commands below must add and remove nothing while they have no frame
    // to act on.
    const std::vector<std::string> history = hostHistory(frame);

    // No frame installed: nothing is switched, nothing declared is applied.
    ui::MainFrame* route = &ui::mainFrame();
    ui::setMainFrame(nullptr);
    ui::mainFrame().switchTo("MonsterBag", true);
    ui::mainFrame().switchInPlace("MainHeroLayer");
    EXPECT_FALSE(ui::mainFrame().goBack());
    EXPECT_FALSE(ui::mainFrame().turnToGameScene(101));
    DeclaringPanel* whole = panel(ui::FrameNeeds::wholeScreen());
    // With no route installed the full-screen need goes unheard. The host is at (0, 106) before
    // and after, which the position check below confirms.
    frame->getMainPanel()->addChild(whole);
    whole->removeFromParent();
    ui::setMainFrame(route);
    EXPECT_EQ(history, hostHistory(frame));
    EXPECT_EQ(engine::Vec2(0, 106), hostAt(frame));

    // The route installed but the frame gone from the registry: the same.
    frame->retain();
    GuiManager::instance()->removePanel("GameMainUi");
    ui::mainFrame().switchTo("MonsterBag", true);
    EXPECT_FALSE(ui::mainFrame().goBack());
    EXPECT_FALSE(ui::mainFrame().turnToGameScene(101));
    EXPECT_EQ(history, hostHistory(frame));
    EXPECT_EQ(engine::Vec2(0, 106), hostAt(frame));
    frame->release();
}

TEST_F(MainFrameTest, CityModeLayersAndBackgrounds) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    frame->setCityMode(true);
    // In city mode the host lies behind the bars, at z order -1. In normal mode it is at 2, above
    // the top layer's 1, and the colour background and the plain bar pictures are back.
    EXPECT_EQ(-1, frame->getMainPanel()->getZOrder());
    EXPECT_FALSE(shown(frame, "colorBkg"));
    EXPECT_TRUE(shows(frame->getMember("topBkgSprite"), "index_new_di.png"));
    EXPECT_TRUE(shows(frame->getMember("downBkgSprite"), "index_new_down.png"));
    frame->setCityMode(false);
    EXPECT_EQ(2, frame->getMainPanel()->getZOrder());
    EXPECT_EQ(1, frame->getMember("_topUiLayer")->getZOrder());
    EXPECT_TRUE(shown(frame, "colorBkg"));
    EXPECT_TRUE(shows(frame->getMember("topBkgSprite"), "index_up.png"));
    EXPECT_TRUE(shows(frame->getMember("downBkgSprite"), "index_down.png"));
}

TEST_F(MainFrameTest, SweepTipsAreCentredOnTheTopLayerWithTheirType) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    _services.clearCalls();
    // The stage goes through unchanged but the type does not: 7 arrives as 2, while 3 stays 3.
    frame->saoDangAction(101, 7);
    frame->saoDangAction(102, 3);
    EXPECT_EQ(
        (std::vector<std::string>{"setPassId EnterBattleTips 101 2", "setPassId EnterBattleTips 102 3"}),
        _services.getCalls());
    Panel* tips = GuiManager::instance()->getPanel("EnterBattleTips");
    ASSERT_NE(nullptr, tips);
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    EXPECT_EQ(top, tips->getParent());
    // The tips were asked for twice, yet they may appear just once among the children: the second
    // call uses the panel that is already there.
    int count = 0;
    for (engine::Node* child : top->getChildren()) {
        count += child == tips ? 1 : 0;
    }
    EXPECT_EQ(1, count);
    const engine::Size outer = top->getContentSize();
    const engine::Size inner = tips->getContentSize();
    // Half of what the outer size has over the inner one, on both axes, puts the panel in the
    // middle when it is placed by its lower left corner.
    EXPECT_EQ(engine::Vec2((outer.width - inner.width) / 2, (outer.height - inner.height) / 2),
              tips->getPosition());
}

TEST_F(MainFrameTest, TheDavOzediMapAsksForItsMercenaries) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    frame->switchToRedBattle();
    ASSERT_TRUE(_gateway->waitForProto("Union.ReqRedCliffMer", 3000));
    // The request carries no fields, so the body received is empty.
    EXPECT_TRUE(_gateway->protoMessages("Union.ReqRedCliffMer")[0].empty());
    EXPECT_EQ("RedCliffMapLayer", frame->getCurGameMainUiPanel());
    EXPECT_EQ(engine::Vec2(0, 0), hostAt(frame));
}

// --- return from a battle ------------------------------------------------------------

TEST_F(MainFrameTest, ReturnRoutes) {
    struct Case {
        const char* name;
        const char* shows;
        bool full;
    };
    // Most names lead to the panel of the same name, in the mode of the third column. The last row
    // is a name without a route and takes the fallback, which is the city here because function 13
    // is open.
    const Case cases[] = {
        {"MonEvoStartPanel", "MonEvoStartPanel", false},
        {"PvpMatchList", "PvpMatchList", true},
        {"MonsterBag", "MonsterBag", false},
        {"GachaPanel", "GachaPanel", false},
        {"CopyMainFun", "CopyMainFun", true},
        {"ElitePassLayer", "ElitePassLayer", true},
        {"CardHandbookLayer", "CardHandbookLayer", false},
        {"NewEquipMainPanel", "NewEquipMainPanel", true},  // the page makes the frame full screen
        {"CopyFunEnum", "CopyFunEnum", false},
        {"RobInfoLayer", "RobInfoLayer", true},
        {"MainHeroLayer", "MainHeroLayer", false},
        {"SoloBattleLayer", "SoloBattleLayer", false},
        {"UnitFightMainLayer", "UnitFightMainLayer", true},
        {"Nowhere", "GameCity", true},
    };
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    for (const Case& c : cases) {
        // Each row starts from a framed panel that is not in the table, so a route that did
        // nothing would leave a name no row expects. The framed start also makes the full-screen
        // rows show a real change.
        frame->mainUISwitchToWithName("MonDeveStartPanel", false);
        // The panels shown before may keep history records (the recruit
        // panel's tab); these routes are the ones without a history.
        PanelCacheData::instance()->clearPanelCacheData();
        gamedata::instance()->setPassPanelName(c.name);
        frame->SwithFromGameScene();
        EXPECT_EQ(c.shows, frame->getCurGameMainUiPanel()) << c.name;
        EXPECT_EQ(c.full ? engine::Vec2(0, 0) : engine::Vec2(0, 106), hostAt(frame)) << c.name;
        // The chapter screen and the rob main panel record themselves again
        // as they enter; the reset clears the others.
        const bool records = std::string(c.name) == "CopyMainFun" || std::string(c.name) == "RobInfoLayer";
        EXPECT_EQ(records ? std::string(c.name) : std::string(), gamedata::instance()->getPassPanelName())
            << c.name;
    }
}

TEST_F(MainFrameTest, ReturnToTheCampaignListSelectsItsIcon) {
    // Set before the entry, so the routing is done by the entry itself and not by a direct call to
    // SwithFromGameScene() as in the table above.
    gamedata::instance()->setPassPanelName("PVEList2");
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("PVEList2", frame->getCurGameMainUiPanel());
    EXPECT_EQ(engine::Vec2(0, 106), hostAt(frame));
    EXPECT_TRUE(shows(frame->getMember("teamSprite3"), "index_zhengzhan_1.png"));
    EXPECT_TRUE(shows(frame->getMember("teamSprite1"), "index_pvp_0.png"));
    // The name was consumed: the next entry takes the last row.
    GuiManager::instance()->switchToScene("gameCityScene");
    engine::Director::getInstance()->mainLoop(0.0f);
    ASSERT_EQ(frame, enter());
    EXPECT_EQ("GameCity", frame->getCurGameMainUiPanel());
}

TEST_F(MainFrameTest, ReturnToTheGearPromotionResetsItsValuesEvenWithoutThePanel) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    gamedata* session = gamedata::instance();
    // Any nonzero values would show the reset. The second id, 2 to the 40th or 1099511627776, does
    // not fit in 32 bits, so the record below also proves it is passed on whole.
    session->setDaoJuId(3001);
    session->setThisId(1ull << 40);
    session->setPassPanelName("EquipPromotePart");
    _services.clearCalls();
    frame->SwithFromGameScene();
    EXPECT_EQ((std::vector<std::string>{"setDaoJuId EquipPromotePart 3001",
                                        "setThisId EquipPromotePart " + n(1ull << 40)}),
              _services.getCalls());
    // Both ids are used up by the return, and the third value is set to 1 to mark it.
    EXPECT_EQ(0u, session->getDaoJuId());
    EXPECT_EQ(0u, session->getThisId());
    EXPECT_EQ(1u, session->getBack2Equip());

    // A name the registry cannot build: the values are reset all the same.
    _services.clearCalls();
    GuiManager::instance()->removePanel("EquipPromotePart");
    session->setDaoJuId(5);
    session->setBack2Equip(0);
    frame->getMainPanel()->cleanHistory();
    GuiManager::instance()->getOpenPanels();
    session->setPassPanelName("EquipPromotePart");
    // Takes the host away, so no panel is opened and no call recorded. The reset must not depend
    // on that: the 5 still becomes 0 and the mark 1 again.
    frame->setMainPanel(nullptr);
    frame->SwithFromGameScene();
    EXPECT_TRUE(_services.getCalls().empty());
    EXPECT_EQ(0u, session->getDaoJuId());
    EXPECT_EQ(1u, session->getBack2Equip());
}

TEST_F(MainFrameTest, ElitePassGetsTheChapterOfTheLastStage) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    gamedata::instance()->setChapterId(7);
    gamedata::instance()->setPassPanelName("ElitePassLayer");
    frame->SwithFromGameScene();
    EXPECT_EQ("ElitePassLayer", frame->getCurGameMainUiPanel());
    // The chapter is read once: after the route it is 0, so a later return does not get the 7
    // again.
    EXPECT_EQ(0, gamedata::instance()->getChapterId()) << "consumed";
}

TEST_F(MainFrameTest, HistoryIsRebuiltAndTheHeroPanelReopenedWithItsStarMaterial) {
    PanelCacheData* cache = PanelCacheData::instance();
    // Records are listed from oldest to newest, and the three for the hero panel count as one
    // history entry. Its keys decide how the panel is reopened: the page, the card and the
    // material.
    cache->addHisData("MonsterBag", Zov::VarType("x"), Zov::VarType(1));
    cache->addHisData("OrgTeams", Zov::VarType("x"), Zov::VarType(1));
    // Too large for 32 bits, so the text expected below also shows that the card id survives the
    // cache at full width.
    const uint64_t card = 1ull << 40;
    cache->addHisData("HeroInfoPanel", Zov::VarType("panelSwitch"), Zov::VarType(51));
    cache->addHisData("HeroInfoPanel", Zov::VarType("cardId"),
                      Zov::VarType(static_cast<unsigned long long>(card)));
    cache->addHisData("HeroInfoPanel", Zov::VarType("starMaterialId"), Zov::VarType(9001));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ((std::vector<std::string>{"MonsterBag", "OrgTeams", "HeroInfoPanel"}), hostHistory(frame));
    EXPECT_EQ("HeroInfoPanel", frame->getCurGameMainUiPanel());
    const std::vector<std::string> want = {"showCardOnTab HeroInfoPanel " + n(card) + " 51",
                                           "showItem MonEvoMaterialGetPanel 9001"};
    std::vector<std::string> calls;
    // Keeps the calls whose text has "Panel" in it. The music, sound group and CRC calls that
    // every entry makes do not, so the list holds just what was asked of the two panels, in order.
    for (const std::string& call : _services.getCalls()) {
        if (call.find("Panel") != std::string::npos) {
            calls.push_back(call);
        }
    }
    EXPECT_EQ(want, calls);
    Panel* hero = GuiManager::instance()->getPanel("HeroInfoPanel");
    Panel* material = GuiManager::instance()->getPanel("MonEvoMaterialGetPanel");
    ASSERT_NE(nullptr, hero);
    ASSERT_NE(nullptr, material);
    // The material panel hangs on the hero panel and is centred on it, not on the screen.
    EXPECT_EQ(hero, material->getParent());
    EXPECT_EQ(engine::Vec2((hero->getContentSize().width - material->getContentSize().width) / 2,
                           (hero->getContentSize().height - material->getContentSize().height) / 2),
              material->getPosition());
    // The rebuilt history works like one made by hand: three entries allow two steps back, and the
    // third answers false because nothing lies below the oldest.
    EXPECT_TRUE(frame->goBack());
    EXPECT_EQ("OrgTeams", frame->getCurGameMainUiPanel());
    EXPECT_TRUE(frame->goBack());
    EXPECT_EQ("MonsterBag", frame->getCurGameMainUiPanel());
    EXPECT_FALSE(frame->goBack());
}

TEST_F(MainFrameTest, AStarMaterialEntryWithoutACardSwitchesButLoadsNoCard) {
    // The same records as above but for the card. The page is still switched and the material
    // still opened, with a card id of 0 in the call.
    PanelCacheData* cache = PanelCacheData::instance();
    cache->addHisData("HeroInfoPanel", Zov::VarType("panelSwitch"), Zov::VarType(51));
    cache->addHisData("HeroInfoPanel", Zov::VarType("starMaterialId"), Zov::VarType(9001));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("HeroInfoPanel", frame->getCurGameMainUiPanel());
    std::vector<std::string> calls;
    for (const std::string& call : _services.getCalls()) {
        if (call.find("Panel") != std::string::npos) {
            calls.push_back(call);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"showCardOnTab HeroInfoPanel 0 51",
                                        "showItem MonEvoMaterialGetPanel 9001"}),
              calls)
        << "the switch and its material, no card 0";
}

TEST_F(MainFrameTest, AHeroEntryWithAnEquipmentSlotReopensIt) {
    PanelCacheData* cache = PanelCacheData::instance();
    // The id is stored as a plain unsigned value here and as a 64-bit one in the test above; both
    // are read back as the card.
    cache->addHisData("HeroInfoPanel", Zov::VarType("cardId"), Zov::VarType(77u));
    cache->addHisData("HeroInfoPanel", Zov::VarType("equipPos"), Zov::VarType(3));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // A slot without a page leads to the equipment call with slot 3 and card 77, in place of the
    // call that switches the page.
    EXPECT_EQ(1, _services.count("loadEquipFromCache HeroInfoPanel 3 77"));
    EXPECT_EQ(0, _services.count("showCardOnTab HeroInfoPanel 77 51"));
}

TEST_F(MainFrameTest, ANewestEntryOfAnotherClassOpensNothing) {
    PanelCacheData* cache = PanelCacheData::instance();
    cache->addHisData("MonsterBag", Zov::VarType("x"), Zov::VarType(1));
    cache->addHisData("OrgTeams", Zov::VarType("x"), Zov::VarType(1));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // The older record is put into the history, but the newest is neither opened nor listed, as it
    // is not the hero panel. Nothing is on show, and the current name is empty.
    EXPECT_EQ("", frame->getCurGameMainUiPanel());
    EXPECT_EQ(std::vector<std::string>{"MonsterBag"}, hostHistory(frame));
}

TEST_F(MainFrameTest, LeavingForABattleAndComingBackShowsTheReturnPanel) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    frame->mainUISwitchToWithName("MonsterBag", false);
    Panel* tip = GuiManager::instance()->getOrCreatePanel("EquipTips");
    ASSERT_NE(nullptr, tip);
    // A tip on the top layer, to see that leaving for a battle hides what is open there.
    GuiManager::instance()->getTopUILayer()->addChild(tip);
    // The stage panel records itself as the return panel, then leaves.
    gamedata::instance()->setPassPanelName("PVEList2");
    frame->turnToGameScene(101);
    EXPECT_TRUE(frame->getMainPanel()->getHistory().empty());
    EXPECT_FALSE(tip->isVisible());
    // Runs 32 frames, so the steps that are spread over time can run before the command is waited
    // for.
    advance(0.5f);
    ASSERT_TRUE(_gateway->waitForCommand(2036, 3000));
    // The other commands of the session are in the same list, so the number is checked first. The
    // stage is read as a 32-bit little-endian value at byte 10 of the body.
    for (const loopservers::Received& r : _gateway->gameCommands()) {
        if (loopservers::commandId(r.body) == 2036) {
            EXPECT_EQ(101u, le32(r.body, 10)) << "the stage asked for";
        }
    }
    if (auto* top = dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer())) {
        top->clearSceneReplace(false);
    }
    // The battle's scene, then the main scene again with the same frame.
    GuiManager::instance()->switchToScene("gameMapScene");
    engine::Director::getInstance()->mainLoop(0.0f);
    ASSERT_EQ(frame, enter());
    EXPECT_EQ("PVEList2", frame->getCurGameMainUiPanel());
    EXPECT_TRUE(shows(frame->getMember("teamSprite3"), "index_zhengzhan_1.png"));
    EXPECT_EQ("", gamedata::instance()->getPassPanelName());
}

// --- the resource-version watch ----------------------------------------------------------

TEST_F(MainFrameTest, WatchTable) {
    userLogoManager::instance()->setkickuserCrc("");
    struct Case {
        int state;
        const char* local;
        const char* server;
        const char* kicked;
        const char* logs;  // the last line, "" for none after the CRC line
        bool kicks;
    };
    // States 2 and 3 end the watch without a comparison. In state 4 the checks are an empty local
    // text, a server text of "1", a server text already kicked for, and then equality. Just the
    // last row passes them all with different texts, and it alone shows the quit dialog, drops the
    // connection and stores the server's text.
    const Case cases[] = {
        {2, "a", "b", "", "", false},
        {3, "a", "b", "", "", false},
        {4, "", "b", "", "第一次进 不进行校验", false},
        {4, "a", "1", "", "不进行校验", false},
        {4, "a", "b", "b", "CRC ALREADE KICK ONCE", false},
        {4, "a", "a", "", "", false},
        {4, "a", "b", "", "CRC COMPARE ERROR", true},
    };
    for (const Case& c : cases) {
        // Logs in again if a row before this one has dropped the connection; otherwise the running
        // session is used on.
        ASSERT_TRUE(GameState::get() == GameState::Run || logIn());
        // State 1 has to be set before the entry, so the new watch starts out waiting instead of
        // reading the result of the row before.
        _services.crcState = 1;
        _services.localCrc = c.local;
        _services.serverCrc = c.server;
        userLogoManager::instance()->setkickuserCrc(c.kicked);
        // Leaves the main scene, because entering it is what starts a watch and the frame object
        // is the same for all rows.
        GuiManager::instance()->switchToScene("gameCityScene");
        engine::Director::getInstance()->mainLoop(0.0f);
        GameMainUi* frame = enter();
        ASSERT_NE(nullptr, frame);
        // Drops the records of the entry, so the counts below belong to the watch alone.
        _services.clearCalls();
        _log.clear();
        advance(2.0f);
        EXPECT_EQ(0, _services.count("stopDownloadCrcThread")) << "waits while the fetch runs";
        _services.crcState = c.state;
        advance(1.0f);
        EXPECT_EQ(1, _services.count("stopDownloadCrcThread")) << c.state << c.server;
        const bool checked = c.state == 4;
        EXPECT_EQ(checked ? 1u : 0u, logged(std::string("zov Crc:") + c.local + " DownCrc:" + c.server));
        if (*c.logs != '\0') {
            EXPECT_EQ(1u, logged(c.logs)) << c.logs;
        }
        EXPECT_EQ(c.kicks ? 1 : 0, _services.count("quit 8")) << c.server;
        // A kick stores the server's text, which is what stops a second one. Without a kick the
        // stored text must stay as the row set it.
        EXPECT_EQ(c.kicks ? std::string(c.server) : std::string(c.kicked),
                  userLogoManager::instance()->getkickuserCrc());
        EXPECT_EQ(!c.kicks, CmdHandler::instance()->connected()) << c.server;
        advance(2.0f);
        EXPECT_EQ(1, _services.count("stopDownloadCrcThread")) << "the watch stopped";
    }
    // The next entry with the same server value drops nothing.
    ASSERT_TRUE(logIn());
    GuiManager::instance()->switchToScene("gameCityScene");
    engine::Director::getInstance()->mainLoop(0.0f);
    ASSERT_NE(nullptr, enter());
    _log.clear();
    _services.clearCalls();
    advance(1.0f);
    EXPECT_EQ(1u, logged("CRC ALREADE KICK ONCE"));
    EXPECT_EQ(0, _services.count("quit 8"));
    EXPECT_TRUE(CmdHandler::instance()->connected());
    userLogoManager::instance()->setkickuserCrc("");
}

TEST_F(MainFrameTest, InAZeroIncomePeriodTheLineUpTabShowsOnlyTheCountdown) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // Puts another panel on show first, so it can be seen that the refused tab leaves it in place.
    press(frame, 3);
    SceneMainCharacter* player = SceneMainCharacter::instance();
    // A period of 3600000 ms, one hour, counted from the load time set to the present on the next
    // line, so the press falls well inside it.
    player->setZeroInfo(3600u * 1000u);
    player->setLoadTime(gameDataListener().serverMsTime());
    // Lets the event log of the first press arrive before the count is taken; otherwise it could
    // be mistaken for one from the second.
    settle();
    const size_t logs = protos("massive.ClientEventLog");
    press(frame, 2);
    // Ended right after the press, before the first assertion that could leave the test, because
    // the character object is shared.
    player->setZeroInfo(0);
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    ASSERT_EQ(1u, top->getChildrenCount());
    EXPECT_EQ(TopUILayer::kNoRewardViewTag, top->getChildren()[0]->getTag());
    EXPECT_EQ("CopyFunEnum", frame->getCurGameMainUiPanel());
    settle();
    EXPECT_EQ(logs, protos("massive.ClientEventLog")) << "a stop writes no event log";
}

// The watch over the update service's real CRC fetch from a loopback HTTP
// server, against the zone's local CRC text.
TEST_F(MainFrameTest, TheWatchFetchesTheZoneCrcAndKicksOnceOnAMismatch) {
    httpserver::Server cdn;
    ASSERT_TRUE(cdn.start());
    const char* const crcPath = "/jadri/getzov/getcrc.php";
    cdn.set(crcPath, httpserver::Reply::ok("crc-server-2"));
    const std::string zones =
        "<zov><map var=\"zone\" key=\"id\"><zone id=\"5\" name=\"z\" noticeid=\"0\" "
        "state=\"0\" statenew=\"5\"/></map></zov>";
    // Serves the zone text for "zov.xml" and null for other names, so no other configuration is
    // found.
    config::init([&zones](config::Doc& doc, const char* name) -> config::Node {
        return std::string(name) == "zov.xml" ? config::parse_document(doc, zones.data(), zones.size())
                                              : nullptr;
    });
    gameconfig* flags = gameconfig::instance();
    flags->setzone(5);
    flags->setZovCrc("crc-local-1");
    userLogoManager::instance()->setkickuserCrc("");
    Zov::HttpDownloadService* service = Zov::HttpDownloadService::instance();
    service->setEndpoints({"", "", cdn.url(crcPath)});
    service->Initial(nullptr);
    // Has to be on before the entry, which starts the fetch: from here the CRC calls go to the
    // real update service and to gameconfig's local text.
    _services.realCrc = true;

    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // Two clocks are needed. The frames move the watch and the sleep gives the real HTTP answer
    // time to arrive. The loop ends at the first kick, or after 100 rounds, which are 12.5 s of
    // frame time and at least 2 s of real time.
    for (int i = 0; i < 100 && _services.count("quit 8") == 0; ++i) {
        advance(1.0f / 8.0f);
        usleep(20000);
    }
    EXPECT_EQ(1, _services.count("quit 8"));
    EXPECT_EQ(1u, logged("zov Crc:crc-local-1 DownCrc:crc-server-2"));
    EXPECT_EQ(1u, logged("CRC COMPARE ERROR"));
    EXPECT_EQ("crc-server-2", userLogoManager::instance()->getkickuserCrc());
    EXPECT_FALSE(CmdHandler::instance()->connected());
    // One fetch for one entry, although the watch looked at its state many times. The query holds
    // the zone set above.
    ASSERT_EQ(1u, cdn.count(crcPath));
    EXPECT_EQ("zoneid=5", cdn.requests().front().query);
    // The services stop forwarding before the update service is destroyed, so the calls of the
    // tear-down do not reach it. The server is stopped last, once nothing can ask it any more.
    _services.realCrc = false;
    userLogoManager::instance()->setkickuserCrc("");
    flags->setZovCrc("");
    Zov::HttpDownloadService::destroy();
    cdn.stop();
}

// --- locked functions ------------------------------------------------------------------

class LockedMainFrameTest : public MainFrameTest {
  protected:
    // Function 13 decides between the city and the heroes on entry, and 4 decides whether tab 3
    // clears the history. The tests below press the tabs these numbers lock.
    const char* lockedFunctions() const override { return "13,8,4,12,24"; }
};

TEST_F(LockedMainFrameTest, ALockedCampaignTabRedrawsTheIconsShowsTheTipAndSendsNothing) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // Taken before the press, since just the difference counts.
    const size_t logs = protos("massive.ClientEventLog");
    press(frame, 4);
    // Locked tabs get the _2 picture, and the refused press leaves the rest unselected instead of
    // keeping the old selection.
    EXPECT_TRUE(shows(frame->getMember("teamSprite3"), "index_zhengzhan_2.png"));
    EXPECT_TRUE(shows(frame->getMember("teamSprite0"), "index_yingxiong_2.png"));
    for (int i : {1, 2}) {
        EXPECT_TRUE(
            shows(frame->getMember("teamSprite" + std::to_string(i)), std::string(kStems[i]) + "_0.png"))
            << "none selected";
    }
    EXPECT_TRUE(lockTipShown());
    // The tab number changes even though the panel does not, so getCurrentTab() tells the last tab
    // pressed and not the one on show.
    EXPECT_EQ(4, frame->getCurrentTab());
    // Gives a message sent by mistake time to arrive before the two counts are read.
    settle();
    EXPECT_EQ(0u, protos("newmassive.ReqExpeditionPoint"));
    EXPECT_EQ(logs, protos("massive.ClientEventLog"));
}

TEST_F(LockedMainFrameTest, LockedTabsKeepTheHost) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // 13 locked: the entry routes to the heroes in normal mode.
    EXPECT_EQ("MainHeroLayer", frame->getCurGameMainUiPanel());
    EXPECT_EQ(engine::Vec2(0, 106), hostAt(frame));
    EXPECT_FALSE(frame->isCityMode());
    const std::vector<std::string> history = hostHistory(frame);
    press(frame, 1);
    EXPECT_EQ(history, hostHistory(frame)) << "tab 1 clears only with 13 open";
    // Tab 3 itself is open and its panel appears. The lock on function 4 just keeps the history
    // from being cleared, so the panel is added behind the earlier entries.
    press(frame, 3);
    std::vector<std::string> kept = history;
    kept.push_back("CopyFunEnum");
    EXPECT_EQ(kept, hostHistory(frame)) << "tab 3 clears only with 4 open";
    for (int tag : {1, 5, 6}) {
        press(frame, tag);
        EXPECT_EQ("CopyFunEnum", frame->getCurGameMainUiPanel()) << tag;
        EXPECT_TRUE(lockTipShown()) << tag;
    }
    // A switch by name is held back by the lock as well, whereas the same name as a return panel
    // is opened below.
    frame->mainUISwitchToWithName("Recharge", false);
    EXPECT_EQ("CopyFunEnum", frame->getCurGameMainUiPanel());
    gamedata::instance()->setPassPanelName("Recharge");
    frame->SwithFromGameScene();
    EXPECT_EQ("Recharge", frame->getCurGameMainUiPanel()) << "the return route opens it";
}

}  // namespace
