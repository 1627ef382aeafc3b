/*
 * Shows a tips panel for an item known by its table id, with no need for a stack in the bag.
 * updateBaseInfo picks the equipment or the plain layout by the row's type, then sets the name and
 * adds the icon. The table id and the count must be set before that call, and a touch on the panel
 * closes it.
 */
#include "ItemInfoPanel.h"

#include <cstdio>

#include "GuiManager.h"
#include "NumberCast.h"
#include "SingleItemIcon.h"
#include "TableCatalogue.h"
#include "engine/core/EngineLog.h"
#include "itemlistdata.pb.h"

namespace {

// An attribute that is no number shows 0 and one past int its bound.
std::string percent(PROPERTY_TYPE /*type*/, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%%", Zov::heldWithin<int>(value));
    return text;
}

}  // namespace

// The numbered names map to slots one lower, "num1" to `_num[0]`. Both arrays need all six slots,
// since fillAttributePairs takes them by their exact size.
ItemInfoPanel::ItemInfoPanel()
    : _members{"ItemInfoPanel.cpp",
               {
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("itemDesc", _itemDesc),
                   ZOV_MEMBER("name1", _name[0]),
                   ZOV_MEMBER("name2", _name[1]),
                   ZOV_MEMBER("name3", _name[2]),
                   ZOV_MEMBER("name4", _name[3]),
                   ZOV_MEMBER("name5", _name[4]),
                   ZOV_MEMBER("name6", _name[5]),
                   ZOV_MEMBER("num1", _num[0]),
                   ZOV_MEMBER("num2", _num[1]),
                   ZOV_MEMBER("num3", _num[2]),
                   ZOV_MEMBER("num4", _num[3]),
                   ZOV_MEMBER("num5", _num[4]),
                   ZOV_MEMBER("num6", _num[5]),
                   ZOV_MEMBER("equipLayer", _equipLayer),
                   ZOV_MEMBER("otherLayer", _otherLayer),
                   ZOV_MEMBER("forgeLevel", _forgeLevel),
                   ZOV_MEMBER("adjustIconLayer", _adjustIconLayer),
               }} {}

ItemInfoPanel::~ItemInfoPanel() = default;

bool ItemInfoPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void ItemInfoPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ItemInfoPanel::refreshView() {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

// Returning true claims the touch. Leaving the parent may drop the last reference, so no member is
// used after it.
bool ItemInfoPanel::ccTouchBegan(engine::Touch* /*touch*/) {
    removeFromParent();
    return true;
}

void ItemInfoPanel::updateBaseInfo() {
    const pb::itemlistdata_data& row = tbx::itemlistdata(_tableId);
    engine::EngineLog::log("tableId :%d", static_cast<int>(_tableId));
    // Type 9 takes the attribute layout and other types take the description. Each branch sets
    // both layers, so the result does not depend on which one was visible before.
    if (row.type() == 9) {
        updateEquipInfo();
    } else {
        updateOtherItemInfo();
    }
    item::setItemName(_itemName, _tableId);
    // The tag check keeps a repeated call from adding a second icon. The id and count are handed
    // over when the icon is made.
    if (_adjustIconLayer != nullptr && _adjustIconLayer->getChildByTag(kIconTag) == nullptr) {
        // The panel is created by name, so the cast confirms its type; if creation or the cast
        // yields null, the rest of the tips still show.
        if (auto* icon =
                dynamic_cast<SingleItemIcon*>(GuiManager::instance()->createPanelOnly("SingleItemIcon"))) {
            icon->updateBaseInfo(_tableId, _itemNum);
            _adjustIconLayer->addChild(icon, 0, kIconTag);
        }
    }
}

void ItemInfoPanel::updateOtherItemInfo() {
    item::setShown(_equipLayer, false);
    item::setShown(_otherLayer, true);
    item::setText(_itemDesc, tbx::itemlistdata(_tableId).description());
}

void ItemInfoPanel::updateEquipInfo() {
    item::setShown(_equipLayer, true);
    item::setShown(_otherLayer, false);
    // The attributes come from the table id, so they are those of the base item and not of one the
    // player owns. Unused pairs are hidden by the fill.
    item::fillAttributePairs(_name, _num, Package::equipInfoByBaseId(_tableId), percent);
    const std::string icon = item::forgeIconOf(_tableId);
    // "0.0" means there is no forge picture, and the node is then left as it is. Any other value
    // is shown and drawn as a sprite frame.
    if (icon != "0.0") {
        item::setShown(_forgeLevel, true);
        item::setPicture(_forgeLevel, icon);
    }
}
