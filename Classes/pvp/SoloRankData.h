#pragma once
// The solo-ride ranking, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] SoloRankData built" / "[data] SoloRankData released" so that the build order can be checked. Its
// records, table reads and messages grow with its mode.
#include "Singleton.h"

class SoloRankData : public Zov::Singleton<SoloRankData> {
  public:
    SoloRankData();
    ~SoloRankData() override;
    SoloRankData(const SoloRankData&) = delete;
    SoloRankData& operator=(const SoloRankData&) = delete;
};

// The one SoloRankData, created on first use.
SoloRankData* getSoloRankData();
