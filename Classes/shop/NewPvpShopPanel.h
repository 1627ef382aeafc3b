#pragma once
// The multi-shop panel. Least form: it counts the requests for its goods; the
// request message and the shop pages grow with the shop. While it is on
// screen a new VIP level asks for the goods again.
#include "Panel.h"
#include "Signal.h"

class NewPvpShopPanel : public Panel {
    ZOV_PANEL_TYPE(NewPvpShopPanel)
  public:
    static NewPvpShopPanel* create();
    // Asks the server again for the goods of the selected shop tab.
    void sendMsgGetShopInfo() { ++_requestCount; }
    int getRequestCount() const { return _requestCount; }

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _vipLevel;
    int _requestCount = 0;
};
