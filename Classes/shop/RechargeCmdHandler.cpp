#include "RechargeCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "MakeMoneyTreeManager.h"
#include "NewEquipManager.h"
#include "RecordReader.h"

namespace {
CmdHandlerRegistrar<RechargeCmdHandler> g_registrar(CmdHandlerMgr::Recharge, "RechargeCmdHandler");
}

void RechargeCmdHandler::init() {
    // The registration table in its fixed order; the rows not yet written
    // take their places between these.
    CmdHandler::CmdDispatcher& cmd = CmdHandler::instance()->cmd_dispatcher();
    CmdHandler::MsgDispatcher& msg = CmdHandler::instance()->msg_dispatcher();
    cmd.func_reg(this, &RechargeCmdHandler::on_stRefreshMoneyTreeData);  // row 6
    msg.func_reg(this, &RechargeCmdHandler::on_NewEquipData);            // row 10
}

bool RechargeCmdHandler::on_stRefreshMoneyTreeData(const Cmd::stRefreshMoneyTreeData* cmd, uint32_t length) {
    // The dispatcher has refused anything shorter than the record.
    Zov::RecordReader reader(cmd, length);
    reader.skip(sizeof(Cmd::NullCmd));
    const int32_t left = reader.i32();
    const int32_t made = reader.i32();
    if (reader.ok()) {
        MakeMoneyTreeManager::instance()->receiveMsg(left, made);
    }
    return true;
}

void RechargeCmdHandler::on_NewEquipData(const equip::NewEquipData& data) {
    NewEquipManager::instance()->updateNewEquipData(data);
}
