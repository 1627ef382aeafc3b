#include "ArmyCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<ArmyCmdHandler> g_registrar(CmdHandlerMgr::Army, "ArmyCmdHandler");
}
