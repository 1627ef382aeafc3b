/*
 * A text-only ranking row: set its index first, then call updateBaseInfo to fill the three labels.
 */
#pragma once

#include "BattleRankRow.h"
#include "CCBIPanel.h"

class BattleRankSmallCell : public BattleRankRow {
    ZOV_PANEL(BattleRankSmallCell, CCBIPanel)

  public:
    BattleRankSmallCell();
    void updateBaseInfo();

  private:
    engine::Node* _rankNum = nullptr;
    engine::Node* _userName = nullptr;
    engine::Node* _score = nullptr;
    ZOV_ROW_MEMBERS;
};
