// The areas of a stage: the area map file and its spots, the spot pickers
// and their fallbacks, the obstacles, slab and reward items of the load, and
// the refusals of bad map files.
#include <gtest/gtest.h>

#include <algorithm>

#include "AreaTestSupport.h"
#include "BattleTestSupport.h"

namespace {

using BattleTest::Spot;

// Units 1 and 2001 stand on one tile. Unit 3001 has scale 2 and needs four, which the boss test
// uses.
const char* kUnits =
    "datas { tbxid: 1 id: 1 scale: 1 }"
    "datas { tbxid: 2001 id: 2001 scale: 1 }"
    "datas { tbxid: 3001 id: 3001 scale: 2 }";

// Each test works in the same order: load sets the tables, files.write puts the map file in place,
// and start builds the battle, which reads both. A map file written after start would come too
// late.
class GameSceneAreaTest : public ::testing::Test {
  protected:
    // By default map 1 has area 1 as its only area and no area objects, so most tests pass only
    // the area row they are about.
    void load(const std::string& areas, const std::string& maps = "datas { tbxid: 1 areaId: '[1]' }",
              const std::string& objects = "") {
        BattleTest::loadTables({{"unitdata", kUnits},
                                {"mapdata", maps},
                                {"areadata", areas},
                                {"areaobject", objects},
                                {"battleconfigdata", "datas { tbxid: 2 id: 2 value: '100' }"}});
    }
    // A battle on map 1 with its random list, one hero at (4, 4) by the
    // formation offset, and the area's NPC records.
    std::unique_ptr<GameScene> start(const std::string& randoms, const std::string& npcs = "",
                                     uint32_t map = 1) {
        // The scene is given the addresses of the fixture's clock and sink. A test holds the scene
        // in a local variable, so it is gone before these members are destroyed.
        auto scene = std::make_unique<GameScene>(map, &clock);
        scene->setActionSink(&sink);
        msg::RefreshMapData data;
        // The random list is pasted in as text, so it is written as comma-separated numbers. The
        // hero's position of 3 and 3 in the record becomes tile (4, 4) in the battle.
        const std::string text = "mapid: " + std::to_string(map) + " random_value: [" + randoms +
                                 "] atkteam { baseid: 1 maxhp: 100 posx: 3 posy: 3 }"
                                 " area { area: 1 haveboard: true " +
                                 npcs + " }";
        // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in
        // a function that returns one.
        EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &data)) << text;
        scene->initWithMapData(data);
        return scene;
    }
    // The block map is ordered by its own tags, not by placement. Sorting by block id gives the
    // order in which the blocks were placed, and this is what the expected lists below spell out.
    std::vector<std::pair<CPoint, uint32_t>> blocks(const GameScene& scene, uint32_t type) {
        std::vector<std::pair<uint32_t, std::pair<CPoint, uint32_t>>> byId;
        for (const auto& [tag, block] : scene.getBlockMap()) {
            // Obstacles, the slab and reward items share one map, so the type picks out the ones a
            // test asks about.
            if (block->type == type) {
                byId.push_back({block->id, {CPoint(block->x, block->y), block->objectId}});
            }
        }
        std::sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::pair<CPoint, uint32_t>> out;
        for (const auto& e : byId) {
            out.push_back(e.second);
        }
        return out;
    }

    BattleTest::AreaFiles files;
    BattleTest::FixedClock clock;
    BattleTest::RecordingSink sink;
};

TEST_F(GameSceneAreaTest, SpotsFromTheMapFile) {
    load("datas { tbxid: 1 tmx: 'a.tmx' factor: 1000 }");
    // Object places are in pixels, with y at the lower edge: x 160 and y 320 on tiles of 160 give
    // column 1 and row 320 / 160 - 1 = 1. The second object of the first group has no monsterRate
    // and must be left out, as must the whole group of unknown name.
    std::string map =
        BattleTest::tmx(5, 5,
                        {{"guaiwu", {Spot{160, 320, "monsterRate", 4}, Spot{0, 160, "other", 9}}},
                         {"aixin", {Spot{320, 800, "aixinRate", 2}}},
                         {"unknown", {Spot{0, 160, "monsterRate", 1}}}});
    // A group without a name, and an object without properties.
    map.insert(map.rfind("</map>"),
               "<objectgroup><object x=\"0\" y=\"160\"/></objectgroup>"
               "<objectgroup name=\"guaiwu\"><object x=\"0\" y=\"160\"/></objectgroup>");
    files.write("a.tmx", map);
    auto scene = start("1");
    EXPECT_EQ(5u, scene->getWidth());
    EXPECT_EQ(5u, scene->getHeight());
    EXPECT_EQ(160u, scene->getTileWidth());
    EXPECT_EQ(160u, scene->getTileHeight());
    // Five objects in the file could pass for monster spots, but only the one in a guaiwu group
    // with a monsterRate counts.
    ASSERT_EQ(1u, scene->monsterSpots().size());
    EXPECT_EQ(CPoint(1, 1), scene->monsterSpots()[0].pos);
    EXPECT_EQ(4, scene->monsterSpots()[0].rate);
    EXPECT_FALSE(scene->monsterSpots()[0].used);
    ASSERT_EQ(1u, scene->heartSpots().size());
    // Pixel (320, 800) is column 2 and row 800 / 160 - 1 = 4, the last row of the map.
    EXPECT_EQ(CPoint(2, 4), scene->heartSpots()[0].pos);
    EXPECT_TRUE(scene->obstacleSpots().empty());
}

TEST_F(GameSceneAreaTest, ObstaclesOnSpotsThenScanned) {
    // Five obstacles for three spots: the rate of 1000 lets every roll pass here, so the last two
    // have to find a tile after the spots have run out.
    load("datas { tbxid: 1 tmx: 'a.tmx' obstacleID: '[{\"id\": 7, \"num\": 5, \"rate\": 1000}]' }");
    files.write("a.tmx",
                BattleTest::tmx(5, 5,
                                {{"zhangaiwu",
                                  {Spot{0, 800, "obstacleRate", 1}, Spot{160, 800, "obstacleRate", 1},
                                   Spot{320, 800, "obstacleRate", 1}}}}));
    // Roll, spot (weights 1,1,1 -> the second), roll, spot (1,0,1 -> the
    // third), roll, spot (the first), roll, roll: the last two are scanned.
    auto scene = start("0, 1, 0, 1, 0, 0, 0, 0");
    // The scan starts at (0, 0) and goes on with y before x, so the two obstacles without a spot
    // land on (0, 0) and (0, 1).
    EXPECT_EQ(
        (std::vector<std::pair<CPoint, uint32_t>>{
            {CPoint(1, 4), 7}, {CPoint(2, 4), 7}, {CPoint(0, 4), 7}, {CPoint(0, 0), 7}, {CPoint(0, 1), 7}}),
        blocks(*scene, GameBlockData::kObstacle));
    // Three attempts draw a roll and a spot and two draw only a roll, 3 x 2 + 2 = 8. The scan
    // itself takes no value from the list.
    EXPECT_EQ(8u, scene->getRandomIndex());
}

TEST_F(GameSceneAreaTest, RateZeroDrawsOncePerAttempt) {
    // With rate 0 every roll fails, so the four attempts cost four draws and place nothing. The
    // second entry is a string instead of an object and must be passed over without a draw.
    load("datas { tbxid: 1 tmx: 'a.tmx' obstacleID: '[{\"id\": 7, \"num\": 4, \"rate\": 0}, \"junk\"]' }");
    files.write("a.tmx", BattleTest::tmx(5, 5, {{"zhangaiwu", {Spot{0, 800, "obstacleRate", 1}}}}));
    auto scene = start("5");
    EXPECT_TRUE(blocks(*scene, GameBlockData::kObstacle).empty());
    EXPECT_EQ(4u, scene->getRandomIndex());
}

TEST_F(GameSceneAreaTest, EveryObstacleAttemptDrawsItsRollWhateverTheAreasSize) {
    // A failed roll takes no tile, so a count above the 25 tiles of a 5 x 5
    // area still draws once per attempt; only a count no real table reaches
    // (above 10,000) is cut there, with a line in the log. A "num" that is
    // no whole int32 makes no attempt, with a line of its own; a missing or
    // null one makes none silently.
    files.write("a.tmx", BattleTest::tmx(5, 5, {{"zhangaiwu", {Spot{0, 800, "obstacleRate", 1}}}}));
    const struct {
        const char* num;
        // The random index expected after the load. No other step of this load draws, so it equals
        // the number of attempts made.
        uint32_t draws;
        // True when the count is a valid int32 but above 10,000, so that the attempts stop at the
        // limit. 10000 itself is still within it, and 10001 is the first to be cut.
        bool cut;
        // True when the count cannot be read as a whole int32. 4.0 still passes as 4, while 4.5, a
        // quoted 7, true and an array are refused. 2147483647 is accepted and cut; 2147483648, one
        // more, is refused.
        bool refused;
    } cases[] = {
        {"4", 4, false, false},
        {"25", 25, false, false},
        {"40", 40, false, false},
        {"10000", 10000, false, false},
        {"10001", 10000, true, false},
        {"2147483647", 10000, true, false},
        {"4.0", 4, false, false},
        {"-3", 0, false, false},
        {"-1", 0, false, false},
        {"0", 0, false, false},
        {"null", 0, false, false},
        {"2147483648", 0, false, true},
        {"-2147483649", 0, false, true},
        {"5000000000", 0, false, true},
        {"9223372036854775808", 0, false, true},
        {"4.5", 0, false, true},
        {"\"7\"", 0, false, true},
        {"true", 0, false, true},
        {"[7]", 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("num ") + c.num);
        // The count goes into the JSON exactly as written in the case, without quotes added, so
        // the table can offer numbers as well as strings, booleans, arrays and null.
        load(std::string("datas { tbxid: 1 tmx: 'a.tmx' obstacleID: '[{\"id\": 7, \"num\": ") + c.num +
             ", \"rate\": 0}]' }");
        // One value is enough for ten thousand draws: the list is read round and round, while the
        // index goes on counting every draw.
        auto scene = start("5");
        ASSERT_EQ(c.draws, scene->getRandomIndex());
        EXPECT_TRUE(blocks(*scene, GameBlockData::kObstacle).empty());
        // Looks for the exact line in all the round logs of the scene, so the check does not
        // depend on the round in which the load wrote it.
        const auto logged = [&](const std::string& line) {
            bool found = false;
            for (const battle::BattleRoundLog& log : scene->getRoundLogs()) {
                found = found || std::find(log.infos().begin(), log.infos().end(), line) != log.infos().end();
            }
            return found;
        };
        // Both lines repeat the count as the table wrote it. Checking them for every row also
        // shows that no count is reported as cut and refused at once, and that accepted ones leave
        // neither line.
        EXPECT_EQ(c.cut, logged(std::string("障碍物尝试次数过多:") + c.num + ",上限:10000"));
        EXPECT_EQ(c.refused, logged(std::string("障碍物尝试次数无效:") + c.num));
    }
    // No "num" at all: no attempt and no line.
    load("datas { tbxid: 1 tmx: 'a.tmx' obstacleID: '[{\"id\": 7, \"rate\": 0}]' }");
    auto scene = start("5");
    EXPECT_EQ(0u, scene->getRandomIndex());
    // Both messages begin with the same words, so searching for this shared part rules out the two
    // of them together.
    for (const battle::BattleRoundLog& log : scene->getRoundLogs()) {
        for (const std::string& line : log.infos()) {
            EXPECT_EQ(std::string::npos, line.find("障碍物尝试次数")) << line;
        }
    }
}

TEST_F(GameSceneAreaTest, TheDrawAfterTheObstaclesIsTheOneAfterEveryAttempt) {
    // 40 failed rolls on a 5 x 5 area take values 0 to 39 of the list
    // (1, 2); the slab's spot draw then takes value 40, a 1: random (2) gives
    // 2, the second of the two spots of weight 1.
    load("datas { tbxid: 1 tmx: 'a.tmx' obstacleID: '[{\"id\": 7, \"num\": 40, \"rate\": 0}]' }");
    files.write("a.tmx",
                BattleTest::tmx(
                    5, 5, {{"shiban", {Spot{0, 800, "shibanRate", 1}, Spot{160, 800, "shibanRate", 1}}}}));
    auto scene = start("1, 2");
    // 40 rolls and one spot draw make 41. A load that stopped rolling at the 25 tiles of the area
    // would give 26 here and would shift every later choice of the battle.
    EXPECT_EQ(41u, scene->getRandomIndex());
    EXPECT_TRUE(blocks(*scene, GameBlockData::kObstacle).empty());
    // The slab carries no object id, hence the 0. Its spot at pixel (160, 800) is tile (1, 4).
    EXPECT_EQ((std::vector<std::pair<CPoint, uint32_t>>{{CPoint(1, 4), 0}}),
              blocks(*scene, GameBlockData::kBoard));
}

TEST_F(GameSceneAreaTest, BlockedSpotStaysUsed) {
    // The two weights of 100 and 1 make a draw of 0 pick the first spot, where the hero already
    // stands. The second draw then has only the spot at (0, 4) left.
    load("datas { tbxid: 1 tmx: 'a.tmx' factor: 1000 }");
    // The hero stands on (4, 4), the first spot; the other is free.
    files.write(
        "a.tmx",
        BattleTest::tmx(5, 5,
                        {{"guaiwu", {Spot{640, 800, "monsterRate", 100}, Spot{0, 800, "monsterRate", 1}}}}));
    auto scene = start("0, 0", "npcdata { npcinfo { baseid: 2001 posx: 4 posy: 4 } }");
    SceneUnit* npc = scene->findEntryBaseByBaseId(2001, kSceneUnitNpc);
    ASSERT_NE(nullptr, npc);
    EXPECT_EQ((PosList{CPoint(0, 4)}), npc->getPosList());
    // The blocked spot counts as used although nothing was placed on it. If it stayed free, its
    // weight of 100 would make it the likely pick again and the search could go on drawing it.
    EXPECT_TRUE(scene->monsterSpots()[0].used);
    EXPECT_TRUE(scene->monsterSpots()[1].used);
    // One draw went to the blocked spot and one to the free one.
    EXPECT_EQ(2u, scene->getRandomIndex());
}

TEST_F(GameSceneAreaTest, ZeroRatesStillGiveFourDistinctTiles) {
    // Both spots have weight 0, so there is no total to draw from, and the unit of scale 2 has to
    // collect its four tiles from the scan instead.
    load("datas { tbxid: 1 tmx: 'a.tmx' factor: 1000 }");
    files.write("a.tmx",
                BattleTest::tmx(
                    5, 5, {{"guaiwu", {Spot{0, 160, "monsterRate", 0}, Spot{160, 160, "monsterRate", 0}}}}));
    auto scene = start("3", "npcdata { npcinfo { baseid: 3001 maxhp: 10 } }");
    SceneUnit* boss = scene->findEntryBaseByBaseId(3001, kSceneUnitNpc);
    ASSERT_NE(nullptr, boss);
    // No spot is drawn; (0, 0) is taken once, then the scan passes over it.
    EXPECT_EQ((PosList{CPoint(0, 0), CPoint(0, 1), CPoint(0, 2), CPoint(0, 3)}), boss->getPosList());
    // The value 3 in the list stays untouched: neither the zero weights nor the scan draws.
    EXPECT_EQ(0u, scene->getRandomIndex());
    // Every one of the four tiles must lead back to the same unit, or an attack on part of the
    // boss would find nobody.
    for (const CPoint& t : boss->getPosList()) {
        EXPECT_EQ(boss, scene->findEntryBaseByPos(t));
    }
}

TEST_F(GameSceneAreaTest, RewardItemsCycle) {
    // The lists itemID and num belong together by position: item 11 comes once, 12 twice and 13
    // three times per pick-up.
    load("datas { tbxid: 1 tmx: 'a.tmx' objectID: 5 }", "datas { tbxid: 1 areaId: '[1]' FuBen_type: 10 }",
         "datas { tbxid: 5 id: 5 itemID: '11,12,13' num: '1,2,3' }");
    // The map has no spots at all, so the slab falls back to the first free tile of the scan.
    files.write("a.tmx", BattleTest::tmx(5, 5, {}));
    // The slab takes (0, 0); then x and y per item: (0, 0) again (held, drawn
    // anew), (1, 0), (2, 0), (3, 0), (4, 1).
    auto scene = start("0, 0, 1, 0, 2, 0, 3, 0, 4, 1, 4, 2");
    std::vector<uint32_t> ids;
    // The blocks come in order of placement, so the ids show the cycle: after 11, 12 and 13 the
    // fourth item is 11 again.
    for (const auto& [tile, id] : blocks(*scene, GameBlockData::kReward)) {
        ids.push_back(id);
    }
    EXPECT_EQ((std::vector<uint32_t>{11, 12, 13, 11}), ids);
    // This list holds the three kinds from the table, not the four items lying on the map; index 1
    // is item 12 with its count of 2.
    ASSERT_EQ(3u, scene->rewardItems().size());
    EXPECT_EQ(2u, scene->rewardItems()[1].count);
    EXPECT_TRUE(sink.records.empty());  // placed at the load without notice

    // The hero walks onto the first item: collected, and B placed next.
    const std::pair<CPoint, uint32_t> first = blocks(*scene, GameBlockData::kReward).front();
    SceneUnit* hero = scene->findEntryBaseById(1);
    ASSERT_TRUE(hero->moveEntry(PosList{first.first}, false, true));
    // With the second argument of moveEntry false the walk itself leaves no record, so the pick-up
    // is the first record and the new item the second.
    ASSERT_EQ(2u, sink.records.size());
    const auto* picked = dynamic_cast<const stCollectByEntry*>(sink.records[0].get());
    ASSERT_NE(nullptr, picked);
    EXPECT_EQ(stCollectByEntry::kCollected, picked->mode);
    // The record carries the FuBen_type of the map, here 10.
    EXPECT_EQ(10u, picked->getSceneType());
    const auto* placed = dynamic_cast<const stCollectByEntry*>(sink.records[1].get());
    ASSERT_NE(nullptr, placed);
    EXPECT_EQ(stCollectByEntry::kPlaced, placed->mode);
    // The cycle goes on where the load stopped: four items ended on 11, so the replacement is 12.
    // Its place comes from the last pair of the random list, 4 and 2, which the load left over.
    EXPECT_EQ(12u, placed->objectId);
    EXPECT_EQ(GameBlockData::kReward, placed->type);
    ASSERT_EQ(1u, scene->getPickedItems().size());
    EXPECT_EQ(11u, scene->getPickedItems()[0].id);
}

TEST_F(GameSceneAreaTest, RefusedMapFilesLoadNothing) {
    const std::string good = BattleTest::tmx(5, 5, {{"guaiwu", {Spot{0, 160, "monsterRate", 1}}}});
    files.write("ok.tmx", good);
    // A width of 0 and one of 101 are refused as sizes. The two files after them fail as XML: one
    // has a declaration but no root element, the other ends inside its first tag.
    files.write("zero.tmx", BattleTest::tmx(0, 5, {}));
    files.write("big.tmx", BattleTest::tmx(101, 5, {}));
    files.write("rootless.tmx", "<?xml version=\"1.0\"?>\n");
    files.write("broken.tmx", "<map width=\"5\"");
    for (const char* name :
         {"../a.tmx", "/a.tmx", "missing.tmx", "zero.tmx", "big.tmx", "rootless.tmx", "broken.tmx"}) {
        // The first two names climb out of the map folder or start at the root, so they are
        // refused for the path alone; the third stays inside but has no file.
        load(std::string("datas { tbxid: 1 tmx: '") + name + "' factor: 1000 }");
        auto scene = start("1", "npcdata { npcinfo { baseid: 2001 } }");
        EXPECT_EQ(0u, scene->getWidth()) << name;
        // The hero of the attacking team is missing as well as the area's enemy, so a refused map
        // leaves no unit standing on a field of size 0.
        EXPECT_TRUE(scene->getEntryMap().empty()) << name;
        EXPECT_TRUE(scene->getBlockMap().empty()) << name;
        EXPECT_TRUE(scene->monsterSpots().empty()) << name;
        // The area number is still set, so a caller can tell which area was asked for although
        // nothing of it was loaded.
        EXPECT_EQ(1u, scene->getAreaId()) << name;
    }
}

TEST_F(GameSceneAreaTest, HeartSpotsStayAcrossAreas) {
    // Loads the tables directly because this test needs a map with two areas, each with its own
    // map file.
    BattleTest::loadTables({{"unitdata", kUnits},
                            {"mapdata", "datas { tbxid: 1 areaId: '[1, 2]' }"},
                            {"areadata", "datas { tbxid: 1 tmx: 'a.tmx' } datas { tbxid: 2 tmx: 'b.tmx' }"}});
    files.write("a.tmx", BattleTest::tmx(5, 5,
                                         {{"aixin", {Spot{0, 160, "aixinRate", 1}}},
                                          {"guaiwu", {Spot{0, 320, "monsterRate", 1}}}}));
    files.write("b.tmx", BattleTest::tmx(5, 5, {{"aixin", {Spot{160, 160, "aixinRate", 1}}}}));
    auto scene = start("1");
    // The area is marked as over before each call. For the second call this makes sure the refusal
    // comes from there being no third area and not from an unfinished one.
    scene->setAreaOver(true);
    ASSERT_TRUE(scene->nextMapArea());
    // The heart spot of the first area is kept and that of the second added, 1 + 1 = 2, while the
    // monster spots start anew: the second file has none, so the list is empty.
    EXPECT_EQ(2u, scene->heartSpots().size());
    EXPECT_TRUE(scene->monsterSpots().empty());
    scene->setAreaOver(true);
    EXPECT_FALSE(scene->nextMapArea());
}

}  // namespace
