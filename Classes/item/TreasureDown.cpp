/*
 * Shows what it costs to take off the treasure whose id Package holds as the treasure info id, and
 * carries the removal out. refreshView and press each look that item up again through
 * shownTreasure, so the price drawn and the price checked come from the bag's current item. Button
 * taps pass through buttonCallback, which reduces them to a tag for press. The dialog expects to
 * be a child of TreasureInfoPanel, because a confirmed removal closes that parent too.
 */
#include "TreasureDown.h"

#include "GuiManager.h"
#include "ItemDrawing.h"
#include "MakeMoneyTreePanel.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "TreasureInfoPanel.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "zObject.h"

namespace {

constexpr unsigned kGemItem = 1;  // the gems' picture row

// Null when the bag has no item under that id; both callers then leave without doing anything.
const zObject* shownTreasure() {
    Package* bag = Package::instance();
    return bag->getItemById(bag->getTreasureInfoId());
}

}  // namespace

TreasureDown::TreasureDown()
    : _members{"TreasureDown.cpp", {ZOV_MEMBER("m_pIconSp", _iconSp), ZOV_MEMBER("m_pNumLabel", _numLabel)}} {
}

bool TreasureDown::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TreasureDown::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &TreasureDown::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void TreasureDown::refreshView() {
    const zObject* item = shownTreasure();
    if (item == nullptr) {
        return;
    }
    const pb::equipmentdata_equipment& equip = item->equipData();
    // A non-zero downcash does two jobs: it selects coins and is itself the item row whose picture
    // is drawn. With downcash 5 and downcashnum 2000 the dialog shows row 5's picture and "2000";
    // with downcash 0 it shows the gem picture and downcashdaimond.
    const bool coins = equip.downcash() != 0;
    const uint32_t cost = coins ? equip.downcashnum() : equip.downcashdaimond();
    item::setPicture(_iconSp, tbx::itemlistdata(coins ? equip.downcash() : kGemItem).itempicspec());
    item::setText(_numLabel, std::to_string(cost));
}

void TreasureDown::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        press(node->getTag());
    }
}

void TreasureDown::press(int tag) {
    if (tag == kCancelTag) {
        removeFromParent();
        return;
    }
    if (tag != kConfirmTag) {
        return;
    }
    const zObject* item = shownTreasure();
    if (item == nullptr) {
        return;
    }
    const pb::equipmentdata_equipment& equip = item->equipData();
    const SceneMainCharacter* player = getMainCharacter();
    auto* info = dynamic_cast<TreasureInfoPanel*>(getParent());
    if (equip.downcash() != 0) {
        // A missing player counts as being short, so no request goes out without a balance to
        // compare.
        if (player == nullptr || player->getUserMoney() < equip.downcashnum()) {
            engine::Node* host = info != nullptr ? static_cast<engine::Node*>(info) : getParent();
            if (auto* tree = ZovGuiManager::createPanelOnly<MakeMoneyTreePanel>(); tree != nullptr && host) {
                const engine::Size size = host->getContentSize();
                tree->ignoreAnchorPointForPosition(false);
                tree->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                tree->setPosition(engine::Vec2(size.width / 2, size.height / 2));
                host->addChild(tree, kMoneyTreeZ);
            }
            return;
        }
    } else if (player == nullptr || player->getUserGold() < equip.downcashdaimond()) {
        GuiManager* gui = GuiManager::instance();
        Panel* hint = gui->getServices()->createGemsHint();
        if (engine::Node* top = gui->getTopUILayer(); hint != nullptr && top != nullptr) {
            top->addChild(hint, kGemsHintZ);
        }
        return;
    }
    Package::instance()->ptUnequipItem(item->thisid(), item->info.ownerid());
    // clickClose may remove the details panel and this dialog with it. The extra reference keeps
    // the object alive until its own removeFromParent has returned.
    retain();
    if (info != nullptr) {
        info->clickClose();
    }
    removeFromParent();
    release();
}
