/*
 * Stores the values and reports it is handed and tells listeners through the shared signals. Each
 * update writes its values first and emits once afterwards, so a listener reading the getters sees
 * the new state. Reports are parsed into a local list, which replaces the stored one only when
 * parsing succeeds.
 */
#include "RobData.h"

#include <cstring>

#include "Trace.h"

RobData::RobData() {
    TRACE("[data] %s built", "RobData");
    std::memset(&_robCityInfo, 0, sizeof(_robCityInfo));
    _robCityInfo.byCmd = Cmd::stRetRobCityInfo::CMD;
    _robCityInfo.byParam = Cmd::stRetRobCityInfo::PARA;
}

RobData::~RobData() {
    TRACE("[data] %s released", "RobData");
}

void RobData::updateRobCityTime(const Cmd::stRobCityTime& time) {
    setProtectTime(time.protectTime);
    signals().robTimeChanged.emit();
}

void RobData::updateRobBattleData(const Cmd::stRobCityBattleData& power) {
    setPower(power.power);
    setMaxPower(power.maxPower);
    setFreeTime(power.freeTime);
    signals().robNumChanged.emit();
}

bool RobData::initReportData(const Cmd::stRetRobLog* cmd, size_t length) {
    std::vector<Cmd::RobLogData> logs;
    if (!rob::readRobLog(cmd, length, logs)) {
        TRACE("[rob] report list of %u bytes refused", static_cast<unsigned>(length));
        return false;
    }
    // The old reports end up in the local list and are freed on return, so a pointer got earlier
    // from getRobLogInfoByIndex must not be kept past this call.
    _robLogInfo.swap(logs);
    signals().reportsChanged.emit();
    return true;
}

const Cmd::RobLogData* RobData::getRobLogInfoByIndex(int index) const {
    if (index < 0 || index >= getRobLogInfoSize()) {
        return nullptr;
    }
    return &_robLogInfo[static_cast<size_t>(index)];
}

int RobData::getUnReadLogInfoSize() const {
    int unread = 0;
    for (const Cmd::RobLogData& log : _robLogInfo) {
        if (log.isRead == 0) {
            ++unread;
        }
    }
    return unread;
}

bool RobData::clearUnReadLogState() {
    for (Cmd::RobLogData& log : _robLogInfo) {
        log.isRead = 1;
    }
    return true;
}

bool RobData::getRobHintSkip(int kind) const {
    return kind >= 0 && kind < kHintKinds && _robHintSkip[kind];
}

void RobData::setRobHintSkip(int kind, bool skip) {
    if (kind >= 0 && kind < kHintKinds) {
        _robHintSkip[kind] = skip;
    }
}

RobData::Signals& RobData::signals() {
    // Built on the first call and separate from the RobData object, so connecting to a signal does
    // not need the singleton.
    static Signals s;
    return s;
}

RobData* getRobData() {
    return RobData::instance();
}
