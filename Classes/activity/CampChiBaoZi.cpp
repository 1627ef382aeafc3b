/*
 * Switches the tab between a start button and a closed text by the session's can-eat flag, and
 * leads from the button into the eating game. On entering, it sends the meal-state request and
 * draws at once with the flag as it stands. When the flag's signal fires, CampPanel calls
 * refreshView again through updataRewardBtn.
 */
#include "CampChiBaoZi.h"

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CampBunsRules.h"
#include "CampPanel.h"
#include "EatBunsLayer.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"

namespace {

using camp::sendMealStateRequest;

using activity::tagOf;

}  // namespace

CampChiBaoZi::CampChiBaoZi()
    : _members{"CampChiBaoZi.cpp",
               {
                   ZOV_MEMBER("m_pNotTime", _notTime),
                   ZOV_MEMBER("m_pStartEat", _startEat),
               }} {}

bool CampChiBaoZi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    // A foreign target or an unknown name falls through to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampChiBaoZi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampChiBaoZi::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CampChiBaoZi::onEnter() {
    CCBIPanel::onEnter();
    sendMealStateRequest();
    refreshView();
}

void CampChiBaoZi::refreshView() {
    // One flag drives both nodes in opposite ways, so they are not shown together.
    const bool open = gamedata::instance()->getCanEat();
    ui::setShown(_notTime, !open);
    ui::setShown(_startEat, open);
}

void CampChiBaoZi::press(int tag) {
    if (tag != 1) {
        return;
    }
    ui::mainFrame().switchTo(EatBunsLayer::msClassTypeName, true);
    // The hub goes last: this tab sits inside it and the hub's destructor releases it, so nothing
    // after this may touch members.
    if (CampPanel* hub = ZovGuiManager::getPanel<CampPanel>()) {
        hub->removeFromParent();
    }
}

void CampChiBaoZi::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
