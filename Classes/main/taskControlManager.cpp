/*
 * Turns the server's two forbid messages into plain lists and answers whether a function id is
 * blocked, putting up the tip as part of a yes. Both setters share one conversion and both queries
 * one search, so the lists differ only in the message that fills them. Entry order matters: the
 * first matching entry marked forbidden or allowed decides.
 */
#include "taskControlManager.h"

#include "GameTime.h"
#include "TopUILayer.h"

namespace {

template <class Message>
std::vector<FuncFibdenData> entriesOf(const Message& message) {
    std::vector<FuncFibdenData> list;
    list.reserve(static_cast<size_t>(message.info_size()));
    for (const newmassive::FuncData& info : message.info()) {
        FuncFibdenData entry;
        entry.funcid = info.funcid();
        entry.funcmark = info.funcmark();
        entry.functime = info.functime();
        entry.functip = info.functip();
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

void taskControlManager::setForbidAllInfo(const newmassive::FuncAllForbidInfo& message) {
    _all = entriesOf(message);
}

void taskControlManager::setForbidSigleInfo(const newmassive::FuncForbidInfo& message) {
    _single = entriesOf(message);
}

bool taskControlManager::getForbidAllFuncDataById(int funcId) {
    return forbidden(_all, funcId);
}

bool taskControlManager::getForbidSingleFuncDataById(int funcId) {
    return forbidden(_single, funcId);
}

bool taskControlManager::forbidden(const std::vector<FuncFibdenData>& list, int funcId) {
    for (const FuncFibdenData& entry : list) {
        // Compared as signed 64-bit values, so an id of -1 cannot match an entry holding
        // 4294967295.
        if (entry.funcid != kEveryFunction && static_cast<int64_t>(entry.funcid) != funcId) {
            continue;
        }
        const uint64_t now = GameTime::instance()->GetServerMSTime() / 1000;
        // With an allowed entry for 99 ahead of a forbidden one for 5, id 5 passes; in the reverse
        // order it is blocked.
        if (entry.funcmark == kAllowed) {
            return false;
        }
        if (entry.funcmark != kForbidden) {
            continue;
        }
        // A forbid whose end has passed still holds, only without a countdown.
        if (static_cast<uint64_t>(entry.functime) >= now) {
            // An end equal to the current second still counts as running.
            TopUILayer::ShowControlTaskTipView(entry.functip, entry.functime, 0);
        } else {
            TopUILayer::ShowControlTaskTipView(entry.functip, 0, 1);
        }
        return true;
    }
    return false;
}
