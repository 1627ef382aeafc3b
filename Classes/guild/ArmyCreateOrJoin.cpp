/*
 * Routes the popup's buttons through one callback that branches on the pressed button's tag.
 * Layout loading offers each named node to the binding table and each selector name to the
 * resolver, and what neither knows goes on to CCBIPanel. The event lock taken in onCreate is given
 * back in onExit.
 */
#include "ArmyCreateOrJoin.h"

#include "ArmyCreateUi.h"
#include "ArmyJoinUi.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "engine/ui/ControlButton.h"

ArmyCreateOrJoin::ArmyCreateOrJoin()
    : _members{"armycreateorjoin", {ZOV_MEMBER("createbt", _createbt), ZOV_MEMBER("joinbt", _joinbt)}} {}

void ArmyCreateOrJoin::onCreate() {
    CCBIPanel::onCreate();
    setEventLockMode(EVENT_LOCK_ALL);
}

void ArmyCreateOrJoin::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool ArmyCreateOrJoin::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyCreateOrJoin::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArmyCreateOrJoin::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyCreateOrJoin::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A null sender or one that is not a node has no tag to read, so the press is dropped.
    if (button == nullptr) {
        return;
    }
    switch (button->getTag()) {
        case kJoinTag:
            guild::openCentred(ArmyJoinUi::msClassTypeName);
            // The lookup needs the list panel to be open already, and the entry type is set before
            // the request goes out. If the lookup finds nothing, no request is sent.
            if (ArmyJoinUi* list = ZovGuiManager::getPanel<ArmyJoinUi>()) {
                list->setEnterType(ArmyJoinUi::kGuildList);
                list->sendProtoMessage();
            }
            break;
        case kCreateTag:
            guild::openCentred(ArmyCreateUi::msClassTypeName);
            break;
        case kCloseTag:
            GuiManager::instance()->popPanel();
            break;
        default:
            break;
    }
}
