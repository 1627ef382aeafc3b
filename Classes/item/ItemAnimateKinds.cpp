/*
 * Shakes the scene while the strengthen effect plays and releases the strengthen panel's lock when
 * the shaking ends. Both steps are found by callback name; other names go on to `AnimateNode`.
 */
#include "ItemAnimateKinds.h"

#include "GuiManager.h"
#include "TreasureStrengthenPanel.h"
#include "ZovGuiManager.h"

engine::CallFuncHandler StrengthAnimate::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "shakeBegin") {
        // The handler keeps a bare `this`, so it must not run after the node is destroyed.
        return [this](engine::Node*) { shakeBegin(); };
    }
    if (target == this && selectorName == "shakeEnd") {
        return [this](engine::Node*) { shakeEnd(); };
    }
    return AnimateNode::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void StrengthAnimate::shakeBegin() {
    GuiManager::instance()->startShakeScene(10.0f, 20.0f, 20.0f, 6.0f, 8.0f);
}

void StrengthAnimate::shakeEnd() {
    GuiManager::instance()->stopShakeScene();
    // With no such panel open there is nothing to unlock.
    if (TreasureStrengthenPanel* panel = ZovGuiManager::getPanel<TreasureStrengthenPanel>()) {
        panel->setIsLocked(false);
    }
}

namespace item {

void addAnimateKinds(ui::AnimateKinds& kinds) {
    kinds.add<StrengthAnimate>();
}

}  // namespace item
