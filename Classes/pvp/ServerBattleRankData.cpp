/*
 * Requests the season rankings, keeps the replies and tells listeners when they change. Each reply
 * is stored before its signal goes out, so a handler already reads the new data. Observe requests
 * also pass through a latch chosen by the season id.
 */
#include "ServerBattleRankData.h"

#include "CmdHandler.h"
#include "HandBookManager.h"

namespace {

template <class T>
const T& entryOr(const std::vector<T>& list, int index) {
    // A negative index turns into a huge unsigned one, -1 into 4294967295, so the single size
    // check rejects both ends of the range and the shared default message is returned. A reference
    // to a real entry holds only until its list is replaced or cleared.
    const auto at = static_cast<size_t>(static_cast<unsigned>(index));
    return at < list.size() ? list[at] : T::default_instance();
}

}  // namespace

void ServerBattleRankData::sendGetCurrRankData() {
    csvrBattle::GetCurRank request;
    request.set_minrank(kFirstRank);
    request.set_maxrank(kLastRank);
    CmdHandler::instance()->send_protomsg(request);
}

void ServerBattleRankData::sendGetHistoryRankData() {
    csvrBattle::GetPreviousRankInfo request;
    request.set_startrace(0);
    CmdHandler::instance()->send_protomsg(request);
}

bool ServerBattleRankData::sendGetObserveInfo(uint64_t charid, uint32_t raceid) {
    const bool current = raceid == 0;
    // Race id 0 tests the current season's latch, any other id the history one, so a pending
    // observe of one kind does not block the other.
    if (current ? !getCanSendMsg() : !getCanSendHistoryMsg()) {
        return false;
    }
    csvrBattle::GetObserveInfo request;
    request.set_charid(charid);
    request.set_raceid(raceid);
    CmdHandler::instance()->send_protomsg(request);
    if (current) {
        setCanSendMsg(false);
    } else {
        setCanSendHistoryMsg(false);
    }
    return true;
}

void ServerBattleRankData::initCurrRankData(const csvrBattle::RetCurRank& message) {
    _currRankInfo.assign(message.infos().begin(), message.infos().end());
    signals().ranksChanged.emit();
}

void ServerBattleRankData::initHistoryRankData(const csvrBattle::PreviousRankInfo& message) {
    _historyRankInfo.assign(message.infos().begin(), message.infos().end());
    signals().ranksChanged.emit();
}

void ServerBattleRankData::initOtherUserData(const csvrBattle::RetObserveInfo& message) {
    // Absent sub-messages read as their empty defaults.
    HandBookManager::instance()->updateOthersResponseCardStar(message.user_info().card_star());
    _otherUserInfo.CopyFrom(message);
    signals().observed.emit();
}

const csvrBattle::UserRankInfo& ServerBattleRankData::getCurrRankInfoByIndex(int index) const {
    return entryOr(_currRankInfo, index);
}

const csvrBattle::OnceRaceInfo& ServerBattleRankData::getHistoryRankInfoByIndex(int index) const {
    return entryOr(_historyRankInfo, index);
}

ServerBattleRankData::Signals& ServerBattleRankData::signals() {
    static Signals s;
    return s;
}
