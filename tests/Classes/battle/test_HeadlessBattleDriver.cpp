// The headless driver plays the three-area stage to its end, automatically
// or from scripted inputs.
#include <gtest/gtest.h>

#include "HeadlessBattleDriver.h"
#include "RoundRecords.h"
#include "RoundTestSupport.h"

namespace {

using Outcome = HeadlessBattleDriver::Outcome;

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
    HeadlessBattleDriver driver(scene);
    scene.initWithMapData(RoundTest::stage(101));
    scene.setPlayerAutoMode(1);
    const Outcome outcome = driver.run();
    EXPECT_EQ(Outcome::Won, outcome);
}

}  // namespace
