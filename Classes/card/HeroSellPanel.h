#pragma once
// The hero selling and resolving panel. Least form: counts the reloads and
// redraws a resolve reply asks for; the panel grows with the card bag.
#include "CCBIPanel.h"

class HeroSellPanel : public CCBIPanel {
    ZOV_PANEL(HeroSellPanel, CCBIPanel)

  public:
    // Reads the sellable heroes again.
    void reloadData() { ++_reloads; }
    void refreshView() override { ++_redraws; }
    int getReloadCount() const { return _reloads; }
    int getRedrawCount() const { return _redraws; }

  private:
    int _reloads = 0;
    int _redraws = 0;
};
