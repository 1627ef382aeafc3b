#include "TreasureData.h"

#include "Trace.h"

TreasureData::TreasureData() {
    TRACE("[data] %s built", "TreasureData");
}

TreasureData::~TreasureData() {
    TRACE("[data] %s released", "TreasureData");
}

TreasureData* getTreasureData() {
    return TreasureData::instance();
}
