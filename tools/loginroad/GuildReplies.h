#pragma once
// Builders of the gateway's guild replies for the tests, and the reader of the
// guild chat line the client sends (2030). A reply is written as its type name
// and the message in protobuf text, e.g.
//   guildReply("Union.union_kick", "member_id: 7 ret: 0")
// so every guild message (package Union or union_fb) is built the same way.
#include <cstdint>
#include <string>

#include "LoopServers.h"

namespace loopservers {

// A 2134 carrying the message of that full type name read from the text; an
// empty body for an unknown type or a text it cannot read (printed to stderr).
Bytes guildReply(const std::string& typeName, const std::string& text);

// The fields of a received 2030 channel chat line.
struct ChannelChatLine {
    bool ok = false;  // 366 bytes with id 2030
    uint32_t channel = 0;
    uint64_t senderId = 0;
    bool gapZero = false;  // bytes 22 to 109 all zero
    std::string text;      // up to its NUL
};
ChannelChatLine readChannelChat(const Bytes& body);

}  // namespace loopservers
