#pragma once
// The makers of all the activities and daily play's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace activity {

// Adds one maker per panel class of the activities and daily play.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace activity
