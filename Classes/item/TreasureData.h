#pragma once
// The treasures and their fragments, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] TreasureData built" / "[data] TreasureData released" so that the build order can be checked. Its
// records, table reads and messages grow with its mode.
#include "Singleton.h"

class TreasureData : public Zov::Singleton<TreasureData> {
  public:
    TreasureData();
    ~TreasureData() override;
    TreasureData(const TreasureData&) = delete;
    TreasureData& operator=(const TreasureData&) = delete;
};

// The one TreasureData, created on first use.
TreasureData* getTreasureData();
