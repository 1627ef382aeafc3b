/*
 * Draws one star type button, with its icon from the type table and a background that marks the
 * selected type.
 */
#include "CardStarBtn.h"

#include <algorithm>

#include "CardRows.h"
#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "jiangxingtype.pb.h"
#include "notifymanager.h"

CardStarBtn::CardStarBtn()
    : _members{"CardStarBtn.cpp", {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("bg", _bg)}} {}

bool CardStarBtn::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarBtn::updateBaseInfo() {
    // Table ids count from 1, so button 0 reads row 1.
    const pb::jiangxingtype_type& row = card::rowOf(tbx::jiangxingtype(), static_cast<uint32_t>(_index + 1));
    ui::showFrame(_icon, row.icon());
    // Compared without the +1, as both indexes count from 0. After a new selection the old button
    // must be updated too, or it keeps its mark.
    ui::setShown(_bg, HandBookManager::instance()->getCardStarIndex() == _index);
}
