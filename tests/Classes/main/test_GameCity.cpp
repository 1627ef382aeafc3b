// The home city in a session against the loopback gateway: built from the
// layout "City" of assets/layout over fixture rows of city_main, entered on
// the running scene, its Lua globals answered by a real fixture script. What
// it asks of the shell is seen through recording services; what it sends is
// read at the gateway.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "CCExtSprite.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "GameCity.h"
#include "Get_CaiWenJi_main.pb.h"
#include "LuaModules.h"
#include "ShellMainServices.h"
#include "TableCatalogue.h"
#include "characterdata.pb.h"
#include "city_main.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "gamedata.h"
#include "support/FileContents.h"
#include "support/PngFixture.h"
#include "support/TableLoad.h"

namespace {

const char* const kArt[] = {"gd.png", "mj.png", "yd.png", "tjp.png", "sj.png", "ty.png", "jt.png"};

// The shell as the city sees it: the cached login name, the review, payment
// and platform answers set by the test; the quit dialog, the Java hand-over,
// the feedback screen and the SDK asks recorded in order.
class CityServices : public app::ShellMainServices, public ZovTest::CallLog {
  public:
    std::string cacheThirdLoadName() override { return "tester"; }
    bool isReview() override { return review; }
    bool isPaymodelOk() override { return pay; }
    int loginPlatform() override { return platform; }
    void showQuitGameLayer(int kind) override { record("quit " + std::to_string(kind)); }
    void pushDataCPlusToJava(int code, const std::string& text) override {
        record("java " + std::to_string(code) + " " + text);
    }
    void feedbackAction() override { record("feedback"); }
    void sdkProfile(int platform) override { record("profile " + std::to_string(platform)); }
    void sdkFriendsDetain(int platform) override { record("friends " + std::to_string(platform)); }

    bool review = false;
    bool pay = true;
    int platform = 0;
};

// A white picture in the frame cache under each name.
void addFrames(const std::vector<std::string>& names) {
    engine::Image* image = fixtureImage({"WW", "WW"});
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, "city-frames");
    image->release();
    for (const std::string& name : names) {
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(),
                                        engine::Size(2, 2)),
            name);
    }
}

// One city_main row: its tier, unlock level and VIP, the background and the
// seven position columns (art from kArt).
std::string cityRow(int tier, int level, int vip, const std::vector<std::string>& places,
                    const std::string& back = "city_bg.png") {
    static const char* const kPlaces[] = {"GuanDi", "MinJu",    "YingDi", "TieJiangPu",
                                          "ShiJi",  "TongYong", "JunTuan"};
    static const char* const kArts[] = {"GuanDiArt", "MinJuArt",    "YingDiArt", "TieJiangPuArt",
                                        "ShiJiArt",  "TongYongArt", "JunTuanArt"};
    std::string row = "datas { tbxid: " + std::to_string(tier) + " unlockLevel: " + std::to_string(level) +
                      " unlockVip: " + std::to_string(vip) + " back: \"" + back + "\"";
    for (int i = 0; i < 7; ++i) {
        const std::string place =
            static_cast<size_t>(i) < places.size() ? places[static_cast<size_t>(i)] : "100,100;1";
        row += std::string(" ") + kPlaces[i] + ": \"" + place + "\" " + kArts[i] + ": \"" + kArt[i] + "\"";
    }
    return row + " }";
}

std::vector<std::string> goodPlaces() {
    return {"100,700;1", "200,500;1", "600,500;1", "150,300;1", "400,300;1", "650,300;1", "650,700;1"};
}

class CityTest : public PropertyRoadTest {
  protected:
    // Functions locked at level 50 (the player is 12 unless a test says).
    virtual const char* lockedFunctions() const { return ""; }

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
        _shell = &mainscreen::mainServices();
        mainscreen::setMainServices(&_services);
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        app::openLuaModules(L);
        const std::string script = ZovTest::readFile(ZOV_TEST_DATA_DIR "/city.lua");
        ASSERT_EQ(0, luaL_dostring(L, script.c_str())) << lua_tostring(L, -1);
        engine::UserDefault::getInstance()->setIntegerForKey("testeruser_city_level", 1);
        logInRunning();
        pumpFor(60);
        engine::EngineLog::setSink([this](const std::string& line) { _log.push_back(line); });
    }
    void TearDown() override {
        engine::EngineLog::setSink(nullptr);
        for (GameCity* city : _cities) {
            if (city->getParent() != nullptr) {
                city->removeFromParentAndCleanup(true);
            }
            city->release();
        }
        SceneMainCharacter::instance()->setZeroInfo(0);
        gamedata::instance()->setResidentData({});
        mainscreen::setMainServices(_shell);
        PropertyRoadTest::TearDown();
    }

    static void loadCity(const std::vector<std::string>& places) {
        std::string rows;
        for (int tier = 1; tier <= 5; ++tier) {
            rows += cityRow(tier, tier == 1 ? 0 : 20 + 10 * tier, tier == 4 ? 5 : 99, places);
        }
        ZovTest::loadTable(tbx::city_main(), rows);
    }
    static void setPlayer(uint32_t level, uint32_t vip) {
        Cmd::CharacterMainData data{};
        data.level = level;
        data.vipLevel = vip;
        std::snprintf(data.name, sizeof(data.name), "%s", "主公甲");
        SceneMainCharacter::instance()->SetMainData(&data);
    }

    // A new city, built from its layout (kept for the tear-down).
    GameCity* make() {
        Panel* panel = ZovGuiManager::createPanelOnly("GameCity");
        auto* city = dynamic_cast<GameCity*>(panel);
        if (city != nullptr) {
            city->retain();
            _cities.push_back(city);
        }
        return city;
    }
    // The city on the running scene (its entry runs).
    GameCity* enter(GameCity* city) {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->mainLoop(0.0f);
        }
        director->getRunningScene()->addChild(city);
        return city;
    }
    static void advance(float seconds) {
        for (int frames = static_cast<int>(seconds * 64.0f + 0.5f); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    size_t logged(const std::string& line) const {
        return static_cast<size_t>(std::count(_log.begin(), _log.end(), line));
    }
    size_t sentCount(uint16_t id) const {
        size_t n = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            n += loopservers::commandId(r.body) == id ? 1 : 0;
        }
        return n;
    }
    loopservers::Bytes lastSent(uint16_t id) const {
        loopservers::Bytes last;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                last = r.body;
            }
        }
        return last;
    }
    static int luaCalls(const char* name) {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "cityCallCount");
        lua_pushstring(L, name);
        EXPECT_EQ(0, lua_pcall(L, 1, 1, 0));
        const int n = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 1);
        return n;
    }
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : std::string("(none)");
    }
    static bool shown(GameCity* city, const char* member) {
        engine::Node* node = city->getMember(member);
        return node != nullptr && node->isVisible();
    }
    static void drag(GameCity* city, float fromX, float toX, float fromY = 480.0f, float toY = 480.0f) {
        engine::Touch* touch = engine::Touch::create(1, engine::Vec2(fromX, fromY));
        city->ccTouchBegan(touch);
        touch->moveTo(engine::Vec2(toX, toY));
        city->ccTouchMoved(touch);
        city->ccTouchEnded(touch);
    }

    CityServices _services;
    mainscreen::MainServices* _shell = nullptr;
    std::vector<std::string> _log;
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
    for (const Case& c : cases) {
        setPlayer(c.level, c.vip);
        EXPECT_EQ(c.tier, GameCity::cityTier()) << c.level << " " << c.vip;
    }
    ZovTest::loadTable(tbx::city_main(), "");
    EXPECT_EQ(1, GameCity::cityTier()) << "no rows";
}

TEST_F(CityTest, AChangedTierPlaysTheBlackScreenOnceAndIsStored) {
    setPlayer(30, 5);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("testeruser_city_level", 4);
    GameCity* same = make();
    ASSERT_NE(nullptr, same);
    size_t blacks = 0;
    for (engine::Node* child : same->getCityLayer()->getChildren()) {
        blacks += child->getZOrder() == 10 ? 1 : 0;
    }
    EXPECT_EQ(0u, blacks);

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
    ZovTest::loadTable(tbx::city_main(), cityRow(1, 0, 99, goodPlaces(), "no_such_bg.png"));
    setPlayer(1, 0);
    ASSERT_NE(nullptr, make());
    size_t toasts = 0;
    for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
        toasts += m.text == "no_such_bg.png" ? 1 : 0;
    }
    EXPECT_EQ(1u, toasts);
}

// --- the buildings ---------------------------------------------------------------------

TEST_F(CityTest, PositionColumnsPlaceHideAndEnableTheBuildings) {
    std::vector<std::string> places = goodPlaces();
    places[0] = "320,410;0";
    places[2] = "320;1";
    loadCity(places);
    setPlayer(1, 0);
    GameCity* city = make();
    ASSERT_NE(nullptr, city);
    EXPECT_EQ(engine::Vec2(320, 410), city->getCityLayer()->getChildByTag(1)->getPosition());
    EXPECT_EQ(1u, logged("btn 1 enable 0"));
    EXPECT_EQ(1u, logged("btn 3 enable 1"));
    ASSERT_NE(nullptr, city->getBuilding(1));
    EXPECT_TRUE(city->getBuilding(1)->isVisible());
    ASSERT_NE(nullptr, city->getBuilding(3));
    EXPECT_FALSE(city->getBuilding(3)->isVisible());
    EXPECT_EQ(city->getCityLayer()->getChildByTag(2)->getPosition(), city->getTaxGetNode(2)->getPosition());
    EXPECT_TRUE(CmdHandler::instance()->connected());
}

TEST_F(CityTest, APositionWithoutItsSeparatorDropsTheLinkAndOpensQuitDialog8) {
    std::vector<std::string> places = goodPlaces();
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

TEST_F(CityTest, CreationAsksForTheVitalityOnceAndEachEntryForTheBunTimes) {
    setPlayer(1, 0);
    GameCity* city = make();
    ASSERT_NE(nullptr, city);
    ASSERT_TRUE(_gateway->waitForProto("massive.ReqVitalityInfo", 3000));
    enter(city);
    city->removeFromParentAndCleanup(false);
    enter(city);
    ASSERT_TRUE(_gateway->waitForCommand(2170, 3000, 2));
    pumpFor(60);
    EXPECT_EQ(1u, _gateway->protoMessages("massive.ReqVitalityInfo").size());
    EXPECT_EQ(2u, sentCount(2170));
    EXPECT_EQ(10u, lastSent(2170).size());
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
    const Case cases[] = {{100, 300, 480, 480, 80}, {300, 100, 480, 480, -80}, {100, 100, 200, 700, 0}};
    for (const Case& c : cases) {
        city->getCityLayer()->setPosition(0, 0);
        drag(city, c.from, c.to, c.fromY, c.toY);
        EXPECT_EQ(engine::Vec2(c.x, 0), city->getCityLayer()->getPosition()) << c.from << " " << c.to;
    }
}

// --- countdowns ----------------------------------------------------------------------

TEST_F(CityTest, TheZeroIncomeCountdownShowsSecondsOfItsMilliseconds) {
    setPlayer(1, 0);
    SceneMainCharacter* player = SceneMainCharacter::instance();
    player->setZeroInfo(3726000);
    player->setLoadTime(GameTime::instance()->GetServerMSTime());
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    EXPECT_TRUE(shown(city, "zeroinfonode"));
    EXPECT_EQ("01:02:05", text(city->getMember("timeout")));
    city->ExtSpriteTouched(4);
    EXPECT_EQ(0u, sentCount(2168));
}

TEST_F(CityTest, TheActivityPushCountdownCountsToZeroThenHides) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    engine::Node* label = city->getMember("m_pPushActTimeLabel");
    city->startTimeLeft(0);
    city->startTimeLeft(-1);
    EXPECT_FALSE(label->isVisible());
    city->startTimeLeft(2);
    EXPECT_EQ("00:00:02", text(label));
    EXPECT_TRUE(label->isVisible());
    city->updataTimeLeft(1.0f);
    EXPECT_EQ("00:00:01", text(label));
    city->updataTimeLeft(1.0f);
    EXPECT_EQ("00:00:00", text(label));
    EXPECT_EQ(0, luaCalls("timeUpShowActivityPushPanel"));
    city->updataTimeLeft(1.0f);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(1, luaCalls("timeUpShowActivityPushPanel"));
}

// --- taps and tribute -------------------------------------------------------------------

TEST_F(CityTest, TappingTheHousesLeviesAndHidesTheirMarker) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    city->ExtSpriteTouched(2);
    pumpFor(60);
    EXPECT_EQ(0u, sentCount(2168)) << "no residents";
    gamedata::instance()->setResidentData({{0, 0}, {2, 30}});
    city->refreshView();
    ASSERT_NE(nullptr, city->getTaxGetNode(2));
    EXPECT_TRUE(city->getTaxGetNode(2)->isVisible());
    city->ExtSpriteTouched(2);
    ASSERT_TRUE(_gateway->waitForCommand(2168, 3000));
    const loopservers::Bytes levy = lastSent(2168);
    ASSERT_EQ(12u, levy.size());
    EXPECT_EQ(0, levy[10] | levy[11]);
    EXPECT_FALSE(city->getTaxGetNode(2)->isVisible());
}

TEST_F(CityTest, TheTributeNamesItsGoldAndGemsAndTheNextReplacesIt) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    auto tributeText = [](AnimateNode* node) {
        engine::Node* group = node != nullptr ? node->getChildByTag(2) : nullptr;
        return text(group != nullptr ? group->getChildByTag(2) : nullptr);
    };
    city->playResidentRewardAct(0, {500});
    AnimateNode* first = city->getTributeNode();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("主公，这是今天的进贡：\n总共500金币。", tributeText(first));
    EXPECT_EQ(city->getCityLayer()->getChildByTag(2)->getPosition(), first->getPosition());
    first->retain();
    city->playResidentRewardAct(1, {20, 500});
    AnimateNode* second = city->getTributeNode();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("主公，这是今天的进贡：\n总共500金币, 20钻石。", tributeText(second));
    EXPECT_EQ(nullptr, first->getParent()) << "replaced";
    first->release();
    city->completedAnimationSequenceNamed(second, "Default Timeline", false, false);
    EXPECT_EQ(nullptr, city->getTributeNode());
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
    const std::vector<std::string> want = {"java 1 主公甲", "feedback"};
    EXPECT_EQ(want, _services.getCalls());
}

TEST_F(CityTest, FriendsAskTheSdkByPlatform) {
    setPlayer(1, 0);
    GameCity* city = enter(make());
    ASSERT_NE(nullptr, city);
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1, {"profile 1", "friends 1"}}, {2, {"friends 2"}}, {3, {}}};
    for (const auto& c : cases) {
        _services.clearCalls();
        _services.platform = c.first;
        city->clickFriend();
        EXPECT_EQ(c.second, _services.getCalls()) << c.first;
    }
}

}  // namespace
