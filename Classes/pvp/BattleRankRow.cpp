/*
 * Gives the ranking rows their shared parts: the score text, bounds-checked lookups in the rank
 * store, and the binding of layout nodes to each row's own members.
 */
#include "BattleRankRow.h"

#include <cstdio>

#include "ServerBattleRankData.h"

namespace battle_rank {

std::string scoreText(uint32_t score) {
    char text[1024];
    std::snprintf(text, sizeof text, "积分: %u", static_cast<unsigned>(score));
    return text;
}

ServerBattleRankData* ranks() {
    return ServerBattleRankData::instance();
}

const csvrBattle::UserRankInfo* currentEntry(int index) {
    // The pointer leads to the store's own entry, not to a copy, so look it up again for each
    // fill.
    return index >= 0 && index < ranks()->getCurrRankInfoSize() ? &ranks()->getCurrRankInfoByIndex(index)
                                                                : nullptr;
}

const csvrBattle::OnceRaceInfo* pastSeason(int index) {
    return index >= 0 && index < ranks()->getHistoryRankInfoSize()
               ? &ranks()->getHistoryRankInfoByIndex(index)
               : nullptr;
}

}  // namespace battle_rank

bool BattleRankRow::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    // Names the row's table does not take go on to the base panel.
    if (target == this && members().assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
