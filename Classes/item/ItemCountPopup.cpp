/*
 * Steps a count for one bag stack and leaves its storage and display to the derived pop-up. Each
 * button reads count(), bounds it, writes it with setCount() and then calls showCounts() to
 * redraw. The item id must be set before the buttons or showIcon are used, because the stack is
 * looked up by it on each call. Closing goes through closeItemPopup, which also resets the panels
 * behind the pop-up.
 */
#include "ItemCountPopup.h"

#include <algorithm>
#include <climits>

#include "ItemBagPanel.h"
#include "ItemBtnsPanel.h"
#include "ItemPanels.h"
#include "SingleItemIcon.h"
#include "ZovGuiManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "zObject.h"

// The extra reference keeps the pop-up alive after it leaves its parent, which matters because
// clickClose passes the very object whose method is running. Each of the three panels may be
// absent and is then skipped.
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

// These members sit in a table of their own, `_shared`. The names count from 1 and the slots from
// 0, so "name6" fills `_name[5]`, the last of the kAttributePairs slots.
ItemCountPopup::ItemCountPopup(const char* source)
    : _shared{source,
              {
                  ZOV_MEMBER("itemName", _itemName),
                  ZOV_MEMBER("hasNum", _hasNum),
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
                  ZOV_MEMBER("qualityFrame", _qualityFrame),
                  ZOV_MEMBER("adjustIconLayer", _adjustIconLayer),
              }} {}

ItemCountPopup::~ItemCountPopup() = default;

bool ItemCountPopup::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _shared.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ItemCountPopup::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    using Button = void (ItemCountPopup::*)(engine::Ref*, unsigned);
    if (target == this) {
        // The Button type of the field selects the two-argument overloads. They go on through
        // button(), where the pointer to the virtual clickSure reaches the derived class's
        // version.
        static const struct {
            const char* name;
            Button handler;
        } kButtons[] = {
            {"clickClose", &ItemCountPopup::clickClose}, {"clickPlus", &ItemCountPopup::clickPlus},
            {"clickAdd", &ItemCountPopup::clickAdd},     {"clickMax", &ItemCountPopup::clickMax},
            {"clickSure", &ItemCountPopup::clickSure},
        };
        for (const auto& entry : kButtons) {
            if (selectorName == entry.name) {
                return engine::controlHandler(this, entry.handler);
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ItemCountPopup::clickClose() {
    closeItemPopup(this);
}

void ItemCountPopup::clickPlus() {
    // Testing for 2 rather than 1 keeps the result at 1 or more: 2 becomes 1, and 1 stays.
    if (count() >= 2) {
        setCount(count() - 1);
        showCounts();
    }
}

void ItemCountPopup::clickAdd() {
    const zObject* item = item::bagItem(_itemId);
    // Both sides are widened to int64_t so that signed and unsigned values compare correctly. The
    // stack is fetched anew on each press, so a changed `num` takes effect at once: with 5 in the
    // stack, 4 becomes 5 and 5 stays. A stack that is gone leaves the count as it was.
    if (item != nullptr && static_cast<int64_t>(count()) < static_cast<int64_t>(item->info.num())) {
        setCount(count() + 1);
        showCounts();
    }
}

void ItemCountPopup::clickMax() {
    const zObject* item = item::bagItem(_itemId);
    if (item != nullptr) {
        // `num` is capped at INT32_MAX before the cast, as a larger value would not fit in the int
        // that setCount takes.
        setCount(static_cast<int>(std::min<uint32_t>(item->info.num(), INT32_MAX)));
        showCounts();
    }
}

void ItemCountPopup::repeatWhileHeld() {
    for (engine::Node* button : {_addBtn, _plusBtn}) {
        // The cast skips a button that the layout did not bind or that is no ControlButton.
        if (auto* control = dynamic_cast<engine::ControlButton*>(button)) {
            control->setLongTouchMode(true);
        }
    }
}

void ItemCountPopup::showIcon() {
    if (_adjustIconLayer == nullptr) {
        return;
    }
    // The icon is found again by its tag, so a repeated call updates the same icon with the
    // current `_itemId` instead of stacking another.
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
