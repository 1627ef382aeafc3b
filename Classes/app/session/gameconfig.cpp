/*
 * Holds the accessors that need more than a plain member: locked texts, settings-backed numbers
 * and switches read from the zone file. The zone and notice id are written to the saved settings,
 * flushed and then cached, and their getters fall back to the settings while the cache is 0. The
 * switches keep no state and ask the current configuration on each call.
 */
#include "gameconfig.h"

#include <sys/time.h>

#include "Config.h"
#include "engine/files/UserDefault.h"

std::string gameconfig::getuuid() const {
    std::lock_guard<std::mutex> lock(_uuidMutex);
    return _uuid;
}

void gameconfig::setuuid(const std::string& v) {
    std::lock_guard<std::mutex> lock(_uuidMutex);
    _uuid = v;
}

std::string gameconfig::getZovCrc() const {
    std::lock_guard<std::mutex> lock(_crcMutex);
    return _zovCrc;
}

void gameconfig::setZovCrc(const std::string& v) {
    std::lock_guard<std::mutex> lock(_crcMutex);
    _zovCrc = v;
}

std::string gameconfig::getDownLoadCrc() const {
    std::lock_guard<std::mutex> lock(_crcMutex);
    return _downLoadCrc;
}

void gameconfig::setDownLoadCrc(const std::string& v) {
    std::lock_guard<std::mutex> lock(_crcMutex);
    _downLoadCrc = v;
}

// Widened to 64 bits before multiplying, so the product cannot overflow: 12 s and 345678 µs give
// 12345.
void gameconfig::setGameEnterTime() {
    timeval now{};
    gettimeofday(&now, nullptr);
    _gameEnterTime = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_usec) / 1000u;
}

void gameconfig::setzone(int zone) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(kZoneKey, zone);
    settings->flush();
    _zone.store(zone);
}

// A saved zone of 0 is never cached, so the settings are read on each call until another zone is
// set.
int gameconfig::getzone() {
    if (_zone.load() == 0) {
        _zone.store(engine::UserDefault::getInstance()->getIntegerForKey(kZoneKey, 0));
    }
    return _zone.load();
}

void gameconfig::setNoticeId(int id) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(kNoticeKey, id);
    settings->flush();
    _noticeId = id;
}

int gameconfig::getNoticeId() {
    if (_noticeId == 0) {
        _noticeId = engine::UserDefault::getInstance()->getIntegerForKey(kNoticeKey, 0);
    }
    return _noticeId;
}

// A configuration that is not there counts as review, while the two switches below answer false in
// that case.
bool gameconfig::isReview() const {
    const config::zov_t* zov = config::zov();
    return zov == nullptr || zov->gamemodel.type.str() != "normal";
}

bool gameconfig::isPaymodelOk() const {
    const config::zov_t* zov = config::zov();
    return zov != nullptr && zov->paymodel.type.str() == "ok";
}

bool gameconfig::isPelandoOk() const {
    const config::zov_t* zov = config::zov();
    return zov != nullptr && zov->pelando.type.str() == "ok";
}

void gameconfig::sendStatisticsHttpPost(int /*kind*/, const std::string& /*fragment*/) {}
