#pragma once
// The death popup of the castle-war popup queue. Least form: its revive
// countdown, the paid revive and the taunts grow with the siege.
#include "CCBIPanel.h"

class CastleWarDeadLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarDeadLayer, CCBIPanel)

  public:
    // Takes the open popup or creates one, centred on the top UI layer (a new
    // countdown when it was put up now), then refills it; null when it cannot
    // be built.
    static CastleWarDeadLayer* showCastleWarDeadLayer();
    // Starts the revive countdown.
    virtual void resetDeadTime() {}
    virtual void updateLayer() {}
    // The end of the countdown: off its parent, then the queue goes on.
    void closeDeadLayer();
};
