#pragma once
// The guild welfare packs. Least form: while on screen it redraws on a new
// guild record and new welfare state; its packs grow with the guild.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class ArmyReward : public CCBIPanel {
    ZOV_PANEL(ArmyReward, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    std::vector<Zov::Connection> _connections;
};
