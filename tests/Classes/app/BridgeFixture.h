#pragma once
// Tests of the platform bridges: a fresh fake Java world with the scripted
// publisher SDK and the maker's class, the bridge initialised on it, and the
// checks every bridge test ends with (no misuse the fake counted, no local
// reference left on the main thread).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ObPlatform.h"
#include "ShellPlatformScreens.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/FakePublisherSdk.h"
#include "platform/JniSupport.h"
#include "support/EngineTestFixture.h"

class BridgeFixture : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        platform::JniSupport::setJavaVM(jvm.vm());
        ObPlatform::GetInstance()->init(jvm.vm());
        // The bridges tell the login road's screens through the shell, as at start-up.
        app::installPlatformScreens();
    }

    void TearDown() override {
        sdk->waitIdle();
        maker->waitIdle();
        runFrame();
        EXPECT_EQ(0u, jvm.localRefCount()) << "local references left on the main thread";
        maker.reset();
        sdk.reset();
        ObPlatform::GetInstance()->shutdown();
        EXPECT_TRUE(jvm.misuses().empty()) << (jvm.misuses().empty() ? "" : jvm.misuses()[0]);
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
        app::setPlatformScreens(nullptr);
        EngineTestFixture::TearDown();
    }

    // Runs one frame of the main thread: what the natives posted acts now.
    void runFrame() { m_director->mainLoop(1.0f / 30); }
    // Waits for both Java threads, then runs a frame.
    void settle() {
        sdk->waitIdle();
        maker->waitIdle();
        runFrame();
    }

    platform::FakeJvm jvm;
    std::unique_ptr<platform::FakePublisherSdk> sdk = std::make_unique<platform::FakePublisherSdk>(jvm);
    std::unique_ptr<platform::FakeMakerPlatform> maker = std::make_unique<platform::FakeMakerPlatform>(jvm);
};
