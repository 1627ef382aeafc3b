#pragma once
// The makers of the battle's panel classes.
#include "PanelMakers.h"

namespace battle {

// Adds one maker per panel class of the battle.
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace battle
