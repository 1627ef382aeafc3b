#pragma once
// The seven-day login reward's binary commands: the days' states the server
// sends, and the collect request, which carries no day (the server knows
// which one is due).
#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2175: one state per login day at 10 + 4 × (day − 1); 1 means collectable now.
struct stRefreshAccuLoginInfo : CmdBase<127, 8> {
    uint32_t dayState[7];
};
static_assert(stRefreshAccuLoginInfo::ID == 2175 && sizeof(stRefreshAccuLoginInfo) == 38, "2175 layout");

// 2176: collects the due day; header only.
struct stGetAccuLoginAward : CmdBase<128, 8> {};
static_assert(stGetAccuLoginAward::ID == 2176 && sizeof(stGetAccuLoginAward) == 10, "2176 layout");

#pragma pack(pop)

}  // namespace Cmd
