#pragma once
// The new-hero panel (also the card preview a hero header opens). Least form:
// it keeps the hero base id it was filled with and whether its PvP part
// shows; its views grow with the card panels.
#include "CCBIPanel.h"

class NewCard : public CCBIPanel {
    ZOV_PANEL(NewCard, CCBIPanel)

  public:
    // Fills the panel for that hero.
    void setBaseID(int baseId) { _baseId = baseId; }
    int getBaseID() const { return _baseId; }
    // Shows or hides the PvP part.
    void setPvpLayerEnable(bool enabled) { _pvpLayerEnabled = enabled; }
    bool isPvpLayerEnabled() const { return _pvpLayerEnabled; }

  private:
    int _baseId = 0;
    bool _pvpLayerEnabled = false;
};
