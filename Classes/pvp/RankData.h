#pragma once
// The arena rank board, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] RankData built" / "[data] RankData released" so that the build order can be checked. Its records,
// table reads and messages grow with its mode.
#include "Singleton.h"

class RankData : public Zov::Singleton<RankData> {
  public:
    RankData();
    ~RankData() override;
    RankData(const RankData&) = delete;
    RankData& operator=(const RankData&) = delete;
};

// The one RankData, created on first use.
RankData* getRankData();
