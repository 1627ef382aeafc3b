#pragma once
// The Dav Ozedi stage graph and state, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] RedBattleData built" / "[data] RedBattleData released" so that the build order can be checked. Its
// records, table reads and messages grow with its mode.
#include "Singleton.h"

class RedBattleData : public Zov::Singleton<RedBattleData> {
  public:
    RedBattleData();
    ~RedBattleData() override;
    RedBattleData(const RedBattleData&) = delete;
    RedBattleData& operator=(const RedBattleData&) = delete;
};

// The one RedBattleData, created on first use.
RedBattleData* getRedBattleData();
