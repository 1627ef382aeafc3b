#pragma once
// The Dav Ozedi rank reply of the player-property handler. Its entries are
// read by RedBattleData within the received length.
#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2035: the entry count at 10, the player's own 57-byte entry at 12, then the
// entries of 57 bytes each from 69.
struct stRetChibiRankInfo : CmdBase<243, 7> {
    uint16_t count;
};
static_assert(stRetChibiRankInfo::ID == 2035 && sizeof(stRetChibiRankInfo) == 12, "2035 layout");

#pragma pack(pop)

}  // namespace Cmd
