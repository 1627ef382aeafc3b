#pragma once
// The battle-result panel. Least form: its share button's state; the result
// views grow with the battle screens.
#include "CCBIPanel.h"

class BattleEndLayer : public CCBIPanel {
    ZOV_PANEL(BattleEndLayer, CCBIPanel)

  public:
    // The share went through: the share button is turned off.
    void shareSuccCallBack() { _shareOn = false; }
    bool isShareOn() const { return _shareOn; }

  private:
    bool _shareOn = true;
};
