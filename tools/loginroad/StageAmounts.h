#pragma once
// The amounts a won dungeon stage brings the player, as its reward 2042
// carries them: the stage's coins and experience (its mapdata row's `money`
// and `exp`) added to what the player had, the experience the level needs
// (its characterdata row's `exp`) and the flag stones the battle gathered
// (the result's boardNum) added to the player's.
#include <cstdint>

#include "FeatureCmds.h"

namespace loopservers {

struct StageAmounts {
    uint32_t money = 0;       // the stage's coins
    uint32_t exp = 0;         // the stage's experience
    uint64_t levelExp = 0;    // the experience the player's level needs
    uint32_t flagstones = 0;  // gathered in the battle
};

// Sets the reward's coins, experience and flag stones from the player's
// before (`money`, `exp`, `flagstones`) and the stage's amounts.
void addStageAmounts(RewardFields& reward, uint32_t money, uint64_t exp, uint32_t flagstones,
                     const StageAmounts& stage);

}  // namespace loopservers
