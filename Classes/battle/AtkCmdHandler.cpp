#include "AtkCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<AtkCmdHandler> g_registrar(CmdHandlerMgr::Atk, "AtkCmdHandler");
}
