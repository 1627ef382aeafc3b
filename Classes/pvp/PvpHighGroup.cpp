/*
 * Shows the new best group at the end of an arena battle and takes the player out of the scene on
 * confirm. setData writes into the nodes that onAssignCCBMemberVariable has bound, so the layout
 * has to be loaded first. One handler takes the presses and tells them apart by tag: share asks
 * the battle services for the share view and leaves the panel up, confirm runs once and ends the
 * battle. The share-success notification arrives through an observer that lives as long as the
 * object.
 */
#include "PvpHighGroup.h"

#include "BattleControl.h"
#include "BattleViewServices.h"
#include "PvpResultDrawing.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"

namespace {

using pvp_result::groupRow;
using pvp_result::kConfirmSelector;
using pvp_result::kReturnPanel;
using pvp_result::popSelf;
using pvp_result::setShown;
using pvp_result::setText;

constexpr const char* kShareOk = "GAME_SHARE_OK";

}  // namespace

PvpHighGroup::PvpHighGroup()
    : _members{"PvpHighGroup.cpp",
               {
                   ZOV_MEMBER("levelIcon", _levelIcon),
                   ZOV_MEMBER("group", _groupLabel),
                   ZOV_MEMBER("num", _num),
                   ZOV_MEMBER("normal", _normal),
                   ZOV_MEMBER("xuanyao", _xuanyao),
                   ZOV_MEMBER("m_pShareBtn", _shareBtn),
               }} {
    // The callback captures this, so the destructor has to remove the observer; otherwise a later
    // notification would call into a destroyed panel.
    engine::NotificationCenter::getInstance()->addObserver(
        this, kShareOk, [this](engine::Ref* sender) { shareSuccCallBack(sender); });
}

PvpHighGroup::~PvpHighGroup() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kShareOk);
}

bool PvpHighGroup::sharingOffered() {
    battle::BattleViewServices& services = BattleControl::services();
    return !services.isReview() && services.loginPlatform() != 3;
}

void PvpHighGroup::onCreate() {
    CCBIPanel::onCreate();
    // At creation only the chosen variant is made visible.
    setShown(sharingOffered() ? _xuanyao : _normal, true);
}

void PvpHighGroup::setData(uint32_t group, uint32_t value) {
    _group = group;
    _value = value;
    const pb::pkgroup_reward_group_reward& row = groupRow(group);
    setText(_groupLabel, row.group_name());
    ui::showFrame(_levelIcon, row.group_art());
    setText(_num, std::to_string(value));
}

void PvpHighGroup::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    gamedata::instance()->setIsInBattleEndLayer(true);
    // Both variants are set here, since onCreate only reveals one and never hides the other.
    const bool sharing = sharingOffered();
    setShown(_xuanyao, sharing);
    setShown(_normal, !sharing);
}

void PvpHighGroup::onExit() {
    // The flag raised in onEnter is dropped before the base class exits.
    gamedata::instance()->setIsInBattleEndLayer(false);
    CCBIPanel::onExit();
}

void PvpHighGroup::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node counts as confirm, so the panel can still be closed.
    const int tag = button != nullptr ? button->getTag() : kConfirmTag;
    if (tag != kConfirmTag) {
        // Sharing leaves _confirmed unset, so the player can still confirm afterwards.
        BattleControl::services().showSharePvp(this, _group);
        return;
    }
    if (_confirmed) {
        return;
    }
    // Set before the work starts: a second press must not release the queue or leave the scene
    // again.
    _confirmed = true;
    BattleControl::instance()->unLockActionQueue(1029);
    gamedata::instance()->setPassPanelName(kReturnPanel);
    popSelf(this);
    BattleControl::instance()->exitBattleScene(true);
}

void PvpHighGroup::shareSuccCallBack(engine::Ref* /*sender*/) {
    if (_shareBtn != nullptr) {
        _shareBtn->setEnabled(false);
    }
}

bool PvpHighGroup::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpHighGroup::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == kConfirmSelector) {
        return engine::controlHandler(this, &PvpHighGroup::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
