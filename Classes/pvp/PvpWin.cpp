/*
 * Fills the victory panel in two independent passes. SetData writes the ranks and the hint
 * straight into the bound labels, so the layout's members must be bound before it runs. The
 * emblems and their timeline wait for onEnter, which reads the two group ids through refreshView,
 * so those ids have to be set before the panel enters. Confirming works once: it closes the panel,
 * frees the battle's action queue and then leaves the battle unless another result follows.
 */
#include "PvpWin.h"

#include "BattleControl.h"
#include "PvpResultDrawing.h"
#include "ShowFrame.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

using pvp_result::groupRow;
using pvp_result::kConfirmSelector;
using pvp_result::leaveBattle;
using pvp_result::popSelf;
using pvp_result::setShown;
using pvp_result::setText;

constexpr int kWinSound = 4;

}  // namespace

PvpWin::PvpWin()
    : _members{"PvpWin.cpp",
               {
                   ZOV_MEMBER("_currank_", _curRank),
                   ZOV_MEMBER("_historyrank_", _historyRank),
                   ZOV_MEMBER("_rank_label_", _rankLabel),
                   ZOV_MEMBER("_arrow_", _arrow),
                   ZOV_MEMBER("_not_change_", _notChange),
                   ZOV_MEMBER("nextGroupInfo", _nextGroupInfo),
               }} {}

void PvpWin::SetData(uint32_t firstRank, uint32_t secondRank, bool followUp, uint32_t placesToNext,
                     uint32_t group) {
    _firstRank = firstRank;
    _secondRank = secondRank;
    _placesToNext = placesToNext;
    _group = group;
    // Equal ranks swap the whole rank display for the single "not changed" mark, so 12 and 12
    // shows no numbers, while 15 and 12 writes 15 as the old rank and 12 as the new one.
    if (firstRank == secondRank) {
        setShown(_notChange, true);
        setShown(_rankLabel, false);
        setShown(_curRank, false);
        setShown(_historyRank, false);
        setShown(_arrow, false);
    } else {
        setShown(_notChange, false);
        setText(_curRank, std::to_string(secondRank));
        setText(_historyRank, std::to_string(firstRank));
    }
    _followUp = followUp;
    setShown(_nextGroupInfo, placesToNext != 0);
    // The group above the new one; the ids count down towards the best group.
    const pb::pkgroup_reward_group_reward& next = groupRow(group - 1);
    // With group 3 and 5 places left, row 2 supplies the name and the text holds a 5. A row whose
    // id reads 0 leaves the label's text as it was.
    if (next.id() != 0) {
        setText(_nextGroupInfo,
                "(再提高" + std::to_string(placesToNext) + "名即可进入" + next.group_name() + ")");
    }
}

void PvpWin::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
    if (ui::UiServices* services = ZovGuiManager::registry()->getServices()) {
        services->playEffect(kWinSound);
    }
}

void PvpWin::refreshView() {
    palyAni(_fromId, _toId);
}

void PvpWin::palyAni(uint32_t fromId, uint32_t toId) {
    const pb::pkgroup_reward_group_reward& from = groupRow(fromId);
    const pb::pkgroup_reward_group_reward& to = groupRow(toId);
    // A group without a row (none: 0) names no emblem; the laid-out one stays.
    auto show = [this](int tag, const std::string& art) {
        // The cast gives null for a missing child as well as for one that is not a sprite, so one
        // check covers both.
        auto* emblem = dynamic_cast<engine::Sprite*>(getChildByTag(tag));
        if (emblem != nullptr && !art.empty()) {
            ui::showFrame(emblem, art);
        }
    };
    show(kOldEmblemTag, from.group_art());
    show(kNewEmblemTag, to.group_art());
    runCCBAnimation(fromId < toId ? "change" : "unchange", 0.0f);
}

void PvpWin::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Stops a second tap from unlocking the queue and leaving the battle again.
    if (_confirmed) {
        return;
    }
    _confirmed = true;
    popSelf(this);
    // Done ahead of the follow-up check, so the queue is freed on both paths.
    BattleControl::instance()->unLockActionQueue(1027);
    if (_followUp) {
        return;
    }
    leaveBattle();
}

bool PvpWin::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpWin::onResolveCCBCCControlSelector(engine::Ref* target,
                                                             const std::string& selectorName) {
    if (target == this && selectorName == kConfirmSelector) {
        return engine::controlHandler(this, &PvpWin::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
