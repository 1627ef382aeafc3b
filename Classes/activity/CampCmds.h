#pragma once
// The bun-eating game's report to the server.
#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2173: the buns eaten in one game.
struct stChiBaoZiResult : CmdBase<125, 8> {
    uint32_t num;
};
static_assert(stChiBaoZiResult::ID == 2173 && sizeof(stChiBaoZiResult) == 14, "2173 layout");

#pragma pack(pop)

}  // namespace Cmd
