#include "GuiManager.h"

#include "CmdHandler.h"
#include "LockedTips.h"
#include "SessionHooks.h"
#include "WorkerThread.h"
#include "engine/director/Director.h"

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

GuiManager::GuiManager() = default;

GuiManager::~GuiManager() {
    clearPanelStack();
    for (auto& entry : _open) {
        entry.second->release();
    }
    if (_lockedTips != nullptr) {
        _lockedTips->release();
    }
}

void GuiManager::registerPanel(const std::string& name, Panel* panel) {
    if (panel == nullptr) {
        return;
    }
    panel->retain();
    removePanel(name);
    _open[name] = panel;
}

void GuiManager::removePanel(const std::string& name) {
    const auto it = _open.find(name);
    if (it != _open.end()) {
        Panel* panel = it->second;
        _open.erase(it);
        panel->release();
    }
}

Panel* GuiManager::getPanel(const std::string& name) const {
    const auto it = _open.find(name);
    return it == _open.end() ? nullptr : it->second;
}

void GuiManager::pushPanel(Panel* panel, bool /*overlay*/, engine::Node* /*parent*/) {
    if (panel == nullptr) {
        return;
    }
    panel->retain();
    _stack.push_back(panel);
}

void GuiManager::clearPanelStack() {
    for (Panel* panel : _stack) {
        panel->release();
    }
    _stack.clear();
}

void GuiManager::setLockedTips(int level, unsigned int stageId) {
    if (_lockedTips != nullptr) {
        _lockedTips->release();
        _lockedTips = nullptr;
    }
    LockedTips* tips = LockedTips::create();
    tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    tips->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    tips->setLevel(level, stageId);
    tips->setZOrder(2);
    tips->retain();  // kept until the next tip replaces it
    _lockedTips = tips;
}
