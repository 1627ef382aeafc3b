// The game's own actions, run on real nodes by the engine's action manager on
// the virtual clock (or stepped by hand through the action contract where a
// value at an exact time is the point).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "CCBPParticleSystemExt.h"
#include "CCShake.h"
#include "CCSpriteExtend.h"
#include "GameActions.h"
#include "GuiManager.h"
#include "UiServices.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "support/EngineTestFixture.h"

namespace {

// The shell's side of the sounds, recorded.
class RecordingSounds : public ui::UiServices {
  public:
    // Stores the id in place of playing, so tests can check which sounds were asked for, in what
    // order and how often.
    void playEffect(int soundId) override { ids.push_back(soundId); }
    std::vector<int> ids;
};

class GameActionsTest : public EngineTestFixture {
  protected:
    // The fixed seed makes each run draw the same random numbers. runWithScene only hands the
    // scene over, and it becomes the running scene in the next frame, so a frame of no time runs
    // here.
    void SetUp() override {
        EngineTestFixture::SetUp();
        srand48(7);
        m_scene = engine::Scene::create();
        m_director->runWithScene(m_scene);
        m_director->mainLoop(0.0f);
    }
    // GuiManager is a singleton and would carry its state into the next test. It goes first, while
    // the engine still exists.
    void TearDown() override {
        GuiManager::destroy();
        EngineTestFixture::TearDown();
    }
    // The node is in the running scene, so actions run on it advance with the director's frames.
    engine::Node* freshNode() {
        engine::Node* node = engine::Node::create();
        m_scene->addChild(node);
        return node;
    }
    // The diagonal (0-3) an offset lies on, as the shake's sign table gives it.
    static int diagonal(const engine::Vec2& offset) {
        // 0 is up and left, 1 down and left, 2 up and right, 3 down and right. An offset of zero
        // counts as right or down, so the caller checks that neither part is zero before it relies
        // on the result.
        if (offset.x < 0) {
            return offset.y > 0 ? 0 : 1;
        }
        return offset.y > 0 ? 2 : 3;
    }
    engine::Scene* m_scene = nullptr;
};

TEST_F(GameActionsTest, ShakeWithoutDecayKeepsFullStrengthChangesDiagonalEachFrameAndEndsAtOrigin) {
    for (float decayStart : {0.0f, 1.0f, 3.0f}) {  // 0 and >= duration: no decay
        engine::Node* node = freshNode();
        // Deliberately not the shake's origin of (10, 20): the offsets below are right only if the
        // shake moves the node about the origin it was given and not about where the node stood.
        node->setPosition(50, 60);
        node->runAction(CCShake::create(1.0f, 4.0f, 3.0f, engine::Vec2(10, 20), 6, decayStart));
        // Matches no diagonal, so the first frame cannot fail the comparison.
        int last = -1;
        int frames = 0;
        // One second at 60 frames a second ends after about 60 frames. The limit of 200 keeps a
        // shake that doesn't end from hanging the test.
        while (node->getNumberOfRunningActions() > 0 && frames < 200) {
            m_director->mainLoop(1.0f / 60.0f);
            ++frames;
            // In the frame that ends the shake the node is already back on the origin, so its
            // offset is zero and must not be checked against the full strength.
            if (node->getNumberOfRunningActions() == 0) {
                break;
            }
            const engine::Vec2 offset(node->getPosition().x - 10, node->getPosition().y - 20);
            EXPECT_FLOAT_EQ(4.0f, std::fabs(offset.x)) << "decay start " << decayStart << " frame " << frames;
            EXPECT_FLOAT_EQ(3.0f, std::fabs(offset.y)) << "decay start " << decayStart << " frame " << frames;
            const int now = diagonal(offset);
            EXPECT_NE(last, now) << "two frames in a row on one diagonal, frame " << frames;
            last = now;
        }
        // Without this the test would also pass if the shake ended at once and the loop checked
        // nothing.
        EXPECT_GT(frames, 30);
        EXPECT_EQ(engine::Vec2(10, 20), node->getPosition()) << "the stop puts the node on the origin";
    }
}

TEST_F(GameActionsTest, ShakeDecaysLinearlyFromTheDecayStartAndLeavesAZeroStrengthAxisAlone) {
    CCShake* shake = CCShake::create(2.0f, 10.0f, 0.0f, engine::Vec2(0, 0), 6, 1.0f);
    // The decay start is given in seconds and kept as a share of the duration: 1 of 2 seconds is
    // 0.5.
    EXPECT_FLOAT_EQ(0.5f, shake->getDecayFraction());
    engine::Node* node = freshNode();
    // The shake is stepped by hand and no action manager holds it, so the test keeps its own
    // reference until the release at the end.
    shake->retain();
    shake->startWithTarget(node);
    struct Case {
        float t;
        float x;
    };
    // Past the decay start the strength is 10 * (1 - t) / (1 - 0.5). At t 0.6 that is 10 * 0.4 /
    // 0.5 = 8, at 0.75 it is 5, and at 1 nothing is left.
    for (const Case& c : {Case{0.0f, 10.0f}, Case{0.25f, 10.0f}, Case{0.5f, 10.0f}, Case{0.6f, 8.0f},
                          Case{0.75f, 5.0f}, Case{0.9f, 2.0f}, Case{1.0f, 0.0f}}) {
        shake->update(c.t);
        // Compared without the sign, because the side the node jumps to changes from step to step.
        EXPECT_NEAR(c.x, std::fabs(node->getPosition().x), 1e-4) << "t " << c.t;
        EXPECT_EQ(0.0f, node->getPosition().y) << "t " << c.t;
    }
    shake->stop();
    shake->release();
}

TEST_F(GameActionsTest, ShakeCopyIsAnEqualUnstartedShake) {
    CCShake* shake = CCShake::create(2.0f, 10.0f, 5.0f, engine::Vec2(1, 2), 6, 1.0f);
    shake->retain();  // past the frames' pool
    CCShake* copy = shake->copy();
    EXPECT_NE(shake, copy);
    EXPECT_FLOAT_EQ(2.0f, copy->getDuration());
    EXPECT_FLOAT_EQ(0.5f, copy->getDecayFraction());
    engine::Node* node = freshNode();
    // Only the copy runs, on a fresh node. Its end at (1, 2) shows that the origin was copied
    // along with the times.
    node->runAction(copy);
    m_director->advance(3.0);
    EXPECT_EQ(engine::Vec2(1, 2), node->getPosition());
    EXPECT_EQ(nullptr, shake->getTarget()) << "the original never ran";
    shake->release();
}

TEST_F(GameActionsTest, RandStrengthStaysWithinItsRange) {
    for (int i = 0; i < 200; ++i) {
        // The result keeps to the second argument alone; the 99 passed first does not widen the
        // range. The lower bound may be reached, the upper one may not.
        const float value = CCShake::randStrength(99.0f, 2.5f);
        EXPECT_GE(value, -2.5f);
        EXPECT_LT(value, 2.5f);
    }
}

TEST_F(GameActionsTest, SceneShakeRunsTaggedOnTheRunningSceneAndStopPutsItBack) {
    GuiManager* gui = GuiManager::instance();
    gui->startShakeScene(1.0f, 3.0f, 2.0f, 6.9f, 0.0f);
    ASSERT_NE(nullptr, m_scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
    // The shake moves the scene only when a frame runs, so one is needed before the offset can be
    // checked. At full strength that offset is 3 and 2 in either direction.
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(3.0f, std::fabs(m_scene->getPosition().x));
    EXPECT_FLOAT_EQ(2.0f, std::fabs(m_scene->getPosition().y));
    gui->stopShakeScene();
    EXPECT_EQ(nullptr, m_scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
    EXPECT_EQ(engine::Vec2(0, 0), m_scene->getPosition());
    // One more frame would show a shake that lost its tag but was still running.
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(engine::Vec2(0, 0), m_scene->getPosition()) << "the stopped shake moves nothing more";
}

TEST_F(GameActionsTest, SceneShakeOfNoTimeRunsOneFrameAndReturnsToTheOrigin) {
    // Away from the origin, so that the return to (0, 0) can be told from a scene that stayed
    // where it was.
    m_scene->setPosition(7, 7);
    GuiManager::instance()->startShakeScene(0.0f, 3.0f, 0.0f, 6.0f, 8.0f);
    // A duration of zero is over within a single frame, so the tagged action is already gone when
    // this one ends.
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(nullptr, m_scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
    EXPECT_EQ(engine::Vec2(0, 0), m_scene->getPosition()) << "the shake's origin is (0, 0)";
}

TEST_F(GameActionsTest, SceneShakeWithoutARunningSceneDoesNothing) {
    // A new director has no running scene. The member is fetched again because the old pointer is
    // no longer valid.
    engine::Director::destroyInstance();
    m_director = engine::Director::getInstance();
    // A scene handed to the director runs only from the next frame: until
    // then there is no running scene, and neither call may reach this one.
    engine::Scene* coming = engine::Scene::create();
    // Any place but (0, 0) will do: stopping a shake puts the running scene there, and this scene
    // must not be touched.
    coming->setPosition(5, 4);
    m_director->runWithScene(coming);
    ASSERT_EQ(nullptr, m_director->getRunningScene());
    GuiManager::instance()->startShakeScene(1.0f, 3.0f, 2.0f, 6.0f, 0.0f);
    EXPECT_EQ(nullptr, coming->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
    GuiManager::instance()->stopShakeScene();
    EXPECT_EQ(engine::Vec2(5, 4), coming->getPosition()) << "stopping puts no scene back";
    // Now the scene really becomes the running one. A shake that had been stored for later would
    // show up in this frame.
    m_director->mainLoop(1.0f / 60.0f);
    ASSERT_EQ(coming, m_director->getRunningScene());
    EXPECT_EQ(nullptr, coming->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
    EXPECT_EQ(engine::Vec2(5, 4), coming->getPosition()) << "no shake was waiting for the scene";
}

// Steps an action by hand through the contract: start, then update(t).
template <class A>
A* started(A* action, engine::Node* target) {
    // The extra reference keeps the action alive without an action manager, so whoever calls this
    // must release the action. Returning A* lets the caller keep the action's own type.
    action->retain();
    action->startWithTarget(target);
    return action;
}

TEST_F(GameActionsTest, NumberActionCountsDownAndUpAndEndsOnTheEndValue) {
    engine::LabelTTF* label = engine::LabelTTF::create("", "Arial", 20);
    m_scene->addChild(label);
    label->runAction(CCNumberAction::create(1.0f, 10, 0, "%d"));
    std::vector<int> shown;
    // 70 frames are more than the 60 that one second takes, so the last ones show that the end
    // value stays.
    for (int frame = 0; frame < 70; ++frame) {
        m_director->mainLoop(1.0f / 60.0f);
        // stoi throws if the label holds no number, so this also checks that each frame leaves one
        // in it.
        shown.push_back(std::stoi(label->getString()));
    }
    EXPECT_EQ("0", label->getString());
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_LE(shown[i], shown[i - 1]) << "counting down, frame " << i;
    }
    // A label that jumped straight to 0 would pass the comparison above. A first value over 5
    // shows that the count starts near 10.
    EXPECT_GT(shown.front(), 5);

    label->runAction(CCNumberAction::create(0.3f, 2, 5, "%d"));
    std::set<int> rising;
    // The start value, so the first frame may show 2 again but nothing lower.
    int last = 2;
    for (int frame = 0; frame < 30; ++frame) {
        m_director->mainLoop(1.0f / 60.0f);
        const int now = std::stoi(label->getString());
        EXPECT_GE(now, last);
        last = now;
        rising.insert(now);
    }
    EXPECT_EQ("5", label->getString());
    // No whole number from 2 to 5 is skipped: 0.3 seconds is about 18 frames for only three steps.
    EXPECT_EQ((std::set<int>{2, 3, 4, 5}), rising);
}

TEST_F(GameActionsTest, NumberActionCutsLongTextAndNeverFollowsAFormatThatWantsOtherArguments) {
    engine::LabelTTF* label = engine::LabelTTF::create("", "Arial", 20);
    struct Case {
        const char* format;
        std::string shown;
    };
    // "%040d" would give 39 zeros and then the 7; the cut at 31 characters leaves only zeros. A
    // format that doesn't take exactly one integer is not used at all, and the plain number is
    // shown.
    for (const Case& c : {Case{"+%d", "+7"}, Case{"%05d%%", "00007%"}, Case{"%040d", std::string(31, '0')},
                          Case{"%s", "7"}, Case{"%d %d", "7"}, Case{"no number", "7"}, Case{"%n", "7"}}) {
        CCNumberAction* action = started(CCNumberAction::create(1.0f, 0, 7, c.format), label);
        // Time 1 is the end of the action, so the value to be shown is the end value 7.
        action->update(1.0f);
        EXPECT_EQ(c.shown, label->getString()) << c.format;
        action->release();
    }
    engine::Node* plain = freshNode();
    // The action can run on any node. On one that is not a label the update must simply do
    // nothing.
    CCNumberAction* onPlain = started(CCNumberAction::create(1.0f, 0, 7, "%d"), plain);
    onPlain->update(1.0f);  // not a label: left alone
    onPlain->release();
}

TEST_F(GameActionsTest, SoundActionPlaysOnceWhenItsDelayIsOver) {
    // A local object behind a pointer in the singleton. The services are set back to null at the
    // end of the test, because GuiManager lives on until TearDown and would be left pointing at a
    // dead object.
    RecordingSounds sounds;
    GuiManager::instance()->setServices(&sounds);
    engine::Node* node = freshNode();
    node->runAction(CCSoundAction::create(42, 0.5f));
    // 0.45 stays under the delay of 0.5, and the next 0.1 takes the total past it.
    m_director->advance(0.45);
    EXPECT_TRUE(sounds.ids.empty()) << "nothing before the delay";
    m_director->advance(0.1);
    EXPECT_EQ(std::vector<int>{42}, sounds.ids);
    m_director->advance(1.0);
    EXPECT_EQ(std::vector<int>{42}, sounds.ids) << "once";
    GuiManager::instance()->setServices(nullptr);
}

TEST_F(GameActionsTest, FadeAllFadesTheSubtreeAndSkipsOnlyNodesWithoutOpacity) {
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
    engine::LabelTTF* label = engine::LabelTTF::create("hi", "Arial", 20);
    engine::Node* holder = engine::Node::create();
    engine::Sprite* sprite = engine::Sprite::create();
    layer->addChild(label);
    layer->addChild(holder);
    // The sprite hangs below a plain node, so it fades only if the walk goes on through nodes that
    // have no opacity of their own.
    holder->addChild(sprite);
    m_scene->addChild(layer);

    CCFadeOutAll* out = started(CCFadeOutAll::create(1.0f), layer);
    out->update(0.5f);
    for (engine::Node* node : {static_cast<engine::Node*>(layer), static_cast<engine::Node*>(label),
                               static_cast<engine::Node*>(sprite)}) {
        // Half of 255 is 127.5, and the fraction is dropped.
        EXPECT_EQ(127, node->getOpacity());
    }
    EXPECT_EQ(255, holder->getOpacity()) << "a plain node has no opacity to fade";
    out->update(1.0f);
    EXPECT_EQ(0, sprite->getOpacity());
    EXPECT_EQ(0, layer->getOpacity());
    out->release();

    // Starts from the fully faded state that the first action left. A quarter of 255 is 63.75, cut
    // to 63.
    CCFadeInAll* in = started(CCFadeInAll::create(1.0f), layer);
    in->update(0.25f);
    EXPECT_EQ(63, label->getOpacity());
    in->update(1.0f);
    EXPECT_EQ(255, sprite->getOpacity());
    in->release();
}

TEST_F(GameActionsTest, AlphaFadesGoUpToTheirAlphaOnNodesWithOpacityOnly) {
    engine::Sprite* sprite = engine::Sprite::create();
    m_scene->addChild(sprite);
    // The fade goes from 0 to the given alpha and not to 255: half of 200 is 100.
    CCFadeInAlpha* in = started(CCFadeInAlpha::create(1.0f, 200), sprite);
    in->update(0.5f);
    EXPECT_EQ(100, sprite->getOpacity());
    in->update(1.0f);
    EXPECT_EQ(200, sprite->getOpacity());
    in->release();
    CCFadeOutAlpha* out = started(CCFadeOutAlpha::create(1.0f, 200), sprite);
    // Fading out starts from the given alpha: after a quarter of the time 200 * 0.75 = 150 is
    // left.
    out->update(0.25f);
    EXPECT_EQ(150, sprite->getOpacity());
    out->update(1.0f);
    EXPECT_EQ(0, sprite->getOpacity());
    out->release();
    engine::Node* plain = freshNode();
    CCFadeOutAlpha* onPlain = started(CCFadeOutAlpha::create(1.0f, 200), plain);
    onPlain->update(1.0f);
    // 255 is what a node without opacity reads, so the action has changed nothing.
    EXPECT_EQ(255, plain->getOpacity());
    onPlain->release();
}

TEST_F(GameActionsTest, LightColorAndLevelTweenShadedSpritesAndLeavePlainSpritesAlone) {
    engine::Sprite* plain = engine::Sprite::create();
    m_scene->addChild(plain);
    // The colour action must not fall back to the ordinary node colour when the sprite has no
    // light colour.
    const engine::Color3B before = plain->getColor();
    CCLightColorAction* onPlain = started(CCLightColorAction::create(1.0f, 10, 20, 30), plain);
    onPlain->update(0.5f);
    onPlain->update(1.0f);
    EXPECT_EQ(before, plain->getColor());
    onPlain->release();
    CCColorLevelAction* levelOnPlain = started(CCColorLevelAction::create(1.0f, 1.0f), plain);
    levelOnPlain->update(1.0f);
    levelOnPlain->release();

    CCSpriteExtend* shaded = CCSpriteExtend::create();
    m_scene->addChild(shaded);
    shaded->setLightColor(engine::Color3B(100, 0, 255));
    // Each part moves by itself from its value at the start. Halfway, red goes 100 to 50, green 0
    // to 100 and blue 255 to 155, so rising and falling parts are both covered.
    CCLightColorAction* light = started(CCLightColorAction::create(1.0f, 0, 200, 55), shaded);
    light->update(0.5f);
    EXPECT_EQ(engine::Color3B(50, 100, 155), shaded->getLightColor());
    light->update(1.0f);
    EXPECT_EQ(engine::Color3B(0, 200, 55), shaded->getLightColor());
    light->release();
    shaded->setColorLevel(-1.0f);
    CCColorLevelAction* level = started(CCColorLevelAction::create(1.0f, 1.0f), shaded);
    // From -1 to 1 the way is 2 long, so a quarter of the time gives -1 + 0.5 = -0.5.
    level->update(0.25f);
    EXPECT_FLOAT_EQ(-0.5f, shaded->getColorLevel());
    level->update(1.0f);
    EXPECT_FLOAT_EQ(1.0f, shaded->getColorLevel());
    level->release();
}

TEST_F(GameActionsTest, CustomActionMovesAColourPairLinearlyFromItsValueAtStart) {
    engine::Node* node = freshNode();
    node->setCustomColorPair(0, 1.0f, 1.0f);
    node->runAction(CCCustomAction::create(1.0f, 0.2f, 0.8f, 0));
    m_director->advance(0.5);
    // Halfway from 1.0 to 0.2 is 0.6, and from 1.0 to 0.8 it is 0.9. The tolerances allow for a
    // frame more or less: x moves 0.8 a second, about 0.013 in 1/60 second.
    EXPECT_NEAR(0.6f, node->getCustomColorPair(0).x, 0.02f);
    EXPECT_NEAR(0.9f, node->getCustomColorPair(0).y, 0.01f);
    // 1.1 seconds in all, past the duration, so the end values must now be exact.
    m_director->advance(0.6);
    EXPECT_FLOAT_EQ(0.2f, node->getCustomColorPair(0).x);
    EXPECT_FLOAT_EQ(0.8f, node->getCustomColorPair(0).y);
    EXPECT_EQ(engine::Vec2(0, 0), node->getCustomColorPair(1)) << "only its own channel";

    for (int channel : {1, 2, 3}) {
        engine::Node* other = freshNode();
        other->setCustomColorPair(channel, 0.5f, 0.0f);
        CCCustomAction* action = started(CCCustomAction::create(1.0f, 1.0f, 1.0f, channel), other);
        action->update(0.5f);
        // Halfway between the start (0.5, 0) and the end (1, 1).
        EXPECT_EQ(engine::Vec2(0.75f, 0.5f), other->getCustomColorPair(channel)) << channel;
        action->release();
    }
    engine::Node* outside = freshNode();
    CCCustomAction* none = started(CCCustomAction::create(1.0f, 1.0f, 1.0f, 4), outside);
    none->update(1.0f);  // a channel outside 0-3 reads and sets nothing
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(engine::Vec2(0, 0), outside->getCustomColorPair(channel));
    }
    none->release();
}

TEST_F(GameActionsTest, ParticleSwitchesAndPlacementActOnTheirTargets) {
    CCBPParticleSystemExt* particles = CCBPParticleSystemExt::create();
    m_scene->addChild(particles);
    particles->runAction(CCParticleActive::create(false));
    // The switch takes no time, so a single frame is enough for it to act.
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(particles->isActive());
    particles->runAction(CCParticleActive::create(true));
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(particles->isActive());
    particles->runAction(CCParticleRotation::create(0.5f, true));
    // The span lasts half a second, yet the flag has to be set after one frame already.
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(particles->getRotationIsDir()) << "from the first frame of the span";

    engine::Node* node = freshNode();
    node->runAction(CCPositionSet::create(engine::Vec2(12, 34)));
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(engine::Vec2(12, 34), node->getPosition());
}

TEST_F(GameActionsTest, CopiesAreNewActionsThatReachTheSameEndState) {
    // One sprite runs the originals and the other the copies. Both have a light colour, a colour
    // level, opacity and custom colour pairs, so each action in the list finds something to
    // change.
    CCSpriteExtend* original = CCSpriteExtend::create();
    CCSpriteExtend* copied = CCSpriteExtend::create();
    m_scene->addChild(original);
    m_scene->addChild(copied);
    std::vector<engine::FiniteTimeAction*> actions = {
        CCCustomAction::create(0.5f, 0.2f, 0.8f, 2),
        CCLightColorAction::create(0.5f, 1, 2, 3),
        CCColorLevelAction::create(0.5f, 0.7f),
        CCFadeInAlpha::create(0.5f, 90),
        CCFadeOutAlpha::create(0.5f, 90),
        CCFadeInAll::create(0.5f),
        CCFadeOutAll::create(0.5f),
        CCPositionSet::create(engine::Vec2(3, 4)),
    };
    for (engine::FiniteTimeAction* action : actions) {
        // New actions belong to the pool that frames empty. The loop below runs frames for each
        // action in turn, so the later ones would be gone before their turn without this
        // reference.
        action->retain();  // past the frames' pool
    }
    for (engine::FiniteTimeAction* action : actions) {
        engine::FiniteTimeAction* copy = action->copy();
        EXPECT_NE(action, copy);
        EXPECT_FLOAT_EQ(action->getDuration(), copy->getDuration());
        original->runAction(action);
        copied->runAction(copy);
        // 0.6 seconds is past the duration of 0.5, so the end states are compared and not some
        // value on the way.
        m_director->advance(0.6);
        // Everything is compared after each action, so a copy that changes something its original
        // leaves alone is noticed too. Pair 2 is the channel that the custom action sets.
        EXPECT_EQ(original->getCustomColorPair(2), copied->getCustomColorPair(2));
        EXPECT_EQ(original->getLightColor(), copied->getLightColor());
        EXPECT_FLOAT_EQ(original->getColorLevel(), copied->getColorLevel());
        EXPECT_EQ(original->getOpacity(), copied->getOpacity());
        EXPECT_EQ(original->getPosition(), copied->getPosition());
        // Balances the retain above, now that this action has finished.
        action->release();
    }
    // Fixed values, because the comparisons in the loop would also hold if neither the original
    // nor the copy did anything.
    EXPECT_EQ(engine::Color3B(1, 2, 3), copied->getLightColor());
    EXPECT_EQ(engine::Vec2(3, 4), copied->getPosition());

    RecordingSounds sounds;
    GuiManager::instance()->setServices(&sounds);
    engine::Node* node = freshNode();
    // The temporary original isn't kept, so the copy must hold all it needs by itself.
    node->runAction(CCSoundAction::create(5, 0.2f)->copy());
    // The node is no label and no particle system. These two copies only have to run to their end
    // on it without effect.
    node->runAction(CCNumberAction::create(0.2f, 1, 2, "%d")->copy());
    CCParticleActive* active = CCParticleActive::create(true);
    EXPECT_TRUE(active->copy()->getValue());
    node->runAction(CCParticleRotation::create(0.2f, true)->copy());
    m_director->advance(0.5);
    EXPECT_EQ(std::vector<int>{5}, sounds.ids);
    GuiManager::instance()->setServices(nullptr);
}

TEST_F(GameActionsTest, TheFourReversesUndoTheirActions) {
    engine::ActionInterval* fadeOut = CCFadeInAlpha::create(0.4f, 120)->reverse();
    // fadeIn needs no such reference, because it is handed to the sprite before any frame runs.
    fadeOut->retain();  // runs after the frames of the first
    // The cast checks the type of the reverse: fading in turns into fading out, and the other way
    // round below.
    ASSERT_NE(nullptr, dynamic_cast<CCFadeOutAlpha*>(fadeOut));
    EXPECT_FLOAT_EQ(0.4f, fadeOut->getDuration());
    engine::ActionInterval* fadeIn = CCFadeOutAlpha::create(0.3f, 120)->reverse();
    ASSERT_NE(nullptr, dynamic_cast<CCFadeInAlpha*>(fadeIn));
    EXPECT_FLOAT_EQ(0.3f, fadeIn->getDuration());
    engine::Sprite* sprite = engine::Sprite::create();
    m_scene->addChild(sprite);
    sprite->runAction(fadeIn);
    m_director->advance(0.5);
    // The fade-out was made for 120, and its reverse rises to that same value and not to 255.
    EXPECT_EQ(120, sprite->getOpacity()) << "the reverse keeps the alpha";
    sprite->runAction(fadeOut);
    // The sprite's running action is now kept by the engine, so the test can give up its own
    // reference.
    fadeOut->release();
    m_director->advance(0.5);
    EXPECT_EQ(0, sprite->getOpacity());

    // The reverse of a switch holds the opposite value, checked both ways.
    EXPECT_FALSE(CCParticleActive::create(true)->reverse()->getValue());
    EXPECT_TRUE(CCParticleActive::create(false)->reverse()->getValue());
    engine::Node* node = freshNode();
    // A placement does not remember where the node was before, so its reverse places the node at
    // the same point.
    node->runAction(CCPositionSet::create(engine::Vec2(5, 6))->reverse());
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(engine::Vec2(5, 6), node->getPosition()) << "placing reverses to an equal placement";
}

}  // namespace
