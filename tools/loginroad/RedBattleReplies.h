#pragma once
// Builders of the gateway's Dav Ozedi and solo-challenge replies for the
// tests: the binary rank reply 2035 and the event's and the solo mode's
// protobuf messages, each as the 2134 the gateway sends.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LoopServers.h"

namespace loopservers {

struct ChibiRankEntry {
    std::string name;  // written into its 33 bytes, cut to fit
    uint32_t rank = 0;
    uint32_t score = 0;
    uint32_t headId = 0;
    uint32_t vipKind = 0;
};
// 2035: the count at 10, the own entry at 12, 57-byte entries from 69. The
// count is given apart from the entries; `size` cuts the record (0: whole).
Bytes chibiRankCommand(uint16_t count, const ChibiRankEntry& own, const std::vector<ChibiRankEntry>& entries,
                       size_t size = 0);

// battle.ChibiMapData: (stage, server state) pairs.
Bytes chibiMapCommand(const std::vector<std::pair<uint32_t, uint32_t>>& stages, bool flag, uint32_t score = 0,
                      uint32_t leftCount = 0, uint32_t passTimes = 0);
struct ChibiCard {
    uint64_t thisId = 0;
    bool mercenary = false;
    uint32_t leftHp = 0;
    uint32_t anger = 0;
};
// battle.ChibiBattleDetailInfo for a stage with the player's cards.
Bytes chibiDetailCommand(uint32_t mapId, const std::vector<ChibiCard>& players);
// battle.ChibiBattleResult; rewards are (item id, count) in order.
Bytes chibiResultCommand(uint32_t score, uint32_t totalScore, bool isWin,
                         const std::vector<std::pair<uint32_t, uint32_t>>& rewards);
// battle.CardRelive.
Bytes cardReliveCommand(uint32_t ret);

struct SoloStage {
    uint32_t mapId = 0;
    uint32_t star = 0;
    bool getThree = false;
};
// copy.QianLiPassList.
Bytes qianLiPassListCommand(const std::vector<SoloStage>& stages);
// copy.QianLiInfo.
Bytes qianLiInfoCommand(uint32_t left, uint32_t total, uint32_t haveBuy);
// copy.QianLiGetThree with one stage.
Bytes qianLiGetThreeCommand(const SoloStage& stage);
// copy.QianLiReward and copy.QianLiRaid; no stage when `stage` is null.
Bytes qianLiRewardCommand(const SoloStage* stage, const std::vector<std::pair<uint32_t, uint32_t>>& items,
                          bool isDouble);
Bytes qianLiRaidCommand(const SoloStage* stage, const std::vector<std::pair<uint32_t, uint32_t>>& items,
                        bool isDouble);

}  // namespace loopservers
