/*
 * Releases the action queue under the arena record's own kType, the number its lock is held by; an
 * override that opens a panel takes over that duty and must unlock later.
 */
#include "BattleViewServices.h"

#include "BattleControl.h"
#include "PvpResultActions.h"

namespace battle {

void BattleViewServices::showPvpEnd(const stPvpEnd& /*record*/) {
    BattleControl::instance()->unLockActionQueue(static_cast<int>(stPvpEnd::kType));
}

void BattleViewServices::showPvpHighRank(const stPvpHighRank& /*record*/) {
    BattleControl::instance()->unLockActionQueue(static_cast<int>(stPvpHighRank::kType));
}

void BattleViewServices::showPvpHighGroup(const stPvpHighGroup& /*record*/) {
    BattleControl::instance()->unLockActionQueue(static_cast<int>(stPvpHighGroup::kType));
}

}  // namespace battle
