#pragma once
// The bun-eating records of the player-property handler; the city's resident
// records (2167, 2169) come with the session data (ResidentCmds.h).
#include <cstdint>

#include "NullCmd.h"
#include "ResidentCmds.h"

namespace Cmd {

#pragma pack(push, 1)

// 2171: the meal's state: the can-eat byte at 10, the player's best count at
// 11 and, at 15, the share of the server's players out-eaten (percent × 100).
struct stChiBaoZiTime : CmdBase<123, 8> {
    uint8_t canEat;  // nonzero while a meal is open
    uint32_t maxEat;
    uint32_t moreServer;
};
static_assert(stChiBaoZiTime::ID == 2171 && sizeof(stChiBaoZiTime) == 19, "2171 layout");

// 2172: header only.
struct stChiBaoZiInfo : CmdBase<124, 8> {};
static_assert(stChiBaoZiInfo::ID == 2172, "2172 id");

// 2174: the meal's result: stamina gained at 10, the top-eater flag at 14,
// buns eaten at 15, the share of the city's players beaten at 19 (percent × 100).
struct stChiBaoZiTiLi : CmdBase<126, 8> {
    uint32_t tili;
    uint8_t top;  // nonzero shows the top-eater icon
    uint32_t eatNum;
    uint32_t rank;
};
static_assert(stChiBaoZiTiLi::ID == 2174 && sizeof(stChiBaoZiTiLi) == 23, "2174 layout");

#pragma pack(pop)

}  // namespace Cmd
