/*
 * Runs the login again from the prompt's one button and takes the prompt off the screen.
 */
#include "ReloadLogin.h"

#include "EnterGameLayer.h"

void ReloadLogin::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ReloadLogin::buttonCallBack(engine::Ref*, unsigned) {
    setEventLockMode(EVENT_LOCK_NORMAL);
    EnterGameLayer::loginAction();
    // Removal can drop the last reference to the prompt, so this one holds it until the
    // autorelease pool drains.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

engine::ControlHandler ReloadLogin::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "_buttonCallBack") {
        return engine::controlHandler(this, &ReloadLogin::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
