// The battle controller's queue rules and battle state: what the queue takes,
// refuses, releases or hands to an installed sink; what starting a battle
// sets; that replacing the scene ends the battle; the injected clock; the
// revive that runs at once while no view plays its animation; and the
// mapping between tiles and the screen in both geometries.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BattleClock.h"
#include "BattleControl.h"
#include "BattleResultActions.h"
#include "GameScene.h"
#include "engine/core/EngineLog.h"

namespace {

// Keeps the type number alone; the record itself is destroyed when the push returns, since the
// sink owns it by then.
class KeepingSink : public ActionSink {
  public:
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { types.push_back(cmd->getType()); }
    std::vector<uint32_t> types;
};

// Gives the same moment on every call, so two readings can be compared for equality.
class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1234)); }
};

class BattleControlTest : public ::testing::Test {
  protected:
    // The controller is one instance shared by the tests, while the sinks and clocks are locals of
    // a test body and are gone by now. Their pointers are therefore dropped before the scene is
    // cleared, and the push lock is opened for the next test.
    void TearDown() override {
        BattleControl* control = BattleControl::instance();
        control->setActionSink(nullptr);
        control->setBattleClock(nullptr);
        control->setLockPush(false);
        control->clearWhenNetError();
    }
};

TEST_F(BattleControlTest, TheQueueTakesActionsOnlyWithASceneUnlockedAndASink) {
    BattleControl* control = BattleControl::instance();
    KeepingSink sink;
    // Each refusal has one cause: no scene, the lock, or no sink. The last row meets all three
    // conditions and is the one that gets through.
    struct Case {
        const char* name;
        bool scene, locked, withSink;
        bool taken;
    } cases[] = {{"no scene", false, false, true, false},
                 {"locked", true, true, true, false},
                 {"no view, no sink: released", true, false, false, false},
                 {"handed to the sink", true, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the scene of the round before, without which the "no scene" row would depend on
        // its place in the table.
        control->clearWhenNetError();
        if (c.scene) {
            control->createSceneMap(3);
        }
        control->setLockPush(c.locked);
        control->setActionSink(c.withSink ? &sink : nullptr);
        sink.types.clear();
        EXPECT_EQ(control->pushActionCmd(stBattleReward::create()), c.taken);
        // 1023 is the type of the reward record. A refused push has to leave the sink empty as
        // well as return false.
        EXPECT_EQ(sink.types, c.taken ? std::vector<uint32_t>{1023} : std::vector<uint32_t>{});
    }
    // The last round left a scene, no lock and a sink in place, so the null record is the sole
    // reason for this refusal.
    EXPECT_FALSE(control->pushActionCmd(nullptr));
}

TEST_F(BattleControlTest, TheScenesRecordsPassTheQueue) {
    BattleControl* control = BattleControl::instance();
    KeepingSink sink;
    control->setActionSink(&sink);
    control->createSceneMap(3);
    GameScene* scene = control->getGameScene();
    // The scene pushes into the controller's queue and not straight into the sink, which is why
    // the push lock also stops its records.
    ASSERT_EQ(scene->getActionSink(), &control->actionQueue());
    scene->pushActionCmd(stBattleVerifyFail::create());
    control->setLockPush(true);
    scene->pushActionCmd(stBattleVerifyFail::create());
    EXPECT_EQ(sink.types, std::vector<uint32_t>{1034}) << "the lock holds for the scene too";
}

TEST_F(BattleControlTest, GameStartUnlocksKeepsTheTypeAndIsInBattleUntilTheSceneGoes) {
    BattleControl* control = BattleControl::instance();
    control->createSceneMap(3);
    control->setLockPush(true);
    EXPECT_FALSE(control->getInBattle());
    control->gameStart();
    EXPECT_FALSE(control->getLockPush());
    EXPECT_EQ(control->getBattleType(), 1u) << "a stage without a row";
    EXPECT_TRUE(control->getInBattle());
    control->createSceneMap(4);
    EXPECT_FALSE(control->getInBattle()) << "replaced";
    // Started again, so that deleting the scene is seen to end a battle that was really on.
    control->gameStart();
    control->deleteGameScene();
    EXPECT_FALSE(control->getInBattle()) << "deleted";
}

TEST_F(BattleControlTest, NewScenesReadTheInjectedClock) {
    BattleControl* control = BattleControl::instance();
    FixedClock clock;
    // Set before the scene is made, because a scene takes its clock when it is created. For the
    // same reason the scene is made anew below, after the clock is taken away.
    control->setBattleClock(&clock);
    control->createSceneMap(3);
    EXPECT_EQ(control->getGameScene()->clock().now(), clock.now());
    control->setBattleClock(nullptr);
    control->createSceneMap(3);
    EXPECT_EQ(&control->getGameScene()->clock(), &BattleClock::system());
}

TEST_F(BattleControlTest, WithoutAViewTheReviveAnimationRevivesAtOnce) {
    BattleControl* control = BattleControl::instance();
    control->showReliveAnimate();  // no scene: nothing to revive
    EXPECT_EQ(control->getGameScene(), nullptr);
    control->createSceneMap(3);
    GameScene* scene = control->getGameScene();
    // Area over with lose type 2 is the lost state; the revive has to clear both and mark the
    // scene as revived.
    scene->setAreaOver(true);
    scene->setGameLoseType(2);
    control->showReliveAnimate();
    EXPECT_FALSE(scene->getAreaOver()) << "the fight goes on";
    EXPECT_TRUE(scene->getRevived());
    EXPECT_EQ(scene->getGameLoseType(), 0u);
}

TEST_F(BattleControlTest, AFiveTileAreaHasCellsOf128OnTheSameField) {
    BattleControl* control = BattleControl::instance();
    // The field stays 640 wide, as 5 x 128 = 4 x 160, so the scale is 128 / 160 = 0.8. The number
    // stays set on the shared controller, so a test of the geometry sets its own first.
    control->setBattleTileNum(5);
    EXPECT_EQ(control->getTileCellSize(true), engine::Size(128, 128));
    EXPECT_EQ(control->getTileCellSize(false), engine::Size(160, 160));
    EXPECT_EQ(control->getTileSceneSize(true), engine::Size(640, 640));
    EXPECT_EQ(control->getTileSize(true), engine::Size(5, 5));
    EXPECT_FLOAT_EQ(control->getTileScale(), 0.8f);
    // Row 0 is at the top while y grows upwards: the tile's lower edge is at 640 - 128 = 512, and
    // its centre lies half a cell further, at (64, 576).
    EXPECT_EQ(control->positionAt(engine::Vec2(0, 0), true), engine::Vec2(0, 512));
    EXPECT_EQ(control->tileCenterPoint(engine::Vec2(0, 0), true), engine::Vec2(64, 576));
    // With unscaled cells of 160 the five rows reach 800, so row 0 begins at 800 - 160 = 640.
    EXPECT_EQ(control->positionAt(engine::Vec2(0, 0), false), engine::Vec2(0, 640)) << "the area's rows";
    EXPECT_EQ(control->positionAt(PosList{{0, 0}, {1, 0}}, true), engine::Vec2(128, 576))
        << "the tiles' mean";
    // An empty list has no mean; the result is the origin and not a division by zero.
    EXPECT_EQ(control->positionAt(PosList{}, true), engine::Vec2(0, 0));
    EXPECT_TRUE(control->checkTileInScreen(engine::Vec2(4, 4)));
    EXPECT_FALSE(control->checkTileInScreen(engine::Vec2(5, 0)));
    EXPECT_FALSE(control->checkTileInScreen(engine::Vec2(0, -1)));
}

// Rows are counted down from 640 in cells of 160: y 480 is still row 0, 479 is row 1, and 640 lies
// above the field in row -1. The results are the same for four and five tiles, so this mapping
// doesn't follow the area's size.
TEST_F(BattleControlTest, APointBelongsToTheRowWhoseLowerEdgeItIsOn) {
    BattleControl* control = BattleControl::instance();
    struct Case {
        engine::Vec2 point, tile;
    } cases[] = {{{100, 640}, {0, -1}}, {{100, 480}, {0, 0}}, {{100, 479}, {0, 1}}, {{330, 1}, {2, 3}}};
    for (uint32_t n : {4u, 5u}) {
        control->setBattleTileNum(n);
        for (const Case& c : cases) {
            EXPECT_EQ(control->tileAtPosition(c.point, false), c.tile)
                << n << ": " << c.point.x << "," << c.point.y;
        }
    }
}

// unitPosToTile() has to undo tileCenterPoint() in unscaled cells. Unlike tileAtPosition(), it
// follows the number of tiles, so each tile of three area sizes goes there and back.
TEST_F(BattleControlTest, AUnitViewsPositionGivesBackItsTileOnEveryArea) {
    BattleControl* control = BattleControl::instance();
    for (uint32_t n : {4u, 5u, 6u}) {
        control->setBattleTileNum(n);
        for (uint32_t x = 0; x < n; ++x) {
            for (uint32_t y = 0; y < n; ++y) {
                const engine::Vec2 tile(static_cast<float>(x), static_cast<float>(y));
                EXPECT_EQ(control->unitPosToTile(control->tileCenterPoint(tile, false)), tile)
                    << n << ": " << x << "," << y;
            }
        }
    }
}

TEST_F(BattleControlTest, TileTagsCarryTheKindAndTheTile) {
    // The tag is kind x 1,000,000 + y x 10,000 + x: kind 4 with tile (2, 3) gives 4,000,000 +
    // 30,000 + 2. The way back needs the same kind to take it off again.
    EXPECT_EQ(BattleControl::tileToTagByType(engine::Vec2(2, 3), 4), 4030002);
    EXPECT_EQ(BattleControl::tagToTileByPos(4030002, 4), engine::Vec2(2, 3));
    EXPECT_EQ(BattleControl::tileToTagByType(engine::Vec2(4, 0), 1), 1000004);
    EXPECT_EQ(BattleControl::tagToTileByPos(1000004, 1), engine::Vec2(4, 0));
}

TEST_F(BattleControlTest, AnAreaWithoutAUsableSideIsShownOnTheBaseGrid) {
    BattleControl* control = BattleControl::instance();
    std::vector<std::string> lines;
    // The sink writes into a local list by reference, so it has to be removed before the test
    // returns.
    engine::EngineLog::setSink([&lines](const std::string& line) { lines.push_back(line); });
    for (uint32_t n : {0u, 101u}) {
        // Sets another valid number first, so that the 4 read afterwards comes from the refusal
        // and not from an earlier setting.
        control->setBattleTileNum(6);
        control->setBattleTileNum(n);
        EXPECT_EQ(control->getBattleTileNum(), 4u) << n;
        EXPECT_FLOAT_EQ(control->getTileScale(), 1.0f);
        EXPECT_EQ(control->getTileCellSize(true), engine::Size(160, 160));
    }
    engine::EngineLog::setSink(nullptr);
    // Exactly two lines: the valid 6 set in both rounds logs nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"battle tile number 0 refused, 4 used",
                                               "battle tile number 101 refused, 4 used"}));
}

}  // namespace
