#include "CastleWarData.h"

#include "DataPool.h"
#include "SessionHooks.h"
#include "Trace.h"

namespace {
// Offers the war's per-frame step to the session when the library loads.
struct Registrar {
    Registrar() {
        net::sessionHooks().castleWarUpdate = [](float dt) {
            // The frame never builds the central state: it may run before the tables load.
            if (!DataPool::exists()) {
                return;
            }
            CastleWarData* war = DataPool::instance()->getCastleWarData();
            if (war->isInCastleWar()) {
                war->updateCastleInfo(dt);
            }
        };
    }
} g_registrar;
}  // namespace

CastleWarData::CastleWarData() {
    TRACE("[data] %s built", "CastleWarData");
}

CastleWarData::~CastleWarData() {
    TRACE("[data] %s released", "CastleWarData");
}
