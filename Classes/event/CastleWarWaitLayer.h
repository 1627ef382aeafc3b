#pragma once
// The attack-cooldown popup of the castle-war popup queue. Least form: its
// countdown from the design table grows with the siege.
#include "CCBIPanel.h"

class CastleWarWaitLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarWaitLayer, CCBIPanel)

  public:
    // Takes the open popup or creates one, centred on the top UI layer (a new
    // countdown when it was put up now), then refills it; null when it cannot
    // be built.
    static CastleWarWaitLayer* showCastleWarWaitLayer();
    // Takes an open popup off its parent without telling the queue (a death
    // popup replaces it).
    static void closeCastleWarWaitLayer();
    // Starts the countdown.
    virtual void resetTime() {}
    virtual void updateLayer() {}
    // The end of the countdown: off its parent, then the queue goes on.
    void timeUp();
};
