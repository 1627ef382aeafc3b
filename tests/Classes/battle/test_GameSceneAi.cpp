// The battle AI: the orders that rank candidate positions, the wake-up of a
// PvP NPC side, the moves it chooses and the float arithmetic of the loss
// score.
#include <gtest/gtest.h>

#include <random>

#include "RoundRecords.h"
#include "RoundTestSupport.h"

namespace {

// Unit and tile default to the same values for both sides of a comparison, so a pair differs only
// in the fields its case spells out and falls through to the rule meant to decide it.
SceneEntryAiPosInfo candidate(uint64_t kill, uint64_t dealt, uint64_t taken, int32_t distance, bool stay,
                              uint32_t unit = 1, PosList tiles = {{1, 1}}) {
    SceneEntryAiPosInfo info;
    info.unitId = unit;
    info.tiles = std::move(tiles);
    info.killValue = kill;
    info.damageDealt = dealt;
    info.damageTaken = taken;
    info.distanceSum = distance;
    info.stay = stay ? 1 : 0;
    return info;
}

struct OrderCase {
    const char* name;
    // Selects the order: 1 for moving, 2 for the damage ratio and 3 for staying. The same pair can
    // rank differently under two kinds.
    uint32_t kind;
    SceneEntryAiPosInfo a;
    SceneEntryAiPosInfo b;
    bool aBetter;
};

class SortPosInfoTest : public ::testing::TestWithParam<OrderCase> {};

// The comparison is strict: false means worse or equal. A sort needs this, because an order that
// calls equal candidates better than each other is undefined behaviour in std::sort.
TEST_P(SortPosInfoTest, Ranks) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(c.aBetter, SceneEntryAi::sortPosInfo(c.a, c.b, c.kind)) << c.name;
}

// The cases of order 1 run down its rules, each tying the fields that rank before the one it
// tests. In the wrapping case 500 - 700 in unsigned 64-bit arithmetic is 2^64 - 200, far above 900
// - 100 = 800. Order 2 ranks the same two pairs the other way round, by ratio.
INSTANTIATE_TEST_SUITE_P(
    Orders, SortPosInfoTest,
    ::testing::Values(OrderCase{"a kill beats no kill whatever the losses", 1,
                                candidate(1, 0, 999999, 50, false), candidate(0, 9000, 0, 0, false), true},
                      OrderCase{"some damage beats none", 1, candidate(0, 1, 0, 9, false),
                                candidate(0, 0, 0, 0, false), true},
                      OrderCase{"none loses to some", 1, candidate(0, 0, 0, 0, false),
                                candidate(0, 1, 0, 9, false), false},
                      OrderCase{"500/700 wraps and beats 900/100", 1, candidate(0, 500, 700, 0, false),
                                candidate(0, 900, 100, 0, false), true},
                      OrderCase{"a move beats the stay once kill and damage tie", 1,
                                candidate(0, 0, 0, 9, false), candidate(0, 0, 0, 0, true), true},
                      OrderCase{"the stay never wins the move rule", 1, candidate(0, 0, 0, 0, true),
                                candidate(0, 0, 0, 9, false), false},
                      OrderCase{"damage decides before staying", 1, candidate(0, 10, 0, 0, true),
                                candidate(0, 5, 0, 0, false), true},
                      OrderCase{"then the smaller distance", 1, candidate(0, 0, 0, 3, false),
                                candidate(0, 0, 0, 4, false), true},
                      OrderCase{"then the smaller loss", 1, candidate(0, 0, 5, 3, false),
                                candidate(0, 0, 6, 3, false), true},
                      OrderCase{"then the larger unit id", 1, candidate(0, 0, 0, 3, false, 2),
                                candidate(0, 0, 0, 3, false, 1), true},
                      OrderCase{"then the smaller tile", 1, candidate(0, 0, 0, 3, false, 1, {{1, 2}}),
                                candidate(0, 0, 0, 3, false, 1, {{1, 3}}), true},
                      OrderCase{"equal is not better", 1, candidate(0, 0, 0, 3, false),
                                candidate(0, 0, 0, 3, false), false},
                      OrderCase{"ratio order without damage: distance", 2, candidate(0, 0, 0, 2, false),
                                candidate(0, 0, 0, 5, false), true},
                      OrderCase{"ratio order: the better ratio", 2, candidate(0, 900, 100, 9, false),
                                candidate(0, 500, 700, 0, false), true},
                      OrderCase{"stay order: the stay wins", 3, candidate(0, 0, 0, 0, true),
                                candidate(9, 9, 0, 0, false), true},
                      OrderCase{"stay order: nothing else does", 3, candidate(9, 9, 0, 0, false),
                                candidate(0, 0, 0, 0, true), false}));

// Every intermediate goes through a volatile 32-bit float, so the compiler can neither keep extra
// precision nor fuse the multiplication with the addition. The order of the operations matters
// too: each step rounds, and dividing earlier could give another last bit.
float reference(uint64_t score, uint64_t hp, float w, uint64_t maxHp) {
    volatile float h = static_cast<float>(hp);
    volatile float p = h * w;
    volatile float s = p * 10000.0f;
    volatile float m = static_cast<float>(maxHp);
    volatile float q = s / m;
    volatile float l = static_cast<float>(score);
    volatile float sum = l + q;
    return sum;
}

TEST(GameSceneAiLossTest, LossScoreMatchesAStepByStepFloatReference) {
    // The seed is fixed and the standard defines this generator's output, so a failure comes back
    // with the same numbers on every run.
    std::mt19937_64 gen(20261228);
    for (int i = 0; i < 100000; ++i) {
        // Starting at 1 keeps the division away from zero, and hp is drawn from 0 up to and
        // including maxHp.
        const uint64_t maxHp = 1 + gen() % 100000000;
        const uint64_t hp = gen() % (maxHp + 1);
        // Near 10^9 neighbouring 32-bit floats lie 64 apart, so large scores make the final
        // addition round as well, which is where a calculation in double would differ.
        const uint64_t score = gen() % 1000000000;
        // Weights run from 0 to 3.999, so the added term stays below 40,000 and the sum fits the
        // conversion to 64 bits that follows.
        const float w = static_cast<float>(gen() % 4000) / 1000.0f;
        const uint64_t expected = static_cast<uint64_t>(reference(score, hp, w, maxHp));
        ASSERT_EQ(expected, GameScene::addLossScore(score, hp, w, maxHp)) << hp << " " << w << " " << maxHp;
    }
}

TEST(GameSceneAiWeightTest, ATablesWeightGivesTheSameLossOnEveryProcessor) {
    // The hero (5000 HP) dies to the enemy's strike, so the loss is
    // 5000 x w x 10000 / 5000 in 32-bit float, truncated: a negative loss and
    // NaN give 0, and a loss past the unsigned 64-bit range its largest value.
    const struct {
        // The weight is kept as text because it is pasted into the table, where nan and inf are
        // written as words.
        const char* weight;
        // For 1.5 this is 5000 x 1.5 x 10000 / 5000 = 15000. For 1e10 the result is the 32-bit
        // float nearest to 10^14, hence the odd 100000000376832. 2^31 x 10000 is exact in a float,
        // while 2^63 x 10000 is past the range and takes the largest value.
        uint64_t loss;
    } cases[] = {{"1", 10000u},
                 {"1.5", 15000u},
                 {"-3", 0u},
                 {"nan", 0u},
                 {"inf", 18446744073709551615u},
                 {"1e10", 100000000376832u},
                 {"2147483648", 21474836480000u},
                 {"9223372036854775808", 18446744073709551615u}};
    for (const auto& c : cases) {
        BattleTest::loadTables(
            {{"unitdata",
              std::string("datas { tbxid: 1 id: 1 scale: 1 actionType: 11111111 attackType: 11111111"
                          " selfProtectWeight: ") +
                  c.weight +
                  " } datas { tbxid: 2001 id: 2001 scale: 1 actionType: 11111111"
                  " attackType: 11111111 selfProtectWeight: 1 }"},
             {"mapdata", "datas { tbxid: 1 id: 1 FuBen_type: 3 }"}});
        // Each weight gets its own battle on its own tables, so no state of the row before can
        // reach the score.
        BattleTest::Battle b;
        ScenePlayerCharacter* hero = b.hero("baseid: 1 maxhp: 5000 attack: 100", {{1, 1}});
        // The attack is far above the hero's 5000 HP, so the strike is sure to kill and the loss
        // is counted over the full HP, which leaves the weight as the only variable.
        b.npc("baseid: 2001 maxhp: 5000 attack: 100000000", {{2, 1}});
        SceneEntryAiPosInfo info;
        ASSERT_TRUE(b.scene.getEntryposAi(hero, info));
        EXPECT_EQ(c.loss, info.damageTaken) << "selfProtectWeight " << c.weight;
    }
}

class GameSceneAiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BattleTest::loadTables(
            {{"unitdata", RoundTest::kUnits}, {"mapdata", "datas { tbxid: 1 id: 1 FuBen_type: 3 }"}});
    }
};

TEST_F(GameSceneAiTest, PvpNpcSideStaysUntilAHeroIsNextToItOrItIsHurt) {
    {
        BattleTest::Battle b;
        b.scene.setIsPvp(true);
        // The hero stands in the far corner from the enemy at (3, 0), so neither reason to wake, a
        // neighbour or a wound, is present yet.
        b.hero("baseid: 1 maxhp: 5000 attack: 100", {{0, 4}});
        SceneNpc* npc = b.npc("baseid: 2001 maxhp: 5000 attack: 100", {{3, 0}});
        // Order 3 lets the stay win over all other candidates, so autoMove below still makes its
        // move, but onto the tile the unit already holds.
        EXPECT_EQ(3u, b.scene.getAiID(kSceneUnitNpc));
        b.scene.autoMove(kSceneUnitNpc);
        EXPECT_EQ(PosList{CPoint(3, 0)}, npc->getPosList());  // moved onto its own tile
        EXPECT_TRUE(b.logged("原地停留，不行动"));
        npc->setHurt(true);
        EXPECT_EQ(1u, b.scene.getAiID(kSceneUnitNpc));
        EXPECT_TRUE(b.logged("单位受伤反击"));
        // Clearing the wound must not put the side back to sleep: once awake it keeps order 1,
        // although no hero has come near.
        npc->setHurt(false);
        EXPECT_EQ(1u, b.scene.getAiID(kSceneUnitNpc));  // awake for the rest of the battle
    }
    {
        BattleTest::Battle b;
        b.scene.setIsPvp(true);
        // (2, 1) touches (3, 0) diagonally, and that is near enough to wake the side without any
        // wound.
        b.hero("baseid: 1 maxhp: 5000 attack: 100", {{2, 1}});
        b.npc("baseid: 2001 maxhp: 5000 attack: 100", {{3, 0}});
        EXPECT_EQ(1u, b.scene.getAiID(kSceneUnitNpc));
        EXPECT_TRUE(b.scene.getAiFlag());
        // The player side gets the moving order in the same battle.
        EXPECT_EQ(1u, b.scene.getAiID(kSceneUnitPlayer));
    }
}

TEST_F(GameSceneAiTest, ASideThatCannotMoveStillChoosesItsOrder) {
    // Unit 2002 walks nowhere: the round has no candidate, yet the order is
    // asked, so a hero beside it wakes a PvP side and the round logs its line.
    const struct {
        // Both rows use the same units and places; only the PvP switch differs. A stage logs that
        // it acts directly and never sets the wake flag, even with a hero next to the unit.
        bool pvp;
        const char* line;
        bool awake;
    } cases[] = {{true, "查找到周围玩家,x:2,y:1,201", true}, {false, "非pvp，直接行动", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pvp);
        BattleTest::Battle b;
        b.scene.setIsPvp(c.pvp);
        b.hero("baseid: 1 maxhp: 5000 attack: 100", {{2, 1}});
        SceneNpc* npc = b.npc("baseid: 2002 maxhp: 5000 attack: 100", {{3, 0}});
        // The empty candidate list must not end the round before the order is asked, otherwise
        // neither the wake-up nor its log line would happen. The unit keeps its tile.
        b.scene.autoMove(kSceneUnitNpc);
        EXPECT_TRUE(b.logged("空的可移动集合"));
        EXPECT_EQ(PosList{CPoint(3, 0)}, npc->getPosList());
        EXPECT_EQ(c.awake, b.scene.getAiFlag());
        bool found = false;
        for (const std::string& line : b.lines()) {
            // rfind with position 0 matches only at the start of the line, so the expected text is
            // a prefix and whatever follows it in the log is left open.
            found = found || line.rfind(c.line, 0) == 0;
        }
        EXPECT_TRUE(found) << c.line;
    }
}

TEST_F(GameSceneAiTest, StageNpcWalksTowardsTheHeroesAndPrefersAKill) {
    BattleTest::Battle b;
    b.hero("baseid: 1 maxhp: 5000 attack: 100", {{0, 4}});
    SceneNpc* npc = b.npc("baseid: 2001 maxhp: 5000 attack: 100", {{3, 0}});
    b.scene.autoMove(kSceneUnitNpc);
    EXPECT_EQ(PosList{CPoint(2, 1)}, npc->getPosList());  // the nearest tile to the hero
    EXPECT_TRUE(b.logged("非pvp，直接行动"));

    BattleTest::Battle k;
    k.hero("baseid: 1 maxhp: 5000 attack: 100", {{0, 2}});
    // Both heroes are two tiles from the enemy, so distance favours neither. With an attack of
    // 3000 only this one, with 1000 HP, can be killed; the other has 5000.
    k.hero("baseid: 1 maxhp: 1000 attack: 100", {{4, 2}});
    SceneNpc* killer = k.npc("baseid: 2001 maxhp: 5000 attack: 3000", {{2, 2}});
    SceneEntryAiPosInfo best;
    // selectWalkPos only values the candidates and hands back the best one; carrying out the move
    // is left to the caller.
    ASSERT_TRUE(killer->selectWalkPos(best));
    EXPECT_NE(0u, best.killValue);
    // Only x is checked, because a step to any tile with x 3 and y from 1 to 3 ends next to the
    // hero at (4, 2).
    EXPECT_EQ(3, best.tiles.front().x);                      // next to the hero it can kill
    EXPECT_EQ(PosList{CPoint(2, 2)}, killer->getPosList());  // valuing moved nothing
}

}  // namespace
