#pragma once
// The castle siege map. Least form: it counts its refreshes; the map grows
// with the castle siege.
#include "CCBIPanel.h"

class CastleWarMapLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarMapLayer, CCBIPanel)

  public:
    // Refreshes the map from the castle-war data.
    void updateLayer() { ++_updates; }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};
