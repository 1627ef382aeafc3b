/*
 * Shows an arena group's name and art with a random phrase, and hosts the share frame. onCreate
 * attaches that frame, while setUIData fills the card from the group's table row. The player's
 * picture is set on entering, on filling and whenever the share frame reports a saved picture.
 */
#include "SharePvp.h"

#include "ShareMain.h"
#include "ShareWords.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "pkgroup_reward.pb.h"
#include "shareWords_type.pb.h"

void SharePvp::onCreate() {
    CCBIPanel::onCreate();
    ShareMain::attachTo(this);
}

void SharePvp::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
}

// Despite its name, _heroPic holds the player's picture here, and the group's art goes to
// _heroImg.
void SharePvp::refreshView() {
    ShareMain::setUserHeadPic(_heroPic, std::string(), 0);
}

void SharePvp::setUIData(unsigned groupId) {
    const pb::pkgroup_reward_group_reward& group = tbx::pkgroup_reward(groupId);
    if (_heroName != nullptr) {
        _heroName->setString(group.group_name());
    }
    if (_heroImg != nullptr) {
        ui::showFrame(_heroImg, group.group_art());
    }
    if (_scentance != nullptr) {
        // The kArenaWords row supplies a list of phrase ids, and one of them is drawn on each
        // call, so filling the card again may change the text.
        _scentance->setString(social::randomShareWords(tbx::shareWords_type(kArenaWords).wordsid()));
    }
    refreshView();
}

SharePvp::SharePvp()
    : _members{"SharePvp.cpp",
               {
                   ZOV_MEMBER("heropic", _heroPic),
                   ZOV_MEMBER("_hero_img", _heroImg),
                   ZOV_MEMBER("_hero_name_", _heroName),
                   ZOV_MEMBER("scentance", _scentance),
               }} {}

bool SharePvp::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
