/*
 * Sends the arena board's requests and stores its reply. The board and team requests go out as raw
 * byte records, the profile request as a protobuf message; the board reply is parsed into the
 * stored entries before listeners are told.
 */
#include "RankData.h"

#include "CmdHandler.h"
#include "Trace.h"
#include "massive.pb.h"

namespace {

void send(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

}  // namespace

RankData::RankData() {
    TRACE("[data] %s built", "RankData");
}

RankData::~RankData() {
    TRACE("[data] %s released", "RankData");
}

RankData::Signals& RankData::signals() {
    static Signals s;
    return s;
}

bool RankData::initDefaultData(const Cmd::stRetPvpBangInfo* reply, size_t length) {
    if (!pvp::readBangInfo(reply, length, _ownEntry, _entries)) {
        return false;
    }
    // Emitted only after a successful parse, so a listener can read the new board from inside its
    // handler, and a refused reply causes no redraw.
    signals().boardChanged.emit();
    return true;
}

void RankData::sendGetRankData() {
    send(pvp::reqPvpBangInfo());
}

void RankData::sendGetPvpTeamInfo(uint64_t charId) {
    send(pvp::reqPvpTeamInfo(charId));
}

void RankData::sendGetCardDetail(uint64_t userId, int type, int cardTableId) {
    massive::GetOtherUserInfo request;
    request.set_type(static_cast<uint32_t>(type));
    request.set_userid(userId);
    request.set_cardtbxid(static_cast<uint32_t>(cardTableId));
    CmdHandler::instance()->send_protomsg(request);
}

RankData* getRankData() {
    return RankData::instance();
}
