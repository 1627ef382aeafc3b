#pragma once
// The solo challenge's stage list. Least form: while on screen it redraws on
// the solo counters; the list grows with the mode.
#include "CCBIPanel.h"
#include "Signal.h"

class SoloBattleLayer : public CCBIPanel {
    ZOV_PANEL(SoloBattleLayer, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    virtual void refreshLayer() {}
    // Where the list was entered from (1: a script).
    virtual void setEnterType(int type) { _enterType = type; }

  protected:
    int _enterType = 0;

  private:
    Zov::Connection _counts;
};
