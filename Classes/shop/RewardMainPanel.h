#pragma once
// The reward hall. Least form: it counts its redraws; while it is on screen
// each new main record of the player redraws its base info and its list, and
// each sign-in reply its list.
#include "CCBIPanel.h"
#include "Signal.h"

class RewardMainPanel : public CCBIPanel {
    ZOV_PANEL(RewardMainPanel, CCBIPanel)

  public:
    void updateBaseInfo() { ++_baseInfoCount; }
    void refreshTableView() { ++_tableCount; }
    int getBaseInfoCount() const { return _baseInfoCount; }
    int getTableCount() const { return _tableCount; }

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    Zov::Connection _signInData;
    Zov::Connection _signInSummary;
    int _baseInfoCount = 0;
    int _tableCount = 0;
};
