/*
 * Asks for a last confirmation before the star-up request goes out. The list of marked cards is
 * not made on entry: the opener has to call addMonsterBag, and calling it again reloads the same
 * list. Confirm sends through the card manager and moves on only if that succeeds.
 */
#include "MonEvoWarnPanel.h"

#include "MainFrame.h"
#include "MonsterCardManager.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/UiHandlers.h"

MonEvoWarnPanel::MonEvoWarnPanel()
    : _members{"MonEvoWarnPanel.cpp", {ZOV_MEMBER("adjustLayer", adjustLayer)}} {}

MonEvoWarnPanel::~MonEvoWarnPanel() {
    ui::releaseRetained(bagLayer);
}

bool MonEvoWarnPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonEvoWarnPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &MonEvoWarnPanel::clickSure);
        }
        if (selectorName == "clickCanel") {
            return engine::controlHandler(this, &MonEvoWarnPanel::clickCanel);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonEvoWarnPanel::addMonsterBag() {
    if (bagLayer != nullptr) {
        bagLayer->refreshGridView();
        return;
    }
    // No delegate is given, so taps in this list do not reach the panel and the destructor has no
    // back pointer to clear.
    if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, kBagFunction, nullptr)) {
        ui::setRetained(bagLayer, layer);
    }
}

void MonEvoWarnPanel::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    // A false result leaves the confirmation open, so the result screen never appears without a
    // request behind it.
    if (MonsterCardManager::instance()->sendMsgToEvoMon()) {
        ui::mainFrame().switchInPlace("MonEvoAniPanel");
    }
}

void MonEvoWarnPanel::clickCanel(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Removal may release the last reference, so nothing may follow it here.
    removeFromParent();
}
