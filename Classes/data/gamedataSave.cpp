// The per-zone save file of the session data: "zone_%d.dat" in the writable
// directory, one encoded Proto::Serialize, read at every login into the
// base-value store. See FORMAT.md.
#include <cstdio>
#include <fstream>

#include "basedatamanager.h"
#include "engine/core/EngineLog.h"
#include "engine/files/UserDefault.h"
#include "gamedata.h"

void gamedata::initSaveFileName() {
    const int zone = engine::UserDefault::getInstance()->getIntegerForKey("zone", 0);
    char name[32];
    std::snprintf(name, sizeof(name), "zone_%d.dat", zone);
    mFileName = name;
}

bool gamedata::isSaveFileName(const std::string& name) {
    if (name == "gamedata.dat") {
        return true;
    }
    const std::string head = "zone_";
    const std::string tail = ".dat";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    // What "%d" writes: an optional minus, then digits.
    size_t at = head.size();
    const size_t end = name.size() - tail.size();
    if (name[at] == '-') {
        ++at;
    }
    if (at == end) {
        return false;
    }
    for (; at < end; ++at) {
        if (name[at] < '0' || name[at] > '9') {
            return false;
        }
    }
    return true;
}

bool gamedata::init() {
    initSaveFileName();
    const std::string path = mPath + mFileName;
    engine::EngineLog::log(" path: %s \n\n", path.c_str());
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        return false;
    }
    if (!mSerialize.ParseFromIstream(&file)) {
        return false;
    }
    basedatamanager::instance()->load(mSerialize);
    return true;
}

bool gamedata::flush() {
    const std::string path = mPath + mFileName;
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        return false;
    }
    // Written partially: a snapshot without `maindata` is written as it is.
    if (!mSerialize.SerializePartialToOstream(&file)) {
        return false;
    }
    file.close();
    return !file.fail();
}
