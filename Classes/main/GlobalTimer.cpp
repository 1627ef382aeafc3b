/*
 * Decides whether a daily event is due from three times: its moment today, its last stored refresh
 * and the current second. timer() brings the current second up to date, and mkTime and
 * compareResetTime both rely on it, so it has to run before they are asked. checkTime answers for
 * a plain event itself and hands a group to checkTimeOn, which comes back to checkTime for the
 * plain members. Refresh times are kept per character in the user settings, while the fired marks
 * live in memory.
 */
#include "GlobalTimer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "GameCity.h"
#include "RobCmds.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/files/UserDefault.h"
#include "gamedata.h"
#include "global_timemain.pb.h"

void GlobalTimer::timer() {
    if (SceneMainCharacter::instance()->GetMainData() == nullptr) {
        return;
    }
    // The old second has to be saved before _now is overwritten, as both comparisons below need
    // the pair.
    _before = _now;
    _now = rob::deviceSeconds();
    if (_now != _before) {
        one_sec_timer();
    }
    // Compares whole minutes, so a late tick still counts: going from 118 to 121 gives 1 and 2,
    // and the minute branch runs.
    if (_now / 60 != _before / 60) {
        one_min_timer();
    }
}

void GlobalTimer::one_min_timer() {
    // Marked as fired here, since this method stores no refresh time and the event would otherwise
    // be due again a minute later.
    if (!checkTime(kMarketRefresh, true)) {
        return;
    }
    if (GameCity* city = ZovGuiManager::getPanel<GameCity>()) {
        city->updatePvpBtnStatus(true);
    } else {
        gamedata::instance()->setShowAutoRefresh(true);
    }
}

bool GlobalTimer::checkTime(uint32_t id, bool mark) {
    std::set<uint32_t> path;
    if (tbx::global_timemain(id).value().empty()) {
        // A plain event is the only one the caller's mark applies to.
        const bool due =
            compareResetTime(static_cast<uint32_t>(getRefreshTime(id)), static_cast<uint32_t>(mkTime(id)));
        if (!due || !mark) {
            return due;
        }
        if (checkNotified(id)) {
            return false;
        }
        _fired[id] = true;
        return true;
    }
    return checkTimeOn(id, path);
}

bool GlobalTimer::checkTimeOn(uint32_t id, std::set<uint32_t>& path) {
    const std::string& members = tbx::global_timemain(id).value();
    if (members.empty()) {
        return checkTime(id, true);
    }
    if (!path.insert(id).second) {
        engine::EngineLog::log("GlobalTimer loop %d", static_cast<int>(id));
        return false;
    }
    bool due = false;
    // Stops at the first due member, so the ones after it are neither looked at nor marked by this
    // call.
    for (const std::string& member : tbx::listItems(members, ",")) {
        if (checkTimeOn(static_cast<uint32_t>(tbx::itemInt(member)), path)) {
            due = true;
            break;
        }
    }
    // Taken off again on the way back, so the same row may be reached by another branch without
    // being logged as a loop.
    path.erase(id);
    return due;
}

void GlobalTimer::setRefreshTime(uint32_t id) {
    std::set<uint32_t> path;
    setRefreshTimeOn(id, path);
}

void GlobalTimer::setRefreshTimeOn(uint32_t id, std::set<uint32_t>& path) {
    const std::string& members = tbx::global_timemain(id).value();
    if (members.empty()) {
        engine::UserDefault::getInstance()->setIntegerForKey(getKey(id).c_str(),
                                                             static_cast<int>(rob::deviceSeconds()));
        return;
    }
    if (!path.insert(id).second) {
        engine::EngineLog::log("GlobalTimer loop %d", static_cast<int>(id));
        return;
    }
    for (const std::string& text : tbx::listItems(members, ",")) {
        const uint32_t member = static_cast<uint32_t>(tbx::itemInt(text));
        std::set<uint32_t> memberPath = path;
        if (checkTimeOn(member, memberPath)) {
            setRefreshTimeOn(member, path);
        }
    }
    path.erase(id);
}

int GlobalTimer::getRefreshTime(uint32_t id) const {
    return engine::UserDefault::getInstance()->getIntegerForKey(getKey(id).c_str(), 0);
}

std::string GlobalTimer::getKey(uint32_t id) const {
    const Cmd::CharacterMainData* data = SceneMainCharacter::instance()->GetMainData();
    const unsigned long long player = data != nullptr ? static_cast<unsigned long long>(data->charid) : 0;
    char key[64];
    // Event 8 of character 42 gives "global_time_8_42"; without character data the last part is 0.
    std::snprintf(key, sizeof key, "global_time_%d_%llu", static_cast<int>(id), player);
    return key;
}

int GlobalTimer::mkTime(uint32_t id) const {
    const std::vector<std::string> time = tbx::listItems(tbx::global_timemain(id).time(), ",");
    if (time.size() < 3) {
        engine::EngineLog::log("GlobalTimer %d", static_cast<int>(id));
        return kNoMoment;
    }
    // The day comes from _now, and the row supplies the time of day: "5,30,0" means 05:30:00 local
    // time on that day.
    const time_t now = static_cast<time_t>(_now);
    struct tm local {};
    localtime_r(&now, &local);
    local.tm_hour = tbx::itemInt(time[0]);
    local.tm_min = tbx::itemInt(time[1]);
    local.tm_sec = tbx::itemInt(time[2]);
    // A negative value lets mktime work out whether daylight saving applies at that moment.
    local.tm_isdst = -1;
    return static_cast<int>(mktime(&local));
}

bool GlobalTimer::compareResetTime(uint32_t lastRefresh, uint32_t moment) const {
    // With a moment of 1000 and now at 1200, a last refresh at 500 is due and one at 1100 is not.
    return lastRefresh < moment && _now >= moment;
}

bool GlobalTimer::checkNotified(uint32_t id) const {
    const auto found = _fired.find(id);
    return found != _fired.end() && found->second;
}
