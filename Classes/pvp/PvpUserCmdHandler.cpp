#include "PvpUserCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<PvpUserCmdHandler> g_registrar(CmdHandlerMgr::Pvp, "PvpUserCmdHandler");
}
