/*
 * Hosts the calendar in a layer bound from the layout, holds the event lock while on stage and
 * closes itself on button tag 1. The layer has to be bound before onCreate, which fetches the
 * calendar and attaches it.
 */
#include "CheckInBegin.h"

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CheckinDrawing.h"
#include "CheckinLayer.h"
#include "GuiManager.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/UiHandlers.h"

namespace {

using checkin::resolveButton;
using checkin::tagOf;

}  // namespace

CheckInBegin::CheckInBegin() : _members{"CheckInBegin.cpp", {ZOV_MEMBER("m_pCheckinLayer", _checkinLayer)}} {}

bool CheckInBegin::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheckInBegin::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckInBegin::onCreate() {
    CCBIPanel::onCreate();
    Panel* calendar = ZovGuiManager::registry()->createPanel(CheckinLayer::msClassTypeName);
    // A node can have only one parent, so a calendar that is already attached stays where it is
    // and is not added here. Without the bound layer nothing is attached either.
    if (calendar != nullptr && _checkinLayer != nullptr && calendar->getParent() == nullptr) {
        _checkinLayer->addChild(calendar);
    }
}

void CheckInBegin::onEnter() {
    CCBIPanel::onEnter();
    // Paired with the unlock in onExit, so closing the frame by removing it from its parent also
    // lifts the lock.
    alleventlock();
}

void CheckInBegin::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void CheckInBegin::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (tagOf(sender) == 1) {
        removeFromParent();
    }
}
