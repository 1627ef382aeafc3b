#pragma once
// The makers of all the PvP and rankings's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace pvp {

// Adds one maker per panel class of the PvP and rankings.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace pvp
