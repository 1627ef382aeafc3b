#pragma once
// The arena rank board. Least form: while on screen it redraws on each new
// board; its rows grow with the arena.
#include "CCBIPanel.h"
#include "Signal.h"

class PvpRandLayer : public CCBIPanel {
    ZOV_PANEL(PvpRandLayer, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Redraws the board from the rank data.
    virtual void updateRank() {}

  private:
    Zov::Connection _boardChanged;
};
