#pragma once
// The guild state, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] LegionData built" / "[data] LegionData released" so that the build order can be checked. Its
// records, table reads and messages grow with its mode.
#include "Singleton.h"

class LegionData : public Zov::Singleton<LegionData> {
  public:
    LegionData();
    ~LegionData() override;
    LegionData(const LegionData&) = delete;
    LegionData& operator=(const LegionData&) = delete;
};

// The one LegionData, created on first use.
LegionData* getLegionData();
