#pragma once
// The application base: the game derives its delegate from it. The host's
// renderer calls `nativeInit` each time its GL surface is created; the first
// time it sets the frame size, makes the delegate and runs it (`run` calls
// the launch handler), later times (a re-created GL context in a living
// process) reload what GL held and leave the delegate alone. The lifecycle
// handlers are called by the host on the main thread, in the order of these
// virtual slots.
#include <functional>

namespace engine {

class Application {
  public:
    // The one application of the process, or null.
    static Application* getInstance();

    virtual ~Application();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationWillTerminate() {}
    virtual void applicationDidReceiveMemoryWarning() {}
    virtual void applicationWillResignActive() {}
    virtual void applicationDidBecomeActive() {}

    // Runs the launch handler; 0 when it succeeded, 1 otherwise.
    int run();

    // The native-init entry's engine side. On the first surface: sets the
    // GL view's frame size, makes the delegate with `makeApplication` and
    // runs it. On a re-created one: re-initialises primitive drawing and the
    // GL state cache, reloads the default shaders and every texture, calls
    // `afterReload` (the game's own step, may be empty), posts the
    // notification "event_come_to_foreground" and restores the director's GL
    // defaults. Sizes that are not positive are logged and ignored.
    static void nativeInit(int width, int height, const std::function<Application*()>& makeApplication,
                           const std::function<void()>& afterReload = nullptr);

    // How many times a lost GL context was restored (tests read it).
    static unsigned getContextReloadCount();

  protected:
    // The first application made becomes the instance.
    Application();
};

}  // namespace engine
