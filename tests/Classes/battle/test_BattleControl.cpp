// The battle controller's least queue and battle state: what the queue takes,
// refuses, releases or hands to an installed sink; what starting a battle
// sets; that replacing the scene ends the battle; the injected clock; and the
// revive that runs at once while no view plays its animation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BattleClock.h"
#include "BattleControl.h"
#include "BattleResultActions.h"
#include "GameScene.h"

namespace {

class KeepingSink : public ActionSink {
  public:
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { types.push_back(cmd->getType()); }
    std::vector<uint32_t> types;
};

class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1234)); }
};

class BattleControlTest : public ::testing::Test {
  protected:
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
        control->clearWhenNetError();
        if (c.scene) {
            control->createSceneMap(3);
        }
        control->setLockPush(c.locked);
        control->setActionSink(c.withSink ? &sink : nullptr);
        sink.types.clear();
        EXPECT_EQ(control->pushActionCmd(stBattleReward::create()), c.taken);
        EXPECT_EQ(sink.types, c.taken ? std::vector<uint32_t>{1023} : std::vector<uint32_t>{});
    }
    EXPECT_FALSE(control->pushActionCmd(nullptr));
}

TEST_F(BattleControlTest, TheScenesRecordsPassTheQueue) {
    BattleControl* control = BattleControl::instance();
    KeepingSink sink;
    control->setActionSink(&sink);
    control->createSceneMap(3);
    GameScene* scene = control->getGameScene();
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
    control->gameStart();
    control->deleteGameScene();
    EXPECT_FALSE(control->getInBattle()) << "deleted";
}

TEST_F(BattleControlTest, NewScenesReadTheInjectedClock) {
    BattleControl* control = BattleControl::instance();
    FixedClock clock;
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
    scene->setAreaOver(true);
    scene->setGameLoseType(2);
    control->showReliveAnimate();
    EXPECT_FALSE(scene->getAreaOver()) << "the fight goes on";
    EXPECT_TRUE(scene->getRevived());
    EXPECT_EQ(scene->getGameLoseType(), 0u);
}

}  // namespace
