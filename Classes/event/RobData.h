#pragma once
// The city-robbing state, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] RobData built" / "[data] RobData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class RobData {
  public:
    RobData();
    ~RobData();
    RobData(const RobData&) = delete;
    RobData& operator=(const RobData&) = delete;
};
