#pragma once
// The hero and treasure bonds, one of the per-mode data objects that the central client state
// (DataPool) owns for the whole run.
//
// Least form: construction and destruction only, each traced as
// "[data] RelationData built" / "[data] RelationData released" so that the owner's order can be
// checked. Its records, table reads and messages grow with its mode.
class RelationData {
  public:
    RelationData();
    ~RelationData();
    RelationData(const RelationData&) = delete;
    RelationData& operator=(const RelationData&) = delete;
};
