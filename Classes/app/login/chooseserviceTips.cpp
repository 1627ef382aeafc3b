/*
 * Holds all touches while the tip shows, then hands its button press to the open SelectZoneLayer,
 * whose closeLayer makes the choice.
 */
#include "chooseserviceTips.h"

#include "SelectZoneLayer.h"
#include "ZovGuiManager.h"

void chooseserviceTips::onEnter() {
    // The layer registers as a targeted delegate on entering and leaves the
    // dispatcher on exit.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    CCBIPanel::onEnter();
}

void chooseserviceTips::onExit() {
    CCBIPanel::onExit();
}

bool chooseserviceTips::ccTouchBegan(engine::Touch*) {
    return true;
}

// The tip leaves first, kept alive by the pending autorelease, and closeLayer then removes the
// zone screen too. Without an open zone screen the press only closes the tip.
void chooseserviceTips::onBtnClick(engine::Ref*, unsigned) {
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    if (SelectZoneLayer* zones = ZovGuiManager::getPanel<SelectZoneLayer>()) {
        zones->closeLayer();
    }
}

engine::ControlHandler chooseserviceTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "onBtnClick") {
        return engine::controlHandler(this, &chooseserviceTips::onBtnClick);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
