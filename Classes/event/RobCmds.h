#pragma once
// The binary commands of city robbing (2182, 2219-2236), and the requests of
// the battle transitions that share their device clock (2036, 2190): the records the
// server sends, laid out as on the wire, their bounded readers, and builders
// of the requests the client sends. Every request is zero but for the id and
// its named fields; the send path stamps the header's order and time.
//
// Fixed records are refused by the dispatcher when shorter than their size;
// the counted ones (2222, 2230, 2235) are refused whole by their readers when
// a count runs past the bytes that arrived, so a store never takes half a list.
// A rob target's line-up is the arena's team record (`Cmd::PvpTeamData`).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "NullCmd.h"
#include "PvpCmds.h"
#include "RecordReader.h"

namespace Cmd {

#pragma pack(push, 1)

// 2182: high scouts left today.
struct stRefreshCounterData : CmdBase<134, 8> {
    uint32_t refreshCounter;
};
static_assert(sizeof(stRefreshCounterData) == 14, "2182 layout");

// 2220: the four targets, 51 bytes each from 10.
struct stRetRobCityInfo : CmdBase<172, 8> {
    struct CityData {
        uint64_t charId;
        char name[33];  // NUL-terminated when the sender is sound
        uint32_t fightPoint;
        uint32_t itemId;    // the fragment the target holds
        uint8_t extraFlag;  // handed to the city cell, not shown
        uint8_t sameGuild;  // 1 = in the player's guild
    };
    CityData cities[4];
};
static_assert(sizeof(stRetRobCityInfo::CityData) == 51, "city layout");
static_assert(sizeof(stRetRobCityInfo) == 214, "2220 layout");

// One rob report, 127 bytes, kept whole as it arrived.
struct RobLogData {
    uint64_t charId;
    char name[33];
    uint8_t heroes[4][16];  // each begins with the hero's u32 base id (0 = empty)
    uint32_t fightPoint;
    uint32_t reserved;
    uint32_t time;    // seconds since 1970-01-01 UTC
    uint32_t result;  // 0 robbed and won, 1 robbed and lost, 2 defended and won, 3 defended and lost
    uint8_t isAgain;  // 1 = a pursuit
    uint32_t itemId;  // the fragment involved (0 = none)
    uint8_t isRead;   // 1 = read
};
static_assert(sizeof(RobLogData) == 127, "report layout");

// 2222: u16 count at 10, then the reports.
struct stRetRobLog : CmdBase<174, 8> {
    static constexpr size_t kEntrySize = sizeof(RobLogData);
    uint16_t count;
};
static_assert(sizeof(stRetRobLog) == 12, "2222 fixed part");

// 2227: the target a city tap chose, with its line-up.
struct stRetRobCityPlayer : CmdBase<179, 8> {
    uint64_t charId;
    char name[33];
    uint32_t level;
    PvpTeamData teamData;
    uint32_t power;  // the player's own rob power
};
static_assert(sizeof(stRetRobCityPlayer) == 131, "2227 layout");

// 2228 (both ways): result 0 in a request; in the reply 13 lets the battle
// start, any other value is the confirmation kind to show.
struct stCheckRobCityBattle : CmdBase<180, 8> {
    static constexpr uint32_t kMayStart = 13;
    uint64_t tarCharId;
    uint32_t result;
    uint8_t goldFight;   // 1 = paid with gold
    uint8_t fightAgain;  // 1 = a pursuit
};
static_assert(sizeof(stCheckRobCityBattle) == 24, "2228 layout");

// 2230: the result of a rob battle; u16 count at 61, u32 item ids from 63.
struct stRobResult : CmdBase<182, 8> {
    struct Card {
        uint32_t itemId;
        uint32_t num;
    };
    uint8_t isWin;
    uint8_t isOtherCard;
    uint8_t canRobAgain;
    uint32_t againNum;
    uint32_t robItemId;
    uint32_t cardItemId;
    uint32_t cardItemNum;
    Card otherCards[3];
    uint64_t tarCharId;
    uint16_t againItemNum;
};
static_assert(sizeof(stRobResult) == 63, "2230 fixed part");

// 2232: seconds of protection left.
struct stRobCityTime : CmdBase<184, 8> {
    uint32_t protectTime;
};
static_assert(sizeof(stRobCityTime) == 14, "2232 layout");

// 2233: the rob power.
struct stRobCityBattleData : CmdBase<185, 8> {
    uint32_t maxPower;
    uint32_t power;
    uint32_t freeTime;  // seconds until the next point
};
static_assert(sizeof(stRobCityBattleData) == 22, "2233 layout");

// 2235: u16 count at 10, then (fragment id, count) pairs; the treasure store
// reads it.
struct stComposeTreasureData : CmdBase<187, 8> {
    uint16_t count;
};
static_assert(sizeof(stComposeTreasureData) == 12, "2235 fixed part");

// 2236 (both ways): thisId 0 in the request, the new treasure's id in the reply.
struct stComposeTreasure : CmdBase<188, 8> {
    uint32_t treasureId;
    uint64_t thisId;
};
static_assert(sizeof(stComposeTreasure) == 22, "2236 layout");

#pragma pack(pop)

}  // namespace Cmd

namespace rob {

// Request ids the client sends.
enum RequestId : uint16_t {
    kReqRobCityInfo = 2219,
    kReqRobLog = 2221,
    kRobCityNormalRefresh = 2223,
    kRobCityImportantRefresh = 2224,
    kRobCityFreeWar = 2225,
    kReqRobCityPlayer = 2226,
    kCheckRobCityBattle = 2228,
    kReqRobCityBattle = 2229,
    kRobCityContinue = 2231,
    kAddBattleNum = 2234,
    kComposeTreasure = 2236,
    // The battle transitions' requests.
    kReqIntoMap = 2036,
    kReqPvpBattle = 2190,
};

// The text of a fixed name field, read within its size: a sender's name that
// fills the field without a NUL ends at the field's end.
template <size_t N>
std::string fieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// A fixed record read within the length that arrived: false (out untouched)
// when it is shorter than the record.
template <class T>
bool readRecord(const void* data, size_t length, T& out) {
    Zov::RecordReader r(data, length);
    const uint8_t* bytes = r.bytes(sizeof(T));
    if (bytes == nullptr) {
        return false;
    }
    std::memcpy(&out, bytes, sizeof(T));
    return true;
}

// 2222: the reports, in order. False (out untouched) when the record is
// shorter than its fixed part or its count runs past the bytes.
bool readRobLog(const void* data, size_t length, std::vector<Cmd::RobLogData>& out);

// 2230: the fixed part and its item ids, refused the same way.
bool readRobResult(const void* data, size_t length, Cmd::stRobResult& fixed,
                   std::vector<uint32_t>& againItems);

// The device clock in whole seconds since 1970-01-01 UTC, which the rob
// battle request carries; a test installs its own (null restores the clock).
uint32_t deviceSeconds();
void setDeviceClock(uint32_t (*clock)());

// Request builders: each gives the whole record, ready for the send path.
// 2219 and 2221: the header alone.
std::vector<uint8_t> reqRobCityInfo();
std::vector<uint8_t> reqRobLog();
// 2223, 2224, 2225 and 2234: useGold 0 pays with the item, 1 with gold.
std::vector<uint8_t> robCityNormalRefresh(bool useGold);
std::vector<uint8_t> robCityImportantRefresh(bool useGold);
std::vector<uint8_t> robCityFreeWar(bool useGold);
std::vector<uint8_t> addBattleNum(bool useGold);
// 2226: the chosen target.
std::vector<uint8_t> reqRobCityPlayer(uint64_t tarCharId);
// 2228 request: result 0, pursuit 0.
std::vector<uint8_t> checkRobCityBattle(uint64_t tarCharId, bool goldFight);
// 2229: the device clock in seconds at sending.
std::vector<uint8_t> reqRobCityBattle(uint64_t tarCharId, uint32_t clientTime);
// 2231: a pursuit; its reserved word is 0.
std::vector<uint8_t> robCityContinue(uint64_t tarCharId, bool useGold);
// 2236 request: thisId 0.
std::vector<uint8_t> composeTreasure(uint32_t treasureId);
// 2036, 18 bytes: the stage at 10, the device seconds at 14.
std::vector<uint8_t> reqIntoMap(uint32_t stageId, uint32_t clientTime);
// 2190, 23 bytes: the opponent at 10, the arena kind's low byte at 18, the
// device seconds at 19.
std::vector<uint8_t> reqPvpBattle(uint64_t tarCharId, int arenaKind, uint32_t clientTime);

}  // namespace rob
