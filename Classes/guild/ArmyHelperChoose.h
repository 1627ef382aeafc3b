#pragma once
// The choice of a card to dispatch. Least form: while on screen it reloads
// on a new list of dispatchable cards; the table grows with the
// mercenaries.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class ArmyHelperChoose : public CCBIPanel {
    ZOV_PANEL(ArmyHelperChoose, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Reloads the table of dispatchable cards.
    virtual void refreshTableView() {}

  private:
    std::vector<Zov::Connection> _connections;
};
