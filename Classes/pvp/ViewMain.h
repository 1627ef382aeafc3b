#pragma once
// Another player's profile: the tab bar, the main information and both
// line-ups. Least form: it keeps the profile it was given; its tabs and cells
// grow with the profile view.
#include "CCBIPanel.h"
#include "massive.pb.h"

class ViewMain : public CCBIPanel {
    ZOV_PANEL(ViewMain, CCBIPanel)

  public:
    // The profile and the tab and line-up to show first.
    virtual void initLayerData(const massive::RetOtherUserInfo& info, int tab, int team) {
        _info = info;
        _tab = tab;
        _team = team;
    }

  protected:
    massive::RetOtherUserInfo _info;
    int _tab = -1;
    int _team = -1;
};
