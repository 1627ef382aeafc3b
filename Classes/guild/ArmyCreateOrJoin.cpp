#include "ArmyCreateOrJoin.h"

#include "ArmyCreateUi.h"
#include "ArmyJoinUi.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "RetainedMember.h"
#include "engine/ui/ControlButton.h"

namespace {
constexpr const char* kBindSource = "armycreateorjoin";
}

ArmyCreateOrJoin::~ArmyCreateOrJoin() {
    ui::releaseRetained(_createbt);
    ui::releaseRetained(_joinbt);
}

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
    if (target != this) {
        return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
    }
    if (memberName == "createbt") {
        ZOV_BIND_RETAINED(_createbt, node);
    } else if (memberName == "joinbt") {
        ZOV_BIND_RETAINED(_joinbt, node);
    } else {
        return false;
    }
    return true;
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
    if (button == nullptr) {
        return;
    }
    switch (button->getTag()) {
        case kJoinTag:
            guild::openCentred(ArmyJoinUi::msClassTypeName);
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
