#pragma once
// The guild state, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] LegionData built" / "[data] LegionData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class LegionData {
  public:
    LegionData();
    ~LegionData();
    LegionData(const LegionData&) = delete;
    LegionData& operator=(const LegionData&) = delete;
};
