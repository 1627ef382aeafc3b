#pragma once
// The guild mercenaries for hire. Least form: while on screen it redraws on
// a new hireable list; the list grows with the mercenaries. The hire answer
// closes it.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class ArmyHelperHire : public CCBIPanel {
    ZOV_PANEL(ArmyHelperHire, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Reloads the hireable mercenaries.
    virtual void updataBaseInfo() {}

  private:
    std::vector<Zov::Connection> _connections;
};
