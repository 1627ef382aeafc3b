#pragma once
// The hero selling and resolving panel. Least form: while on screen a resolve
// reply reloads the sellable heroes and redraws it; the panel grows with the
// card bag.
#include "CCBIPanel.h"
#include "Signal.h"

class HeroSellPanel : public CCBIPanel {
    ZOV_PANEL(HeroSellPanel, CCBIPanel)

  public:
    // Reads the sellable heroes again.
    virtual void reloadData() {}
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _resolved;
};
