// A whole battle played by the view: stage 101 in auto mode through the
// controller's update, every record of the rules replayed by the action
// queue into the battle scene and its unit views, against the headless
// driver playing the same stage without a view.
#include <gtest/gtest.h>

#include <string>

#include "BattleSceneTestSupport.h"
#include "HeadlessBattleDriver.h"
#include "RoundTestSupport.h"
#include "UnitAtkEffImage.h"

namespace {

class BattleViewBattleTest : public BattleViewTest::SceneFixture {
  protected:
    // The rules' battle of stage 101 in auto mode, on the fixed clock.
    GameScene* prepareBattle() {
        control()->setBattleClock(&clock);
        control()->createSceneMap(101);
        GameScene* scene = control()->getGameScene();
        scene->setSender(&viewSender);
        scene->getPlayerCharacters().clearData();
        scene->initWithMapData(RoundTest::stage(101));
        scene->setPlayerAutoMode(1);
        return scene;
    }

    // Frames until the battle is over, at most a few minutes of battle.
    void playToTheEnd() {
        control()->setFightSpeed(1.2f);
        for (int frame = 0; frame < 30 * 600 && !control()->getGameOver(); ++frame) {
            m_director->advance(m_director->getAnimationInterval());
        }
    }

    // What the headless driver sends for the same stage.
    battle::ReqLeaveMap headlessResult() {
        GameScene scene(101, &clock);
        RoundTest::RecordingSender sender;
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        scene.initWithMapData(RoundTest::stage(101));
        scene.setPlayerAutoMode(1);
        EXPECT_EQ(HeadlessBattleDriver::Outcome::Won, driver.run());
        EXPECT_EQ(sender.results.size(), 1u);
        return sender.results.empty() ? battle::ReqLeaveMap() : sender.results.front();
    }

    void expectTheHeadlessResult() {
        EXPECT_TRUE(control()->getGameOver());
        ASSERT_EQ(viewSender.results.size(), 1u);
        EXPECT_EQ(viewSender.results.front().SerializeAsString(), headlessResult().SerializeAsString());
        EXPECT_FALSE(logged("unlock error"));
        EXPECT_FALSE(logged("can't find action cmd type"));
    }

    BattleTest::FixedClock clock;
    RoundTest::RecordingSender viewSender;
};

TEST_F(BattleViewBattleTest, StageOneHundredAndOnePlaysToAWinAndSendsTheHeadlessDriversResult) {
    enterBattleView();
    prepareBattle();
    control()->gameStart();
    playToTheEnd();
    expectTheHeadlessResult();
    EXPECT_TRUE(logged("hero Jump")) << "the areas were changed by the view";
}

// The screen still is there for effects that need one; none of the battle's
// own (skills, hits, shakes, bullet time, the result) takes it.
TEST_F(BattleViewBattleTest, AWholeBattleNeverCapturesTheScreen) {
    UnitAtkEffImage::destroy();
    enterBattleView();
    prepareBattle();
    control()->gameStart();
    playToTheEnd();
    EXPECT_TRUE(control()->getGameOver());
    EXPECT_FALSE(UnitAtkEffImage::exists()) << "nothing asked for the still";
}

TEST_F(BattleViewBattleTest, AMapMessageBeforeTheTransitionPlaysTheSameBattle) {
    GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
    m_director->mainLoop(0.0f);
    prepareBattle();
    control()->gameStart();  // the map data came first
    control()->enterBattleScene(101);
    playToTheEnd();
    expectTheHeadlessResult();
}

}  // namespace
