/*
 * Estimates the server's clock from the last time command and the local time elapsed since, and
 * builds the heartbeat check and the countdown texts on that estimate. setGameTime() stores the
 * pair of server seconds and local receipt time that the two estimate readers combine; before it
 * has run they return the local clock. confirm() stamps the heartbeat and heartbeatLost() measures
 * from that stamp, both on the estimate.
 */
#include "GameTime.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "CmdHandler.h"
#include "SessionLog.h"
#include "Trace.h"
#include "ZovUtil.h"

namespace {
std::atomic<GameTime::Clock> g_clock{nullptr};

// One global object from library load on; it is also the singleton instance.
GameTime g_gameTime;

// Uses the device's time zone, unlike mylocaltime(), which is fixed at UTC+8.
std::string formatLocal(time_t t, const char* format) {
    struct tm parts;
    localtime_r(&t, &parts);
    char text[128];
    std::strftime(text, sizeof(text), format, &parts);
    return text;
}
}  // namespace

void GameTime::setClock(Clock clock) {
    g_clock.store(clock);
}

uint64_t GameTime::localClock() {
    // Relaxed is enough: the pointer is the only thing handed over between threads.
    Clock clock = g_clock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : xMstimeGetTime();
}

GameTime::GameTime() = default;
GameTime::~GameTime() = default;

uint64_t GameTime::GetServerMSTime() const {
    const uint64_t local = localClock();
    std::lock_guard<std::mutex> lock(_clockMutex);
    if (_localAtReceipt == 0) {
        return local;
    }
    // With 1000 server seconds received at local 5000, a local clock of 5250 gives 1000250.
    return _serverSeconds * 1000 + (local - _localAtReceipt);
}

uint64_t GameTime::getTimestamp() const {
    const uint64_t local = localClock();
    std::lock_guard<std::mutex> lock(_clockMutex);
    if (_localAtReceipt == 0) {
        return local;
    }
    // The seconds are not multiplied here: the same figures give 1000 + 250 = 1250.
    return _serverSeconds + (local - _localAtReceipt);
}

void GameTime::setGameTime(const Cmd::stGameTimeTimerUserCmd* cmd) {
    if (cmd == nullptr) {
        return;
    }
    const uint64_t seconds = cmd->qwGameTime;
    const uint64_t local = localClock();
    // Both halves change in one hold, so no reader pairs new seconds with an old receipt time.
    std::lock_guard<std::mutex> lock(_clockMutex);
    _serverSeconds = seconds;
    _localAtReceipt = local;
}

void GameTime::confirm() {
    // One reading for the stamp and the answer. Dividing the whole estimate, not
    // the local ms since the 2/1, keeps the answer sound when the time of day was
    // set back after the 2/1 (that difference then wraps below zero).
    const uint64_t serverMs = GetServerMSTime();
    // Renewed before the send and whatever its result; a refused answer is merely left out of
    // _xAnswers.
    _heartbeat = serverMs;
    Cmd::stUserGameTimeTimerUserCmd reply;
    std::memset(&reply, 0, sizeof(reply));
    reply.byCmd = Cmd::stUserGameTimeTimerUserCmd::CMD;
    reply.byParam = Cmd::stUserGameTimeTimerUserCmd::PARA;
    reply.qwGameTime = serverMs / 1000;
    if (CmdHandler::instance()->sendcmd(&reply, sizeof(reply))) {
        _xAnswers.fetch_add(1);
    }
}

bool GameTime::heartbeatLost() const {
    if (_heartbeat == 0) {
        return false;
    }
    const uint64_t now = GetServerMSTime();
    // The first test keeps the unsigned difference from wrapping when a new time command has moved
    // the estimate back. From a stamp of 100000, 130999 is still in time and 131000 is lost.
    return now > _heartbeat && now - _heartbeat > kHeartbeatLimitMs;
}

void GameTime::SetGameTime(uint32_t serverSeconds) {
    // Both sides are made signed first, so a local clock that is behind gives a negative value:
    // 1000 against 1005 is -5.
    _localMinusServer = static_cast<int64_t>(localClock() / 1000) - static_cast<int64_t>(serverSeconds);
    struct tm parts = mylocaltime(static_cast<time_t>(serverSeconds));
    char text[64];
    std::strftime(text, sizeof(text), "[%Y-%m-%d %H:%M:%S] ", &parts);
    net::sessionLog("SetGameTime %s", text);
    std::printf("TIME:serverTime %llu\n", static_cast<unsigned long long>(serverSeconds));
}

struct tm GameTime::mylocaltime(time_t t) {
    // 28800 seconds are 8 hours. Shifting first and then using gmtime_r keeps the result
    // independent of the device's zone.
    time_t shifted = t + 28800;
    struct tm parts;
    gmtime_r(&shifted, &parts);
    return parts;
}

std::string GameTime::getTextFormat(uint64_t t, int type) const {
    const uint64_t now = GetServerMSTime() / 1000;
    // A time equal to now is accepted, which also keeps t - now below from wrapping.
    if (t < now) {
        TRACE("ERROR 时间是不是搞错了亲....");
        return "ERROR TIME INPUT";
    }
    char text[1024];
    text[0] = '\0';
    const std::string dateT = formatLocal(static_cast<time_t>(t), "%Y-%m-%d");
    const std::string dateNow = formatLocal(static_cast<time_t>(now), "%Y-%m-%d");
    if (type == 1) {
        const std::string when = dateT == dateNow ? formatLocal(static_cast<time_t>(t), "%H:%M:%S") : dateT;
        std::snprintf(text, sizeof(text), "开启时间:%s", when.c_str());
    } else if (type == 2) {
        const uint64_t left = t - now;
        if (dateT != dateNow) {
            std::snprintf(text, sizeof(text), "%d 天后关闭", static_cast<int>(left / 86400));
        } else if (left / 3600 != 0) {
            std::snprintf(text, sizeof(text), "%d 小时后关闭", static_cast<int>(left / 3600));
        } else {
            const uint64_t minutes = left / 60;
            // Rounds down but never shows 0: 45 seconds and 119 seconds both read as 1 minute.
            std::snprintf(text, sizeof(text), "%d 分后关闭", static_cast<int>(minutes < 1 ? 1 : minutes));
        }
    }
    net::sessionLog("temString:%s serverTime:%s", text,
                    formatLocal(static_cast<time_t>(now), "%Y-%m-%d %H:%M:%S ").c_str());
    return text;
}
