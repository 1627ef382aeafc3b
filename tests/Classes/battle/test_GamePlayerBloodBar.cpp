// The HP bar under the unit views, over the battle's fixture pictures on the
// virtual clock: its pictures and their places, the trail that runs down to
// a new share and blinks over the bar below a quarter, healing past the
// warning, a delayed change, and the bar of a unit below one HP of maximum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GamePlayerBloodBar.h"
#include "UnitViewTestSupport.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"

namespace {

using UnitViewTest::UnitFixture;

// The lookup returns what the shared cache holds at the time of the call, so the fixture's
// pictures have to be loaded before a test compares frames.
engine::SpriteFrame* frame(const char* name) {
    return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
}

class GamePlayerBloodBarTest : public UnitFixture {
  protected:
    // A bar of 100 HP on the unit effect layer, so that its actions run.
    GamePlayerBloodBar* bar(int hp, int maxHp = 100) {
        // The last three flags are blue, feature and boss, in the order the case table of the
        // first test uses, so this bar is red, featured and no boss. A failed creation is passed
        // on as null and never attached, which is why each caller asserts on the result first.
        GamePlayerBloodBar* made = GamePlayerBloodBar::createBloodBar(1, 3, maxHp, false, true, false);
        if (made != nullptr) {
            layer(BattleScene::kUnitEffectLayer)->addChild(made);
            made->setBlood(hp);
        }
        return made;
    }
    // The warning is recognised by a single running action on the trail together with the stacking
    // swapped against that of a new bar, trail 3 over bar 2. A run that starts below a quarter
    // also has the trail on top, so the tests ask this only when the 0.7 s run is over.
    static bool blinking(const GamePlayerBloodBar* bar) {
        return bar->getTrailBar()->getNumberOfRunningActions() == 1 && bar->getTrailBar()->getZOrder() == 3 &&
               bar->getBloodBar()->getZOrder() == 2;
    }
};

TEST_F(GamePlayerBloodBarTest, TheBarsPicturesAndPlacesByKind) {
    // Blue picks the colour of the HP picture, and a bar without the feature uses the pictures
    // ending in _none. Boss outranks the feature flag: the two boss rows differ in it and still
    // share background, trail and offset.
    struct Case {
        const char* name;
        bool blue, feature, boss;
        const char* background;
        const char* hp;
        const char* trail;
        engine::Vec2 offset;
    } cases[] = {
        {"feature", false, true, false, "xuecao.png", "red_xuetiao.png", "white_xuetiao.png", {6, 0}},
        {"blue, no feature",
         true,
         false,
         false,
         "xuecao_none.png",
         "blue_xuetiao_none.png",
         "white_xuetiao_none.png",
         {-7, -5}},
        {"boss",
         false,
         true,
         true,
         "xuecao_boss.png",
         "red_xuetiao_boss.png",
         "white_xuetiao_boss.png",
         {-3, -2}},
        {"blue boss",
         true,
         false,
         true,
         "xuecao_boss.png",
         "blue_xuetiao_boss.png",
         "white_xuetiao_boss.png",
         {-3, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamePlayerBloodBar* made = GamePlayerBloodBar::createBloodBar(2, 1, 250, c.blue, c.feature, c.boss);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getMaxBlood(), 250);
        // A new bar is at 0 of its maximum until setBlood is called, which is why both percentages
        // below are 0 as well.
        EXPECT_EQ(made->getCurrentBlood(), 0);
        ASSERT_EQ(made->getChildrenCount(), 3u);
        EXPECT_TRUE(made->getBackground()->isFrameDisplayed(frame(c.background)));
        EXPECT_EQ(made->getBackground()->getZOrder(), 1);
        engine::ProgressTimer* hp = made->getBloodBar();
        engine::ProgressTimer* trail = made->getTrailBar();
        EXPECT_TRUE(hp->getSprite()->isFrameDisplayed(frame(c.hp)));
        EXPECT_TRUE(trail->getSprite()->isFrameDisplayed(frame(c.trail)));
        // This is the normal stacking, the HP bar at 3 covering the trail at 2. The low-HP warning
        // swaps the two numbers, so the later tests read the z-orders to tell the states apart.
        EXPECT_EQ(hp->getZOrder(), 3);
        EXPECT_EQ(trail->getZOrder(), 2);
        EXPECT_EQ(hp->getPosition(), c.offset);
        EXPECT_EQ(trail->getPosition(), c.offset);
        EXPECT_TRUE(hp->isVisible());
        EXPECT_FALSE(trail->isVisible());
        for (engine::ProgressTimer* b : {hp, trail}) {
            EXPECT_EQ(b->getType(), engine::ProgressTimer::Type::BAR);
            // A change rate of (1, 0) lets only the width follow the percentage, and a midpoint
            // with x at 0 pins the left edge, so both bars shrink towards the left and the trail
            // shows to the right of the HP bar after damage.
            EXPECT_EQ(b->getBarChangeRate(), engine::Vec2(1, 0));
            EXPECT_EQ(b->getMidpoint(), engine::Vec2(0, 1));
            EXPECT_EQ(b->getPercentage(), 0.0f);
        }
    }
}

TEST_F(GamePlayerBloodBarTest, ABarNeedsItsElementsIconFrame) {
    // The first argument alone decides here: 9 fails for want of a frame and 5 for want of a row,
    // and both must give null instead of a half-built bar.
    EXPECT_EQ(GamePlayerBloodBar::createBloodBar(9, 1, 100, false, true, false), nullptr) << "no frame";
    EXPECT_EQ(GamePlayerBloodBar::createBloodBar(5, 1, 100, false, true, false), nullptr) << "no row";
    EXPECT_TRUE(logged("create Blood bar error"));
    // The control case: the same arguments with element 1 give a bar, so the two refusals above
    // come from the element and not from the other arguments.
    EXPECT_NE(GamePlayerBloodBar::createBloodBar(1, 1, 100, false, true, false), nullptr);
}

TEST_F(GamePlayerBloodBarTest, DamageBelowAQuarterLeavesTheTrailBlinkingOverTheBar) {
    // The start at 30 % lies just above the quarter and the target of 20 % just below it. The
    // share before the change decides whether the trail runs under or over the bar, and the share
    // after it decides whether the blink follows.
    GamePlayerBloodBar* b = bar(30);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getBloodBar()->getPercentage(), 30.0f);
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 30.0f);
    b->setBloodAndRun(20, 0.0f);
    EXPECT_EQ(b->getCurrentBlood(), 20);
    EXPECT_EQ(b->getBloodBar()->getPercentage(), 20.0f) << "the bar at once";
    EXPECT_TRUE(b->getTrailBar()->isVisible());
    EXPECT_EQ(b->getTrailBar()->getZOrder(), 2) << "from 30 %: the trail under the bar";
    // Half of the 0.7 s run. The trail should then be near 30 - 10 x 0.707 = 22.9; a linear run
    // would stand at 25, well outside the tolerance of 0.6, which only allows for the frame steps.
    run(0.35);
    // Eased in with rate 0.5 over 0.7 s: at half time sqrt(0.5) of the way.
    EXPECT_NEAR(b->getTrailBar()->getPercentage(), 30.0f - 10.0f * std::sqrt(0.5f), 0.6f);
    // Together with the 0.35 s above this makes 0.75 s, a little past the end of the run, so the
    // trail has landed exactly on its target and can be compared without a tolerance.
    run(0.4);
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 20.0f);
    EXPECT_TRUE(blinking(b)) << "the low-HP warning: above the bar, for ever";
    // Counts the frames out of 30 in which the trail is visible. The bounds of 5 and 25 are wide
    // on purpose: they rule out a trail that is steadily shown or hidden without depending on the
    // blink's phase.
    int shown = 0;
    for (int frameIndex = 0; frameIndex < 30; ++frameIndex) {
        m_director->advance(m_director->getAnimationInterval());
        shown += b->getTrailBar()->isVisible() ? 1 : 0;
    }
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 25) << "it blinks";
    EXPECT_TRUE(blinking(b));

    // Healing to 50 %: the blink stops, the trail runs up still over the bar
    // (it came from below a quarter), then hides.
    b->setBloodAndRun(50, 0.0f);
    EXPECT_EQ(b->getBloodBar()->getPercentage(), 50.0f);
    EXPECT_TRUE(b->getTrailBar()->isVisible());
    EXPECT_EQ(b->getTrailBar()->getZOrder(), 3);
    EXPECT_EQ(b->getBloodBar()->getZOrder(), 2);
    run(0.35);
    EXPECT_TRUE(b->getTrailBar()->isVisible());
    EXPECT_GT(b->getTrailBar()->getPercentage(), 20.0f);
    EXPECT_LT(b->getTrailBar()->getPercentage(), 50.0f);
    EXPECT_EQ(b->getTrailBar()->getZOrder(), 3) << "still above";
    run(0.4);
    EXPECT_FALSE(b->getTrailBar()->isVisible());
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 50.0f);
    // A blink left running would show the hidden trail again, so the healed bar must have no
    // action at all.
    EXPECT_EQ(b->getTrailBar()->getNumberOfRunningActions(), 0u);
}

TEST_F(GamePlayerBloodBarTest, FromAQuarterOrMoreTheTrailRunsUnderTheBarAndHides) {
    GamePlayerBloodBar* b = bar(20);
    ASSERT_NE(b, nullptr);
    // Takes the bar into the swapped stacking first, from 20 % to 10 %. The heal to 80 % and the
    // hit to 60 % then show that an earlier warning has no effect on a change that starts at a
    // quarter or more.
    b->setBloodAndRun(10, 0.0f);
    run(0.75);
    ASSERT_TRUE(blinking(b));
    b->setBloodAndRun(80, 0.0f);
    run(0.75);
    b->setBloodAndRun(60, 0.0f);
    EXPECT_EQ(b->getTrailBar()->getZOrder(), 2);
    EXPECT_EQ(b->getBloodBar()->getZOrder(), 3) << "from 80 %: the trail goes under";
    run(0.75);
    EXPECT_FALSE(b->getTrailBar()->isVisible());
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 60.0f);
}

TEST_F(GamePlayerBloodBarTest, ADelayHoldsBothTheBarAndTheTrail) {
    GamePlayerBloodBar* b = bar(90);
    ASSERT_NE(b, nullptr);
    // The number changes at once while the pictures wait for the delay, so code that reads
    // getCurrentBlood sees 40 during the half second in which the bar still shows 90 %.
    b->setBloodAndRun(40, 0.5f);
    EXPECT_EQ(b->getCurrentBlood(), 40);
    run(0.45);
    EXPECT_EQ(b->getBloodBar()->getPercentage(), 90.0f);
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 90.0f);
    // 0.55 s in all, just past the delay: the HP bar jumps to its new share, and only now does the
    // trail begin its run.
    run(0.1);
    EXPECT_EQ(b->getBloodBar()->getPercentage(), 40.0f);
    // The total of 1.3 s exceeds the delay of 0.5 s plus the run of 0.7 s, so the trail must have
    // arrived and hidden itself.
    run(0.75);
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 40.0f);
    EXPECT_FALSE(b->getTrailBar()->isVisible());
}

// A unit below 1,000 thousandths of maximum HP has a maximum of 0: its bar
// shows 0 % rather than a share divided by zero.
TEST_F(GamePlayerBloodBarTest, AMaximumOfZeroShowsAnEmptyBar) {
    GamePlayerBloodBar* b = bar(0, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->percentOf(5), 0.0f);
    // Five HP over a maximum of 0 is the case where a plain division would give infinity; 0 over 0
    // would give NaN.
    b->setBlood(5);
    EXPECT_EQ(b->getBloodBar()->getPercentage(), 0.0f);
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 0.0f);
    b->setBloodAndRun(3, 0.0f);
    EXPECT_EQ(b->getBloodBar()->getPercentage(), 0.0f);
    run(0.35);
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 0.0f) << "no NaN along the way";
    run(0.4);
    EXPECT_EQ(b->getTrailBar()->getPercentage(), 0.0f);
    // NaN compares unequal to everything, so the checks above would fail on it too; this one names
    // the cause.
    EXPECT_FALSE(std::isnan(b->getTrailBar()->getPercentage()));
}

// The view's bar is its rules' unit's, in whole HP.
TEST_F(GamePlayerBloodBarTest, AViewsBarIsItsUnitsHpInWholePoints) {
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    // Units keep HP in thousandths and the bar drops the remainder: 3000999 becomes 3000 and
    // 1500500 becomes 1500, which is exactly 50 %.
    unitOf(enemy)->setMaxHp(3000999);
    unitOf(enemy)->setCurrentHp(1500500);
    enemy->initBloodBar();
    ASSERT_NE(enemy->getBloodBar(), nullptr);
    EXPECT_EQ(enemy->getBloodBar()->getMaxBlood(), 3000);
    EXPECT_EQ(enemy->getBloodBar()->getCurrentBlood(), 1500);
    EXPECT_EQ(enemy->getBloodBar()->getBloodBar()->getPercentage(), 50.0f);
    EXPECT_TRUE(
        enemy->getBloodBar()->getBloodBar()->getSprite()->isFrameDisplayed(frame("red_xuetiao_none.png")))
        << "an enemy's bar is red";
    // setUnitBlood takes whole points, unlike the setters of the unit: 600 of 3000 is 20 %.
    enemy->setUnitBlood(600);
    EXPECT_EQ(enemy->getBloodBar()->getCurrentBlood(), 600);
    EXPECT_EQ(enemy->getBloodBar()->getBloodBar()->getPercentage(), 20.0f);

    // Below one HP of maximum.
    unitOf(enemy)->setMaxHp(999);
    unitOf(enemy)->setCurrentHp(999);
    // Asking for the bar a second time must take up the new maximum, where 999 thousandths give 0
    // whole points, and not keep the 3000 of the first bar.
    enemy->initBloodBar();
    EXPECT_EQ(enemy->getBloodBar()->getMaxBlood(), 0);
    EXPECT_EQ(enemy->getBloodBar()->getBloodBar()->getPercentage(), 0.0f);
    // No initBloodBar is called for the hero here, so showUnit has to leave it with a bar already.
    BaseUnit* hero = showUnit(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    EXPECT_TRUE(
        hero->getBloodBar()->getBloodBar()->getSprite()->isFrameDisplayed(frame("blue_xuetiao_none.png")))
        << "a hero's is blue";
}

}  // namespace
