#pragma once
// How the castle-war panels are found and put up: a panel counts as open
// while the registry holds it under its type name and it is on stage, and a
// popup is taken open or created, then centred on the top UI layer.
#include <string>

#include "ZovGuiManager.h"

namespace castlewar {

// The open panel of class T on stage, or null.
template <class T>
T* shownPanel() {
    T* panel = ZovGuiManager::getPanel<T>();
    return panel != nullptr && panel->getParent() != nullptr ? panel : nullptr;
}

// The registered panel of that class name, taken open or created (not
// forced); one without a parent is anchored at its centre, placed at the
// centre of the visible screen and added to the top UI layer. Null when it
// cannot be built or has nowhere to go; `added` tells whether it was put up
// now.
Panel* popupOnTop(const std::string& className, bool* added = nullptr);

template <class T>
T* popupOnTop(bool* added = nullptr) {
    Panel* panel = popupOnTop(T::msClassTypeName, added);
    return panel != nullptr && panel->getTypeName() == T::msClassTypeName ? static_cast<T*>(panel) : nullptr;
}

}  // namespace castlewar
