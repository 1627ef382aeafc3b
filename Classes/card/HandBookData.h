#pragma once
// The hero handbook records, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] HandBookData built" / "[data] HandBookData released" so that the build order can be checked. Its
// records, table reads and messages grow with its mode.
#include "Singleton.h"

class HandBookData : public Zov::Singleton<HandBookData> {
  public:
    HandBookData();
    ~HandBookData() override;
    HandBookData(const HandBookData&) = delete;
    HandBookData& operator=(const HandBookData&) = delete;
};

// The one HandBookData, created on first use.
HandBookData* getHandBookData();
