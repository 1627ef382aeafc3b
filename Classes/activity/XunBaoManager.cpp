/*
 * Keeps the last search state received and tells the panels when it changes. The init methods
 * store a server message first and emit the matching signal afterwards, so listeners read the new
 * values. A one-second timer, started by the first state message, counts down and asks the server
 * for fresh state at zero. A second timer redraws the invented notice lines from random table
 * rows.
 */
#include "XunBaoManager.h"

#include <cstdlib>
#include <ctime>

#include "GameDataListener.h"
#include "LocalReminder.h"
#include "SessionListener.h"
#include "SystemUtil.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "gamedata.h"
#include "mingdata.pb.h"
#include "push_main.pb.h"
#include "searching_main.pb.h"
#include "searching_txt.pb.h"
#include "xingdata.pb.h"

namespace {

// Both timers belong to the same target, so separate keys let them run side by side and be queried
// one at a time.
const char* const kNoticeTimer = "xunbao.notice";
const char* const kColdTimer = "xunbao.cold";

// A row drawn from a table whose keys run on from the id of its row 1; null
// when the table is empty (the part is then empty).
template <class Table>
auto pick(const Table& table) -> decltype(&table.get(0)) {
    const size_t rows = table.count();
    if (rows == 0) {
        return nullptr;
    }
    // With 5 rows and a first id of 101, k is 0 to 4 and the key 101 to 105. A gap in the ids
    // would make this pick a key without a row.
    const auto k = static_cast<unsigned int>(static_cast<unsigned long>(lrand48()) % rows);
    const auto base = static_cast<unsigned int>(table.get(1).id());
    return &table.get(k + base);
}

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

// Built on first use and independent of the manager instance, so panels can connect before the
// store exists.
XunBaoManager::Signals& XunBaoManager::signals() {
    static Signals s;
    return s;
}

XunBaoManager::XunBaoManager() {
    // Seeded before the first draw; otherwise each run would show the same sequence of notices.
    srand48(static_cast<long>(std::time(nullptr)));
    // Fills the lines at once, as the timer's first call comes only after kNoticeInterval.
    randNoticeString();
    scheduler()->schedule(
        this, kNoticeTimer, [this](float) { randNoticeString(); }, kNoticeInterval,
        engine::Scheduler::REPEAT_FOREVER, 0.0f, false);
}

XunBaoManager::~XunBaoManager() {
    // Ref's destructor drops both timers with every other engine link.
}

int XunBaoManager::getSearchDataByIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _searchData.size()) {
        return 0;
    }
    return _searchData[static_cast<size_t>(index)];
}

std::string XunBaoManager::getRandName() const {
    std::string name;
    if (const auto* family = pick(tbx::xingdata())) {
        name = family->xingname();
    }
    if (const auto* given = pick(tbx::mingdata())) {
        name += given->mingname();
    }
    return name;
}

// An empty table leaves only the fixed words around the name, which read "at ... obtained".
std::string XunBaoManager::getRandPlace() const {
    const auto* place = pick(tbx::searching_main());
    return "在 " + (place != nullptr ? place->place() : std::string()) + " 获得了";
}

std::string XunBaoManager::getRandItem() const {
    const auto* item = pick(tbx::searching_txt());
    return item != nullptr ? item->txt_jipin() : std::string();
}

// Emits no signal, so a notice board picks up the new lines at its next refreshView.
void XunBaoManager::randNoticeString() {
    for (size_t line = 0; line < _names.size(); ++line) {
        _names[line] = getRandName();
        _places[line] = getRandPlace();
        _items[line] = getRandItem();
    }
}

std::string XunBaoManager::searchEndText(const std::string& pushText, const std::string& place) {
    std::string text = pushText;
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, place);
    }
    // If a three-byte character starts at byte 1020, it would end past 1022, so the text is cut to
    // 1020 bytes.
    text.resize(Zov::SystemUtil::utf8PrefixLength(text, kPushTextLimit));
    return text;
}

void XunBaoManager::initSearchData(const massive::SearchDataInfo& message) {
    // Replaces the whole list, so places from the previous message do not linger.
    _searchData.assign(message.id().begin(), message.id().end());
    setSearchState(static_cast<int>(message.state()));
    setSearchColdDown(static_cast<int>(message.colddown()));
    signals().searchDataChanged.emit();
    if (message.colddown() != 0) {
        LocalReminder reminder;
        reminder.text = searchEndText(tbx::push_main(kSearchEndPushRow).pushtxt(),
                                      tbx::searching_main(message.searchid()).place());
        // The countdown is in seconds and goes over unchanged: 600 left means a reminder in 600
        // seconds.
        reminder.delay = static_cast<long>(message.colddown());
        reminder.id = kSearchEndNotification;
        gamedata::reminderWanted().emit(reminder);
    }
    // The timer repeats forever and idles at zero, so one is enough. Scheduling only when absent
    // keeps later messages from adding or restarting it.
    if (!scheduler()->isScheduled(this, kColdTimer)) {
        scheduler()->schedule(
            this, kColdTimer, [this](float) { updateTimeCold(); }, 1.0f, engine::Scheduler::REPEAT_FOREVER,
            0.0f, false);
    }
}

void XunBaoManager::initSearchStrData(const massive::SearchNotify& message) {
    net::sessionListener().removeLoadingPanel(true);
    setSearchStrData(std::vector<int>(message.ids().begin(), message.ids().end()));
    signals().searchTextChanged.emit();
}

void XunBaoManager::initSearchRewardData(const massive::RetSearchReward& message) {
    setSearchRewardData(std::vector<massive::SearchRewardObj>(message.objs().begin(), message.objs().end()));
    signals().rewardChanged.emit();
}

void XunBaoManager::giveUpSearch() {
    gameDataListener().sendProto(massive::StopSearch());
}

void XunBaoManager::updateTimeCold() {
    int left = mSearchColdDown;
    // Zero is reached once per countdown: from 1 the tick stores 0, emits searchEnded and requests
    // the state, and later ticks do nothing until a message sets a new time.
    if (left > 0) {
        --left;
        mSearchColdDown = left;
        if (left == 0) {
            signals().searchEnded.emit();
            gameDataListener().sendProto(massive::ReqSearchData());
        }
    }
}
