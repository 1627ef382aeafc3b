#include "ChatUserCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<ChatUserCmdHandler> g_registrar(CmdHandlerMgr::Chat, "ChatUserCmdHandler");
}
