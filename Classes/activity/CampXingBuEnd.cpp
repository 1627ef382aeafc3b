/*
 * Shows the reward held by XunBaoManager in a popup and, on button tag 1, closes both the popup
 * and the fight show behind it. The label is filled in onEnter, so the reward has to be in the
 * store before the popup is put on stage.
 */
#include "CampXingBuEnd.h"

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CampXingBuPlay.h"
#include "CampXingBuRules.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/UiHandlers.h"

namespace {

using xingbu::format;

using activity::tagOf;

}  // namespace

CampXingBuEnd::CampXingBuEnd() : _members{"CampXingBuEnd.cpp", {ZOV_MEMBER("m_pRewardLabel", _reward)}} {}

bool CampXingBuEnd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampXingBuEnd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampXingBuEnd::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CampXingBuEnd::onEnter() {
    CCBIPanel::onEnter();
    ui::setText(_reward, format("%d", XunBaoManager::instance()->getXingBuReward()));
}

void CampXingBuEnd::press(int tag) {
    if (tag != 1) {
        return;
    }
    // The show is looked up by type name because the popup holds no pointer to it; if it is
    // already gone, only the popup closes.
    if (Panel* show = GuiManager::instance()->getPanel(CampXingBuPlay::msClassTypeName)) {
        show->removeFromParent();
    }
    // Comes last, since leaving the parent may destroy this panel.
    removeFromParentAndCleanup(true);
}

void CampXingBuEnd::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
