#pragma once
// The commands that the session itself reads and writes: the protobuf carriers,
// the time commands, the gateway's log-in refusal and the online notice.
#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// 2134 and 2135: one protobuf message, addressed by its full type name.
// Offsets: 10 name (33 bytes, NUL-terminated), 43 length n, 47 the message.
template <uint8_t C, uint8_t P>
struct stProtoMessageBase : CmdBase<C, P> {
    static constexpr uint32_t kNameSize = 33;
    static constexpr uint32_t kMaxName = 32;
    static constexpr uint32_t kMinSize = 47;                         // header, name and length
    static constexpr uint32_t kMaxCommand = 65531;                   // one packet
    static constexpr uint32_t kMaxMessage = kMaxCommand - kMinSize;  // 65,484

    char name[kNameSize];
    uint32_t size;

    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(this) + kMinSize; }
    uint8_t* data() { return reinterpret_cast<uint8_t*>(this) + kMinSize; }
};
struct stProtoMessage : stProtoMessageBase<86, 8> {};      // 2134
struct stProtoMessage_Lua : stProtoMessageBase<87, 8> {};  // 2135
static_assert(stProtoMessage::ID == 2134 && stProtoMessage_Lua::ID == 2135, "protobuf carrier ids");
static_assert(sizeof(stProtoMessage) == 47, "the message follows the length field");

// 2/1: the gateway's clock in seconds.
struct stGameTimeTimerUserCmd : CmdBase<2, 1> {
    uint64_t qwGameTime;
};
static_assert(sizeof(stGameTimeTimerUserCmd) == 18, "2/1 carries 8 bytes of clock");

// 2/2: the heartbeat request, a bare header.
struct stRequestUserGameTimeTimerUserCmd : CmdBase<2, 2> {};

// 2/3: the client's answer with its estimate of the server clock in seconds.
struct stUserGameTimeTimerUserCmd : CmdBase<2, 3> {
    uint32_t dwReserved;  // zero
    uint64_t qwGameTime;
};
static_assert(sizeof(stUserGameTimeTimerUserCmd) == 22, "2/3 is 22 bytes");

// 2050: the gateway refused the log-in; byte 10 is the refusal code.
struct stServerReturnLoginFailedCmd : CmdBase<2, 8> {
    uint8_t byReturnCode;
};
static_assert(stServerReturnLoginFailedCmd::ID == 2050, "gateway refusal id");

// 2148: the player is online again; only the header is read.
struct stNotifyUserOnline : CmdBase<100, 8> {};
static_assert(stNotifyUserOnline::ID == 2148, "2148 id");

#pragma pack(pop)

}  // namespace Cmd

namespace Cmd {

#pragma pack(push, 1)

// 2166: the network test packet, one a minute while the test layer runs.
struct stTestNetPack : CmdBase<118, 8> {
    uint16_t kind = 1;
    uint16_t reserved1 = 0;
    uint32_t cmdId = 0;  // counts the packets of a run from 1
    uint16_t reserved2 = 0;
    uint16_t reserved3 = 0;
};
static_assert(stTestNetPack::ID == 2166 && sizeof(stTestNetPack) == 22, "2166 is 22 bytes");

#pragma pack(pop)

}  // namespace Cmd
