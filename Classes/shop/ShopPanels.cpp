#include "NewPvpShopPanel.h"
#include "RewardMainPanel.h"
#include "SceneMainCharacter.h"
#include "VipLevelUpPanel.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"

RewardMainPanel* RewardMainPanel::create() {
    RewardMainPanel* panel = new RewardMainPanel();
    panel->init();
    panel->autorelease();
    return panel;
}

void RewardMainPanel::onEnter() {
    Panel::onEnter();
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] {
        updateBaseInfo();
        refreshTableView();
    });
}

void RewardMainPanel::onExit() {
    _mainData.disconnect();
    Panel::onExit();
}

NewPvpShopPanel* NewPvpShopPanel::create() {
    NewPvpShopPanel* panel = new NewPvpShopPanel();
    panel->init();
    panel->autorelease();
    return panel;
}

void NewPvpShopPanel::onEnter() {
    Panel::onEnter();
    _vipLevel = SceneMainCharacter::signals().vipLevelChanged.connect([this](int) { sendMsgGetShopInfo(); });
}

void NewPvpShopPanel::onExit() {
    _vipLevel.disconnect();
    Panel::onExit();
}

void VipLevelUpPanel::showFor(int vipLevel) {
    VipLevelUpPanel* panel = ZovGuiManager::createPanelOnly<VipLevelUpPanel>();
    if (panel == nullptr) {
        return;
    }
    panel->updateBaseInfo(vipLevel);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = panel->getContentSize();
    panel->setPosition((win.width - size.width) * 0.5f, (win.height - size.height) * 0.5f);
    ZovGuiManager::pushPanel(panel, false, nullptr);
}
