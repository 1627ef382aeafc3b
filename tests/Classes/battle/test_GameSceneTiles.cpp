// The battle's side of a move: who may swap with whom and the swap itself,
// what a unit picks up or breaks on its tiles, hearts and energy.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "GameGlobalConfig.h"

namespace {

using BattleTest::Battle;

class GameSceneTilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The action digits are counted from direction 0 at the left, so 11011111 bars direction 2
        // alone. The areadata rows vary the text that steers the hearts, one row for each way a
        // heart is due or ruled out.
        BattleTest::loadTables({
            // Feature 2 swaps with friends, 3 with enemies; the action digit of
            // direction 2 (right) is the third digit.
            {"unitdata",
             "datas { tbxid: 1 id: 1 scale: 1 feature: 2 actionType: 11111111 }"
             "datas { tbxid: 2 id: 2 scale: 1 feature: 2 actionType: 11011111 }"
             "datas { tbxid: 3 id: 3 scale: 1 feature: 3 actionType: 11111111 }"
             "datas { tbxid: 4 id: 4 scale: 1 feature: 0 actionType: 11111111 }"
             "datas { tbxid: 5 id: 5 scale: 2 feature: 2 actionType: 11111111 }"
             "datas { tbxid: 6 id: 6 scale: 1 feature: 1 actionType: 0 }"},
            {"battleconfigdata", "datas { tbxid: 2 id: 2 value: '300' }"},
            {"areadata",
             "datas { tbxid: 1 hpPro: '[1, 1, 3]' } datas { tbxid: 2 hpPro: '[3, 2, 1]' }"
             "datas { tbxid: 3 hpPro: '[1, 1]' } datas { tbxid: 4 hpPro: '[1, 1, 1]' }"},
            {"mapdata", "datas { tbxid: 10 FuBen_type: 10 }"},
        });
        // Runs after the tables are in place, so whatever it takes from them comes from the rows
        // of this test.
        GameGlobalConfig::init();
    }
};

// Builds the text of a unit record with 10000 maximum HP. The tests mostly pass 0, 0 here and give
// the real tiles as a separate list when the unit is added.
std::string rec(const char* base, int x, int y) {
    return std::string("baseid: ") + base + " maxhp: 10000 posx: " + std::to_string(x) +
           " posy: " + std::to_string(y);
}

// Each row changes one condition of a swap: the feature of the mover, the side of the partner, the
// digit of the direction, the distance or the size. The mover's feature decides, not the
// partner's: unit 4 cannot start a swap itself but may be the partner in one. A diagonal neighbour
// such as (2, 2) counts as adjacent.
TEST_F(GameSceneTilesTest, SwapConditions) {
    struct Case {
        const char* name;
        const char* mover;
        bool moverHero;
        const char* other;
        bool otherHero;
        CPoint otherAt;
        bool expected;
    };
    // The mover stands on (1, 1).
    const Case cases[] = {
        {"friend, digit 1", "1", true, "4", true, CPoint(2, 1), true},
        {"friend, digit 0 to the right", "2", false, "4", false, CPoint(2, 1), false},
        {"friend, digit 1 upwards", "2", false, "4", false, CPoint(1, 0), true},
        {"feature 2 with an enemy", "1", true, "4", false, CPoint(2, 1), false},
        {"feature 3 with a friend", "3", true, "4", true, CPoint(2, 1), false},
        {"feature 3 with an enemy", "3", true, "4", false, CPoint(2, 2), true},
        {"feature 0 cannot swap", "4", true, "1", true, CPoint(2, 1), false},
        {"not adjacent", "1", true, "4", true, CPoint(3, 1), false},
        {"a 2 x 2 partner", "1", true, "5", true, CPoint(2, 1), false},
        {"feature 1 walks over, never swaps", "6", true, "4", true, CPoint(2, 1), false},
    };
    for (const Case& c : cases) {
        // A new battle for each row, so no unit of an earlier row stands on the tiles or appears
        // in the exchange list.
        Battle b;
        // The two helpers return pointers to different classes; the cast gives both branches the
        // common base type that the conditional needs.
        SceneUnit* mover = c.moverHero
                               ? static_cast<SceneUnit*>(b.hero(rec(c.mover, 0, 0), PosList{CPoint(1, 1)}))
                               : b.npc(rec(c.mover, 0, 0), PosList{CPoint(1, 1)});
        PosList tiles{c.otherAt};
        // Unit 5 has scale 2 and needs four tiles. From (2, 1) as the upper left corner these are
        // (2, 1), (3, 1), (2, 2) and (3, 2), so the size rules it out although it touches the
        // mover.
        if (std::string(c.other) == "5") {
            tiles = PosList{c.otherAt, CPoint(c.otherAt.x + 1, c.otherAt.y),
                            CPoint(c.otherAt.x, c.otherAt.y + 1), CPoint(c.otherAt.x + 1, c.otherAt.y + 1)};
        }
        SceneUnit* other = c.otherHero ? static_cast<SceneUnit*>(b.hero(rec(c.other, 0, 0), tiles))
                                       : b.npc(rec(c.other, 0, 0), tiles);
        EXPECT_EQ(c.expected, b.scene.exchangePosCheck(mover->getId(), other->getId())) << c.name;
        // The list has to agree with the single check: it holds the partner when the swap is
        // allowed and is empty when it is not. The mover itself is not in it.
        EXPECT_EQ(c.expected ? std::vector<uint32_t>{other->getId()} : std::vector<uint32_t>{},
                  b.scene.getExchangeEntryList(mover->getId()))
            << c.name;
        // A 2 x 2 unit never starts one either.
        if (std::string(c.other) == "5") {
            EXPECT_FALSE(b.scene.exchangePosCheck(other->getId(), mover->getId()));
        }
    }
    Battle b;
    SceneUnit* hero = b.hero(rec("1", 0, 0), PosList{CPoint(1, 1)});
    EXPECT_FALSE(b.scene.exchangePosCheck(hero->getId(), hero->getId()));  // itself
    // An id without a unit gives an empty list and a refused swap.
    EXPECT_TRUE(b.scene.getExchangeEntryList(99).empty());
    EXPECT_FALSE(b.scene.exchangePos(hero->getId(), 99, true));
}

TEST_F(GameSceneTilesTest, RecordedSwapOnlyTheMoverCollects) {
    Battle b;
    SceneUnit* a = b.hero(rec("1", 0, 0), PosList{CPoint(1, 1)});
    SceneUnit* c = b.hero(rec("4", 0, 0), PosList{CPoint(2, 1)});
    // Both tiles get a slab, so the test can tell which of the two units collected.
    for (const CPoint& t : {CPoint(1, 1), CPoint(2, 1)}) {
        b.scene.insertBlockData(
            new GameBlockData{b.scene.dispatchId(), t.x, t.y, 0, GameBlockData::kBoard, 0});
    }
    // A preview writes the round action, collects nothing.
    ASSERT_TRUE(b.scene.exchangePos(a->getId(), c->getId(), false));
    EXPECT_EQ(a->getId(), b.scene.getActionData().entryid());
    EXPECT_EQ(2u, b.scene.getActionData().posx());
    EXPECT_EQ((PosList{CPoint(2, 1)}), a->getPosList());
    EXPECT_EQ(c, b.scene.findEntryBaseByPos(CPoint(1, 1)));
    EXPECT_EQ(0u, b.scene.getTmpBoardNum());
    // The real move swaps back: the action is written again, the mover picks
    // up the slab of (1, 1), the other unit's tile keeps its slab.
    ASSERT_TRUE(a->moveEntry(PosList{CPoint(1, 1)}, true, true));
    EXPECT_EQ(1u, b.scene.getActionData().posx());
    EXPECT_EQ((PosList{CPoint(1, 1)}), a->getPosList());
    EXPECT_EQ(1u, b.scene.getTmpBoardNum());
    EXPECT_EQ(nullptr, b.scene.findBlockData(CPoint(1, 1)));
    EXPECT_NE(nullptr, b.scene.findBlockData(CPoint(2, 1)));
    // One entry for two swaps: only the real move is logged. The same holds for the sink below,
    // where one exchange record is followed by the effect of the slab.
    ASSERT_EQ(1, b.scene.getLogData().exchange_infos_size());
    EXPECT_EQ(a->getId(), b.scene.getLogData().exchange_infos(0).id());
    EXPECT_EQ(c->getId(), b.scene.getLogData().exchange_infos(0).other_id());
    EXPECT_EQ((std::vector<uint32_t>{ACTION_TYPE_EXCHANGE_POS, ACTION_TYPE_SHIBAN_EFFECT}), b.sink.types());
}

TEST_F(GameSceneTilesTest, PickUps) {
    Battle b;
    SceneUnit* enemy = b.npc(rec("4", 0, 0), PosList{CPoint(0, 0)});
    SceneUnit* hero = b.hero(rec("4", 0, 0), PosList{CPoint(4, 4)});
    // The HP held by the unit are a thousand times those in the records: 9000000 here is shown as
    // 9000, the maximum of 10000000 as 10000. The hero therefore lacks 1000 shown HP.
    hero->setCurrentHp(9000000);
    hero->setMaxHp(10000000);
    // The parameters are type, object, count, while the block itself takes the object before the
    // type. Both are plain numbers, so a mix-up would compile.
    auto put = [&](int x, int y, uint32_t type, uint32_t object, uint32_t count) {
        b.scene.insertBlockData(new GameBlockData{b.scene.dispatchId(), x, y, object, type, count});
    };
    put(1, 0, GameBlockData::kHeart, 0, 0);
    put(3, 4, GameBlockData::kHeart, 0, 0);
    put(3, 3, GameBlockData::kReward, 11, 2);
    put(2, 3, GameBlockData::kReward, 11, 5);
    put(2, 2, GameBlockData::kObstacle, 7, 0);

    // An enemy breaks a heart: no heal.
    ASSERT_TRUE(enemy->moveEntry(PosList{CPoint(1, 0)}, false, true));
    // One record in all means that the broken heart was reported and no healing followed.
    ASSERT_EQ(1u, b.sink.records.size());
    const auto* broken = dynamic_cast<const stCollectByEntry*>(b.sink.records[0].get());
    EXPECT_EQ(stCollectByEntry::kBroken, broken->mode);
    EXPECT_EQ(GameBlockData::kHeart, broken->type);
    EXPECT_EQ(nullptr, b.scene.findBlockData(CPoint(1, 0)));
    EXPECT_TRUE(b.logged(std::to_string(enemy->getId()) + "踩碎了物件4"));

    // A hero heals by 30 % of its maximum: uncapped in the record, capped in HP.
    b.sink.clear();
    ASSERT_TRUE(hero->moveEntry(PosList{CPoint(3, 4)}, false, true));
    const auto heals = b.sink.all<stRecoverHp>();
    ASSERT_EQ(1u, heals.size());
    ASSERT_EQ(1u, heals[0]->changes.size());
    // 30 % of 10000000 is 3000000, in the record 3000. Added to 9000000 that makes 12000000, so
    // the HP stop at the maximum of 10000000, while the record still shows the full amount.
    EXPECT_EQ(3000u, heals[0]->changes[0].amount);
    EXPECT_EQ(10000u, heals[0]->changes[0].hp);
    EXPECT_EQ(10000000u, hero->getCurrentHp());
    EXPECT_TRUE(b.logged(std::to_string(hero->getId()) + "踩到了包子"));
    const auto collected = b.sink.all<stCollectByEntry>();
    ASSERT_EQ(1u, collected.size());
    EXPECT_EQ(stCollectByEntry::kCollected, collected[0]->mode);
    EXPECT_EQ(10u, collected[0]->getSceneType());

    // Items: summed once per id; an obstacle is left alone.
    ASSERT_TRUE(hero->moveEntry(PosList{CPoint(3, 3)}, false, true));
    ASSERT_TRUE(hero->moveEntry(PosList{CPoint(2, 3)}, false, true));
    // Object 11 was picked up twice, 2 and then 5, and makes one entry of 7.
    ASSERT_EQ(1u, b.scene.getPickedItems().size());
    EXPECT_EQ(7u, b.scene.getPickedItems()[0].count);
    b.sink.clear();
    // The hero still stands on (2, 3), whose reward is already taken, so collecting again writes
    // no record.
    b.scene.collectItem(hero->getId());
    EXPECT_TRUE(b.sink.records.empty());
    EXPECT_FALSE(b.scene.collectItem(99));

    b.scene.dropItemMap()[1001] = 4;
    // The lookup goes by item id over the drops of the battle and gives 0 for an id that did not
    // drop.
    EXPECT_EQ(4u, b.scene.getCollectItemByID(1001));
    EXPECT_EQ(0u, b.scene.getCollectItemByID(1002));
}

TEST_F(GameSceneTilesTest, RewardBattleReplacesAfterAnyObject) {
    BattleTest::FixedClock clock;
    GameScene scene(10, &clock);
    BattleTest::RecordingSink sink;
    scene.setActionSink(&sink);
    scene.setWidth(5);
    scene.setHeight(5);
    scene.setLoadFinish(true);
    // A fixed list makes the draws predictable. The index counts the draws made and may go beyond
    // the length of the list.
    scene.setRandomList({0});
    auto* hero =
        new ScenePlayerCharacter(&scene, 0, 0, 0, false, BattleTest::enemy(rec("4", 0, 0)), false, 0);
    scene.getPlayerCharacters().insertPlayerCharacter(hero);
    // Both flags are false, so the hero is put on its tile without collecting anything or leaving
    // a record.
    hero->moveEntry(PosList{CPoint(2, 2)}, false, false);
    scene.insertEntryData(hero);
    // No reward list yet: the draw is made, no item follows; even an
    // obstacle under the unit asks for the next item.
    scene.insertBlockData(new GameBlockData{scene.dispatchId(), 2, 2, 7, GameBlockData::kObstacle, 0});
    scene.collectItem(hero->getId());
    // Two draws prove that a free position was asked for, even though there was no item to place
    // and the block under the hero was an obstacle.
    EXPECT_EQ(2u, scene.getRandomIndex());  // x and y of getRandomFreePos
    EXPECT_TRUE(sink.records.empty());
}

TEST_F(GameSceneTilesTest, HeartChance) {
    Battle b;
    // Row 1 reads [1, 1, 3]: each refresh adds 1 to the factor, and a heart is due when it reaches
    // 3.
    b.scene.setAreaRow(&tbx::areadata(1));
    b.scene.setRandomList({0});
    b.scene.refreshHeart(false);
    EXPECT_EQ(1u, b.scene.getHeartFactor());
    b.scene.refreshHeart(true);
    EXPECT_EQ(2u, b.scene.getHeartFactor());
    EXPECT_FALSE(b.scene.checkHeartExist());
    // The third reaches the threshold: factor 0 and a heart on a free tile
    // (the second draw picks among the 25 free tiles: 0 % 25 + 1 = the first).
    b.scene.refreshHeart(true);
    EXPECT_EQ(0u, b.scene.getHeartFactor());
    EXPECT_TRUE(b.scene.checkHeartExist());
    // Three refreshes took one draw each for the factor, and the third took one more for the tile:
    // 3 + 1 = 4.
    EXPECT_EQ(4u, b.scene.getRandomIndex());
    const GameBlockData* heart = b.scene.findBlockData(CPoint(0, 0));
    ASSERT_NE(nullptr, heart);
    EXPECT_EQ(GameBlockData::kHeart, heart->type);
    const auto placed = b.sink.all<stCollectByEntry>();
    ASSERT_EQ(1u, placed.size());
    EXPECT_EQ(stCollectByEntry::kPlaced, placed[0]->mode);
    EXPECT_EQ(0u, placed[0]->getSceneType());
    // No draw while a heart lies.
    b.scene.refreshHeart(true);
    EXPECT_EQ(4u, b.scene.getRandomIndex());
}

TEST_F(GameSceneTilesTest, HeartTextsThatDisableHearts) {
    // Row 2 has its first number above its second, and row 3 has two numbers instead of three.
    // Either text turns the hearts off before a draw is made, which the index of 0 shows.
    for (uint32_t area : {2u, 3u}) {
        Battle b;
        b.scene.setAreaRow(&tbx::areadata(area));
        b.scene.setRandomList({5});
        b.scene.refreshHeart(true);
        EXPECT_EQ(0u, b.scene.getRandomIndex()) << area;
        EXPECT_FALSE(b.scene.checkHeartExist()) << area;
    }
    // Due, but the grid is full: skipped, the factor reset, one draw only.
    Battle b;
    b.scene.setAreaRow(&tbx::areadata(4));
    b.scene.setRandomList({5});
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            b.npc(rec("4", 0, 0), PosList{CPoint(x, y)});
        }
    }
    // Row 4 has the threshold 1, so a factor of 7 is well past it and the heart is due whatever
    // the draw adds.
    b.scene.setHeartFactor(7);
    b.scene.refreshHeart(true);
    // The one draw is that of the factor. With 25 units on the 25 tiles no free tile is left, so
    // the draw for a tile is skipped, and the factor still goes back to 0 as if a heart had been
    // placed.
    EXPECT_EQ(1u, b.scene.getRandomIndex());
    EXPECT_EQ(0u, b.scene.getHeartFactor());
    EXPECT_FALSE(b.scene.checkHeartExist());
}

TEST_F(GameSceneTilesTest, ScriptHeartAndEnergy) {
    Battle b;
    SceneUnit* hero = b.hero(rec("4", 0, 0), PosList{CPoint(1, 1)});
    // A heart placed by script takes the tile it is given, here one with a hero on it, and uses no
    // draw.
    b.scene.refreshHeartScript(CPoint(1, 1));
    EXPECT_TRUE(b.scene.checkHeartExist());
    EXPECT_EQ(0u, b.scene.getRandomIndex());
    hero->setEnergyPoint(3);
    // The call returns the new energy: 3 + 2 = 5, and 5 - 9 stops at 0 instead of going to -4.
    EXPECT_EQ(5, b.scene.changeEntryPoint(hero->getId(), 2));
    EXPECT_EQ(0, b.scene.changeEntryPoint(hero->getId(), -9));
    EXPECT_EQ(0, hero->getEnergyPoint());
    EXPECT_EQ(0, b.scene.changeEntryPoint(99, 4));
    const auto energy = b.sink.all<stEnergyUpdate>();
    // Three calls but two records: the one for the unknown unit 99 returned 0 and reported
    // nothing.
    ASSERT_EQ(2u, energy.size());
    EXPECT_EQ(0, energy[1]->points[0].energy);
    EXPECT_TRUE(b.scene.checkCanMove(hero->getId()));
    EXPECT_FALSE(b.scene.checkCanMove(99));
}

}  // namespace
