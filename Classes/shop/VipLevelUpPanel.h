#pragma once
// The VIP level-up popup. Least form: it keeps the level it was filled for;
// its art and texts grow with the VIP screens.
#include "CCBIPanel.h"

class VipLevelUpPanel : public CCBIPanel {
    ZOV_PANEL(VipLevelUpPanel, CCBIPanel)

  public:
    // Builds the popup for a VIP level, centres it on the window and puts it on
    // the panel stack.
    static void showFor(int vipLevel);
    // Fills the popup for a VIP level.
    virtual void updateBaseInfo(int vipLevel) { _vipLevel = vipLevel; }

  protected:
    int _vipLevel = 0;
};
