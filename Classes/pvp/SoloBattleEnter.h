#pragma once
// The solo challenge's stage entry. Least form: while on screen it redraws on
// new stage results.
#include "CCBIPanel.h"
#include "Signal.h"

class SoloBattleEnter : public CCBIPanel {
    ZOV_PANEL(SoloBattleEnter, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    virtual void updateLayer() {}

  private:
    Zov::Connection _passInfo;
};
