#include "UnitFightCmdHandler.h"

#include "CmdHandlerMgr.h"
#include "HandlerRows.h"

namespace {
CmdHandlerRegistrar<UnitFightCmdHandler> g_registrar(CmdHandlerMgr::UnitFight, "UnitFightCmdHandler");
}

void UnitFightCmdHandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "UnitFightRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}
