// The reminders the session data schedules when the game goes to the
// background: the two bun-eating meals of today and the next two days, the
// arena's daily reward (15 minutes ahead of it) and the castle siege. Times
// are "hour,minute" texts of `global_timemain` rows, read in the device's
// local time; texts come from `push_main` rows.
#include <cstdio>
#include <ctime>
#include <vector>

#include "GameDataListener.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "engine/core/EngineLog.h"
#include "gamedata.h"
#include "global_timemain.pb.h"
#include "push_main.pb.h"

namespace {

constexpr unsigned int kMealOneTimeRow = 11;
constexpr unsigned int kMealTwoTimeRow = 13;
constexpr unsigned int kMealTextRow = 7;
constexpr unsigned int kPvpTimeRow = 4;
constexpr unsigned int kPvpTextRow = 5;
constexpr int kPvpId = 5;
constexpr int kPvpLeadMinutes = 15;
constexpr unsigned int kCastleTimeRow = 27;
constexpr unsigned int kCastleTextRow = 9;
constexpr int kCastleId = 14;
constexpr int kSecondsPerDay = 86400;

// The hour and minute pieces of a time row; false with fewer than two.
bool timePieces(unsigned int row, Zov::VarType& hour, Zov::VarType& minute) {
    const Zov::VarType text(tbx::global_timemain(row).time(), ",");
    const std::vector<Zov::VarType>& pieces = text.list();
    if (pieces.size() < 2) {
        return false;
    }
    hour = pieces[0];
    minute = pieces[1];
    return true;
}

struct tm localDay(time_t t) {
    struct tm day {};
    localtime_r(&t, &day);
    return day;
}

std::string dateText(const struct tm& day) {
    char date[16];
    std::strftime(date, sizeof(date), "%Y%m%d", &day);
    return date;
}

int secondsOfDay(const struct tm& day) {
    return day.tm_hour * 3600 + day.tm_min * 60 + day.tm_sec;
}

// The second of the day a table time names. The pieces are table texts and
// may hold any number, so the sum is taken in 64 bits.
long long secondsAt(long long hour, long long minute) {
    return hour * 3600 + minute * 60;
}

void schedule(unsigned int textRow, const std::string& date, const std::string& hour,
              const std::string& minute, int id) {
    LocalReminder reminder;
    reminder.text = tbx::push_main(textRow).pushtxt();
    reminder.date = date;
    reminder.hour = hour;
    reminder.minute = minute;
    reminder.id = id;
    gamedata::reminderWanted().emit(reminder);
}

}  // namespace

void gamedata::pushEatBunsMsg() {
    time_t t = static_cast<time_t>(gameDataListener().systemTime());
    pushEatBuns(localDay(t), 7, 8, true);
    t += kSecondsPerDay;
    pushEatBuns(localDay(t), 9, 10, false);
    t += kSecondsPerDay;
    pushEatBuns(localDay(t), 11, 12, false);
}

void gamedata::pushEatBuns(const struct tm& day, int firstId, int secondId, bool today) {
    const std::string date = dateText(day);
    const int now = secondsOfDay(day);
    const unsigned int rows[2] = {kMealOneTimeRow, kMealTwoTimeRow};
    const int ids[2] = {firstId, secondId};
    for (int i = 0; i < 2; ++i) {
        Zov::VarType hour;
        Zov::VarType minute;
        if (!timePieces(rows[i], hour, minute)) {
            return;  // a broken meal time: neither meal of the day
        }
        const int h = static_cast<int>(hour);
        const int m = static_cast<int>(minute);
        // Today only a meal still ahead; a later day's meal is always ahead.
        if (!today || secondsAt(h, m) > now) {
            schedule(kMealTextRow, date, hour.str(), minute.str(), ids[i]);
            engine::EngineLog::log("push eatBuns time %s:%d:%d", date.c_str(), h, m);
        }
    }
}

void gamedata::pushPvpMsg() {
    const struct tm day = localDay(static_cast<time_t>(gameDataListener().systemTime()));
    const std::string date = dateText(day);
    Zov::VarType hour;
    Zov::VarType minute;
    if (!timePieces(kPvpTimeRow, hour, minute)) {
        return;
    }
    long long h = static_cast<int>(hour);
    long long m = static_cast<long long>(static_cast<int>(minute)) - kPvpLeadMinutes;
    std::string hourText = hour.str();
    if (m < 0) {
        // Borrow from the hour, so the platform never gets a negative minute.
        const long long at = h * 60 + m;
        h = at >= 0 ? at / 60 : -1;
        m = at >= 0 ? at % 60 : 0;
        hourText = std::to_string(h);
    }
    if (h >= 0 && secondsAt(h, m) > secondsOfDay(day)) {
        schedule(kPvpTextRow, date, hourText, std::to_string(m), kPvpId);
        engine::EngineLog::log("push pvp time %s:%lld:%lld", date.c_str(), h, m);
    }
}

void gamedata::pushCastleWarMsg() {
    const struct tm day = localDay(static_cast<time_t>(gameDataListener().systemTime()));
    const std::string date = dateText(day);
    Zov::VarType hour;
    Zov::VarType minute;
    if (!timePieces(kCastleTimeRow, hour, minute)) {
        return;
    }
    const int h = static_cast<int>(hour);
    const int m = static_cast<int>(minute);
    if (secondsAt(h, m) > secondsOfDay(day)) {
        schedule(kCastleTextRow, date, hour.str(), minute.str(), kCastleId);
        engine::EngineLog::log("push CastleWar time %s:%d:%d", date.c_str(), h, m);
    }
}
