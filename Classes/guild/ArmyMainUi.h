#pragma once
// The guild main screen. Least form: while on screen it redraws from the
// guild store (the guild record, the player's member record, the dispatched
// mercenaries); its tabs, buttons and chat red point grow with the guild.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class ArmyMainUi : public CCBIPanel {
    ZOV_PANEL(ArmyMainUi, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    std::vector<Zov::Connection> _connections;
};
