/*
 * A short-lived popup whose text is built by setLevel and written to the label bound from the
 * layout. Entering the scene starts a one-shot timer that takes the popup out of its parent.
 */
#include "LockedTips.h"

#include <cstdio>

#include "PanelBinding.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "mapdata.pb.h"

LockedTips::~LockedTips() {
    ui::releaseRetained(_label);
}

void LockedTips::setLevel(int level, unsigned int stageId) {
    if (level > 0) {
        char text[256];
        std::snprintf(text, sizeof(text), "等级达到 %d 级解锁", level);
        _text = text;
    } else if (stageId >= 1) {
        // The stage name comes from table data: substituted, never a format.
        _text = "通过  " + tbx::mapdata(stageId).name() + "  可解锁";
    } else {
        return;
    }
    // The text is kept in either case, but reaches the label only if that is bound by now; binding
    // it later does not write the text.
    if (_label != nullptr) {
        _label->setString(_text);
    }
}

void LockedTips::onEnter() {
    CCBIPanel::onEnter();
    scheduleOnce(
        "LockedTips::leave",
        [this](float) {
            // The popup may already have been taken out. The extra reference keeps it alive until
            // removal has finished.
            if (getParent() != nullptr) {
                retain();
                removeFromParentAndCleanup(true);
                release();
            }
        },
        kShowSeconds);
}

bool LockedTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && memberName == "lockedTipLabel") {
        ui::setRetained(_label, dynamic_cast<engine::LabelTTF*>(node));
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
