#include "RechargeCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "NewEquipManager.h"

namespace {
CmdHandlerRegistrar<RechargeCmdHandler> g_registrar(CmdHandlerMgr::Recharge, "RechargeCmdHandler");
}

void RechargeCmdHandler::init() {
    CmdHandler::MsgDispatcher& msg = CmdHandler::instance()->msg_dispatcher();
    msg.func_reg(this, &RechargeCmdHandler::on_NewEquipData);
}

void RechargeCmdHandler::on_NewEquipData(const equip::NewEquipData& data) {
    NewEquipManager::instance()->updateNewEquipData(data);
}
