#pragma once
// The battle's panel classes that have no files of their own yet
// (PanelClasses.def), and the makers of all its panel classes.
#include "CCBIPanel.h"
#include "PanelMakers.h"

#define ZOV_PANEL_CLASS(Class)       \
    class Class : public CCBIPanel { \
        ZOV_PANEL(Class, CCBIPanel)  \
    };
#include "PanelClasses.def"
#undef ZOV_PANEL_CLASS

namespace battle {

// Adds one maker per panel class of the battle but the HUD's two
// (addHudPanelMakers, BattleSceneLayer.h, beside the battle they read).
void addPanelMakers(ui::PanelMakers& makers);

}  // namespace battle
