#include "GuiManager.h"

#include "CmdHandler.h"
#include "WorkerThread.h"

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
