/*
 * Shows the VIP gift bags as a vertical list, one VipGiftCell per bag, and opens the purchase
 * popup from a row. VipBagPanel is the list's data source: it maps a row number to a VIP level,
 * hands the level to a pooled row and has it redraw. The row reads the bag's state from the VIP
 * store and its texts and items from the vipRight_base table. A click passes the row's level to
 * one shared BuyVipBagTips popup, which does the rest.
 */
#include "VipBagPanel.h"

#include "GemPopups.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "VarType.h"
#include "VipManager.h"
#include "ZovGuiManager.h"
#include "engine/ui/Control.h"
#include "engine/ui/UiHandlers.h"
#include "vipRight_base.pb.h"

namespace {

// Layout members are held as plain nodes, so a null one or one that is not a control is skipped.
void setEnabled(engine::Node* node, bool enabled) {
    if (auto* control = dynamic_cast<engine::Control*>(node)) {
        control->setEnabled(enabled);
    }
}

}  // namespace

VipBagPanel::VipBagPanel()
    : _members{"VipBagPanel.cpp",
               {
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
               }} {}

VipBagPanel::~VipBagPanel() {
    // Balances the setRetained in refreshTableView; the table may never have been made.
    ui::releaseRetained(_tableView);
}

bool VipBagPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void VipBagPanel::refreshTableView() {
    // The layout's "adjustLayer" only marks the list's place and size. The table is made once,
    // beside it in the same parent, and a call made before the layer is bound does nothing,
    // leaving a later call to make it.
    if (_tableView == nullptr && _adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        table->setTableDelegate(this);
        table->setPosition(_adjustLayer->getPosition());
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _adjustLayer->getParent()->addChild(table);
        ui::setRetained(_tableView, table);
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();  // the table keeps its scroll position
    }
}

int VipBagPanel::levelOfRow(unsigned row) {
    // The store keeps the bags' rows highest first; the list runs lowest first.
    const std::vector<int>& ids = VipManager::instance()->vipBagTbxIds();
    // With ids {8, 6, 4}, row 0 reads the last id, 4, and gives level 3; row 2 reads 8 and gives
    // level 7. The 1 comes off because a table row's id is its level plus one. A row past the end
    // gives level 0.
    return row < ids.size() ? ids[ids.size() - 1 - row] - 1 : 0;
}

engine::Size VipBagPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned VipBagPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(VipManager::instance()->vipBagTbxIds().size());
}

engine::TableViewCell* VipBagPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    // A reused cell still holds its row under kRowTag, so the panel is built once per cell and
    // then only refilled.
    auto* row = dynamic_cast<VipGiftCell*>(cell->getChildByTag(kRowTag));
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<VipGiftCell>();
        if (row == nullptr) {
            // The table still needs a cell, so a failed row leaves an empty one; the next use of
            // that cell tries again.
            return cell;
        }
        cell->addChild(row, 0, kRowTag);
    }
    // The level goes in first, because updateBaseInfo draws from it. Both calls are needed on
    // reuse too, as the row still shows its former bag.
    row->setVipLevel(levelOfRow(idx));
    row->updateBaseInfo();
    return cell;
}

VipGiftCell::VipGiftCell()
    : _members{"VipBagPanel.cpp",
               {
                   ZOV_MEMBER("vipNum", _vipNum),
                   ZOV_MEMBER("oriPrice", _oriPrice),
                   ZOV_MEMBER("nowPrice", _nowPrice),
                   ZOV_MEMBER("cannotGainBtn", _cannotGainBtn),
                   ZOV_MEMBER("gainBtn", _gainBtn),
                   ZOV_MEMBER("hasGainBtn", _hasGainBtn),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("award1", _awards[0]),
                   ZOV_MEMBER("award2", _awards[1]),
                   ZOV_MEMBER("award3", _awards[2]),
               }} {}

bool VipGiftCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler VipGiftCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "clickGain") {
        return engine::controlHandler(this, &VipGiftCell::clickGain);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::Size VipGiftCell::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kItemSide, kItemSide);
}

unsigned VipGiftCell::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // Counts the same parsed list that tableCellAtIndex reads, so the two agree for one level.
    return static_cast<unsigned>(bagItems().size());
}

engine::TableViewCell* VipGiftCell::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Without a table there is no pool to draw from, and a new cell is made.
    engine::TableViewCell* cell = table != nullptr ? table->dequeueCell() : nullptr;
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    const std::vector<shop::RewardEntry> items = bagItems();
    auto* icon = dynamic_cast<HeroHeader*>(cell->getChildByTag(kItemTag));
    if (icon == nullptr) {
        icon = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (icon == nullptr) {
            return cell;
        }
        cell->addChild(icon, 0, kItemTag);
    }
    // Hides the icon of a reused cell when the index lies past the list, so that it does not show
    // an old item.
    ui::setShown(icon, idx < items.size());
    if (idx < items.size()) {
        icon->setItemId(items[idx].itemId);
        icon->loadDaoJuWithId(items[idx].itemId, items[idx].count, false);
    }
    return cell;
}

std::vector<shop::RewardEntry> VipGiftCell::bagItems() const {
    // Parsed afresh on each call, so the list follows _vipLevel with nothing to invalidate. The
    // row id is the level plus one, the reverse of the step in levelOfRow.
    return shop::rewardEntries(tbx::vipRight_base().get(static_cast<unsigned>(_vipLevel + 1)).vipreward());
}

void VipGiftCell::updateBaseInfo() {
    // The two state buttons never take a click; only the gain button leads to clickGain.
    setEnabled(_hasGainBtn, false);
    setEnabled(_cannotGainBtn, false);
    // One button at most is shown: 0 locked, 1 can be bought, 2 bought. A value outside these
    // shows none.
    const int state = VipManager::instance()->getVipBagRewState(_vipLevel);
    ui::setShown(_cannotGainBtn, state == 0);
    ui::setShown(_gainBtn, state == 1);
    ui::setShown(_hasGainBtn, state == 2);

    const pb::vipRight_base_base& row = tbx::vipRight_base().get(static_cast<unsigned>(_vipLevel + 1));
    ui::setText(_vipNum, row.name());
    ui::setText(_oriPrice, std::to_string(static_cast<int>(Zov::VarType(row.pricebefore()))));
    ui::setText(_nowPrice, std::to_string(static_cast<int>(Zov::VarType(row.pricenow()))));
    // Draws up to kIcons items; a longer list is cut off there.
    shop::fillRewardIcons(_icons, _awards, kIcons, bagItems());
    // The places are just markers. Hiding them leaves the icons visible, since fillRewardIcons
    // adds those to the places' parent.
    for (engine::Node* place : _awards) {
        ui::setShown(place, false);
    }
}

void VipGiftCell::clickGain(engine::Ref* /*sender*/, unsigned /*event*/) {
    // One popup: an open one takes this row's level. One taken off the stage
    // waits in the registry until the next frame; a new one replaces it.
    BuyVipBagTips* tip = ZovGuiManager::getPanel<BuyVipBagTips>();
    // Having a parent is the test for being open: a popup found without one is on its way out and
    // must not be filled again.
    if (tip == nullptr || tip->getParent() == nullptr) {
        engine::Node* top = GuiManager::instance()->getTopUILayer();
        if (top == nullptr) {
            return;
        }
        // The second argument is true just when such a leftover was found, which asks the registry
        // for a new popup in its stead.
        tip = dynamic_cast<BuyVipBagTips*>(
            ZovGuiManager::registry()->createPanel(BuyVipBagTips::msClassTypeName, tip != nullptr));
        if (tip == nullptr) {
            return;
        }
        const engine::Size layer = top->getContentSize();
        const engine::Size size = tip->getContentSize();
        tip->setPosition((layer.width - size.width) * 0.5f, (layer.height - size.height) * 0.5f);
        // From here the popup has a parent, so a click on another row takes the short path and
        // only changes its level.
        top->addChild(tip);
    }
    // Run for a new and an already open popup alike; the level has to be set before the redraw
    // that uses it.
    tip->setVipLevel(_vipLevel);
    tip->updateBaseInfo();
}
