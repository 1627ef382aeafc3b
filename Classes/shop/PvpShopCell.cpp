/*
 * Fills one reusable goods row from an instance id. updatePanelBaseInfo looks the goods up in
 * PvpShopManager, follows the shop id to the shopmain row and from there to the item, then shows
 * either the description or, through updateEquipInfo, the equipment attributes. setItemId must
 * come first, since the drawing and both background methods look the goods up by that id. The row
 * keeps the id and not a pointer, because updateData replaces the goods list and would leave a
 * pointer dangling.
 */
#include "PvpShopCell.h"

#include <map>

#include "Package.h"
#include "PvpShopManager.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "ShowFrame.h"
#include "SingleItemIcon.h"
#include "SingleItemPanel.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "shopmain.pb.h"

using shop::setShown;
using shop::setText;

namespace {

// Items of this type show attributes in place of the description.
constexpr uint32_t kTreasureType = 9;
constexpr int kKindQuality = 6;  // the quality whose fixed colours the kind labels take
constexpr int kSoldZOrder = 2;

}  // namespace

PvpShopCell::PvpShopCell()
    : _members{"PvpShopCell.cpp",
               {
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("itemType", _itemType),
                   ZOV_MEMBER("typeWriting", _typeWriting),
                   ZOV_MEMBER("otherDesc", _otherDesc),
                   ZOV_MEMBER("equipLayer", _equipLayer),
                   ZOV_MEMBER("otherLayer", _otherLayer),
                   ZOV_MEMBER("name1", _names[0]),
                   ZOV_MEMBER("name2", _names[1]),
                   ZOV_MEMBER("name3", _names[2]),
                   ZOV_MEMBER("name4", _names[3]),
                   ZOV_MEMBER("num1", _nums[0]),
                   ZOV_MEMBER("num2", _nums[1]),
                   ZOV_MEMBER("num3", _nums[2]),
                   ZOV_MEMBER("num4", _nums[3]),
                   ZOV_MEMBER("adjustIconLayer", _adjustIconLayer),
                   ZOV_MEMBER("haveSold", _haveSold),
                   ZOV_MEMBER("backgroundImg", _backgroundImg),
                   ZOV_MEMBER("costItem", _costItem),
                   ZOV_MEMBER("price", _price),
                   ZOV_MEMBER("blackImg", _blackImg),
               }} {}

bool PvpShopCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

std::string PvpShopCell::getResByName(int index) {
    // Ordered by PROPERTY_TYPE, since updateEquipInfo passes those values as the index: 3 gives
    // zb_baoji.png. An index outside 0 to 6 gives an empty name.
    static const char* const kIcons[] = {"zb_shengming.png", "zb_gongji.png",  "zb_fangyu.png",
                                         "zb_baoji.png",     "zb_renxing.png", "zb_mingzhong.png",
                                         "zb_shnabi.png"};
    return index >= 0 && index < 7 ? kIcons[index] : "";
}

bool PvpShopCell::sold() const {
    return PvpShopManager::instance()->getVisibleByItemId(_itemId);
}

void PvpShopCell::updatePanelBaseInfo() {
    const PvpBuyItemData* goods = PvpShopManager::instance()->getPvpItemByItemId(_itemId);
    const PvpBuyItemData none;
    // An id that isn't in the goods list falls back to a default entry. It is a named local so
    // that g can refer to it until the end.
    const PvpBuyItemData& g = goods != nullptr ? *goods : none;
    const pb::shopmain_main& row = shop::rowOf(tbx::shopmain(), static_cast<unsigned>(g.getShopId()));
    const unsigned itemId = tbx::itemUnsigned(row.itemid());
    const pb::itemlistdata_data& item = shop::rowOf(tbx::itemlistdata(), itemId);
    shop::setItemName(_itemName, itemId);
    // Set before the branch, because updateEquipInfo may replace this text with the equipment's
    // own kind.
    setText(_itemType, item.type_name());
    if (item.type() == kTreasureType) {
        updateEquipInfo(itemId);
    } else {
        setShown(_equipLayer, false);
        setShown(_otherLayer, true);
        setShown(_otherDesc, true);
        setText(_otherDesc, item.description());
    }
    for (engine::Node* label : {_itemType, _typeWriting}) {
        if (label != nullptr) {
            label->setColor(SingleItemPanel::getWritingColor(kKindQuality));
        }
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(label)) {
            ttf->enableStroke(SingleItemPanel::getStokeColor(kKindQuality), 2.0f);
        }
    }
    // Made on the first draw and kept; the parent node holds it, so _icon is a plain pointer. If
    // creation fails, _icon stays null and the next draw tries again.
    if (_icon == nullptr && _adjustIconLayer != nullptr && _adjustIconLayer->getParent() != nullptr) {
        if (SingleItemIcon* icon = ZovGuiManager::createPanelOnly<SingleItemIcon>()) {
            icon->setPosition(_adjustIconLayer->getPosition());
            _adjustIconLayer->getParent()->addChild(icon);
            _icon = icon;
        }
    }
    // The reused row shows this goods' item and count.
    if (_icon != nullptr) {
        _icon->updateBaseInfo(itemId, g.getNum());
    }
    if (_haveSold != nullptr) {
        _haveSold->setZOrder(kSoldZOrder);
    }
    setShown(_haveSold, g.getHasSold());
    setText(_price, std::to_string(row.price()));
    ui::showFrame(_costItem, shop::rowOf(tbx::itemlistdata(), row.coinid()).itempicspec());
}

void PvpShopCell::updateEquipInfo(unsigned itemId) {
    setShown(_equipLayer, true);
    setShown(_otherDesc, false);
    setShown(_otherLayer, false);
    const std::map<PROPERTY_TYPE, float> values = Package::equipInfoByBaseId(itemId);
    int line = 0;
    // Attributes take lines in index order, and missing ones use up no line. With values for 1, 3
    // and 6 the first three lines show zb_gongji, zb_baoji and zb_shnabi, and the fourth is hidden
    // below; a fifth attribute would be dropped.
    for (int index = 0; index <= PROPERTY_DODGE && line < kLines; ++index) {
        const auto found = values.find(static_cast<PROPERTY_TYPE>(index));
        if (found == values.end()) {
            continue;
        }
        ui::showFrame(_names[line], getResByName(index));
        // Shown again explicitly, as an earlier item with fewer attributes may have hidden this
        // line.
        setShown(_names[line], true);
        setText(_nums[line], shop::attributeText(index, found->second));
        setShown(_nums[line], true);
        ++line;
    }
    for (; line < kLines; ++line) {
        setShown(_names[line], false);
        setShown(_nums[line], false);
    }
    // Other kinds keep the type name already set by updatePanelBaseInfo.
    switch (shop::rowOf(tbx::equipmentdata(), itemId).equip_type()) {
        case 1:
            setText(_itemType, "轻装");
            break;
        case 2:
            setText(_itemType, "普装");
            break;
        case 3:
            setText(_itemType, "重装");
            break;
        default:
            break;
    }
}

void PvpShopCell::lightBackground() {
    // Asked from the manager at each call, so goods sold since the last draw already count as
    // sold.
    if (!sold()) {
        ui::showFrame(_backgroundImg, "shop_kuang_anxia.png");
    }
}

void PvpShopCell::unLightBackground() {
    if (!sold()) {
        ui::showFrame(_backgroundImg, "shop_kuang_tanqi.png");
    }
}
