#pragma once
// The solo-ride ranking. Least form: while on screen it redraws on a new
// ranking; its list and the player's own entry grow with the mode.
#include "CCBIPanel.h"
#include "Signal.h"

class SoloRankLayer : public CCBIPanel {
    ZOV_PANEL(SoloRankLayer, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Redraws the ranking from the solo rank data.
    virtual void updateRank() {}

  private:
    Zov::Connection _rankChanged;
};
