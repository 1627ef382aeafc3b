#pragma once
// The mercenary panel. Least form: while on screen it redraws its slots on
// the player's dispatched mercenaries and on the hireable list; the slot
// table grows with the mercenaries.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class ArmyHelperMainUI : public CCBIPanel {
    ZOV_PANEL(ArmyHelperMainUI, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Reloads the slot table.
    virtual void updateBaseInfo() {}

  private:
    std::vector<Zov::Connection> _connections;
};
