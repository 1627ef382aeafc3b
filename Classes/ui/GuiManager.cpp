#include "GuiManager.h"

#include "CmdHandler.h"
#include "LoginHooks.h"
#include "SessionHooks.h"
#include "WorkerThread.h"

namespace {
// Offers the registry's steps to the session when the library loads.
struct Registrar {
    Registrar() {
        net::SessionHooks& s = net::sessionHooks();
        s.guiRun = [] { GuiManager::instance()->run(); };
        s.setIsShowReLogin = [](bool show) { GuiManager::instance()->setIsShowReLogin(show); };
        s.addLoadingPanel = [](bool restart) { GuiManager::instance()->addLoadingPanel(restart); };
        s.reConnectToFlserver = [] { GuiManager::instance()->reConnectToFlserver(); };
        s.showLoadingConnect = [](int kind) { GuiManager::instance()->showLoadingConnect(kind); };
        net::LoginHooks& h = net::loginHooks();
        h.removeLoadingPanel = [](bool flag) { GuiManager::instance()->removeLoadingPanel(flag); };
        h.switchToScene = [](const char* scene) { GuiManager::instance()->switchToScene(scene); };
        h.addDebugViewToCurrentScene = [] { GuiManager::instance()->adddebugView(); };
    }
} g_registrar;
}  // namespace

void GuiManager::switchToScene(const std::string& name) {
    _sceneName = name;
    _debugView = false;  // a new scene has no debug view yet
    record("switchToScene(" + name + ")");
}

void GuiManager::addLoadingPanel(bool restart) {
    _loadingShown = true;
    record(restart ? "addLoadingPanel(true)" : "addLoadingPanel(false)");
}

void GuiManager::removeLoadingPanel(bool /*flag*/) {
    _loadingShown = false;
    _reconnectShown = false;
    record("removeLoadingPanel");
}

void GuiManager::showLoadingConnect(int kind) {
    _loadingShown = true;
    _reconnectShown = true;
    record("showLoadingConnect(" + std::to_string(kind) + ")");
}

void GuiManager::reConnectToFlserver() {
    CmdHandler* connection = CmdHandler::instance();
    Zov::WorkerThread::instance()->exec("connect_to_flserver",
                                        [connection] { return connection->connect_to_flserver(); });
    addLoadingPanel(false);
    record("reConnectToFlserver");
}

void GuiManager::adddebugView() {
    if (!_debugView) {
        _debugView = true;
        record("adddebugView");
    }
}
