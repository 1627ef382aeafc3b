#include "CastleWarData.h"

#include "DataPool.h"
#include "SessionHooks.h"

namespace {
// The one castle-war record, placed in the central client state at load.
CastleWarData g_castleWar;

struct Registrar {
    Registrar() {
        DataPool::instance()->setCastleWarData(&g_castleWar);
        net::sessionHooks().castleWarUpdate = [](float dt) {
            CastleWarData* war = DataPool::instance()->getCastleWarData();
            if (war != nullptr && war->isInCastleWar()) {
                war->updateCastleInfo(dt);
            }
        };
    }
} g_registrar;
}  // namespace
