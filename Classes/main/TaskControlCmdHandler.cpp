#include "TaskControlCmdHandler.h"

#include "CmdHandlerMgr.h"
#include "HandlerRows.h"

namespace {
CmdHandlerRegistrar<TaskControlCmdHandler> g_registrar(CmdHandlerMgr::TaskControl, "TaskControlCmdHandler");
}

void TaskControlCmdHandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "TaskControlRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}
