/*
 * Sells a chosen count of one bag stack. The count lives in the bag store rather than in the
 * panel: the popup base changes it through count() and setCount(), and updateSellInfo() repaints
 * the count and total from it. A full refresh also fills the price, the currency pictures and one
 * of two layers, attributes for type 9 or a description for the rest. Confirming looks the stack
 * up again and checks it before anything is sent.
 */
#include "SellItemPanel.h"

#include <cstdio>

#include "LabelDrawing.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "zObject.h"

SellItemPanel::SellItemPanel()
    : ItemCountPopup("SellItemPanel.cpp"),
      _members{"SellItemPanel.cpp",
               {
                   ZOV_MEMBER("sellPrice", _sellPrice),
                   ZOV_MEMBER("sellNum", _sellNum),
                   ZOV_MEMBER("gainNum", _gainNum),
                   ZOV_MEMBER("otherDesc", _otherDesc),
                   ZOV_MEMBER("m_pSellPicSp", _sellPicSp),
                   ZOV_MEMBER("m_pAllSellPicSp", _allSellPicSp),
               }} {}

SellItemPanel::~SellItemPanel() = default;

bool SellItemPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return ItemCountPopup::onAssignCCBMemberVariable(target, memberName, node);
}

engine::Node* SellItemPanel::getMember(const std::string& name) const {
    // This panel's own nodes are searched first, then those of the popup base.
    engine::Node* own = _members.find(name);
    return own != nullptr ? own : ItemCountPopup::getMember(name);
}

int SellItemPanel::count() const {
    return Package::instance()->getSellNum();
}

void SellItemPanel::setCount(int count) {
    Package::instance()->setSellNum(count);
}

void SellItemPanel::onEnter() {
    CCBIPanel::onEnter();
    // Set before the refresh, which shows it; otherwise the count left by an earlier sale would
    // appear.
    Package::instance()->setSellNum(1);
    refreshView();
}

void SellItemPanel::refreshView() {
    updateBaseInfo();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

std::string SellItemPanel::attributeText(PROPERTY_TYPE type, float value) {
    // With 12.37 the tenths are 123: types up to 2 show "12", the others "12.30%".
    const int64_t tenths = ui::truncatedTenths(value);
    char text[64];
    if (type <= 2) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(tenths / 10));
    } else {
        std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(tenths) / 10.0);
    }
    return text;
}

void SellItemPanel::updateBaseInfo() {
    repeatWhileHeld();
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    const pb::itemlistdata_data& row = item->base();
    item::setText(_sellPrice, std::to_string(row.sellprice()));
    // Without a currency id both pictures stay as they were.
    if (row.sellcashid() != 0) {
        const std::string& currency = tbx::itemlistdata(row.sellcashid()).itempicspec();
        item::setPicture(_sellPicSp, currency);
        item::setPicture(_allSellPicSp, currency);
    }
    updateSellInfo();
    if (row.type() == 9) {
        updateEquipInfo();
    } else {
        updateOtherItemInfo();
    }
    item::setQualityFrame(_qualityFrame, item->baseid());
    showIcon();
}

void SellItemPanel::updateSellInfo() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    const int count = Package::instance()->getSellNum();
    item::setText(_sellNum, item::countText(count));
    item::setText(_hasNum, item::countText(item->info.num()));
    // The total as the server computes it: a 32-bit product.
    const uint32_t total = item->base().sellprice() * static_cast<uint32_t>(count);
    // The limit lies below 2147483647, so a total shown in digits never turns negative in the
    // cast: 2100000000 is still written out, 2100000001 gives the word.
    item::setText(_gainNum,
                  total > kTotalShownMax ? std::string("大量") : std::to_string(static_cast<int32_t>(total)));
    item::setItemName(_itemName, item->baseid());
}

void SellItemPanel::updateOtherItemInfo() {
    item::setShown(_equipLayer, false);
    item::setShown(_otherLayer, true);
    if (const zObject* item = item::bagItem(_itemId)) {
        item::setText(_otherDesc, item->base().description());
    }
}

void SellItemPanel::updateEquipInfo() {
    item::setShown(_equipLayer, true);
    item::setShown(_otherLayer, false);
    item::fillAttributePairs(_name, _num, Package::instance()->equipInfo(_itemId), attributeText);
}

void SellItemPanel::clickSure() {
    const zObject* item = item::bagItem(_itemId);
    // The stack may have left the bag while the panel was open; then nothing is sent and the panel
    // stays.
    if (item == nullptr) {
        return;
    }
    // A nonzero owner id marks a type 9 item as worn. The refusal comes before the count check and
    // leaves the panel open.
    if (item->base().type() == 9 && item->info.ownerid() != 0) {
        notifymanager::instance()->showMsgErrorCode(kWornTreasureError, "", notifymanager::Notify2, 0.0f);
        return;
    }
    const int count = Package::instance()->getSellNum();
    // Checked again here because the stack may have shrunk since the count was chosen. Both sides
    // are widened so that a large unsigned stack size is not compared as a negative number.
    if (count < 1 || static_cast<int64_t>(count) > static_cast<int64_t>(item->info.num())) {
        return;
    }
    msg::t_Object record;
    record.set_thisid(_itemId);
    record.set_num(static_cast<uint32_t>(count));
    Package::instance()->saleItem(record);
    // Repainted before clickClose(), after which the panel may no longer be on stage.
    updateSellInfo();
    clickClose();
}
