// The headless driver plays the three-area stage to its end, automatically
// or from scripted inputs.
#include <gtest/gtest.h>

#include "HeadlessBattleDriver.h"
#include "RoundRecords.h"
#include "RoundTestSupport.h"

namespace {

using Outcome = HeadlessBattleDriver::Outcome;

// GoogleTest builds a new fixture for each test, so the files, the clock and the recorded results
// start afresh. The scenes are given pointers to clock and sender and are locals of the test
// bodies, so they are gone before these members are.
class HeadlessBattleDriverTest : public ::testing::Test {
  protected:
    void SetUp() override { RoundTest::loadTables(); }
    RoundTest::StageFiles files;
    BattleTest::FixedClock clock;
    RoundTest::RecordingSender sender;
};

TEST_F(HeadlessBattleDriverTest, AutoPlaysToAWin) {
    GameScene scene(101, &clock);
    scene.setSender(&sender);
    // In each test the driver is tied to its scene before the map data goes in, and run() comes
    // last.
    HeadlessBattleDriver driver(scene);
    scene.initWithMapData(RoundTest::stage(101));
    scene.setPlayerAutoMode(1);
    const Outcome outcome = driver.run();
    EXPECT_EQ(Outcome::Won, outcome);
}

TEST_F(HeadlessBattleDriverTest, StopsUndecidedAfterFiveHundredRoundsOrLeavesWhenAsked) {
    // An enemy that neither walks nor strikes, out of the heroes' reach; the
    // player never moves.
    msg::RefreshMapData map = RoundTest::stage(101);
    // Only the first enemy of the first area is changed.
    msg::t_BattleEnemyData* npc = map.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo();
    npc->set_baseid(2002);
    npc->set_posx(4);
    npc->set_posy(4);
    {
        GameScene scene(101, &clock);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        driver.setKeepRecords(false);
        scene.initWithMapData(map);
        // 600 default inputs are more than the run can use, so it is the round limit that ends it
        // and not a lack of input.
        driver.setInputs(std::vector<HeadlessBattleDriver::Input>(600));
        EXPECT_EQ(Outcome::Undecided, driver.run());
        // 500 rounds took one input each, and the counter already stands at the next round, 501.
        EXPECT_EQ(501u, scene.getRoundCount());
        EXPECT_EQ(500u, driver.inputsUsed());
        // An undecided run sends no result, while leaving below sends exactly one.
        EXPECT_TRUE(sender.results.empty());
    }
    {
        GameScene scene(101, &clock);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        scene.initWithMapData(map);
        driver.setInputs(std::vector<HeadlessBattleDriver::Input>(10));
        // Leaving comes before the input of round 4 is taken: rounds 1 to 3 use three inputs, and
        // the result names round 4.
        driver.setLeaveAtRound(4);
        EXPECT_EQ(Outcome::Left, driver.run());
        EXPECT_EQ(3u, driver.inputsUsed());
        ASSERT_EQ(1u, sender.results.size());
        EXPECT_EQ(3u, sender.results[0].result());
        EXPECT_EQ(4u, sender.results[0].round());
    }
}

TEST_F(HeadlessBattleDriverTest, ARefusedMoveOrMissingInputStopsTheRun) {
    GameScene scene(101, &clock);
    scene.setSender(&sender);
    HeadlessBattleDriver driver(scene);
    scene.initWithMapData(RoundTest::stage(101));
    HeadlessBattleDriver::Input far;
    far.unitId = 1;
    far.tile = CPoint(4, 4);  // two tiles off: not a move of this hero
    driver.setInputs({far});
    EXPECT_EQ(Outcome::BadMove, driver.run());
    EXPECT_EQ(1u, driver.failedRound());

    GameScene other(101, &clock);
    other.setSender(&sender);
    HeadlessBattleDriver idle(other);
    other.initWithMapData(RoundTest::stage(101));
    // With neither auto mode nor inputs the run has nothing to play from and says so, instead of
    // waiting.
    EXPECT_EQ(Outcome::NoInput, idle.run());
}

}  // namespace
