#include "UnitFightCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<UnitFightCmdHandler> g_registrar(CmdHandlerMgr::UnitFight, "UnitFightCmdHandler");
}
