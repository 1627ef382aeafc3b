#pragma once
// The cross-server season's finish screen. Least form: its entry point, empty
// until the season's screens grow.
#include "CCBIPanel.h"
#include "CrossServerBattle.pb.h"

class UnitFightFinishLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightFinishLayer, CCBIPanel)

  public:
    // Shows the season's end.
    static void showUnitFightFinishLayer(const csvrBattle::ActivityEnd& /*info*/) {}
};
