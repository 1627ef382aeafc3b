#pragma once
// The lumber-yard panel. Least form: it keeps its mode and counts its
// redraws; while on screen it redraws on new user data and its yard list on
// a new wood offer. The pages, head counts and lists grow with the siege.
#include "CCBIPanel.h"
#include "Signal.h"

class CastleWarFarm : public CCBIPanel {
    ZOV_PANEL(CastleWarFarm, CCBIPanel)

  public:
    // True: the yard of the player's side (yard page); false: the enemy's
    // (player page).
    void setLayerMode(bool ownYard) {
        _ownYard = ownYard;
        ++_modeSets;
    }
    bool getLayerMode() const { return _ownYard; }
    int getModeSetCount() const { return _modeSets; }
    void refreshView() override { ++_refreshes; }
    void refreshFarmLayer() { ++_farmRefreshes; }
    int getRefreshCount() const { return _refreshes; }
    int getFarmRefreshCount() const { return _farmRefreshes; }

    // Draws itself from the war data when it comes on screen.
    void onEnter() override;
    void onExit() override;

  private:
    bool _ownYard = true;
    int _modeSets = 0;
    int _refreshes = 0;
    int _farmRefreshes = 0;
    Zov::Connection _userData;
    Zov::Connection _wood;
};
