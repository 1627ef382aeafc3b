/*
 * Registers itself with the command manager during static initialization, fills its tables from
 * the rows of AtkRows.def, and answers the online notice by switching to the stage map and the
 * running state.
 */
#include "AtkCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "GameState.h"
#include "GuiManager.h"
#include "HandlerRows.h"

namespace {
CmdHandlerRegistrar<AtkCmdHandler> g_registrar(CmdHandlerMgr::Atk, "AtkCmdHandler");
}

void AtkCmdHandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "AtkRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

bool AtkCmdHandler::on_stNotifyUserOnline(const Cmd::stNotifyUserOnline* /*cmd*/, uint32_t /*length*/) {
    GuiManager::instance()->switchToScene("PassMapCcb");
    GameState::set(GameState::Run);
    return true;
}
