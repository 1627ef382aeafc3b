#pragma once
// The hero handbook records, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] HandBookData built" / "[data] HandBookData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class HandBookData {
  public:
    HandBookData();
    ~HandBookData();
    HandBookData(const HandBookData&) = delete;
    HandBookData& operator=(const HandBookData&) = delete;
};
