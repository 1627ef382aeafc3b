#pragma once
// Builders of the gateway's cross-server season messages for the tests: a
// message of package csvrBattle written as its type name and protobuf text,
//   seasonReply("csvrBattle.StartBattle", "ret: 4")
// and the bytes a request of the client must have, from the same text.
#include <string>

#include "LoopServers.h"

namespace loopservers {

// A 2134 carrying the csvrBattle message of that full type name read from
// the text; an empty body for another package, an unknown type or a text it
// cannot read (printed to stderr).
Bytes seasonReply(const std::string& typeName, const std::string& text);
// The wire bytes of that csvrBattle message read from the text ("" on the
// same faults).
std::string seasonBytes(const std::string& typeName, const std::string& text);

}  // namespace loopservers
