#pragma once
// The home-city screen. Least form: it counts the refreshes the game data asks
// for; the city's buildings, residents and buttons grow with the main screen.
// While it is on screen each new main record refreshes its reward red point.
#include "Panel.h"
#include "Signal.h"

class GameCity : public Panel {
    ZOV_PANEL_TYPE(GameCity)
  public:
    static GameCity* create();

    // Re-reads the city's state and redraws it.
    void refreshView() { ++_refreshCount; }
    // Refreshes the reward-hall red point.
    void updateRewardRedPoint() { ++_redPointCount; }

    int getRefreshCount() const { return _refreshCount; }
    int getRedPointCount() const { return _redPointCount; }

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    int _refreshCount = 0;
    int _redPointCount = 0;
};
