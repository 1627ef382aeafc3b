#pragma once
// The cross-server season state, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] UnitFightData built" / "[data] UnitFightData released" so that the build order can be checked. Its
// records, table reads and messages grow with its mode.
#include "Singleton.h"

class UnitFightData : public Zov::Singleton<UnitFightData> {
  public:
    UnitFightData();
    ~UnitFightData() override;
    UnitFightData(const UnitFightData&) = delete;
    UnitFightData& operator=(const UnitFightData&) = delete;
};

// The one UnitFightData, created on first use.
UnitFightData* getUnitFightData();
