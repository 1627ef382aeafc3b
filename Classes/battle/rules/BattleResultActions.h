#pragma once
// The server's answers to a finished battle, as actions for the battle's
// presentation: the reward of a stage battle or a sweep (1023) and the
// refusal of a battle's result (1034).
#include <cstdint>
#include <map>
#include <memory>

#include "BaseActionCmd.h"

class stBattleReward : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1023;
    // Every field zero, the flags false, no items.
    static std::unique_ptr<stBattleReward> create() {
        return std::unique_ptr<stBattleReward>(new stBattleReward());
    }

    // Adds one won item; a later pair of an id already held is ignored.
    void addItem(uint32_t itemId, uint32_t count) { items.emplace(itemId, count); }
    // A copy of every field and the scene type, for a panel that keeps the
    // reward after the action has gone.
    std::unique_ptr<stBattleReward> clone() const {
        std::unique_ptr<stBattleReward> copy = create();
        copy->setSceneType(getSceneType());
        copy->passId = passId;
        copy->oldExp = oldExp;
        copy->newExp = newExp;
        copy->oldGold = oldGold;
        copy->newGold = newGold;
        copy->oldLevel = oldLevel;
        copy->newLevel = newLevel;
        copy->stars = stars;
        copy->expGain = expGain;
        copy->newExpMax = newExpMax;
        copy->extraValue = extraValue;
        copy->oldFlagstone = oldFlagstone;
        copy->newFlagstone = newFlagstone;
        copy->oldTili = oldTili;
        copy->newTili = newTili;
        copy->oldMaxValue = oldMaxValue;
        copy->newMaxValue = newMaxValue;
        copy->isSweep = isSweep;
        copy->canShare = canShare;
        copy->doubleDrop = doubleDrop;
        copy->items = items;
        return copy;
    }

    uint32_t passId = 0;
    uint64_t oldExp = 0;
    uint64_t newExp = 0;
    uint32_t oldGold = 0;
    uint32_t newGold = 0;
    uint32_t oldLevel = 0;
    uint32_t newLevel = 0;
    uint32_t stars = 0;
    uint64_t expGain = 0;
    uint64_t newExpMax = 0;
    uint64_t extraValue = 0;
    uint64_t oldFlagstone = 0;
    uint64_t newFlagstone = 0;
    uint32_t oldTili = 0;
    uint32_t newTili = 0;
    uint32_t oldMaxValue = 0;
    uint32_t newMaxValue = 0;
    uint8_t isSweep = 0;
    uint8_t canShare = 0;
    uint8_t doubleDrop = 0;
    std::map<uint32_t, uint32_t> items;  // item id -> count

  private:
    stBattleReward() : BaseActionCmd(kType, "stBattleReward") {}
};

// The battle's result was refused; the view shows the battle error dialog.
// The scene type is the game type. One class for the rules and the handlers.
class stBattleVerifyFail : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1034;
    static std::unique_ptr<stBattleVerifyFail> create() {
        return std::unique_ptr<stBattleVerifyFail>(new stBattleVerifyFail());
    }

  private:
    stBattleVerifyFail() : BaseActionCmd(kType, "stBattleVerifyFail") {}
};
