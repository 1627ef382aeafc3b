#pragma once
// What the camp's panels do alike: the tag of a pressed button, a pop-up
// shown modally on the top UI layer from its corner, a retained child panel
// that may have been removed behind the owner's back. Main thread.
#include "GuiManager.h"
#include "Panel.h"
#include "TopUILayerBase.h"
#include "engine/nodes/Node.h"

namespace activity {

inline int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

// Shown modally on the top UI layer, growing from (0, 0); false without one.
inline bool showOnTop(Panel* panel) {
    engine::Node* top = GuiManager::instance()->getTopUILayer();
    if (panel == nullptr || top == nullptr) {
        return false;
    }
    panel->show(top, true, engine::Vec2(0.0f, 0.0f));
    return true;
}

}  // namespace activity
