/*
 * Builds one handler from a factory supplied beforehand, adds it to CmdHandlerMgr and owns it
 * until destruction; reg() does nothing without a factory or once the handler exists.
 */
#include "MainCmdHandlerRegisterMgr.h"

#include "CmdHandlerMgr.h"

namespace {
MainCmdHandlerRegisterMgr::Factory& robFactory() {
    static MainCmdHandlerRegisterMgr::Factory factory;
    return factory;
}
}  // namespace

void MainCmdHandlerRegisterMgr::setRobHandlerFactory(Factory factory) {
    robFactory() = std::move(factory);
}

MainCmdHandlerRegisterMgr::~MainCmdHandlerRegisterMgr() {
    // Taken out of the registry before _rob frees the handler.
    if (_rob && CmdHandlerMgr::exists()) {
        CmdHandlerMgr::instance()->remove(_rob.get());
    }
}

void MainCmdHandlerRegisterMgr::reg() {
    if (_rob || !robFactory()) {
        return;
    }
    _rob = robFactory()();
    if (_rob) {
        CmdHandlerMgr::instance()->add(CmdHandlerMgr::RobUser, "RobUserCmdHandler", _rob.get());
    }
}
