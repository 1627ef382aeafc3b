/*
 * Handles the panel's buttons and connects the layout to the class: the layout loader's requests
 * for "alertLabel" and "buttonCallback" are answered here, and other names go on to CCBIPanel.
 */
#include "AccountDiff.h"

#include "EnterGameLayer.h"
#include "GuiManager.h"
#include "engine/labels/LabelTTF.h"

void AccountDiff::buttonCallback(engine::Ref* sender, unsigned) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Holds the panel until the autorelease pool is next drained. Switching the scene or removing
    // the panel from its parent may drop the last other reference while this method still uses the
    // object.
    retain();
    autorelease();
    if (node != nullptr && node->getTag() == kConfirmTag) {
        GuiManager::instance()->switchToScene("EnterGame");
        EnterGameLayer::ForceToRestartLoginAction();
    }
    setEventLockMode(EVENT_LOCK_NORMAL);
    removeFromParentAndCleanup(true);
}

AccountDiff::AccountDiff() : _members{"AccountDiff.cpp", {ZOV_MEMBER("alertLabel", _alertLabel)}} {}

bool AccountDiff::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler AccountDiff::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &AccountDiff::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
