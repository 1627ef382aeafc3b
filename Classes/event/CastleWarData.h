#pragma once
// The castle-siege state, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] CastleWarData built" / "[data] CastleWarData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class CastleWarData {
  public:
    CastleWarData();
    ~CastleWarData();
    CastleWarData(const CastleWarData&) = delete;
    CastleWarData& operator=(const CastleWarData&) = delete;
};
