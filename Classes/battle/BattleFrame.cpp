// Offers the battle's per-frame steps to the session when the library loads.
#include "BattleControl.h"
#include "DataPool.h"
#include "GameScene.h"
#include "SessionHooks.h"

namespace {
struct Registrar {
    Registrar() {
        net::SessionHooks& hooks = net::sessionHooks();
        hooks.battleSceneTimer = [] {
            // The frame never builds the central state: it may run before the tables load.
            if (!DataPool::exists()) {
                return;
            }
            if (GameScene* scene = DataPool::instance()->getGameScene()) {
                scene->timer();
            }
        };
        hooks.battleUpdate = [](float dt) { BattleControl::instance()->update(dt); };
    }
} g_registrar;
}  // namespace
