#include "AtkCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "GameState.h"
#include "GuiManager.h"

namespace {
CmdHandlerRegistrar<AtkCmdHandler> g_registrar(CmdHandlerMgr::Atk, "AtkCmdHandler");
}

void AtkCmdHandler::init() {
    CmdHandler::instance()->cmd_dispatcher().func_reg(this, &AtkCmdHandler::on_stNotifyUserOnline);  // 2148
}

bool AtkCmdHandler::on_stNotifyUserOnline(const Cmd::stNotifyUserOnline* /*cmd*/, uint32_t /*length*/) {
    GuiManager::instance()->switchToScene("PassMapCcb");
    GameState::set(GameState::Run);
    return true;
}
