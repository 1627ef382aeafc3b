/*
 * Puts up a popup with one wood count and, when its button is pressed, takes it down and reports
 * back to the war control. The count is written only into a popup newly added by the show call.
 * Closing runs from the button handler through closeLoseLayer, which hands control back to the
 * queue.
 */
#include "CastleWarFarmLose.h"

#include "CastleWarControl.h"
#include "CastleWarPanelText.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "engine/ui/UiHandlers.h"

CastleWarFarmLose::CastleWarFarmLose()
    : _members{"CastleWarFarmLose.cpp",
               {
                   ZOV_MEMBER("m_pFarmNumLabel", _farmNumLabel),
               }} {}

bool CastleWarFarmLose::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CastleWarFarmLose::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CastleWarFarmLose::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CastleWarFarmLose::updateLayer(int woodNum) {
    _woodNum = woodNum;
    ui::setText(_farmNumLabel, castlewar::textf("%d", woodNum));
}

// Acts only on a sender that is a node with tag 1; a null sender or another tag leaves the popup
// open and the queue where it is.
void CastleWarFarmLose::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* button = dynamic_cast<engine::Node*>(sender);
    if (button != nullptr && button->getTag() == 1) {
        closeLoseLayer();
    }
}

CastleWarFarmLose* CastleWarFarmLose::showCastleWarFarmLoseLayer(int woodNum) {
    bool added = false;
    CastleWarFarmLose* popup = GuiManager::instance()->showCentredOnTopLayer<CastleWarFarmLose>(&added);
    if (popup != nullptr && added) {
        popup->updateLayer(woodNum);
    }
    return popup;
}

void CastleWarFarmLose::closeLoseLayer() {
    // Off stage before the queue goes on: a next message of the same kind
    // then puts up a fresh popup instead of refilling this one, which would
    // vanish right after and leave the queue waiting for good.
    if (getParent() != nullptr) {
        removeFromParent();
    }
    // Goes through the singleton and touches no member, since the removal above may have dropped
    // the last reference to this popup.
    CastleWarControl::instance()->CastleMsgFinish();
}
