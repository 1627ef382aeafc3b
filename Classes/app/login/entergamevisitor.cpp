/*
 * Turns the pressed button's tag into a platform login and closes the panel. Touches are locked
 * from entering to leaving, and refreshView hides the Halvex button if that platform is not
 * installed. A login starts only in the Null game state; otherwise the press is ignored and the
 * panel stays open.
 */
#include "entergamevisitor.h"

#include "GameState.h"
#include "MovraThirdPlatform.h"
#include "engine/director/Director.h"
#include "engine/ui/ControlButton.h"

void entergamevisitor::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
}

void entergamevisitor::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void entergamevisitor::refreshView() {
    // Only ever hides the button; nothing here shows it again.
    if (_halvexbtn != nullptr && !MovraThirdPlatform::VnIsPlatformInstalled(2)) {
        _halvexbtn->setVisible(false);
    }
}

void entergamevisitor::buttonCallback(engine::Ref* sender, unsigned) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag == kGuest || tag == kMirra || tag == kHalvex) {
        if (GameState::get() != GameState::Null) {
            return;
        }
        // Indexed by tag: kGuest (1) gives 6, kMirra (2) gives 1 and kHalvex (3) gives 2. Slot 0
        // is a filler, and the test above keeps other tags out.
        static const int kLoginKinds[] = {0, 6, 1, 2};
        if (tag != kGuest) {
            // The platform's own login screen takes over until its answer.
            engine::Director::getInstance()->pause();
            engine::Director::getInstance()->stopAnimation();
        }
        MovraThirdPlatform::loginWithId(kLoginKinds[tag]);
    }
    // Reached after a started login and for any other tag, which thus just closes the panel.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

entergamevisitor::entergamevisitor()
    : _members{"entergamevisitor.cpp", {ZOV_MEMBER("halvexbtn", _halvexbtn)}} {}

bool entergamevisitor::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler entergamevisitor::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &entergamevisitor::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
