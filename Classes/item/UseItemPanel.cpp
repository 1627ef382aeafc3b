/*
 * Lets the player pick how many of a stack to use and sends that count. The count is not a field
 * here: count and setCount pass it through to Package, so the ItemCountPopup base, the labels and
 * clickSure all work on one shared value. onEnter resets it before drawing, fill draws the whole
 * panel, and updateCounts redraws just the two numbers. The item is looked up again by _itemId in
 * each step, since it may leave the bag while the panel is open.
 */
#include "UseItemPanel.h"

#include <cstdio>

#include "CreateName.h"
#include "GuiManager.h"
#include "ItemBagPanel.h"
#include "NumberCast.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "zObject.h"

namespace {

// An attribute that is no number shows 0 and one past int its bound.
std::string plainFloat(PROPERTY_TYPE /*type*/, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", Zov::heldWithin<int>(value));
    return text;
}

}  // namespace

UseItemPanel::UseItemPanel()
    : ItemCountPopup("UseItemPanel.cpp"),
      _members{"UseItemPanel.cpp",
               {
                   ZOV_MEMBER("itemDesc", _itemDesc),
                   ZOV_MEMBER("useNum", _useNum),
                   ZOV_MEMBER("forgeLevel", _forgeLevel),
               }} {}

UseItemPanel::~UseItemPanel() = default;

bool UseItemPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return ItemCountPopup::onAssignCCBMemberVariable(target, memberName, node);
}

// Looks among this panel's own names first and then the base's, the same order in which nodes are
// bound, so a name known to both gives this class's node.
engine::Node* UseItemPanel::getMember(const std::string& name) const {
    engine::Node* own = _members.find(name);
    return own != nullptr ? own : ItemCountPopup::getMember(name);
}

int UseItemPanel::count() const {
    return Package::instance()->getUseNum();
}

// Stores the count unchecked; clickSure tests the range before it sends.
void UseItemPanel::setCount(int count) {
    Package::instance()->setUseNum(count);
}

void UseItemPanel::onEnter() {
    CCBIPanel::onEnter();
    // The value in Package outlives this panel, so it has to be reset before refreshView, or the
    // label would show the count left from the last use.
    Package::instance()->setUseNum(1);
    refreshView();
}

void UseItemPanel::refreshView() {
    fill();
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

// Grades 2 to 5 give green, blue, violet and orange; any other grade, such as 0, 1 or 6, gives
// white.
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
    // A stack that is gone counts as 1 here. fill never shows that, because it returns first; it
    // can appear only when showCounts calls this directly.
    item::setText(_hasNum, item::countText(item != nullptr ? item->info.num() : 1));
}

void UseItemPanel::fill() {
    const zObject* item = item::bagItem(_itemId);
    if (item == nullptr) {
        return;
    }
    updateCounts();
    repeatWhileHeld();
    const pb::itemlistdata_data& row = item->base();
    // Rows of type 9 show attribute pairs and the others a description. Both branches set both
    // layers, so a redraw for a different kind of item leaves no old layer visible.
    if (row.type() == 9) {
        item::setShown(_equipLayer, true);
        item::setShown(_otherLayer, false);
        item::fillAttributePairs(_name, _num, Package::instance()->equipInfo(_itemId), plainFloat);
        // An icon text of "0.0" means there is no forge level to show: the node is hidden and no
        // picture is loaded.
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
    showIcon();
}

void UseItemPanel::clickSure() {
    const zObject* item = item::bagItem(_itemId);
    if (item != nullptr) {
        if (item->baseid() == kRenameItem) {
            // Stored under its name: the gateway's 2161 and 2163 find the open
            // panel by that lookup.
            auto* rename = dynamic_cast<CreateName*>(
                GuiManager::instance()->createPanel(CreateName::msClassTypeName, false));
            engine::Node* top = GuiManager::instance()->getTopUILayer();
            // The rename panel is filled and attached only if it was created, a top layer exists
            // and the bag panel is still open.
            if (rename != nullptr && top != nullptr && ZovGuiManager::getPanel<ItemBagPanel>() != nullptr) {
                rename->refreshView();
                rename->setIsChangeName(true);
                rename->updateMyName();
                top->addChild(rename);
            }
        } else {
            const int count = Package::instance()->getUseNum();
            // Both sides are widened to 64 bits, so a negative count is not turned into a huge
            // unsigned one. With 3 in the stack, counts 1 to 3 are sent; 0 or 4 sends nothing.
            if (count >= 1 && static_cast<int64_t>(count) <= static_cast<int64_t>(item->info.num())) {
                msg::t_Object record;
                record.set_thisid(_itemId);
                record.set_num(static_cast<uint32_t>(count));
                Package::instance()->useItem(record);
            }
        }
    }
    // Reached on every path, so the panel closes whether or not a request went out.
    clickClose();
}
