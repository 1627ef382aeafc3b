#pragma once
// The arena rank board, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] RankData built" / "[data] RankData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class RankData {
  public:
    RankData();
    ~RankData();
    RankData(const RankData&) = delete;
    RankData& operator=(const RankData&) = delete;
};
