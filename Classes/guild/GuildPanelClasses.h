#pragma once
// The makers of all the guild's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace guild {

// Adds one maker per panel class of the guild.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace guild
