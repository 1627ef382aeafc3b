/*
 * Builds and sends the line-up requests: started sizes the record and stamps its id, each sender
 * adds its fields at fixed offsets, and sent hands the bytes to the session.
 */
#include "LineUpRequests.h"

#include "CardCmds.h"
#include "CmdHandler.h"
#include "RecordReader.h"

namespace card {

namespace {

template <class Record>
Zov::RecordWriter started() {
    Zov::RecordWriter out(Record::kSize);
    // The id goes in low byte first: 2011 is 0x07DB, so that record starts with DB 07.
    out.u8(0, static_cast<uint8_t>(Record::ID & 0xff)).u8(1, static_cast<uint8_t>(Record::ID >> 8));
    return out;
}

bool sent(const Zov::RecordWriter& out) {
    return CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
}

}  // namespace

bool sendChangeCardTeamPos(unsigned team, int from, int to) {
    Zov::RecordWriter out = started<Cmd::stChangeCardTeamPos>();
    // The casts keep only the low 16 bits, so callers must pass values from 0 to 65535.
    out.u16(10, static_cast<uint16_t>(team))
        .u16(12, static_cast<uint16_t>(from))
        .u16(14, static_cast<uint16_t>(to));
    return sent(out);
}

bool sendDownCardTeam(unsigned team, int position) {
    Zov::RecordWriter out = started<Cmd::stDownCardTeam>();
    out.u16(10, static_cast<uint16_t>(team)).u16(12, static_cast<uint16_t>(position));
    return sent(out);
}

bool sendUpCardTeam(unsigned team, int position, uint64_t cardId) {
    Zov::RecordWriter out = started<Cmd::stUpCardTeam>();
    // The 64-bit id follows the position directly, in bytes 14 to 21.
    out.u16(10, static_cast<uint16_t>(team)).u16(12, static_cast<uint16_t>(position)).u64(14, cardId);
    return sent(out);
}

}  // namespace card
