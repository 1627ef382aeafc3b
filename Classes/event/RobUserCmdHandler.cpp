#include "RobUserCmdHandler.h"

#include <memory>

#include "MainCmdHandlerRegisterMgr.h"

namespace {
struct Registrar {
    Registrar() {
        MainCmdHandlerRegisterMgr::setRobHandlerFactory([] { return std::make_unique<RobUserCmdHandler>(); });
    }
} g_registrar;
}  // namespace
