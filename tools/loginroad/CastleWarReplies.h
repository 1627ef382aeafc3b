#pragma once
// Builders of the gateway's castle-war messages for the tests, and readers of
// the castle-war requests the client sent. A message is written as its type
// and the message in protobuf text, e.g.
//   castleWarReply<battle::CityBattleUserData>("place: 1 team: 0")
// and goes out as the 2134 the gateway sends.
#include <cstdint>
#include <string>
#include <vector>

#include "LoopServers.h"
#include "battle.pb.h"

namespace loopservers {

// Fills the message from the text; false (printed to stderr) when the text
// cannot be read.
bool readCastleWarText(const std::string& text, google::protobuf::Message& message);

// A 2134 carrying the message read from the text; an empty body for a text it
// cannot read.
template <class Message>
Bytes castleWarReply(const std::string& text = std::string()) {
    Message message;
    return readCastleWarText(text, message) ? protoCommand(message) : Bytes();
}

// The battle::EnterScene requests the gateway received, in order.
std::vector<battle::EnterScene> enterSceneRequests(const Gateway& gateway);
// The places of those requests, in order.
std::vector<uint32_t> enterScenePlaces(const Gateway& gateway);
// How many newmassive::ReqExpeditionPoint requests the gateway received
// (the message has no fields; one that does not parse is not counted).
size_t expeditionPointRequests(const Gateway& gateway);

}  // namespace loopservers
