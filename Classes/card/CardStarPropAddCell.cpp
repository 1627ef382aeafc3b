/*
 * Fills one bonus line in two lookups: the row index gives a category, and the category gives both
 * its summed bonus and its table row with caption and icon. The mode picks whose stars both
 * lookups read, so index and sum belong to the same player.
 */
#include "CardStarPropAddCell.h"

#include <cstdio>

#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "jiangxingtype.pb.h"

CardStarPropAddCell::CardStarPropAddCell()
    : _members{"CardStarPropAddCell.cpp", {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("desc", _desc)}} {}

bool CardStarPropAddCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarPropAddCell::updateBaseInfo(int mode) {
    const HandBookManager* stars = HandBookManager::instance();
    const bool viewed = mode == kViewedPlayer;
    const int type = viewed ? stars->getOthersPropTypeByIndex(_index) : stars->getPropTypeByIndex(_index);
    const int value = viewed ? stars->getOthersAddPropNum(type) : stars->getAddPropNum(type);
    const pb::jiangxingtype_type& row = tbx::jiangxingtype(static_cast<uint32_t>(type));
    char percent[32];
    std::snprintf(percent, sizeof percent, "%d%%", value);
    // The percentage is appended straight to the caption, so a value of 15 adds "15%". Any spacing
    // has to come from the caption itself.
    ui::setText(_desc, row.des() + percent);
    ui::showFrame(dynamic_cast<engine::Sprite*>(_icon), row.icon());
}
