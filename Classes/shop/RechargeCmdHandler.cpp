#include "RechargeCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<RechargeCmdHandler> g_registrar(CmdHandlerMgr::Recharge, "RechargeCmdHandler");
}
