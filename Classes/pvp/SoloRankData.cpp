#include "SoloRankData.h"

#include "Trace.h"

SoloRankData::SoloRankData() {
    TRACE("[data] %s built", "SoloRankData");
}

SoloRankData::~SoloRankData() {
    TRACE("[data] %s released", "SoloRankData");
}

SoloRankData* getSoloRankData() {
    return SoloRankData::instance();
}
