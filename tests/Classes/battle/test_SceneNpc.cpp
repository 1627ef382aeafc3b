// Enemies: strength scaled by the area's factor, the area's rate bonuses, and
// the drops and money at death.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"

namespace {

using BattleTest::Battle;

// Loads one plain unit row and one area row, from which each test builds its own battle. The area
// counts only once a test calls initAreaData, so the same tables serve enemies with and without
// bonuses. Records reach the tests through the battle's sink, in the order the simulation issued
// them.
class SceneNpcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BattleTest::loadTables({
            {"unitdata", "datas { tbxid: 1 id: 1 scale: 1 }"},
            {"areadata",
             "datas { tbxid: 31 id: 31 factor: 1500 addDodge: 50 addCritical: 7 addAcc: 3 addTough: 2 }"},
        });
    }
};

TEST_F(SceneNpcTest, StrengthScalesByTheFactor) {
    Battle b;
    // The last argument is a factor in thousandths, so 1500 means one and a half times. Defence
    // 999 gives 1498.5 and is cut to 1498, as attack is.
    SceneNpc* n = b.npc("baseid: 1 maxhp: 1000000 attack: 3001 defend: 999 dodge: 1000", {{1, 1}}, 1500);
    EXPECT_EQ(1500000u, n->getMaxHp());
    EXPECT_EQ(1500000u, n->getCurrentHp());
    EXPECT_EQ(4501u, n->getAttack()) << "3001 x 1500 / 1000, truncated";
    EXPECT_EQ(1498u, n->getDef());
    EXPECT_EQ(10, n->getMissRate()) << "no area row, no bonus";
    EXPECT_EQ((PosList{{1, 1}}), n->getSpawnPos());
    EXPECT_EQ(kSceneUnitNpc, n->getType());
}

TEST_F(SceneNpcTest, AreaBonusesAddToTheRates) {
    Battle b;
    b.scene.initAreaData(31);
    SceneNpc* n = b.npc("baseid: 1 maxhp: 1000 dodge: 1000 critical: 2000 acc: 300 tough: 0", {{1, 1}}, 1500);
    // The record's rates are divided by 100 before the area's value is added: dodge 1000 / 100 +
    // 50 = 60, critical 2000 / 100 + 7 = 27, acc 300 / 100 + 3 = 6, tough 0 + 2 = 2. The factor
    // 1500 leaves them alone.
    EXPECT_EQ(60, n->getMissRate());
    EXPECT_EQ(27, n->getCriticalRate());
    EXPECT_EQ(6, n->getHitRate());
    EXPECT_EQ(2, n->getTough());
    EXPECT_EQ(31u, b.scene.getAreaId());
}

TEST_F(SceneNpcTest, AreaBonusesPastTheIntRangeKeepItsBound) {
    // The add-values are unsigned table cells: a rate they take past the int
    // range stays at its top, neither wrapped negative nor overflowed.
    BattleTest::loadTables({
        {"unitdata", "datas { tbxid: 1 id: 1 scale: 1 }"},
        {"areadata",
         "datas { tbxid: 32 id: 32 factor: 1000 addDodge: 4294967295 addCritical: 2147483648"
         " addAcc: 2147483647 addTough: 2147483644 }"},
    });
    Battle b;
    b.scene.initAreaData(32);
    SceneNpc* n = b.npc("baseid: 1 maxhp: 1000 dodge: 1000 critical: 2000 acc: 300 tough: 300", {{1, 1}});
    // The first three sums pass the bound, the hit rate by just 3 (3 + 2147483647); the tough sum
    // lands exactly on it and needs no cutting.
    EXPECT_EQ(2147483647, n->getMissRate());
    EXPECT_EQ(2147483647, n->getCriticalRate());
    EXPECT_EQ(2147483647, n->getHitRate());
    EXPECT_EQ(2147483647, n->getTough()) << "3 + 2147483644";
}

TEST_F(SceneNpcTest, DropsAndMoneyAtDeath) {
    Battle b;
    SceneNpc* n = b.npc("baseid: 1 maxhp: 1000", {{3, 2}});
    msg::t_NpcDropData drop;
    drop.set_objid(501);
    drop.set_objnum(2);
    n->drops().push_back(drop);
    drop.set_objnum(3);
    n->drops().push_back(drop);
    drop.set_objid(502);
    drop.set_objnum(1);
    n->drops().push_back(drop);
    n->setMoney(40);
    // An amount already held, so the death has to add to it: 10 + 2 + 3 = 15, while 502 starts
    // from nothing.
    b.scene.dropItemMap()[501] = 10;
    // Damage equal to the full HP kills, and a null attacker is accepted.
    n->reduceHp(1000, nullptr, true, false);
    // The order matters: the death comes first, then the items, then the money.
    EXPECT_EQ((std::vector<uint32_t>{ACTION_TYPE_DEAD, ACTION_TYPE_ITEM_COLLECT, ACTION_TYPE_MONEY_UPDATE}),
              b.sink.types());
    const stItemCollect* collect = b.sink.all<stItemCollect>()[0];
    EXPECT_EQ(3, collect->x);
    EXPECT_EQ(2, collect->y);
    // The record keeps one element per drop entry, whereas the scene's map sums them by id.
    EXPECT_EQ(2u, collect->items.count(501)) << "both entries of one id";
    EXPECT_EQ(15u, b.scene.dropItemMap().at(501));
    EXPECT_EQ(1u, b.scene.dropItemMap().at(502));
    EXPECT_EQ(0u, b.scene.getActionDead()) << "an enemy's death is not the player's loss";

    // A fresh battle with an empty sink: without drops or money, neither of the two later records
    // is issued.
    Battle quiet;
    SceneNpc* plain = quiet.npc("baseid: 1 maxhp: 1000", {{3, 2}});
    plain->reduceHp(1000, nullptr, true, false);
    EXPECT_EQ((std::vector<uint32_t>{ACTION_TYPE_DEAD}), quiet.sink.types());
}

}  // namespace
