#pragma once
// The arena's opponent list and battle reports. Least form: while on screen
// it redraws on new opponents, reports and cooldowns; its rows, countdown and
// requests grow with the arena.
#include "CCBIPanel.h"
#include "Signal.h"

class PvpMatchList : public CCBIPanel {
    ZOV_PANEL(PvpMatchList, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Redraws the opponents and reports from the opponent store (restarting
    // the cooldown from the stored value).
    virtual void refreshView() {}
    // The list has its data: the wait ends.
    virtual void loadDataFinish() {}

  private:
    Zov::Connection _opponents;
    Zov::Connection _reports;
    Zov::Connection _coldTime;
};
