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
#include <vector>

#include "AppDelegate.h"
#include "BridgeFixture.h"
#include "CmdHandler.h"
#include "IdleUpdater.h"
#include "LogoSceneLayer.h"
#include "Panel.h"
#include "card.pb.h"
#include "engine/director/Application.h"
#include "engine/nodes/Scene.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRenderer = "zov/engine/Renderer";

using AppExitDeathTest = BridgeFixture;

// A panel that tells the server something when it leaves the screen, as the
// handbook's star page does; it notes whether the connection was still there
// and how far the teardown had got.
class SendsOnExitPanel : public Panel {
    ZOV_PANEL(SendsOnExitPanel, Panel)

  public:
    static const std::vector<std::string>* log;
    static bool exited;
    static bool connectionThere;
    static size_t logLinesAtExit;

    void onExit() override {
        exited = true;
        connectionThere = CmdHandler::exists();
        logLinesAtExit = log != nullptr ? log->size() : 0;
        card::RequestClearNewCard clear;
        clear.set_id(0);
        CmdHandler::instance()->send_protomsg(clear);
        Panel::onExit();
    }
};

const std::vector<std::string>* SendsOnExitPanel::log = nullptr;
bool SendsOnExitPanel::exited = false;
bool SendsOnExitPanel::connectionThere = false;
size_t SendsOnExitPanel::logLinesAtExit = 0;

// The index of the first log line holding `text`, or the log's size.
size_t firstLine(const std::vector<std::string>& log, const char* text) {
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].find(text) != std::string::npos) {
            return i;
        }
    }
    return log.size();
}

// Runs in the child: 0 when the teardown ran every step and left no application.
// With `panelOpen`, a panel that sends on exit is on the running scene at the
// end and the director is ended after the destroy native, as the desktop host
// does: the panel must have left (and sent) before the connection went.
int launchAndEnd(platform::FakeJvm& jvm, platform::FakeMakerPlatform& maker, engine::Director* director,
                 const std::vector<std::string>& log, bool panelOpen = false) {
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
    if (panelOpen) {
        SendsOnExitPanel* panel = SendsOnExitPanel::create();
        if (panel == nullptr || director->getRunningScene() == nullptr) {
            return 3;
        }
        SendsOnExitPanel::log = &log;
        director->getRunningScene()->addChild(panel);
        director->mainLoop(1.0f / 30);  // the scene is left holding the panel alone
    }
    {
        platform::FakeJvm::NativeFrame frame(jvm);
        destroy(frame.env(), frame.classRef(kRenderer));
    }
    if (panelOpen) {
        director->end();
        if (!SendsOnExitPanel::exited) {
            return 4;
        }
        if (!SendsOnExitPanel::connectionThere ||
            SendsOnExitPanel::logLinesAtExit > firstLine(log, "uninit 8: server connection")) {
            return 5;
        }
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

// Code 4: the panel never left; 5: it left after the connection had gone; a
// sanitizer report: its message was built after the protobuf shutdown.
TEST_F(AppExitDeathTest, APanelOpenAtTheEndLeavesAndSendsBeforeTheServicesItUsesGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(launchAndEnd(jvm, *maker, m_director, m_log, true)), ::testing::ExitedWithCode(0),
                "");
}

}  // namespace
