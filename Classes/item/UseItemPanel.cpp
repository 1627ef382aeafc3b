#include "UseItemPanel.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "CreateName.h"
#include "GuiManager.h"
#include "ItemBagPanel.h"
#include "ItemBtnsPanel.h"
#include "ItemPanels.h"
#include "Package.h"
#include "SingleItemIcon.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "zObject.h"

namespace {

std::string plainFloat(PROPERTY_TYPE /*type*/, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}

void repeatWhileHeld(engine::Node* button) {
    if (auto* control = dynamic_cast<engine::ControlButton*>(button)) {
        control->setLongTouchMode(true);
    }
}

}  // namespace

void closeItemPopup(engine::Node* popup) {
    popup->retain();
    popup->removeFromParent();
    if (ItemBtnsPanel* bar = ZovGuiManager::getPanel<ItemBtnsPanel>()) {
        bar->clickClose();
    }
    if (ItemBagPanel* bag = ZovGuiManager::getPanel<ItemBagPanel>()) {
        bag->resetSelectPanelState();
    }
    if (EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>()) {
        list->resetSelectPanelState();
    }
    popup->release();
}

UseItemPanel::UseItemPanel()
    : _members{"UseItemPanel.cpp",
               {
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("itemDesc", _itemDesc),
                   ZOV_MEMBER("useNum", _useNum),
                   ZOV_MEMBER("hasNum", _hasNum),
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
                   ZOV_MEMBER("addBtn", _addBtn),
                   ZOV_MEMBER("plusBtn", _plusBtn),
                   ZOV_MEMBER("equipLayer", _equipLayer),
                   ZOV_MEMBER("otherLayer", _otherLayer),
                   ZOV_MEMBER("adjustIconLayer", _adjustIconLayer),
                   ZOV_MEMBER("qualityFrame", _qualityFrame),
                   ZOV_MEMBER("forgeLevel", _forgeLevel),
               }} {}

UseItemPanel::~UseItemPanel() = default;

bool UseItemPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler UseItemPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    using Button = void (UseItemPanel::*)(engine::Ref*, unsigned);
    if (target == this) {
        static const struct {
            const char* name;
            Button handler;
        } kButtons[] = {
            {"clickClose", &UseItemPanel::clickClose}, {"clickPlus", &UseItemPanel::clickPlus},
            {"clickAdd", &UseItemPanel::clickAdd},     {"clickMax", &UseItemPanel::clickMax},
            {"clickSure", &UseItemPanel::clickSure},
        };
        for (const auto& entry : kButtons) {
            if (selectorName == entry.name) {
                return engine::controlHandler(this, entry.handler);
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void UseItemPanel::onEnter() {
    CCBIPanel::onEnter();
    Package::instance()->setUseNum(1);
    refreshView();
}

void UseItemPanel::refreshView() {
    fill();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

engine::Color3B UseItemPanel::getColorByNum(int grade) {
    switch (grade) {
        case 2:
            return engine::Color3B(0, 255, 0);
        case 3:
            return engine::Color3B(0, 0, 255);
        case 4:
            return engine::Color3B(139, 0, 255);
        case 5:
            return engine::Color3B(255, 127, 0);
        default:
            return engine::Color3B(255, 255, 255);
    }
}

void UseItemPanel::updateCounts() {
    const zObject* item = item::bagItem(_itemId);
    item::setText(_useNum, item::countText(Package::instance()->getUseNum()));
    item::setText(_hasNum, item::countText(item != nullptr ? item->info.num() : 1));
}

void UseItemPanel::fill() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    updateCounts();
    repeatWhileHeld(_addBtn);
    repeatWhileHeld(_plusBtn);
    const pb::itemlistdata_data& row = item->base();
    if (row.type() == 9) {
        item::setShown(_equipLayer, true);
        item::setShown(_otherLayer, false);
        item::fillAttributePairs(_name, _num, Package::instance()->equipInfo(_itemId), plainFloat);
        const std::string icon = item::forgeIconOf(row.item_id());
        item::setShown(_forgeLevel, icon != "0.0");
        if (icon != "0.0") {
            item::setPicture(_forgeLevel, icon);
        }
    } else {
        item::setShown(_equipLayer, false);
        item::setShown(_otherLayer, true);
        item::setText(_itemDesc, row.description());
    }
    item::setItemName(_itemName, item->baseid());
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

void UseItemPanel::clickPlus() {
    Package* bag = Package::instance();
    if (bag->getUseNum() >= 2) {
        bag->setUseNum(bag->getUseNum() - 1);
        updateCounts();
    }
}

void UseItemPanel::clickAdd() {
    const zObject* item = item::bagItem(_itemId);
    Package* bag = Package::instance();
    if (item != nullptr && static_cast<int64_t>(bag->getUseNum()) < static_cast<int64_t>(item->info.num())) {
        bag->setUseNum(bag->getUseNum() + 1);
        updateCounts();
    }
}

void UseItemPanel::clickMax() {
    const zObject* item = item::bagItem(_itemId);
    if (item != nullptr) {
        Package::instance()->setUseNum(static_cast<int>(std::min<uint32_t>(item->info.num(), INT32_MAX)));
        updateCounts();
    }
}

void UseItemPanel::clickSure() {
    const zObject* item = item::bagItem(_itemId);
    if (item != nullptr) {
        if (item->baseid() == kRenameItem) {
            auto* rename = ZovGuiManager::createPanelOnly<CreateName>();
            engine::Node* top = GuiManager::instance()->getTopUILayer();
            if (rename != nullptr && top != nullptr && ZovGuiManager::getPanel<ItemBagPanel>() != nullptr) {
                rename->refreshView();
                rename->setIsChangeName(true);
                rename->updateMyName();
                top->addChild(rename);
            }
        } else {
            const int count = Package::instance()->getUseNum();
            if (count >= 1 && static_cast<int64_t>(count) <= static_cast<int64_t>(item->info.num())) {
                msg::t_Object record;
                record.set_thisid(_itemId);
                record.set_num(static_cast<uint32_t>(count));
                Package::instance()->useItem(record);
            }
        }
    }
    clickClose();
}

void UseItemPanel::clickClose() {
    closeItemPopup(this);
}
