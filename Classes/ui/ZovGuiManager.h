#pragma once
// Typed access to the panel registry: a lookup that returns a panel only when
// it is of the expected class, and building a panel without showing it.
#include <string>

#include "GuiManager.h"

class ZovGuiManager {
  public:
    // The open panel registered under T's class name, only when its type name
    // is T's; else null.
    template <class T>
    static T* getPanel() {
        Panel* panel = GuiManager::instance()->getPanel(T::msClassTypeName);
        if (panel == nullptr || std::string(panel->getTypeName()) != T::msClassTypeName) {
            return nullptr;
        }
        return static_cast<T*>(panel);
    }
    static Panel* getPanel(const std::string& name) { return GuiManager::instance()->getPanel(name); }

    // Builds a panel of class T (autoreleased) and runs its creation hook; it
    // is neither registered as open nor shown. Null when it cannot be built.
    template <class T>
    static T* createPanelOnly() {
        T* panel = new T();
        if (!panel->init()) {
            delete panel;
            return nullptr;
        }
        panel->autorelease();
        panel->onCreate();
        return panel;
    }

    static void pushPanel(Panel* panel, bool overlay, engine::Node* parent) {
        GuiManager::instance()->pushPanel(panel, overlay, parent);
    }
};
