/*
 * Sends the buttons of a prompt through one callback, which reads the sender's tag and either pops
 * this panel or leaves the battle through GameScene and BattleControl.
 */
#include "LegionTeasureQuitLayer.h"

#include "BattleControl.h"
#include "GameScene.h"
#include "GuiManager.h"

void LegionTeasureQuitLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void LegionTeasureQuitLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

engine::ControlHandler LegionTeasureQuitLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &LegionTeasureQuitLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionTeasureQuitLayer::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a Node counts as tag 0, which matches neither branch below, so nothing
    // happens.
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == 1) {
        GuiManager::instance()->popPanel(this);
        return;
    }
    if (tag != 2) {
        return;
    }
    BattleControl* battle = BattleControl::instance();
    if (GameScene* scene = battle->getGameScene()) {
        scene->leaveGame();
    }
    // Runs even when there is no scene to ask; with one, leaveGame has to come first.
    battle->exitToLegionSence();
}
