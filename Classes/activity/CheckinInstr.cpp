/*
 * Closes the rules popup when its button with tag 1 is pressed; button names it does not know go
 * to the base panel.
 */
#include "CheckinInstr.h"

#include "ActivityDrawing.h"
#include "CheckinDrawing.h"
#include "engine/ui/UiHandlers.h"

namespace {

using checkin::resolveButton;
using checkin::tagOf;

}  // namespace

engine::ControlHandler CheckinInstr::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckinInstr::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // tagOf gives -1 for a sender that is no node, so that case does nothing.
    if (tagOf(sender) == 1) {
        removeFromParent();
    }
}
