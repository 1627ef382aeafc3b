#pragma once
// The stage-entry tips before a battle. Least form: whether a level-up popup
// may show over it; its stage view grows with the campaign.
#include "CCBIPanel.h"

class EnterBattleTips : public CCBIPanel {
    ZOV_PANEL(EnterBattleTips, CCBIPanel)

  public:
    // True while the level-up popup must not be shown over the tips.
    bool getNotShowLevelupPanel() const { return _notShowLevelup; }
    void setNotShowLevelupPanel(bool on) { _notShowLevelup = on; }

  private:
    bool _notShowLevelup = false;
};
