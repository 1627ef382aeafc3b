/*
 * Writes fixed-layout commands into zero-filled byte vectors and decodes two kinds of command that
 * come back. Each builder sizes its buffer first through command(), then stores little-endian
 * fields at absolute offsets, so a byte no one writes goes out as zero. The two reward commands
 * share one routine, and both mail commands embed the same mail record. Nothing here keeps state,
 * so the builders can be called in any order and from any thread.
 */
#include "FeatureCmds.h"

#include <algorithm>
#include <cstring>

namespace loopservers {

namespace {

void put16(Bytes& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// The lowest byte goes first: 0x01020304 is stored as 04 03 02 01. The offset is not checked
// against the buffer, so a caller must have sized it to at least at + 4.
void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}
void put64(Bytes& b, size_t at, uint64_t v) {
    put32(b, at, static_cast<uint32_t>(v));
    put32(b, at + 4, static_cast<uint32_t>(v >> 32));
}
uint32_t get32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// A header of the 16-bit id, send order and time stamp 0, and zero bytes up to size.
Bytes command(uint16_t id, size_t size) {
    // The size counts the ten header bytes, so it must be at least 2 for the id, and a field's
    // offset equals its place in the whole command.
    Bytes b(size, 0);
    b[0] = static_cast<uint8_t>(id & 0xFF);
    b[1] = static_cast<uint8_t>(id >> 8);
    return b;
}
// Copies at most width bytes and adds no NUL. The text ends inside its field only because the
// buffer was zeroed and the text, or the width passed, is shorter than the field.
void putText(Bytes& b, size_t at, size_t width, const std::string& text) {
    std::memcpy(b.data() + at, text.data(), std::min(width, text.size()));
}

// The reward fields from `stars` on, at `at`; answers the offset after them.
size_t putReward(Bytes& b, size_t at, const RewardFields& r, bool withShare) {
    for (uint32_t v : {r.stars, r.oldTili, r.newTili, r.oldMaxValue, r.newMaxValue}) {
        put32(b, at, v);
        at += 4;
    }
    for (uint64_t v : {r.oldExp, r.newExp, r.extraValue, r.newExpMax, r.expGain}) {
        put64(b, at, v);
        at += 8;
    }
    for (uint32_t v : {r.oldGold, r.newGold, r.oldLevel, r.newLevel, r.oldFlagstone, r.newFlagstone}) {
        put32(b, at, v);
        at += 4;
    }
    if (withShare) {
        b[at++] = r.canShare;
    }
    b[at++] = r.doubleDrop;
    return at;
}

// The size comes from the fixed part, while the offset is walked field by field, so both must
// change together. For a stage, 10 + 4 + 86 puts the item count at 100 and the pairs at 102;
// without passId and the share byte the count lands at 95.
Bytes reward(uint16_t id, const RewardFields& r, uint16_t itemCount, bool stage) {
    const size_t fixed = stage ? kPassMapRewardFixed : kRaidMapRewardFixed;
    // Room is made for the items really given, not for itemCount, which is only written as a
    // number.
    Bytes b = command(id, fixed + 8 * r.items.size());
    size_t at = 10;
    if (stage) {
        put32(b, at, r.passId);
        at += 4;
    }
    at = putReward(b, at, r, stage);
    put16(b, at, itemCount);
    at += 2;
    for (const auto& [item, num] : r.items) {
        put32(b, at, item);
        put32(b, at + 4, num);
        at += 8;
    }
    return b;
}

}  // namespace

Bytes passMapList(const std::vector<StageProgress>& entries, uint16_t count) {
    Bytes b = command(2039, 12 + 21 * entries.size());
    put16(b, 10, count);
    size_t at = 12;
    for (const StageProgress& e : entries) {
        put32(b, at, e.passId);
        put32(b, at + 4, e.roundNum);
        put32(b, at + 8, e.stars);
        // Fills the nine bytes after the three numbers with a nonzero pattern, so a reader that
        // uses them, or steps by 12 instead of 21, gets visibly wrong values.
        std::fill(b.begin() + static_cast<long>(at + 12), b.begin() + static_cast<long>(at + 21), 0xEE);
        at += 21;
    }
    return b;
}

Bytes passMapOne(const StageProgress& stage, uint32_t leftCount, uint32_t leftBuy) {
    Bytes b = command(2040, 30);
    put32(b, 10, stage.passId);
    put32(b, 14, stage.roundNum);
    put32(b, 18, stage.stars);
    put32(b, 22, leftCount);
    put32(b, 26, leftBuy);
    return b;
}

Bytes eliteMapCount(const std::vector<EliteCount>& entries, uint16_t count) {
    Bytes b = command(2041, 12 + 13 * entries.size());
    put16(b, 10, count);
    size_t at = 12;
    for (const EliteCount& e : entries) {
        put32(b, at, e.passId);
        put32(b, at + 4, e.leftCount);
        put32(b, at + 8, e.leftBuy);
        b[at + 12] = e.haveBuy;
        at += 13;
    }
    return b;
}

Bytes passMapReward(const RewardFields& r, uint16_t itemCount) {
    return reward(2042, r, itemCount, true);
}

Bytes raidMapReward(const RewardFields& r, uint16_t itemCount) {
    return reward(2047, r, itemCount, false);
}

Bytes notifyActivityMap(const std::vector<ActivityStage>& entries, uint16_t count) {
    Bytes b = command(2043, 12 + 13 * entries.size());
    put16(b, 10, count);
    size_t at = 12;
    for (const ActivityStage& e : entries) {
        put32(b, at, e.mapId);
        b[at + 4] = e.isOpen;
        put32(b, at + 5, e.closeTime);
        put32(b, at + 9, e.openTime);
        at += 13;
    }
    return b;
}

Bytes notifyActivityEnd(const std::vector<uint32_t>& stages, uint16_t count) {
    Bytes b = command(2044, 12 + 4 * stages.size());
    put16(b, 10, count);
    for (size_t i = 0; i < stages.size(); ++i) {
        put32(b, 12 + 4 * i, stages[i]);
    }
    return b;
}

Bytes raidNextTime() {
    return command(2046, 10);
}

Bytes mapPhaseReward(uint32_t phase, uint32_t itemId, uint32_t itemNum) {
    Bytes b = command(2048, 28);
    put32(b, 14, phase);
    put32(b, 20, itemId);
    put32(b, 24, itemNum);
    return b;
}

// Has no command header, because the record is appended to one. The offsets are relative to the
// mail: texts at 14, 47 and 80, numbers from 337, and six 8-byte slots from 357 to the end at 405.
Bytes mailDetail(const MailFields& m) {
    Bytes b(405, 0);
    put32(b, 0, m.id);
    put16(b, 4, m.state);
    put64(b, 6, m.fid);
    putText(b, 14, 33, m.fname);
    putText(b, 47, 33, m.title);
    putText(b, 80, 257, m.text);
    put32(b, 337, m.createtime);
    put32(b, 341, 0xDEADBEEF);  // unread by the client
    put32(b, 345, m.itemgot);
    put32(b, 349, m.money);
    put32(b, 353, m.gold);
    for (size_t i = 0; i < 6; ++i) {
        put32(b, 357 + 8 * i, m.slots[i].first);
        put32(b, 361 + 8 * i, m.slots[i].second);
    }
    return b;
}

Bytes refreshMailList(const std::vector<MailFields>& mails, uint16_t count) {
    Bytes b = command(2076, 12);
    put16(b, 10, count);
    for (const MailFields& m : mails) {
        const Bytes one = mailDetail(m);
        b.insert(b.end(), one.begin(), one.end());
    }
    return b;
}

Bytes showMailDetail(const MailFields& mail) {
    Bytes b = command(2077, 10);
    const Bytes one = mailDetail(mail);
    b.insert(b.end(), one.begin(), one.end());
    return b;
}

Bytes chatLine(const ChatLineFields& line) {
    Bytes b = command(2030, 366);
    put32(b, 10, line.channel);
    put64(b, 14, line.talker);
    put64(b, 22, line.target);
    put32(b, 30, line.time);
    put32(b, 34, line.level);
    put32(b, 42, line.raid);
    putText(b, 46, 32, line.name);
    putText(b, 78, 32, line.targetName);
    putText(b, 110, 256, line.text);
    return b;
}

Bytes observeUserInfo(const ObservedCardFields& card) {
    Bytes b = command(2209, 166);
    put64(b, 10, card.charId);
    // Copying 31 bytes into the 32-byte field keeps its last byte zero, so a longer name is cut
    // but still ended.
    putText(b, 18, 31, card.name);
    put32(b, 50, card.unionRank);
    put32(b, 54, card.pkRank);
    put32(b, 58, card.level);
    putText(b, 62, 31, card.unionName);
    for (size_t i = 0; i < 4; ++i) {
        put32(b, 94 + 16 * i, card.heroes[i].first);
        put32(b, 98 + 16 * i, card.heroes[i].second);
    }
    put32(b, 158, card.fightPoint);
    return b;
}

Bytes serverNotice(uint32_t type, uint32_t row, const std::string& text) {
    // The extra byte stays zero and is the NUL after the text; an empty text gives 19 bytes.
    Bytes b = command(2032, 18 + text.size() + 1);
    put32(b, 10, type);
    put32(b, 14, row);
    putText(b, 18, text.size(), text);
    return b;
}

Bytes delMail(uint32_t id) {
    Bytes b = command(2080, 14);
    put32(b, 10, id);
    return b;
}

Bytes protoMessage(const std::string& typeName, const std::string& encoded) {
    Bytes b = command(2134, 47 + encoded.size());
    // The field is 33 bytes wide and the length follows at 43. Stopping at 32 leaves byte 42 as
    // the NUL, which a longer type name would otherwise overwrite.
    putText(b, 10, 32, typeName);
    put32(b, 43, static_cast<uint32_t>(encoded.size()));
    std::memcpy(b.data() + 47, encoded.data(), encoded.size());
    return b;
}

bool readMailId(const Bytes& body, uint32_t& id) {
    // The id is compared byte by byte: 31 + 8 * 256 = 2079. The size test comes first, so the
    // header bytes and the four bytes at 10 exist before they are read.
    if (body.size() < 14 || body[0] != 31 || body[1] != 8) {
        return false;
    }
    id = get32(body, 10);
    return true;
}

std::string protoTypeName(const Bytes& body) {
    if (body.size() < 47 || body[0] != 86 || body[1] != 8) {
        return std::string();
    }
    const char* name = reinterpret_cast<const char*>(body.data() + 10);
    // strnlen stops at the end of the 33-byte field, so a name without a NUL does not run into the
    // length.
    return std::string(name, strnlen(name, 33));
}

}  // namespace loopservers
