#pragma once
// The castle siege map, the main panel of the scene "CastleWar". Least form:
// it counts its redraws and countdown restarts; while on screen it redraws
// on new city data (and restarts the countdown) and on new user data. The
// map itself grows with the siege.
#include "CCBIPanel.h"
#include "Signal.h"

class CastleWarMapLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarMapLayer, CCBIPanel)

  public:
    // Refreshes the map from the castle-war data.
    void updateLayer() { ++_updates; }
    // Restarts the map's countdown from the stored city data.
    void resetUpdateTime() { ++_timeResets; }
    int getUpdateCount() const { return _updates; }
    int getTimeResetCount() const { return _timeResets; }

    void onEnter() override;
    void onExit() override;

  private:
    int _updates = 0;
    int _timeResets = 0;
    Zov::Connection _cityData;
    Zov::Connection _userData;
};
