/*
 * Builds the arena's request records and reads its two counted replies. Requests put the id at 0
 * and their fields after the 10-byte header. The readers copy the fixed part first, then check the
 * count against the bytes left before they take the entries.
 */
#include "PvpCmds.h"

namespace pvp {

namespace {

std::vector<uint8_t> header(uint16_t id) {
    Zov::RecordWriter w(sizeof(Cmd::NullCmd));
    w.u16(0, id);
    return w.take();
}

std::vector<uint8_t> withCharId(uint16_t id, uint64_t charId) {
    // Ten header bytes and an eight-byte id make 18.
    Zov::RecordWriter w(18);
    w.u16(0, id).u64(10, charId);
    return w.take();
}

// The `count` entries from the reader's place; false (out untouched) when
// they run past the bytes.
template <class Entry>
bool readEntries(Zov::RecordReader& r, uint16_t count, std::vector<Entry>& out) {
    // Checked before the vector is sized, so a large count in a short record allocates nothing.
    // Two 129-byte reports, for example, need 258 bytes after the fixed part.
    if (!r.ok() || r.count(count, sizeof(Entry)) != count) {
        return false;
    }
    std::vector<Entry> entries(count);
    // An empty vector's data may be null, which memcpy must not be given even for zero bytes.
    if (count != 0) {
        std::memcpy(entries.data(), r.bytes(sizeof(Entry) * count), sizeof(Entry) * count);
    }
    // The swap replaces the old list instead of adding to it, so a count of 0 empties it.
    out.swap(entries);
    return true;
}

}  // namespace

bool readBangInfo(const void* data, size_t length, Cmd::PvpBangData& own,
                  std::vector<Cmd::PvpBangData>& entries) {
    Cmd::stRetPvpBangInfo head;
    if (!readRecord(data, length, head)) {
        return false;
    }
    Zov::RecordReader r(data, length);
    r.seek(sizeof(Cmd::stRetPvpBangInfo));
    if (!readEntries(r, head.count, entries)) {
        return false;
    }
    // Set only once the entries have been accepted, so a refused record cannot pair a new own
    // entry with the old board.
    own = head.own;
    return true;
}

bool readPvpLog(const void* data, size_t length, std::vector<Cmd::PvpLogData>& out) {
    Cmd::stRetPvpLog head;
    if (!readRecord(data, length, head)) {
        return false;
    }
    Zov::RecordReader r(data, length);
    r.seek(sizeof(Cmd::stRetPvpLog));
    return readEntries(r, head.count, out);
}

std::vector<uint8_t> reqPvpInfo() {
    return header(kReqPvpInfo);
}

std::vector<uint8_t> reqPvpBangInfo() {
    return header(kReqPvpBangInfo);
}

std::vector<uint8_t> clearBattleCold() {
    return header(kClearBattleCold);
}

std::vector<uint8_t> reqPvpLog() {
    return header(kReqPvpLog);
}

std::vector<uint8_t> reqMatchPlayer(MatchRefresh kind) {
    Zov::RecordWriter w(11);
    w.u16(0, kReqMatchPlayer).u8(10, kind);
    return w.take();
}

std::vector<uint8_t> reqMatchPlayerInfo(uint64_t charId) {
    return withCharId(kReqMatchPlayerInfo, charId);
}

std::vector<uint8_t> reqPvpTeamInfo(uint64_t charId) {
    return withCharId(kReqPvpTeamInfo, charId);
}

std::vector<uint8_t> reqObserveUserInfo(uint64_t charId) {
    return withCharId(kReqObserveUserInfo, charId);
}

std::vector<uint8_t> checkPvpBattle(uint64_t charId, bool buyOne) {
    // The 18 bytes of header and id, then one for the purchase flag.
    Zov::RecordWriter w(19);
    w.u16(0, kCheckPvpBattle).u64(10, charId).u8(18, buyOne ? 1 : 0);
    return w.take();
}

}  // namespace pvp
