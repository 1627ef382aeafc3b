#pragma once
// The makers of all the social's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace social {

// Adds one maker per panel class of the social.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace social
