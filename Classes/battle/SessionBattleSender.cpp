#include "SessionBattleSender.h"

#include "CmdHandler.h"

bool SessionBattleSender::send(const google::protobuf::Message& message) {
    return CmdHandler::instance()->send_protomsg(message);
}

SessionBattleSender& SessionBattleSender::shared() {
    static SessionBattleSender sender;
    return sender;
}

namespace {

// Every battle of the client sends through the session.
const bool g_installed = [] {
    BattleSender::setCurrent(&SessionBattleSender::shared());
    return true;
}();

}  // namespace
