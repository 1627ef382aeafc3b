#include "GuiManager.h"

#include "CmdHandler.h"
#include "SessionHooks.h"
#include "WorkerThread.h"

namespace {
// Offers the registry's steps to the session when the library loads.
struct Registrar {
    Registrar() {
        net::SessionHooks& hooks = net::sessionHooks();
        hooks.guiRun = [] { GuiManager::instance()->run(); };
        hooks.setIsShowReLogin = [](bool show) { GuiManager::instance()->setIsShowReLogin(show); };
        hooks.addLoadingPanel = [](bool restart) { GuiManager::instance()->addLoadingPanel(restart); };
        hooks.reConnectToFlserver = [] { GuiManager::instance()->reConnectToFlserver(); };
        hooks.showLoadingConnect = [](int kind) { GuiManager::instance()->showLoadingConnect(kind); };
    }
} g_registrar;
}  // namespace

void GuiManager::addLoadingPanel(bool /*restart*/) {
    _loadingShown = true;
}

void GuiManager::removeLoadingPanel(bool /*flag*/) {
    _loadingShown = false;
    _reconnectShown = false;
}

void GuiManager::showLoadingConnect(int /*kind*/) {
    _loadingShown = true;
    _reconnectShown = true;
}

void GuiManager::reConnectToFlserver() {
    CmdHandler* connection = CmdHandler::instance();
    Zov::WorkerThread::instance()->exec("connect_to_flserver",
                                        [connection] { return connection->connect_to_flserver(); });
    addLoadingPanel(false);
}
