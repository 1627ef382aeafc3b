// The battle as a whole: its construction traces and timer, and a golden run
// over fixed map data and a fixed random list, whose records and log lines
// must come out exactly.
#include <gtest/gtest.h>

#include <sstream>

#include "BattleTestSupport.h"
#include "Trace.h"

namespace {

using BattleTest::Battle;

// A function-local static lets the sink be a lambda without captures. The list lives as long as
// the program, so a test has to clear it before use.
std::vector<std::string>& traces() {
    static std::vector<std::string> all;
    return all;
}

// Each tile brings its own leading space, so the result can be appended straight after a unit id
// and an empty list adds nothing.
std::string tiles(const PosList& list) {
    std::string out;
    for (const CPoint& t : list) {
        out += " " + std::to_string(t.x) + "," + std::to_string(t.y);
    }
    return out;
}

// One line per record, with the fields the presentation reads.
std::string describe(const BaseActionCmd& cmd) {
    // The first matching cast wins, so a record type derived from another listed one would have to
    // be tested before its base. A type with no branch, such as stDisplayCombData, is described by
    // its number and name alone.
    std::ostringstream out;
    out << cmd.getType() << " " << cmd.getName();
    if (const auto* r = dynamic_cast<const stMoveData*>(&cmd)) {
        out << " unit " << r->unitId << tiles(r->posList);
    } else if (const auto* r = dynamic_cast<const stDeadData*>(&cmd)) {
        out << " unit " << r->unitId << " side " << r->unitType;
    } else if (const auto* r = dynamic_cast<const stDisplayMoveData*>(&cmd)) {
        out << " unit " << r->unitId;
        // The cast makes the stream print lock as a number, even if its type is one that would
        // print as a character.
        for (const PositionCloseInfo& i : r->infos) {
            out << " " << i.x << "," << i.y << ":" << int(i.lock);
        }
    } else if (const auto* r = dynamic_cast<const stDelayData*>(&cmd)) {
        out << " unit " << r->unitId;
    } else if (const auto* r = dynamic_cast<const stItemCollect*>(&cmd)) {
        out << " at " << r->x << "," << r->y;
        for (const auto& [id, count] : r->items) {
            out << " " << id << "x" << count;
        }
    } else if (const auto* r = dynamic_cast<const stChangeScope*>(&cmd)) {
        out << " unit " << r->unitId << " scope " << r->scope << " mode " << r->mode;
    } else if (const auto* r = dynamic_cast<const stRemoveBuff*>(&cmd)) {
        out << " unit " << r->unitId << " buff " << r->buffId;
    }
    return out.str();
}

class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Map 9 gets FuBen_type 2, the value the first test reads back through getGameType. Units
        // 1 and 2 carry different attack patterns, and the seal in the golden run works on the
        // three set digits of the first.
        BattleTest::loadTables({
            {"unitdata",
             "datas { tbxid: 1 id: 1 scale: 1 actionType: 1000000 attackType: 10101000 }"  // walks 1 up-right
             "datas { tbxid: 2 id: 2 scale: 1 actionType: 100000 attackType: 11111111 }"},  // walks 1 right
            {"mapdata", "datas { tbxid: 9 FuBen_type: 2 }"},
            {"buffdata", "datas { tbxid: 18 id: 18 type: 18 group: 4 value: 2000 faction: 1 }"},
            {"bufftype", "datas { tbxid: 18 effect_id: 18 buffOrDebuff: 2 }"},
        });
    }
};

TEST_F(GameSceneTest, BuiltReleasedAndTicking) {
    traces().clear();
    // The sink is set before the scene is built and stays until after the inner block, because one
    // expected line comes from the constructor and the other from the destructor.
    Zov::setTraceSink([](const char* text) { traces().push_back(text); });
    {
        GameScene scene(9);
        EXPECT_EQ(9u, scene.getMapId());
        EXPECT_EQ(2u, scene.getGameType());
        EXPECT_FALSE(scene.getIsPvp());
        EXPECT_EQ(1, scene.timer()) << "the frame step always answers 1";
        EXPECT_EQ(1, scene.timer());
    }
    // The sink is shared by the whole program, so it is taken out again to keep traces of later
    // tests from landing in this list.
    Zov::setTraceSink(nullptr);
    EXPECT_EQ((std::vector<std::string>{"[data] GameScene 9 built", "[data] GameScene 9 released"}),
              traces());
}

TEST_F(GameSceneTest, GoldenRun) {
    Battle b(9);
    // The draws are taken from this list in order, so adding, removing or swapping a step that
    // draws changes every result after it.
    b.scene.setRandomList({7, 3, 0, 1, 4});
    b.scene.setRoundCount(1);
    // Ids are given in order of creation: the walker is 1, the sealed enemy 2 and the hero 3. The
    // expected records and log lines rely on this order.
    SceneNpc* walker = b.npc("baseid: 1 maxhp: 4000 attack: 1000", {{1, 3}});
    SceneNpc* sealed = b.npc("baseid: 1 maxhp: 4000", {{4, 0}});
    ScenePlayerCharacter* hero = b.hero("baseid: 2 maxhp: 3000 attack: 2500", {{1, 4}});
    // The drop is put on the enemy directly; it must show up only at the enemy's death, as the
    // record 601x2 and as a count of 2 in the scene's item map.
    msg::t_NpcDropData drop;
    drop.set_objid(601);
    drop.set_objnum(2);
    walker->drops().push_back(drop);

    // 1. The enemy shows its area and walks up-right.
    ASSERT_TRUE(walker->moveEntry({{2, 2}}, true, true));
    // 2. A free tile for a newcomer: x then y from the list (7 -> 3, 3 -> 4: (2,3)).
    EXPECT_EQ(CPoint(2, 3), b.scene.getRandomFreePos());
    // 3. The enemy is sealed: candidates 0, 2, 4 draw 0 (0 -> 1st) and 4 (1 -> 2nd of 2, 4).
    SkillEffectData seal{3, 18, 18, 0, 2000, 1, 0};
    // buffPrepare has to come before addBuffer, since it makes the two draws that choose the
    // sealed directions. Unit 1 attacks by 10101000; the draws seal 10001000, and what is left to
    // show is 100000.
    stSkillEffectData shown;
    sealed->getBufferStatus().buffPrepare(seal, shown);
    sealed->getBufferStatus().addBuffer(seal);
    EXPECT_EQ(100000u, shown.slots[3]);
    // 4. The hero steps left (its code read mirrored), then the enemy dies with its drop.
    ASSERT_TRUE(hero->moveAction(CPoint(0, 4), true));
    // The loss equals the walker's full 4000 HP, so this one call kills it, writes the death
    // record and collects the drop at (2, 2), where step 1 left it.
    walker->reduceHp(4000, hero, true, false);
    // 5. The seal runs out at the enemies' count-down.
    sealed->getBufferStatus().countReduce(2);

    std::vector<std::string> records;
    // The records are described only after the whole run, so one comparison covers the order
    // across all the steps as well as their contents.
    for (const auto& r : b.sink.records) {
        records.push_back(describe(*r));
    }
    // The lists are compared whole, so an extra, missing or reordered record fails. The last entry
    // shows the end of the seal giving unit 2 its full pattern 10101000 back, after the 100000 it
    // had while sealed.
    EXPECT_EQ((std::vector<std::string>{
                  "1004 stDisplayMoveData unit 1 2,2:0",  // from (2,2) it could go on to (3,1)
                  "1006 stDelayData unit 1",
                  "1001 stMoveData unit 1 2,2",
                  "1005 stDisplayCombData",
                  "1006 stDelayData unit 1",
                  "1016 stChangeScope unit 2 scope 100000 mode -1",
                  "1003 stDeadData unit 1 side 1",
                  "1013 stItemCollect at 2,2 601x2",
                  "1031 stRemoveBuff unit 2 buff 18",
                  "1016 stChangeScope unit 2 scope 10101000 mode 1",
              }),
              records);
    // The random lines give the index and the raw list value, before it is reduced to a choice: 7
    // and 3 belong to the free tile, 0 and 1 to the seal.
    EXPECT_EQ((std::vector<std::string>{
                  "1从位置pos:1-3移动到pos:2-2",
                  "random:0,7",
                  "random:1,3",
                  "random:2,0",
                  "random:3,1",
                  "calc scope 10000000",
                  "calc scope 10001000",
                  "calc scope2 10001000",
                  "2 add buff 18,effectid:18,value:2000,percent:0,extraData:10001000",
                  "changeAttackScope1 10001000,-1,2",
                  "changeAttackScope2 100000,-1,2",
                  "3 MOVE TO 0,4",
                  "3从位置pos:1-4移动到pos:0-4",
                  "1被3 杀死",
                  "clear buff 18",
                  "changeAttackScope1 10001000,1,2",
                  "changeAttackScope2 10101000,1,2",
              }),
              b.lines());
    // Four of the five values are used, two for the free tile and two for the seal. The moves, the
    // death and the count-down must not draw.
    EXPECT_EQ(4u, b.scene.getRandomIndex());
    EXPECT_EQ(2u, b.scene.dropItemMap().at(601));
    const battle::BattleRoundLog& log = b.scene.getLogData();
    // Only the two walks count as moves, in the order they were made: unit 1, then the hero with
    // id 3. The action data keeps the later of them, which ended at x 0.
    ASSERT_EQ(2, log.move_infos_size());
    EXPECT_EQ(1u, log.move_infos(0).id());
    EXPECT_EQ(3u, log.move_infos(1).id());
    EXPECT_EQ(3u, b.scene.getActionData().entryid());
    EXPECT_EQ(0u, b.scene.getActionData().posx());
    EXPECT_TRUE(b.scene.getPlayerSpAdd());
}

}  // namespace
