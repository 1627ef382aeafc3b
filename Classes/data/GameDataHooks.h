#pragma once
// The clocks and the message sender that the player, session and central
// state use: by default the server session's estimate of the server clock
// (`GameTime::GetServerMSTime`), the device clock (`GameTime::getSystemTime`)
// and `CmdHandler::send_protomsg`. Tests install fixed clocks and a recorder
// in their place. Main thread only.
#include <cstdint>
#include <functional>

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

namespace gamedatahooks {

struct Hooks {
    std::function<uint64_t()> serverMsTime;  // estimated server time, ms
    std::function<uint64_t()> systemTime;    // device clock, seconds since the epoch
    std::function<bool(const google::protobuf::Message&)> sendProto;
};

Hooks& hooks();
// Restores every default.
void reset();

uint64_t serverMsTime();
uint64_t systemTime();
// Sends one protobuf message to the server; false when it is not sent.
bool sendProto(const google::protobuf::Message& message);

}  // namespace gamedatahooks
