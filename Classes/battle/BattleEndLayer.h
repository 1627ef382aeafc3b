#pragma once
// The battle-result panel. Least form: its card-detail entry, which the
// new-card effect calls while the panel is open, and its share button's state;
// the result views grow with the battle screens.
#include "CCBIPanel.h"

class BattleEndLayer : public CCBIPanel {
    ZOV_PANEL(BattleEndLayer, CCBIPanel)

  public:
    // Opens the detail of the card just revealed; grows with the battle result.
    virtual void cardDetail() {}
    // The share went through: the share button is turned off.
    void shareSuccCallBack() { _shareOn = false; }
    bool isShareOn() const { return _shareOn; }

  private:
    bool _shareOn = true;
};
