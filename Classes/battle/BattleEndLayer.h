#pragma once
// The battle-result panel. Least form: the panel with its card-detail entry,
// which the new-card effect calls while the panel is open.
#include "CCBIPanel.h"

class BattleEndLayer : public CCBIPanel {
    ZOV_PANEL(BattleEndLayer, CCBIPanel)

  public:
    // Opens the detail of the card just revealed; grows with the battle result.
    virtual void cardDetail() {}
};
