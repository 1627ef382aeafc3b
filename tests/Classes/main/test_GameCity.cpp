// The home city in a session against the loopback gateway: built from the
// layout "City" of assets/layout over fixture rows of city_main, entered on
// the running scene, its Lua globals answered by a real fixture script. What
// it asks of the shell is seen through recording services; what it sends is
// read at the gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "CCExtSprite.h"
#include "CitySmallControl.h"
#include "Classes/app/AllShellServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "CoverBtn.h"
#include "FriendManager.h"
#include "GameCity.h"
#include "GameMainUi.h"
#include "Get_CaiWenJi_main.pb.h"
#include "GlobalTimer.h"
#include "LabelDrawing.h"
#include "LegionData.h"
#include "LuaModules.h"
#include "MakeMoneyTreeManager.h"
#include "MissionDailyPanels.h"
#include "PanelMultiplex.h"
#include "RobCmds.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "XunBaoManager.h"
#include "characterdata.pb.h"
#include "city_main.pb.h"
#include "daily_mission_main.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "friends_settings.pb.h"
#include "gamedata.h"
#include "global_timemain.pb.h"
#include "mission_data.pb.h"
#include "newmassive.pb.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/JavaCallRecord.h"
#include "platform/JniSupport.h"
#include "support/FileContents.h"
#include "support/PngFixture.h"
#include "support/ScopedTimeZone.h"
#include "support/TableLoad.h"

namespace {

// Drives the city through its public calls and reads the effects from five places: the nodes it
// shows, the calls recorded by the services, the log lines caught by the sink, the call counts
// kept by the Lua script and the commands that reached the gateway. A test loads its tables and
// sets the player before it builds the city, because building already reads the tier and its row.
// It then either puts a bare city on the running scene or enters the whole main frame with a city
// in its host. Managers, tables, the frame cache and the stored values are shared by the process,
// so what one test sets must be put back in the tear-down. Where a test expects that nothing was
// sent, it pumps first, so that a stray command has time to arrive.
const char* const kArt[] = {"gd.png", "mj.png", "yd.png", "tjp.png", "sj.png", "ty.png", "jt.png"};

// The shell as the city sees it: the cached login name, the review, payment
// and platform answers set by the test; the quit dialog, the Java hand-over,
// the feedback screen and the SDK asks recorded in order.
class CityServices : public app::test::AllShellServices, public ZovTest::CallLog {
  public:
    // The stored tier's key used in the tests, "testeruser_city_level", begins with this name, so
    // the two have to change together.
    std::string cacheThirdLoadName() override { return "tester"; }
    bool isReview() override { return review; }
    bool isPaymodelOk() override { return pay; }
    int loginPlatform() override { return platform; }
    void showQuitGameLayer(int kind) override { record("quit " + std::to_string(kind)); }
    // With realPlatform set the call goes on to the shell's own hand-over and nothing is recorded
    // here, so such a test reads the maker platform's calls instead. Otherwise code 1 with the
    // text "abc" is recorded as "java 1 abc".
    void pushDataCPlusToJava(int code, const std::string& text) override {
        if (realPlatform) {
            ShellMainServices::pushDataCPlusToJava(code, text);
            return;
        }
        record("java " + std::to_string(code) + " " + text);
    }
    void feedbackAction() override {
        if (realPlatform) {
            ShellPublisherServices::feedbackAction();
            return;
        }
        record("feedback");
    }
    void sdkProfile(int platform) override { record("profile " + std::to_string(platform)); }
    void sdkFriendsDetain(int platform) override { record("friends " + std::to_string(platform)); }
    // Records the arguments and then still runs the real entry, so a test can check both the
    // request and the shop panel that opens from it. Arguments 2, 1, 0 and true read "shop enter 2
    // 1 0 schedule"; without the schedule the last word is left off.
    void pvpShopEnter(int enterType, int panelType, int tab, bool startSchedule) override {
        record("shop enter " + std::to_string(enterType) + " " + std::to_string(panelType) + " " +
               std::to_string(tab) + (startSchedule ? " schedule" : ""));
        ShellItemScreens::pvpShopEnter(enterType, panelType, tab, startSchedule);
    }
    // The type name is recorded before the real refresh runs, so the log keeps the order of the
    // requests even if a refresh asks for something itself.
    void featurePanelRefresh(Panel* panel) override {
        record("refresh " + panel->getTypeName());
        ShellFeatureScreens::featurePanelRefresh(panel);
    }

    bool review = false;
    bool pay = true;
    int platform = 0;
    // The Java hand-over and the feedback screen go to the maker's platform.
    bool realPlatform = false;
};

// A white picture in the frame cache under each name, `side` pixels square
// (at most 4).
void addFrames(const std::vector<std::string>& names, float side = 2.0f) {
    // The picture is 4 by 4, which is where the limit on `side` comes from: a larger frame would
    // reach past the edge of the texture.
    engine::Image* image = fixtureImage({"WWWW", "WWWW", "WWWW", "WWWW"});
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "city-frames");
    // The helper's reference to the image is given back here, after the texture has been made from
    // it.
    image->release();
    for (const std::string& name : names) {
        // The frames share one white texture and differ just in the size of their rectangle. The
        // pixels therefore can't tell two pictures apart; tests that need to know which one is
        // shown register them with different sides, such as 1 and 3, and compare the sides.
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, side, side), false, engine::Vec2(),
                                        engine::Size(side, side)),
            name);
    }
}

// The side of the picture a button's state shows (the frames of each kind
// have their own size), 0 for none.
float buttonFrameSide(engine::Node* node, engine::Control::State state) {
    // A null node or one that is no control button falls through the cast as null and ends as 0,
    // which matches none of the sides used for frames, so a missing button fails the comparison
    // instead of crashing the test.
    auto* button = dynamic_cast<engine::ControlButton*>(node);
    engine::Scale9Sprite* background =
        button != nullptr ? button->getBackgroundSpriteForState(state) : nullptr;
    return background != nullptr ? background->getTextureRect().size.width : 0.0f;
}

// One city_main row: its tier, unlock level and VIP, the background and the
// seven position columns (art from kArt).
std::string cityRow(int tier, int level, int vip, const std::vector<std::string>& places,
                    const std::string& back = "city_bg.png") {
    // These two lists, kArt and the `places` argument run in the same order, and entry i belongs
    // to building i + 1: entry 1 is the houses (building 2), entry 4 the market (building 5).
    // Reordering one of them alone would give a building another one's place or picture.
    static const char* const kPlaces[] = {"GuanDi", "MinJu",    "YingDi", "TieJiangPu",
                                          "ShiJi",  "TongYong", "JunTuan"};
    static const char* const kArts[] = {"GuanDiArt", "MinJuArt",    "YingDiArt", "TieJiangPuArt",
                                        "ShiJiArt",  "TongYongArt", "JunTuanArt"};
    std::string row = "datas { tbxid: " + std::to_string(tier) + " unlockLevel: " + std::to_string(level) +
                      " unlockVip: " + std::to_string(vip) + " back: \"" + back + "\"";
    // A list shorter than seven is filled up with "100,100;1", a well-formed place, so a caller
    // may name just the first few buildings. A place reads "x,y;flag", where flag 0 disables the
    // building's button and 1 enables it.
    for (int i = 0; i < 7; ++i) {
        const std::string place =
            static_cast<size_t>(i) < places.size() ? places[static_cast<size_t>(i)] : "100,100;1";
        row += std::string(" ") + kPlaces[i] + ": \"" + place + "\" " + kArts[i] + ": \"" + kArt[i] + "\"";
    }
    return row + " }";
}

// Well-formed places for the seven buildings, with every button enabled. Tests copy the list and
// spoil one entry to reach the error paths; the drag test also counts on the market standing at
// 400,300.
std::vector<std::string> goodPlaces() {
    return {"100,700;1", "200,500;1", "600,500;1", "150,300;1", "400,300;1", "650,300;1", "650,700;1"};
}

// Holds one login session and the cities built in it. A test normally calls setPlayer(), then
// make(), then enter() for a city on its own, or enterFrame() and frameCity() for the one inside
// the main frame. Tables that differ from the defaults must be loaded before the city is built.
class CityTest : public PropertyRoadTest {
  protected:
    // Functions locked at level 50 (the player is 12 unless a test says).
    virtual const char* lockedFunctions() const { return ""; }

    // Loads the tables and frames first, then starts the base session, swaps in the recording
    // services, opens the Lua modules with the fixture script, and logs in last. The level-50 row
    // names the functions that stay locked below that level; for the plain fixture the list is
    // empty and nothing is locked.
    void SetUp() override {
        ZovTest::loadTable(tbx::characterdata(),
                           std::string("datas { tbxid: 50 level: 50 exp: 0 exp_sum: 0 MaxStrength: 0 "
                                       "leaderShip: 0 open_new: \"") +
                               lockedFunctions() + "\" }");
        loadCity(goodPlaces());
        std::vector<std::string> frames(std::begin(kArt), std::end(kArt));
        frames.push_back("city_bg.png");
        addFrames(frames);
        PropertyRoadTest::SetUp();
        // The services in place are saved before the test's own are installed, as the tear-down
        // can put back just what was saved here.
        _shell = MainTest::saveMainServices();
        MainTest::installMainServices(&_services);
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        app::openLuaModules(L);
        const std::string script = ZovTest::readFile(ZOV_TEST_DATA_DIR "/city.lua");
        // A script that does not load ends the set-up here with the message from the top of the
        // Lua stack. Google Test then skips the test body but still runs TearDown, so the
        // tear-down has to cope with a session that never logged in.
        ASSERT_EQ(0, luaL_dostring(L, script.c_str())) << lua_tostring(L, -1);
        // Matches tier 1, the tier of the level 1, VIP 0 player that most tests use, so building
        // their city counts as no change of tier and adds no black screen.
        engine::UserDefault::getInstance()->setIntegerForKey("testeruser_city_level", 1);
        logInRunning();
        pumpFor(60);
        // The sink goes in after the login, so the log holds just the lines written from here on
        // and a count of a line is not raised by the start of the session.
        engine::EngineLog::setSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture and writes into its log. It is taken out first, because a
        // line logged after the fixture is gone would be written into a destroyed vector.
        engine::EngineLog::setSink(nullptr);
        // A city still on stage is detached with cleanup while the fixture's reference keeps it
        // alive, so its exit runs on a living object. The reference taken in make() is given back
        // after that.
        for (GameCity* city : _cities) {
            if (city->getParent() != nullptr) {
                city->removeFromParentAndCleanup(true);
            }
            city->release();
        }
        GuiManager* gui = GuiManager::instance();
        gui->switchToScene("gameCityScene");
        // The scene switch takes effect on the director's next frame, so one frame is run here
        // before the leftover panels are removed.
        engine::Director::getInstance()->mainLoop(0.0f);
        // The panel types that the tests can leave open. The GUI manager outlives the test, so a
        // new test that opens another type has to add its name here, or the panel would still be
        // open for the next test.
        static const char* const kOpened[] = {
            "GameMainUi",        "GameCity",        "CityGuanDi",      "MakeMoneyTreePanel",
            "CampPanel",         "RecoverMain",     "NewPvpShopPanel", "ArmyCreateOrJoin",
            "TaskPanel",         "ItemBagPanel",    "MailPanel",       "Recharge",
            "ChargeClose",       "GameSetting",     "GiveRewardPanel", "FriendMainPanel",
            "HandBookMainPanel", "RewardMainPanel", "ChatAniPanel",    "CitySmallControl"};
        removePanels(kOpened);
        // From here on the values the tests change in the shared managers are put back: no
        // zero-income period, no residents, no gift, no buns, hunt state 0, no guild and no friend
        // gifts. A test that sets a further shared value needs its reset here.
        SceneMainCharacter::instance()->setZeroInfo(0);
        gamedata* session = gamedata::instance();
        session->setResidentData({});
        session->updateCaiwenJiInfo(newmassive::CaiwenjiInfo());
        session->setCanEat(false);
        session->setShowAutoRefresh(false);
        session->setOpenShopEntrance(false);
        XunBaoManager::instance()->setSearchState(0);
        XunBaoManager::instance()->setXingBuTimes(0);
        LegionData::instance()->setArmyInfoId(0);
        FriendManager::instance()->lastFriendInfoTime = 0;
        FriendManager::instance()->getFriendSendList()->clear();
        FriendManager::instance()->setEnergyTimes(0);
        // A null clock removes the test's own, and the timer is destroyed so that the next test
        // begins with a new one that remembers no earlier time.
        rob::setDeviceClock(nullptr);
        GlobalTimer::destroy();
        // The installed services are a member of this fixture, so they must be swapped out before
        // it is destroyed. Doing it before the base tear-down also keeps that step from recording
        // into them.
        _shell.restore();
        PropertyRoadTest::TearDown();
    }

    // Fills five tiers with the same places. The levels needed are 0, 40, 50, 60 and 70, as 20 +
    // 10 * tier gives from tier 2 on; VIP 5 opens tier 4, and the other tiers ask for VIP 99,
    // which keeps them out of reach by VIP for the players used here.
    static void loadCity(const std::vector<std::string>& places) {
        std::string rows;
        for (int tier = 1; tier <= 5; ++tier) {
            rows += cityRow(tier, tier == 1 ? 0 : 20 + 10 * tier, tier == 4 ? 5 : 99, places);
        }
        ZovTest::loadWholeTable(tbx::city_main(), rows);
    }
    // Replaces the player's main data as a whole: apart from the level, the VIP level and the
    // name, the record is zero. The feedback tests expect exactly this name.
    static void setPlayer(uint32_t level, uint32_t vip) {
        Cmd::CharacterMainData data{};
        data.level = level;
        data.vipLevel = vip;
        std::snprintf(data.name, sizeof(data.name), "%s", "主公甲");
        SceneMainCharacter::instance()->SetMainData(&data);
    }

    // A new city, built from its layout (kept for the tear-down).
    GameCity* make() {
        // Makes the panel without putting it on stage, so what happens at creation can be checked
        // apart from what happens on entry. A panel of another type gives null, which the tests
        // assert against.
        Panel* panel = ZovGuiManager::createPanelOnly("GameCity");
        auto* city = dynamic_cast<GameCity*>(panel);
        if (city != nullptr) {
            // The fixture's own reference lets a test take the city off the stage and enter it
            // again, or look at it after its parent has dropped it.
            city->retain();
            _cities.push_back(city);
        }
        return city;
    }
    // The city on the running scene (its entry runs).
    GameCity* enter(GameCity* city) {
        engine::Director* director = engine::Director::getInstance();
        // Right after the login there may be no running scene yet; one frame with no time in it
        // lets the director bring in the waiting one, so that the city is added to a live scene
        // and its entry runs.
        if (director->getRunningScene() == nullptr) {
            director->mainLoop(0.0f);
        }
        director->getRunningScene()->addChild(city);
        return city;
    }
    static void advance(float seconds) {
        // Steps in frames of 1/64 s, a fraction that a float holds exactly, so the frames add up
        // without drift. The half rounds to the nearest frame: 1.05 s is 67.2 frames and runs 67,
        // and 2.2 s is 140.8 and runs 141.
        for (int frames = static_cast<int>(seconds * 64.0f + 0.5f); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // Compares whole lines, so a line with anything before or after the text does not count.
    size_t logged(const std::string& line) const {
        return static_cast<size_t>(std::count(_log.begin(), _log.end(), line));
    }
    // Counts what the gateway has received up to now and does not wait. Callers wait for the
    // command or pump beforehand, otherwise a 0 would prove nothing.
    size_t sentCount(uint16_t id) const {
        size_t n = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            n += loopservers::commandId(r.body) == id ? 1 : 0;
        }
        return n;
    }
    // Stays empty when no such command came, and the size check in expectZeroAfterHeader() then
    // fails on it.
    loopservers::Bytes lastSent(uint16_t id) const {
        loopservers::Bytes last;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                last = r.body;
            }
        }
        return last;
    }
    // A command of `size` bytes whose bytes after the header are zero; the
    // link's batch pad (zero, under 8 bytes) may follow it.
    static void expectZeroAfterHeader(const loopservers::Bytes& body, size_t size) {
        // The length is checked first because the comparison starts at byte 10 and would otherwise
        // begin past the end of a short command; `size` must therefore be at least 10. For a size
        // of 12, lengths from 12 to 19 pass, and bytes 10 and 11 and the pad must be zero. A
        // failed ASSERT here leaves just this helper, and the test goes on.
        ASSERT_GE(body.size(), size);
        ASSERT_LT(body.size(), size + 8);
        EXPECT_TRUE(std::all_of(body.begin() + 10, body.end(), [](uint8_t b) { return b == 0; }));
    }
    // Asks the script's own counter, kept by global name. The count runs over the whole test, so a
    // second call in the same test reads 2, not 1.
    static int luaCalls(const char* name) {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "cityCallCount");
        lua_pushstring(L, name);
        EXPECT_EQ(0, lua_pcall(L, 1, 1, 0));
        const int n = static_cast<int>(lua_tointeger(L, -1));
        // One value is on the stack whether the call worked or failed, the count or the error
        // message, so a single pop keeps the shared Lua stack level in both cases.
        lua_pop(L, 1);
        return n;
    }
    // A missing node or one that is no label gives "(none)", so a wrong layout shows up as a
    // readable text mismatch.
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : std::string("(none)");
    }
    // A member that is missing from the layout counts as not shown. A check that expects false can
    // therefore also pass on a misspelt name; the tests pair it with a case that expects true.
    static bool shown(GameCity* city, const char* member) {
        engine::Node* node = city->getMember(member);
        return node != nullptr && node->isVisible();
    }
    // Calls the city's touch handlers directly, past the dispatcher, so no building or menu can
    // take the touch first. The test of a drag that starts on a building uses touch() instead,
    // since that contest is what it checks.
    static void drag(GameCity* city, float fromX, float toX, float fromY = 480.0f, float toY = 480.0f) {
        engine::Touch* touch = engine::Touch::create(1, engine::Vec2(fromX, fromY));
        city->ccTouchBegan(touch);
        touch->moveTo(engine::Vec2(toX, toY));
        city->ccTouchMoved(touch);
        city->ccTouchEnded(touch);
    }

    // The main scene entered (on the director's next frame), its frame
    // showing the city in its host.
    GameMainUi* enterFrame() {
        // The switch is merely asked for here; the frame and the city in its host exist after the
        // director's next frame, and asking for the panel before that would find nothing.
        GuiManager::instance()->switchToScene("GameMainUi");
        engine::Director::getInstance()->mainLoop(0.0f);
        return ZovGuiManager::getPanel<GameMainUi>();
    }
    // This city belongs to the frame and is not in _cities. A test that lets another panel take
    // the host, or takes the city out, has to retain it and release it again itself.
    static GameCity* frameCity() { return ZovGuiManager::getPanel<GameCity>(); }
    // The panels of that type on the top UI layer.
    static size_t onTop(const std::string& type) {
        // Looks at the direct children of the layer and leaves out panels nested deeper. Tests use
        // it after a repeated press to see that a second copy was not stacked on the first.
        size_t n = 0;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            n += panel != nullptr && panel->getTypeName() == type ? 1 : 0;
        }
        return n;
    }
    static Panel* topPanel(const std::string& type) {
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            if (panel != nullptr && panel->getTypeName() == type) {
                return panel;
            }
        }
        return nullptr;
    }
    // The open panel of that type when it is on stage.
    static bool running(const std::string& type) {
        // Being known to the GUI manager is not enough: a panel that is open but has left the
        // stage gives false here.
        Panel* panel = GuiManager::instance()->getPanel(type);
        return panel != nullptr && panel->isRunning();
    }
    static bool lockTipShown() { return GuiManager::instance()->getLockedTips() != nullptr; }
    // The countdown is recognised by the tag it carries on the top UI layer, so it has to be a
    // direct child of that layer to be found.
    static bool zeroIncomeShown() {
        return GuiManager::instance()->getTopUILayer()->getChildByTag(500000) != nullptr;
    }
    // The goal rows (task cells) shown under the node.
    static size_t shownTaskCells(engine::Node* node) {
        // A hidden node ends the search for its whole branch, so a visible cell under a hidden tab
        // does not count. That is how the daily test can tell that the goal rows are gone from
        // view although their panel may still hold them.
        if (node == nullptr || !node->isVisible()) {
            return 0;
        }
        size_t n = dynamic_cast<TaskCell*>(node) != nullptr ? 1 : 0;
        for (engine::Node* child : node->getChildren()) {
            n += shownTaskCells(child);
        }
        return n;
    }
    // A touch through the engine's dispatcher, at design points.
    static void touch(const char* phase, float x, float y) {
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        // Design points count y from the bottom, the dispatcher takes it from the top. In a window
        // 960 high, design y 300 goes in as 660.
        const float viewY = engine::Director::getInstance()->getWinSize().height - y;
        if (std::string(phase) == "down") {
            touches->handleTouchBegan(0, x, viewY);
        } else if (std::string(phase) == "move") {
            touches->handleTouchMoved(0, x, viewY);
        } else {
            // Whatever phase is neither "down" nor "move" ends the touch. The three calls use
            // touch id 0, so they belong to one finger, and a test has to end a touch before it
            // starts the next.
            touches->handleTouchEnded(0, x, viewY);
        }
    }

    CityServices _services;
    MainTest::SavedMainServices _shell;
    std::vector<std::string> _log;
    // The cities from make(), one fixture reference for each, released in TearDown().
    std::vector<GameCity*> _cities;
};

// --- the tier and its stored value --------------------------------------------------

TEST_F(CityTest, TierIsTheHighestRowTheLevelOrTheVipReaches) {
    struct Case {
        uint32_t level;
        uint32_t vip;
        int tier;
    };
    // Tier 2 needs level 40 (or VIP 99), tier 4 VIP 5.
    const Case cases[] = {{30, 5, 4}, {30, 0, 1}, {40, 0, 2}, {70, 0, 5}, {0, 0, 1}};
    // Level 30 with VIP 5 reaches tier 1 by level and tier 4 by VIP, but neither 2 nor 3. The
    // answer is 4, so the highest row reached counts and the tiers below it need not be met. Level
    // 70 meets 40, 50, 60 and 70 and gives 5, and level 0 still has tier 1.
    for (const Case& c : cases) {
        setPlayer(c.level, c.vip);
        EXPECT_EQ(c.tier, GameCity::cityTier()) << c.level << " " << c.vip;
    }
    // A missing row reads as the all-zero row, reached at any level, as the
    // money tree's residence level counts it.
    std::string rows;
    // With VIP 99 asked for in every row, level 30 reaches just tier 1 of the rows that exist. An
    // answer of 3 can therefore come from nowhere but the absent row, read as level 0 and VIP 0.
    for (int tier : {1, 2, 4, 5}) {
        rows += cityRow(tier, tier == 1 ? 0 : 20 + 10 * tier, 99, goodPlaces());
    }
    ZovTest::loadWholeTable(tbx::city_main(), rows);
    setPlayer(30, 0);
    EXPECT_EQ(3, GameCity::cityTier()) << "row 3 missing";
    // The money tree works out the tier for itself, so the two answers are compared to keep them
    // from drifting apart, here with a gap in the rows and below with no rows at all.
    EXPECT_EQ(MakeMoneyTreeManager::residenceLevel(5), GameCity::cityTier());
    ZovTest::loadWholeTable(tbx::city_main(), "");
    EXPECT_EQ(5, GameCity::cityTier()) << "no rows: every tier reached";
    EXPECT_EQ(MakeMoneyTreeManager::residenceLevel(5), GameCity::cityTier());
}

TEST_F(CityTest, AChangedTierPlaysTheBlackScreenOnceAndIsStored) {
    setPlayer(30, 5);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Level 30 with VIP 5 gives tier 4. The stored value is 4 as well, so this first city sees no
    // change.
    store->setIntegerForKey("testeruser_city_level", 4);
    GameCity* same = make();
    ASSERT_NE(nullptr, same);
    size_t blacks = 0;
    for (engine::Node* child : same->getCityLayer()->getChildren()) {
        // The black screen is recognised by its z-order of 10 in the city layer. Another child
        // placed at that order would be counted too.
        blacks += child->getZOrder() == 10 ? 1 : 0;
    }
    EXPECT_EQ(0u, blacks);

    // Now the stored 2 differs from the actual 4: one black screen is added, and the store must
    // hold 4 afterwards, so that the next city built sees no change and plays nothing.
    store->setIntegerForKey("testeruser_city_level", 2);
    GameCity* changed = make();
    ASSERT_NE(nullptr, changed);
    blacks = 0;
    for (engine::Node* child : changed->getCityLayer()->getChildren()) {
        blacks += child->getZOrder() == 10 ? 1 : 0;
    }
    EXPECT_EQ(1u, blacks);
    EXPECT_EQ(4, store->getIntegerForKey("testeruser_city_level"));
}

TEST_F(CityTest, AMissingBackgroundFrameToastsItsName) {
    // Tier 1's background is no frame; tiers 2 to 5 are out of reach.
    std::string rows = cityRow(1, 0, 99, goodPlaces(), "no_such_bg.png");
    // Level 90 and VIP 99 are out of reach for a level 1 player without VIP, so the row with the
    // unknown background is sure to be the one used.
    for (int tier = 2; tier <= 5; ++tier) {
        rows += cityRow(tier, 90, 99, goodPlaces());
    }
    ZovTest::loadWholeTable(tbx::city_main(), rows);
    setPlayer(1, 0);
    ASSERT_NE(nullptr, make());
    // The toast is looked for in the waiting queue by its exact text, which is the bare name of
    // the frame. Other toasts may be waiting without disturbing the count.
    size_t toasts = 0;
    for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
        toasts += m.text == "no_such_bg.png" ? 1 : 0;
    }
    EXPECT_EQ(1u, toasts);
}

// --- the buildings ---------------------------------------------------------------------

TEST_F(CityTest, PositionColumnsPlaceHideAndEnableTheBuildings) {
    // Two spoilt places with different results. "320,410;0" is complete, so the building stands
    // there, visible, with its button disabled. "320;1" has its flag but no comma in the position:
    // building 3 is hidden although its button is still set to enabled.
    std::vector<std::string> places = goodPlaces();
    places[0] = "320,410;0";
    places[2] = "320;1";
    loadCity(places);
    setPlayer(1, 0);
    GameCity* city = make();
    ASSERT_NE(nullptr, city);
    // In the city layer a building is found by its number as the tag, so tag 1 is the building
    // from the first place column.
    EXPECT_EQ(engine::Vec2(320, 410), city->getCityLayer()->getChildByTag(1)->getPosition());
    EXPECT_EQ(1u, logged("btn 1 enable 0"));
    EXPECT_EQ(1u, logged("btn 3 enable 1"));
    ASSERT_NE(nullptr, city->getBuilding(1));
    EXPECT_TRUE(city->getBuilding(1)->isVisible());
    ASSERT_NE(nullptr, city->getBuilding(3));
    EXPECT_FALSE(city->getBuilding(3)->isVisible());
    // A building's marker has to stand where the building does, otherwise it would float over
    // another one once the places in the table change.
    EXPECT_EQ(city->getCityLayer()->getChildByTag(2)->getPosition(), city->getTaxGetNode(2)->getPosition());
    // A position without its comma hides one building and keeps the session; a place without its
    // semicolon, in the next test, ends it.
    EXPECT_TRUE(CmdHandler::instance()->connected());
}

TEST_F(CityTest, APositionWithoutItsSeparatorDropsTheLinkAndOpensQuitDialog8) {
    std::vector<std::string> places = goodPlaces();
    // The semicolon between position and flag is missing here. It is the fifth place, yet not even
    // buildings 1 to 4 exist afterwards: one such place stops the building of the city as a whole,
    // side menu included.
    places[4] = "320,410";
    loadCity(places);
    setPlayer(1, 0);
    GameCity* city = make();
    ASSERT_NE(nullptr, city);
    EXPECT_FALSE(CmdHandler::instance()->connected());
    EXPECT_EQ(std::vector<std::string>{"quit 8"}, _services.getCalls());
    for (int n = 1; n <= GameCity::kBuildings; ++n) {
        EXPECT_EQ(nullptr, city->getBuilding(n)) << n;
    }
    EXPECT_EQ(nullptr, city->getSideMenu());
}

TEST_F(CityTest, WithoutARowForItsTierTheEmptyPlacesDropTheLinkAndOpenQuitDialog8) {
    // No rows: every tier counts as reached, and tier 5 has no row; its
    // empty place texts do not cut in two.
    ZovTest::loadWholeTable(tbx::city_main(), "");
    setPlayer(1, 0);
    GameCity* city = make();
    // The city object itself is still returned; it is merely empty. Code that gets a city from the
    // layout therefore can't take its buildings or its menu for granted.
    ASSERT_NE(nullptr, city);
    EXPECT_FALSE(CmdHandler::instance()->connected());
    EXPECT_EQ(std::vector<std::string>{"quit 8"}, _services.getCalls());
    for (int n = 1; n <= GameCity::kBuildings; ++n) {
        EXPECT_EQ(nullptr, city->getBuilding(n)) << n;
    }
    EXPECT_EQ(nullptr, city->getSideMenu());
    // Gives a request that was sent after all the time to reach the gateway, so the empty list
    // below means that creation stopped before asking for the vitality.
    pumpFor(60);
    EXPECT_TRUE(_gateway->protoMessages("massive.ReqVitalityInfo").empty());
    // The empty background name is no frame to look up or to toast.
    for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
        EXPECT_FALSE(m.text.empty()) << "an empty toast";
    }
    // The two spaces in a row are the place where the name would stand, so this is the line that
    // looking up an empty name would leave.
    EXPECT_EQ(0u, logged("sprite frame  not found"));
}

TEST_F(CityTest, CreationAsksForTheVitalityOnceAndEachEntryForTheBunTimes) {
    setPlayer(1, 0);
    GameCity* city = make();
    ASSERT_NE(nullptr, city);
    ASSERT_TRUE(_gateway->waitForProto("massive.ReqVitalityInfo", 3000));
    enter(city);
    // Taken off without cleanup and added again, the same city enters twice but is created once.
    // That separates the two requests: the vitality belongs to creation, command 2170 to entry.
    city->removeFromParentAndCleanup(false);
    enter(city);
    ASSERT_TRUE(_gateway->waitForCommand(2170, 3000, 2));
    // The waits above end as soon as enough has arrived. Pumping on lets a surplus request come in
    // too, so that the exact counts below can catch it.
    pumpFor(60);
    EXPECT_EQ(1u, _gateway->protoMessages("massive.ReqVitalityInfo").size());
    EXPECT_EQ(2u, sentCount(2170));
    // Command 2170 is a bare header of 10 bytes; what may follow is padding.
    expectZeroAfterHeader(lastSent(2170), 10);
}

TEST_F(CityTest, DraggingMovesTheCitySidewaysWithinItsBounds) {
    setPlayer(1, 0);
    GameCity* city = make();
    ASSERT_NE(nullptr, city);
    struct Case {
        float from;
        float to;
        float fromY;
        float toY;
        float x;
    };
    // A drag of 200 to the right stops at 80 and one of 200 to the left at -80, the ends of the
    // layer's range with these fixtures. The drag from y 200 to y 700 moves nothing, as the city
    // goes sideways only.
    const Case cases[] = {{100, 300, 480, 480, 80}, {300, 100, 480, 480, -80}, {100, 100, 200, 700, 0}};
    for (const Case& c : cases) {
        // The layer goes back to the middle for each case, as the end of one drag would otherwise
        // be the start of the next.
        city->getCityLayer()->setPosition(0, 0);
        drag(city, c.from, c.to, c.fromY, c.toY);
        EXPECT_EQ(engine::Vec2(c.x, 0), city->getCityLayer()->getPosition()) << c.from << " " << c.to;
    }
}

// --- countdowns ----------------------------------------------------------------------

TEST_F(CityTest, TheZeroIncomeCountdownShowsSecondsOfItsMilliseconds) {
    setPlayer(1, 0);
    SceneMainCharacter* player = SceneMainCharacter::instance();
    // 3,726 whole seconds left (and half a second for the test's own time).
    player->setZeroInfo(3726500);
    // The load time is the moment to which the remaining milliseconds refer, so the time left is
    // that value less what has passed since. Setting it to now starts the period in full.
    player->setLoadTime(GameTime::instance()->GetServerMSTime());
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    EXPECT_TRUE(shown(city, "zeroinfonode"));
    // 3,726,500 ms are 3,726 whole seconds. The entry already ticks once, leaving 3,725, which is
    // 1 hour, 2 minutes and 5 seconds. The next tick shows 3,724.
    EXPECT_EQ("01:02:05", text(city->getMember("timeout"))) << "the tick counts down before it writes";
    EXPECT_TRUE(city->isScheduled(GameCity::kZeroIncomeTick));
    city->updataTimeOut(1.0f);
    EXPECT_EQ("01:02:04", text(city->getMember("timeout")));

    // 1,500 ms are one whole second. The tick on entry brings it to 0 and shows "00:00:00"; the
    // tick after that finds 0 and hides the node, so zero stays readable for one tick.
    player->setZeroInfo(1500);
    player->setLoadTime(GameTime::instance()->GetServerMSTime());
    city->removeFromParentAndCleanup(false);
    enter(city);
    EXPECT_EQ("00:00:00", text(city->getMember("timeout")));
    city->updataTimeOut(1.0f);
    EXPECT_FALSE(shown(city, "zeroinfonode")) << "hidden at 0";
    EXPECT_FALSE(city->isScheduled(GameCity::kZeroIncomeTick));

    player->setZeroInfo(3000);
    // The period lasts 3,000 ms and began 3,000 ms ago, so nothing is left at entry. The old value
    // in the player's data must not bring up the node or start the tick.
    player->setLoadTime(GameTime::instance()->GetServerMSTime() - 3000);
    city->removeFromParentAndCleanup(false);
    enter(city);
    EXPECT_FALSE(shown(city, "zeroinfonode")) << "a period that ran out";
    EXPECT_FALSE(city->isScheduled(GameCity::kZeroIncomeTick));
}

TEST_F(CityTest, TheActivityPushCountdownCountsToZeroThenHides) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    engine::Node* label = city->getMember("m_pPushActTimeLabel");
    // Neither 0 nor a negative time starts a countdown, and the label stays hidden.
    city->startTimeLeft(0);
    city->startTimeLeft(-1);
    EXPECT_FALSE(label->isVisible());
    // Unlike the zero-income countdown, this one shows its starting value as it stands and counts
    // down from the first tick on: 2, then 1, then 0.
    city->startTimeLeft(2);
    EXPECT_EQ("00:00:02", text(label));
    EXPECT_TRUE(label->isVisible());
    city->updataTimeLeft(1.0f);
    EXPECT_EQ("00:00:01", text(label));
    EXPECT_EQ(0, luaCalls("timeUpShowActivityPushPanel"));
    city->updataTimeLeft(1.0f);
    EXPECT_EQ("00:00:00", text(label)) << "the tick that shows 0 hides it";
    // The tick that reaches 0 writes it, hides the label, unschedules itself and calls the script
    // once, all in the same call. There is no further tick at 0 as the zero-income countdown has.
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(city->isScheduled(GameCity::kPushTick));
    EXPECT_EQ(1, luaCalls("timeUpShowActivityPushPanel"));

    // The second start replaces the first, including its tick. Two ticks left running would take
    // the count down twice a second, and after 1.05 s the label would not read 1.
    city->startTimeLeft(5);
    city->startTimeLeft(2);
    EXPECT_EQ("00:00:02", text(label)) << "a second start restarts the count";
    advance(1.05f);
    EXPECT_EQ("00:00:01", text(label)) << "one tick a second";
    advance(2.0f);
    EXPECT_FALSE(label->isVisible());
    // The counter runs on through the test: one call comes from the first countdown and one from
    // this. The countdown of 5 that was replaced adds none.
    EXPECT_EQ(2, luaCalls("timeUpShowActivityPushPanel"));
}

// --- taps and tribute -------------------------------------------------------------------

TEST_F(CityTest, TappingTheHousesLeviesAndHidesTheirMarker) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // Building 2 is the houses. With no residents a tap has nobody to levy from, so command 2168
    // must not go out.
    city->ExtSpriteTouched(2);
    pumpFor(60);
    EXPECT_EQ(0u, sentCount(2168)) << "no residents";
    // The pair {0, 0} is a resident still to be levied, and {2, 30} one that has been. The first
    // resident decides what a tap does, and here a levy is due.
    gamedata::instance()->setResidentData({{0, 0}, {2, 30}});
    city->refreshView();
    ASSERT_NE(nullptr, city->getTaxGetNode(2));
    EXPECT_TRUE(city->getTaxGetNode(2)->isVisible());
    city->ExtSpriteTouched(2);
    ASSERT_TRUE(_gateway->waitForCommand(2168, 3000));
    const loopservers::Bytes levy = lastSent(2168);
    // The levy carries two bytes after the ten-byte header, both zero here.
    expectZeroAfterHeader(levy, 12);
    // There is no refreshView() between the tap and this check, so the tap itself has to take the
    // marker away.
    EXPECT_FALSE(city->getTaxGetNode(2)->isVisible());
}

TEST_F(CityTest, TheTributeNamesItsGoldAndGemsAndTheNextReplacesIt) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // The label sits two levels down, under tag 2 within tag 2. A missing node at either level
    // reads as "(none)", so a tribute that never appeared fails on its text.
    auto tributeText = [](AnimateNode* node) {
        engine::Node* group = node != nullptr ? node->getChildByTag(2) : nullptr;
        return text(group != nullptr ? group->getChildByTag(2) : nullptr);
    };
    // A single reward is gold. With two, the gems come first in the list and the gold second,
    // while the text names them the other way round: {20, 500} reads 500 gold, 20 gems.
    city->playResidentRewardAct(0, {500});
    AnimateNode* first = city->getTributeNode();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("主公，这是今天的进贡：\n总共500金币。", tributeText(first));
    EXPECT_EQ(city->getCityLayer()->getChildByTag(2)->getPosition(), first->getPosition());
    // The test holds its own reference because the city lets go of this node when the next tribute
    // starts, and its parent is looked at after that.
    first->retain();
    city->playResidentRewardAct(1, {20, 500});
    AnimateNode* second = city->getTributeNode();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("主公，这是今天的进贡：\n总共500金币, 20钻石。", tributeText(second));
    EXPECT_EQ(nullptr, first->getParent()) << "replaced";
    first->release();
    second->retain();
    advance(2.2f);  // the node's "Default Timeline" ends
    EXPECT_EQ(nullptr, city->getTributeNode());
    EXPECT_EQ(nullptr, second->getParent()) << "it left by itself";
    second->release();
}

TEST_F(CityTest, ACityTakenDownDuringATributeLetsItsNodeGo) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    city->playResidentRewardAct(0, {500});
    AnimateNode* tribute = city->getTributeNode();
    ASSERT_NE(nullptr, tribute);
    // The node keeps a pointer to the city so that it can report to it. If the city went without
    // clearing that pointer, a later report would go to a destroyed object, so the removal has to
    // clear it, detach the node and forget it.
    EXPECT_EQ(city, tribute->getAniDelegate()) << "the node holds the city";
    tribute->retain();
    city->removeFromParentAndCleanup(true);
    EXPECT_EQ(nullptr, tribute->getAniDelegate());
    EXPECT_EQ(nullptr, tribute->getParent());
    EXPECT_EQ(nullptr, city->getTributeNode());
    tribute->release();
}

// --- the menu -------------------------------------------------------------------------

TEST_F(CityTest, ReviewModeHidesTheActivityFriendAndFirstChargeButtons) {
    setPlayer(1, 0);
    struct Case {
        bool review;
        int platform;
        bool friends;
        bool activity;
        bool firstPay;
    };
    const Case cases[] = {
        {false, 1, true, true, true}, {false, 3, false, true, true}, {true, 1, false, false, false}};
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // One city serves the three cases: refreshView() asks the services again each time, so a
    // button hidden in one case must come back in another. Platform 3 takes away the friend button
    // alone, review mode takes away the whole group.
    for (const Case& c : cases) {
        _services.review = c.review;
        _services.platform = c.platform;
        city->refreshView();
        EXPECT_EQ(c.friends, shown(city, "friendBtn")) << c.review << " " << c.platform;
        EXPECT_EQ(c.activity, shown(city, "actBtn")) << c.review;
        EXPECT_EQ(c.activity, shown(city, "haveFinishedAct")) << c.review;
        EXPECT_EQ(c.firstPay, shown(city, "m_pFirstPayBtn")) << c.review;
        EXPECT_EQ(c.firstPay, shown(city, "m_pParticle")) << c.review;
    }
}

TEST_F(CityTest, FeedbackHandsTheNameOverThenOpensTheScreen) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    _services.clearCalls();
    city->clickFeedBack();
    // The order counts: the player's name has to be handed over before the screen opens.
    const std::vector<std::string> want = {"java 1 主公甲", "feedback"};
    EXPECT_EQ(want, _services.getCalls());
}

// The city over the fake maker platform.
class CityMakerTest : public CityTest {
  protected:
    void SetUp() override {
        // The base set-up, with its login, runs while the hand-over is still being recorded. The
        // real platform is switched on after the Java VM is set, because a call made earlier would
        // have no VM to go to.
        CityTest::SetUp();
        platform::JniSupport::setJavaVM(jvm.vm());
        _services.realPlatform = true;
    }
    void TearDown() override {
        // Outstanding Java calls are let finish before the platform is destroyed, and the VM is
        // withdrawn after that. The city itself goes last, in the base tear-down, which undoes the
        // set-up in reverse.
        maker->waitIdle();
        maker.reset();
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
        CityTest::TearDown();
    }

    platform::FakeJvm jvm;
    // Declared after the JVM it is built on, because members are built in this order and destroyed
    // in the reverse one.
    std::unique_ptr<platform::FakeMakerPlatform> maker = std::make_unique<platform::FakeMakerPlatform>(jvm);
};

TEST_F(CityMakerTest, FeedbackHandsTheNameToTheMakerPlatformThenOpensItsFeedbackScreen) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // Waiting until the platform is idle keeps a late call from the login or the entry from
    // landing in the list after it has been cleared.
    maker->waitIdle();
    maker->calls().clear();
    city->clickFeedBack();
    // The calls are recorded apart from this thread, so the test waits for the last one expected.
    // Once the screen has been opened, the name handed over before it is in the list too.
    ASSERT_TRUE(maker->calls().waitFor("openFeedbackAgent", 1));
    std::vector<std::string> methods;
    for (const platform::JavaCallRecord& call : maker->calls().all()) {
        methods.push_back(call.method);
    }
    EXPECT_EQ((std::vector<std::string>{"pushDataCPlusToJava", "openFeedbackAgent"}), methods);
    const std::vector<platform::JavaCallRecord> pushed = maker->calls().named("pushDataCPlusToJava");
    ASSERT_EQ(1u, pushed.size());
    EXPECT_EQ(1, pushed[0].integer(0));
    EXPECT_EQ("主公甲", pushed[0].text(1));
}

TEST_F(CityTest, FriendsAskTheSdkByPlatform) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // Platform 1 asks for the profile and then for the friends, platform 2 for the friends alone,
    // and platform 3 for neither. Full lists are compared, so an additional call or another order
    // fails as well.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1, {"profile 1", "friends 1"}}, {2, {"friends 2"}}, {3, {}}};
    for (const auto& c : cases) {
        _services.clearCalls();
        _services.platform = c.first;
        city->clickFriend();
        EXPECT_EQ(c.second, _services.getCalls()) << c.first;
    }
}

TEST_F(CityTest, ADragThatStartsOnABuildingMovesTheCityAndTapsNothing) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // Takes the city's place as the receiver of the tap, so the test can count taps without the
    // shop opening over the city.
    struct Tapped : CCExtSpriteDelegate {
        void ExtSpriteTouched(int id) override { taps.push_back(id); }
        std::vector<int> taps;
    } tapped;
    CCExtSprite* market = city->getBuilding(5);
    ASSERT_NE(nullptr, market);
    market->setDelegate(&tapped);
    // The market stands at (400, 300) of the city layer, which sits at x -80.
    const engine::Vec2 at = market->convertToWorldSpace(engine::Vec2(1, 1));
    touch("down", at.x, at.y);
    touch("up", at.x, at.y);
    EXPECT_EQ(std::vector<int>{5}, tapped.taps) << "a still touch on the building taps it";

    // The move of 60 stays inside the layer's range: from -80 it ends at -20. A longer one to the
    // right could meet the bound at 80 and blur the comparison.
    const float before = city->getCityLayer()->getPosition().x;
    touch("down", at.x, at.y);
    touch("move", at.x + 60, at.y);
    touch("up", at.x + 60, at.y);
    EXPECT_EQ(before + 60, city->getCityLayer()->getPosition().x) << "the city moved";
    // The list still has just the 5 from the still touch. The drag began on the same spot, so it
    // is the movement that turns a tap into a drag.
    EXPECT_EQ(std::vector<int>{5}, tapped.taps) << "and nothing was tapped";
}

// --- the main frame around the city ----------------------------------------------------

TEST_F(CityTest, InTheMainFrameTheCityAsksForCityModeFullScreenAndBothBarsAndLeavingStopsItsTicks) {
    setPlayer(1, 0);
    // A minute of zero income is set before the frame opens, so that the entry has a reason to
    // start the tick whose end is checked below.
    SceneMainCharacter::instance()->setZeroInfo(60000);
    SceneMainCharacter::instance()->setLoadTime(GameTime::instance()->GetServerMSTime());
    // Both pictures of the first tab must be in the cache before the frame is built: the one
    // ending in 1 is the selected state that the check looks for.
    addFrames({"index_yingxiong_0.png", "index_yingxiong_1.png"});
    GameMainUi* frame = enterFrame();
    ASSERT_NE(nullptr, frame);
    GameCity* city = frameCity();
    ASSERT_NE(nullptr, city);
    ASSERT_TRUE(city->isRunning());
    EXPECT_TRUE(frame->isCityMode());
    EXPECT_EQ(engine::Vec2(0, 0), frame->getMainPanel()->getPosition()) << "full screen";
    EXPECT_TRUE(frame->getMember("_normLayer")->isVisible());
    EXPECT_TRUE(frame->getMember("_topUiLayer")->isVisible());
    auto* home = dynamic_cast<engine::Sprite*>(frame->getMember("teamSprite0"));
    ASSERT_NE(nullptr, home);
    EXPECT_TRUE(home->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("index_yingxiong_1.png")))
        << "tab 0 selected";
    EXPECT_TRUE(city->isScheduled(GameCity::kZeroIncomeTick));
    EXPECT_TRUE(city->isScheduled(GameCity::kTimedGiftTick));

    // The frame's host lets go of the city on removal, so without this reference the checks on its
    // ticks would read a destroyed object.
    city->retain();
    // Without cleanup the removal does not drop the scheduled ticks by itself. They must be gone
    // because the city stops them on its way out.
    city->removeFromParentAndCleanup(false);
    EXPECT_FALSE(frame->isCityMode());
    EXPECT_FALSE(city->isScheduled(GameCity::kZeroIncomeTick));
    EXPECT_FALSE(city->isScheduled(GameCity::kTimedGiftTick));
    city->release();
}

TEST_F(CityTest, ATributeFromTheGatewayPlaysInTheCityAndFliesCoinsInTheFrame) {
    setPlayer(1, 0);
    GameMainUi* frame = enterFrame();
    ASSERT_NE(nullptr, frame);
    GameCity* city = frameCity();
    ASSERT_NE(nullptr, city);
    // The replies below name residents 1 and 0, so the list needs two entries for them to refer
    // to.
    gamedata::instance()->setResidentData({{0, 0}, {0, 0}});
    // The coins fly from the frame's node of the resident's index.
    engine::Node* source = engine::Node::create();
    source->setPosition(320, 480);
    // The tag is the resident's index, 1, the same as in the first reply; the coins look for their
    // starting point by it.
    frame->addChild(source, 0, 1);
    const size_t children = frame->getChildren().size();
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(1, 2, 3600, {500})));
    auto tributeText = [](AnimateNode* node) {
        engine::Node* group = node != nullptr ? node->getChildByTag(2) : nullptr;
        return text(group != nullptr ? group->getChildByTag(2) : nullptr);
    };
    EXPECT_EQ("主公，这是今天的进贡：\n总共500金币。", tributeText(city->getTributeNode()));
    // The count was taken after the source node was added, so the growth is from the coins alone.
    EXPECT_GT(frame->getChildren().size(), children) << "the coins fly";
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(0, 2, 3600, {20, 500})));
    EXPECT_EQ("主公，这是今天的进贡：\n总共500金币, 20钻石。", tributeText(city->getTributeNode()));
}

TEST_F(CityTest, TheMarketMarkerShowsAtFourWithTheCityOpen) {
    // Static because the device clock is set through a lambda without a capture, which can read a
    // static variable but not a local one.
    static uint32_t clock = 0;
    ZovTest::ScopedTimeZone zone;
    // In this notation the sign counts westward, so "CST-8" is eight hours ahead of UTC. The zone
    // is fixed because the table's "4,0,0" is a local time of day and would otherwise fall
    // elsewhere on another machine.
    zone.set("CST-8");
    rob::setDeviceClock([] { return clock; });
    ZovTest::loadWholeTable(tbx::global_timemain(), "datas { tbxid: 8 id: 8 time: \"4,0,0\" }");
    setPlayer(1, 0);
    ASSERT_NE(nullptr, enterFrame());
    GameCity* city = frameCity();
    ASSERT_NE(nullptr, city);
    ASSERT_NE(nullptr, city->getTaxGetNode(5));
    EXPECT_FALSE(city->getTaxGetNode(5)->isVisible());
    // 2024-03-10 03:59:00 and 04:00:00 in the zone.
    for (uint32_t t : {1710014340u, 1710014400u}) {
        clock = t;
        // The timer is run by hand once for each time. At 03:59:00 the marker must still be
        // hidden, and one minute later the 4 o'clock entry is due and brings it up in the open
        // city.
        GlobalTimer::instance()->timer();
        EXPECT_EQ(t == 1710014400u, city->getTaxGetNode(5)->isVisible()) << t;
    }
}

// --- building taps ------------------------------------------------------------------------

TEST_F(CityTest, BuildingTapsOpenTheirFeatures) {
    setPlayer(1, 0);
    ASSERT_NE(nullptr, enterFrame());
    GameCity* city = frameCity();
    ASSERT_NE(nullptr, city);
    city->retain();  // it leaves the host when another panel takes it

    city->ExtSpriteTouched(1);
    EXPECT_EQ(1u, onTop("CityGuanDi"));

    city->ExtSpriteTouched(2);
    EXPECT_EQ(0u, onTop("MakeMoneyTreePanel")) << "no residents";
    // The first resident has been levied and the second has not. Since the first decides, the tap
    // opens the money tree instead of sending a levy.
    gamedata::instance()->setResidentData({{2, 30}, {0, 0}});
    city->ExtSpriteTouched(2);
    EXPECT_EQ(1u, onTop("MakeMoneyTreePanel")) << "the first one levied: the money tree";

    // Building 6 opens nothing on the top layer, which is why the number of children is compared
    // instead of a panel's name.
    const size_t topChildren = GuiManager::instance()->getTopUILayer()->getChildren().size();
    city->ExtSpriteTouched(6);
    EXPECT_EQ(topChildren, GuiManager::instance()->getTopUILayer()->getChildren().size());

    // These two open as the frame's main panel and not on the top layer, so the city leaves its
    // host and they are looked for on stage.
    const std::pair<int, const char*> switches[] = {{3, "CampPanel"}, {4, "RecoverMain"}};
    for (const auto& c : switches) {
        city->ExtSpriteTouched(c.first);
        EXPECT_TRUE(running(c.second)) << c.first;
    }

    gamedata::instance()->setOpenShopEntrance(true);
    _services.clearCalls();
    city->ExtSpriteTouched(5);
    EXPECT_TRUE(running("NewPvpShopPanel"));
    const std::vector<std::string> shop = {"shop enter 2 1 0 schedule"};
    EXPECT_EQ(shop, _services.getCalls());
    // The flag asks for one visit to the shop and is used up by it; a flag left set would still be
    // there after the visit.
    EXPECT_FALSE(gamedata::instance()->getOpenShopEntrance());

    LegionData* guild = LegionData::instance();
    // One entry is put into each list so that the clearing by the tap can be seen. Old mercenaries
    // and positions have to go before the new ones are asked for.
    guild->getUnionMercenaryList().emplace_back();
    guild->getPositionList().push_back(3);
    city->ExtSpriteTouched(7);
    EXPECT_TRUE(guild->getUnionMercenaryList().empty());
    EXPECT_TRUE(guild->getPositionList().empty());
    ASSERT_TRUE(_gateway->waitForProto("Union.reqMercenary", 3000));
    // The guild id is 0 here, so the panel for creating or joining a guild opens, centred in the
    // visible area. With id 77 below, the same tap asks again and goes to the guild's own scene.
    Panel* join = GuiManager::instance()->getPanel("ArmyCreateOrJoin");
    ASSERT_NE(nullptr, join);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(engine::Vec2(visible.width / 2, visible.height / 2), join->getPosition());
    EXPECT_FALSE(RecordingGuiManager::current()->called("switchToScene(ArmyMainUi)"));

    guild->setArmyInfoId(77);
    city->ExtSpriteTouched(7);
    ASSERT_TRUE(_gateway->waitForProto("Union.reqMercenary", 3000, 2));
    EXPECT_TRUE(RecordingGuiManager::current()->called("switchToScene(ArmyMainUi)")) << "with a guild";
    city->release();
}

// --- markers --------------------------------------------------------------------------------

TEST_F(CityTest, TheCampMarkerFollowsTheHuntTheBunsAndThePunishmentBoss) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    struct Case {
        int search;
        bool canEat;
        int punish;
        bool shown;
    };
    // One reason is enough to show the marker: a hunt state other than 2, buns to eat, or
    // punishment fights left. Only the last row has none of them. State 2 in rows three and four
    // makes sure that the marker there comes from the buns and from the boss.
    const Case cases[] = {{0, false, 0, true},
                          {1, false, 0, true},
                          {2, true, 0, true},
                          {2, false, 3, true},
                          {2, false, 0, false}};
    for (const Case& c : cases) {
        XunBaoManager::instance()->setSearchState(c.search);
        XunBaoManager::instance()->setXingBuTimes(c.punish);
        gamedata::instance()->setCanEat(c.canEat);
        city->refreshView();
        EXPECT_EQ(c.shown, city->getTaxGetNode(3)->isVisible())
            << c.search << " " << c.canEat << " " << c.punish;
    }
}

TEST_F(CityTest, TheHousesMarkerFollowsTheResidentsWhileTheCityIsOnScreen) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    EXPECT_FALSE(city->getTaxGetNode(2)->isVisible());
    // Nothing refreshes the view by hand, so the city must follow the arriving list itself. The
    // first resident has been levied, yet the marker shows: for it, one resident still due
    // anywhere in the list is enough, while a tap goes by the first.
    ASSERT_TRUE(deliver(loopservers::residentListCommand({{2, 30}, {0, 0}})));
    EXPECT_TRUE(city->getTaxGetNode(2)->isVisible()) << "the new list reached the city";
}

// --- the menu's selectors and tags ------------------------------------------------------------

// The goals (target tab) were the last tab seen: the daily button still
// opens the daily tab, with its missions, pressing that tab alone and playing
// the tab sound once, full screen.
TEST_F(CityTest, DailyOpensTheTaskPanelOnItsDailyTabFullScreen) {
    struct Effects : RecordingUiServices {
        void playEffect(int soundId) override { played.push_back(soundId); }
        std::vector<int> played;
    } effects;
    setPlayer(1, 0);
    // The manager is dropped before the tables are loaded, so that it starts without missions from
    // an earlier test and builds up from the rows and the update below. The same call at the end
    // keeps these missions out of the next test.
    TaskManager::destroy();
    // Two daily missions of two groups (one a group is kept) and a goal.
    ZovTest::loadWholeTable(tbx::daily_mission_main(),
                            "datas { tbxid: 401 group: 1 } datas { tbxid: 402 group: 2 }");
    ZovTest::loadWholeTable(tbx::mission_data(), R"(
        datas { tbxid: 401 id: 401 dailyOrTarget: 2 goalNum: 3 missionDesc: "征战" }
        datas { tbxid: 402 id: 402 dailyOrTarget: 2 goalNum: 1 missionDesc: "签到" }
        datas { tbxid: 403 id: 403 dailyOrTarget: 1 goalNum: 5 name: "收集" })");
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.MissionUpdate", R"(
        infos { missionid: 40 mission_baseid: 401 mission_process: 1 mission_state: 2 }
        infos { missionid: 41 mission_baseid: 402 mission_process: 0 mission_state: 2 }
        infos { missionid: 42 mission_baseid: 403 mission_process: 2 mission_state: 2 })")));
    GameMainUi* frame = enterFrame();
    ASSERT_NE(nullptr, frame);
    GameCity* city = frameCity();
    ASSERT_NE(nullptr, city);
    city->retain();
    // The goals first, from the bottom bar's task tab; then home.
    engine::Node* taskTab = engine::Node::create();
    // The bar's callback tells its buttons apart by their tag, so a bare node with tag 5 stands in
    // for the task button.
    taskTab->setTag(5);
    frame->buttonCallback(taskTab, 0);
    ASSERT_NE(nullptr, ZovGuiManager::getPanel<TaskPanel>());
    ASSERT_EQ(0, ZovGuiManager::getPanel<TaskPanel>()->getTab());
    ASSERT_EQ(1, TaskManager::instance()->getPanelType());
    ASSERT_EQ(1u, shownTaskCells(ZovGuiManager::getPanel<TaskPanel>())) << "goal 42";
    frame->switchToHero();
    advance(1.0f);  // the panel's closing timeline
    ASSERT_FALSE(running("TaskPanel"));
    ASSERT_TRUE(running("GameCity"));

    // The sound recorder is installed just around the press, so sounds from the way there do not
    // count. It is a local of this test and has to be replaced again before the test ends.
    GuiManager::instance()->setServices(&effects);
    _services.clearCalls();
    city->clickDaily();
    GuiManager::instance()->setServices(&uiServices());
    EXPECT_EQ(std::vector<int>{888}, effects.played) << "one tab sound, the daily tab's";
    EXPECT_TRUE(running("TaskPanel"));
    auto* tasks = ZovGuiManager::getPanel<TaskPanel>();
    ASSERT_NE(nullptr, tasks);
    // Two numberings meet here: the daily missions are panel type 2 and tab 1, the goals were type
    // 1 and tab 0 above. Both have to change, otherwise the panel would press one tab and list the
    // other's missions.
    EXPECT_EQ(2, TaskManager::instance()->getPanelType());
    EXPECT_EQ(1, tasks->getTab());
    EXPECT_EQ("日常", ui::textOf(tasks->getMember("title")));
    ASSERT_NE(nullptr, tasks->getTabButton(0));
    ASSERT_NE(nullptr, tasks->getTabButton(1));
    EXPECT_TRUE(tasks->getTabButton(1)->getPressedSprite()->isVisible());
    EXPECT_FALSE(tasks->getTabButton(1)->getNormalSprite()->isVisible());
    EXPECT_TRUE(tasks->getTabButton(0)->getNormalSprite()->isVisible());
    EXPECT_FALSE(tasks->getTabButton(0)->getPressedSprite()->isVisible());
    EXPECT_EQ(0u, shownTaskCells(tasks)) << "no goal rows";
    // The daily missions, in the store's order, and no goal among them.
    MissionDaily* daily = tasks->getDailyLayer();
    ASSERT_NE(nullptr, daily);
    EXPECT_TRUE(daily->isVisible());
    ASSERT_NE(nullptr, daily->getGrid());
    ASSERT_EQ(2u, daily->numberOfCellsInGird(daily->getGrid()));
    std::vector<uint64_t> rows;
    // A cell that is missing or holds no row is noted as task 0, which is no mission of this test,
    // so the comparison fails and shows which of the two places was empty.
    for (unsigned i = 0; i < 2; ++i) {
        CCGridViewCell* cell = daily->getGrid()->gridCellAtIndex(i);
        auto* row = cell != nullptr
                        ? dynamic_cast<MissionDailyCell*>(cell->getChildByTag(MissionDaily::kRowTag))
                        : nullptr;
        rows.push_back(row != nullptr ? row->getTaskId() : 0);
    }
    EXPECT_EQ((std::vector<uint64_t>{40, 41}), rows);
    EXPECT_EQ(engine::Vec2(0, 0), frame->getMainPanel()->getPosition());
    // Exactly one refresh: going to the daily tab must not refresh once for the goals seen last
    // and again for the daily missions.
    EXPECT_EQ(std::vector<std::string>{"refresh TaskPanel"}, _services.getCalls());

    _services.clearCalls();
    city->clickReward();
    EXPECT_TRUE(running("RewardMainPanel"));
    EXPECT_EQ(std::vector<std::string>{"refresh RewardMainPanel"}, _services.getCalls());
    city->release();
    TaskManager::destroy();
}

TEST_F(CityTest, PopUpsOpenOnceOnTheTopLayer) {
    setPlayer(1, 0);
    // The gift panel stays up while a step of the chain is left.
    ZovTest::loadWholeTable(tbx::Get_CaiWenJi_main(), "datas { tbxid: 1 id: 1 timeLimit: 100 }");
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // The second round presses on panels that are already open, and must leave one of each. The
    // bag panel is expected although clickBag() is not pressed in this test.
    for (int press = 0; press < 2; ++press) {
        city->clickTarget();
        city->clickMail();
        city->buttonCallback(112);
    }
    EXPECT_EQ(1u, onTop("ItemBagPanel"));
    EXPECT_EQ(1u, onTop("MailPanel"));
    EXPECT_EQ(1u, onTop("GiveRewardPanel"));
    Panel* gift = topPanel("GiveRewardPanel");
    const engine::Size outer = GuiManager::instance()->getTopUILayer()->getContentSize();
    const engine::Size inner = gift->getContentSize();
    // The panel is centred in the layer and then moved 13 to the left. In a layer 640 wide, a
    // panel 600 wide stands at x 7 instead of 20.
    EXPECT_EQ(engine::Vec2((outer.width - inner.width) / 2 - 13, (outer.height - inner.height) / 2),
              gift->getPosition());
}

TEST_F(CityTest, ActivitiesAskTheGatewayThenTheScript) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    city->clickActivity();
    ASSERT_TRUE(_gateway->waitForProto("activity.ActivityInfo", 3000));
    // One press does two things: it sends the request for the activities and calls the script's
    // own screen.
    EXPECT_EQ(1, luaCalls("activityMainCreate"));
}

TEST_F(CityTest, TwoFriendPressesWithinTenSecondsShowOneWaitOverlay) {
    setPlayer(1, 0);
    _services.platform = 2;
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // The recorder already holds the calls from the login and the entry. Without clearing it, an
    // overlay from there would be counted with those of the two presses.
    RecordingGuiManager::current()->clearCalls();
    _services.clearCalls();
    city->clickFriend();
    city->clickFriend();
    size_t overlays = 0;
    for (const std::string& call : RecordingGuiManager::current()->calls()) {
        overlays += call == "addLoadingPanel(true)" ? 1 : 0;
    }
    EXPECT_EQ(1u, overlays);
    EXPECT_EQ((std::vector<std::string>{"friends 2", "friends 2"}), _services.getCalls())
        << "each press asks";
}

TEST_F(CityTest, TaggedButtons) {
    setPlayer(1, 0);
    ASSERT_NE(nullptr, enterFrame());
    GameCity* city = frameCity();
    ASSERT_NE(nullptr, city);
    city->retain();

    city->buttonCallback(101);
    city->buttonCallback(101);
    size_t settings = 0;
    // The settings panel is a child of the city itself and not of the top layer, so onTop() would
    // miss it. It is centred in the city, and the second press must not add another.
    for (engine::Node* child : city->getChildren()) {
        auto* panel = dynamic_cast<Panel*>(child);
        if (panel != nullptr && panel->getTypeName() == "GameSetting") {
            ++settings;
            EXPECT_EQ(engine::Vec2(city->getContentSize().width / 2, city->getContentSize().height / 2),
                      panel->getPosition());
        }
    }
    EXPECT_EQ(1u, settings);

    city->buttonCallback(111);
    ASSERT_TRUE(_gateway->waitForProto("battle.GetCityBattleInfo", 3000));
    city->buttonCallback(113);
    EXPECT_EQ(1, luaCalls("showFirstChargePanel"));

    // With payment closed, tag 100 opens the notice instead of the top-up screen, and a second
    // press stacks no second notice. The answer is asked for at each press, so the same button
    // opens the top-up screen once payment is back.
    _services.pay = false;
    city->buttonCallback(100);
    city->buttonCallback(100);
    EXPECT_EQ(1u, onTop("ChargeClose"));
    EXPECT_FALSE(running("Recharge"));
    _services.pay = true;
    city->buttonCallback(100);
    EXPECT_TRUE(running("Recharge"));
    city->release();
}

TEST_F(CityTest, InAZeroIncomePeriodTheSelectorsOnlyShowTheCountdown) {
    setPlayer(1, 0);
    // Ten minutes, far more than the loop takes, so the period can't run out halfway through the
    // list.
    SceneMainCharacter::instance()->setZeroInfo(600000);
    SceneMainCharacter::instance()->setLoadTime(GameTime::instance()->GetServerMSTime());
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    _services.platform = 1;
    _services.clearCalls();
    const std::pair<const char*, std::function<void()>> selectors[] = {
        {"clickDaily", [city] { city->clickDaily(); }},
        {"clickTarget", [city] { city->clickTarget(); }},
        {"clickMail", [city] { city->clickMail(); }},
        {"clickBag", [city] { city->clickBag(); }},
        {"clickActivity", [city] { city->clickActivity(); }},
        {"clickReward", [city] { city->clickReward(); }},
        {"clickFeedBack", [city] { city->clickFeedBack(); }},
        {"clickFriend", [city] { city->clickFriend(); }},
        {"clickHandbook", [city] { city->clickHandbook(); }},
        {"100", [city] { city->buttonCallback(100); }},
        {"building 2", [city] { city->ExtSpriteTouched(2); }},
    };
    // A resident who is due makes the tap on building 2 a real levy in normal times. Without one,
    // the missing command 2168 below would prove nothing.
    gamedata::instance()->setResidentData({{0, 0}});
    for (const auto& selector : selectors) {
        // The layer is emptied for each selector, so the single child counted afterwards is the
        // countdown this press brought up, with no panel beside it.
        GuiManager::instance()->getTopUILayer()->removeAllChildrenWithCleanup(true);
        selector.second();
        EXPECT_TRUE(zeroIncomeShown()) << selector.first;
        EXPECT_EQ(1u, GuiManager::instance()->getTopUILayer()->getChildren().size()) << selector.first;
    }
    // Friends and feedback reach the shell's services in normal times, so an empty list shows that
    // these presses stopped before they asked anyone.
    EXPECT_TRUE(_services.getCalls().empty());
    pumpFor(60);
    EXPECT_EQ(0u, _gateway->protoMessages("activity.ActivityInfo").size());
    EXPECT_EQ(0u, sentCount(2168));
    EXPECT_EQ(0, luaCalls("activityMainCreate"));
}

// --- the side menu ---------------------------------------------------------------------------------

TEST_F(CityTest, TheMenusHandbookSwitchesTheFrameAndTheMenuLeavesTheCityThatKeepsIt) {
    setPlayer(1, 0);
    ASSERT_NE(nullptr, enterFrame());
    GameCity* city = frameCity();
    ASSERT_NE(nullptr, city);
    city->retain();  // it leaves the host when the handbook takes it
    auto* menu = dynamic_cast<CitySmallControl*>(city->getSideMenu());
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(city->getMember("m_pMenusLayer"), menu->getParent());
    menu->pressed(CitySmallControl::kHandbookTag);
    EXPECT_TRUE(running("HandBookMainPanel"));
    // The handbook takes the menu off its layer but the city keeps its reference. That is why the
    // refresh below finds a menu and builds no second one, even though this one hangs nowhere.
    EXPECT_EQ(nullptr, menu->getParent());
    EXPECT_EQ(menu, city->getSideMenu()) << "the city keeps its menu";
    city->refreshView();
    EXPECT_EQ(menu, city->getSideMenu()) << "no new menu while the city lives";
    EXPECT_EQ(nullptr, menu->getParent());
    // The city going takes the menu with it; nothing touches either after.
    city->release();
    engine::Director::getInstance()->mainLoop(0.0f);
}

TEST_F(CityTest, TheMenusZeroIncomeAndHandbookButtonsStopAtTheCountdown) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    auto* menu = dynamic_cast<CitySmallControl*>(city->getSideMenu());
    ASSERT_NE(nullptr, menu);
    engine::Node* topLayer = GuiManager::instance()->getTopUILayer();
    topLayer->removeAllChildrenWithCleanup(true);
    menu->pressed(CitySmallControl::kZeroIncomeTag);
    // The button does nothing outside a zero-income period, so the countdown can't come up with no
    // time to show.
    EXPECT_FALSE(zeroIncomeShown()) << "no period: nothing";
    SceneMainCharacter::instance()->setZeroInfo(600000);
    SceneMainCharacter::instance()->setLoadTime(GameTime::instance()->GetServerMSTime());
    // In the period both buttons lead to the same countdown. The handbook stops there, so its
    // panel does not open and the menu keeps its place in the city.
    for (int tag : {CitySmallControl::kZeroIncomeTag, CitySmallControl::kHandbookTag}) {
        topLayer->removeAllChildrenWithCleanup(true);
        menu->pressed(tag);
        EXPECT_TRUE(zeroIncomeShown()) << tag;
        EXPECT_EQ(1u, topLayer->getChildren().size()) << tag;
    }
    EXPECT_FALSE(running("HandBookMainPanel"));
    EXPECT_NE(nullptr, menu->getParent());
}

// --- the refresh ------------------------------------------------------------------------------------

TEST_F(CityTest, TheTimedGiftButtonAndItsCountdown) {
    setPlayer(1, 0);
    ZovTest::loadWholeTable(
        tbx::Get_CaiWenJi_main(),
        "datas { tbxid: 1 id: 1 timeLimit: 100 artBTN: \"gift.png\" artBTNliang: \"gift2.png\" }");
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    engine::LabelTTF* time = dynamic_cast<engine::LabelTTF*>(city->getMember("time"));
    ASSERT_NE(nullptr, time);
    // Stores the new state and then sends the change signal. The city has to redraw on the signal
    // alone, since the test does not call refreshView().
    auto gift = [](uint32_t onoff, uint32_t step, uint32_t regtime) {
        newmassive::CaiwenjiInfo info;
        info.set_onoff(onoff);
        info.set_step(step);
        info.set_regtime(regtime);
        gamedata::instance()->updateCaiwenJiInfo(info);
        gamedata::caiwenjiChanged().emit();
    };
    auto now = [] { return static_cast<uint32_t>(GameTime::instance()->GetServerMSTime() / 1000); };

    // The deadline is the registration time plus the row's limit in seconds. A registration 100 s
    // ago with a limit of 100 puts it exactly at now, which already counts as ready to collect.
    gift(1, 0, now() - 100);
    EXPECT_TRUE(shown(city, "get_caiwenji"));
    EXPECT_EQ("可领取", time->getString()) << "a deadline equal to now";
    EXPECT_EQ(engine::Color3B(0, 214, 0), time->getColor());

    // The registration is moved so that 3,661 s are left once the limit of 100 is added: 1 hour, 1
    // minute and 1 second. The colour has to go back from green to white as well.
    gift(1, 0, now() + 3661 - 100);
    EXPECT_EQ("01:01:01", time->getString());
    EXPECT_EQ(engine::Color3B(255, 255, 255), time->getColor());

    // Step 1 looks for the row with id 2, and the table has just id 1. The chain is finished, so
    // the button and its time both go.
    gift(1, 1, now());
    EXPECT_FALSE(shown(city, "get_caiwenji")) << "step + 1 past the rows";
    EXPECT_FALSE(shown(city, "time"));

    // The step is valid again here, so it is the switch alone that hides the two.
    gift(0, 0, now());
    EXPECT_FALSE(shown(city, "get_caiwenji"));
    EXPECT_FALSE(shown(city, "time"));
}

// Step s is the row whose id is s + 1: with the rows stored out of id order
// the button still shows that row's pictures and counts to its time.
TEST_F(CityTest, TheTimedGiftReadsTheStepsRowByItsId) {
    setPlayer(1, 0);
    addFrames({"gift1.png", "gift1b.png"}, 1.0f);
    addFrames({"gift2.png", "gift2b.png"}, 3.0f);
    // Row 2 is stored before row 1. Reading by place in the table would give step 0 the picture of
    // side 3 and a limit of 7,200 s, instead of side 1 and 100 s.
    ZovTest::loadWholeTable(
        tbx::Get_CaiWenJi_main(),
        "datas { tbxid: 2 id: 2 timeLimit: 7200 artBTN: \"gift2.png\" artBTNliang: \"gift2b.png\" }"
        "datas { tbxid: 1 id: 1 timeLimit: 100 artBTN: \"gift1.png\" artBTNliang: \"gift1b.png\" }");
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    engine::LabelTTF* time = dynamic_cast<engine::LabelTTF*>(city->getMember("time"));
    ASSERT_NE(nullptr, time);
    auto gift = [](uint32_t step, uint32_t regtime) {
        newmassive::CaiwenjiInfo info;
        info.set_onoff(1);
        info.set_step(step);
        info.set_regtime(regtime);
        gamedata::instance()->updateCaiwenJiInfo(info);
        gamedata::caiwenjiChanged().emit();
    };
    auto now = [] { return static_cast<uint32_t>(GameTime::instance()->GetServerMSTime() / 1000); };
    engine::Node* button = city->getMember("get_caiwenji");

    gift(0, now() - 100);
    EXPECT_TRUE(shown(city, "get_caiwenji"));
    EXPECT_EQ(1.0f, buttonFrameSide(button, engine::Control::STATE_NORMAL)) << "row 1's picture";
    EXPECT_EQ(1.0f, buttonFrameSide(button, engine::Control::STATE_HIGHLIGHTED));
    EXPECT_EQ("可领取", time->getString()) << "row 1's 100 s have passed";

    gift(1, now() - 100);
    EXPECT_TRUE(shown(city, "get_caiwenji"));
    EXPECT_EQ(3.0f, buttonFrameSide(button, engine::Control::STATE_NORMAL)) << "row 2's picture";
    EXPECT_EQ(3.0f, buttonFrameSide(button, engine::Control::STATE_HIGHLIGHTED));
    // 7,200 less the 100 s gone leaves 7,100 s, which is 1 hour, 58 minutes and 20 seconds. Row
    // 1's limit would have given the ready text here.
    EXPECT_EQ("01:58:20", time->getString()) << "row 2's 7200 s less the 100 gone";

    gift(2, now());
    EXPECT_FALSE(shown(city, "get_caiwenji")) << "both steps taken";
}

TEST_F(CityTest, TheFriendBadgeStopsAtTheDailyLimit) {
    setPlayer(1, 0);
    // The number before the colon is the daily limit, 10; the part after it is no number on
    // purpose and must not disturb the reading.
    ZovTest::loadWholeTable(tbx::friends_settings(),
                            "datas { tbxid: 3 id: 3 key: \"limit\" value: \"10:x\" }");
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // A gift waits to be collected, so the badge has a reason to show. With 9 collected it does,
    // and with the tenth it goes although the gift is still there.
    FriendManager::instance()->getFriendSendList()->emplace_back();
    for (int collected : {9, 10}) {
        FriendManager::instance()->setEnergyTimes(collected);
        city->refreshView();
        EXPECT_EQ(collected < 10, shown(city, "friendRedPoint")) << collected;
    }
}

TEST_F(CityTest, UnlockedFramesAndTheChatBubble) {
    setPlayer(1, 0);
    // The pictures of the unlocked state get side 1 and those of the locked state side 3. The side
    // read back from a button then tells which set it was given.
    addFrames({"index_richang.png", "index_richang2.png", "index_mubiao.png", "index_mubiao2.png",
               "index_tujian.png"},
              1.0f);
    addFrames({"index_richang3.png", "index_mubiao3.png", "index_tujian_hui.png"}, 3.0f);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    EXPECT_EQ(1.0f, buttonFrameSide(city->getMember("dailyBtn"), engine::Control::STATE_NORMAL));
    EXPECT_EQ(1.0f, buttonFrameSide(city->getMember("targetBtn"), engine::Control::STATE_HIGHLIGHTED));
    EXPECT_EQ(1.0f, buttonFrameSide(city->getMember("handbookBtn"), engine::Control::STATE_DISABLED));
    ASSERT_NE(nullptr, city->getChatBubble());
    EXPECT_EQ(city->getMember("chatLayer"), city->getChatBubble()->getParent());
}

// The daily tasks, activities, chat, the guild, the handbook, buns, the
// punishment boss and top-ups locked until level 50.
class LockedCityTest : public CityTest {
  protected:
    const char* lockedFunctions() const override { return "12,26,35,36,37,38,42,45"; }
};

TEST_F(LockedCityTest, LockedEntriesShowTheTipAndOpenNothing) {
    // Level 1 is below the 50 of the row that opens these functions, so every one on the list is
    // locked for this player.
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"clickDaily", [city] { city->clickDaily(); }},
        {"clickActivity", [city] { city->clickActivity(); }},
        {"clickHandbook", [city] { city->clickHandbook(); }},
        {"100", [city] { city->buttonCallback(100); }},
        {"building 7", [city] { city->ExtSpriteTouched(7); }},
    };
    for (const auto& entry : entries) {
        // Clears away what the entry before has put up, so that its tip is not taken for this
        // one's.
        GuiManager::instance()->getTopUILayer()->removeAllChildrenWithCleanup(true);
        entry.second();
        EXPECT_TRUE(lockTipShown()) << entry.first;
    }
    EXPECT_FALSE(running("TaskPanel"));
    EXPECT_FALSE(running("Recharge"));
    EXPECT_FALSE(running("HandBookMainPanel"));
    // The panels are checked at once, but a request could still be on its way, so the gateway is
    // read after some pumping.
    pumpFor(60);
    EXPECT_EQ(0u, _gateway->protoMessages("activity.ActivityInfo").size());
    EXPECT_EQ(0u, _gateway->protoMessages("Union.reqMercenary").size());
    EXPECT_EQ(0, luaCalls("activityMainCreate"));
}

TEST_F(LockedCityTest, LockedFramesNoChatBubbleAndNoBunOrBossMarker) {
    setPlayer(1, 0);
    addFrames({"index_richang.png", "index_richang2.png", "index_mubiao.png", "index_mubiao2.png",
               "index_tujian.png"},
              1.0f);
    addFrames({"index_richang3.png", "index_mubiao3.png", "index_tujian_hui.png"}, 3.0f);
    // Hunt state 2 takes away the marker's first reason, while buns and boss fights are both
    // there. Unlocked, either would show the marker, so a hidden one is the work of the locks.
    XunBaoManager::instance()->setSearchState(2);
    XunBaoManager::instance()->setXingBuTimes(3);
    gamedata::instance()->setCanEat(true);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    // The daily and handbook buttons show the locked picture in each of the three states, so that
    // pressing one does not flash its unlocked look.
    for (auto state : {engine::Control::STATE_NORMAL, engine::Control::STATE_HIGHLIGHTED,
                       engine::Control::STATE_DISABLED}) {
        EXPECT_EQ(3.0f, buttonFrameSide(city->getMember("dailyBtn"), state));
        EXPECT_EQ(3.0f, buttonFrameSide(city->getMember("handbookBtn"), state));
    }
    EXPECT_EQ(3.0f, buttonFrameSide(city->getMember("targetBtn"), engine::Control::STATE_NORMAL));
    EXPECT_EQ(nullptr, city->getChatBubble());
    EXPECT_FALSE(city->getTaxGetNode(3)->isVisible());
}

TEST_F(LockedCityTest, TheMenusLockedHandbookShowsTheTipAndTheMenuStays) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    auto* menu = dynamic_cast<CitySmallControl*>(city->getSideMenu());
    ASSERT_NE(nullptr, menu);
    GuiManager::instance()->getTopUILayer()->removeAllChildrenWithCleanup(true);
    menu->pressed(CitySmallControl::kHandbookTag);
    EXPECT_TRUE(lockTipShown());
    EXPECT_FALSE(running("HandBookMainPanel"));
    // An unlocked handbook takes the menu away with it; a locked one shows its tip and has to
    // leave the menu where it is.
    EXPECT_NE(nullptr, menu->getParent());
}

}  // namespace
