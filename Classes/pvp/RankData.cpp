#include "RankData.h"

#include "Trace.h"

RankData::RankData() {
    TRACE("[data] %s built", "RankData");
}

RankData::~RankData() {
    TRACE("[data] %s released", "RankData");
}

RankData* getRankData() {
    return RankData::instance();
}
