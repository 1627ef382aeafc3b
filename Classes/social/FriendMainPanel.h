#pragma once
// The friends screen. Least form: while on screen it answers a stored
// platform friend list by scheduling the friends' head-picture downloads
// once; its tabs and lists grow with the friend screens.
#include "CCBIPanel.h"
#include "Signal.h"

class FriendMainPanel : public CCBIPanel {
    ZOV_PANEL(FriendMainPanel, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;

    // Schedules the head-picture downloads of the stored list, once.
    void scheduleStartDownLoad();
    int getScheduledDownloads() const { return _scheduled; }

  private:
    Zov::Connection _friendsStored;
    int _scheduled = 0;
};
