#pragma once
// The Dav Ozedi ranking page. Least form: while on screen it follows the
// event data's rank signal and counts its refreshes; the tabs and cells grow
// with the event.
#include "CCBIPanel.h"
#include "Signal.h"

class RedCliffRank : public CCBIPanel {
    ZOV_PANEL(RedCliffRank, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Redraws the rank list and the player's own entry.
    void refreshView() { ++_refreshes; }
    int getRefreshCount() const { return _refreshes; }

  private:
    int _refreshes = 0;
    Zov::Connection _rankChanged;
};
