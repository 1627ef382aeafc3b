/*
 * Declares the table row for one past season, whose players are kept in parallel arrays: the same
 * slot in each array belongs to the same player.
 */
#pragma once

#include <array>
#include <string>

#include "BattleRankRow.h"
#include "CCBIPanel.h"

class BattleHistoryRankICell : public BattleRankRow {
    ZOV_PANEL(BattleHistoryRankICell, CCBIPanel)

  public:
    // Size of all four arrays and the number of slots updateBaseInfo fills, whatever the season's
    // length.
    static constexpr int kPlayers = 10;

    BattleHistoryRankICell();
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void updateBaseInfo();
    // Player `tag` of the season: its observe request, or "暂无信息" past
    // the season's players.
    void buttonCallback(engine::Ref* sender, unsigned event);

  private:
    engine::Node* _gameTimeInfo = nullptr;
    std::array<engine::Node*, kPlayers> _userNames{};
    std::array<engine::Node*, kPlayers> _scores{};
    std::array<engine::Node*, kPlayers> _checkLabels{};
    std::array<engine::Node*, kPlayers> _checkBtns{};
    ZOV_ROW_MEMBERS;
};
