#pragma once
// The director runs the scenes and the frame loop. It draws nothing and never
// sleeps: a host calls `mainLoop(dt)` once per frame with its own clock, and
// tests step it with the virtual clock `advance(seconds)`, which runs as many
// whole frames of the animation interval as fit into the time given.
//
// One frame, in order: the work posted from other threads; the scheduler
// (actions first, then per-frame updates, then timers) unless paused; a scene
// change asked for since the last frame; the layout walk of the running scene
// (`visit`), then of the notification node; the autorelease pool is emptied. Scene changes (run, replace,
// push, pop) therefore take effect on the next frame: the scene left by a
// replace or a pop gets its exit and cleanup and is released then.
// With the animation stopped (the application in the background) frames do
// nothing at all; posted work waits.
//
// A frame draws into no picture. `drawFrame` draws what the screen shows
// into one when asked (the desktop host's pictures), outside the frame loop.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/director/GLView.h"
#include "engine/director/MainThreadQueue.h"

namespace engine {

class ActionManager;
class Image;
class KeypadDispatcher;
class Node;
class Scene;
class Scheduler;

class Director {
  public:
    static Director* getInstance();
    static Director* getInstanceIfExists();
    // Ends the scenes and frees the director with its scheduler and action manager.
    static void destroyInstance();

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager; }
    GLView* getOpenGLView() { return &m_view; }
    // The host's view is attached once, at launch; until then the GL
    // surface has not been set up (the native-init entry tells a first
    // surface from a re-created one by this).
    void setOpenGLView(GLView* view);
    bool hasOpenGLView() const { return m_viewAttached; }
    // Back and menu keys; delegates are called in the order they were added.
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypad.get(); }

    enum class Projection { TWO_D, THREE_D, CUSTOM };
    void setProjection(Projection projection) { m_projection = projection; }
    Projection getProjection() const { return m_projection; }
    // Restores the GL state the engine draws with; called at launch and
    // again after a lost GL context. Counted.
    void setGLDefaultValues();
    unsigned getGLDefaultValuesCount() const { return m_glDefaults; }
    // Drops what caches hold only for speed: bitmap-font configurations and
    // the textures nothing uses. Counted, so callers can check they purge
    // once.
    void purgeCachedData();
    unsigned getPurgeCount() const { return m_purges; }
    // Other threads post here; keep the reference rather than calling
    // getInstance from another thread.
    MainThreadQueue& getMainThreadQueue() { return m_queue; }

    // The design resolution once set, else the frame size.
    Size getWinSize() const;
    Size getVisibleSize() const { return m_view.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return m_view.getVisibleOrigin(); }

    // Texture pixels per point; the stand-in draws at 1.
    float getContentScaleFactor() const { return 1.0f; }

    double getAnimationInterval() const { return m_animationInterval; }
    // Seconds per frame; non-positive values are ignored.
    void setAnimationInterval(double seconds);

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Refused (logged) when only one scene is on the stack.
    void popScene();
    // Ends every scene at once (exit, cleanup, release).
    void end();
    Scene* getRunningScene() const { return m_runningScene; }
    Scene* getNextScene() const { return m_nextScene; }
    size_t getSceneCount() const { return m_scenes.size(); }

    // A node drawn over every scene, walked after the running scene each
    // frame (retained; null for none). It gets no enter or exit of its own.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return m_notificationNode; }

    // The colour every frame starts from (glClearColor; channels 0 to 1,
    // opaque black by default).
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }
    // Draws what the screen shows now into `picture`: a picture of the frame
    // size cleared to the clear colour, into which the running scene and then
    // the notification node are walked as a frame walks them, through the
    // compositor render textures use (design points to frame pixels through
    // the view's scale and letter-box; the view's scissor test clips). Runs
    // no timer, action or scene change; the draw-call counter keeps the
    // frame's count. False (logged) when the frame size is not a picture's.
    bool drawFrame(Image* picture);

    // One frame with the given delta in seconds.
    void mainLoop(float dt);
    // Advances the virtual clock; returns the number of frames run. Time short
    // of a whole frame is kept for the next call. Negative or non-finite values
    // are ignored.
    unsigned advance(double seconds);

    // Stopped, a frame runs only the work posted to the main thread.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // A paused director runs frames without advancing timers or actions.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    unsigned getTotalFrames() const { return m_totalFrames; }
    double getTotalTime() const { return m_totalTime; }
    float getDeltaTime() const { return m_deltaTime; }
    // Frames per second of the last frame (1 / its delta; 0 before the first
    // frame or after one of no time).
    float getFrameRate() const { return m_deltaTime > 0.0f ? 1.0f / m_deltaTime : 0.0f; }

  private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void setNextScene();
    void setNext(Scene* scene);

    std::unique_ptr<Scheduler> m_scheduler;
    ActionManager* m_actionManager = nullptr;  // owned (a Ref)
    GLView m_view;
    MainThreadQueue m_queue;
    std::unique_ptr<KeypadDispatcher> m_keypad;
    bool m_viewAttached = false;
    Projection m_projection = Projection::THREE_D;
    unsigned m_glDefaults = 0;
    unsigned m_purges = 0;

    std::vector<Scene*> m_scenes;        // retained
    Scene* m_runningScene = nullptr;     // retained
    Scene* m_nextScene = nullptr;        // retained
    Node* m_notificationNode = nullptr;  // retained
    Color4F m_clearColor{0, 0, 0, 1};
    bool m_sendCleanupToScene = false;

    double m_animationInterval = 1.0 / 60.0;
    double m_pendingTime = 0.0;
    bool m_animating = true;
    bool m_paused = false;
    unsigned m_totalFrames = 0;
    double m_totalTime = 0.0;
    float m_deltaTime = 0.0f;
};

}  // namespace engine
