#pragma once
// The castle-war ranking. Least form: while on screen it redraws on the war
// data's rank signal; the list grows with the siege.
#include "CCBIPanel.h"
#include "Signal.h"

class CastleRankList : public CCBIPanel {
    ZOV_PANEL(CastleRankList, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _rankChanged;
};
