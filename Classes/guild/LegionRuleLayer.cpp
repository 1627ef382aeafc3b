/*
 * Opens a static page through guild::addCentred and ties its time on screen to the event lock,
 * which onEnter raises and onExit puts back.
 */
#include "LegionRuleLayer.h"

#include "GuildUi.h"

LegionRuleLayer* LegionRuleLayer::showLegionRuleLayer() {
    return dynamic_cast<LegionRuleLayer*>(guild::addCentred(msClassTypeName));
}

void LegionRuleLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void LegionRuleLayer::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

engine::ControlHandler LegionRuleLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &LegionRuleLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionRuleLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Taking the page off the running scene triggers onExit, so no separate unlock is needed here.
    removeFromParent();
}
