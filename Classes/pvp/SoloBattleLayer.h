#pragma once
// The solo challenge's stage list. Least form: while on screen it follows the
// solo counters and counts its refreshes; the list grows with the mode.
#include "CCBIPanel.h"
#include "Signal.h"

class SoloBattleLayer : public CCBIPanel {
    ZOV_PANEL(SoloBattleLayer, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    void refreshLayer() { ++_refreshes; }
    int getRefreshCount() const { return _refreshes; }
    // Where the list was entered from (1: a script).
    void setEnterType(int type) { _enterType = type; }
    int getEnterType() const { return _enterType; }

  private:
    int _refreshes = 0;
    int _enterType = 0;
    Zov::Connection _counts;
};
