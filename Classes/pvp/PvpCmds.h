#pragma once
// The arena's binary commands (2184-2209, 2033): the records the server
// sends, laid out as on the wire, their bounded readers, and builders of the
// requests the client sends. Every request is zero but for the id and its
// named fields; the send path stamps the header's order and time.
//
// Fixed records are refused by the dispatcher when shorter than their size;
// the counted ones (2193, 2202) are refused whole by their readers when a
// count runs past the bytes that arrived, so a store never takes half a list.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "NullCmd.h"
#include "RecordReader.h"

namespace Cmd {

#pragma pack(push, 1)

// One arena line-up: four hero slots, the fighting capacity and the leader.
struct PvpTeamData {
    struct Hero {
        uint32_t baseId;  // `unitdata` row; 0 = empty slot
        uint32_t star;
        uint64_t cardId;
    };
    Hero heroes[4];
    uint32_t fightPoint;
    uint32_t leaderBaseId;
};
static_assert(sizeof(PvpTeamData) == 72, "team record layout");

// One opponent of 2187; charId 0 marks an unused slot.
struct stPvpMatchData {
    uint64_t charId;
    uint32_t leaderBaseId;
    char name[33];  // NUL-terminated when the sender is sound
    uint32_t fightPoint;
    uint32_t rank;  // 0 when the slot has none
};
static_assert(sizeof(stPvpMatchData) == 53, "opponent layout");

// One battle report of 2202.
struct PvpLogData {
    uint64_t charId;
    char name[33];
    PvpTeamData team;
    uint32_t fightTime;   // seconds since 1970-01-01 UTC
    uint32_t reportType;  // 0 attacked and won, 1 attacked and lost, 2 defended and won, 3 defended and lost
    uint32_t rank;        // the player's rank after the fight
    uint32_t rankTrend;   // 0 unchanged, 1 rose, 2 fell
};
static_assert(sizeof(PvpLogData) == 129, "report layout");

// One rank-board entry of 2193; rank comes before fightPoint here.
struct PvpBangData {
    uint64_t charId;
    uint32_t leaderBaseId;
    char name[33];
    uint32_t rank;  // 1 is the best
    uint32_t fightPoint;
    uint32_t mirraVipState;  // 1 super member, 2 member, other values none
};
static_assert(sizeof(PvpBangData) == 57, "board entry layout");

// 2185: the player's arena rank.
struct stRetPvpInfo : CmdBase<137, 8> {
    uint32_t rank;
};
static_assert(sizeof(stRetPvpInfo) == 14, "2185 layout");

// 2187: the challenges left today and six opponents.
struct stRetMatchPlayer : CmdBase<139, 8> {
    static constexpr int kPlayers = 6;
    uint16_t challengesLeft;
    stPvpMatchData players[kPlayers];
};
static_assert(sizeof(stRetMatchPlayer) == 330, "2187 layout");

// 2189: an opponent's line-up for the challenge screen.
struct stRetMatchPlayerInfo : CmdBase<141, 8> {
    uint64_t charId;
    char name[33];
    uint32_t rank;
    uint32_t level;
    PvpTeamData team;
};
static_assert(sizeof(stRetMatchPlayerInfo) == 131, "2189 layout");

// 2193: the own entry, the u16 count at 67, then the entries from 69.
struct stRetPvpBangInfo : CmdBase<145, 8> {
    static constexpr size_t kEntrySize = sizeof(PvpBangData);
    PvpBangData own;
    uint16_t count;
};
static_assert(sizeof(stRetPvpBangInfo) == 69, "2193 fixed part");

// 2195: a ranked player's attack and defence line-ups.
struct stRetPvpTeamInfo : CmdBase<147, 8> {
    uint64_t charId;
    char name[33];
    uint32_t rank;
    PvpTeamData attack;
    PvpTeamData defence;
};
static_assert(sizeof(stRetPvpTeamInfo) == 199, "2195 layout");

// 2196: seconds until the next challenge is allowed.
struct stBattleColdTime : CmdBase<148, 8> {
    uint32_t seconds;
};
static_assert(sizeof(stBattleColdTime) == 14, "2196 layout");

// 2198: a new best rank.
struct stPvpHighRankReward : CmdBase<150, 8> {
    uint32_t rank;
    uint32_t reward;   // diamonds
    uint32_t carried;  // not shown
    uint32_t groupId;  // `pkgroup_reward` row whose emblem is shown
    uint8_t follow;    // non-zero: another result popup comes after this one
};
static_assert(sizeof(stPvpHighRankReward) == 27, "2198 layout");

// 2199: a new best group.
struct stPvpHighGroupReward : CmdBase<151, 8> {
    uint32_t groupId;
    uint32_t reward;  // diamonds
};
static_assert(sizeof(stPvpHighGroupReward) == 18, "2199 layout");

// 2200: the result of an arena battle.
struct stPvpResult : CmdBase<152, 8> {
    uint8_t win;  // non-zero: the player won
    uint32_t oldRank;
    uint32_t newRank;
    uint32_t oldGroup;
    uint32_t newGroup;
    uint32_t placesNeeded;  // to the next group; 0: none shown
    uint8_t follow;
};
static_assert(sizeof(stPvpResult) == 32, "2200 layout");

// 2202: the u16 count at 10, then the reports from 12.
struct stRetPvpLog : CmdBase<154, 8> {
    static constexpr size_t kEntrySize = sizeof(PvpLogData);
    uint16_t count;
};
static_assert(sizeof(stRetPvpLog) == 12, "2202 fixed part");

// 2204: another player's card, kept as its bytes: the card record at 10, three
// 24-byte treasure records from 240 (treasure id first, 0 = empty) and 24
// bytes the client only carries.
struct stRetCardDetailInfo : CmdBase<156, 8> {
    static constexpr size_t kTreasureAt = 240;
    static constexpr size_t kTreasureSize = 24;
    uint8_t card[326];
};
static_assert(sizeof(stRetCardDetailInfo) == 336, "2204 layout");

// 2205: the opponent refresh counts and the price of the next paid refresh.
struct stMatchRefreshCount : CmdBase<157, 8> {
    uint32_t freeCount;
    uint32_t payCount;
    uint32_t price;  // diamonds
};
static_assert(sizeof(stMatchRefreshCount) == 22, "2205 layout");

// 2206: nothing read.
struct stPvpRankChange : CmdBase<158, 8> {};
static_assert(sizeof(stPvpRankChange) == 10, "2206 layout");

// 2207: challenges bought today.
struct stPvpChargeCount : CmdBase<159, 8> {
    uint32_t count;
};
static_assert(sizeof(stPvpChargeCount) == 14, "2207 layout");

// 2033: the server's word on a challenge.
struct stServerNotifyClient : CmdBase<241, 7> {
    static constexpr uint32_t kStartBattle = 9;  // 5 no challenges left, 6 opponent fighting, 7 rank changed
    uint32_t kind;
    uint64_t charId;  // the opponent
    int32_t value;    // passed on unchanged
};
static_assert(sizeof(stServerNotifyClient) == 26, "2033 layout");

#pragma pack(pop)

}  // namespace Cmd

namespace pvp {

// Request ids the client sends.
enum RequestId : uint16_t {
    kReqPvpInfo = 2184,
    kReqMatchPlayer = 2186,
    kReqMatchPlayerInfo = 2188,
    kCheckPvpBattle = 2191,
    kReqPvpBangInfo = 2192,
    kReqPvpTeamInfo = 2194,
    kClearBattleCold = 2197,
    kReqPvpLog = 2201,
    kReqObserveUserInfo = 2208,
};

// The refresh kinds of 2186.
enum MatchRefresh : uint8_t {
    kFetchOpponents = 0,  // the current opponents
    kFreeRefresh = 1,
    kBuyRefresh = 2,
};

// The text of a fixed name field, read within its size.
template <size_t N>
std::string nameText(const char (&field)[N]) {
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

// 2193: the own entry and the board in order. False (outputs untouched) when
// the record is shorter than its fixed part or its count runs past the bytes.
bool readBangInfo(const void* data, size_t length, Cmd::PvpBangData& own,
                  std::vector<Cmd::PvpBangData>& entries);

// 2202: the reports in order, refused the same way.
bool readPvpLog(const void* data, size_t length, std::vector<Cmd::PvpLogData>& out);

// Request builders: each gives the whole record, ready for the send path.
// 2184, 2192, 2197 and 2201: the header alone.
std::vector<uint8_t> reqPvpInfo();
std::vector<uint8_t> reqPvpBangInfo();
std::vector<uint8_t> clearBattleCold();
std::vector<uint8_t> reqPvpLog();
// 2186, 11 bytes: the refresh kind at 10.
std::vector<uint8_t> reqMatchPlayer(MatchRefresh kind);
// 2188, 2194 and 2208, 18 bytes: the character id at 10.
std::vector<uint8_t> reqMatchPlayerInfo(uint64_t charId);
std::vector<uint8_t> reqPvpTeamInfo(uint64_t charId);
std::vector<uint8_t> reqObserveUserInfo(uint64_t charId);
// 2191, 19 bytes: the opponent at 10; buyOne at 18 buys one more challenge.
std::vector<uint8_t> checkPvpBattle(uint64_t charId, bool buyOne);

}  // namespace pvp
