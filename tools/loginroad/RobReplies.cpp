/*
 * Writes the city-robbing commands at fixed byte offsets and reads the client's requests back into
 * one struct. A binary builder sizes its whole record first, stores the fields little-endian at
 * their places and lastly passes it through cut(), so a test can get a record that ends early.
 * Counts are written as given, apart from the number of entries. The reader goes by the command
 * id: it finds the record size, rejects short bodies and then takes the fields in order. The last
 * group of builders fills protobuf messages and leaves the framing to protoCommand.
 */
#include "RobReplies.h"

#include <algorithm>
#include <cstring>

#include "RecordReader.h"
#include "copy.pb.h"
#include "newmassive.pb.h"
#include "union_fb.pb.h"

namespace loopservers {

namespace {

// The put helpers do not grow the body: it must already reach past the last byte written. The low
// byte goes first, so 300 becomes 0x2c, 0x01.
void putLE16(Bytes& body, size_t at, uint16_t value) {
    body[at] = static_cast<uint8_t>(value & 0xff);
    body[at + 1] = static_cast<uint8_t>(value >> 8);
}

// The low word goes first, which makes all eight bytes little-endian.
void putLE64(Bytes& body, size_t at, uint64_t value) {
    putLE32(body, at, static_cast<uint32_t>(value));
    putLE32(body, at + 4, static_cast<uint32_t>(value >> 32));
}

// Copies at most 33 bytes and leaves the rest of the field untouched. A name of 33 bytes or more
// has no terminator.
void putName(Bytes& body, size_t at, const std::string& name) {
    std::memcpy(&body[at], name.data(), std::min<size_t>(name.size(), 33));
}

// Shortens only: 0 or a size beyond the end returns the body whole, without padding.
Bytes cut(Bytes body, size_t size) {
    if (size != 0 && size < body.size()) {
        body.resize(size);
    }
    return body;
}

// The record size of each rob request id; 0 for any other id.
size_t requestSize(uint16_t id) {
    // Sizes include the 10 bytes before the first field: 2223 is 10 + 1 = 11, and 2231 is 10 + 8 +
    // 1 + 4 = 23.
    switch (id) {
        case 2219:
        case 2221:
            return 10;
        case 2223:
        case 2224:
        case 2225:
        case 2234:
            return 11;
        case 2226:
        case 2036:
            return 18;
        case 2228:
            return 24;
        case 2229:
        case 2236:
            return 22;
        case 2231:
        case 2190:
            return 23;
        default:
            return 0;
    }
}

}  // namespace

Bytes robCityInfoCommand(const std::vector<RobCity>& cities, size_t size) {
    // 10 + 4 * 51 = 214 bytes whatever the number of cities. A fifth city and later ones are
    // ignored, as they would fall outside the record.
    Bytes body = commandBody(2220, 214);
    for (size_t i = 0; i < cities.size() && i < 4; ++i) {
        const size_t at = 10 + 51 * i;
        const RobCity& c = cities[i];
        putLE64(body, at, c.charId);
        putName(body, at + 8, c.name);
        putLE32(body, at + 41, c.fightPoint);
        putLE32(body, at + 45, c.itemId);
        body[at + 49] = c.extraFlag;
        body[at + 50] = c.sameGuild;
    }
    return cut(std::move(body), size);
}

Bytes robLogCommand(uint16_t count, const std::vector<RobLog>& logs, size_t size) {
    // Sized by the reports passed in, not by `count`: two reports give 12 + 2 * 127 = 266 bytes
    // even when the count says 5.
    Bytes body = commandBody(2222, 12 + 127 * logs.size());
    putLE16(body, 10, count);
    for (size_t i = 0; i < logs.size(); ++i) {
        const size_t at = 12 + 127 * i;
        const RobLog& l = logs[i];
        putLE64(body, at, l.charId);
        putName(body, at + 8, l.name);
        // Hero ids stand 16 bytes apart, at 41, 57, 73 and 89 of the report; the 12 bytes after
        // each are not written.
        for (int h = 0; h < 4; ++h) {
            putLE32(body, at + 41 + 16 * h, l.heroIds[h]);
        }
        putLE32(body, at + 105, l.fightPoint);
        // The word at 109, between the fight point and the time, is skipped on purpose of the
        // layout: time must start at 113 for the last byte, isRead, to fall on 126.
        putLE32(body, at + 113, l.time);
        putLE32(body, at + 117, l.result);
        body[at + 121] = l.isAgain;
        putLE32(body, at + 122, l.itemId);
        body[at + 126] = l.isRead;
    }
    return cut(std::move(body), size);
}

Bytes robCityPlayerCommand(const RobTarget& target, size_t size) {
    Bytes body = commandBody(2227, 131);
    putLE64(body, 10, target.charId);
    putName(body, 18, target.name);
    putLE32(body, 51, target.level);
    // The team record runs from 55 to 126, with 16 bytes for each hero: the third has its id at 87
    // and its stars at 91.
    for (int h = 0; h < 4; ++h) {
        putLE32(body, 55 + 16 * h, target.heroIds[h]);
        putLE32(body, 59 + 16 * h, target.heroStars[h]);
    }
    // 55 + 64 = 119, right after the four heroes. The word at 123 is left unwritten, and power
    // follows the team record at 127.
    putLE32(body, 119, target.teamFightPoint);
    putLE32(body, 127, target.power);
    return cut(std::move(body), size);
}

Bytes checkRobCityBattleCommand(uint64_t tarCharId, uint32_t result, uint8_t goldFight, uint8_t fightAgain,
                                size_t size) {
    // The reply has the same fields at the same offsets as the 2228 request that readRobRequest
    // takes apart.
    Bytes body = commandBody(2228, 24);
    putLE64(body, 10, tarCharId);
    putLE32(body, 18, result);
    body[22] = goldFight;
    body[23] = fightAgain;
    return cut(std::move(body), size);
}

Bytes robResultCommand(const RobResult& result, uint16_t count, const std::vector<uint32_t>& againItems,
                       size_t size) {
    Bytes body = commandBody(2230, 63 + 4 * againItems.size());
    body[10] = result.isWin;
    body[11] = result.isOtherCard;
    body[12] = result.canRobAgain;
    putLE32(body, 13, result.againNum);
    putLE32(body, 17, result.robItemId);
    putLE32(body, 21, result.cardItemId);
    putLE32(body, 25, result.cardItemNum);
    // The three pairs start at 29, 37 and 45 and end at 53, where the character id begins.
    for (int i = 0; i < 3; ++i) {
        putLE32(body, 29 + 8 * i, result.otherCards[i].first);
        putLE32(body, 33 + 8 * i, result.otherCards[i].second);
    }
    putLE64(body, 53, result.tarCharId);
    // The count goes in as given; a count of 5 with two ids still makes a body of 63 + 8 = 71
    // bytes.
    putLE16(body, 61, count);
    for (size_t i = 0; i < againItems.size(); ++i) {
        putLE32(body, 63 + 4 * i, againItems[i]);
    }
    return cut(std::move(body), size);
}

Bytes robCityTimeCommand(uint32_t protectTime, size_t size) {
    Bytes body = commandBody(2232, 14);
    putLE32(body, 10, protectTime);
    return cut(std::move(body), size);
}

Bytes robCityBattleDataCommand(uint32_t maxPower, uint32_t power, uint32_t freeTime, size_t size) {
    Bytes body = commandBody(2233, 22);
    putLE32(body, 10, maxPower);
    putLE32(body, 14, power);
    putLE32(body, 18, freeTime);
    return cut(std::move(body), size);
}

Bytes refreshCounterDataCommand(uint32_t refreshCounter, size_t size) {
    Bytes body = commandBody(2182, 14);
    putLE32(body, 10, refreshCounter);
    return cut(std::move(body), size);
}

Bytes composeTreasureDataCommand(uint16_t count, const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                                 size_t size) {
    // Each pair takes 8 bytes, so the second one has its id at 20 and its count at 24.
    Bytes body = commandBody(2235, 12 + 8 * pairs.size());
    putLE16(body, 10, count);
    for (size_t i = 0; i < pairs.size(); ++i) {
        putLE32(body, 12 + 8 * i, pairs[i].first);
        putLE32(body, 16 + 8 * i, pairs[i].second);
    }
    return cut(std::move(body), size);
}

Bytes composeTreasureCommand(uint32_t treasureId, uint64_t thisId, size_t size) {
    Bytes body = commandBody(2236, 22);
    putLE32(body, 10, treasureId);
    putLE64(body, 14, thisId);
    return cut(std::move(body), size);
}

// For an unknown id or a short body it returns early with `ok` false, but with id and size filled
// in, so a test can tell the two apart: size is 0 only for an unknown id.
RobRequest readRobRequest(const Bytes& body) {
    RobRequest request;
    request.id = commandId(body);
    request.size = requestSize(request.id);
    if (request.size == 0 || body.size() < request.size) {
        return request;
    }
    // The reader is limited to the record's size, not the body's, so bytes after the record are
    // never taken for fields. Reading starts at 10, where the first field stands.
    Zov::RecordReader r(body.data(), request.size);
    r.seek(10);
    size_t named = 10;
    switch (request.id) {
        case 2223:
        case 2224:
        case 2225:
        case 2234:
            request.useGold = r.u8();
            named = 11;
            break;
        case 2226:
            request.tarCharId = r.u64();
            named = 18;
            break;
        case 2228:
            request.tarCharId = r.u64();
            request.result = r.u32();
            request.goldFight = r.u8();
            request.fightAgain = r.u8();
            named = 24;
            break;
        case 2229:
            // Reads must follow the record's order, since each one moves the reader on: the id
            // covers 10 to 17 and the time 18 to 21, ending at 22.
            request.tarCharId = r.u64();
            request.clientTime = r.u32();
            named = 22;
            break;
        case 2231:
            request.tarCharId = r.u64();
            request.useGold = r.u8();
            // This word is kept in the result so a test can look at its value.
            request.reserved = r.u32();
            named = 23;
            break;
        case 2236:
            request.treasureId = r.u32();
            request.thisId = r.u64();
            named = 22;
            break;
        case 2036:
            request.stageId = r.u32();
            request.clientTime = r.u32();
            named = 18;
            break;
        case 2190:
            request.tarCharId = r.u64();
            request.arenaKind = r.u8();
            request.clientTime = r.u32();
            named = 23;
            break;
        default:
            break;
    }
    for (size_t i = named; i < request.size; ++i) {
        request.restZero = request.restZero && body[i] == 0;
    }
    // Set last, once the fields are read, so the early return above leaves it false.
    request.ok = r.ok();
    return request;
}

Bytes copyCompetitionCommand(bool isFirst, const std::string& openid, const std::string& picture,
                             uint64_t charId, const std::string& name) {
    copy::CopyCompetition message;
    message.set_is_first(isFirst);
    message.set_openid(openid);
    message.set_picture(picture);
    message.set_charid(charId);
    message.set_name(name);
    return protoCommand(message);
}

Bytes copyCompetitorCommand(uint32_t mapId, bool result, uint32_t time) {
    copy::CopyCompetitor message;
    message.set_mapid(mapId);
    message.set_result(result);
    message.set_time(time);
    return protoCommand(message);
}

Bytes zhaoyunInfoCommand(uint32_t isExchanged) {
    newmassive::ZhaoyunInfo message;
    message.set_isexchanged(isExchanged);
    return protoCommand(message);
}

Bytes unionCopyFindCommand(uint32_t copyId) {
    union_fb::union_copy_find message;
    message.set_copy_id(copyId);
    return protoCommand(message);
}

Bytes retAddBattleNumCommand(bool suc) {
    newmassive::RetAddBattleNum message;
    message.set_suc(suc);
    return protoCommand(message);
}

// Splits the pairs into two parallel lists matched by index: (5, 2), (7, 1) gives ids 5, 7 and
// numbers 2, 1. Both adds must stay in the same loop step, or the lists drift apart. Repeated ids
// are not merged.
Bytes resRebirthCommand(const std::vector<std::pair<uint32_t, uint32_t>>& items) {
    newmassive::ResRebirth message;
    for (const auto& item : items) {
        message.add_item_id(item.first);
        message.add_item_num(item.second);
    }
    return protoCommand(message);
}

}  // namespace loopservers
