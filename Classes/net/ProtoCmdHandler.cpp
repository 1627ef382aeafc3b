#include "ProtoCmdHandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<ProtoCmdHandler> g_registrar(CmdHandlerMgr::Proto, "ProtoCmdHandler");
}

void ProtoCmdHandler::init() {
    CmdHandler::instance()->cmd_dispatcher().func_reg<Cmd::stProtoMessage_Lua>(
        this, &ProtoCmdHandler::on_stProtoMessage_Lua);
}

bool ProtoCmdHandler::on_stProtoMessage_Lua(const Cmd::stProtoMessage_Lua* cmd, uint32_t length) {
    ProtoCarrierView view;
    if (!readProtoCarrier(cmd, length, view)) {
        return false;
    }
    handProtoToLua(view);
    return true;
}
