#include "FriendCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<FriendCmdHandler> g_registrar(CmdHandlerMgr::Friend, "FriendCmdHandler");
}
