#pragma once
// How the star-up's pop-ups leave: off their parent and out of the open
// panels, so the next lookup of their class finds none open. Main thread.
#include "Panel.h"
#include "ZovGuiManager.h"

namespace ui {

inline void closeRegistered(Panel* panel) {
    ZovGuiManager* registry = ZovGuiManager::registry();
    if (registry != nullptr && registry->getPanel(panel->getTypeName()) == panel) {
        registry->releasePanel(panel->getTypeName());
    } else {
        panel->removeFromParentAndCleanup(true);
    }
}

}  // namespace ui
