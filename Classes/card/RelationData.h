#pragma once
// The hero and treasure bonds, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Least form: construction and destruction only, each traced as
// "[data] RelationData built" / "[data] RelationData released" so that the build order can be checked. Its
// records, table reads and messages grow with its mode.
#include "Singleton.h"

class RelationData : public Zov::Singleton<RelationData> {
  public:
    RelationData();
    ~RelationData() override;
    RelationData(const RelationData&) = delete;
    RelationData& operator=(const RelationData&) = delete;
};

// The one RelationData, created on first use.
RelationData* getRelationData();
