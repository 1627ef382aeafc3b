#pragma once
// The server's result of a guild-dungeon or guild treasure-hunt battle (1052),
// shown by the result panel of its kind when the action queue reaches it.
#include <cstdint>
#include <map>
#include <memory>

#include "BaseActionCmd.h"

class stLegionBattleEnd : public BaseActionCmd {
  public:
    static constexpr uint32_t kType = 1052;
    // Every field zero, no items.
    static std::unique_ptr<stLegionBattleEnd> create() {
        return std::unique_ptr<stLegionBattleEnd>(new stLegionBattleEnd());
    }

    // Adds won items; pairs of one id are added up.
    void addItem(uint32_t itemId, uint32_t count) { items[itemId] += count; }

    uint32_t battleType = 0;  // 1 a guild-dungeon stage, other values a treasure hunt
    uint8_t isWin = 0;
    uint32_t damage = 0;
    uint32_t oldPercent = 0;
    uint32_t newPercent = 0;
    std::map<uint32_t, uint32_t> items;  // item id -> count

  private:
    stLegionBattleEnd() : BaseActionCmd(kType, "stLegionBattleEnd") {}
};
