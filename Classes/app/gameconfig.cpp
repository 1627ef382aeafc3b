#include "gameconfig.h"

#include "SessionHooks.h"

std::atomic<bool> gameconfig::s_isGameRun{false};
std::atomic<int> gameconfig::s_isMaintenance{0};
std::atomic<unsigned> gameconfig::s_forceUpdate{0};

namespace {
struct Registrar {
    Registrar() {
        net::SessionHooks& hooks = net::sessionHooks();
        hooks.getIsGameRun = [] { return gameconfig::getIsGameRun(); };
        hooks.setIsGameRun = [](bool run) { gameconfig::setIsGameRun(run); };
        hooks.getIsMaintenance = [] { return gameconfig::getIsMaintenance(); };
        hooks.getForceUpdate = [] { return gameconfig::getForceUpdate(); };
    }
} g_registrar;
}  // namespace
