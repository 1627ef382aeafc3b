#pragma once
// What the treasure hunt's panels share: a panel of its own layout placed
// over a marker. Main thread.
#include "ZovGuiManager.h"

namespace xunbao {

// A panel of its own layout, not registered, placed where `place` is, which
// is then hidden.
template <class T>
T* buildAt(engine::Node* parent, engine::Node* place) {
    T* panel = ZovGuiManager::createPanelOnly<T>();
    if (panel == nullptr || parent == nullptr) {
        return panel;
    }
    if (place != nullptr) {
        panel->setPosition(place->getPosition());
        place->setVisible(false);
    }
    parent->addChild(panel);
    return panel;
}

}  // namespace xunbao
