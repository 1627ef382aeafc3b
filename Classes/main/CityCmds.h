#pragma once
// The city's binary requests: levying the houses and asking for the bun
// meal's times.
#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2168: levies the houses' tribute; the header, then a 16-bit 0.
struct stLevyClick : CmdBase<120, 8> {
    uint16_t index;
};
static_assert(stLevyClick::ID == 2168 && sizeof(stLevyClick) == 12, "2168 layout");

// 2170: asks for the bun meal's times; header only.
struct stReqChiBaoZiTime : CmdBase<122, 8> {};
static_assert(stReqChiBaoZiTime::ID == 2170 && sizeof(stReqChiBaoZiTime) == 10, "2170 layout");

#pragma pack(pop)

}  // namespace Cmd
