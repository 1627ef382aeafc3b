#include "UnitFightData.h"

#include "Trace.h"

UnitFightData::UnitFightData() {
    TRACE("[data] %s built", "UnitFightData");
}

UnitFightData::~UnitFightData() {
    TRACE("[data] %s released", "UnitFightData");
}

UnitFightData* getUnitFightData() {
    return UnitFightData::instance();
}
