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
    virtual int getEnterType() const { return _enterType; }
    virtual void setEnterType(int type) { _enterType = type; }
    virtual int getLastClickBtn() const { return _lastClickBtn; }
    virtual void setLastClickBtn(int tab) { _lastClickBtn = tab; }
    virtual int getEnterPanelType() const { return _enterPanelType; }
    virtual void setEnterPanelType(int type) { _enterPanelType = type; }
    virtual void click(int tab) { _lastClickBtn = tab; }
    virtual void startSchedule() {}

    void onEnter() override;
    void onExit() override;

  private:
    int _enterType = 0;
    int _lastClickBtn = 4;
    int _enterPanelType = 0;
    Zov::Connection _vipLevel;
};
