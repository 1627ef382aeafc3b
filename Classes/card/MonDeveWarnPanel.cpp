/*
 * Asks for a last confirmation over a list of the materials at stake. Entering builds or reloads
 * the list, and both buttons end by taking the panel off its parent.
 */
#include "MonDeveWarnPanel.h"

#include "MonsterCardManager.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/UiHandlers.h"

MonDeveWarnPanel::MonDeveWarnPanel()
    : _members{"MonDeveWarnPanel.cpp", {ZOV_MEMBER("adjustLayer", adjustLayer)}} {}

MonDeveWarnPanel::~MonDeveWarnPanel() {
    // No delegate has to be cleared first, because the list was embedded without one.
    ui::releaseRetained(bagLayer);
}

bool MonDeveWarnPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonDeveWarnPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &MonDeveWarnPanel::clickSure);
        }
        if (selectorName == "clickCancel") {
            return engine::controlHandler(this, &MonDeveWarnPanel::clickCancel);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonDeveWarnPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void MonDeveWarnPanel::refreshView() {
    // One list for the panel's life; a later entry only reloads it.
    if (bagLayer != nullptr) {
        // The ticked materials may differ from those of the last entry, so the kept list has to
        // read them again.
        bagLayer->refreshGridView();
        return;
    }
    // With a null delegate, taps on the list are not reported to this panel. A failed embed leaves
    // bagLayer null for a later try.
    if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, kBagFunction, nullptr)) {
        layer->setSituation(kSituation);
        ui::setRetained(bagLayer, layer);
    }
}

void MonDeveWarnPanel::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    MonsterCardManager::instance()->sendDeveCardMsg();
    // Comes last, as leaving the parent may drop the final reference to this panel.
    removeFromParent();
}

void MonDeveWarnPanel::clickCancel(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}
