#pragma once
// The arena's challenge screen, which also serves as the rob target screen.
// Least form: it keeps the rob targets it was shown, in order; its line-up
// view, fight button and the arena's own use grow with the arena.
#include <vector>

#include "CCBIPanel.h"
#include "RobCmds.h"

class PvpMatchListBattle : public CCBIPanel {
    ZOV_PANEL(PvpMatchListBattle, CCBIPanel)

  public:
    // Shows the rob target of a 2227: name, level, line-up and the power left.
    void updateRobEnemy(const Cmd::stRetRobCityPlayer& enemy) { _robEnemies.push_back(enemy); }
    const std::vector<Cmd::stRetRobCityPlayer>& getRobEnemies() const { return _robEnemies; }

  private:
    std::vector<Cmd::stRetRobCityPlayer> _robEnemies;
};
