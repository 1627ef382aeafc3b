/*
 * Holds one row node inside a layout's container and decides how the row appears. The layout
 * reader must bind the container first, then the list hands in the row and sets the entry flag and
 * delay. Setting these refreshes the view at once.
 */
#include "ChoosePasscellInLayer.h"

#include "PanelBinding.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

ChoosePasscellInLayer::~ChoosePasscellInLayer() {
    ui::releaseRetained(_bkgNode);
}

void ChoosePasscellInLayer::setAniCell(engine::Node* node) {
    // Until the container is bound the row is not kept, and getContent stays as it was.
    if (_bkgNode == nullptr) {
        return;
    }
    _bkgNode->removeAllChildrenWithCleanup(true);
    if (node != nullptr) {
        _bkgNode->addChild(node);
    }
    _content = node;
}

void ChoosePasscellInLayer::setFirstEnter(bool first, float delay) {
    _firstEnter = first;
    _delay = delay;
    refreshView();
}

void ChoosePasscellInLayer::refreshView() {
    // A show action left from an earlier call could reveal the row before the new delay ends.
    stopAllActions();
    if (_firstEnter) {
        // The flag works once, so the next plain refresh shows the row at rest.
        _firstEnter = false;
        runCCBAnimation("cellin", _delay);
        runAction(engine::Sequence::create(
            {engine::Hide::create(), engine::DelayTime::create(_delay), engine::Show::create()}));
    } else {
        runCCBAnimation("Untitled Timeline", 0.0f);
        setVisible(true);
    }
}

bool ChoosePasscellInLayer::ccTouchBegan(engine::Touch* /*touch*/) {
    return false;
}

bool ChoosePasscellInLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    if (target == this && memberName == "BkgNode") {
        ui::setRetained(_bkgNode, node);
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
