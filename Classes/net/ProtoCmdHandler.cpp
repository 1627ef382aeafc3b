/*
 * Registers the rows of ProtoRows.def and passes a 2135 carrier on to the scripts once
 * readProtoCarrier accepts it.
 */
#include "ProtoCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "HandlerRows.h"

namespace {
CmdHandlerRegistrar<ProtoCmdHandler> g_registrar(CmdHandlerMgr::Proto, "ProtoCmdHandler");
}

void ProtoCmdHandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "ProtoRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

bool ProtoCmdHandler::on_stProtoMessage_Lua(const Cmd::stProtoMessage_Lua* cmd, uint32_t length) {
    // The view borrows the command's bytes, so the scripts must be served before this call
    // returns.
    ProtoCarrierView view;
    if (!readProtoCarrier(cmd, length, view)) {
        return false;
    }
    handProtoToLua(view);
    return true;
}
