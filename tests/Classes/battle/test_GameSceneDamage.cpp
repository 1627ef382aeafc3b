// The damage formulas: a strike's (GameScene::calcHurtValue), a skill's
// (CSkillManager::calcSkillHurtValue) and the ratio of extra against
// resistance, as golden values with the defence factor K read at every call.
#include <gtest/gtest.h>

#include <string>

#include "BattleTestSupport.h"
#include "CSkillManager.h"
#include "GameGlobalConfig.h"

namespace {

// K and the critical factor as battleconfigdata rows 12 and 1.
void loadConfig(const std::string& k, const std::string& crit = "1500") {
    // Both values are given as text, as the table holds them. K is in thousandths, and so is the
    // critical factor: 1500 means 1.5 times the damage.
    BattleTest::loadTables({{"battleconfigdata", "datas { tbxid: 1 id: 1 value: '" + crit +
                                                     "' } datas { tbxid: 12 id: 12 value: '" + k + "' }"}});
    GameGlobalConfig::init();
}

class GameSceneDamageTest : public ::testing::Test {
  protected:
    // Each test starts with K = 500 and critical factor 1500; those that need other values reload
    // them in their own body.
    void SetUp() override { loadConfig("500"); }
};

TEST_F(GameSceneDamageTest, DamageRatio) {
    struct Case {
        int32_t x, y, expected;
    };
    // With d = x - y, a d of 0 or more gives 1000 + d and a negative one gives 1,000,000 / (1000 -
    // d): for -500 that is 1,000,000 / 1500 = 666. In the wrapping rows d becomes -1 or 1, hence
    // 999 and 1001.
    const Case cases[] = {
        {0, 0, 1000},
        {700, 700, 1000},
        {500, 0, 1500},
        {0, 500, 666},
        {-200, 300, 666},
        {1000, -1000, 3000},
        // Wrapping 32-bit arithmetic, never a division by zero.
        {2147483647, -2147483647 - 1, 999},
        {-2147483647 - 1, 2147483647, 1001},
        {0, 2147483647, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, GameScene::calcDamageRatio(c.x, c.y)) << c.x << " vs " << c.y;
    }
}

TEST_F(GameSceneDamageTest, StrikeDamage) {
    struct Case {
        const char* what;
        bool critical;
        int32_t combo;
        uint64_t attack, defence;
        int32_t times, extraDamage, extraRatio;
        int64_t extraValue;
        int32_t anti;
        uint64_t expected;
    };
    // At K = 500, 33,333 is 100,000 x 100,000 / 300,000, then halved twice. The floor is 5 % of
    // the attack and applies after the combo, so combo 0 still gives 15,000. The extras go through
    // the damage ratio: -500 becomes 666, and 200,000 x 666 / 1000 = 133,200. No attack, attack
    // times 0 or a negative extra value end at the least damage of 1.
    const Case cases[] = {
        {"attack above defence", false, 1000, 300000, 100000, 1, 0, 0, 0, 0, 200000},
        {"defence above attack: 33,333 -> 16,666 -> 8,333", false, 1000, 100000, 300000, 1, 0, 0, 0, 0, 8333},
        {"the 5 % floor", false, 1000, 100000, 10000000, 1, 0, 0, 0, 0, 5000},
        {"combo and critical", true, 1750, 300000, 100000, 1, 0, 0, 0, 0, 525000},
        {"extra + ratio - anti = 500", false, 1000, 300000, 100000, 1, 300, 400, 0, 200, 300000},
        {"extra + ratio - anti = -500", false, 1000, 300000, 100000, 1, 0, 0, 0, 500, 133200},
        {"negative extra value", false, 1000, 300000, 100000, 1, 0, 0, -1, 0, 1},
        {"flat extra value", false, 1000, 300000, 100000, 1, 0, 0, 7, 0, 200007},
        {"attack times 2", false, 1000, 300000, 100000, 2, 0, 0, 0, 0, 400000},
        {"attack times 0 gives the least damage", false, 1000, 300000, 100000, 0, 0, 0, 0, 0, 1},
        {"A = D = 1: divisor 0, base 0", false, 1000, 1, 1, 1, 0, 0, 0, 0, 1},
        {"no attack", false, 1000, 0, 100000, 1, 0, 0, 0, 0, 1},
        {"combo 0 leaves the floor", false, 0, 300000, 100000, 1, 0, 0, 0, 0, 15000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected,
                  GameScene::calcHurtValue(c.critical, c.combo, 1000, c.attack, c.defence, c.times,
                                           c.extraDamage, c.extraRatio, c.extraValue, c.anti))
            << c.what;
    }
    // The third argument is the element factor in thousandths, kept at 1000 in the table above;
    // 500 halves 200,000.
    EXPECT_EQ(100000u, GameScene::calcHurtValue(false, 1000, 500, 300000, 100000, 1, 0, 0, 0, 0))
        << "the element factor";
}

// Changing K between calls must change the next result, for strikes and skills alike. A value
// remembered from the first call would fail here.
TEST_F(GameSceneDamageTest, DefenceFactorIsReadAtEveryCall) {
    EXPECT_EQ(8333u, GameScene::calcHurtValue(false, 1000, 1000, 100000, 300000, 1, 0, 0, 0, 0));
    EXPECT_EQ(8333u, CSkillManager::calcSkillHurtValue(100000, 300000, 1000, 0));
    loadConfig("0");
    EXPECT_EQ(200000u, GameScene::calcHurtValue(false, 1000, 1000, 300000, 100000, 1, 0, 0, 0, 0)) << "A - D";
    // The same attack and defence as in the first check of this test, so the drop from 8,333 to
    // 5,000 comes from K alone.
    EXPECT_EQ(5000u, GameScene::calcHurtValue(false, 1000, 1000, 100000, 300000, 1, 0, 0, 0, 0))
        << "K = 0 scales the second branch to 0: the floor";
    EXPECT_EQ(0u, CSkillManager::calcSkillHurtValue(100000, 300000, 1000, 0)) << "skills have no floor";
    loadConfig("1000");
    // The attack is ten times the defence, yet the plain difference of 90,000 is not used:
    // 10,000,000,000 / 110,000 gives 90,909.
    EXPECT_EQ(90909u, GameScene::calcHurtValue(false, 1000, 1000, 100000, 10000, 1, 0, 0, 0, 0))
        << "K = 1000: always the second branch, 1e10 / 110,000";
}

TEST_F(GameSceneDamageTest, CriticalFactorIsTheBattles) {
    loadConfig("500", "2000");
    // 200,000 x 2000 / 1000; the factor comes from the table and is not fixed at 1.5.
    EXPECT_EQ(400000u, GameScene::calcHurtValue(true, 1000, 1000, 300000, 100000, 1, 0, 0, 0, 0));
}

TEST_F(GameSceneDamageTest, MissAndCriticalDrawOnceEach) {
    BattleTest::Battle b;
    // Draws 1..1000: value % 1000 + 1.
    b.scene.setRandomList({199, 200, 0, 999, 499});
    EXPECT_TRUE(b.scene.calcMiss(300, 100)) << "200 <= 200";
    EXPECT_FALSE(b.scene.calcMiss(300, 100)) << "201 > 200";
    EXPECT_FALSE(b.scene.calcCritical(100, 300)) << "a rate below the other never holds, also on a draw of 1";
    EXPECT_TRUE(b.scene.calcCritical(1000, 0)) << "1000 <= 1000";
    EXPECT_FALSE(b.scene.calcMiss(-2147483647 - 1, 2147483647)) << "no overflow";
    // Five calls, five draws: a value is consumed even when the rates already decide the answer,
    // so the random sequence does not depend on the units' rates.
    EXPECT_EQ(5u, b.scene.getRandomIndex());
}

TEST_F(GameSceneDamageTest, SkillDamage) {
    struct Case {
        const char* what;
        uint64_t attack, defence;
        int32_t percent;
        int64_t extra;
        uint64_t expected;
    };
    // The skill damage is base x percent / 1000 + extra: 200,000 x 1.5 + 10,000 = 310,000. With a
    // base or percent of 0 only the extra remains, and the result may be 0, unlike a strike, which
    // deals at least 1.
    const Case cases[] = {
        {"percent 1500 and value 10", 300000, 100000, 1500, 10000, 310000},
        {"defence above attack", 100000, 300000, 1000, 0, 8333},
        {"no floor: 1,000 -> 500 -> 250", 100000, 10000000, 1000, 0, 250},
        {"A = D = 1: the extra alone", 1, 1, 1000, 4000, 4000},
        {"A = D = 1 without extra", 1, 1, 1000, 0, 0},
        {"percent 0", 300000, 100000, 0, 2000, 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, CSkillManager::calcSkillHurtValue(c.attack, c.defence, c.percent, c.extra))
            << c.what;
    }
}

}  // namespace
