#pragma once
// The player-property handler's session records: the map-screen command, the
// rename replies and the session's bare notices.
#include "NullCmd.h"
#include "SessionCmds.h"

namespace Cmd {

#pragma pack(push, 1)

// 2037: the reconnect info at 10 (0 after a log-in or map change, else the
// kind of the scene-change transition to finish).
struct stDataMapScreenInfo : CmdBase<245, 7> {
    uint32_t dwReconnectInfo;
};
static_assert(stDataMapScreenInfo::ID == 2037 && sizeof(stDataMapScreenInfo) == 14, "2037 layout");

// 2038: only the header is read.
struct stRetLeaveMap : CmdBase<246, 7> {};
static_assert(stRetLeaveMap::ID == 2038, "2038 id");

// 2161: a suggested role name from 10, up to its NUL or the command's end.
struct stRetRandomName : CmdBase<113, 8> {
    static constexpr uint32_t kMinSize = 10;
    static constexpr uint32_t kNameOffset = 10;
};
static_assert(stRetRandomName::ID == 2161, "2161 id");

// 2163: the rename result, 2 bytes at 10.
struct stRetChangeName : CmdBase<115, 8> {
    uint16_t wResult;
};
static_assert(stRetChangeName::ID == 2163 && sizeof(stRetChangeName) == 12, "2163 layout");

// 2177 and 2178: only the header is read. (2166, the network test packet,
// is the session's own record, SessionCmds.h.)
struct stNotifyClientOtherLogin : CmdBase<129, 8> {};
struct stNotifyClientSound : CmdBase<130, 8> {};
static_assert(stNotifyClientOtherLogin::ID == 2177 && stNotifyClientSound::ID == 2178, "session notice ids");

#pragma pack(pop)

}  // namespace Cmd
