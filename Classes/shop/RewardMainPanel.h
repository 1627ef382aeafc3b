#pragma once
// The reward hall. Least form: while it is on screen each new main record of
// the player redraws its base info and its list, and each sign-in reply its
// list.
#include "CCBIPanel.h"
#include "Signal.h"

class RewardMainPanel : public CCBIPanel {
    ZOV_PANEL(RewardMainPanel, CCBIPanel)

  public:
    virtual void updateBaseInfo() {}
    virtual void refreshTableView() {}

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    Zov::Connection _signInData;
    Zov::Connection _signInSummary;
};
