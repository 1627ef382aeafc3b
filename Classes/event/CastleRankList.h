#pragma once
// The castle-war ranking. Least form: while on screen it follows the war
// data's rank signal and counts its refreshes; the list grows with the siege.
#include "CCBIPanel.h"
#include "Signal.h"

class CastleRankList : public CCBIPanel {
    ZOV_PANEL(CastleRankList, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Redraws the ranking from the war data.
    void refreshView() override { ++_refreshes; }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
    Zov::Connection _rankChanged;
};
