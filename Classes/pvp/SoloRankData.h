#pragma once
// The solo-ride ranking, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] SoloRankData built" / "[data] SoloRankData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class SoloRankData {
  public:
    SoloRankData();
    ~SoloRankData();
    SoloRankData(const SoloRankData&) = delete;
    SoloRankData& operator=(const SoloRankData&) = delete;
};
