#pragma once
// Builders of the gateway's arena commands (2033, 2185-2207) for the tests,
// each count set apart from its entries and each record cut to any length
// (`size`, 0: whole), and the reader of the arena requests the client sends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LoopServers.h"

namespace loopservers {

// A line-up of 72 bytes: four (base id, star, card id) slots, the fighting
// capacity at 64, the leader at 68.
struct PvpTeam {
    uint32_t baseIds[4] = {};
    uint32_t stars[4] = {};
    uint64_t cardIds[4] = {};
    uint32_t fightPoint = 0;
    uint32_t leaderBaseId = 0;
};

struct PvpOpponent {
    uint64_t charId = 0;
    uint32_t leaderBaseId = 0;
    std::string name;  // written into its 33 bytes, cut to fit
    uint32_t fightPoint = 0;
    uint32_t rank = 0;
};
// 2187: the challenges left at 10, six 53-byte opponents from 12 (missing
// ones all zero).
Bytes matchPlayerCommand(uint16_t challengesLeft, const std::vector<PvpOpponent>& players, size_t size = 0);

struct PvpBangEntry {
    uint64_t charId = 0;
    uint32_t leaderBaseId = 0;
    std::string name;
    uint32_t rank = 0;
    uint32_t fightPoint = 0;
    uint32_t mirraVipState = 0;
};
// 2193: the own entry at 10, the count at 67, 57-byte entries from 69.
Bytes bangInfoCommand(const PvpBangEntry& own, uint16_t count, const std::vector<PvpBangEntry>& entries,
                      size_t size = 0);

struct PvpLog {
    uint64_t charId = 0;
    std::string name;
    PvpTeam team;
    uint32_t fightTime = 0;
    uint32_t reportType = 0;
    uint32_t rank = 0;
    uint32_t rankTrend = 0;
};
// 2202: the count at 10, 129-byte reports from 12.
Bytes pvpLogCommand(uint16_t count, const std::vector<PvpLog>& logs, size_t size = 0);

// 2189: an opponent's line-up.
Bytes matchPlayerInfoCommand(uint64_t charId, const std::string& name, uint32_t rank, uint32_t level,
                             const PvpTeam& team, size_t size = 0);
// 2195: a ranked player's attack and defence line-ups.
Bytes pvpTeamInfoCommand(uint64_t charId, const std::string& name, uint32_t rank, const PvpTeam& attack,
                         const PvpTeam& defence, size_t size = 0);
// 2204: 336 bytes, byte i from 10 on holding (i * 7) & 0xff as a pattern.
Bytes cardDetailCommand(size_t size = 0);

// 2185, 2196 and 2207: one word at 10.
Bytes pvpInfoCommand(uint32_t rank, size_t size = 0);
Bytes battleColdTimeCommand(uint32_t seconds, size_t size = 0);
Bytes pvpChargeCountCommand(uint32_t count, size_t size = 0);
// 2205: free refreshes, paid refreshes, price.
Bytes matchRefreshCountCommand(uint32_t freeCount, uint32_t payCount, uint32_t price, size_t size = 0);
// 2206: the header.
Bytes pvpRankChangeCommand();

struct PvpResult {
    uint8_t win = 0;
    uint32_t oldRank = 0;
    uint32_t newRank = 0;
    uint32_t oldGroup = 0;
    uint32_t newGroup = 0;
    uint32_t placesNeeded = 0;
    uint8_t follow = 0;
};
// 2200, 32 bytes.
Bytes pvpResultCommand(const PvpResult& result, size_t size = 0);
// 2198, 27 bytes: rank, reward, the carried word, group, follow flag.
Bytes pvpHighRankRewardCommand(uint32_t rank, uint32_t reward, uint32_t carried, uint32_t groupId,
                               uint8_t follow, size_t size = 0);
// 2199, 18 bytes.
Bytes pvpHighGroupRewardCommand(uint32_t groupId, uint32_t reward, size_t size = 0);
// 2033, 26 bytes: kind at 10, character id at 14, value at 22.
Bytes serverNotifyCommand(uint32_t kind, uint64_t charId, int32_t value, size_t size = 0);

// An arena request as the gateway received it (2184, 2186, 2188, 2191, 2192,
// 2194, 2197, 2201, 2208); `ok` when the id is one of them and the body holds
// its whole record. Fields a request does not carry stay 0.
struct PvpRequest {
    bool ok = false;
    uint16_t id = 0;
    size_t size = 0;   // the record's size for its id
    uint8_t kind = 0;  // 2186
    uint64_t charId = 0;
    uint8_t flag = 0;      // 2191
    bool restZero = true;  // every byte past the record's named fields is zero
};
PvpRequest readPvpRequest(const Bytes& body);

}  // namespace loopservers
