#pragma once
// The makers of all the card collection and card growth's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace card {

// Adds one maker per panel class of the card collection and card growth.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace card
