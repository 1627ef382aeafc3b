/*
 * Ties the reward hall to its data signals for as long as it is on stage, and puts the VIP
 * level-up panel in the middle of the window.
 */
#include "CheckinManager.h"
#include "RewardMainPanel.h"
#include "SceneMainCharacter.h"
#include "VipLevelUpPanel.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"

void RewardMainPanel::onEnter() {
    CCBIPanel::onEnter();
    // The handlers capture this, so onExit drops the connections. A main record redraws page and
    // tabs; the two sign-in signals reload the tab strip alone.
    _mainData = SceneMainCharacter::signals().mainDataChanged.connect([this] {
        updateBaseInfo();
        refreshTableView();
    });
    _signInData = CheckinManager::signals().signInDataChanged.connect([this] { refreshTableView(); });
    _signInSummary = CheckinManager::signals().summaryChanged.connect([this] { refreshTableView(); });
}

void RewardMainPanel::onExit() {
    _mainData.disconnect();
    _signInData.disconnect();
    _signInSummary.disconnect();
    CCBIPanel::onExit();
}

void VipLevelUpPanel::showFor(int vipLevel) {
    VipLevelUpPanel* panel = ZovGuiManager::createPanelOnly<VipLevelUpPanel>();
    if (panel == nullptr) {
        return;
    }
    panel->updateBaseInfo(vipLevel);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = panel->getContentSize();
    // A 600 wide panel in a 960 wide window gets x = 180.
    panel->setPosition((win.width - size.width) * 0.5f, (win.height - size.height) * 0.5f);
    ZovGuiManager::registry()->pushPanel(panel, false, nullptr);
}
