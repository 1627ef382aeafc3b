/*
 * Fills one row of the current season's list with rank, name and score, looked up by the row's
 * index at each update.
 */
#include "BattleRankSmallCell.h"

#include "BattleRankRow.h"
#include "LabelDrawing.h"
#include "ServerBattleRankData.h"
#include "TableCatalogue.h"

using battle_rank::currentEntry;
using battle_rank::scoreText;

BattleRankSmallCell::BattleRankSmallCell()
    : _members{"battleranksmallcell",
               {ZOV_MEMBER("rankNum", _rankNum), ZOV_MEMBER("userName", _userName),
                ZOV_MEMBER("score", _score)}} {}

void BattleRankSmallCell::updateBaseInfo() {
    const csvrBattle::UserRankInfo* entry = currentEntry(_index);
    // An index outside the list leaves the labels as they were.
    if (entry == nullptr) {
        return;
    }
    ui::setText(_rankNum, std::to_string(entry->rank()));
    ui::setText(_userName, entry->name());
    ui::setText(_score, scoreText(entry->score()));
}
