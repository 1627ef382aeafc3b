/*
 * Common behaviour of the recruit popups: input is locked on entering and released on leaving, and
 * button tags are split between closing and a hook for subclasses.
 */
#include "GachaHint.h"

#include "engine/ui/UiHandlers.h"

engine::ControlHandler GachaHint::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GachaHint::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GachaHint::onEnter() {
    CCBIPanel::onEnter();
    alleventlock();
}

void GachaHint::onExit() {
    // Undoes the lock taken in onEnter, however the popup was removed.
    alleventunlock();
    CCBIPanel::onExit();
}

void GachaHint::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == kCloseTag) {
        removeFromParent();
        return;
    }
    // Subclasses get the remaining tags, including 0 for a sender that is not a node.
    pressed(tag);
}
