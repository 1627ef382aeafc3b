#pragma once
// The arena's challenge screen, which also serves as the rob target screen.
// Least form: its line-up view, fight button and the arena's own use grow
// with the arena.
#include "CCBIPanel.h"
#include "RobCmds.h"

class PvpMatchListBattle : public CCBIPanel {
    ZOV_PANEL(PvpMatchListBattle, CCBIPanel)

  public:
    // Shows the rob target of a 2227: name, level, line-up and the power left.
    virtual void updateRobEnemy(const Cmd::stRetRobCityPlayer& /*enemy*/) {}
};
