#pragma once
// The Dav Ozedi map panel. Least form: while on screen it redraws on the
// event data's stored stages; the map, its stages, links and stage views grow
// with the event.
#include <cstdint>

#include "CCBIPanel.h"
#include "Signal.h"

class RedCliffMapLayer : public CCBIPanel {
    ZOV_PANEL(RedCliffMapLayer, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    // Redraws the map from the event data; flag: a full map arrived.
    virtual void updateLayer(bool /*flag*/) {}
    // Opens the stage view of a stage from the stored detail.
    virtual void showBattleViewAtNode(uint32_t /*mapId*/) {}

  private:
    Zov::Connection _mapChanged;
};
