#pragma once
// The VIP information panel ("vipMain"), one VIP level a page; other features
// switch the main frame to it and then call updateBaseInfo, refreshGridView
// and initOffset, in that order. Least form: the header keeps the VIP level
// it tells, the page is the VIP store's, and it keeps the return panel it is handed.
#include <string>

#include "CCBIPanel.h"

class VipInfoMainPanel : public CCBIPanel {
    ZOV_PANEL(VipInfoMainPanel, CCBIPanel)

  public:
    // The header: the player's VIP level.
    virtual void updateBaseInfo();
    virtual void refreshGridView() {}
    // Turns to the page of the player's VIP level (VIP 0 sees level 1's).
    virtual void initOffset();
    // The panel to return to, as the opener hands it on.
    void setFromPanel(const std::string& name) { _fromPanel = name; }
    const std::string& getFromPanel() const { return _fromPanel; }

  protected:
    int _headerVipLevel = 0;
    std::string _fromPanel;
};
