/*
 * Forwards the battle's outgoing calls to the client's shared services: messages to CmdHandler,
 * leave results and numbered messages to NetErrorManager, the loading panel to the session
 * listener. It keeps no state of its own, and g_installed makes the shared instance the current
 * BattleSender.
 */
#include "SessionBattleSender.h"

#include "CmdHandler.h"
#include "NetErrorManager.h"
#include "SessionListener.h"

bool SessionBattleSender::send(const google::protobuf::Message& message) {
    return CmdHandler::instance()->send_protomsg(message);
}

void SessionBattleSender::updateLeaveMapInfo(const battle::ReqLeaveMap& result) {
    NetErrorManager::instance()->updateLeaveMapInfo(result);
}

void SessionBattleSender::sendMsg(uint32_t kind) {
    NetErrorManager::instance()->sendMsg(static_cast<int>(kind));
}

void SessionBattleSender::addLoadingPanel(bool restart) {
    net::sessionListener().addLoadingPanel(restart);
}

SessionBattleSender& SessionBattleSender::shared() {
    // Built on first use, so it is ready when g_installed asks for it during static
    // initialisation.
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
