/*
 * Previews a chapter chest by following the tables: the chapter's row gives the star threshold and
 * a drop list id, the drop list gives the first item and its count, and the item's row gives the
 * picture. showChoosePassRewards opens the panel and has updateLayer fill it. The touch lock
 * follows onEnter and onExit, so it is lifted however the panel leaves the scene and not only
 * through its button.
 */
#include "ChoosePassRewards.h"

#include <cstdlib>
#include <string>

#include "GuiManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "droplistdata.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "mapcopydata.pb.h"

namespace {

TopUILayerBase* topLayer() {
    return GuiManager::instance()->getTopUILayer();
}

}  // namespace

ChoosePassRewards::ChoosePassRewards()
    : _members{"ChoosePassRewards.cpp",
               {
                   ZOV_MEMBER("itemIcon", _itemIcon),
                   ZOV_MEMBER("itemNum", _itemNum),
                   ZOV_MEMBER("starNum", _starNum),
               }} {}

ChoosePassRewards::~ChoosePassRewards() = default;

ChoosePassRewards* ChoosePassRewards::showChoosePassRewards(int32_t chapter, int32_t chest) {
    auto* preview = ZovGuiManager::registry()->showCentredOnTopLayer<ChoosePassRewards>();
    // Without a panel there is nothing to fill, and the caller gets null. An already open preview
    // is filled again for the newly asked chest.
    if (preview != nullptr) {
        preview->updateLayer(chapter, chest);
    }
    return preview;
}

uint32_t ChoosePassRewards::leadingNumber(const std::string& list) {
    size_t at = list.find_first_of("0123456789");
    // Text before the first digit is skipped unless it holds a colon: "301:1,302:1" gives 301,
    // while ":5" gives 0 because its number stands after the colon. Without any colon find returns
    // npos, which is never below the position, so "12" gives 12.
    if (at == std::string::npos || list.find(':') < at) {
        return 0;
    }
    unsigned long value = 0;
    for (; at < list.size() && list[at] >= '0' && list[at] <= '9'; ++at) {
        value = value * 10 + unsigned(list[at] - '0');
        if (value > 0xFFFFFFFFul) {
            return 0;
        }
    }
    return static_cast<uint32_t>(value);
}

void ChoosePassRewards::updateLayer(int32_t chapter, int32_t chest) {
    const pb::mapcopydata_data& row = tbx::mapcopydata(static_cast<uint32_t>(chapter));
    const uint32_t threshold = chest == 1 ? row.starnum1() : row.starnum2();
    const uint32_t drop = chest == 1 ? row.rewards1() : row.rewards2();
    if (_starNum != nullptr) {
        _starNum->setString(std::to_string(threshold));
    }
    const pb::droplistdata_listdata& list = tbx::droplistdata(drop);
    // Ids and counts are separate lists read the same way, so the first id pairs with the first
    // count: "301:1" and "5:1" show item 301 with 5.
    _item = leadingNumber(list.dropitemid());
    const uint32_t count = leadingNumber(list.dropitemnum());
    ui::showFrame(_itemIcon, tbx::itemlistdata(_item).itempicspec());
    if (_itemNum != nullptr) {
        _itemNum->setString(std::to_string(count));
    }
}

void ChoosePassRewards::onEnter() {
    CCBIPanel::onEnter();
    if (TopUILayerBase* top = topLayer()) {
        top->setEventLockMode(kLockedMode);
    }
}

void ChoosePassRewards::onExit() {
    if (TopUILayerBase* top = topLayer()) {
        // Sets the normal mode outright; the mode that was active before onEnter is not
        // remembered.
        top->setEventLockMode(kNormalMode);
    }
    CCBIPanel::onExit();
}

void ChoosePassRewards::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Removing releases this panel while its button reports.
    retain();
    // The reference taken above is given back when the pool drains, after this handler has
    // returned.
    autorelease();
    removeFromParent();
}

bool ChoosePassRewards::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ChoosePassRewards::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ChoosePassRewards::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
