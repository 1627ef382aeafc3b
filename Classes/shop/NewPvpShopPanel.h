#pragma once
// The multi-shop panel. Least form: the request message and the shop pages
// grow with the shop. While it is on screen a new VIP level asks for the
// goods again.
#include "CCBIPanel.h"
#include "Signal.h"

class NewPvpShopPanel : public CCBIPanel {
    ZOV_PANEL(NewPvpShopPanel, CCBIPanel)

  public:
    // Asks the server again for the goods of the selected shop tab.
    virtual void sendMsgGetShopInfo() {}
    // How the shop was entered, its tab and its refresh countdown.
    virtual void setEnterType(int /*type*/) {}
    virtual void setEnterPanelType(int /*type*/) {}
    virtual void click(int /*tab*/) {}
    virtual void startSchedule() {}

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _vipLevel;
};
