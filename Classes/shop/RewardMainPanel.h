#pragma once
// The reward hall. Least form: it counts the redraws the game data asks for.
#include "CCBIPanel.h"

class RewardMainPanel : public CCBIPanel {
    ZOV_PANEL(RewardMainPanel, CCBIPanel)

  public:
    void updateBaseInfo() { ++_baseInfoCount; }
    void refreshTableView() { ++_tableCount; }
    int getBaseInfoCount() const { return _baseInfoCount; }
    int getTableCount() const { return _tableCount; }

  private:
    int _baseInfoCount = 0;
    int _tableCount = 0;
};
