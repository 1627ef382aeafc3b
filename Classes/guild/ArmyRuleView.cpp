/*
 * Binds the layout's "buttonCallback" selector to a handler that pops the panel, and leaves every
 * other selector to CCBIPanel.
 */
#include "ArmyRuleView.h"

#include "GuiManager.h"

void ArmyRuleView::onCreate() {
    CCBIPanel::onCreate();
    setEventLockMode(EVENT_LOCK_ALL);
}

void ArmyRuleView::onExit() {
    // Undoes the lock taken in onCreate(), before the base class handles the exit.
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

engine::ControlHandler ArmyRuleView::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArmyRuleView::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyRuleView::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuiManager::instance()->popPanel();
}
