#pragma once
// The solo challenge's stage entry. Least form: while on screen it follows
// the stage results and counts its refreshes.
#include "CCBIPanel.h"
#include "Signal.h"

class SoloBattleEnter : public CCBIPanel {
    ZOV_PANEL(SoloBattleEnter, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    void updateLayer() { ++_updates; }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
    Zov::Connection _passInfo;
};
