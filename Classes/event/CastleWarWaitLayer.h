#pragma once
// The attack-cooldown popup of the castle-war popup queue. Least form: it
// counts how often it was put up and refilled; its countdown from the design
// table grows with the siege.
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
    void resetTime() { ++_countdowns; }
    void updateLayer() { ++_updates; }
    // The end of the countdown: off its parent, then the queue goes on.
    void timeUp();

    int getCountdownCount() const { return _countdowns; }
    int getUpdateCount() const { return _updates; }

  private:
    int _countdowns = 0;
    int _updates = 0;
};
