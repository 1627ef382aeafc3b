/*
 * Draws one item icon from a table row and reacts to a long press on it. Both updateBaseInfo
 * overloads end in fill, which on each call sets or hides the nodes it draws, so one icon can be
 * refilled for another item. The node pointers arrive from the layout through
 * onAssignCCBMemberVariable and are null until then. The long press relies on two values set apart
 * from the filling: the id from setItemId and the flag from setLongTouch.
 */
#include "SingleItemIcon.h"

#include "FragmentBadge.h"
#include "GuiManager.h"
#include "ItemDrawing.h"
#include "TableCatalogue.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "zObject.h"

SingleItemIcon::SingleItemIcon()
    : _members{"SingleItemIcon.cpp",
               {
                   ZOV_MEMBER("qualityFrame", _qualityFrame),
                   ZOV_MEMBER("itemIcon", _itemIcon),
                   ZOV_MEMBER("crackle", _crackle),
                   ZOV_MEMBER("forgeLevel", _forgeLevel),
                   ZOV_MEMBER("hasNum", _hasNum),
                   ZOV_MEMBER("longTouchBtn", _longTouchBtn),
               }} {}

SingleItemIcon::~SingleItemIcon() = default;

bool SingleItemIcon::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler SingleItemIcon::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    using Button = void (SingleItemIcon::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickLong") {
        // clickLong is overloaded, so the cast picks the two-argument form that a control event
        // calls.
        return engine::controlHandler(this, static_cast<Button>(&SingleItemIcon::clickLong));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void SingleItemIcon::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void SingleItemIcon::updateBaseInfo(uint64_t thisId) {
    const zObject* item = item::bagItem(thisId);
    if (item == nullptr) {
        return;
    }
    fill(item->baseid(), item->info.num(), true);
}

void SingleItemIcon::updateBaseInfo(unsigned itemId, int count) {
    fill(itemId, count, false);
}

void SingleItemIcon::fill(unsigned itemId, int64_t count, bool fromBag) {
    const pb::itemlistdata_data& row = tbx::itemlistdata(itemId);
    item::setPicture(_itemIcon, row.itempic());
    // An addmax of 1 hides the count in both cases. Otherwise a bag item shows it even at 1, while
    // an item given by id shows it only from 2 up: with addmax 99 and count 1, the label appears
    // for the bag item and is hidden for the other.
    const bool single = row.addmax() == 1 || (!fromBag && count < 2);
    item::setShown(_hasNum, !single);
    if (!single) {
        item::setText(_hasNum, item::countText(count));
    }
    item::setQualityFrame(_qualityFrame, itemId);
    // Hidden first, so an icon refilled from a treasure with a badge to an item without one loses
    // it.
    item::setShown(_forgeLevel, false);
    if (row.type() == 9) {
        const unsigned equipId = fromBag ? row.item_id() : itemId;
        if (equipId == 0) {
            engine::EngineLog::log("SingleItemIcon error");
        }
        const std::string icon = item::forgeIconOf(equipId);
        // The text "0.0" stands for no badge.
        if (icon != "0.0") {
            item::setShown(_forgeLevel, true);
            item::setPicture(_forgeLevel, icon);
        }
    }
    const char* crack = ui::fragmentBadgeFrame(row.type(), ui::BadgeSize::kBig);
    item::setShown(_crackle, crack != nullptr);
    item::setPicture(_crackle, crack != nullptr ? crack : "");
}

void SingleItemIcon::setLongTouch(bool on) {
    _longTouch = on;
    if (auto* button = dynamic_cast<engine::ControlButton*>(_longTouchBtn)) {
        button->setLongTouchMode(on);
    }
}

void SingleItemIcon::clickLong(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickLong();
}

void SingleItemIcon::clickLong() {
    if (_longTouch) {
        GuiManager::instance()->addItemInfoPanel(_itemId);
    }
}
