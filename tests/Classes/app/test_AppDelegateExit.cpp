// The activity's end in a process of its own, as on the phone: the real
// application is launched, runs a few frames, and the renderer's destroy
// native runs the whole teardown, protobuf library shutdown included, after
// which the steps that follow it must still free their objects cleanly, and
// the process must then end normally (static destructors and the leak check
// of the sanitizer build included).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AppDelegate.h"
#include "BridgeFixture.h"
#include "IdleUpdater.h"
#include "LogoSceneLayer.h"
#include "engine/director/Application.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRenderer = "zov/engine/Renderer";

using AppExitDeathTest = BridgeFixture;

// Runs in the child: 0 when the teardown ran every step and left no application.
int launchAndEnd(platform::FakeJvm& jvm, platform::FakeMakerPlatform& maker, engine::Director* director,
                 const std::vector<std::string>& log) {
    TempDir root;
    TempDir writable;
    fs::create_directories(root.path() + "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(ZOV_GENERATED_ASSETS)) {
        fs::create_symlink(entry.path(), root.path() + "data/" + entry.path().filename().string());
    }
    engine::FileUtils::getInstance()->setResourcePath(root.path());
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    IdleUpdater updater;
    LogoSceneLayer::setUpdater(&updater);
    platform::FakeMakerPlatform::DeviceInfo device;
    device.versionCode = "120";
    device.versionName = "1.2.0";
    maker.systemInfo(device);
    maker.waitIdle();

    using Init = void (*)(jni::JNIEnv*, jni::jclass, jni::jint, jni::jint);
    using Plain = void (*)(jni::JNIEnv*, jni::jclass);
    auto init = reinterpret_cast<Init>(jvm.findNative(kRenderer, "nativeInit"));
    auto destroy = reinterpret_cast<Plain>(jvm.findNative(kRenderer, "nativeOnDestroy"));
    if (init == nullptr || destroy == nullptr) {
        return 2;
    }
    {
        platform::FakeJvm::NativeFrame frame(jvm);
        init(frame.env(), frame.classRef(kRenderer), 720, 1280);
    }
    for (int i = 0; i < 5; ++i) {
        director->mainLoop(1.0f / 30);
    }
    {
        platform::FakeJvm::NativeFrame frame(jvm);
        destroy(frame.env(), frame.classRef(kRenderer));
    }
    bool last = false;
    for (const std::string& line : log) {
        last = last || line.find("uninit 20: card store") != std::string::npos;
    }
    return last && engine::Application::getInstance() == nullptr ? 0 : 1;
}

TEST_F(AppExitDeathTest, TheDestroyNativeTearsTheRealApplicationDownCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(launchAndEnd(jvm, *maker, m_director, m_log)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
