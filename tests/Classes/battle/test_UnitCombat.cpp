// The unit views' combat numbers and deaths over stage 101's battle on a
// 4-tile area, the battle's fixture layouts and pictures, on the virtual
// clock: damage, critical and miss marks, attack numbers and ratios, skill
// damage and healing, the combo counter with its effects and shake, the
// fade and the knocked-flying deaths, a boss's death; and one attack of the
// rules' records played through the action queue on real views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ActionNode.h"
#include "ActionRecords.h"
#include "AnimateNodeKinds.h"
#include "BattleAnimateKinds.h"
#include "GamePlayerBloodBar.h"
#include "SkillElement.h"
#include "UnitViewTestSupport.h"
#include "ZovScene.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/sprites/ProgressTimer.h"

namespace {

using UnitViewTest::UnitFixture;

// Puts unit views on the battle's layers, calls their combat methods and reads the outcome from
// labels, animation nodes, blood bars, sounds, script events and the action queue's lock. The
// tests step time themselves, so start, middle and end of an effect can each be looked at. Nodes
// that take themselves off a layer are retained first where their state is read afterwards. Views
// from the fighter helper have a rules' unit with known health; others are made directly and
// placed by hand, where only position or departure matters.
engine::Vec2 at(float x, float y) {
    return engine::Vec2(x, y);
}

// Builds one attack record aimed at a view. The tile comes from the view's current position, so
// the view must be placed before this is called. The critical and miss flags stay at the record's
// defaults until a test sets them, and tests that do not look at the attacker pass 0 for it.
stAttackSingleData strikeOn(const BaseUnit* target, uint32_t attacker, uint32_t hits, uint32_t damage) {
    BattleControl* control = BattleControl::instance();
    const engine::Vec2 tile = control->unitPosToTile(target->getPosition());
    stAttackSingleData s;
    s.m_selfID = attacker;
    s.m_enemyID = static_cast<uint32_t>(target->getUnitId());
    s.m_attackTimes = hits;
    s.m_hurtValue = damage;
    s.posx = static_cast<uint32_t>(tile.x);
    s.posy = static_cast<uint32_t>(tile.y);
    return s;
}

// Adds to the unit fixture what the combat tests share: finding number labels, a view with known
// health, and the square field on which the flights are worked out.
class UnitCombatTest : public UnitFixture {
  protected:
    // The bitmap-font labels on a layer, in the order they came.
    std::vector<engine::LabelBMFont*> numbers(int layerTag) const {
        std::vector<engine::LabelBMFont*> out;
        // Only direct children are looked at, so a label held inside an animation node, such as
        // the combo counter's, is not counted as a damage number.
        for (engine::Node* child : layer(layerTag)->getChildren()) {
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) {
                out.push_back(label);
            }
        }
        return out;
    }
    // A view of 100 HP at full health.
    BaseUnit* fighter(uint32_t baseId, int kind, const CPoint& tile, bool npc = true) {
        BaseUnit* view = showUnit(baseId, kind, tile, npc);
        // A null view is passed back rather than asserted on here, because gtest's fatal asserts
        // need a function that returns void; callers assert for themselves.
        if (view != nullptr) {
            // The rules hold health in thousandths, so 100000 is the 100 HP named above, and a bar
            // value of 80 is then also 80 percent. The bar is set up after both values are in
            // place.
            unitOf(view)->setMaxHp(100000);
            unitOf(view)->setCurrentHp(100000);
            view->initBloodBar();
        }
        return view;
    }
    // The battle field as the flights see it: a 640 x 640 screen.
    void squareScreen() {
        m_director->getOpenGLView()->setDesignResolutionSize(640, 640, engine::ResolutionPolicy::SHOW_ALL);
        // A fatal assert in a helper leaves only the helper, so the test itself would go on after
        // a failure here. The wall points the flight tests expect, at 0 and 640, hold for this
        // size only.
        ASSERT_EQ(m_director->getVisibleSize(), engine::Size(640, 640));
    }
};

// --- damage -----------------------------------------------------------------------------

TEST_F(UnitCombatTest, AStrikesDamageIsSplitOverItsHitsFlyingRightLeftRight) {
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    enemy->demage(strikeOn(enemy, 0, 3, 100));
    std::vector<engine::LabelBMFont*> shown = numbers(BattleScene::kUnitEffectLayer);
    ASSERT_EQ(shown.size(), 3u);
    const engine::Vec2 centre = control()->tileCenterPoint(at(1, 2), false);
    std::vector<engine::Vec2> from;
    for (engine::LabelBMFont* number : shown) {
        // Whole-number division: 100 over 3 hits gives 33 each, and the remainder of 1 is not
        // shown.
        EXPECT_EQ(number->getString(), "33");
        EXPECT_FLOAT_EQ(number->getScale(), 0.8f);
        EXPECT_EQ(number->getFntFile(), "images/num_bloodblue.fnt") << "on an enemy";
        EXPECT_FLOAT_EQ(number->getPosition().x, centre.x) << "column 1: no edge to keep off";
        // The start height is held only to a band around the centre, not to one value, so each
        // number's own start is remembered for the comparisons below.
        EXPECT_LT(std::fabs(number->getPosition().y - centre.y), 80.0f);
        from.push_back(number->getPosition());
        // The numbers leave the layer once faded, but their parent and opacity are still read
        // after that.
        number->retain();
    }
    run(0.2);
    EXPECT_GT(shown[0]->getPosition().x, from[0].x) << "right";
    EXPECT_LT(shown[1]->getPosition().x, from[1].x) << "left";
    EXPECT_GT(shown[2]->getPosition().x, from[2].x) << "right";
    EXPECT_FLOAT_EQ(shown[0]->getPosition().y, from[0].y) << "a normal number slides";
    run(1.5);
    for (engine::LabelBMFont* number : shown) {
        EXPECT_EQ(number->getParent(), nullptr) << "faded and gone";
        EXPECT_EQ(number->getOpacity(), 0);
        number->release();
    }

    // On a hero the numbers are red.
    BaseUnit* hero = fighter(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    hero->demage(strikeOn(hero, 0, 1, 7));
    // The enemy's three numbers have left the layer by now, so the hero's is the only one found.
    shown = numbers(BattleScene::kUnitEffectLayer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getFntFile(), "images/num_blood.fnt");
    EXPECT_EQ(shown[0]->getString(), "7");
}

TEST_F(UnitCombatTest, ACriticalSingleHitHopsThreeTimesAtItsSizeWithItsMarks) {
    BaseUnit* hero = fighter(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    // The strike carries the hero's real id because one of the two critical marks is placed on the
    // attacker's view.
    stAttackSingleData strike = strikeOn(enemy, static_cast<uint32_t>(hero->getUnitId()), 1, 50);
    strike.m_critical = true;
    enemy->demage(strike);
    const std::vector<AnimateNode*> marks = playing(BattleScene::kUnitEffectLayer, "crit");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->getPosition(), hero->getPosition()) << "\"crittxt\" on the attacker";
    const std::vector<AnimateNode*> tops = playing(BattleScene::kTopEffectLayer, "crit");
    ASSERT_EQ(tops.size(), 1u);
    EXPECT_EQ(tops[0]->getPosition(), at(320, 568)) << "\"crit\" at the screen's centre";
    std::vector<engine::LabelBMFont*> shown = numbers(BattleScene::kUnitEffectLayer);
    ASSERT_EQ(shown.size(), 1u);
    engine::LabelBMFont* number = shown[0];
    EXPECT_EQ(number->getString(), "50");
    EXPECT_FLOAT_EQ(number->getScale(), 1.2f);
    number->retain();
    int hops = 0;
    float last = number->getPosition().y;
    bool rising = false;
    // A hop is counted at each turn from rising to falling. Frames of equal height change nothing,
    // so a pause adds no hop. The loop ends when the number leaves its layer, or at 10 seconds, so
    // a number that never leaves fails the count instead of hanging the test.
    while (number->getParent() != nullptr && queueTime() < 10.0) {
        m_director->advance(m_director->getAnimationInterval());
        const float y = number->getPosition().y;
        if (y > last) {
            rising = true;
        } else if (y < last && rising) {
            ++hops;
            rising = false;
        }
        last = y;
    }
    EXPECT_EQ(hops, 3);
    number->release();

    // The side of a single hit is the view generator's choice: both come up.
    bool left = false;
    bool right = false;
    // If both sides are equally likely, twenty strikes in a row to one side have a chance of about
    // 1 in 500,000 (2 in 2^20).
    for (int i = 0; i < 20; ++i) {
        enemy->demage(strike);
        // Numbers of earlier strikes can still be on the layer, as only 0.1 s passes between
        // strikes, so the newest is taken from the back.
        engine::LabelBMFont* one = numbers(BattleScene::kUnitEffectLayer).back();
        const float x = one->getPosition().x;
        run(0.1);
        (one->getPosition().x > x ? right : left) = true;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST_F(UnitCombatTest, AMissShowsOnlyItsMark) {
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    stAttackSingleData strike = strikeOn(enemy, 0, 2, 0);
    strike.m_miss = true;
    // Both flags are set to show that a miss wins: neither a number nor the critical mark at the
    // screen's centre appears.
    strike.m_critical = true;
    enemy->demage(strike);
    const std::vector<AnimateNode*> misses = playing(BattleScene::kUnitEffectLayer, "miss");
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_NE(dynamic_cast<BattleAnimateNode*>(misses[0]), nullptr);
    EXPECT_EQ(misses[0]->getPosition(), enemy->getPosition());
    EXPECT_TRUE(numbers(BattleScene::kUnitEffectLayer).empty());
    EXPECT_TRUE(playing(BattleScene::kTopEffectLayer, "crit").empty());
    enemy->demage(strikeOn(enemy, 0, 0, 100));  // no hits: no number
    EXPECT_TRUE(numbers(BattleScene::kUnitEffectLayer).empty());
}

TEST_F(UnitCombatTest, NormalNumbersKeepOffTheFieldsSideEdges) {
    // Two hits give one number to the right and one to the left. On the 4-tile field column 3 is
    // the right edge, so the number flying right starts 40 points further in, while the one flying
    // left starts at the centre. Column 0 mirrors this, column 2 needs no shift, and a critical
    // number stays centred even in column 3.
    struct Case {
        int column;
        bool critical;
        float rightShift;  // of the first number, flying right
        float leftShift;   // of the second, flying left
    } cases[] = {{3, false, -40, 0}, {0, false, 0, 40}, {3, true, 0, 0}, {2, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + (c.critical ? " critical" : ""));
        // Numbers of the case before would otherwise be counted among the two expected here.
        layer(BattleScene::kUnitEffectLayer)->removeAllChildren();
        auto* enemy = BaseUnit::create(4002, 90 + c.column, BaseUnit::kEnemyKind);
        ASSERT_NE(enemy, nullptr);
        const engine::Vec2 centre = control()->tileCenterPoint(at(static_cast<float>(c.column), 1), false);
        enemy->setPosition(centre);
        layer(BattleScene::kUnitLayer)->addChild(enemy);
        stAttackSingleData strike = strikeOn(enemy, 0, 2, 10);
        strike.m_critical = c.critical;
        enemy->demage(strike);
        const std::vector<engine::LabelBMFont*> shown = numbers(BattleScene::kUnitEffectLayer);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_FLOAT_EQ(shown[0]->getPosition().x, centre.x + c.rightShift);
        EXPECT_FLOAT_EQ(shown[1]->getPosition().x, centre.x + c.leftShift);
        // Column 3 comes twice and gives the id 93 both times, so the view leaves before the same
        // id is made again.
        enemy->removeFromParent();
    }
}

// --- attack numbers and ratios ------------------------------------------------------------------

TEST_F(UnitCombatTest, TheAttackNumberIsTheRulesUnitsAttackOverTheView) {
    BaseUnit* hero = fighter(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    // Attack is held in thousandths like health: 123456 shows as 123 and 2000 as 2. The 999 passed
    // to both calls must not turn up in either label.
    unitOf(hero)->setAttack(123456);
    unitOf(enemy)->setAttack(2000);
    hero->showAttack(999);
    enemy->showAttack(999);
    const std::vector<AnimateNode*> shown = playing(BattleScene::kUnitEffectLayer, "hurtone");
    ASSERT_EQ(shown.size(), 2u);
    // The fonts are the other way round from the damage numbers: here the hero has num_bloodblue
    // and the enemy num_blood.
    const struct {
        BaseUnit* view;
        const char* text;
        const char* font;
    } expected[] = {{hero, "123", "images/num_bloodblue.fnt"}, {enemy, "2", "images/num_blood.fnt"}};
    // The nodes are expected in the order of the two calls, hero first, so the index pairs each
    // one with its row.
    for (size_t i = 0; i < 2; ++i) {
        auto* number = dynamic_cast<BattleAnimateNode*>(shown[i]);
        ASSERT_NE(number, nullptr);
        ASSERT_NE(number->getLabelBMFont(), nullptr);
        EXPECT_EQ(number->getLabelBMFont()->getString(), expected[i].text) << "not the record's 999";
        EXPECT_EQ(number->getLabelBMFont()->getFntFile(), expected[i].font);
        EXPECT_FLOAT_EQ(number->getScale(), 0.7f);
        EXPECT_EQ(number->getPosition(), expected[i].view->getPosition() + at(0, 50));
    }
    run(0.7);
    EXPECT_TRUE(playing(BattleScene::kUnitEffectLayer, "hurtone").empty()) << "gone after its timeline";
    // This view has an id that no rules' unit carries. The layer was seen empty just before, so
    // finding nothing now shows that the call itself added nothing.
    auto* stray = BaseUnit::create(4002, 999, BaseUnit::kEnemyKind);
    stray->showAttack(5);
    EXPECT_TRUE(playing(BattleScene::kUnitEffectLayer, "hurtone").empty()) << "no rules' unit: no number";
}

TEST_F(UnitCombatTest, TheAttackRatioCountsUpGrowsAndSinks) {
    BaseUnit* hero = fighter(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    ASSERT_NE(hero, nullptr);
    engine::Node* effects = layer(BattleScene::kUnitEffectLayer);
    hero->showAttackRatio(100, 150, 1.25f);
    // The node is tagged with the unit's id, so the same lookup serves below to show that a second
    // call works on this node and does not add another.
    auto* node = dynamic_cast<BattleAnimateNode*>(effects->getChildByTag(hero->getUnitId()));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isAnimateSeqExist("hitmultiple"));
    EXPECT_EQ(node->getPosition(), hero->getPosition() + at(0, 100));
    engine::LabelBMFont* label = node->getLabelBMFont();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "100");
    EXPECT_EQ(label->getFntFile(), "images/num_bloodblue.fnt");
    run(0.09);
    // Number and scale move together: halfway, 100 to 150 is at 125 while the scale from 1 to
    // 1.0625 is at 1.03125. The tolerances allow for where the frames fall. After 0.23 s in all,
    // both have reached their ends.
    EXPECT_NEAR(std::atoi(label->getString().c_str()), 125, 3);
    EXPECT_NEAR(node->getScale(), 1.03125f, 0.005f);
    run(0.14);
    EXPECT_EQ(label->getString(), "150");
    EXPECT_FLOAT_EQ(node->getScale(), 1.0625f);
    run(1.0);
    EXPECT_EQ(effects->getChildByTag(hero->getUnitId()), node) << "kept past its timeline";

    // The second call starts over on the kept node: the scale is back at 1 and the label at the
    // new start value, before any time passes.
    hero->showAttackRatio(150, 600, 5.0f);
    EXPECT_EQ(effects->getChildByTag(hero->getUnitId()), node) << "the same node again";
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(label->getString(), "150");
    run(0.24);
    EXPECT_FLOAT_EQ(node->getScale(), 1.7f) << "no bigger than 1.7";
    EXPECT_EQ(label->getString(), "600");

    // The label sinks inside its node, so its own position is the one to compare, not the node's.
    const engine::Vec2 rest = label->getPosition();
    node->retain();
    hero->hideAttackRatio();
    // Hiding has a hold, then a fall. At 0.12 s nothing has changed; at 0.41 s the label is about
    // 50 points lower and nearly transparent but the node is still there; at 0.51 s the node has
    // left.
    run(0.12);
    EXPECT_EQ(label->getPosition(), rest);
    EXPECT_EQ(label->getOpacity(), 255);
    run(0.29);
    EXPECT_NEAR(label->getPosition().y, rest.y - 50, 4.0f);
    EXPECT_LT(label->getOpacity(), 30);
    EXPECT_NE(node->getParent(), nullptr);
    run(0.1);
    EXPECT_EQ(node->getParent(), nullptr) << "gone after 0.45 s";
    node->release();
}

TEST_F(UnitCombatTest, TheRatioShowsTwoDecimalsUntilHidden) {
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    engine::Node* effects = layer(BattleScene::kUnitEffectLayer);
    enemy->showRatio(1.75f);
    // Found the same way as the attack ratio's node, by the unit's id as tag on the same layer.
    auto* node = dynamic_cast<BattleAnimateNode*>(effects->getChildByTag(enemy->getUnitId()));
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isAnimateSeqExist("multiple"));
    EXPECT_EQ(node->getZOrder(), 999);
    EXPECT_EQ(node->getPosition(), enemy->getPosition());
    EXPECT_EQ(node->getLabelBMFont()->getString(), "x1.75");
    run(1.0);
    EXPECT_EQ(effects->getChildByTag(enemy->getUnitId()), node) << "it stays";
    enemy->showRatio(2.5f);
    EXPECT_EQ(effects->getChildByTag(enemy->getUnitId()), node);
    // A trailing zero is kept, so 2.5 reads x2.50, and the text is replaced in the node that is
    // already there.
    EXPECT_EQ(node->getLabelBMFont()->getString(), "x2.50");
    enemy->hideRatio();
    // The node is gone as soon as the call returns, with no time run, unlike the attack ratio,
    // which fades out.
    EXPECT_EQ(effects->getChildByTag(enemy->getUnitId()), nullptr);
}

// --- skill damage and healing ------------------------------------------------------------------------

TEST_F(UnitCombatTest, SkillDamageShowsItsNumberAndOnlyLowersABossesBar) {
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    BaseUnit* boss = fighter(4003, BaseUnit::kBossKind, CPoint(2, 3));
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(boss, nullptr);
    stSkillEffectData item;
    item.setAmount(77);
    // The health in this record is in the bar's own units, 0 to 100 here, not in the thousandths
    // that the rules' unit holds.
    item.setHpAfter(40);
    // The tile passed, (1, 1), is not the enemy's own (1, 2). The number is expected on the tile
    // passed, so the record's target tile decides the place and not the view's position.
    enemy->skillDemage(item, at(1, 1));
    const std::vector<engine::LabelBMFont*> shown = numbers(BattleScene::kSkillNumberLayer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getString(), "77");
    EXPECT_FLOAT_EQ(shown[0]->getScale(), 0.8f);
    EXPECT_EQ(shown[0]->getFntFile(), "images/num_bloodblue.fnt");
    const engine::Vec2 centre = control()->tileCenterPoint(at(1, 1), false);
    EXPECT_FLOAT_EQ(shown[0]->getPosition().x, centre.x);
    EXPECT_LT(std::fabs(shown[0]->getPosition().y - centre.y), 50.0f);
    EXPECT_EQ(enemy->getBloodBar()->getCurrentBlood(), 40);
    item.setHpAfter(90);
    enemy->skillDemage(item, at(1, 1));
    EXPECT_EQ(enemy->getBloodBar()->getCurrentBlood(), 90) << "any other view follows the record";

    item.setHpAfter(60);
    boss->skillDemage(item, at(2, 2));
    EXPECT_EQ(boss->getBloodBar()->getCurrentBlood(), 60);
    item.setHpAfter(80);
    boss->skillDemage(item, at(2, 2));
    EXPECT_EQ(boss->getBloodBar()->getCurrentBlood(), 60) << "a boss's bar only goes down";
    // One number for each of the four calls: no time has run, so none has faded yet. The boss's
    // last call shows its number although its bar stayed at 60.
    EXPECT_EQ(numbers(BattleScene::kSkillNumberLayer).size(), 4u);
}

TEST_F(UnitCombatTest, HealingShowsItsNumberAtTheViewsTileAndRunsTheBar) {
    BaseUnit* hero = fighter(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    ASSERT_NE(hero, nullptr);
    hero->getBloodBar()->setBlood(30);
    // The first value is the amount shown, the second the health the bar ends at. 30 + 120 would
    // be 150, so the bar at 80 follows the second value and not a sum.
    hero->cureUnit(120, 80);
    std::vector<AnimateNode*> cures = playing(BattleScene::kUnitEffectLayer, "cure");
    ASSERT_EQ(cures.size(), 1u);
    auto* number = dynamic_cast<LabelAnimateNode*>(cures[0]);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getLabelBMFont(0)->getString(), "120");
    EXPECT_EQ(number->getPosition(), control()->tileCenterPoint(at(0, 3), false));
    EXPECT_EQ(hero->getBloodBar()->getCurrentBlood(), 80);
    // The bar's value is 80 at once, while the trailing bar is checked only after it has had time
    // to run up to it.
    run(0.8);
    EXPECT_FLOAT_EQ(hero->getBloodBar()->getTrailBar()->getPercentage(), 80.0f);
}

// --- the combo -----------------------------------------------------------------------------------------

TEST_F(UnitCombatTest, TheComboCountsUpWithTheEffectsAndShakeOfItsHitCount) {
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    engine::Node* root = GuiManager::instance()->getSceen(GuiManager::instance()->getCurSceneName());
    ASSERT_NE(root, nullptr);
    // The first value is the combo count after this strike, the second the strike's own hits, so
    // the counter starts from 6 - 4 = 2. The second value picks the sounds and effects: four hits
    // here, then two, three and six below.
    enemy->showMultipleCombo(6, 4);
    EXPECT_EQ(sounds.ids, (std::vector<int>{31002, 31004}));
    const std::vector<AnimateNode*> under = playing(BattleScene::kMoveMarkLayer, "play");
    ASSERT_EQ(under.size(), 1u) << "\"combo_8a\" on 10008";
    EXPECT_FLOAT_EQ(under[0]->getScale(), 0.8f);
    EXPECT_EQ(under[0]->getPosition(), enemy->getPosition());
    const std::vector<AnimateNode*> over = playing(BattleScene::kUnitEffectLayer, "play");
    ASSERT_EQ(over.size(), 2u) << "\"combo_8b\" and \"combo_10\" on 10014";
    for (AnimateNode* node : over) {
        EXPECT_FLOAT_EQ(node->getScale(), 0.8f);
        EXPECT_EQ(node->getPosition(), enemy->getPosition());
    }
    // This effect is an ActionNode rather than an animation node playing a sequence, so it is
    // looked for by type and must be there exactly once.
    int actionNodes = 0;
    for (engine::Node* child : layer(BattleScene::kUnitEffectLayer)->getChildren()) {
        if (auto* combo6 = dynamic_cast<ActionNode*>(child)) {
            ++actionNodes;
            EXPECT_FLOAT_EQ(combo6->getScale(), 0.8f);
            EXPECT_EQ(combo6->getPosition(), enemy->getPosition());
        }
    }
    EXPECT_EQ(actionNodes, 1) << "\"combo_6\"";
    // The shake is an action on the root node of the current screen, so it is found there by its
    // tag and not on the view or its layers.
    EXPECT_NE(root->getActionByTag(BattleControl::kShakeTag), nullptr) << "battlecombo row 4 shakes";

    const std::vector<AnimateNode*> counters = playing(BattleScene::kUnitEffectLayer, "lianzhan");
    ASSERT_EQ(counters.size(), 1u);
    auto* counter = dynamic_cast<BattleAnimateNode*>(counters[0]);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getZOrder(), 999);
    EXPECT_EQ(counter->getPosition(), enemy->getPosition() + at(0, 160));
    // No frame has run yet. The label still reads 0 and takes its first counted value once time
    // moves.
    EXPECT_EQ(counter->getLabelBMFont()->getString(), "0");
    run(0.15);
    EXPECT_NEAR(std::atoi(counter->getLabelBMFont()->getString().c_str()), 4, 1) << "2 -> 6 in 0.3 s";
    run(0.17);
    EXPECT_EQ(counter->getLabelBMFont()->getString(), "6");

    // Two hits: the sound only; no shake without a row.
    run(1.0);
    // The shake, both layers and the sound list are cleared first, so whatever is found after the
    // next call comes from that call alone.
    control()->StopShake();
    layer(BattleScene::kUnitEffectLayer)->removeAllChildren();
    layer(BattleScene::kMoveMarkLayer)->removeAllChildren();
    sounds.ids.clear();
    enemy->showMultipleCombo(2, 2);
    EXPECT_EQ(sounds.ids, std::vector<int>{31000});
    EXPECT_EQ(layer(BattleScene::kMoveMarkLayer)->getChildrenCount(), 0u);
    EXPECT_EQ(layer(BattleScene::kUnitEffectLayer)->getChildrenCount(), 1u) << "the counter only";
    EXPECT_EQ(root->getActionByTag(BattleControl::kShakeTag), nullptr);

    // Three hits: "combo_6" alone; six on a boss: the effects unscaled, silent.
    sounds.ids.clear();
    enemy->showMultipleCombo(3, 3);
    EXPECT_EQ(sounds.ids, (std::vector<int>{31001, 31003}));
    EXPECT_EQ(layer(BattleScene::kMoveMarkLayer)->getChildrenCount(), 0u);
    BaseUnit* boss = fighter(4003, BaseUnit::kBossKind, CPoint(2, 3));
    // Cleared after the boss is made, so the empty list below speaks only for the combo call.
    sounds.ids.clear();
    boss->showMultipleCombo(9, 6);
    EXPECT_TRUE(sounds.ids.empty());
    const std::vector<AnimateNode*> bossUnder = playing(BattleScene::kMoveMarkLayer, "play");
    ASSERT_EQ(bossUnder.size(), 1u);
    EXPECT_FLOAT_EQ(bossUnder[0]->getScale(), 1.0f);
}

TEST_F(UnitCombatTest, TheComboCounterKeepsOffTheSideEdges) {
    // The counter is centred over its view, so in the outer columns it is pushed 50 points
    // inwards, right in column 0 and left in column 3. The height above the view is 160 in every
    // column. Damage numbers differ: they shift by 40, and only when they fly towards the near
    // edge.
    const struct {
        int column;
        float shift;
    } cases[] = {{0, 50}, {1, 0}, {2, 0}, {3, -50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        layer(BattleScene::kUnitEffectLayer)->removeAllChildren();
        auto* enemy = BaseUnit::create(4002, 80 + c.column, BaseUnit::kEnemyKind);
        enemy->setPosition(control()->tileCenterPoint(at(static_cast<float>(c.column), 2), false));
        layer(BattleScene::kUnitLayer)->addChild(enemy);
        // With two hits the counter is the only thing added, so nothing else can be mistaken for
        // it.
        enemy->showMultipleCombo(2, 2);
        const std::vector<AnimateNode*> counters = playing(BattleScene::kUnitEffectLayer, "lianzhan");
        ASSERT_EQ(counters.size(), 1u);
        EXPECT_EQ(counters[0]->getPosition(), enemy->getPosition() + at(c.shift, 160));
        enemy->removeFromParent();
    }
}

// --- deaths ----------------------------------------------------------------------------------------------

TEST_F(UnitCombatTest, AFadeDeathHoldsTheQueueHalfASecondThenTellsTheScriptsAndLeaves) {
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    // The view leaves its layer when the fade ends, and its body and bar are read after that.
    enemy->retain();
    // The death is started inside the measured step, so the lock's whole time is covered. The
    // event list is read in that same step, which fixes the order: lock and fade first, script
    // event at the end.
    expectHeld(heldFor([&] {
                   enemy->death(false, at(0, 0));
                   EXPECT_EQ(deaths(), "") << "not before the fade";
               }),
               0.5);
    EXPECT_EQ(deaths(), "4002;") << "Lua event 2 with the base id";
    EXPECT_EQ(enemy->getParent(), nullptr) << "off the unit layer";
    EXPECT_EQ(enemy->getBody()->getOpacity(), 255) << "a node without opacity keeps it";
    EXPECT_EQ(enemy->getBloodBar()->getBackground()->getOpacity(), 0) << "faded with everything in it";
    EXPECT_EQ(sounds.ids, std::vector<int>{40020}) << "its death voice";
    EXPECT_TRUE(logged("GamePlayer Die:LOCK!!"));
    EXPECT_FALSE(logged("unlock error"));
    enemy->release();

    // Without the battle scene a death takes no lock.
    BaseUnit* other = fighter(4002, BaseUnit::kEnemyKind, CPoint(0, 3));
    // The scene is taken away only after the view has been made and placed on its layer, so just
    // the death runs without it.
    control()->setBattleScene(nullptr);
    other->death(false, at(0, 0));
    EXPECT_FALSE(control()->checkActionQueueLock());
}

TEST_F(UnitCombatTest, AKnockedFlyingBodyBouncesOffThreeWallsInBulletTimeAndLeaves) {
    squareScreen();
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    enemy->retain();
    // The list is emptied so that it holds only the sounds of this death.
    sounds.ids.clear();
    enemy->death(true, at(160, -80));
    // The view's own body is hidden while a copy flies on the effect layer; both must be gone from
    // their layers at the end.
    EXPECT_FALSE(enemy->getBodyHolder()->isVisible());
    std::vector<AnimateNode*> copies = playing(BattleScene::kUnitEffectLayer, "stand_loop");
    ASSERT_EQ(copies.size(), 1u) << "a copy of the body";
    AnimateNode* copy = copies[0];
    copy->retain();
    EXPECT_EQ(copy->getPosition(), control()->tileCenterPoint(at(1, 2), false));
    EXPECT_EQ(sounds.ids, (std::vector<int>{21001, 30013, 40020}));
    EXPECT_TRUE(control()->checkActionQueueLock());
    // The slowdown is checked after one frame has run, not straight after the call.
    m_director->advance(m_director->getAnimationInterval());
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), BattleControl::kBulletTimeScale);
    clock.ms += 5;
    EXPECT_NE(copy->getRotation(), 0.0f) << "it spins";
    // The lock is the sign that the flight is over. The limit on total time turns a flight that
    // never ends into a failure instead of a hang.
    while (control()->checkActionQueueLock() && m_director->getTotalTime() < 20) {
        m_director->advance(m_director->getAnimationInterval());
    }
    EXPECT_FALSE(control()->checkActionQueueLock()) << "1003 given back when the flight ends";
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), 1.0f) << "bullet time ended";
    EXPECT_EQ(deaths(), "4002;");
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_TRUE(enemy->getBouncePoints().empty()) << "a puff at each of the three walls";
    copy->release();
    enemy->release();
}

TEST_F(UnitCombatTest, TheFlightFromTheCentreHitsThreeWallsWithTheirSmokeAndLeavesPastTheEdge) {
    squareScreen();
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(enemy, nullptr);
    // A bare node at the field's centre stands in for the copied body, so that each wall point can
    // be worked out by hand.
    auto* body = AnimateNode::create();
    body->setPosition(at(320, 320));
    body->retain();
    layer(BattleScene::kUnitEffectLayer)->addChild(body);
    control()->LockActionQueue(ACTION_TYPE_DEAD);  // as the death takes it
    const double start = queueTime();
    enemy->retain();
    enemy->hitFly(body, at(160, -80));
    // The path follows from the start and the direction (160, -80), which falls 1 for every 2
    // across. From (320, 320) it meets the right wall at (640, 160); turned back in x it meets the
    // floor at (320, 0); turned up in y it meets the left wall at (0, 160). The whole list is
    // ready when the call returns, before any frame.
    const std::vector<engine::Vec2> walls{at(640, 160), at(320, 0), at(0, 160)};
    EXPECT_EQ(enemy->getBouncePoints(), walls);
    // Each wall's smoke comes as its point is taken off the list.
    std::vector<float> turns;
    std::vector<engine::Vec2> puffs;
    size_t waiting = walls.size();
    double freed = -1;
    m_director->advance(m_director->getAnimationInterval());
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), BattleControl::kBulletTimeScale)
        << "bullet time at the flight's start";
    clock.ms += 33;
    while (m_director->getTotalTime() < 20 && freed < 0) {
        m_director->advance(m_director->getAnimationInterval());
        clock.ms += 33;
        // A leg between walls is about 358 points, or 0.14 s at full speed, so each wall falls in
        // a frame of its own. The newest smoke is last on the layer, so its place and angle belong
        // to the wall just met.
        if (enemy->getBouncePoints().size() < waiting) {
            waiting = enemy->getBouncePoints().size();
            const std::vector<AnimateNode*> smokes = playing(BattleScene::kUnitEffectLayer, "smoke");
            ASSERT_FALSE(smokes.empty());
            turns.push_back(smokes.back()->getRotation());
            puffs.push_back(smokes.back()->getPosition());
        }
        if (!control()->checkActionQueueLock()) {
            // The time is taken at the first frame that finds the lock free, which also ends the
            // loop.
            freed = queueTime() - start;
        }
    }
    EXPECT_EQ(puffs, walls);
    // The puff is turned by wall: -90 on the right one, 0 on the floor, 90 on the left one.
    EXPECT_EQ(turns, (std::vector<float>{-90, 0, 90}));
    // The last leg goes from (0, 160) by (800, 400), which keeps the slope of 1 in 2 and ends
    // beyond x = 640.
    EXPECT_EQ(body->getPosition(), at(800, 560)) << "the last leg ends past the right edge";
    EXPECT_EQ(body->getParent(), nullptr);
    // 3 x 357.8 + 894.4 points at 2500 a second.
    const double flight = (3 * std::hypot(320.0, 160.0) + std::hypot(800.0, 400.0)) / 2500.0;
    // The flight comes to about 1967.7 / 2500 = 0.787 s. The lock is looked at once a frame, so it
    // may be seen free up to one frame later; the small extra covers rounding.
    EXPECT_GT(freed, flight - 1e-3);
    EXPECT_LE(freed, flight + m_director->getAnimationInterval() + 1e-3);
    EXPECT_EQ(deaths(), "4002;");
    body->release();
    enemy->release();
}

// The view stands on the area's rows in the base cells: on a 5-tile area its
// own tile is unitPosToTile's, not the tile of a 640-high field (a row off).
TEST_F(UnitCombatTest, OnAFiveTileAreaTheFlyingCopyAndTheHealingStartOnTheViewsTile) {
    control()->enterBattleScene(101);
    // The fixture's pointer is fetched again because entering a battle may put another scene in
    // place.
    scene = control()->getBattleScene();
    ASSERT_EQ(control()->getBattleTileNum(), 5u);
    auto* enemy = BaseUnit::create(4002, 73, BaseUnit::kEnemyKind);
    ASSERT_NE(enemy, nullptr);
    const engine::Vec2 centre = control()->tileCenterPoint(at(1, 0), false);
    enemy->setPosition(centre);
    layer(BattleScene::kUnitLayer)->addChild(enemy, 0, 73);
    // Checks the test's own premise: going through tileAtPosition gives another centre on this
    // area. If both routes agreed, the position checks below could not tell them apart.
    ASSERT_NE(control()->tileCenterPoint(control()->tileAtPosition(centre, false), false), centre);
    enemy->cureUnit(5, 5);
    const std::vector<AnimateNode*> cures = playing(BattleScene::kUnitEffectLayer, "cure");
    ASSERT_EQ(cures.size(), 1u);
    EXPECT_EQ(cures[0]->getPosition(), centre);
    enemy->death(true, at(160, -80));
    const std::vector<AnimateNode*> copies = playing(BattleScene::kUnitEffectLayer, "stand_loop");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->getPosition(), centre);
}

// A leg that meets no wall ends the flight where it is (the rules' old
// answer, the point (0, 0), is a real corner of the field).
TEST_F(UnitCombatTest, AFlightThatMeetsNoWallEndsWhereItIs) {
    squareScreen();
    // The first body is already past the right edge, so its level path meets no wall. The second
    // reaches the corner (0, 0), which counts as one hit, and the next leg finds nothing. The
    // third has no movement in x, so no crossing is reported and it stays where it started.
    struct Case {
        const char* name;
        engine::Vec2 from, direction;
        std::vector<engine::Vec2> hits;
        engine::Vec2 end;
    } cases[] = {
        {"outside, heading away", at(700, 320), at(160, 0), {}, at(700, 320)},
        {"into the corner", at(320, 320), at(-160, -160), {at(0, 0)}, at(0, 0)},
        {"straight down: no slope", at(320, 320), at(0, -160), {}, at(320, 320)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* enemy = BaseUnit::create(4002, 70, BaseUnit::kEnemyKind);
        layer(BattleScene::kUnitLayer)->addChild(enemy, 0, 70);
        auto* body = AnimateNode::create();
        body->setPosition(c.from);
        body->retain();
        layer(BattleScene::kUnitEffectLayer)->addChild(body);
        // The flight gives back the lock that a death would have taken, so it is taken by hand
        // here before hitFly is called.
        control()->LockActionQueue(ACTION_TYPE_DEAD);
        enemy->hitFly(body, c.direction);
        EXPECT_EQ(enemy->getBouncePoints(), c.hits);
        for (int i = 0; i < 200 && control()->checkActionQueueLock(); ++i) {
            m_director->advance(m_director->getAnimationInterval());
            clock.ms += 33;
        }
        EXPECT_FALSE(control()->checkActionQueueLock()) << "deathAniFin ran";
        EXPECT_EQ(body->getPosition(), c.end);
        EXPECT_EQ(body->getParent(), nullptr);
        // The same id and tag, 70, are used in every case, so the view has to be off the layer
        // before the next one begins.
        EXPECT_EQ(layer(BattleScene::kUnitLayer)->getChildByTag(70), nullptr);
        body->release();
    }
    EXPECT_EQ(deaths(), "4002;4002;4002;");
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(UnitCombatTest, TheCrossPointIsWhereTheRayLeavesTheField) {
    squareScreen();
    auto* view = BaseUnit::create(4002, 71, BaseUnit::kEnemyKind);
    ASSERT_NE(view, nullptr);
    // The path is the line y = slope * x + intercept. From (320, 320) along (160, -80) the slope
    // is -0.5 and the intercept 480, so x = 640 gives y = 160. The steep case has slope -2 and
    // intercept 300; the side wall would lie at y = -980, so the floor is met first, at x = 150. A
    // start on a wall is not itself the answer: from (640, 160) the result is (320, 0).
    struct Case {
        engine::Vec2 from, direction;
        bool found;
        engine::Vec2 point;
        float intercept;
    } cases[] = {
        {at(320, 320), at(160, -80), true, at(640, 160), 480},
        {at(640, 160), at(-160, -80), true, at(320, 0), -160},
        {at(320, 0), at(-160, 80), true, at(0, 160), 160},
        {at(0, 160), at(160, 80), true, at(640, 480), 160},
        {at(320, 320), at(160, 160), true, at(640, 640), 0},
        {at(100, 100), at(160, -320), true, at(150, 0), 300},  // steep: the bottom edge
        {at(0, 0), at(-160, -160), false, {}, 0},              // from a corner, outwards
        {at(320, 320), at(0, 160), false, {}, 0},              // no slope
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
        float intercept = -1;
        engine::Vec2 point(-1, -1);
        EXPECT_EQ(view->getCrossPoint(c.direction, c.from, intercept, point), c.found);
        // The outputs are looked at only when a crossing was found; otherwise the return value is
        // all that counts.
        if (c.found) {
            EXPECT_EQ(point, c.point);
            EXPECT_FLOAT_EQ(intercept, c.intercept);
        }
    }
}

// The settled case the record leaves open: a body that cannot be copied
// fades, so the lock is given back and the view leaves all the same.
TEST_F(UnitCombatTest, AKnockedFlyingUnitWhoseBodyCannotBeCopiedFadesInstead) {
    writeLayout("U_gone",
                "<layout><sequence name=\"stand_loop\" duration=\"1\" autoPlay=\"true\" "
                "chainedTo=\"stand_loop\"/><node class=\"CCNode\" customClass=\"AnimateNode\"/></layout>");
    auto* enemy = BaseUnit::create(4007, 72, BaseUnit::kEnemyKind);
    ASSERT_NE(enemy, nullptr);
    enemy->setPosition(control()->tileCenterPoint(at(1, 1), false));
    layer(BattleScene::kUnitLayer)->addChild(enemy, 0, 72);
    // The layout is deleted only after the view has its body. The view is whole, and just the
    // later attempt to load a copy fails.
    std::filesystem::remove(_layouts.path() + "layout/U_gone.ccbi");
    // The hold is the same half second as for a plain fade, although the death was asked to fly.
    expectHeld(heldFor([&] { enemy->death(true, at(160, -80)); }), 0.5);
    EXPECT_TRUE(playing(BattleScene::kUnitEffectLayer, "stand_loop").empty());
    EXPECT_EQ(layer(BattleScene::kUnitLayer)->getChildByTag(72), nullptr);
    EXPECT_EQ(deaths(), "4007;");
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), 1.0f) << "no bullet time without a flight";
}

TEST_F(UnitCombatTest, ABossDiesInItsOwnAnimationAndHoldsTheQueueByItsRow) {
    struct Case {
        uint32_t baseId;
        CPoint tile;
        double held;
        double gone;  // its "win" ends
    } cases[] = {{4003, CPoint(2, 3), 1.8, 1.8}, {4004, CPoint(0, 3), 2.0, 2.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseId);
        auto* boss = dynamic_cast<BossUnit*>(fighter(c.baseId, BaseUnit::kBossKind, c.tile));
        ASSERT_NE(boss, nullptr);
        boss->retain();
        sounds.ids.clear();
        // The event list grows from case to case, so each case compares against what was there
        // before its own death.
        const std::string before = deaths();
        const double start = queueTime();
        // The death is asked to fly as for other units, but the boss plays its own animation in
        // place. Its script event comes inside the call, where a fading unit's comes only at the
        // end.
        boss->death(true, at(160, -80));
        EXPECT_EQ(deaths(), before + std::to_string(c.baseId) + ";") << "at once";
        // The voice's id is ten times the base id: 4003 gives 40030.
        EXPECT_EQ(sounds.ids, std::vector<int>{static_cast<int>(c.baseId) * 10});
        AnimateNode* node = lender(boss);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isAnimateSeqExist("win"));
        EXPECT_EQ(node->getParent(), boss);
        EXPECT_EQ(node->getPosition(), at(160, 160));
        // Both times start at -1, so an event that never comes fails the lower bounds below once
        // the 5 second limit ends the loop.
        double freed = -1;
        double left = -1;
        while (queueTime() - start < 5 && (freed < 0 || left < 0)) {
            m_director->advance(m_director->getAnimationInterval());
            if (freed < 0 && !control()->checkActionQueueLock()) {
                freed = queueTime() - start;
            }
            // The lender is checked in the very frame the view is first seen off its layer, so the
            // body must have been handed back by then.
            if (left < 0 && boss->getParent() == nullptr) {
                left = queueTime() - start;
                EXPECT_EQ(lender(boss), nullptr) << "the body came back first";
            }
        }
        EXPECT_GT(freed, c.held - 1e-6);
        EXPECT_LE(freed, c.held + m_director->getAnimationInterval() + 1e-6);
        EXPECT_GT(left, c.gone - 1e-6);
        EXPECT_LE(left, c.gone + 3 * m_director->getAnimationInterval() + 1e-6);
        boss->release();
    }
    EXPECT_FALSE(logged("unlock error"));
}

// --- through the queue
// --------------------------------------------------------------------------------------

TEST_F(UnitCombatTest, OneAttackOfTheRecordsPlaysOnRealViewsThroughTheQueue) {
    BaseUnit* hero = fighter(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    BaseUnit* enemy = fighter(4002, BaseUnit::kEnemyKind, CPoint(1, 2));
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(enemy, nullptr);
    unitOf(hero)->setAttack(345000);
    auto attack = std::make_unique<stAttackData>();
    stAttackSingleData strike = strikeOn(enemy, static_cast<uint32_t>(hero->getUnitId()), 1, 90);
    strike.m_attack = 999;   // the number shown is the rules' unit's
    strike.m_direction = 2;  // to the right: the attack's direction 3
    // The strike does 90 but the record leaves 91, where a subtraction from 100 would give 10. The
    // bar at 91 therefore shows that it follows the record.
    strike.m_leftHp = 91;
    // The attack carries the target's id, while the strike inside it names the hero as the one who
    // hits.
    attack->m_id = static_cast<uint32_t>(enemy->getUnitId());
    attack->m_attackRatioCount = 1;
    attack->m_combCount = 2;
    attack->m_dataArray = {strike};
    // Empties the list of commands run so far, so that the order checked at the end belongs to
    // this attack only.
    runs.clear();
    ASSERT_TRUE(control()->pushActionCmd(std::move(attack)));

    // The first frame each thing is seen in.
    enum Seen { kJump, kNumber, kRush, kDamage, kBar, kReset, kBehit, kCount };
    int seen[kCount];
    std::fill(std::begin(seen), std::end(seen), -1);
    // Keeps only the first frame in which a thing is true; later frames do not move it. -1 means
    // not seen yet.
    auto note = [&](Seen what, bool now, int frame) {
        if (now && seen[what] < 0) {
            seen[what] = frame;
        }
    };
    // The frames are stepped one by one, not drained, because most of these states last a short
    // time and their order is what is tested.
    for (int frame = 0; frame < 90; ++frame) {
        m_director->advance(m_director->getAnimationInterval());
        AnimateNode* heroLender = lender(hero);
        AnimateNode* enemyLender = lender(enemy);
        // The jump counts only when the sequence and the fire ring, the child with tag 10, are
        // there in the same frame.
        note(kJump,
             heroLender != nullptr && heroLender->isAnimateSeqExist("jump") &&
                 hero->getChildByTag(10) != nullptr,
             frame);
        for (AnimateNode* number : playing(BattleScene::kUnitEffectLayer, "hurtone")) {
            auto* label = dynamic_cast<BattleAnimateNode*>(number)->getLabelBMFont();
            note(kNumber, label != nullptr && label->getString() == "345", frame);
        }
        const bool rushing = heroLender != nullptr && heroLender->isAnimateSeqExist("attack");
        // The lender is turned by 90 and the body holder by -90, so the two turns cancel out while
        // the animation points to the right.
        note(kRush,
             rushing && heroLender->getRotation() == 90.0f && hero->getBodyHolder()->getRotation() == -90.0f,
             frame);
        for (engine::LabelBMFont* label : numbers(BattleScene::kUnitEffectLayer)) {
            note(kDamage, label->getString() == "90", frame);
        }
        note(kBar, enemy->getBloodBar()->getCurrentBlood() == 91, frame);
        // The ring is also missing before the jump, so its absence counts as the reset only once
        // the jump has been seen. The jump must therefore be noted earlier in the same pass.
        note(kReset, seen[kJump] >= 0 && hero->getChildByTag(10) == nullptr, frame);
        note(kBehit, enemyLender != nullptr && enemyLender->isAnimateSeqExist("demage"), frame);
    }
    for (int i = 0; i < kCount; ++i) {
        EXPECT_GE(seen[i], 0) << "never seen: " << i;
    }
    EXPECT_EQ(seen[kNumber], seen[kJump]) << "the attacker jumps with its number";
    EXPECT_LT(seen[kJump], seen[kRush]);
    EXPECT_LT(seen[kRush], seen[kDamage]);
    EXPECT_EQ(seen[kBar], seen[kDamage]) << "the bar runs as the damage shows";
    EXPECT_GE(seen[kReset], seen[kDamage]);
    EXPECT_GE(seen[kBehit], seen[kReset]) << "reset, then the target's \"behit\"";
    // Everything at rest once the queue is done.
    drain();
    EXPECT_EQ(hero->getChildByTag(10), nullptr) << "the fire ring is gone";
    EXPECT_FLOAT_EQ(hero->getBodyHolder()->getScale(), 1.0f);
    EXPECT_EQ(lender(hero), nullptr);
    EXPECT_EQ(lender(enemy), nullptr);
    EXPECT_EQ(hero->getBodyHolder()->getRotation(), 0.0f);
    EXPECT_EQ(enemy->getBloodBar()->getCurrentBlood(), 91);
    // 91 of a full 100 is also 91 percent.
    EXPECT_FLOAT_EQ(enemy->getBloodBar()->getBloodBar()->getPercentage(), 91.0f);
    std::vector<std::string> order;
    for (const Run& r : runs) {
        order.push_back(r.name);
    }
    // One pushed record leads to seven commands run, the attack first and its finish last. The
    // damage runs before the reset, and the target's hit comes after it, which agrees with the
    // frames noted above.
    EXPECT_EQ(order,
              (std::vector<std::string>{"stAttackData", "stBattleAttackPrepare", "stRushUnit",
                                        "stBattleDemage", "stResetUnit", "stHitUnit", "stUnitAttackFinish"}));
}

}  // namespace
