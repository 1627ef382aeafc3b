#include "SoloPassData.h"

#include "Trace.h"

SoloPassData::SoloPassData() {
    TRACE("[data] %s built", "SoloPassData");
}

SoloPassData::~SoloPassData() {
    TRACE("[data] %s released", "SoloPassData");
}

SoloPassData* getSoloPassData() {
    return SoloPassData::instance();
}
