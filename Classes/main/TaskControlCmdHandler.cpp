#include "TaskControlCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<TaskControlCmdHandler> g_registrar(CmdHandlerMgr::TaskControl, "TaskControlCmdHandler");
}
