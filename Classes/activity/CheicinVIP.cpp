/*
 * Fills a popup with the VIP level that allows one more purchase and closes it by button. The
 * level comes in through initLayerByData, and buttonCallback decides by the sender's tag whether
 * to close at once or go to the top-up first.
 */
#include "CheicinVIP.h"

#include "ActivityDrawing.h"
#include "CheckinDrawing.h"
#include "CheckinManager.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"

namespace {

using checkin::goToTopUp;
using checkin::resolveButton;
using checkin::tagOf;
using checkin::textf;

}  // namespace

CheicinVIP::CheicinVIP() : _members{"CheicinVIP.cpp", {ZOV_MEMBER("m_pStrLabel", _strLabel)}} {}

bool CheicinVIP::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheicinVIP::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheicinVIP::initLayerByData(int vipLevel) {
    _vipLevel = vipLevel;
    // Level 3 gives "升级到VIP3可以额外购买一次"; the text is also kept in _text.
    _text = textf("升级到VIP%d可以额外购买一次", vipLevel);
    ui::setText(_strLabel, _text);
}

void CheicinVIP::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    // Tag 1 just closes. Tag 2 closes only when goToTopUp returns true; on false the popup stays
    // open.
    if (tag == 1 || (tag == 2 && goToTopUp())) {
        removeFromParent();
    }
}
