/*
 * Holds the storage behind gameconfig and connects its run, maintenance and update flags to the
 * session. The flags are plain atomics, while the zone and the two texts sit in one Flags object
 * behind a single mutex. The session reaches the flags through hooks that g_registrar's
 * constructor fills during static initialization.
 */
#include "gameconfig.h"

#include <mutex>

#include "SessionHooks.h"
#include "engine/files/UserDefault.h"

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

namespace {

struct Flags {
    std::mutex mutex;
    bool zoneRead = false;
    int zone = 0;
    std::string zovCrc;
    std::string downLoadCrc;
};

// Built on first use, so it is ready even for a caller that runs during static initialization.
Flags& flags() {
    static Flags f;
    return f;
}

}  // namespace

int gameconfig::getzone() {
    std::lock_guard<std::mutex> lock(flags().mutex);
    if (!flags().zoneRead) {
        flags().zone = engine::UserDefault::getInstance()->getIntegerForKey("zone", 0);
        flags().zoneRead = true;
    }
    return flags().zone;
}

void gameconfig::setzone(int zone) {
    std::lock_guard<std::mutex> lock(flags().mutex);
    flags().zone = zone;
    // Marks the zone as read, so a later getzone returns this value without consulting the
    // setting.
    flags().zoneRead = true;
    engine::UserDefault::getInstance()->setIntegerForKey("zone", zone);
}

void gameconfig::setZovCrc(const std::string& text) {
    std::lock_guard<std::mutex> lock(flags().mutex);
    flags().zovCrc = text;
}

// Returns a copy made under the lock, so the caller's text is unaffected by a later store.
std::string gameconfig::getZovCrc() {
    std::lock_guard<std::mutex> lock(flags().mutex);
    return flags().zovCrc;
}

void gameconfig::setDownLoadCrc(const std::string& text) {
    std::lock_guard<std::mutex> lock(flags().mutex);
    flags().downLoadCrc = text;
}

std::string gameconfig::getDownLoadCrc() {
    std::lock_guard<std::mutex> lock(flags().mutex);
    return flags().downLoadCrc;
}
