#include "Mail_cmdhandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<Mail_cmdhandler> g_registrar(CmdHandlerMgr::Mail, "Mail_cmdhandler");
}
