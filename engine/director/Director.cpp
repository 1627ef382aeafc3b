/*
 * Keeps one shared director that holds the scene stack and steps the engine frame by frame. Scene
 * calls change m_scenes at once but leave m_runningScene alone: they park the newcomer in
 * m_nextScene, and mainLoop lets setNextScene switch to it after the scheduler's turn. The stack,
 * the running pointer and the pending pointer each hold a retain of their own, so a running scene
 * dropped from the stack lives until its exit callbacks are done. advance turns elapsed time into
 * mainLoop calls, while drawFrame walks the same nodes into a picture outside that loop.
 */
#include "engine/director/Director.h"

#include <cmath>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {
Director* g_director = nullptr;
// A frame is due when the pending time is within this much of an interval.
constexpr double kFrameSlack = 1e-9;
}  // namespace

Director* Director::getInstance() {
    if (g_director == nullptr) {
        g_director = new Director();
    }
    return g_director;
}

Director* Director::getInstanceIfExists() {
    return g_director;
}

void Director::destroyInstance() {
    if (g_director == nullptr) {
        return;
    }
    g_director->end();
    // Released while the director still answers: a node's cleanup asks it.
    g_director->setNotificationNode(nullptr);
    // Objects freed by the pool may still ask the director to drop their timers.
    AutoreleasePool::getCurrent()->clear();
    Director* doomed = g_director;
    // Cleared before the delete, so that code reached from the destructor gets null from
    // getInstanceIfExists, not a director half gone.
    g_director = nullptr;
    delete doomed;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(new ActionManager()),
      m_keypad(std::make_unique<KeypadDispatcher>()) {
    ActionManager* actions = m_actionManager;
    m_scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                                [actions](float dt) { actions->update(dt); });
}

// The scheduler holds the action manager as a bare pointer, so its entry goes before the release.
// The scheduler itself is freed after this body, with the other members.
Director::~Director() {
    m_scheduler->unscheduleAllForTarget(m_actionManager);
    m_actionManager->release();
    m_actionManager = nullptr;
}

void Director::setOpenGLView(GLView* view) {
    if (view != &m_view) {
        EngineLog::log("director: only the host's own view can be attached");
        return;
    }
    m_viewAttached = true;
    setGLDefaultValues();
}

void Director::setGLDefaultValues() {
    // Nothing is drawn through GL here: the state the engine keeps is the
    // projection, which stays what was set.
    ++m_glDefaults;
}

void Director::purgeCachedData() {
    ++m_purges;
    BMFontConfiguration::purgeCache();
    if (TextureCache* cache = TextureCache::getInstanceIfExists()) {
        cache->removeUnusedTextures();
    }
}

Size Director::getWinSize() const {
    const Size& design = m_view.getDesignResolutionSize();
    return design.width > 0.0f ? design : m_view.getFrameSize();
}

// Zero must stay out: advance subtracts the interval until too little time is left, and would loop
// without end. NaN fails the first test.
void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0 && std::isfinite(seconds)) {
        m_animationInterval = seconds;
    }
}

// Retains before it releases, so that asking twice for the same scene cannot free it in between.
// Callers pass a non-null scene.
void Director::setNext(Scene* scene) {
    scene->retain();
    if (m_nextScene != nullptr) {
        // A second change in the same frame: the first never ran.
        m_nextScene->release();
    }
    m_nextScene = scene;
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (m_runningScene != nullptr || !m_scenes.empty()) {
        EngineLog::log("runWithScene refused: a scene is already running; use replaceScene");
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (m_scenes.empty()) {
        pushScene(scene);
        return;
    }
    // This retain belongs to the stack slot; setNext adds the pending one. It comes before the
    // release so that a top scene replaced by itself stays alive.
    scene->retain();
    m_scenes.back()->release();
    m_scenes.back() = scene;
    m_sendCleanupToScene = true;
    setNext(scene);
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    scene->retain();
    m_scenes.push_back(scene);
    // The scene being covered stays on the stack and may come back, so it gets its exit but no
    // cleanup.
    m_sendCleanupToScene = false;
    setNext(scene);
}

void Director::popScene() {
    if (m_scenes.size() <= 1) {
        EngineLog::log("popScene refused: %zu scene(s) on the stack", m_scenes.size());
        return;
    }
    m_scenes.back()->release();
    m_scenes.pop_back();
    m_sendCleanupToScene = true;
    setNext(m_scenes.back());
}

void Director::setNextScene() {
    Scene* leaving = m_runningScene;
    Scene* coming = m_nextScene;
    // Emptied before the callbacks run: a scene change asked for in onExit or onEnter then waits
    // in m_nextScene for the next frame.
    m_nextScene = nullptr;
    // Happens for instance when a push and a pop fall into the same frame: the running scene is on
    // top again and gets neither exit nor enter.
    if (leaving == coming) {
        coming->release();  // the pending retain; it stays the running scene
        return;
    }
    if (leaving != nullptr) {
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        if (m_sendCleanupToScene) {
            leaving->cleanup();
        }
    }
    m_runningScene = coming;  // takes over the pending retain
    if (leaving != nullptr) {
        leaving->release();
    }
    coming->onEnter();
    coming->onEnterTransitionDidFinish();
}

void Director::end() {
    if (m_nextScene != nullptr) {
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    if (Scene* running = m_runningScene) {
        m_runningScene = nullptr;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    std::vector<Scene*> scenes;
    // Taken out of the member first, so a cleanup that changes the stack cannot disturb this loop.
    scenes.swap(m_scenes);
    for (Scene* scene : scenes) {
        scene->cleanup();
        scene->release();
    }
}

void Director::setNotificationNode(Node* node) {
    if (node != nullptr) {
        node->retain();
    }
    if (m_notificationNode != nullptr) {
        m_notificationNode->release();
    }
    m_notificationNode = node;
}

bool Director::drawFrame(Image* picture) {
    const Size& frame = m_view.getFrameSize();
    const float maxSide = static_cast<float>(Image::MAX_SIDE);
    if (picture == nullptr ||
        !(frame.width >= 1.0f && frame.height >= 1.0f && frame.width <= maxSide && frame.height <= maxSide)) {
        EngineLog::log("no picture of the frame: frame size %gx%g", static_cast<double>(frame.width),
                       static_cast<double>(frame.height));
        return false;
    }
    const Color4B clear(roundedByte(m_clearColor.r), roundedByte(m_clearColor.g), roundedByte(m_clearColor.b),
                        roundedByte(m_clearColor.a));
    picture->initWithColor(static_cast<unsigned>(frame.width), static_cast<unsigned>(frame.height), clear);
    const Rect& port = m_view.getViewPortRect();
    // The port's origin is in frame pixels already, so it is added after the scaling: with scale 2
    // and a port at (0, 40), the point (10, 10) lands on (20, 60).
    const AffineTransform pointsToPixels =
        AffineTransform::translation(port.origin.x, port.origin.y)
            .after(AffineTransform::scaling(m_view.getScaleX(), m_view.getScaleY()));
    const size_t drawCalls = RenderContext::getDrawCalls();
    RenderContext::pushFrameTarget(picture, &m_view, pointsToPixels);
    RenderContext::pushAbsoluteTransform(pointsToPixels);
    if (m_runningScene != nullptr) {
        m_runningScene->visit();
    }
    if (m_notificationNode != nullptr) {
        m_notificationNode->visit();
    }
    RenderContext::popTransform();
    RenderContext::popTarget();
    // The picture is no frame: the frame's count stays what it was.
    RenderContext::resetDrawCalls();
    RenderContext::addDrawCalls(drawCalls);
    return true;
}

void Director::mainLoop(float dt) {
    if (!m_animating) {
        // The device's frames go on while the animation is stopped, and so
        // does the work posted to the main thread: the work that starts the
        // animation again (a payment screen's result) comes that way.
        m_queue.runPending();
        return;
    }
    m_deltaTime = dt;
    ++m_totalFrames;
    m_totalTime += dt;
    m_queue.runPending();
    // Tested after the posted work, so a pause asked for there already holds in this frame. Scene
    // changes and the walk go on while paused.
    if (!m_paused) {
        m_scheduler->update(dt);
    }
    if (m_nextScene != nullptr) {
        setNextScene();
    }
    if (m_runningScene != nullptr) {
        m_runningScene->visit();
    }
    if (m_notificationNode != nullptr) {
        m_notificationNode->visit();
    }
    AutoreleasePool::getCurrent()->clear();
}

// Advancing by 0.6 at an interval of 0.25 runs two frames and keeps 0.1. With the animation
// stopped the loop still uses up the time and counts the frames, so no backlog waits for the
// restart.
unsigned Director::advance(double seconds) {
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
        return 0;
    }
    m_pendingTime += seconds;
    unsigned frames = 0;
    while (m_pendingTime + kFrameSlack >= m_animationInterval) {
        m_pendingTime -= m_animationInterval;
        mainLoop(static_cast<float>(m_animationInterval));
        ++frames;
    }
    // The slack lets a frame start a hair early, which can leave a tiny negative rest.
    if (m_pendingTime < 0.0) {
        m_pendingTime = 0.0;
    }
    return frames;
}

}  // namespace engine
