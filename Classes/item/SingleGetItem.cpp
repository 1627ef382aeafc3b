/*
 * Binds the three nodes of an item cell and paints them from the stored id and count. Entering the
 * stage paints nothing, as refreshView is empty, so the owner calls updateItemInfo itself.
 */
#include "SingleGetItem.h"

#include "ItemDrawing.h"
#include "TableCatalogue.h"
#include "itemlistdata.pb.h"

SingleGetItem::SingleGetItem()
    : _members{"SingleGetItem.cpp",
               {
                   ZOV_MEMBER("itemFrame", _itemFrame),
                   ZOV_MEMBER("itemIcon", _itemIcon),
                   ZOV_MEMBER("itemNum", _itemNum),
               }} {}

SingleGetItem::~SingleGetItem() = default;

bool SingleGetItem::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void SingleGetItem::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void SingleGetItem::updateItemInfo() {
    // Picture and frame both follow from the item id; the count is written even when it is 0 or 1.
    item::setPicture(_itemIcon, tbx::itemlistdata(_baseId).itempic());
    item::setQualityFrame(_itemFrame, _baseId);
    item::setText(_itemNum, std::to_string(_num));
}
