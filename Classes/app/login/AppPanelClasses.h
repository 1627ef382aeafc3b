#pragma once
// The makers of all the application shell's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace app {

// Adds one maker per panel class of the application shell.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace app
