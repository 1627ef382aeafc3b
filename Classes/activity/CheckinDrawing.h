#pragma once
// What the monthly sign-in's panels share: the button tag and its one
// "buttonCallback", the number texts, the pop-ups on the top UI layer and the
// way to the top-up panel. Main thread.
#include <string>

#include "GuiManager.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

namespace checkin {

int tagOf(engine::Ref* sender);

std::string textf(const char* format, int value);

// A pop-up of class T on the top UI layer, flying in from (0, 0).
template <class T>
T* showPopup() {
    T* popup = ZovGuiManager::createPanelOnly<T>();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (popup == nullptr || top == nullptr) {
        return nullptr;
    }
    popup->show(top, true, engine::Vec2(0.0f, 0.0f));
    return popup;
}

template <class P>
engine::ControlHandler resolveButton(P* panel, engine::Ref* target, const std::string& selectorName) {
    if (target == panel && selectorName == "buttonCallback") {
        using Button = void (P::*)(engine::Ref*, unsigned);
        return engine::controlHandler(panel, static_cast<Button>(&P::buttonCallback));
    }
    return nullptr;
}

// The make-up and VIP popups' way to the top-up panel; true when the popup closes.
bool goToTopUp();

}  // namespace checkin
