#pragma once
// The VIP level-up popup. Least form: it keeps the level it was filled for;
// its art and texts grow with the VIP screens.
#include "Panel.h"

class VipLevelUpPanel : public Panel {
    ZOV_PANEL_TYPE(VipLevelUpPanel)
  public:
    // Builds the popup for a VIP level, centres it on the window and puts it on
    // the panel stack.
    static void showFor(int vipLevel);
    // Fills the popup for a VIP level.
    void updateBaseInfo(int vipLevel) { _vipLevel = vipLevel; }
    int getVipLevel() const { return _vipLevel; }

  private:
    int _vipLevel = 0;
};
