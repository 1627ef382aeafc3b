#include "RelationData.h"

#include "Trace.h"

RelationData::RelationData() {
    TRACE("[data] %s built", "RelationData");
}

RelationData::~RelationData() {
    TRACE("[data] %s released", "RelationData");
}

RelationData* getRelationData() {
    return RelationData::instance();
}
