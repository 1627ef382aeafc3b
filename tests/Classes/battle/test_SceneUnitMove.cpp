// Grid geometry goldens: scope digits, directions, reach, walkable positions
// and their visiting order, the tiles shown to the player and the move.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"

namespace {

using BattleTest::Battle;
using BattleTest::enemy;
using Positions = std::vector<PosList>;

// Gives every test the same unit rows, so a case picks its behaviour by base id alone. A scope
// code is eight digits, one per direction clockwise from up, filled with zeros on the left: 200000
// reads 00200000, so digit 2 (right) is 2 and the other seven are 0.
class SceneUnitMoveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BattleTest::loadTables({
            {"unitdata",
             // 1: walks and strikes one step everywhere; 2: walks two to the right (direction 2)
             "datas { tbxid: 1 id: 1 scale: 1 actionType: 11111111 attackType: 11111111 }"
             "datas { tbxid: 2 id: 2 scale: 1 actionType: 200000 }"
             "datas { tbxid: 3 id: 3 scale: 1 actionType: 200000 feature: 1 }"
             "datas { tbxid: 4 id: 4 scale: 1 actionType: 100000 feature: 2 }"
             "datas { tbxid: 5 id: 5 scale: 1 actionType: 100000 feature: 3 }"
             // 6: a 2 x 2 unit walking three to the right
             "datas { tbxid: 6 id: 6 scale: 2 actionType: 300000 }"
             // 7: strikes only right (2); 8: only down-right (3)
             "datas { tbxid: 7 id: 7 scale: 2 attackType: 100000 }"
             "datas { tbxid: 8 id: 8 scale: 2 attackType: 10000 }"
             "datas { tbxid: 9 id: 9 scale: 1 attackType: 10101010 }"
             "datas { tbxid: 10 id: 10 scale: 1 actionType: 100000 }"},
        });
    }
};

// Checks the code reader, then the offset table against its inverse. The player's side reads a
// code mirrored left to right, index i landing on (8 - i) % 8, so 3 trades places with 5 and 2
// with 6.
TEST_F(SceneUnitMoveTest, ScopeDigitsAndDirections) {
    std::vector<uint32_t> digits;
    SceneUnit::initScope(1010101, digits, kSceneUnitNpc);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 0, 1, 0, 1, 0, 1}), digits);
    SceneUnit::initScope(1010101, digits, kSceneUnitPlayer);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 0, 1, 0, 1, 0, 1}), digits)
        << "the diagonals mirror onto themselves";
    SceneUnit::initScope(20000, digits, kSceneUnitNpc);
    EXPECT_EQ(2u, digits[3]);
    SceneUnit::initScope(20000, digits, kSceneUnitPlayer);
    EXPECT_EQ(2u, digits[5]);
    // Digit 3 held 2 after the call for the other side; 0 here shows that the list is rebuilt and
    // not added to.
    EXPECT_EQ(0u, digits[3]);
    SceneUnit::initScope(912345678, digits, kSceneUnitNpc);
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}), digits) << "higher digits are ignored";

    const CPoint origin(2, 2);
    for (int32_t i = 0; i < 8; ++i) {
        const CPoint off = SceneUnit::getIndexPos(i);
        EXPECT_EQ(i, SceneUnit::getPosIndex(origin, CPoint(origin.x + off.x, origin.y + off.y)));
    }
    EXPECT_EQ(CPoint(0, -1), SceneUnit::getIndexPos(0));
    EXPECT_EQ(CPoint(-1, 1), SceneUnit::getIndexPos(5));
    // 8 is one past the last direction and yields no offset. The inverse answers -1 whenever the
    // second tile is no neighbour, be it the same tile or one two steps away.
    EXPECT_EQ(CPoint(0, 0), SceneUnit::getIndexPos(8));
    EXPECT_EQ(-1, SceneUnit::getPosIndex(origin, origin));
    EXPECT_EQ(-1, SceneUnit::getPosIndex(origin, CPoint(4, 2)));
}

// Distance is the steps along x and y between the nearest tiles: (0,0) to (2,3) gives 2 + 3 = 5,
// and from (2,3) the large unit's nearest tile is (3,4), giving 1 + 1 = 2.
TEST_F(SceneUnitMoveTest, PositionDistanceAndStruckTiles) {
    Battle b;
    SceneUnit big(nullptr, enemy("baseid: 6"), {}, kSceneUnitNpc, false);
    big.posList() = {{3, 4}, {3, 5}, {4, 4}, {4, 5}};
    // A large unit's position is its smallest x with its largest y, here 3 and 5, which is its
    // lower left tile.
    EXPECT_EQ(CPoint(3, 5), big.getPos());
    SceneNpc* a = b.npc("baseid: 9", {{0, 0}});
    SceneNpc* c = b.npc("baseid: 9", {{2, 3}});
    EXPECT_EQ(5, a->getDistance(c));
    EXPECT_EQ(2, c->getDistance(&big));
    SceneUnit nowhere(nullptr, enemy("baseid: 9"), {}, kSceneUnitNpc, false);
    // A unit without tiles has nothing to measure to. It counts as 100 away, far beyond the 8
    // steps between opposite corners of the 5 x 5 grid.
    EXPECT_EQ(100, a->getDistance(&nowhere));
    PosList struck;
    EXPECT_TRUE(c->getAttackPosList(struck));
    EXPECT_EQ((PosList{{1, 3}, {2, 2}, {2, 4}, {3, 3}}), struck) << "x outer, y inner: 6, 0, 4, 2";
}

// The order is part of the result, as the lists are compared element by element: x rises in the
// outer loop and y in the inner one, and the unit's own tile (2,2) is not offered.
TEST_F(SceneUnitMoveTest, WalkableVisitOrder) {
    Battle b;
    SceneNpc* u = b.npc("baseid: 1", {{2, 2}});
    Positions got;
    ASSERT_TRUE(u->getWalkablePosList(got));
    // directions 7, 6, 5, 0, 4, 1, 2, 3
    EXPECT_EQ((Positions{{{1, 1}}, {{1, 2}}, {{1, 3}}, {{2, 1}}, {{2, 3}}, {{3, 1}}, {{3, 2}}, {{3, 3}}}),
              got);
    Positions more = {{{0, 0}}};
    u->getWalkablePosList(more);
    EXPECT_EQ(9u, more.size()) << "appends to the list it is given";
}

// The blocker stands on the mover's first step, so each case shows whether (2,2) can be taken and
// whether the walk carries on to (3,2). Bases 4 and 5 walk a single step, which leaves only the
// first question for them.
TEST_F(SceneUnitMoveTest, ObstaclesUnitsAndFeatures) {
    struct Case {
        const char* what;
        uint32_t mover;       // base id, at (1, 2), enemy side (the codes read unmirrored)
        const char* blocker;  // "obstacle", "friend", "enemy" at (2, 2)
        Positions want;
    };
    const Case cases[] = {
        {"open", 2, "", {{{2, 2}}, {{3, 2}}}},
        {"an obstacle stops", 2, "obstacle", {}},
        {"feature 1 lands behind an obstacle", 3, "obstacle", {{{3, 2}}}},
        {"a friend is passed", 2, "friend", {{{3, 2}}}},
        {"an enemy stops", 2, "enemy", {}},
        {"feature 2 may swap with a friend", 4, "friend", {{{2, 2}}}},
        {"feature 2 does not swap with an enemy", 4, "enemy", {}},
        {"feature 3 may swap with an enemy", 5, "enemy", {{{2, 2}}}},
        {"feature 3 does not swap with a friend", 5, "friend", {}},
    };
    for (const Case& c : cases) {
        Battle b;
        SceneNpc* mover = b.npc("baseid: " + std::to_string(c.mover), {{1, 2}});
        const std::string blocker = c.blocker;
        if (blocker == "obstacle") {
            b.scene.insertBlockData(new GameBlockData{1, 2, 2, 9, GameBlockData::kObstacle, 0});
        } else if (blocker == "friend") {
            b.npc("baseid: 9", {{2, 2}});
        } else if (blocker == "enemy") {
            b.hero("baseid: 9", {{2, 2}});
        }
        Positions got;
        mover->getWalkablePosList(got);
        EXPECT_EQ(c.want, got) << c.what;
    }
    Battle b;
    SceneNpc* edge = b.npc("baseid: 2", {{3, 2}});
    Positions got;
    EXPECT_TRUE(edge->getWalkablePosList(got));
    EXPECT_EQ((Positions{{{4, 2}}}), got) << "the grid's edge stops the second step";
    // For the player 200000 becomes direction 6. From (1,0) the two steps are x = 0 and x = -1,
    // and the second falls off the grid.
    ScenePlayerCharacter* hero = b.hero("baseid: 2", {{1, 0}});
    got.clear();
    hero->getWalkablePosList(got);
    EXPECT_EQ((Positions{{{0, 0}}}), got) << "a hero reads the code mirrored: two to the left";
}

// The first two squares touch column 2, where the blockers stand. The third covers x = 3 and 4 and
// is clear of them, yet both blocked cases expect it to be missing as well.
TEST_F(SceneUnitMoveTest, LargeUnitsPassOnlyOverFriends) {
    // A 2 x 2 unit walking right shares a column with its previous square, so
    // passing a held square never leads onto a free one: only a free way counts.
    struct Case {
        const char* what;
        const char* inWay;  // the units on (2,0) and (2,1)
        Positions want;
    };
    const Case cases[] = {
        {"a free way",
         "",
         {{{1, 0}, {1, 1}, {2, 0}, {2, 1}},
          {{2, 0}, {2, 1}, {3, 0}, {3, 1}},
          {{3, 0}, {3, 1}, {4, 0}, {4, 1}}}},
        {"friends", "friend", {}},
        {"an enemy", "enemy", {}},
    };
    for (const Case& c : cases) {
        Battle b;
        SceneNpc* big = b.npc("baseid: 6", {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
        const std::string inWay = c.inWay;
        if (inWay == "friend") {
            b.npc("baseid: 9", {{2, 0}});
            b.npc("baseid: 9", {{2, 1}});
        } else if (inWay == "enemy") {
            b.npc("baseid: 9", {{2, 0}});
            b.hero("baseid: 9", {{2, 1}});
        }
        Positions got;
        big->getWalkablePosList(got);
        EXPECT_EQ(c.want, got) << c.what;
    }
}

// Reach is judged between the single tiles of both units. When a straight and a diagonal direction
// both lead to the target, the straight one alone decides, so the same target is in reach for base
// 7 and out of reach for base 8, though both stand on the same tiles.
TEST_F(SceneUnitMoveTest, ReachAndStrikingPositions) {
    Battle b;
    SceneNpc* right = b.npc("baseid: 7", {{1, 1}, {1, 2}, {2, 1}, {2, 2}});
    SceneNpc* target = b.npc("baseid: 9", {{3, 2}});
    // from (2,1) the target is down-right (3), from (2,2) right (2): the straight one decides
    EXPECT_TRUE(right->inSkillRange(target));
    EXPECT_FALSE(right->inSkillRange(right));
    // Base 8 takes over the same four tiles, so base 7 leaves the scene first. It keeps its own
    // tile list, which the getInRangePos calls on it further down rely on.
    b.scene.removeEntry(right);
    SceneNpc* diagonal = b.npc("baseid: 8", {{1, 1}, {1, 2}, {2, 1}, {2, 2}});
    EXPECT_FALSE(diagonal->inSkillRange(target)) << "a straight direction decides before a diagonal";
    EXPECT_TRUE(diagonal->inRange({{3, 3}}));

    // Keyed by direction; each value pairs the striking own tile (x, y) with the tile it hits
    // (targetX, targetY).
    std::map<int32_t, CombPos> pos;
    EXPECT_TRUE(right->getInRangePos(target, pos));
    ASSERT_EQ(1u, pos.size()) << "one target tile: only the first striking own tile";
    EXPECT_EQ(2, pos.begin()->first);
    EXPECT_EQ(2, pos.begin()->second.x);
    EXPECT_EQ(2, pos.begin()->second.y);
    EXPECT_EQ(3, pos.begin()->second.targetX);

    SceneUnit small(nullptr, enemy("baseid: 1"), {}, kSceneUnitNpc, false);
    small.posList() = {{0, 1}};
    pos.clear();
    EXPECT_TRUE(small.getInRangePos(diagonal, pos));
    // (1,1) right (2), (1,2) down-right (3); (2,x) too far
    ASSERT_EQ(2u, pos.size());
    EXPECT_EQ(1, pos.at(2).targetX);
    EXPECT_EQ(2, pos.at(3).targetY);

    pos.clear();
    EXPECT_FALSE(right->getInRangePos(diagonal, pos)) << "two large units: nothing";
}

// A lock tells whether a tile is a dead end: 0 when the unit could walk on from there, 1 when it
// could not. Finding out moves the unit on trial, so the position map and the tiles are compared
// afterwards to show that it was put back.
TEST_F(SceneUnitMoveTest, ShownTilesAndLocks) {
    Battle b;
    SceneNpc* u = b.npc("baseid: 1", {{0, 0}});
    SceneNpc* other = b.npc("baseid: 1", {{4, 4}});
    b.scene.insertBlockData(new GameBlockData{1, 0, 2, 9, GameBlockData::kObstacle, 0});
    b.scene.insertBlockData(new GameBlockData{2, 1, 2, 9, GameBlockData::kObstacle, 0});
    b.scene.insertBlockData(new GameBlockData{3, 2, 2, 9, GameBlockData::kObstacle, 0});
    b.scene.insertBlockData(new GameBlockData{4, 2, 1, 9, GameBlockData::kObstacle, 0});
    b.scene.insertBlockData(new GameBlockData{5, 2, 0, 9, GameBlockData::kObstacle, 0});
    // A copy, since plain auto drops a reference; the trial moves cannot change it along with the
    // scene's own map.
    const auto mapBefore = b.scene.getEntryPosMap();
    std::vector<PositionCloseInfo> infos;
    ASSERT_TRUE(u->getDisplayPosWithLockInfoList(infos));
    // (0,1), (1,0), (1,1): from each the unit could still walk (back to (0,0) at least)
    ASSERT_EQ(3u, infos.size());
    for (const PositionCloseInfo& i : infos) {
        EXPECT_EQ(0, i.lock) << i.x << "," << i.y;
    }
    EXPECT_EQ(mapBefore, b.scene.getEntryPosMap());
    EXPECT_EQ((PosList{{0, 0}}), u->getPosList());
    EXPECT_EQ((PosList{{4, 4}}), other->getPosList());

    // A unit that can reach one tile from which it can go nowhere: lock 1.
    Battle c;
    // Base 10 walks one step right. (4,0) is free, but the next step from there would be x = 5,
    // off the grid.
    SceneNpc* walker = c.npc("baseid: 10", {{3, 0}});
    std::vector<PositionCloseInfo> one;
    ASSERT_TRUE(walker->getDisplayPosWithLockInfoList(one));
    ASSERT_EQ(1u, one.size());
    EXPECT_EQ(4, one[0].x);
    EXPECT_EQ(1, one[0].lock);
    PosList shown;
    EXPECT_TRUE(walker->getDisplayPosList(shown));
    EXPECT_EQ((PosList{{4, 0}}), shown);
    EXPECT_TRUE(walker->checkCanMove(CPoint(4, 0)));
    EXPECT_TRUE(walker->checkCanMove(CPoint(3, 0))) << "staying";
    EXPECT_FALSE(walker->checkCanMove(CPoint(2, 0)));
}

// A refusal must leave no trace, so the position map, the unit's tiles, the sink and the move log
// are checked in each case. A null line skips the check of the logged text and nothing else.
TEST_F(SceneUnitMoveTest, RefusedMovesChangeNothing) {
    struct Case {
        const char* what;
        PosList to;
        bool areaOver;
        const char* line;
    };
    const Case cases[] = {
        {"off the grid", {{5, 1}}, false, "1从位置pos:1-1移动到pos:5-1失败，无法移动"},
        {"two tiles for a unit of one", {{1, 2}, {2, 2}}, false, "移动位置size和配置不一致2,1"},
        {"the area is over", {{2, 2}}, true, nullptr},
        {"nowhere", {}, false, nullptr},
        {"onto a friend that may not swap", {{3, 3}}, false, "位置交换失败"},
    };
    for (const Case& c : cases) {
        Battle b;
        SceneNpc* u = b.npc("baseid: 1", {{1, 1}});
        // Base 1 has no feature, so it may not swap with this friend. The other cases do not touch
        // the tile (3,3).
        b.npc("baseid: 1", {{3, 3}});
        b.scene.setAreaOver(c.areaOver);
        const auto mapBefore = b.scene.getEntryPosMap();
        // The qualified call runs SceneUnit's own move, whatever SceneNpc may put in its place.
        EXPECT_FALSE(u->SceneUnit::moveEntry(c.to, true, true)) << c.what;
        EXPECT_EQ(mapBefore, b.scene.getEntryPosMap()) << c.what;
        EXPECT_EQ((PosList{{1, 1}}), u->getPosList()) << c.what;
        EXPECT_TRUE(b.sink.records.empty()) << c.what;
        if (c.line != nullptr) {
            EXPECT_TRUE(b.logged(c.line)) << c.what;
        }
        EXPECT_EQ(0, b.scene.getLogData().move_infos_size()) << c.what;
    }
}

// Two outputs are told apart here: move_infos in the log data grows with both shown moves, while
// the sink gets a record of the hero's move only once auto mode is on.
TEST_F(SceneUnitMoveTest, AShownMoveIsRecorded) {
    Battle b;
    ScenePlayerCharacter* h = b.hero("baseid: 1", {{1, 1}});
    ASSERT_TRUE(h->moveEntry({{2, 2}}, true, true));
    EXPECT_TRUE(b.sink.records.empty()) << "the player's own move is shown by the player";
    ASSERT_EQ(1, b.scene.getLogData().move_infos_size());
    EXPECT_EQ(h->getId(), b.scene.getLogData().move_infos(0).id());
    EXPECT_EQ(2u, b.scene.getLogData().move_infos(0).m_newposlist(0).posx());
    EXPECT_TRUE(b.logged("1从位置pos:1-1移动到pos:2-2"));
    EXPECT_EQ(h, b.scene.findEntryBaseByPos(CPoint(2, 2)));
    EXPECT_EQ(nullptr, b.scene.findEntryBaseByPos(CPoint(1, 1)));

    b.scene.setPlayerAutoMode(1);
    ASSERT_TRUE(h->moveEntry({{3, 2}}, true, true));
    ASSERT_EQ((std::vector<uint32_t>{ACTION_TYPE_MOVE}), b.sink.types()) << "in auto mode";
    EXPECT_EQ((PosList{{3, 2}}), b.sink.all<stMoveData>()[0]->posList);

    // From (3,2) to (0,0) is three columns for a unit that walks one step, and the move still
    // succeeds: this call does not hold the unit to its reach. Callers that need that rule have to
    // check it first.
    ASSERT_TRUE(h->moveEntry({{0, 0}}, false, false));
    EXPECT_EQ(1u, b.sink.records.size()) << "an unshown move writes nothing";
    EXPECT_EQ(2, b.scene.getLogData().move_infos_size());
}

// The area belongs to the starting tile: from (0,0) base 10 reaches x = 1, while from its new tile
// it would reach x = 2. It therefore has to be gathered before the unit moves for good.
TEST_F(SceneUnitMoveTest, AnEnemyShowsItsAreaAroundTheMove) {
    Battle b;
    SceneNpc* n = b.npc("baseid: 10", {{0, 0}});
    ASSERT_TRUE(n->moveEntry({{1, 0}}, true, true));
    EXPECT_EQ((std::vector<uint32_t>{ACTION_TYPE_DISPLAY_MOVE_DATA, ACTION_TYPE_DELAY, ACTION_TYPE_MOVE,
                                     ACTION_TYPE_DISPLAY_COMB_COUNT, ACTION_TYPE_DELAY}),
              b.sink.types());
    const stDisplayMoveData* area = b.sink.all<stDisplayMoveData>()[0];
    ASSERT_EQ(1u, area->infos.size());
    EXPECT_EQ(1, area->infos[0].x);
    EXPECT_FLOAT_EQ(0.2f, b.sink.all<stDelayData>()[0]->delay);
    EXPECT_EQ((PosList{{1, 0}}), n->getPosList()) << "the shown area's trial moves are undone";
}

// Unlike moveEntry, moveAction holds the hero to its reach. Base 10 read mirrored walks one step
// left, so from (1,1) it may go to (0,1) but not to (3,1).
TEST_F(SceneUnitMoveTest, ThePlayersMove) {
    Battle b;
    ScenePlayerCharacter* h = b.hero("baseid: 10", {{1, 1}});
    b.scene.setRoundCount(1);
    EXPECT_FALSE(h->moveAction(CPoint(3, 1), true));
    EXPECT_TRUE(b.logged("移动验证失败，1 3,1"));
    // Still 0 after the refusal: a move that fails its check must not be entered as the round's
    // action.
    EXPECT_EQ(0u, b.scene.getActionData().entryid());
    EXPECT_TRUE(h->moveAction(CPoint(0, 1), true));
    EXPECT_TRUE(b.logged("1 MOVE TO 0,1"));
    const battle::BattleRoundAction& action = b.scene.getActionData();
    EXPECT_EQ(1u, action.entryid());
    EXPECT_EQ(0u, action.posx());
    EXPECT_EQ(1u, action.posy());
    EXPECT_EQ((PosList{{0, 1}}), h->getPosList());
    EXPECT_TRUE(h->moveAction(CPoint(0, 1), false)) << "staying is a move onto the own tile";
    b.scene.setAreaOver(true);
    EXPECT_FALSE(h->moveAction(CPoint(0, 1), false));
}

}  // namespace
