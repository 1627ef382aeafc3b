/*
 * Confirms giving up: the button's tag either just closes the popup or first sends the stop
 * request through XunBaoManager.
 */
#include "XunBaoGiveUp.h"

#include "ActivityDrawing.h"
#include "GuiManager.h"
#include "PanelBinding.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

namespace {

using activity::tagOf;

}  // namespace

XunBaoGiveUp::~XunBaoGiveUp() {
    ui::releaseRetained(_closePanel);
}

engine::ControlHandler XunBaoGiveUp::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoGiveUp::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Retained, so the panel passed in stays alive as long as this popup refers to it.
void XunBaoGiveUp::setClosePanel(Panel* panel) {
    ui::setRetained(_closePanel, panel);
}

void XunBaoGiveUp::press(int tag) {
    // Only the request goes out here; the local state and countdown stay as they are until the
    // server answers. Other tags leave the popup open.
    if (tag == 2) {
        XunBaoManager::instance()->giveUpSearch();
    }
    if (tag == 1 || tag == 2) {
        removeFromParentAndCleanup(true);
    }
}

void XunBaoGiveUp::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
