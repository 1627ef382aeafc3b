// The central client state: the battle-map geometry, the home-city weather,
// the per-player preferences and the unit attribute; and, beside it, the
// creation and destruction order of the features' per-mode data objects (built
// by the shell) and the battle scene (owned by the battle controller).
#include <cstdlib>

#include "GameDataTestSupport.h"
#include "GameScene.h"
#include "RankData.h"
#include "Trace.h"
#include "unitlevelability.pb.h"
#include "unitstar.pb.h"
#include "weather_main.pb.h"

namespace {

using GameDataTest::mainRecord;

// A function-local static holds the stripped trace lines, because recordLifecycle is a plain
// function without a fixture object to write to. The list outlives a test, so SetUp has to empty
// it.
std::vector<std::string>& lifecycle() {
    static std::vector<std::string> lines;
    return lines;
}

// Searching backwards from position 0 matches a tag at the very start of the line and nowhere
// else. The 7 is the tag's length: "[data] RankData built" is kept as "RankData built".
void recordLifecycle(const char* text) {
    const std::string line(text);
    if (line.rfind("[data] ", 0) == 0) {
        lifecycle().push_back(line.substr(7));
    }
}

class DataPoolTest : public GameDataTest::GameDataFixture {
  protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        lifecycle().clear();
        Zov::setTraceSink(&recordLifecycle);
    }
    // The sink goes first, so releases caused by the base teardown are not recorded.
    void TearDown() override {
        Zov::setTraceSink(nullptr);
        GameDataFixture::TearDown();
    }
};

// The scene is built last and has to go before the first data object does; the objects then follow
// from UnitFightData back to HandBookData. The whole list is compared, so adding or moving a
// traced object means changing both halves of it. TearDown calls releaseModeData once more, with
// nothing left to release.
TEST_F(DataPoolTest, ModeDataBuiltInOrderAndReleasedInReverseAfterTheBattle) {
    app::createModeData();
    BattleControl::instance()->createSceneMap(3);
    app::releaseModeData();
    const std::vector<std::string> expected = {
        "HandBookData built",     "RankData built",         "RelationData built",     "TreasureData built",
        "RobData built",          "RedBattleData built",    "SoloPassData built",     "CastleWarData built",
        "LegionData built",       "SoloRankData built",     "UnitFightData built",    "GameScene 3 built",
        "GameScene 3 released",   "UnitFightData released", "SoloRankData released",  "LegionData released",
        "CastleWarData released", "SoloPassData released",  "RedBattleData released", "RobData released",
        "TreasureData released",  "RelationData released",  "RankData released",      "HandBookData released",
    };
    EXPECT_EQ(expected, lifecycle());
    EXPECT_FALSE(RankData::exists()) << "the instance pointer is cleared";
    DataPool::instance();
    DataPool::destroy();
    EXPECT_FALSE(DataPool::exists()) << "the instance pointer is cleared";
}

TEST_F(DataPoolTest, OneBattleSceneAtATime) {
    DataPool* pool = DataPool::instance();
    BattleControl* battle = BattleControl::instance();
    EXPECT_EQ(nullptr, battle->getGameScene());
    lifecycle().clear();
    battle->createSceneMap(7);
    // No delete comes between the two calls: createSceneMap itself releases scene 7, and the
    // expected lines require that to happen before scene 8 is built.
    battle->createSceneMap(8);
    ASSERT_NE(nullptr, battle->getGameScene());
    EXPECT_EQ(8u, battle->getGameScene()->getMapId());
    battle->deleteGameScene();
    battle->deleteSceneMap();
    EXPECT_EQ(nullptr, battle->getGameScene());
    const std::vector<std::string> expected = {"GameScene 7 built", "GameScene 7 released",
                                               "GameScene 8 built", "GameScene 8 released"};
    EXPECT_EQ(expected, lifecycle());

    EXPECT_FALSE(pool->isInBattle());
    // The battle flag follows the scene name given to GuiManager, not the existence of a
    // GameScene: it turns true here while getGameScene is still null.
    GuiManager::instance()->switchToScene("gameMapScene");
    EXPECT_TRUE(pool->isInBattle());
}

// Rows count from the top while y grows upward. The expected tiles fit column = floor(x / 160) and
// row = 3 - floor(y / 160): y 480 gives 3 - 3 = 0 and y 479 gives 3 - 2 = 1, so a tile owns its
// lower edge. A point off the map is not clamped: y 640 gives row -1.
TEST_F(DataPoolTest, BattleMapGeometry) {
    DataPool* pool = DataPool::instance();
    struct TileCase {
        float x, y;
        float column, row;
    };
    for (const TileCase& c : {TileCase{0, 639, 0, 0}, TileCase{159.9f, 480, 0, 0}, TileCase{160, 479, 1, 1},
                              TileCase{10, 640, 0, -1}, TileCase{639, 0.5f, 3, 3}, TileCase{0, 1, 0, 3}}) {
        const engine::Vec2 tile = pool->tileAtPosition(engine::Vec2(c.x, c.y));
        EXPECT_EQ(c.column, tile.x) << c.x << "," << c.y;
        EXPECT_EQ(c.row, tile.y) << c.x << "," << c.y;
    }
    // A single tile gives its lower-left corner, for row 0 (3 - 0) x 160 = 480. The centre adds
    // half a tile: tile (3, 3) gives 480 + 80 and 0 + 80.
    EXPECT_EQ(engine::Vec2(0, 480), pool->positionAt(engine::Vec2(0, 0)));
    EXPECT_EQ(engine::Vec2(560, 80), pool->tileCenterPoint(engine::Vec2(3, 3)));
    // A list gives the middle of the group, not a corner: the centres (80, 560) and (240, 560)
    // meet at (160, 560). An empty list yields the origin.
    EXPECT_EQ(engine::Vec2(160, 560), pool->positionAt(std::vector<engine::Vec2>{{0, 0}, {1, 0}}));
    EXPECT_EQ(engine::Vec2(160, 560), pool->positionAt(std::vector<TilePoint>{{0, 0}, {1, 0}}));
    EXPECT_EQ(engine::Vec2(0, 0), pool->positionAt(std::vector<engine::Vec2>{}));
    EXPECT_EQ(engine::Size(160, 160), pool->getTileSize());
    EXPECT_EQ(engine::Size(640, 640), pool->getMapSize());
    EXPECT_EQ(engine::Size(4, 4), pool->getMapTiles());
}

TEST_F(DataPoolTest, WeatherPickByRunningWeight) {
    GameDataTest::loadTable(tbx::weather_main(), R"(
        datas { tbxid: 1 id: 1 weight: 10 time: 600 }
        datas { tbxid: 2 id: 2 weight: 0 time: 60 }
        datas { tbxid: 3 id: 3 weight: 30 time: 300 }
    )");
    DataPool* pool = DataPool::instance();
    EXPECT_EQ(40u, pool->getWeatherTotal());
    const std::map<uint32_t, uint32_t> running = {{1, 10}, {2, 10}, {3, 40}};
    EXPECT_EQ(running, pool->getWeatherTable());
    // A pick goes to the first id whose running sum is not below it, so 0 to 10 reach id 1 and 11
    // to 39 reach id 3. Id 2 repeats the sum 10 behind id 1 and is never reached, as its weight of
    // 0 demands. The bound is inclusive, which gives id 1 eleven picks for a weight of 10.
    for (uint32_t pick = 0; pick < 40; ++pick) {
        EXPECT_EQ(pick <= 10 ? 1u : 3u, pool->weatherForPick(pick)) << pick;
    }

    // Every draw is an id of the table, with its expiry; before the expiry no new draw.
    for (long seed : {1L, 2L, 99L, 12345L}) {
        srand48(seed);
        pool->resetWeather(0);
        m_systemSeconds += 1000;
        const uint32_t id = pool->getRandomWeather();
        EXPECT_TRUE(id == 1 || id == 3) << id;
        EXPECT_EQ(m_systemSeconds + tbx::weather_main(id).time(), pool->getWeatherExpiry());
        // 59 seconds is less than the shortest time in the table, 60, so the weather has not
        // expired whichever id was drawn.
        m_systemSeconds += 59;
        EXPECT_EQ(id, pool->getRandomWeather());
    }

    pool->resetWeather(2);
    EXPECT_EQ(2u, pool->getWeatherId());
    EXPECT_EQ(m_systemSeconds + 60, pool->getWeatherExpiry());
    pool->resetWeather(9);
    EXPECT_EQ(m_systemSeconds, pool->getWeatherExpiry()) << "no row: expires at once";
}

TEST(DataPoolWeather, PickStaysBelowTheTotal) {
    struct Case {
        long draw;
        uint32_t total;
        uint32_t pick;
    };
    // 2^31 - 1 over 2^31 is 1.0 in single precision: the raw product would be the total.
    for (const Case& c :
         {Case{0, 40, 0}, Case{1073741824L, 40, 20}, Case{2147483647L, 40, 39}, Case{2147483647L, 3, 2},
          Case{2147483647L, 4000000000u, 3999999999u}, Case{2147483647L, 4294967295u, 4294967294u},
          Case{2147483647L, 0, 0}, Case{2147483647L, 1, 0}}) {
        // The large totals show a result held at total - 1, not an exact scaling: 4000000000 x
        // (2^31 - 1) / 2^31 is about 3999999998.1, yet 3999999999 is expected. For a total of 0,
        // subtracting 1 would wrap in unsigned arithmetic, so that case has to give 0.
        EXPECT_EQ(c.pick, DataPool::pickFromDraw(c.draw, c.total)) << c.draw << " of " << c.total;
    }
}

TEST_F(DataPoolTest, WeatherDuplicateIdsAndEmptyTable) {
    GameDataTest::loadTable(tbx::weather_main(), R"(
        datas { tbxid: 1 id: 5 weight: 10 time: 600 }
        datas { tbxid: 2 id: 5 weight: 30 time: 600 }
    )");
    DataPool* pool = DataPool::instance();
    // The total adds both rows, 10 + 30, while the running table keeps one entry per id, here the
    // first row's sum of 10. Picks 11 to 39 therefore find no entry.
    EXPECT_EQ(40u, pool->getWeatherTotal());
    EXPECT_EQ(5u, pool->weatherForPick(10));
    EXPECT_EQ(0u, pool->weatherForPick(11)) << "the duplicate's weight is outside the table";
    DataPool::destroy();

    GameDataTest::loadTable(tbx::weather_main(), "");
    pool = DataPool::instance();
    // Unlike resetWeather, this leaves the expiry at 0. The clock is far past 0, so the call below
    // is due for a draw and has no row to draw from.
    pool->setWeatherId(4);
    EXPECT_EQ(4u, pool->getRandomWeather()) << "an empty table keeps the current weather";
    EXPECT_EQ(0u, pool->getWeatherExpiry());
}

TEST_F(DataPoolTest, PerPlayerPreferences) {
    DataPool* pool = DataPool::instance();
    EXPECT_TRUE(pool->getMusicState());
    pool->setMusicState(false);
    EXPECT_TRUE(pool->getMusicState()) << "without a record nothing is stored";
    EXPECT_FLOAT_EQ(1.0f, pool->getAnimateSpeed());
    pool->setAnimateSpeed(2.0f);
    EXPECT_FLOAT_EQ(2.0f, pool->getAnimateSpeed()) << "cached only";

    // The largest 64-bit id tests the settings key: it must be appended as unsigned decimal, since
    // a signed conversion would end the key in -1.
    const Cmd::CharacterMainData record = mainRecord(18446744073709551615ULL, 10, 0);
    SceneMainCharacter::instance()->SetMainData(&record);
    // With a record the speed comes from that player's settings. Nothing is stored yet, so it
    // reads 1.2, neither the 1.0 used without a record nor the 2.0 cached above.
    EXPECT_FLOAT_EQ(1.2f, pool->getAnimateSpeed());
    EXPECT_TRUE(pool->getMusicState());
    pool->setMusicState(false);
    pool->setAnimateSpeed(1.5f);
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The fallbacks passed here differ from the stored values, so a missing key fails the check
    // instead of passing by default.
    EXPECT_FALSE(settings->getBoolForKey("MusicState_18446744073709551615", true));
    EXPECT_FLOAT_EQ(1.5f, settings->getFloatForKey("AnimateSpeed_18446744073709551615", 0.0f));
    EXPECT_FALSE(pool->getMusicState());
}

TEST_F(DataPoolTest, FlagsAndCompetitionHolders) {
    DataPool* pool = DataPool::instance();
    EXPECT_FALSE(pool->getShowCompetition());
    EXPECT_FALSE(pool->getCastleWarOn());
    EXPECT_EQ(0, pool->getOtherUserLevel());
    copy::CopyCompetition competition;
    competition.set_name("x");
    competition.set_is_first(true);
    pool->setCopyCompetition(competition);
    EXPECT_EQ("x", pool->getCopyCompetition().name()) << "the setter copies the message";
    EXPECT_TRUE(pool->getCopyCompetition().is_first());
    pool->setCopyCompetition(copy::CopyCompetition());
    EXPECT_FALSE(pool->getCopyCompetition().has_name()) << "replaced whole";
    copy::CopyCompetitor rival;
    rival.set_mapid(1003);
    pool->setCopyCompetitor(rival);
    EXPECT_EQ(1003u, pool->getCopyCompetitor().mapid());
    pool->setCastleWarOn(true);
    DataPool::destroy();
    EXPECT_FALSE(DataPool::instance()->getCastleWarOn());
}

TEST_F(DataPoolTest, BaseValueFromLevelAndStarRows) {
    // The star table's key is the star count plus one: star 2 reads row 3.
    GameDataTest::loadTable(tbx::unitlevelability(), "datas { tbxid: 5 level: 5 value: 20 }");
    GameDataTest::loadTable(tbx::unitstar(), R"(datas { tbxid: 2 id: 2 star_num: 1 grow_value: 1.5 }
                                                datas { tbxid: 3 id: 3 star_num: 2 grow_value: 1.8 })");
    DataPool* pool = DataPool::instance();
    // The level row's value is scaled by the growth and added to the base before the star row's
    // factor applies. A missing level row therefore leaves the base, while a missing star row
    // wipes out the result.
    EXPECT_FLOAT_EQ(270.0f, pool->getBaseValue(100, 2.5f, 2, 5)) << "(100 + 2.5 x 20) x 1.8";
    EXPECT_FLOAT_EQ(225.0f, pool->getBaseValue(100, 2.5f, 1, 5)) << "(100 + 2.5 x 20) x 1.5";
    EXPECT_FLOAT_EQ(180.0f, pool->getBaseValue(100, 2.5f, 2, 6)) << "a level without a row: 100 x 1.8";
    EXPECT_FLOAT_EQ(0.0f, pool->getBaseValue(100, 2.5f, 9, 5)) << "a star without a row multiplies by 0";
    EXPECT_FLOAT_EQ(0.0f, pool->getBaseValue(100, 2.5f, 3, 5)) << "row 3 is star 2's, not star 3's";
}

// The stat the hero screens show: the value truncated toward zero; a table
// figure past the int range shows the range's bound, one not a number 0.
TEST_F(DataPoolTest, ShownBaseValueIsTruncatedAndHeldAtTheIntRange) {
    GameDataTest::loadTable(tbx::unitlevelability(), "datas { tbxid: 5 level: 5 value: 20 }");
    GameDataTest::loadTable(tbx::unitstar(), "datas { tbxid: 2 id: 2 star_num: 1 grow_value: 1.5 }");
    // Converting a float outside the int range, or one that is not a number, is undefined in C++,
    // so the bounds have to apply before the cast. Growth 1e10 gives about 3 x 10^11 and shows as
    // 2147483647. The -151.5 case tells truncation, -151, from rounding down, -152.
    const struct {
        const char* what;
        uint32_t base;
        float growth;
        uint32_t star, level;
        int shown;
    } cases[] = {
        {"(100 + 0.55 x 20) x 1.5 = 166.5", 100, 0.55f, 1, 5, 166},
        {"(100 - 10.05 x 20) x 1.5 = -151.5", 100, -10.05f, 1, 5, -151},
        {"a star without a row", 100, 0.55f, 2, 5, 0},
        {"a level without a row: 100 x 1.5", 100, 0.55f, 1, 6, 150},
        {"the largest star count reads no row", 100, 0.55f, 4294967295u, 5, 0},
        {"the largest level reads no row", 100, 0.55f, 1, 4294967295u, 150},
        {"nan", 100, NAN, 1, 5, 0},
        {"inf", 100, INFINITY, 1, 5, 2147483647},
        {"-inf", 100, -INFINITY, 1, 5, -2147483648},
        {"1e10", 100, 1e10f, 1, 5, 2147483647},
        {"-1e10", 100, -1e10f, 1, 5, -2147483648},
        {"base 2^32 - 1 holds at 2^31 - 1", 4294967295u, 0.0f, 1, 5, 2147483647},
    };
    const DataPool* pool = DataPool::instance();
    for (const auto& c : cases) {
        EXPECT_EQ(c.shown, pool->getShownBaseValue(c.base, c.growth, c.star, c.level)) << c.what;
    }
}

}  // namespace
