/*
 * Connects the layout's "clickSure" button to the removal of the notice; other selectors go to the
 * base panel.
 */
#include "ShortageHints.h"

#include "engine/ui/UiHandlers.h"

engine::ControlHandler ShortageHint::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    using Button = void (ShortageHint::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickSure") {
        // The cast picks the overload with sender and event, since clickSure also exists without
        // arguments.
        return engine::controlHandler(this, static_cast<Button>(&ShortageHint::clickSure));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ShortageHint::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ShortageHint::clickSure() {
    removeFromParent();
}
