// The animation-node framework over real layout files read by the engine's
// layout reader, with the shell's kinds and keyframe hook installed as at
// start-up, timelines played on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateExtendDelegate.h"
#include "AnimateNode.h"
#include "BattleAnimateKinds.h"
#include "CCBPParticleSystemExt.h"
#include "CCShake.h"
#include "CCSpriteExtend.h"
#include "GuiManager.h"
#include "Panel.h"
#include "ShellUiServices.h"
#include "Trace.h"
#include "UiServices.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace {

// traceSink is a free function with no object to write into, so the lines live in a function-local
// static. They outlive a single test, which is why SetUp empties the list.
std::vector<std::string>& traced() {
    static std::vector<std::string> lines;
    return lines;
}
// The text is copied into a std::string, so the recorded line does not depend on the caller's
// buffer. The text must not be null, because a std::string cannot be built from a null pointer.
void traceSink(const char* text) {
    traced().push_back(text);
}
// Whole lines are compared, so a test must give the exact text; part of a line does not match.
// With nothing recorded the answer is false.
bool tracedLine(const std::string& line) {
    for (const std::string& text : traced()) {
        if (text == line) {
            return true;
        }
    }
    return false;
}

// A listener that is an engine object, as the game's panels are.
class Listener : public engine::Ref, public AnimateCompletedDelegate {
  public:
    // The first reference goes to the autorelease pool. What keeps the listener alive past the
    // next clearing of the pool is the reference setAniDelegate takes, so a test need not retain
    // it.
    static Listener* create() {
        auto* listener = new Listener();
        listener->autorelease();
        return listener;
    }
    // The parent is read at the moment of the report, which lets a test tell a removal inside the
    // report from one on a later frame. Both vectors grow together, so the same index in each
    // describes the same report. The node is dereferenced and must not be null.
    void completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool isList,
                                         bool isLoop) override {
        heard.emplace_back(name, isList, isLoop);
        stillAttached.push_back(node->getParent() != nullptr);
    }
    // The tuple holds the name, isList and isLoop, in the order of the callback's parameters.
    std::vector<std::tuple<std::string, bool, bool>> heard;
    std::vector<bool> stillAttached;
};

// The sounds the keyframe hook hands to the UI services.
class RecordingSounds : public ui::UiServices {
  public:
    // Nothing is played; the order of the names is the order of the calls.
    void playEffect(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

// A kind that listens to itself.
class SelfListening : public AnimateNode, public AnimateCompletedDelegate {
  public:
    // The override further down would by itself hide the functions of that name inherited from
    // AnimateNode; the using line keeps them visible beside it.
    ZOV_CREATE(SelfListening)
    void completedAnimationSequenceNamed(AnimateNode*, const char*, bool, bool) override {}
    using AnimateNode::completedAnimationSequenceNamed;
};

// A panel a sub-layout produces.
class CountingPanel : public Panel {
  public:
    ZOV_CREATE(CountingPanel)
    bool init() override {
        // A failed base init is passed on, so a half-built panel is not reported as ready.
        if (!Panel::init()) {
            return false;
        }
        // Set after the base init, so this kind stands whatever the base init stored.
        setNodeKind(engine::Node::KIND_PANEL);
        return true;
    }
    // Does not call Panel::onCreate, so counting is its whole effect and a single call shows as
    // exactly 1.
    void onCreate() override { ++created; }
    int created = 0;
};

// A node whose own destruction releases it once more.
class ReleasedTwice : public AnimateNode {
  public:
    // The destructor calls release at a time when the last reference is already gone, which is the
    // count-zero case the last test of this group needs.
    ZOV_CREATE(ReleasedTwice)
    ~ReleasedTwice() override { release(); }
};

// Sequences are numbered by their place here: come is 0, run_loop 1, n_list 2 and idle 3. Tests
// check 0 and 3, so a sequence put in front would shift them. The default run time of 2 seconds is
// that of idle, the one marked autoPlay, and the name endings _loop and _list decide how a
// completion is reported.
const char* const kTimelines = R"(<layout>
  <sequence name="come" duration="0.5"/>
  <sequence name="run_loop" duration="0.5"/>
  <sequence name="n_list" duration="0.5"/>
  <sequence name="idle" duration="2" autoPlay="true"/>
  <node class="CCNode" customClass="AnimateNode">
    <node class="CCNode" memberName="defaultNode" tag="7"/>
    <node class="CCSprite" memberName="defaultSprite"/>
  </node>
</layout>)";

// Layout files are written to a temporary folder that is on the engine's search path, then read
// back by name through m_manager. m_scene is the running scene; a node has to be added to it
// before its timelines move with the director's clock.
class AnimateNodeTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // Emptied before the sink is set, so a line traced by an earlier test cannot satisfy
        // tracedLine in this one.
        traced().clear();
        Zov::setTraceSink(traceSink);
        engine::FileUtils::getInstance()->addSearchPath(m_dir.path());
        // Must come before a test reads a layout, because it puts the kind loaders and the
        // keyframe hook in place; the first test checks both.
        app::installUiServices();
        m_manager = AnimateActionManager::instance();
        m_scene = engine::Scene::create();
        m_director->runWithScene(m_scene);
        // One pass with no time lets the director take up the scene without moving the clock the
        // timelines run on.
        m_director->mainLoop(0.0f);
    }
    // The order matters. The nodes and the GuiManager go first, then the pool is cleared while the
    // engine still stands, so pooled objects are destroyed with a working engine under them. The
    // sink is taken away after that, so lines traced by destructors still have somewhere to go,
    // and the base fixture closes down last.
    void TearDown() override {
        app::releaseAnimateNodes();
        GuiManager::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
        Zov::setTraceSink(nullptr);
        EngineTestFixture::TearDown();
    }
    // The folder name is joined without a separator, so m_dir.path() has to end in a slash. The
    // stream is a temporary that closes at the end of its statement, so the file is complete
    // before the layout reader opens it. Writing the same name again replaces the file.
    void writeLayout(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(m_dir.path() + "layout");
        std::ofstream(m_dir.path() + "layout/" + name + ".ccbi") << text;
    }
    // Sixty frames make one second, so a timeline of 0.5 seconds takes about thirty calls.
    void frame() { m_director->mainLoop(1.0f / 60.0f); }
    // Between calls the library knows only its defaults and the two permanent loaders.
    void expectOnlyPermanentLoaders() {
        // The kinds are kept by the manager and are put in the library just for the length of a
        // read. The ASSERT leaves this helper alone; the calling test carries on after it.
        engine::NodeLoaderLibrary* library = m_manager->getLoaderLibrary();
        ASSERT_NE(nullptr, library);
        EXPECT_NE(nullptr, library->getNodeLoader("CCParticleSystemQuadExt"));
        EXPECT_NE(nullptr, library->getNodeLoader("CCSpriteExtend"));
        EXPECT_NE(nullptr, library->getNodeLoader("CCSprite"));
        // The manager still answers for these names through getKindLoader; here the library must
        // not, whether the read before succeeded or failed.
        for (const char* kind : AnimateActionManager::kKindOrder) {
            EXPECT_EQ(nullptr, library->getNodeLoader(kind)) << kind;
        }
    }

    TempDir m_dir;
    AnimateActionManager* m_manager = nullptr;
    engine::Scene* m_scene = nullptr;
};

TEST_F(AnimateNodeTest, StartUpRegistersTheThirteenKindsInOrderAndTheKeyframeHook) {
    for (const char* kind : AnimateActionManager::kKindOrder) {
        TypeLoader* loader = m_manager->getKindLoader(kind);
        ASSERT_NE(nullptr, loader) << kind;
        EXPECT_EQ(kind, loader->getClassTypename());
    }
    // The cast gives null both for no hook and for a hook of another type, so one check covers the
    // two cases.
    EXPECT_NE(nullptr, dynamic_cast<AnimateExtendDelegate*>(engine::AnimationManager::getExtensionHook()));
    expectOnlyPermanentLoaders();
}

TEST_F(AnimateNodeTest, OnlyTheAskedKindIsBuilt) {
    writeLayout("battle_root", R"(<layout><node class="CCNode" customClass="BattleAnimateNode"/></layout>)");
    // The root of the file names BattleAnimateNode while AnimateNode is asked for, so the read
    // gives null and not a node of the wrong type. The same file then works when its own kind is
    // asked for.
    EXPECT_EQ(nullptr, m_manager->createAnimateNode("battle_root")) << "a battle root read as AnimateNode";
    expectOnlyPermanentLoaders();
    BattleAnimateNode* battle = m_manager->createBattleAnimateNode("battle_root");
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ("BattleAnimateNode", battle->getTypeName());
    expectOnlyPermanentLoaders();

    // The address 1 is a marker that is compared but not dereferenced. Starting from null would
    // hide a call that writes null to the out parameter; with the marker any write shows.
    engine::AnimationManager* untouched = reinterpret_cast<engine::AnimationManager*>(0x1);
    EXPECT_EQ(nullptr, m_manager->createAniNode("battle_root", "NoSuchKind", &untouched));
    EXPECT_EQ(reinterpret_cast<engine::AnimationManager*>(0x1), untouched)
        << "unregistered: the out manager stays";
    EXPECT_EQ(nullptr, m_manager->createAniNode("battle_root", nullptr, &untouched));

    // No file name is not an error as long as the kind is known: a bare node comes back without a
    // timeline manager. Its getters then answer neutral values, 0 for times, -1 for ids and false
    // for existence.
    AnimateNode* bare = m_manager->createAniNode(nullptr, "AnimateNode", &untouched);
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(reinterpret_cast<engine::AnimationManager*>(0x1), untouched)
        << "no file: the out manager stays";
    EXPECT_EQ(0.0f, bare->getDefaultRunTime());
    EXPECT_EQ(-1, bare->getSequenceID("come"));
    EXPECT_EQ(-1, bare->getAutoSequenceID());
    EXPECT_FALSE(bare->isAnimateSeqExist("come"));
    bare->runAnimate("come", 0.0f);  // ignored without a manager
    expectOnlyPermanentLoaders();

    // The failing path has to take the kind out of the library as well, so the loaders are checked
    // again after it.
    EXPECT_EQ(nullptr, m_manager->createAnimateNode("missing_file"));
    expectOnlyPermanentLoaders();
}

TEST_F(AnimateNodeTest, ReadNodesAnswerTheirTimelinesAndBindTheirMembers) {
    writeLayout("timelines", kTimelines);
    AnimateNode* node = m_manager->createAnimateNode("timelines");
    ASSERT_NE(nullptr, node);
    // Times and ids answer differently for a name that is not there: the run time of an unknown
    // name is 0, while an unknown id is -1, since 0 is the valid id of the first sequence.
    EXPECT_FLOAT_EQ(2.0f, node->getDefaultRunTime());
    EXPECT_FLOAT_EQ(0.5f, node->getRunTimeByName("come"));
    EXPECT_EQ(0.0f, node->getRunTimeByName("absent"));
    EXPECT_EQ(0, node->getSequenceID("come"));
    EXPECT_EQ(3, node->getAutoSequenceID());
    EXPECT_TRUE(node->isAnimateSeqExist("n_list"));
    ASSERT_NE(nullptr, node->getDefaultNode());
    EXPECT_EQ(7, node->getDefaultNode()->getTag());
    EXPECT_NE(nullptr, node->getDefaultSprite());

    // setDefaultNode does not replace the node bound by the file; it hangs the given node under
    // it, so getDefaultNode goes on answering the bound one.
    engine::Node* attached = engine::Node::create();
    node->setDefaultNode(attached);
    EXPECT_TRUE(node->isDefaultNodeAppend());
    EXPECT_EQ(node->getDefaultNode(), attached->getParent());
    // The count includes the parent's reference as well as the one setDefaultNode took. A drop of
    // exactly one shows that the second went and the first stayed, so the node remains in the
    // tree.
    const unsigned before = attached->getReferenceCount();
    node->setDefaultNode(nullptr);
    EXPECT_EQ(before - 1, attached->getReferenceCount()) << "the attached node is released";
    EXPECT_EQ(node->getDefaultNode(), attached->getParent()) << "and stays where it is";
    EXPECT_FALSE(node->isDefaultNodeAppend());
}

TEST_F(AnimateNodeTest, CompletionTellsTheListenerAndRemovesOneShotNodesOnTheNextFrame) {
    writeLayout("timelines", kTimelines);
    struct Case {
        const char* sequence;
        bool autoRemove;
        bool isList;
        bool isLoop;
        bool removed;
    };
    // A node is removed when m_bAutoRemove is on and its timeline is neither a loop nor a list. So
    // come leaves with true and stays with false, while run_loop and n_list stay although the flag
    // is on.
    for (const Case& c :
         {Case{"come", true, false, false, true}, Case{"run_loop", true, false, true, false},
          Case{"n_list", true, true, false, false}, Case{"come", false, false, false, false}}) {
        AnimateNode* node = m_manager->createAnimateNode("timelines");
        ASSERT_NE(nullptr, node);
        // Without this reference the removal could destroy the node, and the parent checks further
        // down would read freed memory. The release at the end of the loop body pairs with it.
        node->retain();  // watched after it leaves
        node->m_bAutoRemove = c.autoRemove;
        Listener* listener = Listener::create();
        node->setAniDelegate(listener);
        m_scene->addChild(node);
        // Puts the node in another event mode first, so that finding EVENT_LOCK_NORMAL later
        // proves the completion set it back.
        node->setEventModeModel();
        node->runAnimate(c.sequence, 0.0f);
        // Sixty frames are one second, twice the 0.5 seconds of these timelines, so a report that
        // does not come ends the loop. The loop stops on the frame of the report, which makes the
        // next frame the one where the removal is due.
        for (int i = 0; i < 60 && listener->heard.empty(); ++i) {
            frame();
        }
        // Must be an ASSERT, because front() on an empty vector is undefined.
        ASSERT_EQ(1u, listener->heard.size()) << c.sequence;
        EXPECT_EQ(std::make_tuple(std::string(c.sequence), c.isList, c.isLoop), listener->heard.front());
        EXPECT_TRUE(listener->stillAttached.front()) << "never removed inside the report";
        EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, node->getEventLockMode());
        frame();
        EXPECT_EQ(c.removed, node->getParent() == nullptr) << c.sequence << " auto " << c.autoRemove;
        // A node that stayed is taken off, so the next case starts without it in the scene.
        if (node->getParent() != nullptr) {
            node->removeFromParent();
        }
        node->release();
    }
}

TEST_F(AnimateNodeTest, OffTheStageANodeHearsNoCompletion) {
    writeLayout("timelines", kTimelines);
    AnimateNode* node = m_manager->createAnimateNode("timelines");
    Listener* listener = Listener::create();
    node->setAniDelegate(listener);
    // Keeps the node alive between its removal and its return to the scene.
    node->retain();
    m_scene->addChild(node);
    // Cleanup is off, so the node can go back in with its state kept. Leaving takes it off its
    // manager as delegate, and entering again puts it back.
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(nullptr, node->getCCBAnimationManager()->getDelegate());
    m_scene->addChild(node);
    EXPECT_NE(nullptr, node->getCCBAnimationManager()->getDelegate()) << "back on the stage";
    node->release();
}

TEST_F(AnimateNodeTest, ListenersAreRetainedExceptTheNodeItself) {
    SelfListening* node = SelfListening::create();
    const unsigned own = node->getReferenceCount();
    // If the node retained itself, its count could not reach zero by releases from outside. The
    // setter therefore has to treat this listener apart both when storing it and when replacing
    // it.
    node->setAniDelegate(node);
    EXPECT_EQ(own, node->getReferenceCount()) << "no cycle";
    Listener* listener = Listener::create();
    const unsigned held = listener->getReferenceCount();
    node->setAniDelegate(listener);
    EXPECT_EQ(own, node->getReferenceCount()) << "replacing itself does not release the node";
    EXPECT_EQ(held + 1, listener->getReferenceCount());
    // Setting the same listener again must leave the count at held + 1; a second retain without a
    // matching release would keep the listener alive for good.
    node->setAniDelegate(listener);
    EXPECT_EQ(held + 1, listener->getReferenceCount()) << "the same listener again changes nothing";
    node->setAniDelegate(nullptr);
    EXPECT_EQ(held, listener->getReferenceCount());
}

TEST_F(AnimateNodeTest, SceneShakeCallbacksShakeAndStopTheRunningScene) {
    AnimateNode* node = AnimateNode::create();
    m_scene->addChild(node);
    // The resolver answers with an empty handler unless the target is the node itself and the
    // selector is one it knows; both conditions are tried separately.
    EXPECT_FALSE(node->onResolveCCBCCCallFuncSelector(m_scene, "startSceneShake"))
        << "only for the node itself";
    EXPECT_FALSE(node->onResolveCCBCCCallFuncSelector(node, "attack"));
    engine::CallFuncHandler start = node->onResolveCCBCCCallFuncSelector(node, "startSceneShake");
    ASSERT_TRUE(start);
    start(nullptr);
    // The running shake is found by its tag. If the action were missing or not a Sequence, the
    // cast would give null.
    auto* shake = dynamic_cast<engine::Sequence*>(m_scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
    ASSERT_NE(nullptr, shake);
    frame();
    EXPECT_EQ(nullptr, m_scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG))
        << "a shake of no time lasts a frame";
    EXPECT_EQ(engine::Vec2(0, 0), m_scene->getPosition());

    GuiManager::instance()->startShakeScene(5.0f, 3.0f, 0.0f, 6.0f, 0.0f);
    frame();
    // The absolute value is taken because the scene may stand on either side; after one frame it
    // is 3 away from its place, the second argument of the call above.
    EXPECT_FLOAT_EQ(3.0f, std::fabs(m_scene->getPosition().x));
    engine::CallFuncHandler stop = node->onResolveCCBCCCallFuncSelector(node, "stopSceneShake");
    ASSERT_TRUE(stop);
    // Stopping has to do two things: drop the tagged action and put the scene back at the origin,
    // or it would stay shifted by 3.
    stop(nullptr);
    EXPECT_EQ(engine::Vec2(0, 0), m_scene->getPosition());
    EXPECT_EQ(nullptr, m_scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
}

TEST_F(AnimateNodeTest, TimelineCallbacksOfTheFileReachTheShake) {
    writeLayout("shaker", R"(<layout>
  <sequence name="hit" duration="1">
    <callback time="0.1" selector="startSceneShake" target="root"/>
  </sequence>
  <node class="CCNode" customClass="AnimateNode"/>
</layout>)");
    AnimateNode* node = m_manager->createAnimateNode("shaker");
    ASSERT_NE(nullptr, node);
    m_scene->addChild(node);
    node->runAnimate("hit", 0.0f);
    bool shaken = false;
    // The callback stands at 0.1 seconds, about the sixth frame, and thirty frames give half a
    // second of room. The shake lasts a single frame, so each frame is looked at, and either the
    // tagged action or a moved scene counts as seen.
    for (int i = 0; i < 30 && !shaken; ++i) {
        frame();
        shaken = m_scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG) != nullptr ||
                 m_scene->getPosition() != engine::Vec2(0, 0);
    }
    EXPECT_TRUE(shaken);
}

TEST_F(AnimateNodeTest, SubPanelsOfTheFileAreFilled) {
    AnimateNode* node = AnimateNode::create();
    CountingPanel* panel = CountingPanel::create();
    // Called directly, as the layout reader would after loading a sub-layout. The panel's onCreate
    // must run exactly once; a plain node and a null one must pass without harm.
    node->onSubPanelNodeLoaded(panel, nullptr);
    EXPECT_EQ(1, panel->created);
    engine::Node* plain = engine::Node::create();
    node->onSubPanelNodeLoaded(plain, nullptr);  // left alone
    node->onSubPanelNodeLoaded(nullptr, nullptr);
}

TEST_F(AnimateNodeTest, KeyframeHookTweensTheGamesOwnProperties) {
    writeLayout("keys", R"(<layout>
  <sequence name="go" duration="1"/>
  <node class="CCNode" customClass="AnimateNode">
    <node class="CCNode" memberName="defaultNode">
      <track sequence="go" property="customRed" type="floatPair">
        <key time="0" value="1,1"/>
        <key time="1" value="0.2,0.8"/>
      </track>
    </node>
    <node class="CCSprite" memberName="defaultSprite">
      <track sequence="go" property="lightColor" type="color">
        <key time="0" value="10,20,30"/>
        <key time="1" value="200,200,200"/>
      </track>
    </node>
    <node class="CCParticleSystemQuadExt" tag="5">
      <track sequence="go" property="active" type="bool">
        <key time="0" value="true"/>
        <key time="0.6" value="false"/>
      </track>
    </node>
  </node>
</layout>)");
    AnimateNode* node = m_manager->createAnimateNode("keys");
    ASSERT_NE(nullptr, node);
    // The timeline go is neither a loop nor a list, so with the flag on the node would leave the
    // scene when it completes and the pointers taken below could dangle.
    node->m_bAutoRemove = false;
    m_scene->addChild(node);
    engine::Node* red = node->getDefaultNode();
    engine::Sprite* plain = node->getDefaultSprite();
    auto* particles = dynamic_cast<CCBPParticleSystemExt*>(node->getChildByTag(5));
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, particles);
    const engine::Color3B plainColor = plain->getColor();
    node->runAnimate("go", 0.0f);
    // Halfway through, 1 to 0.2 stands at 0.6 and 1 to 0.8 at 0.9. One frame moves the first value
    // by about 0.013, so the tolerances leave room for a frame or two.
    m_director->advance(0.5);
    EXPECT_NEAR(0.6f, red->getCustomColorPair(0).x, 0.03f);
    EXPECT_NEAR(0.9f, red->getCustomColorPair(0).y, 0.02f);
    EXPECT_TRUE(particles->isActive()) << "the switch waits for the end keyframe";
    // The clock now stands at 1.1 seconds, past the last key, so the end values must be met
    // exactly and no tolerance is needed.
    m_director->advance(0.6);
    EXPECT_FLOAT_EQ(0.2f, red->getCustomColorPair(0).x);
    EXPECT_FLOAT_EQ(0.8f, red->getCustomColorPair(0).y);
    EXPECT_FALSE(particles->isActive());
    EXPECT_EQ(plainColor, plain->getColor()) << "a plain sprite has no light colour";
}

TEST_F(AnimateNodeTest, KeyframeHookAppliesValuesAndLogsNamesItDoesNotKnow) {
    // The hook is used directly here, without a file or a timeline, so each property is checked by
    // itself.
    AnimateExtendDelegate hook;
    CCSpriteExtend* shaded = CCSpriteExtend::create();
    engine::PropValue colour;
    ASSERT_TRUE(engine::PropValue::parse(engine::PropValue::Type::Color, "1,2,3", &colour));
    hook.setAnimatedProperty("lightColor", shaded, colour, 0.0f);
    EXPECT_EQ(engine::Color3B(1, 2, 3), shaded->getLightColor());
    engine::PropValue level;
    ASSERT_TRUE(engine::PropValue::parse(engine::PropValue::Type::Float, "0.5", &level));
    hook.setAnimatedProperty("colorLevel", shaded, level, 0.0f);
    EXPECT_FLOAT_EQ(0.5f, shaded->getColorLevel());
    engine::Sprite* plain = engine::Sprite::create();
    hook.setAnimatedProperty("lightColor", plain, colour, 0.0f);  // left alone

    engine::PropValue pair;
    ASSERT_TRUE(engine::PropValue::parse(engine::PropValue::Type::FloatPair, "0.25,0.75", &pair));
    // The place of a name in this list is the channel number passed to getCustomColorPair, so the
    // order must not change.
    const char* const channels[] = {"customRed", "customGreen", "customBlue", "customAlpha"};
    for (int channel = 0; channel < 4; ++channel) {
        engine::Node* node = engine::Node::create();
        hook.setAnimatedProperty(channels[channel], node, pair, 0.0f);
        EXPECT_EQ(engine::Vec2(0.25f, 0.75f), node->getCustomColorPair(channel)) << channels[channel];
    }
    CCBPParticleSystemExt* particles = CCBPParticleSystemExt::create();
    engine::PropValue on;
    ASSERT_TRUE(engine::PropValue::parse(engine::PropValue::Type::Bool, "true", &on));
    hook.setAnimatedProperty("rotationIsDir", particles, on, 0.0f);
    EXPECT_TRUE(particles->getRotationIsDir());

    // An unknown name must change nothing and leave a trace line with the name in it; the text is
    // compared whole.
    hook.setAnimatedProperty("bogus", plain, on, 0.0f);
    EXPECT_TRUE(tracedLine("unsupported property name is bogus"));
    engine::Keyframe end;
    end.time = 1.0f;
    end.value = colour;
    // A null action means there is nothing to tween towards this key. The light colour is a known
    // property and still gives null, just as the unknown name does.
    EXPECT_EQ(nullptr, hook.getAction(nullptr, end, "lightColor", shaded)) << "no tween for the light colour";
    EXPECT_EQ(nullptr, hook.getAction(nullptr, end, "bogus", shaded));
    end.value = on;
    // A bool cannot be tweened, so its action is a Sequence; the test above shows the value
    // changing at the end key and not before.
    EXPECT_NE(nullptr, dynamic_cast<engine::Sequence*>(hook.getAction(nullptr, end, "active", particles)));
}

TEST_F(AnimateNodeTest, TimelineSoundEventsPlayThroughTheServicesByName) {
    writeLayout("boom", R"(<layout>
  <sequence name="hit" duration="0.5">
    <sound time="0.2" name="Play_hit"/>
  </sequence>
  <node class="CCNode" customClass="AnimateNode"/>
</layout>)");
    // This object lives on the test's stack while the GuiManager stays until TearDown, so the
    // services are set back to null on the last line of the test.
    RecordingSounds sounds;
    GuiManager::instance()->setServices(&sounds);
    AnimateNode* node = m_manager->createAnimateNode("boom");
    ASSERT_NE(nullptr, node);
    node->m_bAutoRemove = false;
    m_scene->addChild(node);
    node->runAnimate("hit", 0.0f);
    // The sound stands at 0.2 seconds. At 0.1 nothing may be heard yet; at 0.4 it must have been
    // played once, with the name exactly as in the file.
    m_director->advance(0.1);
    EXPECT_TRUE(sounds.names.empty());
    m_director->advance(0.3);
    EXPECT_EQ(std::vector<std::string>{"Play_hit"}, sounds.names);
    GuiManager::instance()->setServices(nullptr);
}

TEST_F(AnimateNodeTest, FlipMirrorsAndTexParametersWalkTheSpriteChildren) {
    AnimateNode* node = AnimateNode::create();
    node->setFlipX(true);
    EXPECT_TRUE(node->isCameraMirrored());
    // setFlipX works one way: true mirrors the camera, false does not undo it.
    node->setFlipX(false);
    EXPECT_TRUE(node->isCameraMirrored()) << "false leaves the camera as it is";
    EXPECT_EQ(0.0f, node->getCameraEye().x);

    engine::Image* image = new engine::Image();
    image->autorelease();
    ASSERT_TRUE(image->initWithColor(4, 4, engine::Color4B(1, 2, 3, 255)));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    node->addChild(sprite);
    // A child that is not a sprite stands among the children, so the walk has to pass over it and
    // not take each child for a sprite.
    node->addChild(engine::Node::create());
    node->setAliasTexParameters();
    EXPECT_FALSE(texture->isAntiAlias());
    node->setAntiAliasTexParameters();
    EXPECT_TRUE(texture->isAntiAlias());
}

TEST_F(AnimateNodeTest, AReleaseAtCountZeroIsLoggedAndRefused) {
    // After the retain and the clearing of the pool one reference is left. The release below then
    // destroys the node, and its destructor releases again at count zero, which must be traced and
    // refused instead of destroying the node a second time.
    ReleasedTwice* node = ReleasedTwice::create();
    node->retain();
    engine::AutoreleasePool::getCurrent()->clear();
    node->release();  // the last reference: the destructor releases once more
    EXPECT_TRUE(tracedLine("！！释放错误！！"));
    EXPECT_TRUE(logged("refused"));
}

}  // namespace
