/*
 * Turns the tag of the pressed button into closing the panel, sending a rob check, or opening the
 * popup that pays for an attempt. The target and the remaining power are read from the rob state
 * at the moment of the press, so a change made while the warning is open counts.
 */
#include "SameArmyWarnning.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "RobCmds.h"
#include "RobData.h"
#include "RobHintLayer.h"
#include "RobPanelText.h"
#include "engine/ui/UiHandlers.h"

namespace {

constexpr int kRobWithItem = 4;
constexpr int kRobWithGold = 5;

}  // namespace

void SameArmyWarnning::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

engine::ControlHandler SameArmyWarnning::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &SameArmyWarnning::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SameArmyWarnning::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // A sender that is not a node gives tag 0, which matches neither button, so the press has no
    // effect.
    const auto* button = dynamic_cast<engine::Node*>(sender);
    pressButton(button != nullptr ? button->getTag() : 0);
}

void SameArmyWarnning::pressButton(int tag) {
    if (tag == kClose) {
        GuiManager::instance()->popPanel(this);
        return;
    }
    if (tag != kContinue) {
        return;
    }
    const RobData* rob = getRobData();
    const uint64_t target = rob->getTarCharId();
    if (rob->getPower() != 0) {
        // The bytes stay in a local vector so that the pointer passed on is valid for the whole
        // call.
        const std::vector<uint8_t> check = rob::checkRobCityBattle(target, false);
        CmdHandler::instance()->sendcmd(check.data(), static_cast<int>(check.size()));
        return;
    }
    // Holding one or more of the configured item picks kind 4, holding none picks kind 5.
    const bool held = rob::itemCount(rob::settingNumber(rob::kRobItemRow)) > 0;
    RobHintLayer::showRobHintLayer(held ? kRobWithItem : kRobWithGold, target);
}
