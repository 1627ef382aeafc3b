/*
 * Shows one reward box with its day, price, VIP level and up to five items, and lets the player
 * buy it. onCreate puts a hidden item header at each slot; updateLayer then fills the headers from
 * the box's drop list and remembers the box number. It has to run before the buy button is used,
 * because clickBuy passes that number to the sign-in store. The event lock is held from enter to
 * exit.
 */
#include "CheckinBox.h"

#include <cstdint>
#include <vector>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CheckinDrawing.h"
#include "CheckinManager.h"
#include "CheicinVIP.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "checkin_box.pb.h"
#include "droplistdata.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

namespace {

using checkin::resolveButton;
using checkin::showPopup;
using checkin::tagOf;
using checkin::textf;

}  // namespace

CheckinBox::CheckinBox()
    : _members{"CheckinBox.cpp",
               {
                   ZOV_MEMBER("m_pDayLabel", _dayLabel),
                   ZOV_MEMBER("m_pPriceTag", _priceTag),
                   ZOV_MEMBER("m_pVipLabel", _vipLabel),
                   ZOV_MEMBER("m_pRewardLayer1", _rewardLayer[0]),
                   ZOV_MEMBER("m_pRewardLayer2", _rewardLayer[1]),
                   ZOV_MEMBER("m_pRewardLayer3", _rewardLayer[2]),
                   ZOV_MEMBER("m_pRewardLayer4", _rewardLayer[3]),
                   ZOV_MEMBER("m_pRewardLayer5", _rewardLayer[4]),
                   ZOV_MEMBER("m_pBuyBtn", _buyBtn),
               }} {}

CheckinBox::~CheckinBox() {
    // The headers are created in code and retained in onCreate, outside the _members table, so
    // they are released here.
    for (HeroHeader*& header : _headers) {
        ui::releaseRetained(header);
    }
}

bool CheckinBox::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CheckinBox::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (engine::ControlHandler handler = resolveButton(this, target, selectorName)) {
        return handler;
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CheckinBox::onCreate() {
    CCBIPanel::onCreate();
    for (int k = 0; k < kSlots; ++k) {
        engine::Node* slot = _rewardLayer[k];
        // A slot missing from the layout leaves its header null, and updateLayer passes over it.
        if (slot == nullptr || slot->getParent() == nullptr) {
            continue;
        }
        if (HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            header->setPosition(slot->getPosition());
            // The slot only marks a position and is hidden below. The header goes to the slot's
            // parent because a child of a hidden node would not be drawn.
            slot->getParent()->addChild(header);
            header->setButtonLongTouch(true);
            header->setVisible(false);
            ui::setRetained(_headers[k], header);
        }
        slot->setVisible(false);
    }
}

void CheckinBox::onEnter() {
    CCBIPanel::onEnter();
    alleventlock();
}

void CheckinBox::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

void CheckinBox::updateLayer(int box) {
    _box = box;
    const pb::checkin_box_box& row = tbx::checkin_box(static_cast<unsigned>(box));
    ui::setText(_dayLabel, std::to_string(row.day()));
    ui::setText(_priceTag, std::to_string(row.gem()));
    ui::setText(_vipLabel, textf("V特权%d以上可额外购买一次", static_cast<int>(row.vip())));
    const pb::droplistdata_listdata& drop = tbx::droplistdata(row.dropid());
    // Items and counts are matched by index, so empty places must be kept. Items "101;;103" with
    // counts "2;;5" pair 103 with 5 at index 2; dropping the gap from just one list would shift
    // its later entries.
    const std::vector<std::string> entries = tbx::listItemsKeepingPlaces(drop.dropitemid(), ';');
    const std::vector<std::string> counts = tbx::listItemsKeepingPlaces(drop.dropitemnum(), ';');
    // One entry a slot: entries past the fifth are not shown.
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kSlots); ++i) {
        HeroHeader* header = _headers[i];
        if (header == nullptr) {
            continue;
        }
        header->setVisible(true);
        // An empty entry or one without a count loads no item, so counts[i] is not read past its
        // end.
        if (i < counts.size() && !entries[i].empty()) {
            // The entry's leading number is its first "," part.
            const uint32_t id = tbx::itemUnsigned(entries[i]);
            header->loadDaoJuWithId(id, tbx::itemInt(counts[i]), false);
            header->setItemId(id);
        }
    }
}

void CheckinBox::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        // The purchase comes before the removal because clickBuy still reads _box, and removing
        // the panel may free it.
        clickBuy();
        removeFromParent();
    } else if (tag == 2) {
        removeFromParent();
    }
}

void CheckinBox::clickBuy() {
    // Without a main character the level counts as 0, so the store is still asked.
    const uint32_t vip = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
    // Zero ends the click with no popup. Any other result is the level handed to the VIP popup.
    const uint32_t needed = CheckinManager::instance()->buyBox(_box, vip);
    if (needed == 0) {
        return;
    }
    if (CheicinVIP* popup = showPopup<CheicinVIP>()) {
        popup->initLayerByData(static_cast<int>(needed));
    }
}
