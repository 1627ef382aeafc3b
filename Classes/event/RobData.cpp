#include "RobData.h"

#include "Trace.h"

RobData::RobData() {
    TRACE("[data] %s built", "RobData");
}

RobData::~RobData() {
    TRACE("[data] %s released", "RobData");
}

RobData* getRobData() {
    return RobData::instance();
}
