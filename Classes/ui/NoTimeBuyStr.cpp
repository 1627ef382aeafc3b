/*
 * Sends both of the layout's selectors to one dismissal that pops the panel stack, and takes the
 * touch lock whenever the prompt enters the stage.
 */
#include "NoTimeBuyStr.h"

#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

engine::ControlHandler NoTimeBuyStr::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    // Other targets and unknown names are left to the base panel.
    if (target == this) {
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &NoTimeBuyStr::clickClose);
        }
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &NoTimeBuyStr::clickSure);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NoTimeBuyStr::clickClose(engine::Ref*, unsigned) {
    // Popping may release this prompt while its button still reports.
    retain();
    // The pool holds the last reference until after popPanel and the handler have returned.
    autorelease();
    ZovGuiManager::registry()->popPanel();
}

void NoTimeBuyStr::clickSure(engine::Ref* sender, unsigned event) {
    clickClose(sender, event);
}

void NoTimeBuyStr::onEnter() {
    CCBIPanel::onEnter();
    // The lock is set here rather than at creation, so a prompt shown again takes it again.
    refreshView();
}

void NoTimeBuyStr::refreshView() {
    setEventLockMode(EVENT_LOCK_ALL);
}
