// The unit views of stage 101's battle on a 4-tile area, over the battle's
// fixture layouts and pictures on the virtual clock: their parts and where
// they sit, the animations they lend their body to and get it back from,
// the entrance of a unit and of a boss, the boss's warning and hit effects,
// the buff icons with their rounds and tips, and the slides of the moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "BattleAnimateKinds.h"
#include "GamePlayerBloodBar.h"
#include "UnitArrowLayer.h"
#include "UnitViewTestSupport.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

using UnitViewTest::UnitFixture;

// Used for view positions and also for tile coordinates handed to tileCenterPoint, so the unit of
// the numbers depends on the call.
engine::Vec2 at(float x, float y) {
    return engine::Vec2(x, y);
}

// Adds nothing to the fixture but the suite's name. In the tests, `lender(unit)` is the animation
// that holds the unit's body at that moment, null while the body is in its own view, and `run`
// advances the virtual clock by seconds.
class BaseUnitTest : public UnitFixture {};

// --- the parts --------------------------------------------------------------------------

TEST_F(BaseUnitTest, AHeroIsACellWithItsBodyBarFeatureAndArrowsInItsMirroredHolder) {
    BaseUnit* hero = showUnit(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    ASSERT_NE(hero, nullptr);
    // The star has to be set before initBloodBar, which reads it to choose the bar's frame and to
    // show or hide the feature mark. A later change of the star needs another call, as the end of
    // this test shows.
    unitOf(hero)->setStar(3);
    hero->initBloodBar();  // the star has reached the feature's unlock
    EXPECT_NE(dynamic_cast<PlayerUnit*>(hero), nullptr);
    EXPECT_EQ(hero->getContentSize(), engine::Size(160, 160));
    EXPECT_EQ(hero->getAnchorPoint(), at(0.5f, 0.5f));

    engine::Node* holder = hero->getBodyHolder();
    EXPECT_EQ(holder->getParent(), hero);
    // Half of the 160 cell: the holder sits in its centre. The body, bar, feature mark and arrows
    // are all children of the holder, so they travel with it whenever an animation borrows it.
    EXPECT_EQ(holder->getPosition(), at(80, 80));
    EXPECT_EQ(holder->getZOrder(), 1);
    EXPECT_TRUE(holder->isCameraMirrored()) << "heroes face the other way than their art";
    EXPECT_EQ(hero->getBuffHolder()->getPosition(), at(80, 80));
    EXPECT_EQ(hero->getBuffHolder()->getZOrder(), 9);
    ASSERT_NE(hero->getBody(), nullptr);
    EXPECT_EQ(hero->getBody()->getParent(), holder);
    EXPECT_TRUE(hero->getBody()->isAnimateSeqExist("stand_loop")) << "the layout of `artRes`";

    GamePlayerBloodBar* bar = hero->getBloodBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), holder);
    EXPECT_EQ(bar->getPosition(), at(0, -40));
    engine::Sprite* feature = hero->getFeatureIcon();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->getParent(), holder);
    EXPECT_EQ(feature->getPosition(), at(-53, -40));
    EXPECT_EQ(feature->getZOrder(), 11);
    EXPECT_TRUE(feature->isVisible());
    EXPECT_TRUE(feature->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("feature_swap.png")));
    // The feature shows, so the bar is the one with the feature's frame.
    EXPECT_TRUE(bar->getBackground()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("xuecao.png")));

    UnitArrowLayer* arrows = hero->getArrowLayer();
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->getParent(), holder);
    // The arrows start 10 inside half the cell: 80 - 70 here, and 160 - 150 for the boss in the
    // next test.
    EXPECT_EQ(arrows->getPosition(), at(-70, -70));
    EXPECT_EQ(arrows->getArrowDir(), 10101010) << "the row's actionType";
    EXPECT_EQ(arrows->getOwnArrowDir(), 10101010);
    EXPECT_EQ(arrows->getUnitKind(), BaseUnit::kPlayerKind);
    hero->setArrowVisible(false);
    EXPECT_FALSE(arrows->isVisible());
    hero->setArrowDir(1000000, false);
    EXPECT_EQ(arrows->getArrowDir(), 1000000);

    // Below the unlock the feature's mark is hidden and the bar has none.
    bar->retain();
    // The bar was retained because initBloodBar takes it out of the holder and puts a new one in.
    // Without that reference the check of its parent below would read a freed object. The feature
    // mark is kept and only changes its visibility.
    unitOf(hero)->setStar(2);
    hero->initBloodBar();
    EXPECT_FALSE(feature->isVisible());
    EXPECT_TRUE(hero->getBloodBar()->getBackground()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("xuecao_none.png")));
    EXPECT_EQ(bar->getParent(), nullptr) << "the old bar made way";
    bar->release();
}

TEST_F(BaseUnitTest, StageUnitsBossesAndUnitsWithoutABodyOrBar) {
    // Stage 101's own enemy: not mirrored, no feature.
    const SceneUnit* enemyUnit = nullptr;
    // The enemy's ids come from the rules' own entries, so the view is built for a unit the battle
    // really holds. If there are several enemies, the last one in the map is used.
    for (const auto& [id, unit] : battle->getEntryMap()) {
        if (unit->getType() == kSceneUnitNpc) {
            enemyUnit = unit;
        }
    }
    ASSERT_NE(enemyUnit, nullptr);
    // Built with create alone, not with showUnit, so that nothing has called initBloodBar when the
    // bar is checked.
    BaseUnit* enemy =
        BaseUnit::create(static_cast<int>(enemyUnit->getBaseId()), static_cast<int>(enemyUnit->getId()), 2);
    ASSERT_NE(enemy, nullptr);
    EXPECT_NE(dynamic_cast<EnemyUnit*>(enemy), nullptr);
    EXPECT_FALSE(enemy->getBodyHolder()->isCameraMirrored());
    EXPECT_EQ(enemy->getFeatureIcon(), nullptr);
    EXPECT_EQ(enemy->getBloodBar(), nullptr) << "made only by initBloodBar";

    // A boss: twice the cell, its body "U_boss" + "22", no feature mark
    // though its row names one, the boss bar.
    BaseUnit* boss = showUnit(4003, BaseUnit::kBossKind, CPoint(2, 3));
    ASSERT_NE(boss, nullptr) << "only \"U_boss22\" has a layout";
    EXPECT_NE(dynamic_cast<BossUnit*>(boss), nullptr);
    EXPECT_EQ(boss->getContentSize(), engine::Size(320, 320));
    // The boss's numbers follow from its doubled cell: 320 / 2 = 160 for both holders, and the bar
    // 80 below the holder's origin where a hero's is 40 below.
    EXPECT_EQ(boss->getBodyHolder()->getPosition(), at(160, 160));
    EXPECT_EQ(boss->getBuffHolder()->getPosition(), at(160, 160));
    EXPECT_EQ(boss->getFeatureIcon(), nullptr);
    EXPECT_EQ(boss->getArrowLayer()->getPosition(), at(-150, -150));
    ASSERT_NE(boss->getBloodBar(), nullptr);
    EXPECT_EQ(boss->getBloodBar()->getPosition(), at(0, -80));
    EXPECT_TRUE(boss->getBloodBar()->getBackground()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("xuecao_boss.png")));

    // No body layout: no view, and why.
    EXPECT_EQ(BaseUnit::create(4005, 77, BaseUnit::kEnemyKind), nullptr);
    EXPECT_TRUE(logged("create Unit body error U_missing"));
    // An element without an icon frame: a view without a bar.
    BaseUnit* plain = showUnit(4006, BaseUnit::kEnemyKind, CPoint(0, 3));
    // A missing body makes create fail, while a missing bar picture is only logged and the view is
    // still usable. Callers therefore have to expect a null bar on a valid view.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getBloodBar(), nullptr);
    EXPECT_TRUE(logged("create Blood bar error"));
    // A view whose unit the rules do not know gets no bar.
    BaseUnit* stray = BaseUnit::create(4002, 999, BaseUnit::kEnemyKind);
    // create accepted the entry id 999 although no unit has it; the unit is looked up when the bar
    // is made, and the call then leaves the bar null instead of failing.
    stray->initBloodBar();
    EXPECT_EQ(stray->getBloodBar(), nullptr);
}

// --- lending the body ---------------------------------------------------------------------

TEST_F(BaseUnitTest, TheAttackTurnsTheAnimationAndTheBodyTheOtherWayThenGivesTheBodyBack) {
    // Degrees for the directions 1 to 8, read at direction - 1. Each step adds 45, and past 180
    // the angle is written as a negative one: direction 6 is -135, not 225. The comparison is of
    // the plain number, so the sign matters.
    const float turns[8] = {0, 45, 90, 135, 180, -135, -90, -45};
    BaseUnit* hero = showUnit(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    ASSERT_NE(hero, nullptr);
    for (int direction = 1; direction <= 8; ++direction) {
        SCOPED_TRACE(direction);
        // Emptied for each direction, so the list compared below holds the sound of this one
        // attack.
        sounds.ids.clear();
        EXPECT_FLOAT_EQ(hero->attack(direction), 0.3f);
        AnimateNode* node = lender(hero);
        ASSERT_NE(node, nullptr);
        // The animation removes itself when its timeline ends, and its parent is still read after
        // that, so the test keeps its own reference until the release below.
        node->retain();
        EXPECT_NE(dynamic_cast<BattleAnimateNode*>(node), nullptr);
        EXPECT_TRUE(node->isAnimateSeqExist("attack"));
        EXPECT_EQ(node->getParent(), hero);
        EXPECT_EQ(node->getPosition(), at(80, 80));
        EXPECT_FLOAT_EQ(node->getRotation(), turns[direction - 1]);
        // The holder is now a child of the turned animation, so the two rotations add up: for
        // direction 2, 45 + (-45) = 0.
        EXPECT_FLOAT_EQ(hero->getBodyHolder()->getRotation(), -turns[direction - 1])
            << "the body stays upright";
        // At the origin of a node that itself sits at (80,80), the body stays at the centre of the
        // cell while it is lent.
        EXPECT_EQ(hero->getBodyHolder()->getPosition(), at(0, 0));
        EXPECT_EQ(sounds.ids, std::vector<int>{31000});
        run(0.3 + 0.07);
        EXPECT_EQ(lender(hero), nullptr);
        // Giving the body back has to undo the whole loan: parent, rotation, position and z order.
        // Anything left over would still be there at the next of the eight attacks.
        EXPECT_EQ(hero->getBodyHolder()->getParent(), hero);
        EXPECT_EQ(hero->getBodyHolder()->getRotation(), 0.0f);
        EXPECT_EQ(hero->getBodyHolder()->getPosition(), at(80, 80));
        EXPECT_EQ(hero->getBodyHolder()->getZOrder(), 1);
        EXPECT_EQ(node->getParent(), nullptr) << "the animation removed itself";
        node->release();
    }
    BaseUnit* boss = showUnit(4003, BaseUnit::kBossKind, CPoint(2, 3));
    // A boss plays timelines of its own, and the returned length follows them: 0.35 s instead of
    // the hero's 0.3 s.
    EXPECT_FLOAT_EQ(boss->attack(3), 0.35f) << "\"attack_boss\"";
    EXPECT_FLOAT_EQ(boss->hurt(), 0.35f) << "\"behit_boss\"";
}

TEST_F(BaseUnitTest, HurtJumpAndAreaJumpLendTheBodyUntilTheirTimelinesEnd) {
    // `name` picks the method to call, `timeline` is the name the lending animation must know,
    // spelled as in its layout, and `length` is in seconds.
    struct Case {
        const char* name;
        const char* timeline;
        double length;
    } cases[] = {{"hurt", "demage", 0.3}, {"jump", "jump", 0.4}, {"moveArea", "areajump", 0.5}};
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.ids.clear();
        const std::string name = c.name;
        float length = 0.0f;
        if (name == "hurt") {
            length = enemy->hurt();
        } else if (name == "jump") {
            length = enemy->jump();
        } else {
            // moveArea returns no length, so the table's value stands in for it. For this case the
            // two runs below are what check the duration.
            enemy->moveArea();
            length = static_cast<float>(c.length);
            EXPECT_EQ(sounds.ids, std::vector<int>{22004});
        }
        EXPECT_FLOAT_EQ(length, static_cast<float>(c.length));
        ASSERT_NE(lender(enemy), nullptr);
        EXPECT_TRUE(lender(enemy)->isAnimateSeqExist(c.timeline));
        // The two runs bracket the end of the timeline. For the hurt, the body is still lent at
        // 0.25 s and back at 0.35 s.
        run(c.length - 0.05);
        EXPECT_NE(lender(enemy), nullptr) << "not before the end";
        run(0.1);
        EXPECT_EQ(lender(enemy), nullptr);
        EXPECT_EQ(enemy->getBodyHolder()->getPosition(), at(80, 80));
    }
}

TEST_F(BaseUnitTest, ALaterLendingKeepsTheBodyWhenTheEarlierTimelineEnds) {
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    // The two timelines overlap: the hurt runs from 0 to 0.3 s, the jump from 0.1 to 0.5 s. At 0.4
    // s the hurt is over and the jump must still hold the body; at 0.6 s both are over.
    enemy->hurt();  // 0.3 s
    run(0.1);
    enemy->jump();  // 0.4 s
    AnimateNode* jump = lender(enemy);
    ASSERT_NE(jump, nullptr);
    EXPECT_TRUE(jump->isAnimateSeqExist("jump"));
    run(0.3);
    EXPECT_EQ(lender(enemy), jump) << "the hurt's end did not take the body from the jump";
    run(0.2);
    EXPECT_EQ(lender(enemy), nullptr);
}

TEST_F(BaseUnitTest, TheJumpLightsTheFireRingAndGrowsTheBodyAndTheResetUndoesBoth) {
    BaseUnit* hero = showUnit(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    ASSERT_NE(hero, nullptr);
    hero->jump();
    // The ring is found by its tag 10. It sits 30 above the centre of the cell, behind the body,
    // and does not remove itself, so it burns until hideFire takes it away.
    auto* fire = dynamic_cast<AnimateNode*>(hero->getChildByTag(10));
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->isAnimateSeqExist("fire_loop"));
    EXPECT_EQ(fire->getZOrder(), -1);
    EXPECT_EQ(fire->getPosition(), at(80, 110));
    EXPECT_FALSE(fire->m_bAutoRemove);
    run(0.1);
    // Halfway through the growth: 1 + 0.2 * 0.1 / 0.2 = 1.1, with some room for the clock's steps.
    // The scale is that of the holder, so it holds while the jump's animation has the body.
    EXPECT_NEAR(hero->getBodyHolder()->getScale(), 1.1f, 0.02f) << "to 1.2 in 0.2 s";
    run(0.14);
    EXPECT_FLOAT_EQ(hero->getBodyHolder()->getScale(), 1.2f);
    hero->showFire();
    // The children are counted because getChildByTag returns a single node and would not reveal a
    // second ring with the same tag.
    int rings = 0;
    for (engine::Node* child : hero->getChildren()) {
        rings += child->getTag() == 10 ? 1 : 0;
    }
    EXPECT_EQ(rings, 1) << "the old ring made way";
    hero->hideFire();
    EXPECT_EQ(hero->getChildByTag(10), nullptr);
    // hideFire deals with the ring and bodyScaleNormal with the size, so undoing a jump's looks
    // takes both calls.
    hero->bodyScaleNormal();
    // 0.07 s lies inside the 0.15 s of shrinking, so the scale must be strictly between the two
    // sizes; after 0.17 s it is exactly 1.
    run(0.07);
    EXPECT_LT(hero->getBodyHolder()->getScale(), 1.2f);
    EXPECT_GT(hero->getBodyHolder()->getScale(), 1.0f);
    run(0.1);
    EXPECT_FLOAT_EQ(hero->getBodyHolder()->getScale(), 1.0f) << "back in 0.15 s";
}

TEST_F(BaseUnitTest, TheTargetLockHoldsTheBodyUntilItStops) {
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    enemy->lockTarget();
    auto* lock = dynamic_cast<BattleAnimateNode*>(enemy->getChildByTag(9));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lender(enemy), lock);
    // With no delegate, no end of a timeline can give the body back. stopLockTarget has to remove
    // the lock and return the body itself.
    EXPECT_EQ(lock->getAniDelegate(), nullptr) << "no listener: it ends when stopped";
    enemy->lockTarget();
    EXPECT_EQ(enemy->getChildByTag(9), lock) << "one lock";
    run(1.2);
    EXPECT_EQ(lender(enemy), lock) << "its timeline loops";
    enemy->stopLockTarget();
    EXPECT_EQ(enemy->getChildByTag(9), nullptr);
    EXPECT_EQ(enemy->getBodyHolder()->getParent(), enemy);
    EXPECT_EQ(enemy->getBodyHolder()->getPosition(), at(80, 80));
    enemy->stopLockTarget();  // none: nothing
}

TEST_F(BaseUnitTest, TheSwapMarkIsShownOnceByFeature) {
    BaseUnit* hero = showUnit(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    ASSERT_NE(hero, nullptr);
    hero->showExchangeIcon(2);
    auto* icon = dynamic_cast<engine::Sprite*>(hero->getChildByTag(8));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), at(80, 80));
    EXPECT_EQ(icon->getZOrder(), 2);
    EXPECT_NE(icon->getTexture(), nullptr);
    // While a mark is up, a call for another feature changes nothing. To show a different picture
    // the old mark must be hidden first, as is done below.
    hero->showExchangeIcon(3);
    EXPECT_EQ(hero->getChildByTag(8), icon) << "kept";
    hero->hidenExchangeIcon();
    EXPECT_EQ(hero->getChildByTag(8), nullptr);
    hero->showExchangeIcon(3);  // "images/attract.png"
    EXPECT_NE(hero->getChildByTag(8), nullptr);
}

// --- appearing --------------------------------------------------------------------------------

TEST_F(BaseUnitTest, AUnitAppearsWithItsSoundAndMarkAndABossWithItsVoiceAndBody) {
    BaseUnit* hero = showUnit(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    // Hidden first, so that a visible unit afterwards is the work of appear.
    hero->setVisible(false);
    enemy->setVisible(false);
    hero->appear();
    EXPECT_TRUE(hero->isVisible());
    std::vector<AnimateNode*> marks = playing(BattleScene::kUnitEffectLayer, "show");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->getPosition(), hero->getPosition());
    enemy->delayAppear(0.5f);
    // The runs stop just before and just after the delay of 0.5 s, at 0.45 and 0.55 s.
    run(0.45);
    EXPECT_FALSE(enemy->isVisible());
    run(0.1);
    EXPECT_TRUE(enemy->isVisible());
    // The list has not been emptied in between, so it also proves the order: the hero's sound
    // first, then the enemy's.
    EXPECT_EQ(sounds.ids, (std::vector<int>{22000, 21000}));
    marks = playing(BattleScene::kUnitEffectLayer, "show");
    ASSERT_FALSE(marks.empty());
    // The hero's mark may have ended in the meantime, so the number of marks is left open and the
    // newest one is compared.
    EXPECT_EQ(marks.back()->getPosition(), enemy->getPosition());

    sounds.ids.clear();
    auto* boss = dynamic_cast<BossUnit*>(showUnit(4003, BaseUnit::kBossKind, CPoint(2, 3)));
    ASSERT_NE(boss, nullptr);
    boss->setVisible(false);
    boss->appear();
    EXPECT_TRUE(boss->isVisible());
    EXPECT_EQ(sounds.ids, std::vector<int>{30501}) << "the number in normalVoice";
    AnimateNode* show = lender(boss);
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->isAnimateSeqExist("boss_show"));
    EXPECT_EQ(show->getParent(), layer(BattleScene::kUnitEffectLayer)) << "on 10014, not in the view";
    // The animation is on a layer, not inside the view, so it takes the boss's position there. The
    // centre of the cell, (160,160), would apply only within the view.
    EXPECT_EQ(show->getPosition(), boss->getPosition());
    run(1.95);
    EXPECT_EQ(lender(boss), show);
    run(0.1);
    EXPECT_EQ(lender(boss), nullptr) << "the body is back after \"boss_show\"";
    EXPECT_EQ(boss->getBodyHolder()->getPosition(), at(160, 160));
    EXPECT_EQ(boss->getBodyHolder()->getZOrder(), 1);

    // Without the battle scene nothing appears.
    sounds.ids.clear();
    // The marks and the boss's animation live on the scene's layers. Without a scene appear stops
    // before it shows the unit or plays a sound, so the hero stays hidden.
    control()->setBattleScene(nullptr);
    hero->setVisible(false);
    hero->appear();
    boss->appear();
    EXPECT_FALSE(hero->isVisible());
    EXPECT_TRUE(sounds.ids.empty());
}

TEST_F(BaseUnitTest, TheBossWarningPlaysTwiceAndKeepsOneMark) {
    auto* boss = dynamic_cast<BossUnit*>(showUnit(4003, BaseUnit::kBossKind, CPoint(2, 3)));
    ASSERT_NE(boss, nullptr);
    boss->warningSkill();
    AnimateNode* mark = boss->getWarningMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isAnimateSeqExist("ready_loop"));
    EXPECT_EQ(mark->getParent(), boss);
    EXPECT_EQ(mark->getPosition(), at(160, 160));
    // Counts the flashes among the boss's direct children: animations that know "ready" and lie at
    // z order 2. The lasting mark is recognised by "ready_loop" instead.
    auto flashes = [&] {
        int n = 0;
        for (engine::Node* child : boss->getChildren()) {
            auto* node = dynamic_cast<AnimateNode*>(child);
            n += node != nullptr && node->isAnimateSeqExist("ready") && child->getZOrder() == 2 ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(flashes(), 1);
    // Hiding stops the mark's actions and makes it invisible but leaves it in the view, which is
    // why the next warning can start the same node again.
    boss->hideWarning();
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->getNumberOfRunningActions(), 0u);
    boss->warningSkill();
    EXPECT_EQ(boss->getWarningMark(), mark) << "restarted, not a second mark";
    EXPECT_TRUE(mark->isVisible());
    int marks = 0;
    for (engine::Node* child : boss->getChildren()) {
        auto* node = dynamic_cast<AnimateNode*>(child);
        marks += node != nullptr && node->isAnimateSeqExist("ready_loop") ? 1 : 0;
    }
    EXPECT_EQ(marks, 1);
    // No time has passed since the first warning, so its flash is still there beside the new one.
    // Unlike the mark, a flash is made anew by each warning and removes itself.
    EXPECT_EQ(flashes(), 2);
    EXPECT_EQ(sounds.ids, (std::vector<int>{1108, 1108}));
    run(1.0);
    EXPECT_EQ(flashes(), 0) << "the flashes went";
    EXPECT_EQ(boss->getWarningMark()->getParent(), boss) << "the mark stays";
}

TEST_F(BaseUnitTest, ASkillsHitEffectGoesToItsRowsLayerABossesTwiceTheSize) {
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    auto* boss = dynamic_cast<BossUnit*>(showUnit(4003, BaseUnit::kBossKind, CPoint(2, 3)));
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(boss, nullptr);
    enemy->hurt(7);
    // Skill id 0 stands for no skill effect; the single hit found below is the one of skill 7.
    enemy->hurt(0);  // no animation
    std::vector<AnimateNode*> hits = playing(10015, "hit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NE(dynamic_cast<SkillActionAnimate*>(hits[0]), nullptr);
    EXPECT_EQ(hits[0]->getPosition(), enemy->getPosition());
    EXPECT_FLOAT_EQ(hits[0]->getScale(), 1.0f);

    boss->hurt(7);
    hits = playing(10015, "hit");
    // The clock has not moved, so the enemy's effect is still on the layer and the boss's comes
    // second, at index 1.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hits[1]->getScale(), 2.0f);
    EXPECT_EQ(hits[1]->getPosition(), boss->getPosition()) << "the boss's centre";
    // Set by hand to put the boss in the state in which another hit adds no effect; the count
    // therefore stays at 2.
    boss->setInHurt(true);
    boss->hurt(7);
    EXPECT_EQ(playing(10015, "hit").size(), 2u) << "none while in hurt";
    run(0.65);
    EXPECT_FALSE(boss->getInHurt()) << "cleared after the effect's run time";
}

// --- buffs -------------------------------------------------------------------------------------

TEST_F(BaseUnitTest, BuffsStackDownTheirEdgesAndCountTheirRoundsDown) {
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    engine::Node* icons = enemy->getBuffHolder();
    // Each call gives the buff id, its rounds, a scope and a delay in seconds. The icon is tagged
    // with the buff id, and its round counter is a child with tag 1.
    enemy->addPlayerBuff(2, 2, 0, 0.0f);  // a debuff: left
    enemy->addPlayerBuff(4, 3, 0, 0.0f);  // left
    enemy->addPlayerBuff(1, 1, 0, 0.5f);  // right, shown after 0.5 s
    EXPECT_EQ(enemy->getLeftBuffCount(), 2);
    struct Icon {
        int id;
        engine::Vec2 at;
        const char* rounds;
        const char* frame;
    } expected[] = {{2, at(-50, 50), "2", "buff_poison.png"},
                    {4, at(-50, 20), "3", "buff_poison.png"},
                    {1, at(50, 50), "1", "buff_attack.png"}};
    for (const Icon& e : expected) {
        SCOPED_TRACE(e.id);
        auto* icon = dynamic_cast<engine::Sprite*>(icons->getChildByTag(e.id));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getPosition(), e.at);
        EXPECT_TRUE(
            icon->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(e.frame)));
        auto* counter = dynamic_cast<engine::LabelBMFont*>(icon->getChildByTag(1));
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->getString(), e.rounds);
        EXPECT_EQ(counter->getAnchorPoint(), at(0, 0));
        // Even with a delay of 0 an icon starts hidden and appears once the clock has moved.
        EXPECT_FALSE(icon->isVisible()) << "shown after its delay";
    }
    run(0.05);
    EXPECT_TRUE(icons->getChildByTag(2)->isVisible());
    EXPECT_FALSE(icons->getChildByTag(1)->isVisible());
    run(0.5);
    EXPECT_TRUE(icons->getChildByTag(1)->isVisible());

    // Again: new rounds on the same icon.
    enemy->addPlayerBuff(4, 5, 0, 0.0f);
    EXPECT_EQ(icons->getChildrenCount(), 3u);
    EXPECT_EQ(dynamic_cast<engine::LabelBMFont*>(icons->getChildByTag(4)->getChildByTag(1))->getString(),
              "5");
    // Renewing a buff does not count it a second time; a count that grew here would leave a gap in
    // the left column.
    EXPECT_EQ(enemy->getLeftBuffCount(), 2);

    // A 2-round buff survives one round with 1 and goes at the next; the
    // icons close up.
    enemy->reduceBuffRound();
    EXPECT_EQ(enemy->getBuffs(), (std::map<uint32_t, int>{{2, 1}, {4, 4}}));
    EXPECT_EQ(icons->getChildByTag(1), nullptr) << "its last round";
    EXPECT_EQ(dynamic_cast<engine::LabelBMFont*>(icons->getChildByTag(2)->getChildByTag(1))->getString(),
              "1");
    enemy->reduceBuffRound();
    EXPECT_EQ(enemy->getBuffs(), (std::map<uint32_t, int>{{4, 3}}));
    EXPECT_EQ(enemy->getLeftBuffCount(), 1);
    EXPECT_EQ(icons->getChildByTag(2), nullptr);
    // Buff 4 was second at (-50,20). With buff 2 gone it is first in the left column and takes its
    // place at the top.
    EXPECT_EQ(icons->getChildByTag(4)->getPosition(), at(-50, 50)) << "moved up";
    EXPECT_EQ(dynamic_cast<engine::LabelBMFont*>(icons->getChildByTag(4)->getChildByTag(1))->getString(),
              "3");

    enemy->clearBuff();
    EXPECT_TRUE(enemy->getBuffs().empty());
    EXPECT_EQ(enemy->getLeftBuffCount(), 0);
    EXPECT_EQ(icons->getChildrenCount(), 0u);

    // On a boss the edges are those of its 320 cell.
    BaseUnit* boss = showUnit(4003, BaseUnit::kBossKind, CPoint(2, 3));
    boss->addPlayerBuff(1, 2, 0, 0.0f);
    // The icons stay 30 inside the edge of the cell: 160 - 30 = 130 here, 80 - 30 = 50 on a normal
    // unit.
    EXPECT_EQ(boss->getBuffHolder()->getChildByTag(1)->getPosition(), at(130, 130));
}

TEST_F(BaseUnitTest, TheScopeSealShowsItsScopeUntilItGoes) {
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    enemy->addPlayerBuff(3, 2, 3, 0.0f);
    // The seal's third argument replaces the directions the arrow layer shows. removeBuff must put
    // the row's own directions back, or the unit would keep showing the sealed scope.
    EXPECT_EQ(enemy->getArrowLayer()->getArrowDir(), 3);
    auto* icon = enemy->getBuffHolder()->getChildByTag(3);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getChildByTag(1), nullptr) << "its round font names a file outside the resources";
    EXPECT_EQ(enemy->getBuffHolder()->getChildByTag(3)->getPosition(), at(50, 50));
    enemy->removeBuff(3);
    EXPECT_EQ(enemy->getArrowLayer()->getArrowDir(), 11111111) << "the row's actionType";
    EXPECT_TRUE(enemy->getBuffs().empty());
    // Buff id 18 is no seal: the seal is the buff type.
    enemy->addPlayerBuff(18, 2, 3, 0.0f);
    // Rounds and scope are the same as for the seal above, so the buff id alone makes the
    // difference.
    EXPECT_EQ(enemy->getArrowLayer()->getArrowDir(), 11111111);
}

TEST_F(BaseUnitTest, ABuffsTipRisesAndFadesInItsColour) {
    BaseUnit* enemy = showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    enemy->showBuffTipAni(1);
    enemy->showBuffTipAni(2);
    EXPECT_TRUE(logged("show buff tip :1"));
    std::vector<engine::LabelTTF*> tips;
    // Tips are added to the effect layer and not to the unit, so they are picked out there by
    // their type. They come in the order of the calls: index 0 is buff 1.
    for (engine::Node* child : layer(BattleScene::kUnitEffectLayer)->getChildren()) {
        if (auto* tip = dynamic_cast<engine::LabelTTF*>(child)) {
            tips.push_back(tip);
        }
    }
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0]->getString(), "Attack up");
    EXPECT_EQ(tips[0]->getFontName(), "HYb9gj.ttf");
    EXPECT_FLOAT_EQ(tips[0]->getFontSize(), 28.0f);
    EXPECT_TRUE(tips[0]->isStrokeEnabled());
    EXPECT_EQ(tips[0]->getStrokeColor(), engine::Color3B(0, 0, 0));
    EXPECT_FLOAT_EQ(tips[0]->getStrokeSize(), 2.0f);
    EXPECT_EQ(tips[0]->getColor(), engine::Color3B(108, 234, 45)) << "a buff";
    EXPECT_EQ(tips[1]->getString(), "Poison");
    EXPECT_EQ(tips[1]->getColor(), engine::Color3B(255, 0, 0)) << "a debuff";
    const engine::Vec2 from = enemy->getPosition();
    EXPECT_EQ(tips[0]->getPosition(), from);
    // The tip removes itself after two seconds, and its parent and height are read after that.
    tips[0]->retain();
    run(1.0);
    // The tip rises 80 in the first second at full opacity and another 80 in the next while it
    // fades. At 1.5 s it is at 80 + 40 = 120 with an opacity near 255 / 2, hence the limit of 140.
    EXPECT_NEAR(tips[0]->getPosition().y, from.y + 80, 0.5f);
    EXPECT_EQ(tips[0]->getOpacity(), 255);
    run(0.5);
    EXPECT_NEAR(tips[0]->getPosition().y, from.y + 120, 3.0f);
    EXPECT_LT(tips[0]->getOpacity(), 140);
    run(0.55);
    EXPECT_EQ(tips[0]->getParent(), nullptr) << "gone";
    EXPECT_NEAR(tips[0]->getPosition().y, from.y + 160, 0.5f);
    tips[0]->release();
}

// --- moves ---------------------------------------------------------------------------------------

TEST_F(BaseUnitTest, SlidesEaseOutInHalfASecondAndGiveTheirLocksBack) {
    auto* enemy = dynamic_cast<EnemyUnit*>(showUnit(4002, BaseUnit::kEnemyKind, CPoint(1, 2)));
    BaseUnit* hero = showUnit(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(hero, nullptr);
    const engine::Vec2 from = enemy->getPosition();
    const engine::Vec2 to = control()->tileCenterPoint(at(1, 3), false);
    // Brings the enemy move layer up beforehand, so that its being hidden at the end is an effect
    // of the slide.
    scene->showMoveArea({}, false);
    // The slide gives back a move lock when it ends, so one is taken before each slide here. At
    // the end the test also checks that no unlock error was logged.
    control()->LockActionQueue(ACTION_TYPE_MOVE);
    const double start = queueTime();
    enemy->moveToPos(to);
    EXPECT_EQ(sounds.ids, std::vector<int>{21002}) << "a new tile";
    run(0.25);
    // The time is taken from the queue, because `run` may not stop at exactly 0.25 s. Halfway
    // through, 0.5 to the power 0.25 is about 0.84, so the unit has already covered some 84
    // percent of the way.
    const float eased = std::pow(static_cast<float>((queueTime() - start) / 0.5), 0.25f);  // ease out, rate 4
    EXPECT_NEAR(enemy->getPosition().y, from.y + (to.y - from.y) * eased, 2.0f);
    EXPECT_TRUE(control()->checkActionQueueLock());
    run(0.3);
    EXPECT_EQ(enemy->getPosition(), to);
    EXPECT_FALSE(control()->checkActionQueueLock()) << "1001 given back";
    EXPECT_FALSE(layer(BattleScene::kEnemyMoveLayer)->isVisible()) << "the move area went";

    sounds.ids.clear();
    control()->LockActionQueue(ACTION_TYPE_MOVE);
    hero->moveToPos(control()->tileCenterPoint(at(3, 2), false));
    run(0.55);
    EXPECT_EQ(hero->getPosition(), control()->tileCenterPoint(at(3, 2), false));
    EXPECT_FALSE(control()->checkActionQueueLock());
    EXPECT_TRUE(sounds.ids.empty()) << "a hero slides without the step";

    // Measures how long the lock stays taken: hideMoveAreaDelayCall must give it back after its
    // 0.2 s, neither at once nor never.
    expectHeld(heldFor([&] {
                   control()->LockActionQueue(ACTION_TYPE_DELAY);
                   enemy->hideMoveAreaDelayCall(0.2f);
               }),
               0.2);
    EXPECT_FALSE(logged("unlock error"));
}

// The tiles compared for the step are both in the views' geometry: on a
// 5-tile area a slide inside its tile makes no step.
TEST_F(BaseUnitTest, ASlideOnAFiveTileAreaStepsOnlyToANewTile) {
    control()->enterBattleScene(101);
    // Entering the battle again replaces the scene, so the fixture's pointer is fetched anew
    // before `layer` is used.
    scene = control()->getBattleScene();
    ASSERT_EQ(control()->getBattleTileNum(), 5u);
    auto* enemy = dynamic_cast<EnemyUnit*>(BaseUnit::create(4002, 61, BaseUnit::kEnemyKind));
    ASSERT_NE(enemy, nullptr);
    layer(BattleScene::kUnitLayer)->addChild(enemy, 0, 61);
    const engine::Vec2 centre = control()->tileCenterPoint(at(1, 0), false);
    enemy->setPosition(centre);
    sounds.ids.clear();
    control()->LockActionQueue(ACTION_TYPE_MOVE);
    // Ten points off the centre is still inside the tile, so the slide runs and frees its lock but
    // makes no step sound.
    enemy->moveToPos(centre + at(10, -10));
    run(0.55);
    EXPECT_TRUE(sounds.ids.empty()) << "the same tile";
    control()->LockActionQueue(ACTION_TYPE_MOVE);
    // From tile (1,0) to its neighbour (1,1): the tile changes, and the step is heard as soon as
    // the slide starts.
    enemy->moveToPos(control()->tileCenterPoint(at(1, 1), false));
    EXPECT_EQ(sounds.ids, std::vector<int>{21002});
    run(0.55);
    EXPECT_FALSE(control()->checkActionQueueLock());
}

}  // namespace
