/*
 * Shows a new best rank and, on confirm, either ends the battle or leaves the scene up for what
 * comes next. SetData writes the values into the bound nodes and keeps the follow flag, which
 * buttonCallback reads later, so it must run before the player can confirm.
 */
#include "PvpHighRank.h"

#include "BattleControl.h"
#include "PvpResultDrawing.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"

namespace {

using pvp_result::groupRow;
using pvp_result::kConfirmSelector;
using pvp_result::leaveBattle;
using pvp_result::popSelf;
using pvp_result::setText;

}  // namespace

PvpHighRank::PvpHighRank()
    : _members{"PvpHighRank.cpp",
               {
                   ZOV_MEMBER("_high_rank_", _highRank),
                   ZOV_MEMBER("_gold_", _gold),
                   ZOV_MEMBER("levelIcon", _levelIcon),
               }} {}

void PvpHighRank::SetData(uint32_t first, uint32_t second, uint32_t group, bool followUp) {
    _first = first;
    _second = second;
    _group = group;
    setText(_highRank, std::to_string(first));
    setText(_gold, std::to_string(second));
    ui::showFrame(_levelIcon, groupRow(group).group_art());
    _followUp = followUp;
}

void PvpHighRank::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

void PvpHighRank::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (_confirmed) {
        return;
    }
    // Set first, so a second press cannot give back action type 1028 twice.
    _confirmed = true;
    BattleControl::instance()->unLockActionQueue(1028);
    popSelf(this);
    // With followUp true only this panel closes and the battle stays open; with false, the
    // default, the confirm also leaves the battle.
    if (!_followUp) {
        leaveBattle();
    }
}

bool PvpHighRank::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // Names this panel does not bind, or nodes of another target, go on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpHighRank::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == kConfirmSelector) {
        return engine::controlHandler(this, &PvpHighRank::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
