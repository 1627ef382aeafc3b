#pragma once
// How the castle-war panels are found: a panel counts as open while the
// registry holds it under its type name and it is on stage. (Popups are put
// up with `ZovGuiManager::showCentredOnTopLayer`.)
#include "ZovGuiManager.h"

namespace castlewar {

// The open panel of class T on stage, or null.
template <class T>
T* shownPanel() {
    T* panel = ZovGuiManager::getPanel<T>();
    return panel != nullptr && panel->getParent() != nullptr ? panel : nullptr;
}

}  // namespace castlewar
