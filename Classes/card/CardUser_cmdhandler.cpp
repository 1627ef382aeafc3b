#include "CardUser_cmdhandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<CardUser_cmdhandler> g_registrar(CmdHandlerMgr::CardUser, "CardUser_cmdhandler");
}
