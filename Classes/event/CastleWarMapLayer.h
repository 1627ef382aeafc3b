#pragma once
// The castle siege map, the main panel of the scene "CastleWar". Least form:
// while on screen it redraws on new city data (and restarts the countdown)
// and on new user data. The map itself grows with the siege.
#include "CCBIPanel.h"
#include "Signal.h"

class CastleWarMapLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarMapLayer, CCBIPanel)

  public:
    // Refreshes the map from the castle-war data.
    virtual void updateLayer() {}
    // Restarts the map's countdown from the stored city data.
    virtual void resetUpdateTime() {}

    void onEnter() override;
    void onExit() override;

  private:
    Zov::Connection _cityData;
    Zov::Connection _userData;
};
