#pragma once
// The Dav Ozedi stage graph and state, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] RedBattleData built" / "[data] RedBattleData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class RedBattleData {
  public:
    RedBattleData();
    ~RedBattleData();
    RedBattleData(const RedBattleData&) = delete;
    RedBattleData& operator=(const RedBattleData&) = delete;
};
