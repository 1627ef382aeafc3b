#include "LegionData.h"

#include "Trace.h"

LegionData::LegionData() {
    TRACE("[data] %s built", "LegionData");
}

LegionData::~LegionData() {
    TRACE("[data] %s released", "LegionData");
}

LegionData* getLegionData() {
    return LegionData::instance();
}
