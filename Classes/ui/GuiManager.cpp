#include "GuiManager.h"

#include "CmdHandler.h"
#include "LockedTips.h"
#include "engine/director/Director.h"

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
    CmdHandler::instance()->requestReconnect(CmdHandler::Reconnect::FlServer);
    addLoadingPanel(false);
    record("reConnectToFlserver");
}

void GuiManager::adddebugView() {
    if (!_debugView) {
        _debugView = true;
        record("adddebugView");
    }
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
