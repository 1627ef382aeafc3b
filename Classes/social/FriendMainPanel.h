#pragma once
// The friends screen. Least form: while on screen it redraws on new friend
// records, waiting gifts and collection bonuses, and answers a stored
// platform friend list by scheduling the friends' head-picture downloads;
// its tabs, lists and the downloads grow with the friend screens.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class FriendMainPanel : public CCBIPanel {
    ZOV_PANEL(FriendMainPanel, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

    // Redraws the tab shown from the friend store.
    virtual void updateBaseInfo() {}
    // Schedules the head-picture downloads of the stored list, once.
    virtual void scheduleStartDownLoad() {}

  private:
    std::vector<Zov::Connection> _connections;
};
