/*
 * Holds session state that screens and message handlers share, and announces changes through
 * class-wide signals. The largest part is the resident list: a list command replaces it, a single
 * update changes one entry, and a one-second timer counts it down. Both commands start the timer,
 * and both can set the levy delay and request its reminder. The rest covers the return context
 * after a battle, the eat-buns rewards and small flags kept in the user settings.
 */
#include "gamedata.h"

#include <limits>

#include "GameDataListener.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "chi_bao_zi_main.pb.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "push_main.pb.h"

gamedata::gamedata() : mPath(engine::FileUtils::getInstance()->getWritablePath()) {
    resetPassData();
}

gamedata::~gamedata() {
    // Ref's destructor drops the countdown timer with every other engine link.
}

bool gamedata::isInHavesObjWith(uint32_t first, uint32_t second) const {
    for (const Cmd::ShowDetailData& entry : mShowObjs) {
        if (entry.first == first && entry.second == second) {
            return true;
        }
    }
    return false;
}

Zov::Signal<const LocalReminder&>& gamedata::reminderWanted() {
    // Built on the first call and shared by all instances, so a listener can connect before any
    // session exists. The other signal accessors below work the same way.
    static Zov::Signal<const LocalReminder&> signal;
    return signal;
}

void gamedata::resetPassData() {
    mPassPanelName.clear();
    mChapterId = 0;
    mTypeEnum = 0;
    // Zero is a possible offset, so "none stored" needs a value of its own.
    mOffsetY = kNoOffsetY;
    mOwnerId = 0;
}

namespace {

void scheduleLevyReminder(uint32_t delay) {
    if (delay == 0) {
        return;  // no resident to wait for: not scheduled
    }
    LocalReminder reminder;
    reminder.text = tbx::push_main(gamedata::kLevyPushRow).pushtxt();
    reminder.delay = static_cast<long>(delay);
    reminder.id = gamedata::kLevyNotificationId;
    gamedata::reminderWanted().emit(reminder);
}

}  // namespace

bool gamedata::initResidentData(const void* cmd, size_t length) {
    using List = Cmd::stRefreshResidentList;
    static_assert(List::kResidentOffset == List::kCountOffset + 2, "the residents follow their count");
    Zov::RecordReader in(cmd, length);
    in.seek(List::kCountOffset);
    const uint16_t declared = in.u16();
    // The count is limited by what the command holds, so a declared number larger than the
    // received data does not size the vector.
    std::vector<Resident> residents(in.count(declared, sizeof(Resident)));
    for (Resident& resident : residents) {
        // Fields are read one by one in wire order, state and then time; swapping the two reads
        // would misread each entry.
        resident.state = in.u16();
        resident.leftTime = in.u32();
    }
    // Checked before any member changes, so a short command leaves the previous list, delay and
    // timer as they were. The return value is true here too and does not tell whether the list was
    // taken.
    if (!in.ok()) {
        TRACE("[data] resident list of %zu bytes dropped: too short", length);
        return true;
    }
    if (residents.size() < declared) {
        TRACE("[data] resident list declares %u residents, %zu arrived", static_cast<unsigned>(declared),
              residents.size());
    }
    mResidentData = std::move(residents);
    mLevyDelay = 0;
    for (const Resident& resident : mResidentData) {
        // Finds the shortest non-zero wait: times of 0, 300 and 120 give 0, 300, then 120. If all
        // are 0 the delay stays 0 and no reminder is requested.
        if (resident.leftTime != 0 && (mLevyDelay == 0 || resident.leftTime < mLevyDelay)) {
            mLevyDelay = resident.leftTime;
        }
    }
    scheduleLevyReminder(mLevyDelay);
    beginTimeCount();
    residentsChanged().emit();
    return true;
}

bool gamedata::updateResidentDataOne(const void* cmd, size_t length) {
    using One = Cmd::stRefreshResidentOne;
    static_assert(One::kStateOffset == One::kIndexOffset + 2 && One::kLeftOffset == One::kStateOffset + 2,
                  "index, state and time follow each other");
    Zov::RecordReader in(cmd, length);
    in.seek(One::kIndexOffset);
    const uint16_t index = in.u16();
    const uint16_t state = in.u16();
    const uint32_t leftTime = in.u32();
    // Moves to the minimum size so that ok() also covers bytes after the last field read.
    in.seek(One::kMinSize);
    if (!in.ok()) {
        TRACE("[data] resident update of %zu bytes dropped: too short", length);
        return true;
    }
    // The index comes from the message and must fall inside the current list; with no list
    // received yet, every index is refused.
    if (index >= mResidentData.size()) {
        TRACE("[data] resident update for index %u refused: the list holds %zu", static_cast<unsigned>(index),
              mResidentData.size());
        return true;
    }
    Resident& resident = mResidentData[index];
    resident.state = state;
    resident.leftTime = leftTime;
    // A reminder is requested here just while no delay is stored. A non-zero delay stays until the
    // next list, since the timer does not count it down, so further updates don't request another.
    if (mLevyDelay == 0) {
        mLevyDelay = resident.leftTime;
        scheduleLevyReminder(mLevyDelay);
    }
    beginTimeCount();
    // The list cannot be empty here, as the index check has passed, so the result rests on at
    // least one resident. The event runs on each update that finds all of them in state 2.
    bool allLevied = true;
    for (const Resident& r : mResidentData) {
        allLevied = allLevied && r.state == 2;
    }
    if (allLevied) {
        gameDataListener().runScriptEvent(kTaxOverScript);
    }
    return true;
}

void gamedata::beginTimeCount() {
    engine::Director::getInstance()->getScheduler()->schedule(&gamedata::updateTimeCount, this, 1.0f,
                                                              engine::Scheduler::REPEAT_FOREVER, 0.0f, false);
}

void gamedata::updateTimeCount(float /*dt*/) {
    // Works on a copy that is stored back at the end, so emitting the signal inside the loop
    // cannot disturb the iteration. Changes a listener makes to the stored list meanwhile are
    // overwritten by that final store.
    std::vector<Resident> residents = getResidentData();
    for (Resident& resident : residents) {
        if (resident.leftTime != 0) {
            // Zero is handled one tick later: a resident at 1 drops to 0 now and is reported as
            // ready on the next call.
            --resident.leftTime;
            continue;
        }
        resident.state = 0;
        // Shown by the city while it is on screen; the resident then counts
        // down from the top again, so the city redraws once. Unseen, it stays
        // at 0 and asks again each second.
        if (!residentReady().empty()) {
            residentReady().emit();
            // The largest 32-bit value, about 136 years in seconds, keeps this branch from running
            // again until a command brings a new time.
            resident.leftTime = std::numeric_limits<uint32_t>::max();
        }
    }
    setResidentData(residents);
}

void gamedata::updateFunEffectState(int kind, uint32_t value) {
    // Kinds start at 1 and array slots at 0, so kind 6 lands in slot 5; 0 and 7 are ignored.
    if (kind >= 1 && kind <= static_cast<int>(mFunEffect.size())) {
        mFunEffect[static_cast<size_t>(kind - 1)] = value;
        funEffectChanged().emit(kind);
    }
}

Zov::Signal<>& gamedata::zhengZhanRedPointChanged() {
    static Zov::Signal<> signal;
    return signal;
}

Zov::Signal<int>& gamedata::funEffectChanged() {
    static Zov::Signal<int> signal;
    return signal;
}

Zov::Signal<>& gamedata::residentsChanged() {
    static Zov::Signal<> signal;
    return signal;
}

Zov::Signal<>& gamedata::canEatChanged() {
    static Zov::Signal<> signal;
    return signal;
}

Zov::Signal<>& gamedata::caiwenjiChanged() {
    static Zov::Signal<> signal;
    return signal;
}

Zov::Signal<>& gamedata::firstConsumeGiftWanted() {
    static Zov::Signal<> signal;
    return signal;
}

Zov::Signal<>& gamedata::residentReady() {
    static Zov::Signal<> signal;
    return signal;
}

Zov::Signal<>& gamedata::mealTimesChanged() {
    static Zov::Signal<> signal;
    return signal;
}

Zov::Signal<>& gamedata::activitiesChanged() {
    static Zov::Signal<> signal;
    return signal;
}

Zov::Signal<uint16_t, std::vector<uint32_t>>& gamedata::residentRewarded() {
    static Zov::Signal<uint16_t, std::vector<uint32_t>> signal;
    return signal;
}

Zov::Signal<bool, uint32_t, uint32_t>& gamedata::mealStateArrived() {
    static Zov::Signal<bool, uint32_t, uint32_t> signal;
    return signal;
}

bool gamedata::initEatBunsData(const pb::chi_bao_zi_main_main& row) {
    mEatBunsRewards.emplace(row.eatnumlow(), row.reward());
    // Takes the threshold of the row handed in last, not the largest one, so it is the maximum
    // only if the rows arrive in ascending order. For a repeated threshold, emplace keeps the
    // first reward.
    mMaxEatBuns = row.eatnumlow();
    return true;
}

// Walks the thresholds in ascending order and keeps the last one not above count. With thresholds
// 10 and 50, a count of 30 gives the reward of 10, 50 gives that of 50, and 9 gives 0.
uint32_t gamedata::getEatBunsReward(uint32_t count) const {
    uint32_t reward = 0;
    for (const auto& entry : mEatBunsRewards) {
        if (entry.first > count) {
            break;
        }
        reward = entry.second;
    }
    return reward;
}

void gamedata::setUserRecord(const std::string& name, bool value) {
    const std::string key = "UserRecord_" + name;
    // Stored as text, which getUserRecord compares with "true" exactly; both methods must keep the
    // same key prefix and spelling.
    engine::UserDefault::getInstance()->setStringForKey(key.c_str(), value ? "true" : "false");
}

bool gamedata::getUserRecord(const std::string& name) const {
    const std::string key = "UserRecord_" + name;
    return engine::UserDefault::getInstance()->getStringForKey(key.c_str()) == "true";
}
