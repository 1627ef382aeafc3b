#include "StageAmounts.h"

namespace loopservers {

void addStageAmounts(RewardFields& reward, uint32_t money, uint64_t exp, uint32_t flagstones,
                     const StageAmounts& stage) {
    // Coins and stones saturate rather than wrap: the screen shows the gain
    // as after minus before.
    const uint64_t gold = static_cast<uint64_t>(money) + stage.money;
    const uint64_t stones = static_cast<uint64_t>(flagstones) + stage.flagstones;
    reward.oldGold = money;
    reward.newGold = gold > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(gold);
    reward.oldExp = exp;
    reward.newExp = exp + stage.exp;
    reward.expGain = stage.exp;
    reward.newExpMax = stage.levelExp;
    reward.oldFlagstone = flagstones;
    reward.newFlagstone = stones > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(stones);
}

}  // namespace loopservers
