#include "CastleWarData.h"

#include "Trace.h"

CastleWarData::CastleWarData() {
    TRACE("[data] %s built", "CastleWarData");
}

CastleWarData::~CastleWarData() {
    TRACE("[data] %s released", "CastleWarData");
}

CastleWarData* getCastleWarData() {
    return CastleWarData::instance();
}
