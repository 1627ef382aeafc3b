#pragma once
// Shared pieces of the UI framework tests: panel classes that count their
// hooks, readable fixture layouts written into a temp dir that the engine
// searches, the registry's log lines, and a fixture with a running scene that
// holds the registry's top UI layer.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "GuiManager.h"
#include "TopUILayerBase.h"
#include "Trace.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutFixture.h"
#include "engine/nodes/Scene.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

namespace uitest {

// What the counting panels heard, by hook name; and how many are alive.
inline std::map<std::string, int>& heard() {
    static std::map<std::string, int> counts;
    return counts;
}
inline int& alive() {
    static int count = 0;
    return count;
}

// A feature panel as the game writes them: binds "icon", counts its hooks.
class FixturePanel : public CCBIPanel {
    ZOV_PANEL(FixturePanel, CCBIPanel)

  public:
    FixturePanel() { ++alive(); }
    ~FixturePanel() override { --alive(); }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override {
        if (target == this && memberName == "icon") {
            _icon = node;
            return true;
        }
        return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
    }
    void onCreate() override {
        ++_created;
        _iconBoundAtCreate = _icon != nullptr;
    }
    void getAnimationMgr(engine::AnimationManager* manager) override { _manager = manager; }
    void panelWillAppear() override { ++_appear; }
    void panelWillHiden() override { ++_hidden; }
    void panelWillShow() override { ++_shown; }
    bool panelWillDisAppear(bool flag) override {
        ++_disappear;
        return _leavesAtOnce && flag;
    }
    void panelWillUpdate(int value) override { _updated = value; }
    void closePanelAction() override { ++_closeActions; }

    engine::Node* _icon = nullptr;  // bound from the layout (a child, not retained)
    engine::AnimationManager* _manager = nullptr;
    bool _iconBoundAtCreate = false;
    bool _leavesAtOnce = true;
    int _created = 0;
    int _appear = 0;
    int _hidden = 0;
    int _shown = 0;
    int _disappear = 0;
    int _updated = 0;
    int _closeActions = 0;
};

// Another class, for lookups by the wrong type and roots of another class.
class OtherPanel : public CCBIPanel {
    ZOV_PANEL(OtherPanel, CCBIPanel)
};

// A class built without a layout file.
class BarePanel : public CCBIPanel {
    ZOV_PANEL(BarePanel, CCBIPanel)
};

// A class whose init fails.
class BrokenPanel : public CCBIPanel {
    ZOV_PANEL(BrokenPanel, CCBIPanel)

  public:
    bool init() override { return false; }
};

// The registry's log lines.
inline std::vector<std::string>& traced() {
    static std::vector<std::string> lines;
    return lines;
}
inline void traceSink(const char* text) {
    traced().push_back(text);
}
inline bool tracedLine(const std::string& line) {
    for (const std::string& text : traced()) {
        if (text == line) {
            return true;
        }
    }
    return false;
}

// Panels in the autorelease pool.
inline int panelsInPool() {
    int count = 0;
    for (engine::Ref* object : engine::AutoreleasePool::getCurrent()->getObjects()) {
        if (dynamic_cast<Panel*>(object) != nullptr) {
            ++count;
        }
    }
    return count;
}

class UiFixture : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        traced().clear();
        heard().clear();
        Zov::setTraceSink(traceSink);
        m_director->getOpenGLView()->setFrameSize(640, 960);
        m_director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        engine::FileUtils::getInstance()->addSearchPath(m_dir.path());
        m_registry = GuiManager::instance();
        m_registry->init();
        m_scene = engine::Scene::create();
        m_scene->retain();
        m_scene->addChild(m_registry->getTopUILayer());
        m_director->runWithScene(m_scene);
        frame();
    }
    void TearDown() override {
        GuiManager::destroy();
        m_scene->release();
        engine::AutoreleasePool::getCurrent()->clear();
        Zov::setTraceSink(nullptr);
        EngineTestFixture::TearDown();
        EXPECT_EQ(0, alive()) << "every counting panel is freed";
    }

    // One frame of the engine, then the registry's per-frame step.
    void frame(float dt = 0.0f) {
        m_director->mainLoop(dt);
        m_registry->run();
    }
    // Runs the virtual clock.
    void advance(double seconds) { m_director->advance(seconds); }

    // Writes DIRECTORY/layout/NAME.ccbi with the text given.
    void writeLayout(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(m_dir.path() + "layout");
        std::ofstream(m_dir.path() + "layout/" + name + ".ccbi") << text;
    }
    // A root-only layout of the class.
    void writeRootOnly(const std::string& name, const std::string& className) {
        ASSERT_TRUE(engine::LayoutFixture::writeRootOnly(m_dir.path(), name, className));
    }

    TempDir m_dir;
    GuiManager* m_registry = nullptr;
    engine::Scene* m_scene = nullptr;
};

}  // namespace uitest
