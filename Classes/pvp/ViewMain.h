#pragma once
// Another player's profile: the tab bar, the main information and both
// line-ups. Least form: it keeps the profile it was given and counts its
// redraws; its tabs and cells grow with the profile view.
#include "CCBIPanel.h"
#include "massive.pb.h"

class ViewMain : public CCBIPanel {
    ZOV_PANEL(ViewMain, CCBIPanel)

  public:
    // The profile and the tab and line-up to show first.
    void initLayerData(const massive::RetOtherUserInfo& info, int tab, int team) {
        _info = info;
        _tab = tab;
        _team = team;
    }
    void refreshView() override { ++_refreshes; }
    const massive::RetOtherUserInfo& getInfo() const { return _info; }
    int getTab() const { return _tab; }
    int getTeam() const { return _team; }
    int getRefreshCount() const { return _refreshes; }

  private:
    massive::RetOtherUserInfo _info;
    int _tab = -1;
    int _team = -1;
    int _refreshes = 0;
};
