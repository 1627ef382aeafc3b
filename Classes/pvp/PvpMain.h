#pragma once
// The arena home panel. Least form: while on screen it shows each new rank
// of the player; its buttons and texts grow with the arena.
#include "CCBIPanel.h"
#include "Signal.h"

class PvpMain : public CCBIPanel {
    ZOV_PANEL(PvpMain, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Shows the player's arena rank.
    virtual void setMyRank(int /*rank*/) {}

  private:
    Zov::Connection _rankChanged;
};
