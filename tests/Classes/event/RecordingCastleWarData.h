#pragma once
// The castle-war data with its refresh ticks counted, for the tests of the
// frame driver's step.
#include "CastleWarData.h"

namespace recording {

// The castle-war data with its refresh ticks counted: built in place of the
// game's (the first object built is the instance).
class CastleWarData : public ::CastleWarData {
  public:
    void updateCastleInfo(float dt) override {
        ++_updates;
        ::CastleWarData::updateCastleInfo(dt);
    }
    // Refresh ticks run so far (the frame driver's step is seen by it).
    unsigned updates() const { return _updates; }

  private:
    unsigned _updates = 0;
};

}  // namespace recording
