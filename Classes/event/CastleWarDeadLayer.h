#pragma once
// The death popup of the castle-war popup queue. Least form: it counts how
// often it was put up and refilled; the revive countdown, the paid revive
// and the taunts grow with the siege.
#include "CCBIPanel.h"

class CastleWarDeadLayer : public CCBIPanel {
    ZOV_PANEL(CastleWarDeadLayer, CCBIPanel)

  public:
    // Takes the open popup or creates one, centred on the top UI layer (a new
    // countdown when it was put up now), then refills it; null when it cannot
    // be built.
    static CastleWarDeadLayer* showCastleWarDeadLayer();
    void resetDeadTime() { ++_countdowns; }
    void updateLayer() { ++_updates; }
    // The end of the countdown: off its parent, then the queue goes on.
    void closeDeadLayer();

    int getCountdownCount() const { return _countdowns; }
    int getUpdateCount() const { return _updates; }

  private:
    int _countdowns = 0;
    int _updates = 0;
};
