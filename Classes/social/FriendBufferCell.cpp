/*
 * Draws one bonus from two sources: the table row chosen by the cell's index gives the texts, icon
 * and goal, and FriendManager gives the player's running count. The layout's nodes must be bound
 * and the index set before updateBaseInfo runs. It keeps no copy of the count, so a changed count
 * shows only after another call.
 */
#include "FriendBufferCell.h"

#include <algorithm>

#include "FriendManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "friends_buff.pb.h"
#include "star_effect_data.pb.h"

FriendBufferCell::FriendBufferCell()
    : _members{"FriendBufferCell.cpp",
               {
                   ZOV_MEMBER("bigFace", _bigFace),
                   ZOV_MEMBER("smallicon", _smallicon),
                   ZOV_MEMBER("progress", _progress),
                   ZOV_MEMBER("achieve", _achieve),
                   ZOV_MEMBER("callFriend", _callFriend),
                   ZOV_MEMBER("target", _target),
                   ZOV_MEMBER("reward", _reward),
                   ZOV_MEMBER("percentLabel", _percentLabel),
               }} {}

void FriendBufferCell::updateBaseInfo() {
    // Index 0 asks for row 1, index 1 for row 2.
    const pb::friends_buff_buff& row = tbx::friends_buff(static_cast<unsigned>(_currentindex + 1));
    if (_callFriend != nullptr) {
        _callFriend->setString(row.title());
    }
    if (_target != nullptr) {
        _target->setString("目标: 领取好友赠送的体力" + std::to_string(static_cast<int32_t>(row.num())) +
                           "次");
    }
    if (_reward != nullptr) {
        _reward->setString("奖励: " + tbx::star_effect_data(row.buffid()).description());
    }
    if (_smallicon != nullptr) {
        ui::showFrame(_smallicon, row.icon());
    }
    const int times = static_cast<int>(FriendManager::instance()->getFriendAchieveList()->times);
    const int goal = static_cast<int>(row.num());
    // A goal of 0 counts as reached (the designers' rows never have one).
    const double ratio = goal > 0 ? static_cast<double>(times) / goal : 1.0;
    // The bar stops at full width while the label keeps the real count: 3 of 10 scales to 0.3, 12
    // of 10 to 1.0 with "12/10" beside it.
    if (_progress != nullptr) {
        _progress->setScaleX(static_cast<float>(std::min(ratio, 1.0)));
    }
    if (_percentLabel != nullptr) {
        _percentLabel->setString(std::to_string(times) + "/" + std::to_string(goal));
    }
    if (_achieve != nullptr) {
        _achieve->setVisible(ratio >= 1.0);
    }
}

bool FriendBufferCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    // Names not in the cell's own list fall through to the base panel.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
