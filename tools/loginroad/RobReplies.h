#pragma once
// Builders of the gateway's city-robbing commands (2182, 2220-2236) for the
// tests, each count set apart from its entries and each record cut to any
// length (`size`, 0: whole); the reader of the rob requests the client sends;
// and the protobuf messages of the chapter race, the guild treasure find, the
// rob battle's acknowledgement and the rebirth returns, each as a 2134.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LoopServers.h"

namespace loopservers {

struct RobCity {
    uint64_t charId = 0;
    std::string name;  // written into its 33 bytes, cut to fit
    uint32_t fightPoint = 0;
    uint32_t itemId = 0;
    uint8_t extraFlag = 0;
    uint8_t sameGuild = 0;
};
// 2220: four cities from 10, 51 bytes each (missing ones all zero).
Bytes robCityInfoCommand(const std::vector<RobCity>& cities, size_t size = 0);

struct RobLog {
    uint64_t charId = 0;
    std::string name;
    uint32_t heroIds[4] = {};
    uint32_t fightPoint = 0;
    uint32_t time = 0;
    uint32_t result = 0;
    uint8_t isAgain = 0;
    uint32_t itemId = 0;
    uint8_t isRead = 0;
};
// 2222: the count at 10, 127-byte reports from 12.
Bytes robLogCommand(uint16_t count, const std::vector<RobLog>& logs, size_t size = 0);

struct RobTarget {
    uint64_t charId = 0;
    std::string name;
    uint32_t level = 0;
    uint32_t heroIds[4] = {};
    uint32_t heroStars[4] = {};
    uint32_t teamFightPoint = 0;  // at 64 of the team record, 119 of the command
    uint32_t power = 0;
};
// 2227: the target and its 72-byte team record.
Bytes robCityPlayerCommand(const RobTarget& target, size_t size = 0);

// 2228 reply.
Bytes checkRobCityBattleCommand(uint64_t tarCharId, uint32_t result, uint8_t goldFight, uint8_t fightAgain,
                                size_t size = 0);

struct RobResult {
    uint8_t isWin = 0;
    uint8_t isOtherCard = 0;
    uint8_t canRobAgain = 0;
    uint32_t againNum = 0;
    uint32_t robItemId = 0;
    uint32_t cardItemId = 0;
    uint32_t cardItemNum = 0;
    std::pair<uint32_t, uint32_t> otherCards[3] = {};
    uint64_t tarCharId = 0;
};
// 2230: the fixed part, the count at 61 and the item ids from 63.
Bytes robResultCommand(const RobResult& result, uint16_t count, const std::vector<uint32_t>& againItems,
                       size_t size = 0);

// 2232, 2233, 2182: their words from 10.
Bytes robCityTimeCommand(uint32_t protectTime, size_t size = 0);
Bytes robCityBattleDataCommand(uint32_t maxPower, uint32_t power, uint32_t freeTime, size_t size = 0);
Bytes refreshCounterDataCommand(uint32_t refreshCounter, size_t size = 0);
// 2235: the count at 10, (fragment id, count) pairs from 12.
Bytes composeTreasureDataCommand(uint16_t count, const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                                 size_t size = 0);
// 2236 reply.
Bytes composeTreasureCommand(uint32_t treasureId, uint64_t thisId, size_t size = 0);

// A rob request, or a battle transition's request (2036, 2190), as the
// gateway received it; `ok` when the id is one of them and the body holds its
// whole record. Fields a request does not carry stay 0.
struct RobRequest {
    bool ok = false;
    uint16_t id = 0;
    size_t size = 0;  // the record's size for its id
    uint8_t useGold = 0;
    uint64_t tarCharId = 0;
    uint32_t result = 0;
    uint8_t goldFight = 0;
    uint8_t fightAgain = 0;
    uint32_t clientTime = 0;
    uint32_t reserved = 0;
    uint32_t treasureId = 0;
    uint64_t thisId = 0;
    uint32_t stageId = 0;   // 2036
    uint8_t arenaKind = 0;  // 2190
    bool restZero = true;   // every byte past the record's named fields is zero
};
RobRequest readRobRequest(const Bytes& body);

// The protobuf messages, each as the 2134 the gateway sends.
Bytes copyCompetitionCommand(bool isFirst, const std::string& openid, const std::string& picture,
                             uint64_t charId = 0, const std::string& name = std::string());
Bytes copyCompetitorCommand(uint32_t mapId, bool result, uint32_t time);
Bytes zhaoyunInfoCommand(uint32_t isExchanged);
Bytes unionCopyFindCommand(uint32_t copyId);
Bytes retAddBattleNumCommand(bool suc);
Bytes resRebirthCommand(const std::vector<std::pair<uint32_t, uint32_t>>& items);

}  // namespace loopservers
