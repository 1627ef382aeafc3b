/*
 * Shows the gold price of an extra attempt and turns its buttons into actions: the price is read
 * from the store on each enter, and a confirm sends the start request and closes the popup without
 * waiting for a reply. Both buttons arrive through the one resolved selector, which hands the
 * sender's tag to press.
 */
#include "CampXingBuPay.h"

#include "ActivityDrawing.h"
#include "CampXingBuRules.h"
#include "LabelDrawing.h"
#include "XunBaoManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"

namespace {

using xingbu::format;
using xingbu::sendStart;

using activity::tagOf;

}  // namespace

CampXingBuPay::CampXingBuPay() : _members{"CampXingBuPay.cpp", {ZOV_MEMBER("m_pGoldLabel", _gold)}} {}

bool CampXingBuPay::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampXingBuPay::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampXingBuPay::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CampXingBuPay::onEnter() {
    CCBIPanel::onEnter();
    ui::setText(_gold, format("%d", XunBaoManager::instance()->getXingBuGold()));
}

void CampXingBuPay::press(int tag) {
    if (tag == 1) {
        // The server checks the gems.
        sendStart();
    }
    // Any other tag leaves the popup open. Removal stays the last step, since it can drop the
    // final reference to this panel.
    if (tag == 1 || tag == 2) {
        removeFromParentAndCleanup(true);
    }
}

void CampXingBuPay::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
