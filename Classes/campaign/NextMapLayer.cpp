/*
 * Holds the game's touches while the prompt is on the stage and passes a go-on press to the open
 * chapter screen. Entering locks the top layer, and both the button and the exit unlock it, so the
 * unlock may run twice and simply sets the normal mode again.
 */
#include "NextMapLayer.h"

#include "CopyMainFun.h"
#include "GuiManager.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "gamedata.h"

void NextMapLayer::showNextMapLayer(bool normal) {
    // Chapter type 1 stands for the normal list and 2 for the elite one; it is set even when the
    // prompt is already up.
    gamedata::instance()->setChapterType(normal ? 1 : 2);
    GuiManager::instance()->showCentredOnTopLayer<NextMapLayer>();
}

void NextMapLayer::lockTouches(bool locked) {
    if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(locked ? kLockedMode : kNormalMode);
    }
}

void NextMapLayer::goOnInChapterScreen() {
    Panel* open = GuiManager::instance()->getPanel(CopyMainFun::msClassTypeName);
    if (auto* screen = dynamic_cast<CopyMainFun*>(open)) {
        // The cast also accepts classes derived from the chapter screen; the type name narrows it
        // to the screen itself.
        if (screen->getTypeName() == CopyMainFun::msClassTypeName) {
            screen->showNextCopyLayer();
        }
    }
}

void NextMapLayer::onEnter() {
    CCBIPanel::onEnter();
    lockTouches(true);
}

void NextMapLayer::onExit() {
    // Taken off the stage by other means than its buttons (a scene switch),
    // the prompt must not leave every touch locked behind it.
    lockTouches(false);
    CCBIPanel::onExit();
}

void NextMapLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // Touches are freed before the chapter screen moves on, whichever button was pressed.
    lockTouches(false);
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button != nullptr && button->getTag() == kGoOnTag) {
        goOnInChapterScreen();
    }
    // Removing may release this panel while its button reports.
    retain();
    autorelease();
    removeFromParent();
}

engine::ControlHandler NextMapLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &NextMapLayer::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
