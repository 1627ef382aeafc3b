#pragma once
// The protobuf carriers 2134 and 2135 as bytes: a received one checked against
// its length, and one built for sending. FORMAT.md gives the layout.
#include <cstdint>
#include <string_view>
#include <vector>

#include "SessionCmds.h"

// A received 2134 or 2135 checked against its length: the type name read only
// within its field, the message only within the command. False when the command
// must be dropped.
struct ProtoCarrierView {
    char name[Cmd::stProtoMessage::kNameSize];  // zero-padded
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};
bool readProtoCarrier(const Cmd::NullCmd* cmd, uint32_t length, ProtoCarrierView& view);

// A 2134 carrying `size` message bytes under `typeName`, the header's order and
// time stamp left zero for the sender. Empty for a name of 0 or more than 32
// characters or a message that does not fit one command; `message` is filled
// by the caller when it is null (the bytes after the 47-byte head).
std::vector<uint8_t> buildProtoCarrier(std::string_view typeName, const void* message, uint32_t size);
