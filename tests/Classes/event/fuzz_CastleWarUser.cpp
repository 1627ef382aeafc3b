// A received castle-war user record, stored by the war data: its enemy list
// must sort into the display order whatever the ids (the order must be a
// strict weak one, or the sort reads past the list), every key must find its
// own entry, and the bought-buff sums must stay within what was listed.
#include <algorithm>
#include <cstdint>

#include "CastleWarData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    battle::CityBattleUserData user;
    if (!user.ParseFromArray(data, static_cast<int>(size))) {
        return 0;
    }
    CastleWarData* war = getCastleWarData();
    war->updateUserInfo(user);
    war->sortEnemyData();
    const std::vector<CastlePlayerData>& sorted = war->getSortedEnemies();
    if (sorted.size() != static_cast<size_t>(user.enemy_size()) ||
        !std::is_sorted(sorted.begin(), sorted.end(), sortEnmey)) {
        __builtin_trap();
    }
    for (const CastlePlayerData& key : sorted) {
        const battle::CityBattleEnemyData* enemy =
            war->getEnemyDataByThisIdAndType(key.enemyId, static_cast<int>(key.refreshType));
        if (enemy == nullptr || enemy->enemyid() != key.enemyId) {
            __builtin_trap();
        }
    }
    for (const battle::BuyBuffData& bought : user.buy_buff_data()) {
        const int all = war->getBuffNumByBaseId(static_cast<int>(bought.buffid()), false);
        const int diamonds = war->getBuffNumByBaseId(static_cast<int>(bought.buffid()), true);
        if (diamonds > all || diamonds < 0) {
            __builtin_trap();
        }
    }
    return 0;
}
