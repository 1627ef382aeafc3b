#pragma once
// Tests of the login road's screens: the fake Java world of the bridge tests,
// the shell's panel registry with the layouts of assets/layout/, a running
// scene, and helpers to press a panel's buttons by tag and run frames.
#include <string>
#include <vector>

#include "BattleControl.h"
#include "BridgeFixture.h"
#include "CmdHandler.h"
#include "FriendManager.h"
#include "GameState.h"
#include "GuiManager.h"
#include "NetErrorManager.h"
#include "SessionServices.h"
#include "ShellUiServices.h"
#include "TopUILayerBase.h"
#include "engine/ui/Control.h"
#include "gameconfig.h"
#include "notifymanager.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

class ScreenFixture : public BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        m_director->getOpenGLView()->setFrameSize(640, 960);
        m_director->getOpenGLView()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
        app::installUiServices();
        m_gui = GuiManager::instance();
        GameState::set(GameState::Null);
    }
    void TearDown() override {
        CmdHandler::instance()->exitConnect();
        if (TopUILayerBase* top = m_gui->getTopUILayer()) {
            top->removeAllChildrenWithCleanup(true);
        }
        BridgeFixture::TearDown();
        GuiManager::destroy();
        BattleControl::destroy();
        FriendManager::destroy();
        NetErrorManager::destroy();
        notifymanager::destroyInstance();
        userLogoManager::destroy();
        gameconfig::destroy();
        GameState::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
    }

    // Switches to the scene and lets it enter.
    void enterScene(const std::string& name) {
        m_gui->switchToScene(name);
        frame();
    }
    void frame() {
        m_director->mainLoop(1.0f / 30);
        m_gui->run();
    }
    void advance(double seconds) {
        for (double done = 0.0; done < seconds; done += 1.0 / 30) {
            frame();
        }
    }

    // The first control under the node (depth first) with the tag.
    static engine::Control* button(engine::Node* node, int tag) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* control = dynamic_cast<engine::Control*>(child)) {
                if (control->getTag() == tag) {
                    return control;
                }
            }
            if (engine::Control* found = button(child, tag)) {
                return found;
            }
        }
        return nullptr;
    }
    // Presses the panel's button with the tag (up inside); false without one.
    static bool press(engine::Node* panel, int tag) {
        engine::Control* control = button(panel, tag);
        if (control == nullptr) {
            return false;
        }
        control->sendActionsForControlEvents(32);
        return true;
    }
    // The toasts queued, by text.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& entry : notifymanager::instance()->waiting()) {
            out.push_back(entry.text);
        }
        return out;
    }
    // Every call into the maker's class and the SDK, by method name.
    std::vector<std::string> javaMethods() const {
        std::vector<std::string> out;
        for (const platform::JavaCallRecord& r : maker->calls().all()) {
            out.push_back(r.method);
        }
        for (const platform::JavaCallRecord& r : sdk->calls().all()) {
            out.push_back(r.method);
        }
        return out;
    }
    bool javaCalled(const std::string& method) const {
        for (const std::string& m : javaMethods()) {
            if (m == method) {
                return true;
            }
        }
        return false;
    }
    void clearJavaCalls() {
        maker->calls().clear();
        sdk->calls().clear();
    }

    TempDir m_dir;
    GuiManager* m_gui = nullptr;
};
