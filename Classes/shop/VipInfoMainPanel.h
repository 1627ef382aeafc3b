#pragma once
// The VIP information panel ("vipMain"), one VIP level a page; other features
// switch the main frame to it and then call updateBaseInfo, refreshGridView
// and initOffset, in that order. Least form: the header keeps the VIP level
// it tells, and the page is the VIP store's.
#include "CCBIPanel.h"

class VipInfoMainPanel : public CCBIPanel {
    ZOV_PANEL(VipInfoMainPanel, CCBIPanel)

  public:
    // The header: the player's VIP level.
    virtual void updateBaseInfo();
    virtual void refreshGridView() {}
    // Turns to the page of the player's VIP level (VIP 0 sees level 1's).
    virtual void initOffset();

  protected:
    int _headerVipLevel = 0;
};
