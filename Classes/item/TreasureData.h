#pragma once
// The treasures and their fragments, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] TreasureData built" / "[data] TreasureData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class TreasureData {
  public:
    TreasureData();
    ~TreasureData();
    TreasureData(const TreasureData&) = delete;
    TreasureData& operator=(const TreasureData&) = delete;
};
