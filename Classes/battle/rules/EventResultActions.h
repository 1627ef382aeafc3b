#pragma once
// The server's answers to a finished event battle, as actions for the
// battle's presentation: the Dav Ozedi result (1035), which opens
// "RedBattleEndLayer", and the solo-challenge result (1048), which opens the
// solo result panel.
#include <cstdint>
#include <map>
#include <memory>

#include "BaseActionCmd.h"

class stRedBattleReward : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1035;
    // Every field zero, no rewards.
    static std::unique_ptr<stRedBattleReward> create() {
        return std::unique_ptr<stRedBattleReward>(new stRedBattleReward());
    }

    // Adds one reward; a later pair of an id already held is ignored.
    void addReward(uint32_t itemId, uint32_t count) { rewards.emplace(itemId, count); }

    uint32_t score = 0;
    uint32_t totalScore = 0;
    uint8_t isWin = 0;
    std::map<uint32_t, uint32_t> rewards;  // item id -> count

  private:
    stRedBattleReward() : BaseActionCmd(kType, "stRedBattleReward") {}
};

class stSoloEnd : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1048;
    static std::unique_ptr<stSoloEnd> create() { return std::unique_ptr<stSoloEnd>(new stSoloEnd()); }

    // Adds one item; a later pair of an id already held is ignored.
    void addItem(uint32_t itemId, uint32_t count) { items.emplace(itemId, count); }

    uint32_t mapId = 0;
    uint32_t star = 0;
    uint8_t isDouble = 0;
    std::map<uint32_t, uint32_t> items;  // item id -> count

  private:
    stSoloEnd() : BaseActionCmd(kType, "stSoloEnd") {}
};
