/*
 * Stores the server's ranking and sends the requests around it. initDefaultData replaces the own
 * entry and the list together, then emits rankChanged, whose listeners read the data back through
 * the getters. The senders and the signal are static and touch no member, so they work before the
 * object exists.
 */
#include "SoloRankData.h"

#include "CmdHandler.h"
#include "PvpCmds.h"
#include "Trace.h"
#include "massive.pb.h"

SoloRankData::SoloRankData() {
    TRACE("[data] %s built", "SoloRankData");
}

SoloRankData::~SoloRankData() {
    TRACE("[data] %s released", "SoloRankData");
}

void SoloRankData::initDefaultData(const newmassive::RetQianliRankList* message) {
    if (message == nullptr) {
        return;
    }
    _myRank.CopyFrom(message->myrank());
    _ranks.clear();
    // A reply of 80 entries keeps elements 0 to 49, and one of 20 keeps them all.
    const int count = message->ranks_size() < static_cast<int>(kMaxRanks) ? message->ranks_size()
                                                                          : static_cast<int>(kMaxRanks);
    for (int i = 0; i < count; ++i) {
        _ranks.push_back(message->ranks(i));
    }
    // Emitted last, so a listener that redraws at once finds the own entry and the list already
    // replaced.
    rankChanged().emit();
}

void SoloRankData::sendGetSoloRankData() {
    CmdHandler::instance()->send_protomsg(newmassive::ReqQianliRankList());
}

void SoloRankData::sendGetSoloCardDetail(uint64_t charid, int type, int cardtbxid) {
    massive::GetOtherUserInfo request;
    request.set_type(static_cast<uint32_t>(type));
    request.set_userid(charid);
    request.set_cardtbxid(static_cast<uint32_t>(cardtbxid));
    CmdHandler::instance()->send_protomsg(request);
}

void SoloRankData::sendGetSoloPvpTeamInfo(uint64_t charid) {
    const std::vector<uint8_t> record = pvp::reqPvpTeamInfo(charid);
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

Zov::Signal<>& SoloRankData::rankChanged() {
    static Zov::Signal<> signal;
    return signal;
}

SoloRankData* getSoloRankData() {
    return SoloRankData::instance();
}
