#pragma once
// Base fixture of tests that use the engine stand-in: a fresh director per
// test, the engine log captured, and every engine singleton torn down after
// the test so that no state leaks into the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/labels/TrueTypeFont.h"
#include "engine/layout/AnimationManager.h"
#include "engine/lua/LuaEngine.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShaderCache.h"
#include "engine/sprites/Animation.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

class EngineTestFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineLog::setSink([this](const std::string& line) { m_log.push_back(line); });
        m_director = engine::Director::getInstance();
    }

    void TearDown() override {
        engine::LuaEngine::destroyInstance();
        engine::RenderContext::reset();
        engine::SimpleAudioEngine::end();
        engine::BMFontConfiguration::purgeCache();
        engine::TrueTypeFont::reset();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::ShaderCache::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
        engine::TouchDispatcher::destroyInstance();
        engine::AnimationManager::setExtensionHook(nullptr);
        engine::AnimationCache::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        engine::AutoreleasePool::getCurrent()->clear();
        engine::FileUtils::destroyInstance();
        engine::EngineLog::setSink(nullptr);
    }

    // True when a captured log line contains the text.
    bool logged(const std::string& text) const {
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    engine::Director* m_director = nullptr;
    std::vector<std::string> m_log;
};
