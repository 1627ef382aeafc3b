#pragma once
// The makers of all the items, equipment and treasures's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace item {

// Adds one maker per panel class of the items, equipment and treasures.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace item
