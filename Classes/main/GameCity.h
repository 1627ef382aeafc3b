#pragma once
// The home-city screen. Least form: it counts the refreshes the game data asks
// for; the city's buildings, residents and buttons grow with the main screen.
// While it is on screen each new main record refreshes its reward red point,
// and the castle war's opening or closing refreshes it.
#include "CCBIPanel.h"
#include "Signal.h"

class GameCity : public CCBIPanel {
    ZOV_PANEL(GameCity, CCBIPanel)

  public:
    // Re-reads the city's state and redraws it.
    void refreshView() override { ++_refreshCount; }
    // Refreshes the reward-hall red point.
    void updateRewardRedPoint() { ++_redPointCount; }

    int getRefreshCount() const { return _refreshCount; }
    int getRedPointCount() const { return _redPointCount; }

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    Zov::Connection _castleWarOn;
    int _refreshCount = 0;
    int _redPointCount = 0;
};
