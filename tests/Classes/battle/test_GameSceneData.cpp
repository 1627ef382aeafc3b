// The battle state: the random list and its log lines, the battle log line,
// the grid and its tile objects, the unit bookkeeping and the tile-map
// snapshot, over a 5 x 5 grid.
#include <gtest/gtest.h>

#include "BattleSender.h"
#include "BattleTestSupport.h"
#include "GameGlobalConfig.h"
#include "battle.pb.h"

namespace {

using BattleTest::Battle;

class GameSceneDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Map 7 is the only map with a row, so any other id shows the defaults. The two config
        // values are malformed on purpose, one with trailing letters and one too large for 32
        // bits, to pin how numbers are read from text.
        BattleTest::loadTables({
            {"unitdata",
             "datas { tbxid: 1 id: 1 scale: 1 actionType: 11111111 attackType: 10101010 }"
             "datas { tbxid: 2 id: 2 scale: 2 }"},
            {"mapdata", "datas { tbxid: 7 FuBen_type: 5 BattleContinue: 1 }"},
            {"battleconfigdata",
             "datas { tbxid: 1 id: 1 value: \"1500abc\" } datas { tbxid: 2 id: 2 value: \"99999999999\" }"},
        });
    }
};

// The index returned by getRandomIndex counts all values consumed and does not wrap, while the log
// line shows the position in the list. After four draws from three values the index is 4, but the
// fourth line starts again with 0.
TEST_F(GameSceneDataTest, RandomListIsCyclicAndLogged) {
    Battle b;
    b.scene.setRandomList({5, 7, 9});
    std::vector<uint32_t> got;
    for (int i = 0; i < 4; ++i) {
        got.push_back(b.scene.random());
    }
    EXPECT_EQ((std::vector<uint32_t>{5, 7, 9, 5}), got);
    EXPECT_EQ((std::vector<std::string>{"random:0,5", "random:1,7", "random:2,9", "random:0,5"}), b.lines());
    EXPECT_EQ(4u, b.scene.getRandomIndex());
}

TEST_F(GameSceneDataTest, RandomOfNAndItsEdges) {
    struct Case {
        std::vector<uint32_t> list;
        uint32_t n;
        uint32_t want;
        uint32_t consumed;
    };
    // The result is value % n + 1, so it lies in 1..n: 29 gives 10 and 30 gives 1 for n = 10. An
    // empty list gives 1 and n = 0 gives 0, both without consuming a value. The last row checks
    // that the largest 32-bit n does not overflow.
    const Case cases[] = {
        {{29}, 10, 10, 1},
        {{30}, 10, 1, 1},
        {{12345}, 1, 1, 1},
        {{}, 7, 1, 0},
        {{}, 1, 1, 0},
        {{4}, 0, 0, 0},
        {{4294967295u}, 4294967295u, 1, 1},
    };
    for (const Case& c : cases) {
        Battle b;
        b.scene.setRandomList(c.list);
        EXPECT_EQ(c.want, b.scene.random(c.n)) << c.n;
        EXPECT_EQ(c.consumed, b.scene.getRandomIndex()) << c.n;
        if (c.list.empty()) {
            EXPECT_TRUE(b.lines().empty()) << "an empty list draws without a line";
        }
    }
    {
        Battle empty;
        // Without an upper bound, an empty list gives 0, not the 1 of the bounded form.
        EXPECT_EQ(0u, empty.scene.random());
        EXPECT_EQ(0u, empty.scene.getRandomIndex());
        EXPECT_TRUE(empty.lines().empty());
    }
    Battle b;
    b.scene.setRandomList({4});
    // This call leaves its own log line, which shows the bad bound, but the list does not advance.
    b.scene.random(0);
    EXPECT_EQ((std::vector<std::string>{"random(0)"}), b.lines());
    EXPECT_EQ(0u, b.scene.getRandomIndex());
}

TEST_F(GameSceneDataTest, RandListWeighsItsIndexes) {
    struct Case {
        std::vector<int32_t> weights;
        uint32_t draw;  // the list value drawn
        int32_t want;
    };
    // An index is chosen when the running sum of weights reaches r, so an index of weight 0 is
    // passed over. A negative weight counts in the sum: 5 - 1 + 2 = 6, draw 5 gives r = 6, and the
    // running sums 5, 4, 6 reach it only at index 2.
    const Case cases[] = {
        {{0, 0, 3}, 0, 2},
        {{0, 0, 3}, 1, 2},
        {{0, 0, 3}, 2, 2},
        // random(5) = draw % 5 + 1: draws 0 and 1 give r 1 and 2, then 3..5
        {{2, 3}, 0, 0},
        {{2, 3}, 1, 0},
        {{2, 3}, 2, 1},
        {{2, 3}, 3, 1},
        {{2, 3}, 4, 1},
        {{5, -1, 2}, 5, 2},
    };
    for (const Case& c : cases) {
        Battle b;
        b.scene.setRandomList({c.draw});
        EXPECT_EQ(c.want, b.scene.randList(c.weights)) << c.draw;
        EXPECT_EQ(1u, b.scene.getRandomIndex());
    }
    // A total of zero or below, or no weights at all, leaves nothing to choose. The answer is then
    // -1 and the random list must not advance.
    for (const std::vector<int32_t>& weights :
         {std::vector<int32_t>{0, 0}, std::vector<int32_t>{}, {3, -4}}) {
        Battle b;
        b.scene.setRandomList({1});
        EXPECT_EQ(-1, b.scene.randList(weights));
        EXPECT_EQ(0u, b.scene.getRandomIndex()) << "nothing drawn";
    }
}

// A line holds at most 1022 bytes, and the cut moves back to the end of the last whole UTF-8
// character. Half a character would leave invalid text in the log.
TEST_F(GameSceneDataTest, LogLinesAreCutOnACharacter) {
    Battle b;
    const std::string ascii(2000, 'a');
    b.scene.battleLog("%s", ascii.c_str());
    std::string wide;
    for (int i = 0; i < 700; ++i) {
        wide += "战";  // three bytes each
    }
    b.scene.battleLog("%s", wide.c_str());
    b.scene.battleLog("x%s", wide.c_str());
    b.scene.battleLog("%s", "short 战");
    const std::vector<std::string> lines = b.lines();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(ascii.substr(0, 1022), lines[0]);
    // 1022 bytes would end inside the 341st character, so two bytes are given up and 340 x 3 =
    // 1020 remain.
    EXPECT_EQ(wide.substr(0, 1020), lines[1]) << "340 whole characters";
    EXPECT_EQ("x" + wide.substr(0, 1020), lines[2]) << "1 + 340 x 3 = 1021 bytes";
    EXPECT_EQ("short 战", lines[3]);
}

TEST_F(GameSceneDataTest, TagsAndTheGrid) {
    Battle b;
    // The tag is x * 100 + y, so (2,3) becomes 203, and getPosByTag splits it again.
    EXPECT_EQ(203u, GameSceneData::getTag(CPoint(2, 3)));
    EXPECT_EQ(CPoint(2, 3), GameSceneData::getPosByTag(203));
    struct Case {
        CPoint tile;
        bool valid;
    };
    for (const Case& c : {Case{{0, 0}, true}, Case{{4, 4}, true}, Case{{5, 0}, false}, Case{{0, 5}, false},
                          Case{{-1, 0}, false}, Case{{0, -1}, false}}) {
        EXPECT_EQ(c.valid, b.scene.checkBlockValid(c.tile)) << c.tile.x << "," << c.tile.y;
    }
    // Until loading is finished checkBlock accepts even a tile off the grid; from then on the same
    // call refuses it.
    b.scene.setLoadFinish(false);
    EXPECT_TRUE(b.scene.checkBlock(CPoint(-1, 0), 1 | 2 | 4, nullptr)) << "accepted during set-up";
    b.scene.setLoadFinish(true);
    EXPECT_FALSE(b.scene.checkBlock(CPoint(-1, 0), 1 | 2 | 4, nullptr));

    b.scene.setTileWidth(64);
    b.scene.setTileHeight(32);
    // Pixels become tiles by division: 130 / 64 = 2 for the column and 96 / 32 - 1 = 2 for the
    // row, since the y given is the object's lower edge.
    EXPECT_EQ(CPoint(2, 2), b.scene.changeTilePos(130, 96)) << "an object's bottom edge to its row";
    b.scene.setTileWidth(0);
    EXPECT_EQ(CPoint(0, 2), b.scene.changeTilePos(130, 96)) << "no tile width: no division by zero";
}

TEST_F(GameSceneDataTest, TileObjectsBlockByFlag) {
    Battle b;
    struct Case {
        uint32_t type;
        bool moveOk;   // 1 | 2
        bool spawnOk;  // 2 | 4
    };
    // An obstacle stops both moving and spawning. A board, heart or reward may be walked onto, but
    // the flag 4 in the second mask keeps new things from being placed on it.
    for (const Case& c :
         {Case{GameBlockData::kObstacle, false, false}, Case{GameBlockData::kBoard, true, false},
          Case{GameBlockData::kHeart, true, false}, Case{GameBlockData::kReward, true, false}}) {
        // The scene takes ownership, so the test must not delete the block, nor use the pointer
        // once the next one has replaced it.
        auto* block = new GameBlockData{b.scene.dispatchId(), 1, 1, 0, c.type, 0};
        b.scene.insertBlockData(block);  // replaces (and deletes) the previous one
        EXPECT_EQ(block, b.scene.findBlockData(CPoint(1, 1)));
        EXPECT_EQ(c.moveOk, b.scene.checkBlock(CPoint(1, 1), 1 | 2, nullptr)) << c.type;
        EXPECT_EQ(c.spawnOk, b.scene.checkBlock(CPoint(1, 1), 2 | 4, nullptr)) << c.type;
    }
    // Inserting replaces and deletes what was on the tile, so inserting the same object must be
    // recognised; otherwise the map would keep a pointer to freed memory.
    b.scene.insertBlockData(b.scene.findBlockData(CPoint(1, 1)));  // the same object again stays
    ASSERT_NE(nullptr, b.scene.findBlockData(CPoint(1, 1)));
    b.scene.removeBlockData(CPoint(1, 1));
    EXPECT_EQ(nullptr, b.scene.findBlockData(CPoint(1, 1)));
    // The loop above used ids 1 to 4, so the next one is 5.
    EXPECT_EQ(5u, b.scene.dispatchId()) << "ids count from 1";

    b.scene.pickupItem(GameBlockData{0, 0, 0, 501, GameBlockData::kReward, 2});
    b.scene.pickupItem(GameBlockData{0, 0, 0, 502, GameBlockData::kReward, 1});
    b.scene.pickupItem(GameBlockData{0, 0, 0, 501, GameBlockData::kReward, 3});
    ASSERT_EQ(2u, b.scene.getPickedItems().size());
    // Items with the same id share one entry, 2 + 3 = 5, which keeps the place of its first
    // pickup.
    EXPECT_EQ(5u, b.scene.getPickedItems()[0].count);
    EXPECT_EQ(502u, b.scene.getPickedItems()[1].id);
}

TEST_F(GameSceneDataTest, FreeTiles) {
    Battle b;
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            // Leaves (3,2) as the only free tile, so both searches have exactly one right answer.
            if (!(x == 3 && y == 2)) {
                b.scene.insertBlockData(new GameBlockData{0, x, y, 0, GameBlockData::kHeart, 0});
            }
        }
    }
    EXPECT_EQ(CPoint(3, 2), b.scene.getFreePos());
    // x is drawn before y: values 0, 0 -> (0,0) refused; 3, 2 -> (3,2)
    b.scene.setRandomList({0, 0, 3, 2});
    EXPECT_EQ(CPoint(3, 2), b.scene.getRandomFreePos());
    EXPECT_EQ((std::vector<std::string>{"random:0,0", "random:1,0", "random:2,3", "random:3,2"}), b.lines());
    b.scene.insertBlockData(new GameBlockData{0, 3, 2, 0, GameBlockData::kHeart, 0});
    // (0,0) is also the answer when nothing is free, so the result alone does not tell a caller
    // that the tile can be used.
    EXPECT_EQ(CPoint(0, 0), b.scene.getFreePos()) << "a full grid";
    EXPECT_EQ(CPoint(0, 0), b.scene.getRandomFreePos()) << "after 100 tries";
    // Each of the 100 tries draws an x and a y, 200 values on top of the 4 used before. The limit
    // is what ends the search on a full grid.
    EXPECT_EQ(4u + 200u, b.scene.getRandomIndex());
}

TEST_F(GameSceneDataTest, UnitsByIdTileAndBaseId) {
    Battle b;
    SceneNpc* a = b.npc("baseid: 1 maxhp: 5000", {{1, 1}});
    SceneNpc* c = b.npc("baseid: 1 maxhp: 5000", {{2, 1}});
    ScenePlayerCharacter* h = b.hero("baseid: 1 maxhp: 5000", {{3, 3}});
    EXPECT_EQ(a, b.scene.findEntryBaseByPos(CPoint(1, 1)));
    EXPECT_EQ(a, b.scene.findEntryBaseByBaseId(1, kSceneUnitNpc));
    EXPECT_EQ(h, b.scene.findEntryBaseByBaseId(1, kSceneUnitPlayer));
    EXPECT_EQ(1u, b.scene.getPlayerCount());
    EXPECT_EQ(nullptr, b.scene.findEntryBaseByPos(CPoint(9, 1)));

    // Setting the HP to 0 does not take the unit off the map. The tile lookup hides it, while the
    // map itself and the lookup by base id still return it.
    a->setCurrentHp(0);
    EXPECT_EQ(nullptr, b.scene.findEntryBaseByPos(CPoint(1, 1))) << "a 0-HP unit is not found by tile";
    EXPECT_EQ(a, b.scene.getEntryPosMap().at(101)) << "though still mapped";
    EXPECT_EQ(a, b.scene.findEntryBaseByBaseId(1, kSceneUnitNpc)) << "by base id the dead count too";

    // Removal clears the tile and hides the unit from the normal id lookup, but
    // findEntryBaseByIdAll still finds it, so the object stays alive and pointers to it remain
    // usable.
    b.scene.removeEntry(c);
    EXPECT_EQ(nullptr, b.scene.findEntryBaseById(c->getId()));
    EXPECT_EQ(c, b.scene.findEntryBaseByIdAll(c->getId()));
    EXPECT_EQ(0u, b.scene.getEntryPosMap().count(201));

    // An off-grid tile is refused with its line; earlier tiles stay entered.
    SceneNpc* big = new SceneNpc(&b.scene, BattleTest::enemy("baseid: 2"), {}, 0, 1000, false);
    // Tiles are entered in list order. (4,3) and (4,4) succeed and (5,3) is the first to fail,
    // which is the position the log line names; nothing is rolled back.
    big->posList() = {{4, 3}, {4, 4}, {5, 3}, {5, 4}};
    EXPECT_FALSE(b.scene.insertEntryPosData(big));
    EXPECT_TRUE(b.logged("试图将单位" + std::to_string(big->getId()) + "插入到非法位置,posx:5,posy:3"));
    EXPECT_EQ(big, b.scene.getEntryPosMap().at(404));
    b.scene.insertEntryData(big);

    std::vector<uint32_t> visited;
    // The callback returns true to go on and false to stop. The unit with 0 HP is still visited,
    // the removed one is not, and the big one, whose id is higher, is never reached because the
    // loop stops at the hero.
    b.scene.loopUnits([&](SceneUnit* u) {
        visited.push_back(u->getId());
        return u != h;
    });
    EXPECT_EQ((std::vector<uint32_t>{a->getId(), h->getId()}), visited) << "in id order until false";
}

TEST_F(GameSceneDataTest, ReloadRestoresTheMapAndTileLists) {
    Battle b;
    SceneNpc* a = b.npc("baseid: 1 maxhp: 5000", {{1, 1}});
    SceneNpc* c = b.npc("baseid: 1 maxhp: 5000", {{3, 3}});
    // The snapshot has to be taken before the move; reloadData goes back to this point.
    b.scene.recordData();
    ASSERT_TRUE(a->moveEntry({{2, 2}}, false, false));
    EXPECT_EQ(a, b.scene.findEntryBaseByPos(CPoint(2, 2)));
    b.scene.reloadData();
    EXPECT_EQ(a, b.scene.findEntryBaseByPos(CPoint(1, 1)));
    EXPECT_EQ(nullptr, b.scene.findEntryBaseByPos(CPoint(2, 2)));
    // A position is stored twice, in the scene's tile map and in the unit's own list. Both have to
    // go back together, or lookups and units would disagree.
    EXPECT_EQ((PosList{{1, 1}}), a->getPosList());
    EXPECT_EQ((PosList{{3, 3}}), c->getPosList());
}

TEST_F(GameSceneDataTest, MapRowSettingsAndRecords) {
    {
        Battle b(7);
        EXPECT_EQ(5u, b.scene.getGameType());
        EXPECT_TRUE(b.scene.checkCanRelive());
        EXPECT_EQ(1500, GameGlobalConfig::m_critFactor) << "atoi of \"1500abc\"";
        EXPECT_EQ(2147483647, GameGlobalConfig::m_recoverPct) << "clamped, not overflowed";
    }
    Battle b(8);
    EXPECT_EQ(1u, b.scene.getGameType()) << "no map row";
    EXPECT_FALSE(b.scene.checkCanRelive());
    EXPECT_EQ(1700000000u, b.scene.getLogInfo().start_time());
    // Whole seconds are counted, so 2,999 ms is still 2.
    b.clock.at += std::chrono::milliseconds(2999);
    EXPECT_EQ(2, b.scene.getCostTime());
    // The clock now stands about 7 seconds before the start. The cost time stops at 0 instead of
    // going negative.
    b.clock.at -= std::chrono::seconds(10);
    EXPECT_EQ(0, b.scene.getCostTime()) << "a clock before the start";

    EXPECT_EQ(nullptr, b.scene.popCmd());
    EXPECT_TRUE(b.scene.isEmpty());

    b.scene.areaList() = {11, 12, 13};
    // The area number is the 1-based position of the id in the list, 2 for area 12, which leaves 0
    // free to mean an id that is not listed.
    b.scene.setAreaId(12);
    EXPECT_EQ(2u, b.scene.getNowAreaNo());
    b.scene.setAreaId(99);
    EXPECT_EQ(0u, b.scene.getNowAreaNo());

    EXPECT_EQ(1u, b.scene.getActionData().round()) << "before the first round: the first entry";
    b.scene.setRoundCount(3);
    // Jumping straight to round 3 also creates the entry for round 2, so the entry for round n is
    // found at index n - 1.
    EXPECT_EQ(3u, b.scene.getActionData().round());
    EXPECT_EQ(3, b.scene.getBattleData().actiondata_size());
    EXPECT_EQ(2u, b.scene.getBattleData().actiondata(1).round());
    b.scene.battleLog("in round %d", 3);
    // The round logs grow in the same way: the line goes to the entry of the current round, and
    // the entries before it exist.
    ASSERT_EQ(3u, b.scene.getRoundLogs().size());
    EXPECT_EQ(3u, b.scene.getRoundLogs()[2].round());
    EXPECT_EQ("in round 3", b.scene.getRoundLogs()[2].infos(0));
}

// Keeps what the battle hands to the server.
class RecordingSender : public BattleSender {
  public:
    // Stores the type name and the serialized bytes, so the test compares what was sent at that
    // moment, whatever happens to the message afterwards. Returning true reports success to the
    // battle.
    bool send(const google::protobuf::Message& message) override {
        sent.emplace_back(message.GetTypeName(), message.SerializeAsString());
        return true;
    }
    std::vector<std::pair<std::string, std::string>> sent;
};

TEST_F(GameSceneDataTest, SkipSendsACopyOfTheRoundsPlayed) {
    Battle b(7);
    EXPECT_FALSE(b.scene.clientSkipBattle()) << "without a sender nothing is sent";

    RecordingSender sender;
    // setCurrent keeps a plain pointer to this local object, so it must be cleared before the test
    // ends. The reset comes ahead of the first ASSERT, since a failing ASSERT returns at once and
    // would leave the pointer dangling for later tests.
    BattleSender::setCurrent(&sender);
    b.scene.setRoundCount(2);
    // Called for its effect: it creates the action entries for rounds 1 and 2 that the request is
    // expected to carry.
    b.scene.getActionData();
    battle::BattleRoundData round;
    round.set_round(1);
    b.scene.treatBattleData(round);
    EXPECT_TRUE(b.scene.clientSkipBattle());
    BattleSender::setCurrent(nullptr);

    ASSERT_EQ(1u, sender.sent.size());
    EXPECT_EQ("battle.SkipBattle", sender.sent[0].first);
    battle::SkipBattle request;
    ASSERT_TRUE(request.ParseFromString(sender.sent[0].second));
    // The request must match the battle's record byte for byte, and that record must still hold
    // its rounds afterwards, so the data has to be copied into the request, not moved.
    EXPECT_EQ(b.scene.getBattleData().SerializeAsString(), request.battleinfo().SerializeAsString());
    EXPECT_EQ(2, request.battleinfo().actiondata_size());
    EXPECT_EQ(1, request.battleinfo().data_size());
    EXPECT_EQ(2, b.scene.getBattleData().actiondata_size()) << "the battle keeps its record";
}

}  // namespace
