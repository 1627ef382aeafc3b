#pragma once
// The city-robbing state, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] RobData built" / "[data] RobData released" so that the build order can be checked. Its records,
// table reads and messages grow with its mode.
#include "Singleton.h"

class RobData : public Zov::Singleton<RobData> {
  public:
    RobData();
    ~RobData() override;
    RobData(const RobData&) = delete;
    RobData& operator=(const RobData&) = delete;
};

// The one RobData, created on first use.
RobData* getRobData();
