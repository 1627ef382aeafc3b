/*
 * Builds the rob and battle requests as byte records and reads the two counted replies. Each
 * builder sizes its record up front, writes the id at offset 0 and puts its own fields from offset
 * 10, after the header. The readers check the count against the bytes that arrived, fill local
 * copies and hand them over only at the end. The clock behind deviceSeconds is one replaceable
 * function pointer shared by its callers.
 */
#include "RobCmds.h"

#include <ctime>

namespace rob {

namespace {

std::vector<uint8_t> header(uint16_t id, size_t size) {
    Zov::RecordWriter w(size);
    w.u16(0, id);
    return w.take();
}

// Shared by the four requests whose one field is the means of payment: a 10-byte header and the
// choice at offset 10 make 11 bytes.
std::vector<uint8_t> payChoice(uint16_t id, bool useGold) {
    Zov::RecordWriter w(11);
    w.u16(0, id).u8(10, useGold ? 1 : 0);
    return w.take();
}

uint32_t systemSeconds() {
    return static_cast<uint32_t>(std::time(nullptr));
}

uint32_t (*g_clock)() = systemSeconds;

}  // namespace

uint32_t deviceSeconds() {
    return g_clock();
}

void setDeviceClock(uint32_t (*clock)()) {
    g_clock = clock != nullptr ? clock : systemSeconds;
}

bool readRobLog(const void* data, size_t length, std::vector<Cmd::RobLogData>& out) {
    Zov::RecordReader r(data, length);
    r.seek(10);
    const uint16_t count = r.u16();
    // The ok() test catches a record too short to hold the count itself. The second test needs
    // room for each report: a count of 2 takes 12 + 2 * 127 = 266 bytes.
    if (!r.ok() || r.count(count, Cmd::stRetRobLog::kEntrySize) != count) {
        return false;
    }
    std::vector<Cmd::RobLogData> logs(count);
    for (Cmd::RobLogData& log : logs) {
        // The reports are packed and may start at an odd address, so they are copied as bytes. The
        // check above ensures that the bytes are there.
        std::memcpy(&log, r.bytes(sizeof(log)), sizeof(log));
    }
    out.swap(logs);
    return true;
}

bool readRobResult(const void* data, size_t length, Cmd::stRobResult& fixed,
                   std::vector<uint32_t>& againItems) {
    Cmd::stRobResult head;
    if (!readRecord(data, length, head)) {
        return false;
    }
    Zov::RecordReader r(data, length);
    r.seek(sizeof(Cmd::stRobResult));
    const uint16_t count = head.againItemNum;
    // The ids follow the 63 fixed bytes at 4 bytes each, so a count of 3 needs 75 bytes in all.
    if (r.count(count, 4) != count) {
        return false;
    }
    std::vector<uint32_t> items(count);
    for (uint32_t& id : items) {
        id = r.u32();
    }
    fixed = head;
    againItems.swap(items);
    return true;
}

std::vector<uint8_t> reqRobCityInfo() {
    return header(kReqRobCityInfo, 10);
}

std::vector<uint8_t> reqRobLog() {
    return header(kReqRobLog, 10);
}

std::vector<uint8_t> robCityNormalRefresh(bool useGold) {
    return payChoice(kRobCityNormalRefresh, useGold);
}

std::vector<uint8_t> robCityImportantRefresh(bool useGold) {
    return payChoice(kRobCityImportantRefresh, useGold);
}

std::vector<uint8_t> robCityFreeWar(bool useGold) {
    return payChoice(kRobCityFreeWar, useGold);
}

std::vector<uint8_t> addBattleNum(bool useGold) {
    return payChoice(kAddBattleNum, useGold);
}

std::vector<uint8_t> reqRobCityPlayer(uint64_t tarCharId) {
    Zov::RecordWriter w(18);
    w.u16(0, kReqRobCityPlayer).u64(10, tarCharId);
    return w.take();
}

std::vector<uint8_t> checkRobCityBattle(uint64_t tarCharId, bool goldFight) {
    Zov::RecordWriter w(sizeof(Cmd::stCheckRobCityBattle));
    // The zeros at 18 and 23 are the result and the pursuit flag, written out to show the whole
    // layout.
    w.u16(0, kCheckRobCityBattle).u64(10, tarCharId).u32(18, 0).u8(22, goldFight ? 1 : 0).u8(23, 0);
    return w.take();
}

// The caller passes the time in; the builder does not read the clock itself.
std::vector<uint8_t> reqRobCityBattle(uint64_t tarCharId, uint32_t clientTime) {
    Zov::RecordWriter w(22);
    w.u16(0, kReqRobCityBattle).u64(10, tarCharId).u32(18, clientTime);
    return w.take();
}

std::vector<uint8_t> robCityContinue(uint64_t tarCharId, bool useGold) {
    Zov::RecordWriter w(23);
    // The payment byte at 18 pushes the last word to the odd offset 19, which gives 10 + 8 + 1 + 4
    // = 23 bytes.
    w.u16(0, kRobCityContinue).u64(10, tarCharId).u8(18, useGold ? 1 : 0).u32(19, 0);
    return w.take();
}

std::vector<uint8_t> reqIntoMap(uint32_t stageId, uint32_t clientTime) {
    Zov::RecordWriter w(18);
    w.u16(0, kReqIntoMap).u32(10, stageId).u32(14, clientTime);
    return w.take();
}

std::vector<uint8_t> reqPvpBattle(uint64_t tarCharId, int arenaKind, uint32_t clientTime) {
    Zov::RecordWriter w(23);
    w.u16(0, kReqPvpBattle)
        .u64(10, tarCharId)
        .u8(18, static_cast<uint8_t>(arenaKind & 0xFF))
        .u32(19, clientTime);
    return w.take();
}

std::vector<uint8_t> composeTreasure(uint32_t treasureId) {
    Zov::RecordWriter w(sizeof(Cmd::stComposeTreasure));
    // The record ends with the 8-byte thisId at 14, which gives 22 bytes.
    w.u16(0, kComposeTreasure).u32(10, treasureId).u64(14, 0);
    return w.take();
}

}  // namespace rob
