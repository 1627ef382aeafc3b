#pragma once
// The makers of all the UI framework's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace ui {

// Adds one maker per panel class of the UI framework.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace ui
