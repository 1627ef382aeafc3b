/*
 * Keeps the server's sign-in figures, merges each reply into them and tells the panels by signal.
 * Panels read days and boxes through lookups that give null for an unknown key, and send the
 * player's choices back through here or on their own.
 */
#include "CheckinManager.h"

#include "GameDataListener.h"
#include "TableCatalogue.h"
#include "checkin_box.pb.h"

CheckinManager::Signals& CheckinManager::signals() {
    static Signals s;
    return s;
}

void CheckinManager::initSignInDatas(const massive::ResponseSignInDataCmd& message) {
    for (const massive::SignInData& day : message.sign_in_data()) {
        auto found = _days.find(day.id());
        if (found == _days.end()) {
            _days.emplace(day.id(), day);
            continue;
        }
        // Only the reward is overwritten; the record stays at its address, so pointers given out
        // by the lookups remain valid.
        found->second.set_item_id(day.item_id());
        found->second.set_number(day.number());
    }
    for (const massive::BoxTimes& box : message.box_times()) {
        auto found = _boxes.find(box.id());
        if (found == _boxes.end()) {
            _boxes.emplace(box.id(), box);
            continue;
        }
        found->second.set_id(box.id());
        found->second.set_times(box.times());
    }
    setBuQianNum(static_cast<int32_t>(message.times()));
    // Emitted after the last change, because listeners read the store at once.
    signals().signInDataChanged.emit();
}

void CheckinManager::initRefreshSignInCmd(const massive::RefreshSignInCmd& message) {
    setSignDay(static_cast<int32_t>(message.days()));
    setAmountDay(static_cast<int32_t>(message.amount()));
    setCanSignIn(message.is_sign_in());
    signals().summaryChanged.emit();
}

void CheckinManager::sendRequestInfo() {
    gameDataListener().sendProto(massive::RequestSignInInfoCmd());
}

// mCanSignIn is true once today's sign-in is made, so it turns the red point off.
bool CheckinManager::checkRedPointShow() const {
    return mSignDay < mAmountDay && !mCanSignIn;
}

const massive::SignInData* CheckinManager::getSignInDataByIndex(int day) const {
    const auto found = _days.find(static_cast<uint32_t>(day));
    return found == _days.end() ? nullptr : &found->second;
}

const massive::BoxTimes* CheckinManager::getSignInBoxByIndex(int box) const {
    const auto found = _boxes.find(static_cast<uint32_t>(box));
    return found == _boxes.end() ? nullptr : &found->second;
}

CheckinManager::DayState CheckinManager::dayState(int day) const {
    if (day <= mSignDay) {
        return kSigned;
    }
    // With 4 days signed of 10 available, day 5 is the open one and day 6 is plain. With 10 of 10
    // no day is open.
    if (mSignDay < mAmountDay && day == mSignDay + 1) {
        return mCanSignIn ? kMakeUp : kSignToday;
    }
    return kPlain;
}

uint32_t CheckinManager::buyBox(int box, uint32_t vipLevel) {
    const uint32_t needed = tbx::checkin_box(static_cast<unsigned int>(box)).vip();
    const massive::BoxTimes* record = getSignInBoxByIndex(box);
    // A box without a record counts as not yet bought, so its purchase is sent.
    if (vipLevel < needed && record != nullptr && record->times() == 1) {
        return needed;
    }
    massive::RequestGetBoxCmd request;
    request.set_id(box);
    gameDataListener().sendProto(request);
    return 0;
}
