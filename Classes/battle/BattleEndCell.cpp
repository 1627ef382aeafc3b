/*
 * Binds five layout nodes to fields by name and fills them from the game tables: the item's row
 * gives the picture, and its level, type and unit id lead to the other frames. The grid of
 * BattleEndLayer keeps its cells and calls updateCell on them again, so one cell can show many
 * items in turn.
 */
#include "BattleEndCell.h"

#include "FragmentBadge.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"
#include "unitwuxing.pb.h"

namespace {

constexpr uint32_t kHeroCardType = 5;

}  // namespace

BattleEndCell::BattleEndCell()
    : _members{"BattleEndCell.cpp",
               {
                   ZOV_MEMBER("_card_icon_sprite_", _icon),
                   ZOV_MEMBER("iconFrame", _iconFrame),
                   ZOV_MEMBER("iconFive", _iconFive),
                   ZOV_MEMBER("grassIcon", _grassIcon),
                   ZOV_MEMBER("num", _num),
               }} {}

void BattleEndCell::updateCell(uint32_t itemId, uint32_t count) {
    // Stored ahead of the row check because BattleEndLayer reads it back through getCardID, for a
    // touched cell and in getCellPos.
    _cardId = static_cast<int>(itemId);
    const pb::itemlistdata_data& item = tbx::itemlistdata(itemId);
    if (item.item_id() == 0) {
        return;
    }
    ui::showFrame(_icon, item.itempic());
    if (_num != nullptr) {
        _num->setString(std::to_string(count));
        // Counts of 0 and 1 hide the label, while 12 shows as "12".
        _num->setVisible(count > 1);
    }
    ui::showFrame(_iconFrame, tbx::unitquality(item.level()).frame());
    if (item.type() == kHeroCardType) {
        ui::showFrame(_iconFive, tbx::unitwuxing(tbx::unitdata(item.id()).wuxing()).icon());
    }
    if (_iconFive != nullptr) {
        _iconFive->setVisible(false);
    }
    if (_grassIcon != nullptr) {
        const char* badge = ui::fragmentBadgeFrame(item.type(), ui::BadgeSize::kBig);
        // A null badge name hides the sprite, so a reused cell does not keep the badge of its last
        // item.
        _grassIcon->setVisible(badge != nullptr);
        if (badge != nullptr) {
            ui::showFrame(_grassIcon, badge);
        }
    }
}

bool BattleEndCell::ccTouchBegan(engine::Touch* /*touch*/) {
    return false;
}

void BattleEndCell::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

bool BattleEndCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
