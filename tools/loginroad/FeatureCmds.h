#pragma once
// Builders of the gateway's dungeon, mail and protobuf commands for the
// loopback tests, byte for byte as the gateway lays them out, and decoders of
// what the client sends back. Every count-prefixed record takes its count
// apart from its entries, so a test can promise more entries than it sends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LinkPeer.h"

namespace loopservers {

using Bytes = linkpeer::Bytes;

struct StageProgress {
    uint32_t passId = 0;
    uint32_t roundNum = 0;
    uint32_t stars = 0;
};
// 2039: count at 10, 21-byte entries from 12 (9 trailing bytes 0xEE).
Bytes passMapList(const std::vector<StageProgress>& entries, uint16_t count);
// 2040.
Bytes passMapOne(const StageProgress& stage, uint32_t leftCount, uint32_t leftBuy);

struct EliteCount {
    uint32_t passId = 0;
    uint32_t leftCount = 0;
    uint32_t leftBuy = 0;
    uint8_t haveBuy = 0;
};
// 2041: count at 10, 13-byte entries from 12.
Bytes eliteMapCount(const std::vector<EliteCount>& entries, uint16_t count);

struct RewardFields {
    uint32_t passId = 0;  // 2042 only
    uint32_t stars = 0;
    uint32_t oldTili = 0, newTili = 0, oldMaxValue = 0, newMaxValue = 0;
    uint64_t oldExp = 0, newExp = 0, extraValue = 0, newExpMax = 0, expGain = 0;
    uint32_t oldGold = 0, newGold = 0, oldLevel = 0, newLevel = 0;
    uint32_t oldFlagstone = 0, newFlagstone = 0;
    uint8_t canShare = 0;  // 2042 only
    uint8_t doubleDrop = 0;
    std::vector<std::pair<uint32_t, uint32_t>> items;  // (item id, count)
};
// The fixed parts of the rewards 2042 and 2047, before their item pairs.
constexpr size_t kPassMapRewardFixed = 102;
constexpr size_t kRaidMapRewardFixed = 97;
// 2042: item count at 100, pairs from 102.
Bytes passMapReward(const RewardFields& reward, uint16_t itemCount);
// 2047: item count at 95, pairs from 97.
Bytes raidMapReward(const RewardFields& reward, uint16_t itemCount);

struct ActivityStage {
    uint32_t mapId = 0;
    uint8_t isOpen = 0;
    uint32_t closeTime = 0;
    uint32_t openTime = 0;
};
// 2043: count at 10, 13-byte records from 12.
Bytes notifyActivityMap(const std::vector<ActivityStage>& entries, uint16_t count);
// 2044: count at 10, stage ids from 12.
Bytes notifyActivityEnd(const std::vector<uint32_t>& stages, uint16_t count);
// 2046: the header alone.
Bytes raidNextTime();
// 2048: phase at 14, item at 20, count at 24.
Bytes mapPhaseReward(uint32_t phase, uint32_t itemId, uint32_t itemNum);

struct MailFields {
    uint32_t id = 0;
    uint16_t state = 0;
    uint64_t fid = 0;
    // Copied raw into the fields (33, 33, 257 bytes): a text as long as its
    // field has no NUL inside it.
    std::string fname, title, text;
    uint32_t createtime = 0;
    uint32_t itemgot = 0;
    uint32_t money = 0;
    uint32_t gold = 0;
    std::pair<uint32_t, uint32_t> slots[6] = {};  // (item id, count); id 0 is empty
};
// One 405-byte mail.
Bytes mailDetail(const MailFields& mail);
// 2076: count at 10, mails from 12.
Bytes refreshMailList(const std::vector<MailFields>& mails, uint16_t count);
// 2077: one mail at 10.
Bytes showMailDetail(const MailFields& mail);
// 2080.
Bytes delMail(uint32_t id);

struct ChatLineFields {
    uint32_t channel = 0;  // 1 private, 2, 3 world, 4 guild
    uint64_t talker = 0;   // all bits set: a system line
    uint64_t target = 0;
    uint32_t time = 0;
    uint32_t level = 0;
    uint32_t raid = 0;
    std::string name;
    std::string targetName;
    std::string text;
};
// 2030, a delivered chat line: 366 bytes, texts NUL-ended in their fields.
Bytes chatLine(const ChatLineFields& line);

struct ObservedCardFields {
    uint64_t charId = 0;
    std::string name;
    uint32_t unionRank = 0;  // 0: no ranking
    uint32_t pkRank = 0;     // 0: no ranking
    uint32_t level = 0;
    std::string unionName;                         // empty: no guild
    std::pair<uint32_t, uint32_t> heroes[4] = {};  // (base id, stars); id 0 an empty slot
    uint32_t fightPoint = 0;
};
// 2209, another player's card (the answer to 2208): 166 bytes, the texts
// NUL-ended in their 32-byte fields, the line-up's four 16-byte slots from 94
// and its fighting capacity at 158.
Bytes observeUserInfo(const ObservedCardFields& card);

// 2032, a server notice: its type (3 and 4 the notice banner, 3 at the front
// of its queue; 6 a notice row's text filled with `text`), the notice row (type
// 6) and the text, NUL-ended at the record's end.
Bytes serverNotice(uint32_t type, uint32_t row, const std::string& text);

// 2134: a protobuf message by type name and its encoded bytes.
Bytes protoMessage(const std::string& typeName, const std::string& encoded);

// The mail id of a read notice 2079 the client sent; false for another command.
bool readMailId(const Bytes& body, uint32_t& id);
// The type name carried by a 2134 the client sent; empty for another command.
std::string protoTypeName(const Bytes& body);

}  // namespace loopservers
