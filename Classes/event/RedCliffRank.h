#pragma once
// The Dav Ozedi ranking page. Least form: while on screen it redraws on the
// event data's rank signal; the tabs and cells grow with the event.
#include "CCBIPanel.h"
#include "Signal.h"

class RedCliffRank : public CCBIPanel {
    ZOV_PANEL(RedCliffRank, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _rankChanged;
};
