#pragma once
// The server's answers to a finished event battle, as actions for the
// battle's presentation: the rob result (1032), which opens the card flip,
// the Dav Ozedi result (1035), which opens "RedBattleEndLayer", and the
// solo-challenge result (1048), which opens the solo result panel.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "BaseActionCmd.h"

class stRobReward : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1032;
    static constexpr int kOtherCards = 3;
    // Every field zero, no pursuit items.
    static std::unique_ptr<stRobReward> create() { return std::unique_ptr<stRobReward>(new stRobReward()); }

    uint8_t isWin = 0;
    uint8_t isOtherCard = 0;  // picks the result panel's tip
    uint8_t canRobAgain = 0;  // 1 = the pursuit list is offered
    uint32_t againNum = 0;
    uint32_t robItemId = 0;
    uint32_t cardItemId = 0;  // behind the card the player flips
    uint32_t cardItemNum = 0;
    uint32_t otherItemIds[kOtherCards] = {};  // the three cards not picked
    uint32_t otherItemNums[kOtherCards] = {};
    uint64_t tarCharId = 0;
    std::vector<uint32_t> againItems;  // all kept; the panel shows the first five

  private:
    stRobReward() : BaseActionCmd(kType, "stRobReward") {}
};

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
