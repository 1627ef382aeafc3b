/*
 * Shows the defeat emblem and, on confirm, releases the battle's action queue and puts the defeat
 * advice in the middle of the screen. updateIcon only fills the emblem; control then waits for
 * buttonCallback, which does its work once per panel object.
 */
#include "PvpLose.h"

#include "BattleControl.h"
#include "PvpResultDrawing.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

using pvp_result::groupRow;
using pvp_result::kConfirmSelector;

}  // namespace

PvpLose::PvpLose() : _members{"PvpLose.cpp", {ZOV_MEMBER("levelIcon", _levelIcon)}} {}

void PvpLose::updateIcon(uint32_t group) {
    _group = group;
    ui::showFrame(_levelIcon, groupRow(group).group_art());
}

void PvpLose::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void PvpLose::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    // One release and one advice: a second press would unlock a type that
    // is no longer locked.
    if (_confirmed) {
        return;
    }
    _confirmed = true;
    // The queue is released before the advice is fetched, so a missing advice panel cannot leave
    // it locked.
    BattleControl::instance()->unLockActionQueue(1027);
    ZovGuiManager* gui = ZovGuiManager::registry();
    Panel* tip = gui->getOrCreatePanel("LoseBattleTip");
    if (tip == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With the anchor at its middle, the position below is the panel's centre: a visible size of
    // 960 by 640 puts it at 480, 320.
    tip->ignoreAnchorPointForPosition(false);
    tip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tip->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
    // An advice panel that already has a parent is only centred again and not pushed a second
    // time.
    if (tip->getParent() == nullptr) {
        gui->pushPanel(tip, false, nullptr);
    }
}

bool PvpLose::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpLose::onResolveCCBCCControlSelector(engine::Ref* target,
                                                              const std::string& selectorName) {
    if (target == this && selectorName == kConfirmSelector) {
        return engine::controlHandler(this, &PvpLose::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
