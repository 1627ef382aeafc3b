/*
 * Drives the engine's director frame by frame and checks scene switching, design resolution,
 * stopped animation, notifications, cache purging, launch and context reload, key dispatch, frame
 * rate and projection. A scene change is only requested by the run, replace, push and pop calls
 * and takes effect in the next mainLoop, so the tests alternate requests with frames. TrackedScene
 * appends its lifecycle steps to a journal owned by the DirectorTest fixture, and comparing the
 * whole journal checks order as well as occurrence. CountingApp and KeyLayer record launches and
 * key presses in the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/ShaderCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTestFixture.h"

using engine::Director;
using engine::Scene;

namespace {
// Writes one journal line per lifecycle step, after the base class has done its part. The journal
// pointer is borrowed and used even in the destructor, so the vector must outlive the scene.
class TrackedScene : public Scene {
  public:
    static TrackedScene* create(std::vector<std::string>* journal, const char* name) {
        auto* scene = new TrackedScene(journal, name);
        scene->init();
        // The pool takes over the creating reference. Once a frame has drained it, the scene lives
        // only by the references others hold, which is what lets the ".freed" lines show when the
        // director lets go.
        scene->autorelease();
        return scene;
    }
    ~TrackedScene() override { m_journal->push_back(m_name + ".freed"); }
    void onEnter() override {
        Scene::onEnter();
        m_journal->push_back(m_name + ".enter");
    }
    void onExit() override {
        Scene::onExit();
        m_journal->push_back(m_name + ".exit");
    }
    void cleanup() override {
        Scene::cleanup();
        m_journal->push_back(m_name + ".cleanup");
    }

  private:
    TrackedScene(std::vector<std::string>* journal, const char* name) : m_journal(journal), m_name(name) {}
    std::vector<std::string>* m_journal;
    std::string m_name;
};

// The launch's rule: width 640, height scaled to it, truncated, clamped to 960..1136.
int designHeightFor(float width, float height) {
    // For 720x1280 the scale is 1.125 and 1280 / 1.125 = 1137.8 truncates to 1137, then clamps to
    // 1136. For 768x1024 the scale is 1.2 and 853 is raised to 960. For 600x1024 the scale is
    // 0.9375 and 1092 stays, being within the range.
    const float scale = width / 640.0f;
    int h = static_cast<int>(height / scale);
    if (h > 1136) {
        h = 1136;
    }
    if (h < 960) {
        h = 960;
    }
    return h;
}
}  // namespace

class DirectorTest : public EngineTestFixture {
  protected:
    // A member, so that scenes freed at teardown still have it to write to.
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, ReplacedSceneIsReleasedOnTheNextFrame) {
    m_director->runWithScene(TrackedScene::create(&journal, "a"));
    EXPECT_EQ(nullptr, m_director->getRunningScene());  // switches on the next frame
    m_director->mainLoop(0.0f);
    EXPECT_EQ((std::vector<std::string>{"a.enter"}), journal);

    m_director->replaceScene(TrackedScene::create(&journal, "b"));
    EXPECT_EQ((std::vector<std::string>{"a.enter"}), journal);
    m_director->mainLoop(0.0f);
    // The outgoing scene is exited, cleaned up and destroyed before the incoming one enters, so
    // the two are not on stage together. The comparison is with the full history, hence the
    // leading "a.enter".
    EXPECT_EQ((std::vector<std::string>{"a.enter", "a.exit", "a.cleanup", "a.freed", "b.enter"}), journal);
    EXPECT_EQ(1u, m_director->getSceneCount());
    // The creating reference went with the pool during the frame; a count of 3 here would mean a
    // leaked reference.
    EXPECT_EQ(2u, m_director->getRunningScene()->getReferenceCount());  // stack and running
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    m_director->runWithScene(TrackedScene::create(&journal, "a"));
    m_director->mainLoop(0.0f);
    m_director->pushScene(TrackedScene::create(&journal, "b"));
    m_director->mainLoop(0.0f);
    // A pushed-over scene exits but gets no cleanup and is not freed, since the stack still holds
    // it. That is how it can enter again after the pop, whereas the popped scene goes through
    // exit, cleanup and release.
    EXPECT_EQ((std::vector<std::string>{"a.enter", "a.exit", "b.enter"}), journal);
    EXPECT_EQ(2u, m_director->getSceneCount());
    m_director->popScene();
    m_director->mainLoop(0.0f);
    EXPECT_EQ((std::vector<std::string>{"a.enter", "a.exit", "b.enter", "b.exit", "b.cleanup", "b.freed",
                                        "a.enter"}),
              journal);
    m_director->popScene();  // the last scene stays
    EXPECT_TRUE(logged("popScene refused"));
    EXPECT_EQ(1u, m_director->getSceneCount());
}

TEST_F(DirectorTest, TwoReplacesInOneFrameRunOnlyTheLast) {
    m_director->runWithScene(TrackedScene::create(&journal, "a"));
    m_director->mainLoop(0.0f);
    m_director->replaceScene(TrackedScene::create(&journal, "b"));
    m_director->replaceScene(TrackedScene::create(&journal, "c"));
    m_director->mainLoop(0.0f);
    // The second replace takes b's place before any frame ran, so b has no enter, exit or cleanup
    // line. It is freed after "c.enter" because by then just the autorelease pool still held it,
    // and the pool is drained after the switch.
    EXPECT_EQ((std::vector<std::string>{"a.enter", "a.exit", "a.cleanup", "a.freed", "c.enter", "b.freed"}),
              journal);
}

TEST_F(DirectorTest, DesignHeightsWithShowAll) {
    struct Case {
        float width;
        float height;
        int want;
        float scale;
    };
    // SHOW_ALL takes the smaller of the two frame-to-design ratios. At 720x1280 that is the
    // width's 1.125 against 1280 / 1136 = 1.127; at 768x1024 it is the height's 1.067 against 1.2;
    // at 600x1024 the width's 0.9375 wins narrowly over 1024 / 1092.
    for (const Case& c : {Case{720, 1280, 1136, 720.0f / 640}, Case{768, 1024, 960, 1024.0f / 960},
                          Case{600, 1024, 1092, 600.0f / 640}}) {
        engine::GLView* view = m_director->getOpenGLView();
        view->setFrameSize(c.width, c.height);
        const int height = designHeightFor(view->getFrameSize().width, view->getFrameSize().height);
        EXPECT_EQ(c.want, height) << c.width << "x" << c.height;
        view->setDesignResolutionSize(640, static_cast<float>(height), engine::ResolutionPolicy::SHOW_ALL);
        EXPECT_EQ(engine::Size(640, c.want), m_director->getWinSize());
        EXPECT_EQ(engine::Size(640, c.want), m_director->getVisibleSize());
        EXPECT_FLOAT_EQ(c.scale, view->getScaleX());
        // The design area fits inside the frame, centred.
        const engine::Rect& port = view->getViewPortRect();
        // The small tolerance absorbs float rounding where a side fills the frame exactly.
        EXPECT_LE(port.size.width, c.width + 0.01f);
        EXPECT_LE(port.size.height, c.height + 0.01f);
        // The unused width is split evenly: at 768x1024 the port is about 682.7 wide, so 85.3 is
        // left over and the origin sits at about 42.7.
        EXPECT_FLOAT_EQ(c.width - port.size.width, 2 * port.origin.x);
    }
}

// Stopped, a frame runs the posted work alone: no timer, no frame count; the
// posted work may start the animation again (a payment screen's result does),
// and the frames after it run as before.
TEST_F(DirectorTest, StoppedAnimationRunsOnlyThePostedWork) {
    int ticks = 0;
    Scene* scene = Scene::create();
    m_director->runWithScene(scene);
    m_director->mainLoop(0.0f);
    // Interval 0 makes the timer fire on each running frame, so ticks counts the frames in which
    // timers ran.
    scene->schedule(
        "tick", [&](float) { ++ticks; }, 0.0f);
    const unsigned framesBefore = m_director->getTotalFrames();
    m_director->stopAnimation();
    m_director->advance(1.0);
    EXPECT_EQ(0, ticks);
    EXPECT_EQ(framesBefore, m_director->getTotalFrames());
    m_director->getMainThreadQueue().post([&] { m_director->startAnimation(); });
    m_director->mainLoop(0.1f);
    EXPECT_TRUE(m_director->isAnimating()) << "the posted work ran while stopped";
    // The frame that runs the posted work does not turn into a full frame halfway: animation is on
    // again when it ends, yet the timer first fires in the following mainLoop.
    EXPECT_EQ(0, ticks);
    m_director->mainLoop(0.1f);
    EXPECT_EQ(1, ticks);
}

TEST_F(DirectorTest, NotificationsReachObserversByNameAndSender) {
    auto* centre = engine::NotificationCenter::getInstance();
    Scene* watcher = Scene::create();
    Scene* sender = Scene::create();
    Scene* stranger = Scene::create();
    std::vector<std::string> seen;
    EXPECT_TRUE(centre->addObserver(watcher, "GAME_SHARE_OK", [&](engine::Ref*) { seen.push_back("any"); }));
    // A second registration of the same target and name is refused and its callback dropped, so
    // "twice" must not appear in seen.
    EXPECT_FALSE(
        centre->addObserver(watcher, "GAME_SHARE_OK", [&](engine::Ref*) { seen.push_back("twice"); }));
    // The last argument narrows this observer to notifications posted by that sender; the
    // watcher's registration above names none and hears them all.
    centre->addObserver(
        sender, "GAME_SHARE_OK", [&](engine::Ref*) { seen.push_back("from sender"); }, sender);
    centre->postNotification("GAME_SHARE_OK", stranger);
    centre->postNotification("OTHER", sender);
    centre->postNotification("GAME_SHARE_OK", sender);
    // The stranger's post reaches just the watcher, "OTHER" reaches nobody, and the sender's post
    // reaches both observers in the order they were added.
    EXPECT_EQ((std::vector<std::string>{"any", "any", "from sender"}), seen);
    // The returned count of 1 confirms that the refused duplicate left no entry behind. Both
    // observers are removed before seen, which their callbacks capture by reference, goes out of
    // scope.
    EXPECT_EQ(1, centre->removeAllObservers(watcher));
    centre->removeObserver(sender, "GAME_SHARE_OK");
    EXPECT_EQ(0u, centre->getObserverCount());
}

namespace {
// A launch that counts itself, as the game's delegate would be.
class CountingApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    int launches = 0;
};

class KeyLayer : public engine::Layer {
  public:
    static KeyLayer* create() {
        auto* layer = new KeyLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override { keys.push_back("back"); }
    void keyMenuClicked() override { keys.push_back("menu"); }
    std::vector<std::string> keys;
};
}  // namespace

TEST_F(DirectorTest, PurgeCountsAndDropsOnlyUnusedTextures) {
    auto* image = new engine::Image();
    ASSERT_TRUE(image->initWithColor(2, 2, engine::Color4B(255, 0, 0, 255)));
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* used = cache->addUIImage(image, "used");
    // This reference stands for a user outside the cache and is what should save the texture from
    // the purge. It is given back at the end of the test.
    used->retain();
    cache->addUIImage(image, "unused");
    image->release();
    // Without this frame the pool would still hold a reference to each texture, and "unused" would
    // count as in use when the purge runs.
    m_director->mainLoop(0.0f);  // the pool lets go of both
    const auto before = cache->snapshot();
    ASSERT_EQ(2u, before.size());
    // 2 x 2 pixels at 4 bytes each.
    EXPECT_EQ(16u, before[0].bytes);
    EXPECT_TRUE(before[0].alphaPath.empty());
    EXPECT_EQ(0u, m_director->getPurgeCount());
    m_director->purgeCachedData();
    EXPECT_EQ(1u, m_director->getPurgeCount());
    EXPECT_EQ(used, cache->textureForKey("used"));
    EXPECT_EQ(nullptr, cache->textureForKey("unused"));
    ASSERT_EQ(1u, cache->snapshot().size());
    EXPECT_EQ("used", cache->snapshot()[0].key);
    used->release();
}

TEST_F(DirectorTest, NativeInitLaunchesOnceThenReloadsTheLostContext) {
    CountingApp* app = nullptr;
    // The factory writes to app each time it is called, so a second delegate would show up as a
    // changed pointer in the comparison with first below.
    auto make = [&app]() -> engine::Application* { return app = new CountingApp(); };
    int foreground = 0;
    engine::Node* observer = engine::Node::create();
    engine::NotificationCenter::getInstance()->addObserver(observer, "event_come_to_foreground",
                                                           [&foreground](engine::Ref*) { ++foreground; });
    int gameSteps = 0;

    engine::Application::nativeInit(720, 1280, make, [&gameSteps] { ++gameSteps; });
    ASSERT_NE(nullptr, app);
    EXPECT_EQ(app, engine::Application::getInstance());
    EXPECT_EQ(1, app->launches);
    EXPECT_EQ(engine::Size(720, 1280), m_director->getOpenGLView()->getFrameSize());
    EXPECT_FALSE(m_director->hasOpenGLView());  // the launch handler attaches it
    m_director->setOpenGLView(m_director->getOpenGLView());
    EXPECT_EQ(1u, m_director->getGLDefaultValuesCount());

    CountingApp* first = app;
    const unsigned shaderReloads = engine::ShaderCache::getInstance()->getReloadCount();
    // A delegate exists by now, so this call takes the reload path: shaders are reloaded, the GL
    // defaults set again and the foreground event posted, with no further launch. The counts of
    // gameSteps and foreground cover both calls, so 1 also shows that the first launch added
    // nothing.
    engine::Application::nativeInit(720, 1280, make, [&gameSteps] { ++gameSteps; });
    EXPECT_EQ(first, app);  // no second delegate
    EXPECT_EQ(1, app->launches);
    EXPECT_EQ(1, gameSteps);
    EXPECT_EQ(1, foreground);
    EXPECT_EQ(shaderReloads + 1, engine::ShaderCache::getInstance()->getReloadCount());
    EXPECT_EQ(2u, m_director->getGLDefaultValuesCount());
    EXPECT_EQ(1u, engine::Application::getContextReloadCount());
    // The test owns the delegate; destroying it also clears the instance, so later tests do not
    // find a stale one.
    delete app;
    EXPECT_EQ(nullptr, engine::Application::getInstance());
}

TEST_F(DirectorTest, KeypadReachesLayersOnStageAndReportsWhetherAnyoneListened) {
    engine::KeypadDispatcher* keypad = m_director->getKeypadDispatcher();
    // The result tells whether a layer received the key; with no layer registered it is false.
    EXPECT_FALSE(keypad->dispatchKeypadMSG(engine::KeypadDispatcher::BACK_CLICKED));
    Scene* scene = Scene::create();
    m_director->runWithScene(scene);
    m_director->mainLoop(0.0f);
    KeyLayer* layer = KeyLayer::create();
    // Enabling a layer that is off stage just remembers the wish. It is registered with the
    // dispatcher when addChild puts it into the running scene, and dropped again when it is
    // removed.
    layer->setKeypadEnabled(true);
    EXPECT_FALSE(keypad->hasDelegate(layer));  // not on stage yet
    scene->addChild(layer);
    EXPECT_TRUE(keypad->dispatchKeypadMSG(engine::KeypadDispatcher::BACK_CLICKED));
    EXPECT_TRUE(keypad->dispatchKeypadMSG(engine::KeypadDispatcher::MENU_CLICKED));
    EXPECT_EQ((std::vector<std::string>{"back", "menu"}), layer->keys);
    // The parent's reference ends with the removal, so this one keeps the layer alive for reading
    // keys afterwards.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(keypad->dispatchKeypadMSG(engine::KeypadDispatcher::BACK_CLICKED));
    EXPECT_EQ(2u, layer->keys.size());
    layer->release();
}

TEST_F(DirectorTest, FrameRateAndProjection) {
    // The rate is 0 until a frame with a duration has run; a frame of 1/30 s then gives about 30.
    EXPECT_EQ(0.0f, m_director->getFrameRate());
    m_director->mainLoop(1.0f / 30);
    EXPECT_NEAR(30.0f, m_director->getFrameRate(), 1e-3);
    m_director->setProjection(Director::Projection::TWO_D);
    EXPECT_EQ(Director::Projection::TWO_D, m_director->getProjection());
}
