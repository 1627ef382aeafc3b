/*
 * Lays out fixed-offset little-endian command bodies and reads such requests back. A builder gets
 * a body of its full length from commandBody, writes its fields at offsets counted from the start
 * of the body, where the first 10 bytes are the header, and, where it takes a size, passes the
 * result through cut. Requests go the other way: readPvpRequest finds the record length from the
 * id, then reads the fields behind the header. The offsets and the lengths given to commandBody
 * depend on each other and have to change together.
 */
#include "PvpReplies.h"

#include <algorithm>
#include <cstring>

#include "RecordReader.h"

namespace loopservers {

namespace {

void putLE16(Bytes& body, size_t at, uint16_t value) {
    body[at] = static_cast<uint8_t>(value & 0xff);
    body[at + 1] = static_cast<uint8_t>(value >> 8);
}

void putLE64(Bytes& body, size_t at, uint64_t value) {
    putLE32(body, at, static_cast<uint32_t>(value));
    putLE32(body, at + 4, static_cast<uint32_t>(value >> 32));
}

// A name of 33 bytes or more fills the field with no terminator; a shorter one leaves the
// remaining bytes as commandBody made them.
void putName(Bytes& body, size_t at, const std::string& name) {
    std::memcpy(&body[at], name.data(), std::min<size_t>(name.size(), 33));
}

// A slot takes 16 bytes, base id, star, then the 8-byte card id, so the last one starts at 48 and
// ends at 64, where the fighting capacity follows.
void putTeam(Bytes& body, size_t at, const PvpTeam& team) {
    for (int h = 0; h < 4; ++h) {
        putLE32(body, at + 16 * h, team.baseIds[h]);
        putLE32(body, at + 16 * h + 4, team.stars[h]);
        putLE64(body, at + 16 * h + 8, team.cardIds[h]);
    }
    putLE32(body, at + 64, team.fightPoint);
    putLE32(body, at + 68, team.leaderBaseId);
}

// Only ever shortens: 0, or a size at or above the body's own length, returns the body whole.
// Counts inside the body are not adjusted, so a cut record still announces its entries.
Bytes cut(Bytes body, size_t size) {
    if (size != 0 && size < body.size()) {
        body.resize(size);
    }
    return body;
}

Bytes word(uint16_t id, uint32_t value, size_t size) {
    Bytes body = commandBody(id, 14);
    putLE32(body, 10, value);
    return cut(std::move(body), size);
}

// Fills 57 bytes: 8 + 4 + 33 for the name, then three words. Rank comes before fighting capacity
// here, the reverse of the opponent record in matchPlayerCommand.
void putBang(Bytes& body, size_t at, const PvpBangEntry& e) {
    putLE64(body, at, e.charId);
    putLE32(body, at + 8, e.leaderBaseId);
    putName(body, at + 12, e.name);
    putLE32(body, at + 45, e.rank);
    putLE32(body, at + 49, e.fightPoint);
    putLE32(body, at + 53, e.mirraVipState);
}

// Whole record lengths, header included: 10 has no fields, 11 adds a byte, 18 a 64-bit id, 19
// both. 0 marks an id that is not an arena request.
size_t requestSize(uint16_t id) {
    switch (id) {
        case 2184:
        case 2192:
        case 2197:
        case 2201:
            return 10;
        case 2186:
            return 11;
        case 2188:
        case 2194:
        case 2208:
            return 18;
        case 2191:
            return 19;
        default:
            return 0;
    }
}

}  // namespace

// The length is fixed at 12 + 6 * 53 = 330 whatever the number of players.
Bytes matchPlayerCommand(uint16_t challengesLeft, const std::vector<PvpOpponent>& players, size_t size) {
    Bytes body = commandBody(2187, 330);
    putLE16(body, 10, challengesLeft);
    // The bound of 6 keeps writes inside the body; the sixth record starts at 277 and ends exactly
    // at 330, and later players are ignored.
    for (size_t i = 0; i < players.size() && i < 6; ++i) {
        const size_t at = 12 + 53 * i;
        const PvpOpponent& p = players[i];
        putLE64(body, at, p.charId);
        putLE32(body, at + 8, p.leaderBaseId);
        putName(body, at + 12, p.name);
        putLE32(body, at + 45, p.fightPoint);
        putLE32(body, at + 49, p.rank);
    }
    return cut(std::move(body), size);
}

Bytes bangInfoCommand(const PvpBangEntry& own, uint16_t count, const std::vector<PvpBangEntry>& entries,
                      size_t size) {
    // Sized by the entries given, not by count: count 5 with two entries makes 69 + 114 = 183
    // bytes that still announce five.
    Bytes body = commandBody(2193, 69 + 57 * entries.size());
    putBang(body, 10, own);
    putLE16(body, 67, count);
    for (size_t i = 0; i < entries.size(); ++i) {
        putBang(body, 69 + 57 * i, entries[i]);
    }
    return cut(std::move(body), size);
}

Bytes pvpLogCommand(uint16_t count, const std::vector<PvpLog>& logs, size_t size) {
    Bytes body = commandBody(2202, 12 + 129 * logs.size());
    putLE16(body, 10, count);
    for (size_t i = 0; i < logs.size(); ++i) {
        // A report is 8 + 33 + 72 + 16 = 129 bytes, which puts the line-up at 41 and the four
        // closing words from 113.
        const size_t at = 12 + 129 * i;
        const PvpLog& l = logs[i];
        putLE64(body, at, l.charId);
        putName(body, at + 8, l.name);
        putTeam(body, at + 41, l.team);
        putLE32(body, at + 113, l.fightTime);
        putLE32(body, at + 117, l.reportType);
        putLE32(body, at + 121, l.rank);
        putLE32(body, at + 125, l.rankTrend);
    }
    return cut(std::move(body), size);
}

Bytes matchPlayerInfoCommand(uint64_t charId, const std::string& name, uint32_t rank, uint32_t level,
                             const PvpTeam& team, size_t size) {
    Bytes body = commandBody(2189, 131);
    putLE64(body, 10, charId);
    putName(body, 18, name);
    putLE32(body, 51, rank);
    putLE32(body, 55, level);
    putTeam(body, 59, team);
    return cut(std::move(body), size);
}

Bytes pvpTeamInfoCommand(uint64_t charId, const std::string& name, uint32_t rank, const PvpTeam& attack,
                         const PvpTeam& defence, size_t size) {
    // No level word follows the rank, so the first line-up starts at 55, not at 59 as in 2189; the
    // second follows 72 bytes later at 127.
    Bytes body = commandBody(2195, 199);
    putLE64(body, 10, charId);
    putName(body, 18, name);
    putLE32(body, 51, rank);
    putTeam(body, 55, attack);
    putTeam(body, 127, defence);
    return cut(std::move(body), size);
}

Bytes cardDetailCommand(size_t size) {
    Bytes body = commandBody(2204, 336);
    for (size_t i = 10; i < body.size(); ++i) {
        // Starting at 10 keeps the header intact. Neighbours differ (byte 10 holds 70, byte 11
        // holds 77), and as 7 is odd a value comes back only after 256 bytes, so a field read from
        // a slightly wrong offset shows.
        body[i] = static_cast<uint8_t>((i * 7) & 0xff);
    }
    return cut(std::move(body), size);
}

Bytes pvpInfoCommand(uint32_t rank, size_t size) {
    return word(2185, rank, size);
}

Bytes battleColdTimeCommand(uint32_t seconds, size_t size) {
    return word(2196, seconds, size);
}

Bytes pvpChargeCountCommand(uint32_t count, size_t size) {
    return word(2207, count, size);
}

Bytes matchRefreshCountCommand(uint32_t freeCount, uint32_t payCount, uint32_t price, size_t size) {
    Bytes body = commandBody(2205, 22);
    putLE32(body, 10, freeCount);
    putLE32(body, 14, payCount);
    putLE32(body, 18, price);
    return cut(std::move(body), size);
}

Bytes pvpRankChangeCommand() {
    return commandBody(2206, 10);
}

Bytes pvpResultCommand(const PvpResult& result, size_t size) {
    Bytes body = commandBody(2200, 32);
    // This single byte puts the words after it at unaligned offsets, 11 to 27, and the last flag
    // at 31.
    body[10] = result.win;
    putLE32(body, 11, result.oldRank);
    putLE32(body, 15, result.newRank);
    putLE32(body, 19, result.oldGroup);
    putLE32(body, 23, result.newGroup);
    putLE32(body, 27, result.placesNeeded);
    body[31] = result.follow;
    return cut(std::move(body), size);
}

Bytes pvpHighRankRewardCommand(uint32_t rank, uint32_t reward, uint32_t carried, uint32_t groupId,
                               uint8_t follow, size_t size) {
    Bytes body = commandBody(2198, 27);
    putLE32(body, 10, rank);
    putLE32(body, 14, reward);
    putLE32(body, 18, carried);
    putLE32(body, 22, groupId);
    body[26] = follow;
    return cut(std::move(body), size);
}

Bytes pvpHighGroupRewardCommand(uint32_t groupId, uint32_t reward, size_t size) {
    Bytes body = commandBody(2199, 18);
    putLE32(body, 10, groupId);
    putLE32(body, 14, reward);
    return cut(std::move(body), size);
}

Bytes serverNotifyCommand(uint32_t kind, uint64_t charId, int32_t value, size_t size) {
    Bytes body = commandBody(2033, 26);
    putLE32(body, 10, kind);
    putLE64(body, 14, charId);
    // The cast keeps the two's complement bits: -1 is sent as four 0xff bytes.
    putLE32(body, 22, static_cast<uint32_t>(value));
    return cut(std::move(body), size);
}

// An unknown id or a short body returns early with ok false, but id and size are already filled
// in, so the caller can tell the two apart: size is 0 only for an unknown id.
PvpRequest readPvpRequest(const Bytes& body) {
    PvpRequest request;
    request.id = commandId(body);
    request.size = requestSize(request.id);
    if (request.size == 0 || body.size() < request.size) {
        return request;
    }
    // The reader is bounded by the record's length, not the body's, so bytes after the record are
    // never read.
    Zov::RecordReader r(body.data(), request.size);
    r.seek(10);
    size_t named = 10;
    switch (request.id) {
        case 2186:
            request.kind = r.u8();
            named = 11;
            break;
        case 2188:
        case 2194:
        case 2208:
            request.charId = r.u64();
            named = 18;
            break;
        case 2191:
            request.charId = r.u64();
            request.flag = r.u8();
            named = 19;
            break;
        default:
            break;
    }
    for (size_t i = named; i < request.size; ++i) {
        request.restZero = request.restZero && body[i] == 0;
    }
    request.ok = r.ok();
    return request;
}

}  // namespace loopservers
