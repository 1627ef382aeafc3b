#pragma once
// The multi-shop panel. Least form: it counts the requests for its goods; the
// request message and the shop pages grow with the shop. While it is on
// screen a new VIP level asks for the goods again.
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class NewPvpShopPanel : public CCBIPanel {
    ZOV_PANEL(NewPvpShopPanel, CCBIPanel)

  public:
    // Asks the server again for the goods of the selected shop tab.
    void sendMsgGetShopInfo() { ++_requestCount; }
    int getRequestCount() const { return _requestCount; }
    // How the shop was entered, its tab and its refresh countdown. Least
    // forms: recorded in order ("setEnterType 2", "click 0", "startSchedule").
    void setEnterType(int type) { _calls.push_back("setEnterType " + std::to_string(type)); }
    void setEnterPanelType(int type) { _calls.push_back("setEnterPanelType " + std::to_string(type)); }
    void click(int tab) { _calls.push_back("click " + std::to_string(tab)); }
    void startSchedule() { _calls.push_back("startSchedule"); }
    const std::vector<std::string>& getCalls() const { return _calls; }

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _vipLevel;
    int _requestCount = 0;
    std::vector<std::string> _calls;
};
