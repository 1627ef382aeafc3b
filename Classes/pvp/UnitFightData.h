#pragma once
// The cross-server season state, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] UnitFightData built" / "[data] UnitFightData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class UnitFightData {
  public:
    UnitFightData();
    ~UnitFightData();
    UnitFightData(const UnitFightData&) = delete;
    UnitFightData& operator=(const UnitFightData&) = delete;
};
