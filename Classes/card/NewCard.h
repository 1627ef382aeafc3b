#pragma once
// The new-hero panel (also the card preview a hero header opens). Least form:
// its two operations have empty bodies; the hero's views and its PvP part
// grow with the card panels.
#include "CCBIPanel.h"

class NewCard : public CCBIPanel {
    ZOV_PANEL(NewCard, CCBIPanel)

  public:
    // Fills the panel for that hero.
    virtual void setBaseID(int /*baseId*/) {}
    // Shows or hides the PvP part.
    virtual void setPvpLayerEnable(bool /*enabled*/) {}
};
