#pragma once
// The solo-ride stages, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] SoloPassData built" / "[data] SoloPassData released" so that the build order can be checked. Its
// records, table reads and messages grow with its mode.
#include "Singleton.h"

class SoloPassData : public Zov::Singleton<SoloPassData> {
  public:
    SoloPassData();
    ~SoloPassData() override;
    SoloPassData(const SoloPassData&) = delete;
    SoloPassData& operator=(const SoloPassData&) = delete;
};

// The one SoloPassData, created on first use.
SoloPassData* getSoloPassData();
