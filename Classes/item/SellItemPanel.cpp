#include "SellItemPanel.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "Package.h"
#include "SingleItemIcon.h"
#include "TableCatalogue.h"
#include "UseItemPanel.h"
#include "ZovGuiManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "zObject.h"

SellItemPanel::SellItemPanel()
    : _members{"SellItemPanel.cpp",
               {
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("sellPrice", _sellPrice),
                   ZOV_MEMBER("sellNum", _sellNum),
                   ZOV_MEMBER("hasNum", _hasNum),
                   ZOV_MEMBER("gainNum", _gainNum),
                   ZOV_MEMBER("addBtn", _addBtn),
                   ZOV_MEMBER("plusBtn", _plusBtn),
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
                   ZOV_MEMBER("otherDesc", _otherDesc),
                   ZOV_MEMBER("qualityFrame", _qualityFrame),
                   ZOV_MEMBER("adjustIconLayer", _adjustIconLayer),
                   ZOV_MEMBER("m_pSellPicSp", _sellPicSp),
                   ZOV_MEMBER("m_pAllSellPicSp", _allSellPicSp),
               }} {}

SellItemPanel::~SellItemPanel() = default;

bool SellItemPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SellItemPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    using Button = void (SellItemPanel::*)(engine::Ref*, unsigned);
    if (target == this) {
        static const struct {
            const char* name;
            Button handler;
        } kButtons[] = {
            {"clickClose", &SellItemPanel::clickClose}, {"clickPlus", &SellItemPanel::clickPlus},
            {"clickAdd", &SellItemPanel::clickAdd},     {"clickMax", &SellItemPanel::clickMax},
            {"clickSure", &SellItemPanel::clickSure},
        };
        for (const auto& entry : kButtons) {
            if (selectorName == entry.name) {
                return engine::controlHandler(this, entry.handler);
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SellItemPanel::onEnter() {
    CCBIPanel::onEnter();
    Package::instance()->setSellNum(1);
    refreshView();
}

void SellItemPanel::refreshView() {
    updateBaseInfo();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

std::string SellItemPanel::attributeText(PROPERTY_TYPE type, float value) {
    const int tenths = static_cast<int>(value * 10.0f);
    char text[64];
    if (type <= 2) {
        std::snprintf(text, sizeof text, "%d", tenths / 10);
    } else {
        std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(tenths) / 10.0);
    }
    return text;
}

void SellItemPanel::updateBaseInfo() {
    for (engine::Node* button : {_addBtn, _plusBtn}) {
        if (auto* control = dynamic_cast<engine::ControlButton*>(button)) {
            control->setLongTouchMode(true);
        }
    }
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    const pb::itemlistdata_data& row = item->base();
    item::setText(_sellPrice, std::to_string(row.sellprice()));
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
    if (_adjustIconLayer != nullptr) {
        auto* icon = dynamic_cast<SingleItemIcon*>(_adjustIconLayer->getChildByTag(kIconTag));
        if (icon == nullptr) {
            icon = ZovGuiManager::createPanelOnly<SingleItemIcon>();
            if (icon != nullptr) {
                _adjustIconLayer->addChild(icon, 0, kIconTag);
            }
        }
        if (icon != nullptr) {
            icon->updateBaseInfo(_itemId);
        }
    }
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

void SellItemPanel::clickPlus() {
    Package* bag = Package::instance();
    if (bag->getSellNum() >= 2) {
        bag->setSellNum(bag->getSellNum() - 1);
        updateSellInfo();
    }
}

void SellItemPanel::clickAdd() {
    const zObject* item = item::bagItem(_itemId);
    Package* bag = Package::instance();
    if (item != nullptr && static_cast<int64_t>(bag->getSellNum()) < static_cast<int64_t>(item->info.num())) {
        bag->setSellNum(bag->getSellNum() + 1);
        updateSellInfo();
    }
}

void SellItemPanel::clickMax() {
    const zObject* item = item::bagItem(_itemId);
    if (item != nullptr) {
        Package::instance()->setSellNum(static_cast<int>(std::min<uint32_t>(item->info.num(), INT32_MAX)));
        updateSellInfo();
    }
}

void SellItemPanel::clickSure() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    if (item->base().type() == 9 && item->info.ownerid() != 0) {
        notifymanager::instance()->showMsgErrorCode(kWornTreasureError, "", notifymanager::Notify2, 0.0f);
        return;
    }
    const int count = Package::instance()->getSellNum();
    if (count < 1 || static_cast<int64_t>(count) > static_cast<int64_t>(item->info.num())) {
        return;
    }
    msg::t_Object record;
    record.set_thisid(_itemId);
    record.set_num(static_cast<uint32_t>(count));
    Package::instance()->saleItem(record);
    updateSellInfo();
    clickClose();
}

void SellItemPanel::clickClose() {
    closeItemPopup(this);
}
