#include "HandBookData.h"

#include "Trace.h"

HandBookData::HandBookData() {
    TRACE("[data] %s built", "HandBookData");
}

HandBookData::~HandBookData() {
    TRACE("[data] %s released", "HandBookData");
}

HandBookData* getHandBookData() {
    return HandBookData::instance();
}
