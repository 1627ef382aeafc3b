#pragma once

#include "GachaHint.h"

// The recruit popup of a full hero bag: expand the bag or sell heroes.
class gachaHintFull : public GachaHint {
    ZOV_PANEL(gachaHintFull, GachaHint)

  public:
    // Expand the bag; sell heroes.
    static constexpr int kExpandTag = 6;
    static constexpr int kSellTag = 7;

  protected:
    void pressed(int tag) override;
};
