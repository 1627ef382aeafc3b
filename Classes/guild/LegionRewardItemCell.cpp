/*
 * Draws an item's picture, quality frame, count and badge from the item tables. The layout's nodes
 * are bound by name first, and updateCell then fills them for each item shown. It takes no touches
 * itself, which leaves them to the icon that contains it.
 */
#include "LegionRewardItemCell.h"

#include "FragmentBadge.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "unitquality.pb.h"

LegionRewardItemCell::LegionRewardItemCell()
    : _members{"legionrewarditemcell",
               {ZOV_MEMBER("_card_icon_sprite_", _icon), ZOV_MEMBER("iconFrame", _iconFrame),
                ZOV_MEMBER("iconFive", _iconFive), ZOV_MEMBER("grassIcon", _grassIcon),
                ZOV_MEMBER("num", _num)}} {}

bool LegionRewardItemCell::ccTouchBegan(engine::Touch* /*touch*/) {
    return false;
}

bool LegionRewardItemCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void LegionRewardItemCell::updateCell(int itemId, int count) {
    _cardId = itemId;
    const pb::itemlistdata_data& item = tbx::itemlistdata(static_cast<uint32_t>(itemId));
    // A table row with id 0 stands for an unknown item. The return leaves the previous picture in
    // place, although _cardId has already changed.
    if (item.item_id() == 0) {
        TRACE("unknow item :%d", itemId);
        return;
    }
    ui::showFrame(_icon, item.itempics());
    if (_num != nullptr) {
        _num->setString(std::to_string(count));
        // A single item shows no number: a count of 1 is hidden, 2 is shown.
        _num->setVisible(count > 1);
    }
    // The frame is found in two steps: the item's level selects the quality row, and that row
    // names the frame.
    ui::showFrame(_iconFrame, tbx::unitquality(item.level()).frames());
    if (_iconFive != nullptr) {
        _iconFive->setVisible(false);
    }
    if (_grassIcon != nullptr) {
        const char* badge = ui::fragmentBadgeFrame(item.type(), ui::BadgeSize::kSmall);
        // Item types without a badge give null. The node must then be hidden, because a reused
        // cell may still show the badge of its last item.
        _grassIcon->setVisible(badge != nullptr);
        if (badge != nullptr) {
            ui::showFrame(_grassIcon, badge);
        }
    }
}
