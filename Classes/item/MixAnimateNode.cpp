/*
 * Passes control back to the combine view once the effect has played. The view is looked up at
 * that moment instead of being held as a pointer, so one closed meanwhile is simply skipped.
 */
#include "MixAnimateNode.h"

#include "EquipTipsCombine.h"
#include "ZovGuiManager.h"

engine::CallFuncHandler MixAnimateNode::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "morvathMixCallback") {
        return [this](engine::Node*) { morvathMixCallback(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void MixAnimateNode::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Ignores the name, so any timeline's end hides the node; the key frame callback leaves it
// visible.
void MixAnimateNode::completedAnimationSequenceNamed(const char* /*name*/) {
    setVisible(false);
    if (auto* combine = ZovGuiManager::getPanel<EquipTipsCombine>()) {
        combine->succAniPlayOK();
    }
}

void MixAnimateNode::morvathMixCallback() {
    if (auto* combine = ZovGuiManager::getPanel<EquipTipsCombine>()) {
        combine->succAniPlayOK();
    }
}
