#include "gameconfig.h"

#include <mutex>

#include "engine/files/UserDefault.h"

namespace {

struct Flags {
    std::mutex mutex;
    bool zoneRead = false;
    int zone = 0;
    std::string zovCrc;
    std::string downLoadCrc;
};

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
    flags().zoneRead = true;
    engine::UserDefault::getInstance()->setIntegerForKey("zone", zone);
}

void gameconfig::setZovCrc(const std::string& text) {
    std::lock_guard<std::mutex> lock(flags().mutex);
    flags().zovCrc = text;
}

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
