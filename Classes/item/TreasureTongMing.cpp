/*
 * Binds one label for the level cap and routes two buttons. The caller supplies the figure through
 * updateBaseInfo, as refreshView only sets the event lock. Cancel just closes, while confirm hands
 * the work to the open TreasureStrengthenPanel.
 */
#include "TreasureTongMing.h"

#include "ItemDrawing.h"
#include "TreasureStrengthenPanel.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

TreasureTongMing::TreasureTongMing() : _members{"TreasureTongMing.cpp", {ZOV_MEMBER("level", _level)}} {}

bool TreasureTongMing::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TreasureTongMing::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "clickSure") {
        return [this](engine::Ref*, unsigned) { clickSure(); };
    }
    if (target == this && selectorName == "clickCancel") {
        return [this](engine::Ref*, unsigned) { clickCancel(); };
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void TreasureTongMing::refreshView() {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void TreasureTongMing::updateBaseInfo(int levelMax) {
    item::setText(_level, std::to_string(levelMax));
}

void TreasureTongMing::clickCancel() {
    removeFromParent();
}

// removeFromParent can drop the last reference, so retain keeps this object alive until the
// release at the end. The warning goes first, then clickStr runs with the judge flag off and the
// flag is put back on, so the next strengthening is judged again. With no such panel open,
// confirming only closes.
void TreasureTongMing::clickSure() {
    retain();
    removeFromParent();
    if (TreasureStrengthenPanel* strengthen = ZovGuiManager::getPanel<TreasureStrengthenPanel>()) {
        strengthen->setNeedJudge(false);
        strengthen->clickStr();
        strengthen->setNeedJudge(true);
    }
    release();
}
