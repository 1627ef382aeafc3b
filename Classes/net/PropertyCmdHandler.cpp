/*
 * Enters the handler class under the registry's Property place during static initialization.
 */
#include "PropertyCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<PropertyCmdHandler> g_registrar(CmdHandlerMgr::Property, "PropertyCmdHandler");
}
