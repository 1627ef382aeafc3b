#pragma once
// The makers of all the event battles's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace event {

// Adds one maker per panel class of the event battles.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace event
