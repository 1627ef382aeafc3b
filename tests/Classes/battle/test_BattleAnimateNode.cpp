// The battle animation node over the battle's fixture layouts on the virtual
// clock: the key frames its timelines call (the scene shake and the battle's
// own, bullet time, the heroes' flight at the boss's repel, the revive),
// the key frames it knows to do nothing and the ones it does not know, the
// labels and sprites it binds, and its entry and exit.
#include <gtest/gtest.h>

#include <string>

#include "ActionNode.h"
#include "AnimateActionManager.h"
#include "BattleAnimateKinds.h"
#include "GDController.h"
#include "RoundRecords.h"
#include "UnitViewTestSupport.h"
#include "ZovScene.h"
#include "engine/actions/ScaleTo.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"

namespace {

using UnitViewTest::UnitFixture;

// Adds a way to stop at a moment of a running timeline, so that a test can look at the scene
// between two key frames.
class BattleAnimateNodeTest : public UnitFixture {
  protected:
    engine::Node* sceneRoot() const { return m_director->getRunningScene(); }
    // Frames until a timeline started at `start` of queue time (the scaled
    // time its actions run on) has run that long.
    void until(double seconds, double start) {
        // The target is counted from start, not from the last call: until(0.2, now) after
        // until(0.1, now) runs just 0.1 s more. The 1e-6 keeps rounding in the summed frames from
        // costing an extra frame. Scaled time is compared, so the moments stay right while bullet
        // time is on.
        while (queueTime() - start + 1e-6 < seconds) {
            m_director->advance(m_director->getAnimationInterval());
        }
    }
};

TEST_F(BattleAnimateNodeTest, ItsKeyFramesShakeSlowReviveAndSendTheHeroesOff) {
    // The boss's repel: a boss and a hero in line.
    GDController::instance()->setBossRepel(true);
    // The boss at (2, 3) and the hero at (0, 3) share row 3, which puts the hero on the line the
    // repel works along.
    BaseUnit* boss = showUnit(4003, BaseUnit::kBossKind, CPoint(2, 3));
    BaseUnit* hero = showUnit(4001, BaseUnit::kPlayerKind, CPoint(0, 3), false);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(hero, nullptr);
    auto* node = AnimateActionManager::instance()->createBattleAnimateNode("UI_keyframes");
    ASSERT_NE(node, nullptr);
    scene->addEffectToScene(node, BattleScene::kTopEffectLayer);
    engine::Node* root = sceneRoot();
    // The shakes are looked up on the running scene, so it first has to be the same node that the
    // GUI manager holds as the current scene.
    ASSERT_EQ(root, static_cast<engine::Node*>(
                        GuiManager::instance()->getSceen(GuiManager::instance()->getCurSceneName())));
    // Taken once the node is on stage; the moments below are all counted from here.
    const double now = queueTime();

    until(0.1, now);  // "SkillKeyShakeBegin": the scene's shake, started
    EXPECT_NE(root->getActionByTag(GuiManager::SCENE_SHAKE_TAG), nullptr);
    until(0.2, now);  // "SkillKeyShakeEnd"
    EXPECT_EQ(root->getActionByTag(GuiManager::SCENE_SHAKE_TAG), nullptr);
    // Ending the shake also has to put the scene back, not just stop the action and leave an
    // offset.
    EXPECT_EQ(root->getPosition(), engine::Vec2(0, 0));
    until(0.45, now);  // "NoSuchKeyFrame" passed; "SkillKeyShakeBegin2": the battle's 3 s shake
    ASSERT_NE(root->getActionByTag(BattleControl::kShakeTag), nullptr);
    EXPECT_NE(root->getPosition(), engine::Vec2(0, 0)) << "shaking";
    // The baseline for the repel: one running action further down means something only if the hero
    // had none before.
    EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
    until(0.55, now);  // "SkillKeyShakeEnd2"
    // The shake lasts 3 s and began after 0.2, so by 0.55 it can't have run out: its end frame has
    // stopped it.
    EXPECT_EQ(root->getActionByTag(BattleControl::kShakeTag), nullptr);
    EXPECT_EQ(root->getPosition(), engine::Vec2(0, 0));
    until(0.62, now);  // "SkillKeyFrame": the repel
    EXPECT_EQ(hero->getNumberOfRunningActions(), 1u) << "the hero flies off along its line";
    until(0.76, now);  // "attack" and "scale" did nothing
    // Shows normal speed just before bullet time, so that the change at 0.82 is the work of its
    // own key frame.
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), 1.0f);
    until(0.82, now);  // "BulletTimeBegin"
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), BattleControl::kBulletTimeScale);
    clock.ms += 100;
    until(0.92, now);  // "BulletTimeEnd"
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), 1.0f);
    until(1.1, now);
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(BattleAnimateNodeTest, TheReviveFrameGivesTheReviveLockBack) {
    // The lock is taken by hand because the key frame gives it back. The area is then marked as
    // over with lose type 2, the state that the revive has to undo.
    control()->LockActionQueue(ACTION_TYPE_RELIVE);
    battle->setAreaOver(true);
    battle->setGameLoseType(2);
    auto* node = AnimateActionManager::instance()->createBattleAnimateNode("UI_keyframes");
    ASSERT_NE(node, nullptr);
    // Resolves the handler by name and calls it directly, so no timeline has to run up to the
    // frame.
    engine::CallFuncHandler revive = node->onResolveCCBCCCallFuncSelector(node, "ReliveKeyFrame");
    ASSERT_TRUE(static_cast<bool>(revive));
    revive(node);
    EXPECT_FALSE(control()->checkActionQueueLock());
    EXPECT_FALSE(battle->getAreaOver()) << "the heroes are back in the fight";
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(BattleAnimateNodeTest, OnlyItsOwnKnownKeyFramesResolve) {
    auto* node = AnimateActionManager::instance()->createBattleAnimateNode("UI_labels");
    // A second node from the same layout, so that the refusals below can come only from the target
    // being a different node.
    auto* other = AnimateActionManager::instance()->createBattleAnimateNode("UI_labels");
    ASSERT_NE(node, nullptr);
    for (const char* name :
         {"attack", "scale", "SkillKeyFrame", "SkillKeyShakeBegin", "SkillKeyShakeEnd", "SkillKeyShakeBegin2",
          "SkillKeyShakeEnd2", "BulletTimeBegin", "BulletTimeEnd", "ReliveKeyFrame", "startSceneShake"}) {
        // A name resolves when the target is the node itself. For the other node the same name
        // gives an empty handler, which converts to false.
        EXPECT_TRUE(static_cast<bool>(node->onResolveCCBCCCallFuncSelector(node, name))) << name;
        EXPECT_FALSE(static_cast<bool>(node->onResolveCCBCCCallFuncSelector(other, name)))
            << "another target";
    }
    // Here the target is right and the name unknown; the result is again an empty handler and not
    // a failure.
    EXPECT_FALSE(static_cast<bool>(node->onResolveCCBCCCallFuncSelector(node, "NoSuchKeyFrame")));
    // "attack" and "scale" change nothing.
    node->onResolveCCBCCCallFuncSelector(node, "attack")(node);
    node->onResolveCCBCCCallFuncSelector(node, "scale")(node);
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_FALSE(control()->checkActionQueueLock());
}

TEST_F(BattleAnimateNodeTest, ItBindsItsLabelsAndSpritesAndRefusesTheWrongKinds) {
    auto* node = AnimateActionManager::instance()->createBattleAnimateNode("UI_labels");
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->getLabelBMFont(), nullptr);
    ASSERT_NE(node->getSecondLabelBMFont(), nullptr);
    ASSERT_NE(node->getLabelTTF(), nullptr);
    EXPECT_NE(node->getSpriteH(), nullptr);
    EXPECT_NE(node->getSpriteS(), nullptr);
    node->setBMFontString("42");
    EXPECT_EQ(node->getLabelBMFont()->getString(), "42");
    // setBMFontString() writes to the first label alone, so the second keeps its empty text.
    EXPECT_EQ(node->getSecondLabelBMFont()->getString(), "") << "bound only";
    node->setTTFString("start");
    EXPECT_EQ(node->getLabelTTF()->getString(), "start");
    node->setFntFile("images/num_blood.fnt");
    EXPECT_EQ(node->getLabelBMFont()->getFntFile(), "images/num_blood.fnt");

    // Through the extended action node as well.
    ActionNodeExt* wrapped = AnimateActionManager::instance()->createActionNodeExt("UI_labels");
    ASSERT_NE(wrapped, nullptr);
    wrapped->setBMFontString("7");
    // The wrapper hands out a general node; the cast gives null if it holds another kind, which
    // the next line checks before its label is read.
    auto* inner = dynamic_cast<BattleAnimateNode*>(wrapped->getAniNode());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getLabelBMFont()->getString(), "7");

    // In this layout the names belong to nodes of other kinds. The binding refuses them and the
    // members stay null, so the getters can return null and the setters have to cope with that.
    auto* wrong = AnimateActionManager::instance()->createBattleAnimateNode("UI_wronglabels");
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->getLabelBMFont(), nullptr) << "\"defaultLable\" is a sprite there";
    EXPECT_EQ(wrong->getLabelTTF(), nullptr);
    EXPECT_EQ(wrong->getSpriteH(), nullptr);
    wrong->setBMFontString("1");  // nothing to set
    wrong->setTTFString("1");
    // The text stops at "line:" so that the check doesn't depend on a line number.
    EXPECT_TRUE(logged("BattleAnimateKinds.cpp function:onAssignCCBMemberVariable line:"));
}

TEST_F(BattleAnimateNodeTest, ItUpdatesOnStageAndLeavesEmpty) {
    auto* node = AnimateActionManager::instance()->createBattleAnimateNode("UI_labels");
    ASSERT_NE(node, nullptr);
    // Keeps the node alive past its removal from the scene, as the checks after it still read it;
    // the release at the end gives this reference back.
    node->retain();
    scene->addEffectToScene(node, BattleScene::kTopEffectLayer);
    EXPECT_TRUE(m_director->getScheduler()->isUpdateScheduled(node));
    engine::Node* child = engine::Node::create();
    node->addChild(child);
    node->runAction(engine::ScaleTo::create(1.0f, 2.0f));
    // With cleanup false the removal is not asked to stop the actions, so the empty node
    // afterwards shows what its own exit does.
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(node->getChildrenCount(), 0u) << "its children go as it leaves";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

}  // namespace
