/*
 * Routes the layout's "buttonCallback" selector to a handler that removes the pop-up. The retain
 * and autorelease pair there puts off the final release until the autorelease pool drains, after
 * the handler has returned.
 */
#include "LieDeclareTips.h"

#include "engine/ui/UiHandlers.h"

engine::ControlHandler LieDeclareTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &LieDeclareTips::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LieDeclareTips::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Kept alive through its own removal while its button reports.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}
