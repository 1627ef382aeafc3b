// The application from the Java side's entry points: the load hook, the
// renderer's native init with the launch and its initialisation order, the
// application-update check as the launch runs it, the lifecycle handlers,
// the second native init after a lost GL context, the keys, and the teardown
// order, over the fake Java world with real files in temp folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateExtendDelegate.h"
#include "AppDelegate.h"
#include "BattleControl.h"
#include "BridgeFixture.h"
#include "CCBPParticleSystemExt.h"
#include "CCNotificationManager.h"
#include "CardTeamManager.h"
#include "Classes/main/RecordingMainPanels.h"
#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "DataPool.h"
#include "FriendManager.h"
#include "GameState.h"
#include "GameTime.h"
#include "GlobalCallback.h"
#include "GuiManager.h"
#include "HttpDownloadService.h"
#include "IdleUpdater.h"
#include "KitSoundSystem.h"
#include "LoginSecretStore.h"
#include "LogoSceneLayer.h"
#include "LuaHandleMsg.h"
#include "MainCmdHandlerRegisterMgr.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "PublisherSettings.h"
#include "QuitGameLayer.h"
#include "ResourceManager.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "TopUILayer.h"
#include "UpdateNode.h"
#include "WorkerThread.h"
#include "basedatamanager.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/textures/SpriteFrame.h"
#include "gameconfig.h"
#include "gamedata.h"
#include "global_timemain.pb.h"
#include "notifymanager.h"
#include "platform/SoundKitRecorder.h"
#include "push_main.pb.h"
#include "support/TableLoad.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

// Drives the whole application through the native functions a Java activity would call and checks
// the results in the engine, the log and the recorded Java calls. Most tests build on one fixture:
// it lays out a resource folder and a writable folder, installs a maker that produces a delegate
// with a counted protobuf step, and then lets a test send the device facts and run the native
// init. After that, tests move time by hand in frames of 1/30 s and look for effects. Much of the
// state is in process-wide singletons, so the fixture's teardown has to destroy or reset them in a
// careful order before the next test starts.
extern "C" jni::jint JNI_OnLoad(jni::JavaVM* vm, void* reserved);

namespace {

namespace fs = std::filesystem;

// The class path under which the renderer's natives are looked up; the lookups below pair it with
// a method name, so both have to match what the fake Java machine has on record.
constexpr const char* kRenderer = "zov/engine/Renderer";

// The teardown with its protobuf step counted rather than run: the test
// program goes on using messages.
class TestAppDelegate : public AppDelegate {
  public:
    // Counts this object's own calls, which lets a test that builds a delegate on the stack check
    // that one teardown reached the step exactly once.
    int protobufShutdowns = 0;
    // Raised by the maker and not by the constructor, so delegates that tests build on the stack
    // leave it alone. A value of 1 after a launch therefore means the native init asked for one
    // application.
    static int made;
    // The override raises this for stack-built delegates as well, including the one the fixture
    // uses for cleaning up. Setup does not zero it, so a test that reads it has to zero it first.
    static int madeShutdowns;  // of the delegates the natives made

  protected:
    // Replaces the real step because protobuf's library shutdown is final for the process:
    // messages used by a later test would then touch freed data. Both counters go up, one for the
    // object and one that can still be read after the object is deleted.
    void shutdownProtobuf() override {
        ++protobufShutdowns;
        ++madeShutdowns;
    }
};
int TestAppDelegate::made = 0;
int TestAppDelegate::madeShutdowns = 0;

// Handed to the application layer as a plain function pointer, which is why it has no captures and
// counts through a static. The object it returns is later deleted through the engine's application
// pointer, either by the destroy native or by the fixture.
AppDelegate* makeTestApplication() {
    ++TestAppDelegate::made;
    return new TestAppDelegate();
}

// Order matters on both sides of a test. Setup puts folders, paths, the updater and the maker in
// place before the native init runs, and a test may still change the device facts or writable path
// until it calls startJava.
class AppDelegateTest : public BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // The recorder is shared by the whole process, so what an earlier test played or suspended
        // would otherwise still show in this one.
        soundkit::SoundKitRecorder::instance().reset();
        // The package's files: the generated layouts and pictures under the
        // resource manager's base folder "data", beside the two start banks.
        fs::create_directories(_root.path() + "data");
        // Links each generated entry into this test's own folder instead of copying it. The data
        // folder has to exist before the first link is made, which is why it is created just
        // above.
        for (const fs::directory_entry& entry : fs::directory_iterator(ZOV_GENERATED_ASSETS)) {
            fs::create_symlink(entry.path(), _root.path() + "data/" + entry.path().filename().string());
        }
        _root.write("data/music/Init.bnk", "bank");
        _root.write("data/music/Music.bnk", "bank");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Both paths are set before any launch, because the launch reads its resources from the
        // first and runs its version check on the second. Pointing them at temporary folders keeps
        // the emptying done by that check away from real files.
        files->setResourcePath(_root.path());
        files->setWritablePath(_writable.path());
        LogoSceneLayer::setUpdater(&_updater);
        // From here on, an application made by the native init is the test delegate, so even a
        // teardown started from the Java side skips the real protobuf shutdown.
        app::setApplicationMaker(&makeTestApplication);
        TestAppDelegate::made = 0;
        // These facts reach the launch through systemInfo. The version code 120 and name 1.2.0 are
        // also what the version check compares with the stored pair, so the parameterised cases
        // further down depend on these exact values.
        _device.channel = "desktop";
        _device.versionCode = "120";
        _device.versionName = "1.2.0";
        _device.model = "test";
        _device.os = "Linux";
        _device.carrier = "00";
        _device.ip = "127.0.0.1";
        _device.wifi = true;
    }

    // Runs the application's own teardown first, then destroys what that leaves behind, and
    // finally drains what the bridge's last frames may have started. Destroying singletons earlier
    // could let the application's teardown make some of them again.
    void TearDown() override {
        // A test may already have ended the application; the pointer is then null and the delete
        // does nothing. It goes before the cleaning delegate below is built, so the two do not
        // overlap.
        delete engine::Application::getInstance();
        {
            // A separate delegate runs the teardown steps even when the test launched nothing. The
            // inner scope ends its life before the remaining singletons are destroyed.
            TestAppDelegate cleaner;
            cleaner.uninit();
        }
        // The sound system is ended while its recorder still holds the test's state; resetting the
        // recorder first would leave the calls made by this ending in the next test's record.
        kitSoundSystem()->Term();
        soundkit::SoundKitRecorder::instance().reset();
        // Asking exists() first matters, since instance() would make a manager just for it to be
        // destroyed a few lines later. The top layer's children are removed while the manager is
        // still there for their cleanup to use.
        if (GuiManager::exists()) {
            if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
                top->removeAllChildrenWithCleanup(true);
            }
        }
        GuiManager::destroy();
        engine::NodeLoaderLibrary::destroyInstance();
        // The updater is a member of this fixture, so the pointer to it has to be withdrawn before
        // the fixture is destroyed. The maker is withdrawn with it, so other tests in the program
        // do not get this file's delegate.
        LogoSceneLayer::setUpdater(nullptr);
        app::setApplicationMaker(nullptr);
        CCNotificationManager::destroyNotificationManager();
        BattleControl::destroy();
        FriendManager::destroy();
        NetErrorManager::destroy();
        userLogoManager::destroy();
        LoginSecretStore::destroyInstance();
        // The settings are a global value that a launch fills from a key file; an empty value
        // keeps one test's keys from being seen by the next.
        app::setPublisherSettings(app::PublisherSettings());
        BridgeFixture::TearDown();
        // The bridge's last frames may enter a queued start-up scene, which
        // starts the zone file's download again: its worker must not outlive
        // the test (it writes the downloader's statics).
        Zov::HttpDownloadService::destroy();
        // Comes last, because the steps above can still leave autoreleased objects in the pool,
        // and those should be released within the test that made them.
        engine::AutoreleasePool::getCurrent()->clear();
    }

    // The Java side starts: the device facts arrive, then the GL surface.
    void startJava(int width, int height) {
        // The wait lets the posted device facts be handled before the launch starts. Without it
        // the launch could run its version check or pick its writable path before the version and
        // SD-card answers are there.
        maker->systemInfo(_device);
        maker->waitIdle();
        nativeInit(width, height);
    }
    // Calls the exported function through a pointer of exactly this signature, as Java would; the
    // cast is not checked, so a change to the native's parameters has to be repeated here. A
    // failed ASSERT only leaves this helper, and the calling test goes on. Called a second time,
    // it stands for a lost GL context.
    void nativeInit(int width, int height) {
        using Init = void (*)(jni::JNIEnv*, jni::jclass, jni::jint, jni::jint);
        auto init = reinterpret_cast<Init>(jvm.findNative(kRenderer, "nativeInit"));
        ASSERT_NE(nullptr, init) << "the renderer's native init is exported";
        platform::FakeJvm::NativeFrame frame(jvm);
        init(frame.env(), frame.classRef(kRenderer), width, height);
    }
    // Serves the natives that take nothing but the environment and the class, such as pause,
    // resume, low memory and destroy. A native with further parameters needs its own helper with a
    // matching pointer type.
    void callNative(const char* name) {
        using Plain = void (*)(jni::JNIEnv*, jni::jclass);
        auto fn = reinterpret_cast<Plain>(jvm.findNative(kRenderer, name));
        ASSERT_NE(nullptr, fn) << name;
        platform::FakeJvm::NativeFrame frame(jvm);
        fn(frame.env(), frame.classRef(kRenderer));
    }
    void focusChanged(bool hasFocus) {
        using Focus = void (*)(jni::JNIEnv*, jni::jclass, jni::jboolean);
        auto fn = reinterpret_cast<Focus>(jvm.findNative(kRenderer, "nativeOnWindowFocusChanged"));
        ASSERT_NE(nullptr, fn);
        platform::FakeJvm::NativeFrame frame(jvm);
        fn(frame.env(), frame.classRef(kRenderer), hasFocus ? jni::JNI_TRUE : jni::JNI_FALSE);
    }
    // Gives back whether the native took the key. It uses EXPECT with an early return because
    // ASSERT can be used only in functions that return void, and a missing export should fail the
    // test rather than call a null pointer.
    bool keyDown(int key) {
        using Key = jni::jboolean (*)(jni::JNIEnv*, jni::jclass, jni::jint);
        auto fn = reinterpret_cast<Key>(jvm.findNative(kRenderer, "nativeKeyDown"));
        EXPECT_NE(nullptr, fn);
        if (fn == nullptr) {
            return false;
        }
        platform::FakeJvm::NativeFrame frame(jvm);
        return fn(frame.env(), frame.classRef(kRenderer), key) != jni::JNI_FALSE;
    }
    // Advances engine time by a fixed 1/30 s per turn, whatever the real clock does, so delays can
    // be counted in frames: 6 frames are 0.2 s and 20 are about 0.67 s.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_director->mainLoop(1.0f / 30);
        }
    }

    // Where the first log line holding the text is; -1 when none.
    long logIndex(const std::string& text) const {
        for (size_t i = 0; i < m_log.size(); ++i) {
            if (m_log[i].find(text) != std::string::npos) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
    // The names of the maker's Java methods called, in order.
    std::vector<std::string> makerCalls() const {
        std::vector<std::string> out;
        for (const platform::JavaCallRecord& r : maker->calls().all()) {
            out.push_back(r.method);
        }
        return out;
    }
    std::vector<platform::JavaCallRecord> makerCallsOf(const std::string& method) const {
        std::vector<platform::JavaCallRecord> out;
        for (const platform::JavaCallRecord& r : maker->calls().all()) {
            if (r.method == method) {
                out.push_back(r);
            }
        }
        return out;
    }
    // Looks at the entry itself without following it, so a dangling link still counts as present.
    // The error code keeps a missing parent folder from throwing.
    bool exists(const std::string& relative) const {
        std::error_code ec;
        return fs::exists(fs::symlink_status(_writable.path() + relative, ec));
    }
    static soundkit::SoundKitRecorder& kit() { return soundkit::SoundKitRecorder::instance(); }

    // Both folders belong to the fixture object, so they outlast TearDown and are still there
    // while the teardown steps save or close files.
    TempDir _root;
    TempDir _writable;
    IdleUpdater _updater;
    platform::FakeMakerPlatform::DeviceInfo _device;
};

TEST_F(AppDelegateTest, LoadHookAnswersTheVersionOnceTheBridgeHasTheVmAndTheObserver) {
    // The bridge fixture has already connected the platform, so the observer and the machine
    // pointer are taken away first; otherwise the checks below would pass even if the hook set
    // neither.
    ObPlatform::GetInstance()->shutdown();
    platform::JniSupport::setJavaVM(nullptr);
    ASSERT_EQ(nullptr, ObPlatform::GetInstance()->GetObserver());

    // 65540 is 0x00010004, the value of JNI_VERSION_1_4. A load hook has to answer with a JNI
    // version the machine supports, or the library is refused.
    EXPECT_EQ(65540, JNI_OnLoad(jvm.vm(), nullptr));
    EXPECT_EQ(&GlobalCallback::instance(), ObPlatform::GetInstance()->GetObserver());
    EXPECT_EQ(jvm.vm(), platform::JniSupport::getJavaVM());
    EXPECT_TRUE(logged("C++ JNI_OnLoad"));
}

TEST_F(AppDelegateTest, TheFirstNativeInitLaunchesIntoTheStartUpScene) {
    // The design width is fixed at 640 and the height follows the window's shape: 640 * 1280 / 720
    // is 1137.8, 640 * 1024 / 768 is 853.3 and 640 * 1024 / 600 is 1092.3. The first two end at
    // 1136 and 960, while the third lies between those figures' limits and just loses its
    // fraction.
    struct Case {
        int width;
        int height;
        int designHeight;
    } cases[] = {
        {720, 1280, 1136},  // 1137 lowered
        {768, 1024, 960},   // 853 raised
        {600, 1024, 1092},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(c.designHeight,
                  AppDelegate::designHeightFor(static_cast<float>(c.width), static_cast<float>(c.height)));
    }
    const Case& launched = cases[0];
    startJava(launched.width, launched.height);

    ASSERT_NE(nullptr, dynamic_cast<AppDelegate*>(engine::Application::getInstance()));
    EXPECT_EQ(1, TestAppDelegate::made);
    engine::GLView* view = m_director->getOpenGLView();
    EXPECT_EQ(720.0f, view->getFrameSize().width);
    EXPECT_EQ(1280.0f, view->getFrameSize().height);
    EXPECT_EQ(640.0f, view->getDesignResolutionSize().width);
    EXPECT_EQ(1136.0f, view->getDesignResolutionSize().height);
    EXPECT_TRUE(m_director->hasOpenGLView());
    EXPECT_DOUBLE_EQ(1.0 / 30, m_director->getAnimationInterval());
    EXPECT_EQ(engine::Director::Projection::TWO_D, m_director->getProjection());
    EXPECT_EQ(GameState::Null, GameState::get());
    const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
    EXPECT_NE(paths.end(), std::find(paths.begin(), paths.end(), _root.path() + "data/music/"));
    // The scene's name is known as soon as the init returns, but its start-up screen is checked
    // only after two frames, once the director has had the chance to run the queued scene.
    EXPECT_EQ("LoginScene", GuiManager::instance()->getCurSceneName());
    EXPECT_EQ(1u, m_director->getKeypadDispatcher()->getDelegateCount());
    EXPECT_FALSE(gameconfig::instance()->getuuid().empty());
    EXPECT_GT(gameconfig::instance()->getGameEnterTime(), 0u);
    EXPECT_TRUE(logged("DesignResolutionSize: 640.000000, 1136"));
    EXPECT_TRUE(logged("WinSize: 720.000000 1280.000000"));
    EXPECT_TRUE(logged("VisibleSize: 640.000000 1136.000000"));

    frames(2);
    EXPECT_TRUE(LogoSceneLayer::isOpen()) << "the start-up screen is on the running scene";
}

TEST_F(AppDelegateTest, EveryWindowSizeGetsItsDesignHeightFromTheLaunch) {
    const struct {
        int width;
        int height;
        float designHeight;
    } cases[] = {{768, 1024, 960.0f}, {600, 1024, 1092.0f}};
    // Launches without the native init: the frame size is set on the view directly and a stack
    // delegate's launch method is called, so each size gets a full launch and the delegate is gone
    // before the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        m_director->getOpenGLView()->setFrameSize(static_cast<float>(c.width), static_cast<float>(c.height));
        TestAppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(640.0f, m_director->getOpenGLView()->getDesignResolutionSize().width);
        EXPECT_EQ(c.designHeight, m_director->getOpenGLView()->getDesignResolutionSize().height);
    }
}

TEST_F(AppDelegateTest, InitRunsItsStepsInOrderAndEachLeavesItsService) {
    startJava(720, 1280);
    // Each entry is a piece of log text, and the lines without a number pin down work that happens
    // between or inside numbered steps. Adding a step to the launch, or moving one, means changing
    // this list as well.
    const char* const order[] = {
        "init 1: random seed",
        "init: publisher settings",
        "init 2: SD-card path",
        "mUpdateResourcePath:",  // inside the version check
        "init 3: version check",
        "init 4: city-robbing handler",
        "game init ",
        "mBaseResourcePath:",  // the resource manager's own line
        "init 6: resource manager",
        "init 7: download service",
        "init 8: update node",
        "init 9: panel registry",
        "init 10: sound system (started)",
        "init 11: Lua modules",
        "init 12: keyframe hook and animation nodes",
        "init 13: particle loader",
        "init: session listeners",
    };
    long last = logIndex("game applicationDidFinishLaunching ");
    ASSERT_GE(last, 0);
    for (const char* step : order) {
        const long at = logIndex(step);
        EXPECT_GT(at, last) << step << " comes after the step before it";
        // Taking the maximum keeps one missing step from spoiling the rest: its index of -1 fails
        // its own check, and the next step is still compared with the last one found.
        last = std::max(last, at);
    }

    EXPECT_NE(nullptr, MainCmdHandlerRegisterMgr::instance()->robHandler());
    EXPECT_TRUE(Zov::ResourceManager::exists());
    EXPECT_TRUE(Zov::HttpDownloadService::exists());
    ASSERT_NE(nullptr, GetUpdateNode());
    EXPECT_TRUE(GetUpdateNode()->isRunning()) << "its per-frame update is scheduled";
    // An exact count of the registered panel creators, so registering one more or one fewer panel
    // in the launch has to change this number too.
    EXPECT_EQ(423u, GuiManager::instance()->getCreatorCount());
    EXPECT_NE(nullptr, GuiManager::instance()->getTopUILayer());
    EXPECT_TRUE(kitSoundSystem()->started());
    EXPECT_TRUE(kit().soundUp());
    EXPECT_GT(kit().hookAllocations(), 0u) << "the kit's pools come from the game's allocation hooks";

    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // The checks are written as Lua asserts: a missing table or function raises an error in the
    // chunk, which then does not report 0.
    EXPECT_EQ(0, lua->executeString("assert(type(cjson) == 'table' and type(zlib) == 'table')"))
        << "the engine's own extensions";
    EXPECT_EQ(0, lua->executeString("assert(type(GDController:instance():getStep(1)) == 'number')"));
    EXPECT_EQ(0, lua->executeString("assert(type(CCBAnimationManager.runAnimationsForSequenceNamed) == "
                                    "'function')"))
        << "the layout reader's bindings";
    EXPECT_EQ(0,
              lua->executeString("assert(type(pb.encode) == 'function' and type(pb.decode) == 'function')"));

    EXPECT_NE(nullptr, dynamic_cast<AnimateExtendDelegate*>(engine::AnimationManager::getExtensionHook()));
    ASSERT_TRUE(AnimateActionManager::exists());
    EXPECT_NE(nullptr, AnimateActionManager::instance()->getLoaderLibrary());
    EXPECT_NE(nullptr, AnimateActionManager::instance()->getKindLoader("CardAnimateNode"))
        << "every area's kinds";
    // A library made after the launch has the particle loader without asking.
    engine::NodeLoaderLibrary* fresh = engine::NodeLoaderLibrary::createDefault();
    EXPECT_NE(nullptr,
              dynamic_cast<ParticleSystemExtLoader*>(fresh->getNodeLoader("CCParticleSystemQuadExt")));
    EXPECT_NE(nullptr, fresh->getNodeLoader("CCSprite"));
}

TEST_F(AppDelegateTest, AnSdCardAnswerBecomesTheWritablePath) {
    TempDir card;
    // Has to be set before startJava, which sends the facts. The fixture has already chosen
    // another writable path, so finding the card's path afterwards shows that the launch replaced
    // it.
    _device.sdCardPath = card.path();
    startJava(720, 1280);
    EXPECT_EQ(card.path(), engine::FileUtils::getInstance()->getWritablePath());
    EXPECT_TRUE(logged("mUpdateResourcePath:" + card.path()));
}

TEST_F(AppDelegateTest, NoSdCardKeepsTheEnginesWritablePath) {
    startJava(720, 1280);
    EXPECT_EQ(_writable.path(), engine::FileUtils::getInstance()->getWritablePath());
    EXPECT_TRUE(logged("init 2: SD-card path (none)"));
}

TEST_F(AppDelegateTest, TheLaunchReadsThePublisherKeysFromThePrivateFolderAndKeepsThemSecret) {
    // The private folder holds the writable one, as on the phone.
    engine::FileUtils::getInstance()->setWritablePath(_writable.path() + "files/");
    // Written one level above the writable path set just before. This is a first start, whose
    // version check empties the writable folder, so a key file kept inside it would be gone after
    // the launch.
    _writable.write(AppDelegate::kPublisherKeyFile,
                    "platform_app_key=PLATFORMKEY0001\nchat_app_key=chatkey0123\n");
    startJava(720, 1280);
    EXPECT_EQ("PLATFORMKEY0001", app::publisherSettings().platformAppKey);
    EXPECT_EQ("chatkey0123", app::publisherSettings().chatAppKey);
    EXPECT_TRUE(logged("init: publisher settings (key file read)"));
    EXPECT_TRUE(exists(AppDelegate::kPublisherKeyFile)) << "the first start's version check stays in files/";
    for (const std::string& line : m_log) {
        EXPECT_EQ(std::string::npos, line.find("PLATFORMKEY0001")) << line;
        EXPECT_EQ(std::string::npos, line.find("chatkey0123")) << line;
    }
}

TEST_F(AppDelegateTest, AKeyFileInTheUpdateDirectoryIsNeverRead) {
    // Where a download could have put one, in the SDK's folder or at the top.
    engine::FileUtils::getInstance()->setWritablePath(_writable.path() + "files/");
    // These files are still on disk when the settings are read, since that step comes before the
    // version check that empties the folder. The empty key below therefore shows that the places
    // were not consulted, not that the files had already been deleted.
    _writable.write(std::string("files/") + AppDelegate::kPublisherKeyFile, "platform_app_key=FROMUPDATE\n");
    _writable.write(std::string("files/trel/") + AppDelegate::kPublisherKeyFile,
                    "platform_app_key=FROMUPDATE\n");
    startJava(720, 1280);
    EXPECT_EQ("", app::publisherSettings().platformAppKey);
    EXPECT_TRUE(logged("init: publisher settings (no key file)"));
}

// The rule behind the table: drop trailing slashes, then drop the last name and keep the slash
// before it. "/tmp/run/writable//" first becomes "/tmp/run/writable" and then "/tmp/run/". With no
// slash left, as for "writable/", the answer is empty. No fixture is needed, as the function works
// on the text alone.
TEST(AppDelegatePaths, ThePrivateFolderHoldsTheWritablePath) {
    const struct {
        const char* writable;
        const char* folder;
    } cases[] = {
        {"/data/data/pkg/files/", "/data/data/pkg/"},
        {"/data/data/pkg/files", "/data/data/pkg/"},
        {"/tmp/run/writable//", "/tmp/run/"},
        {"/writable/", "/"},
        {"writable/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.folder, AppDelegate::privateFolderOf(c.writable)) << c.writable;
    }
}

// One start of the application as the version check sees it: what the previous start stored and
// whether the writable files should be emptied. The stored code is read only when the stored name
// is not null.
struct VersionCase {
    const char* what;
    const char* storedName;  // null: never stored
    const char* storedCode;
    bool empties;
};

// Adds the parameter to the full fixture, so each case goes through a complete launch with its own
// folders instead of calling the version check directly.
class LaunchVersionCheckTest : public AppDelegateTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(LaunchVersionCheckTest, EmptiesTheWritablePathOnlyAfterAnUpdate) {
    const VersionCase& c = GetParam();
    // Three kinds of file are laid down before the launch: two that an update makes stale and one
    // under the publisher SDK's folder, which has to outlive the emptying in every case.
    _writable.write("update/a.fo", "pack");
    _writable.write("scripts/main.lua", "script");
    _writable.write("TrelSDK/session.dat", "sdk");
    if (c.storedName != nullptr) {
        // The pair is flushed to disk before the instance is dropped, because the launch should
        // meet it as stored data and not as values left in memory.
        engine::UserDefault::getInstance()->setStringForKey("app_version", c.storedName);
        engine::UserDefault::getInstance()->setStringForKey("app_code", c.storedCode);
        engine::UserDefault::getInstance()->flush();
        engine::UserDefault::destroyInstance();  // read again by the launch, as on a new start
    }
    // A remembered login is put in place as well, because the version check also decides its fate:
    // it is cleared together with the files and kept when the version is unchanged.
    userLogoManager::instance()->addThirdPlatdata(7, "player-one", 2, 99, "mac", "act", 1, "tok", "phone",
                                                  "imei", "1.2.3.4");
    startJava(720, 1280);
    EXPECT_EQ(!c.empties, exists("update/a.fo"));
    EXPECT_EQ(!c.empties, exists("scripts/main.lua"));
    EXPECT_TRUE(exists("TrelSDK/session.dat")) << "the publisher SDK's files stay";
    EXPECT_TRUE(fs::is_directory(_writable.path() + "update")) << "folders stay";
    EXPECT_EQ(c.empties ? "" : "player-one", userLogoManager::instance()->account());
    // Dropping the instance forces the next read to come from disk, so the two checks below prove
    // that the launch saved the new version. Without that, the next start would count as an update
    // and empty the folder again.
    engine::UserDefault::destroyInstance();  // as the next start reads them
    EXPECT_EQ("1.2.0", engine::UserDefault::getInstance()->getStringForKey("app_version", "(none)"));
    EXPECT_EQ("120", engine::UserDefault::getInstance()->getStringForKey("app_code", "(none)"));
}

// Same name with code 119 against the device's 120 counts as an update, so the code alone is
// enough to cause the emptying. Only the case where both values match leaves the files in place.
INSTANTIATE_TEST_SUITE_P(Starts, LaunchVersionCheckTest,
                         ::testing::Values(VersionCase{"first start", nullptr, nullptr, true},
                                           VersionCase{"a new code under the same name", "1.2.0", "119",
                                                       true},
                                           VersionCase{"unchanged", "1.2.0", "120", false}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so the
                             // rest is left out: "first start" becomes "firststart". Descriptions
                             // have to stay different after this, as the names must be unique.
                             for (const char* p = info.param.what; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     name += *p;
                                 }
                             }
                             return name;
                         });

TEST_F(AppDelegateTest, TheBackgroundStopsTheFramesSchedulesTheRemindersAndQuietsTheSound) {
    // The row's text is full of percent signs on purpose: passed on as a format string, "%s" and
    // "%n" would read arguments that do not exist. The test wants the text to reach Java
    // unchanged.
    ZovTest::loadTable(tbx::push_main(), R"(
        datas { tbxid: 6 id: 6 pushTxt: "主公，100% 的体力在等你 %s%n" pushTime: 7200 tips: "" }
        datas { tbxid: 7 id: 7 pushTxt: "吃包子啦" pushTime: 0 tips: "" })");
    // The meals of the next two days are always ahead: their reminders come.
    ZovTest::loadTable(tbx::global_timemain(), R"(
        datas { tbxid: 11 id: 11 systemName: "" time: "12,0" time_txt: "" value: "" }
        datas { tbxid: 13 id: 13 systemName: "" time: "18,0" time_txt: "" value: "" })");
    startJava(720, 1280);
    ASSERT_TRUE(kitSoundSystem()->started());
    // The launch makes Java calls of its own; clearing them lets the order and the last call below
    // speak for the pause alone. The reference time is zeroed for the same reason, so any value
    // above 0 comes from the pause.
    maker->calls().clear();
    GameTime::instance()->setLastHeatBeatTipTime(0);

    callNative("nativeOnPause");
    maker->waitIdle();

    EXPECT_FALSE(m_director->isAnimating());
    EXPECT_TRUE(kit().suspended());
    EXPECT_GT(GameTime::instance()->lastHeatBeatTipTime(), 0u) << "the moment of leaving is the reference";
    const std::vector<platform::JavaCallRecord> pushes = makerCallsOf("pushMessage");
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ("主公，100% 的体力在等你 %s%n", pushes[0].text(0)) << "the row's text, never a format";
    EXPECT_EQ(7200, pushes[0].integer(1));
    EXPECT_EQ(6, pushes[0].integer(2));
    // Then the session data's own reminders, the bun meals in their order.
    std::vector<int64_t> meals;
    // The first push is the table's row and is skipped. The filter on five arguments and an
    // identifier from 9 up picks out the meals: two meal times over two days give four reminders,
    // 9 to 12.
    for (size_t i = 1; i < pushes.size(); ++i) {
        if (pushes[i].args.size() == 5 && pushes[i].integer(4) >= 9) {
            meals.push_back(pushes[i].integer(4));
        }
    }
    EXPECT_EQ((std::vector<int64_t>{9, 10, 11, 12}), meals);
    const std::vector<std::string> calls = makerCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("startLocNoticeService", calls.back()) << "the notice service starts last";
    EXPECT_TRUE(logged("applicationDidEnterBackground"));

    // Frames do nothing while in the background.
    const unsigned before = m_director->getTotalFrames();
    frames(3);
    EXPECT_EQ(before, m_director->getTotalFrames());
}

TEST_F(AppDelegateTest, TheForegroundWakesTheSoundResumesTheFramesAndRunsTheTopLayersChecks) {
    // The shell's UI answers with a top UI layer that counts its checks,
    // installed before the launch installs the shell's own.
    struct Services : app::ShellUiServices {
        TopUILayerBase* createTopUILayer() override { return MainTest::RecordingTopUILayer::create(); }
    };
    // Static, because the manager keeps a pointer to it and the fixture's teardown still uses the
    // manager after the test body ends. The pointer is withdrawn on the last line too.
    static Services services;
    GuiManager::instance()->setServices(&services);
    startJava(720, 1280);
    auto* top = dynamic_cast<MainTest::RecordingTopUILayer*>(GuiManager::instance()->getTopUILayer());
    ASSERT_NE(nullptr, top);
    callNative("nativeOnPause");
    // The native already stopped the animation; pausing the director as well puts both states in
    // place, so the resume has to undo both of them to pass.
    m_director->pause();

    callNative("nativeOnResume");

    EXPECT_TRUE(m_director->isAnimating());
    EXPECT_FALSE(m_director->isPaused());
    EXPECT_FALSE(kit().suspended());
    EXPECT_TRUE(gameconfig::instance()->getBackgroundToExit());
    EXPECT_EQ(1, top->hdInstallChecks);
    EXPECT_EQ(1, top->refreshTokenChecks);
    EXPECT_LT(logIndex("applicationDidEnterBackground"), logIndex("applicationWillEnterForeground"));

    // A second background logs the time since the game was entered.
    callNative("nativeOnPause");
    EXPECT_TRUE(logged("s in the game"));
    GuiManager::instance()->setServices(nullptr);  // the services go with the test
}

TEST_F(AppDelegateTest, TheForegroundRefreshesATokenOnlyAfterMoreThanFiveMinutesAway) {
    // The limit is strict: 301 s away refreshes the token and 300 s does not. An away time of 0
    // marks the row whose reference lies ahead of the clock, where an unguarded unsigned
    // subtraction would wrap to a huge time away and refresh wrongly.
    const struct {
        const char* what;
        bool authorised;
        uint64_t awaySeconds;
        bool refreshes;
    } cases[] = {
        {"301 s away", true, 301, true},
        {"300 s away", true, 300, false},
        {"no authorisation", false, 1000, false},
        {"a clock that went back", true, 0, false},
    };
    startJava(720, 1280);
    frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts without a login, so the authorised rows add one and the other really has
        // none, whatever the row before it left.
        userLogoManager::instance()->clearLogoCache();
        if (c.authorised) {
            userLogoManager::instance()->add_Vn_ThirdPlatdata(1, "tok-a", "tok-p", "", "open-1", 0, "pf",
                                                              "pfk", "app", "key", "offer");
        }
        sdk->calls().clear();
        callNative("nativeOnPause");
        GameTime* clock = GameTime::instance();
        const uint64_t now = clock->GetServerMSTime();
        // Time away, or a reference ahead of the clock.
        clock->setLastHeatBeatTipTime(c.awaySeconds > 0 ? now - c.awaySeconds * 1000 : now + 60000);
        m_log.clear();
        callNative("nativeOnResume");
        EXPECT_TRUE(logged("diffTime "));
        // The refresh is delayed, so it is looked for twice: nothing after 6 frames (0.2 s), then
        // the call, where one is due, after 12 more (0.6 s in all). The wait before each count
        // lets calls still queued for the SDK be recorded.
        frames(6);  // 0.2 s: not yet
        sdk->waitIdle();
        EXPECT_EQ(0u, sdk->calls().count("ObLoginWithLocalInfo"));
        frames(12);
        sdk->waitIdle();
        EXPECT_EQ(c.refreshes ? 1u : 0u, sdk->calls().count("ObLoginWithLocalInfo"));
        EXPECT_EQ(c.refreshes, logged("TopUILayer::scheduleLocalRefresh()"));
    }
}

TEST_F(AppDelegateTest, TheForegroundSendsAChatAppPlayerWithoutTheAppBackToTheLoginScreen) {
    // The login data's platform 2 is the chat app, which the SDK itself numbers 1. The last row
    // shows that a missing chat app does not concern a player who came in through another
    // platform.
    const struct {
        int platform;
        bool installed;
        bool back;
    } cases[] = {{2, false, true}, {2, true, false}, {1, false, false}};
    startJava(720, 1280);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.platform) + (c.installed ? " installed" : " missing"));
        // Starts each row from the same scene, as a row that sends the player back ends in
        // EnterGame and would make the next row's check for LoginScene fail.
        GuiManager::instance()->switchToScene("LoginScene");
        frames(2);
        sdk->setInstalled(1, c.installed);  // the chat app is the SDK's platform 1
        userLogoManager::instance()->add_Vn_ThirdPlatdata(c.platform, "tok-a", "tok-p", "", "open-1", 0, "pf",
                                                          "pfk", "app", "key", "offer");
        // Notices left waiting by an earlier row would otherwise be taken for this row's own
        // message.
        notifymanager::instance()->clear();
        callNative("nativeOnPause");
        callNative("nativeOnResume");
        bool toasted = false;
        for (const auto& entry : notifymanager::instance()->waiting()) {
            toasted = toasted || entry.text == "没有安装岚聊";
        }
        EXPECT_EQ(c.back, toasted);
        // Brackets the delayed return: still in place after 20 frames (about 0.67 s), and moved,
        // where that is due, after 40 (about 1.33 s). The message itself is expected at once,
        // before any frame runs.
        frames(20);  // 0.67 s: still here
        EXPECT_EQ("LoginScene", GuiManager::instance()->getCurSceneName());
        frames(20);
        EXPECT_EQ(c.back ? "EnterGame" : "LoginScene", GuiManager::instance()->getCurSceneName());
    }
}

TEST_F(AppDelegateTest, LosingTheFocusDropsOnlyAConnectionUnderWay) {
    // The idle state has no connection to drop, so it gives no disconnect message, while the three
    // others do. All four rows end in the idle state and with the sound suspended.
    struct Case {
        GameState::State state;
        bool disconnects;
    } cases[] = {{GameState::Null, false},
                 {GameState::FlServer, true},
                 {GameState::GateLogin, true},
                 {GameState::Run, true}};
    startJava(720, 1280);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        m_log.clear();
        GameState::set(c.state);
        focusChanged(false);
        EXPECT_TRUE(logged("applicationWillResignActive"));
        EXPECT_EQ(c.disconnects, logged("进入休眠之前，断开连接"));
        EXPECT_EQ(GameState::Null, GameState::get());
        EXPECT_TRUE(kit().suspended()) << "the sound is quiet in every state";

        focusChanged(true);
        EXPECT_TRUE(logged("applicationDidBecomeActive"));
        EXPECT_FALSE(kit().suspended());
    }
}

TEST_F(AppDelegateTest, AMemoryWarningDropsTheSpriteFramesNothingUses) {
    startJava(720, 1280);
    frames(1);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFrame(engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 2, 2), false,
                                                      engine::Vec2(), engine::Size(2, 2)),
                          "unused.png");
    engine::SpriteFrame* held = engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 2, 2), false,
                                                            engine::Vec2(), engine::Size(2, 2));
    // The extra reference has to be taken before the pool is cleared. After that the cache alone
    // holds the first frame, while this one also has the test as an owner, and that difference
    // decides which is dropped.
    held->retain();
    cache->addSpriteFrame(held, "held.png");
    engine::AutoreleasePool::getCurrent()->clear();  // only the cache holds "unused.png" now

    callNative("nativeOnLowMemory");

    EXPECT_EQ(nullptr, cache->findSpriteFrame("unused.png"));
    EXPECT_EQ(held, cache->findSpriteFrame("held.png"));
    held->release();
}

TEST_F(AppDelegateTest, ASecondNativeInitReloadsAndGoesBackToTheLoginScreenOnlyFromInsideTheGame) {
    startJava(720, 1280);
    frames(1);
    int foregroundEvents = 0;
    engine::Node* watcher = engine::Node::create();
    watcher->retain();
    // The callback writes to a local variable by reference, so the observer has to be removed
    // before the test ends. The watcher is retained because no scene owns it and a pool clear
    // during the frames would free it.
    engine::NotificationCenter::getInstance()->addObserver(
        watcher, "event_come_to_foreground", [&foregroundEvents](engine::Ref*) { ++foregroundEvents; });
    engine::Application* launched = engine::Application::getInstance();
    // The two scenes outside the game stay as they are, and SelectZone, which counts as inside it,
    // leads back to EnterGame. The other effects of the reload are expected in all three rows.
    const struct {
        const char* scene;
        const char* after;  // the scene once the return has run
    } cases[] = {
        {"LoginScene", "LoginScene"},
        {"EnterGame", "EnterGame"},
        {"SelectZone", "EnterGame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        GuiManager::instance()->switchToScene(c.scene);
        frames(2);
        ASSERT_EQ(c.scene, GuiManager::instance()->getCurSceneName());
        // The counters belong to the engine and keep growing from row to row, so each row notes
        // them first and expects exactly one more.
        const unsigned reloads = engine::Application::getContextReloadCount();
        const unsigned defaults = m_director->getGLDefaultValuesCount();
        const int events = foregroundEvents;
        m_log.clear();

        nativeInit(720, 1280);

        EXPECT_EQ(reloads + 1, engine::Application::getContextReloadCount());
        EXPECT_EQ(defaults + 1, m_director->getGLDefaultValuesCount());
        EXPECT_EQ(events + 1, foregroundEvents);
        EXPECT_EQ(launched, engine::Application::getInstance()) << "the application is not made again";
        EXPECT_FALSE(logged("game applicationDidFinishLaunching")) << "nor launched again";
        frames(3);  // the return waits 0.03 s
        EXPECT_EQ(c.after, GuiManager::instance()->getCurSceneName());
    }
    engine::NotificationCenter::getInstance()->removeAllObservers(watcher);
    watcher->release();
}

TEST_F(AppDelegateTest, TheBackKeyAsksWhetherToQuitAndTheMenuKeyDoesNothing) {
    startJava(720, 1280);
    frames(1);
    // Android's code for the menu key is 82 and for the back key 4; 24 is volume up. The menu key
    // is reported as handled although nothing opens, whereas volume up is left to the system by
    // the false answer.
    EXPECT_TRUE(keyDown(82));
    EXPECT_EQ(nullptr, QuitGameLayer::current());

    EXPECT_TRUE(keyDown(4));
    ASSERT_NE(nullptr, QuitGameLayer::current());
    EXPECT_EQ(0, QuitGameLayer::current()->type);
    EXPECT_TRUE(logged("keyBackClicked"));
    EXPECT_FALSE(keyDown(24)) << "other keys stay with the activity";
    QuitGameLayer::close();
}

TEST_F(AppDelegateTest, TouchesFromTheRendererReachTheEnginesDispatcherInDesignPoints) {
    startJava(720, 1280);
    frames(1);
    // Rounds to whole points, so small floating-point errors in the scaling do not decide the
    // result. Returning true claims the touch, which the later "ended" entry depends on.
    struct Recorder : engine::TouchDelegate {
        std::vector<std::string> seen;
        bool ccTouchBegan(engine::Touch* touch) override {
            const engine::Vec2 at = touch->getLocation();
            seen.push_back("began " + std::to_string(static_cast<int>(std::lround(at.x))) + " " +
                           std::to_string(static_cast<int>(std::lround(at.y))));
            return true;
        }
        void ccTouchEnded(engine::Touch*) override { seen.push_back("ended"); }
    } recorder;
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    touches->addTargetedDelegate(&recorder, -1000, true);
    using Touch = void (*)(jni::JNIEnv*, jni::jclass, jni::jint, jni::jfloat, jni::jfloat);
    auto begin = reinterpret_cast<Touch>(jvm.findNative(kRenderer, "nativeTouchesBegin"));
    auto end = reinterpret_cast<Touch>(jvm.findNative(kRenderer, "nativeTouchesEnd"));
    ASSERT_NE(nullptr, begin);
    ASSERT_NE(nullptr, end);
    {
        platform::FakeJvm::NativeFrame frame(jvm);
        // The frame's middle, in frame pixels from the top left.
        begin(frame.env(), frame.classRef(kRenderer), 0, 360.0f, 640.0f);
        end(frame.env(), frame.classRef(kRenderer), 0, 360.0f, 640.0f);
    }
    // The recorder lives on the stack, so it has to leave the dispatcher before the test returns.
    touches->removeDelegate(&recorder);
    EXPECT_EQ((std::vector<std::string>{"began 320 568", "ended"}), recorder.seen)
        << "the middle of a 720 x 1280 frame is the middle of the 640 x 1136 design";
}

// Every step of the teardown with the singleton it deletes, in order.
struct TeardownStep {
    // The number as the teardown's log prints it, which ties an entry to its line. The function
    // beside it has to look without making anything, or asking would create the singleton it asks
    // about.
    int number;
    bool (*exists)();
};
// Numbers 2, 6, 14 and 15 have no entry. The session data, sound system and panel registry, which
// are 2, 6 and 15, behave differently from a plain delete and are checked separately in the tests
// below.
const TeardownStep kTeardown[] = {
    {1, [] { return Zov::WorkerThread::exists(); }},
    {3, [] { return tbx::mgr::exists(); }},
    {4, [] { return GetUpdateNode() != nullptr; }},
    {5, [] { return Zov::ResourceManager::exists(); }},
    {7, [] { return Zov::HttpDownloadService::exists(); }},
    {8, [] { return CmdHandler::exists(); }},
    {9, [] { return GameState::exists(); }},
    {10, [] { return gameconfig::exists(); }},
    {11, [] { return basedatamanager::exists(); }},
    {12, [] { return notifymanager::exists(); }},
    {13, [] { return CmdHandlerMgr::exists(); }},
    {16, [] { return AnimateActionManager::exists(); }},
    {17, [] { return LuaHandleMsg::exists(); }},
    {18, [] { return SceneMainCharacter::exists(); }},
    {19, [] { return DataPool::exists(); }},
    {20, [] { return MonsterCardManager::exists(); }},
};

TEST_F(AppDelegateTest, TeardownSkipsWhatWasNeverMadeButMakesTheSessionDataToSaveIt) {
    // What exists now was made when the program loaded, if anything.
    std::vector<bool> present;
    for (const TeardownStep& step : kTeardown) {
        // Noted before the teardown, because afterwards none is left and the reason for a
        // "skipped" line could no longer be told. Other code in the test program may have made
        // some of them.
        present.push_back(step.exists());
    }
    ASSERT_FALSE(gamedata::exists());
    TestAppDelegate app;
    app.uninit();

    // Every step keeps its number; one with nothing to delete says so.
    for (size_t i = 0; i < std::size(kTeardown); ++i) {
        const std::string line = "uninit " + std::to_string(kTeardown[i].number) + ":";
        SCOPED_TRACE(line);
        const long at = logIndex(line);
        // Has to stop the test on a missing line, as -1 turned into an unsigned index would read
        // far outside the log.
        ASSERT_GE(at, 0);
        EXPECT_EQ(!present[i],
                  m_log[static_cast<size_t>(at)].find(" skipped (none was made)") != std::string::npos)
            << m_log[static_cast<size_t>(at)];
        EXPECT_FALSE(kTeardown[i].exists());
    }
    EXPECT_TRUE(logged("uninit 2: session data"));
    EXPECT_FALSE(gamedata::exists()) << "made for its save and deleted again";
    EXPECT_TRUE(logged("uninit 6: sound system"));
    EXPECT_EQ(1, app.protobufShutdowns);
    EXPECT_TRUE(logged("uninit 15: panel registry skipped (none was made)"));
}

TEST_F(AppDelegateTest, TeardownAfterTheLaunchRunsTheTwentyStepsInOrder) {
    startJava(720, 1280);
    // The singletons a session makes later, made now so every step has one.
    Zov::WorkerThread::instance();
    tbx::mgr::instance();
    basedatamanager::instance();
    notifymanager::instance();
    LuaHandleMsg::instance();
    SceneMainCharacter::instance();
    DataPool::instance();
    // The launched application goes before the stack delegate is made, and the log is cleared
    // after that, so the lines searched below come from the one uninit call.
    delete engine::Application::getInstance();
    TestAppDelegate app;
    m_log.clear();

    app.uninit();

    // Starting at -1 lets the first step stand at index 0, while a missing step, also -1, still
    // fails. The colon in the search text keeps step 1 from being found in the lines of steps 10
    // to 19.
    long last = -1;
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE(step);
        const long at = logIndex("uninit " + std::to_string(step) + ":");
        EXPECT_GT(at, last);
        last = std::max(last, at);
    }
    for (const TeardownStep& step : kTeardown) {
        SCOPED_TRACE(step.number);
        EXPECT_FALSE(step.exists());
    }
    EXPECT_FALSE(gamedata::exists());
    EXPECT_FALSE(CardTeamManager::exists()) << "the line-ups go with the card store";
    EXPECT_EQ(nullptr, GetUpdateNode());
    EXPECT_TRUE(GuiManager::exists()) << "the registry object stays";
    EXPECT_EQ(0u, GuiManager::instance()->getCreatorCount());
    EXPECT_FALSE(kitSoundSystem()->started());
    EXPECT_TRUE(userLogoManager::exists()) << "the login cache is not the teardown's";
    EXPECT_EQ(1, app.protobufShutdowns);
}

TEST_F(AppDelegateTest, TheActivitysEndRunsTheTeardownAndTheApplicationGoes) {
    startJava(720, 1280);
    frames(1);
    // Zeroed here because the clean-up delegates of earlier tests raise the same counter. The
    // count has to be static, as the application is already deleted when it is read.
    TestAppDelegate::madeShutdowns = 0;
    m_log.clear();

    callNative("nativeOnDestroy");

    EXPECT_EQ(nullptr, engine::Application::getInstance());
    EXPECT_TRUE(logged("uninit 4: update node"));
    EXPECT_TRUE(logged("uninit 20: card store"));
    EXPECT_EQ(1, TestAppDelegate::madeShutdowns);
    EXPECT_EQ(nullptr, GetUpdateNode());
    EXPECT_EQ(0u, m_director->getKeypadDispatcher()->getDelegateCount())
        << "the keys went with the application";
    // The Java side may still call in; nothing is left to answer.
    callNative("nativeOnPause");
    callNative("nativeOnDestroy");
    EXPECT_EQ(1, TestAppDelegate::madeShutdowns);
}

}  // namespace
