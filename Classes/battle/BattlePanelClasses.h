#pragma once
// The makers of all the battle's panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

namespace battle {

// Adds one maker per panel class of the battle but the HUD's two
// (addHudPanelMakers, BattleSceneLayer.h, beside the battle they read).
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace battle
