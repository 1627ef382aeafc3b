#pragma once
// The Dav Ozedi map panel. Least form: it records its refreshes and the stage
// views it was asked to open; the map, its stages and links grow with the
// event.
#include <cstdint>

#include "CCBIPanel.h"

class RedCliffMapLayer : public CCBIPanel {
    ZOV_PANEL(RedCliffMapLayer, CCBIPanel)

  public:
    // Redraws the map from the event data; flag: a full map arrived.
    void updateLayer(bool flag) {
        ++_updates;
        _lastFlag = flag;
    }
    // Opens the stage view of a stage from the stored detail.
    void showBattleViewAtNode(uint32_t mapId) {
        ++_battleViews;
        _lastViewNode = mapId;
    }
    int getUpdateCount() const { return _updates; }
    bool getLastUpdateFlag() const { return _lastFlag; }
    int getBattleViewCount() const { return _battleViews; }
    uint32_t getLastViewNode() const { return _lastViewNode; }

  private:
    int _updates = 0;
    bool _lastFlag = false;
    int _battleViews = 0;
    uint32_t _lastViewNode = 0;
};
