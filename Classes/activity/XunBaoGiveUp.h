#pragma once
// Asks before the running search is given up.
//
// Part of the treasure hunt: it reads the treasure-hunt store and sends the
// player's requests; every change of state comes back through the server's
// replies, which the store applies and signals to the panels on screen.
#include <string>

#include "CCBIPanel.h"

class XunBaoGiveUp : public CCBIPanel {
    ZOV_PANEL(XunBaoGiveUp, CCBIPanel)

  public:
    ~XunBaoGiveUp() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // 1 closes, 2 gives the search up and closes.
    void press(int tag);
    Panel* getClosePanel() const { return _closePanel; }
    void setClosePanel(Panel* panel);

  private:
    void buttonCallback(engine::Ref* sender, unsigned event);
    Panel* _closePanel = nullptr;  // retained
};
