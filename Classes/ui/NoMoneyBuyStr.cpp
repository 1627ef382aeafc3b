/*
 * Ties the layout's button selectors to this prompt's handlers by name and detaches the prompt
 * when it is dismissed, with close sharing the cancel path.
 */
#include "NoMoneyBuyStr.h"

#include "engine/ui/UiHandlers.h"

engine::ControlHandler NoMoneyBuyStr::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    // A selector for another target, or with a name not listed here, falls through to the base
    // panel's lookup.
    if (target == this) {
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &NoMoneyBuyStr::clickCancel);
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &NoMoneyBuyStr::clickClose);
        }
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &NoMoneyBuyStr::clickSure);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NoMoneyBuyStr::clickCancel(engine::Ref*, unsigned) {
    // Its parent may hold the last reference while its button still reports.
    retain();
    // Gives the retain back when the pool drains, so the object outlives both removeFromParent and
    // the handler.
    autorelease();
    removeFromParent();
}

void NoMoneyBuyStr::clickClose(engine::Ref* sender, unsigned event) {
    clickCancel(sender, event);
}
