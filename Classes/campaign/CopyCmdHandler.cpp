#include "CopyCmdHandler.h"

#include "CmdHandlerMgr.h"

namespace {
CmdHandlerRegistrar<CopyCmdHandler> g_registrar(CmdHandlerMgr::Copy, "CopyCmdHandler");
}
