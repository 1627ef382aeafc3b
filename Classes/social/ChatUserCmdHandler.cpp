#include "ChatUserCmdHandler.h"

#include "CmdHandlerMgr.h"
#include "HandlerRows.h"

namespace {
CmdHandlerRegistrar<ChatUserCmdHandler> g_registrar(CmdHandlerMgr::Chat, "ChatUserCmdHandler");
}

void ChatUserCmdHandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "ChatUserRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}
