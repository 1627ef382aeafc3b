#pragma once
// The home-city screen. Least form: it counts the refreshes the game data asks
// for; the city's buildings, residents and buttons grow with the main screen.
// While it is on screen each new main record refreshes its reward red point.
#include <vector>

#include "CCBIPanel.h"
#include "Signal.h"

class GameCity : public CCBIPanel {
    ZOV_PANEL(GameCity, CCBIPanel)

  public:
    // Re-reads the city's state and redraws it.
    void refreshView() override { ++_refreshCount; }
    // Refreshes the reward-hall red point.
    void updateRewardRedPoint() { ++_redPointCount; }

    // Starts the activity push countdown from the stored seconds. Least form:
    // counted.
    void startTimeLeft() { ++_timeLeftStarts; }
    int getTimeLeftStartCount() const { return _timeLeftStarts; }
    // A building was touched (its tag). Least form: the tags, in order.
    void ExtSpriteTouched(int tag) { _touched.push_back(tag); }
    const std::vector<int>& getTouchedBuildings() const { return _touched; }

    int getRefreshCount() const { return _refreshCount; }
    int getRedPointCount() const { return _redPointCount; }

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _mainData;
    int _refreshCount = 0;
    int _redPointCount = 0;
    int _timeLeftStarts = 0;
    std::vector<int> _touched;
};
