#pragma once
// The binary records of the player-property handler: the login road's here,
// the other groups' in the headers below. Each names the least length it is
// read at (`kMinSize`); the dispatcher refuses a shorter command, so no field
// is ever read past what arrived.
#include "CharacterMainData.h"
#include "NullCmd.h"
#include "SessionCmds.h"

namespace Cmd {

#pragma pack(push, 1)

// 2143: the server time in seconds at 10.
struct stTimeSyncUserCmd : CmdBase<95, 8> {
    uint32_t dwServerTime;
};
static_assert(stTimeSyncUserCmd::ID == 2143 && sizeof(stTimeSyncUserCmd) == 14, "2143 layout");

// 2148 (`stNotifyUserOnline`) is a session record (SessionCmds.h): the online
// notice's first handler reads it too.

// 2142 (`stDataCharacterMain`) comes with the player data (CharacterMainData.h).

// 2053: the account has no role yet; only the header is read.
struct stNeedCreateRole : CmdBase<5, 8> {};
static_assert(stNeedCreateRole::ID == 2053, "2053 id");

// 2145: 105 unread bytes at 10, the main record after the level-up at 115.
struct stLevelUpUserCmd : CmdBase<97, 8> {
    static constexpr uint32_t kMinSize = 220;
    static constexpr uint32_t kNewDataOffset = 115;
    uint8_t unread[105];
    uint8_t mainData[105];
};
static_assert(stLevelUpUserCmd::ID == 2145 && sizeof(stLevelUpUserCmd) == 220, "2145 layout");

// 2157: seconds until the next stamina point at 10.
struct stGetTiLiZhiTime : CmdBase<109, 8> {
    uint32_t dwSeconds;
};
static_assert(stGetTiLiZhiTime::ID == 2157 && sizeof(stGetTiLiZhiTime) == 14, "2157 layout");

#pragma pack(pop)

}  // namespace Cmd

#include "PropertyChibiCmds.h"
#include "PropertyDailyCmds.h"
#include "PropertyItemCmds.h"
#include "PropertySessionCmds.h"
