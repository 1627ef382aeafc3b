#pragma once
// The makers of all the main screen's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace mainscreen {

// Adds one maker per panel class of the main screen.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace mainscreen
