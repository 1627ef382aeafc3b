#pragma once
// The game's application: the engine calls its handlers on the main thread.
// The launch sets up the window's design size and the frame rate, runs `init`
// (every service the game needs before its first scene, in a fixed order),
// and opens the start-up scene "LoginScene". The lifecycle handlers schedule
// the reminders and quiet the sound on the way to the background, wake it on
// the way back, drop a connection under way when focus goes, and `uninit`
// tears the managers down in their fixed order at the end.
//
// Every step is logged, so the order can be read from the engine's log.
#include <string>

#include "engine/director/Application.h"

class UpdateNode;

class AppDelegate : public engine::Application {
  public:
    // The design width every screen is laid out for, and the bounds of the
    // design height.
    static constexpr float kDesignWidth = 640.0f;
    static constexpr int kMinDesignHeight = 960;
    static constexpr int kMaxDesignHeight = 1136;
    // The reminder scheduled from its `push_main` row when the game goes to
    // the background, and the stamina reminder cleared before it is made again.
    static constexpr int kBackgroundReminder = 6;
    static constexpr int kStaminaReminder = 1;
    // The publisher SDK's key file, in the application's private folder: the
    // folder that holds the engine's writable path (as /data/data/PKG/ holds
    // files/ on the phone). The writable path is the update directory, where
    // downloaded files land and which the version check empties; the keys
    // are never taken from there.
    static constexpr const char* kPublisherKeyFile = "publisher.keys";
    // The private folder of a writable path: its parent, with a trailing '/'
    // ("" for a path with no parent).
    static std::string privateFolderOf(const std::string& writablePath);

    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    void applicationDidReceiveMemoryWarning() override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;

    // The design height for a window: its height at a width of 640,
    // truncated, then held within 960..1136.
    static int designHeightFor(float width, float height);

    void init();
    void uninit();
    // The application-update check (app::versionCompare).
    bool versionCompare();

  protected:
    // The teardown's protobuf step; a test that goes on using messages after
    // a teardown replaces it.
    virtual void shutdownProtobuf();
};

// The per-frame update node made by the launch, or null before it and after
// the teardown.
UpdateNode* GetUpdateNode();

namespace app {
// What the renderer's first native init makes: a new AppDelegate, unless a
// maker is installed (a test's subclass); null restores the default.
using ApplicationMaker = AppDelegate* (*)();
void setApplicationMaker(ApplicationMaker maker);
AppDelegate* makeApplication();
}  // namespace app
