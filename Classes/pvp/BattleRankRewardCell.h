/*
 * A ranking row showing one reward bracket, whose item heads exist only between a fill and the
 * row's exit.
 */
#pragma once

#include <array>

#include "BattleRankRow.h"
#include "CCBIPanel.h"
#include "HeroHeader.h"

class BattleRankRewardCell : public BattleRankRow {
    ZOV_PANEL(BattleRankRewardCell, CCBIPanel)

  public:
    static constexpr int kRewards = 3;

    BattleRankRewardCell();
    ~BattleRankRewardCell() override;
    void onExit() override;
    void updateBaseInfo();
    // Null for a slot outside 0 to 2 or one that has no head at the moment.
    HeroHeader* getRewardHead(int slot) const;

  private:
    void clearHeads();
    engine::Node* _rankInfo = nullptr;
    std::array<engine::Node*, kRewards> _items{};
    std::array<HeroHeader*, kRewards> _heads{};  // retained
    ZOV_ROW_MEMBERS;
};
