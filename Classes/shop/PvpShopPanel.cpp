/*
 * Runs a scrolling goods list whose row count, item ids and sold state come from PvpShopManager,
 * while the panel keeps just the widgets. Entering requests the shop, draws what the manager holds
 * at that moment, then redraws on each reply until onExit cuts the connections. The table calls
 * back into the panel for its cells, and each cell carries a PvpShopCell under kRowTag. A touch
 * hands that row's item id to touchGoods, which opens the buy panel as a child of this one.
 */
#include "PvpShopPanel.h"

#include "GuiManager.h"
#include "MainFrame.h"
#include "Package.h"
#include "PvpHintLayer.h"
#include "PvpItemBuy.h"
#include "PvpShopCell.h"
#include "PvpShopManager.h"
#include "ShopDrawing.h"
#include "engine/ui/UiHandlers.h"

PvpShopPanel::PvpShopPanel()
    : _members{"PvpShopPanel.cpp",
               {
                   ZOV_MEMBER("freshTime", _freshTime),
                   ZOV_MEMBER("num1", _num1),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
               }} {}

// Balances the retain that setRetained takes when refreshTableView builds the table.
PvpShopPanel::~PvpShopPanel() {
    ui::releaseRetained(_tableView);
}

bool PvpShopPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpShopPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickRefresh") {
        return engine::controlHandler(this, &PvpShopPanel::clickRefresh);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &PvpShopPanel::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpShopPanel::onEnter() {
    CCBIPanel::onEnter();
    PvpShopManager::instance()->sendReqShopInfoMsg();
    refreshView();
    // Both connections last from onEnter to onExit, so a reply that comes in while the panel is
    // off screen does not call through the captured pointer.
    _replies = PvpShopManager::signals().replyArrived.connect([this] {
        updateBaseInfo();
        refreshTableView();
    });
    _moneyShort = PvpShopManager::signals().moneyShort.connect(
        [] { PvpHintLayer::showPvpHintLayer(PvpHintLayer::kMoneyShort, 0); });
}

void PvpShopPanel::onExit() {
    _replies.disconnect();
    _moneyShort.disconnect();
    CCBIPanel::onExit();
}

void PvpShopPanel::refreshView() {
    updateBaseInfo();
    refreshTableView();
}

void PvpShopPanel::updateBaseInfo() {
    shop::showRefreshTime(_freshTime);
    shop::setText(_num1, std::to_string(Package::instance()->checkItemNum(PvpShopManager::kArenaMedals)));
}

// The table is built on the first call that finds _adjustLayer attached to a parent, because it is
// added as that layer's sibling with the same size, anchor and position. Until then a call does
// nothing and a later refresh tries again. Once the table exists, a call just reloads it.
void PvpShopPanel::refreshTableView() {
    if (_tableView == nullptr) {
        if (_adjustLayer == nullptr || _adjustLayer->getParent() == nullptr) {
            return;
        }
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        table->setTableDelegate(this);
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->setAnchorPoint(_adjustLayer->getAnchorPoint());
        table->setPosition(_adjustLayer->getPosition());
        _adjustLayer->getParent()->addChild(table);
        ui::setRetained(_tableView, table);
    }
    _tableView->reloadData();
}

unsigned PvpShopPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(PvpShopManager::instance()->getShopItemNum());
}

engine::Size PvpShopPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(528.0f, 196.0f);
}

engine::TableViewCell* PvpShopPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    // A recycled cell still carries the row of an earlier index, so the row is looked up by tag
    // and created when missing. The item id has to be set again on each call for the same reason.
    auto* row = dynamic_cast<PvpShopCell*>(cell->getChildByTag(kRowTag));
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<PvpShopCell>();
        // The cell goes back without a row; the highlight and touch handlers then find nothing
        // under the tag and ignore it.
        if (row == nullptr) {
            return cell;
        }
        cell->addChild(row, 0, kRowTag);
    }
    row->setItemId(PvpShopManager::instance()->getItemIdByIndex(static_cast<int>(idx)));
    row->updatePanelBaseInfo();
    return cell;
}

void PvpShopPanel::tableCellHighlight(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (auto* row = dynamic_cast<PvpShopCell*>(cell->getChildByTag(kRowTag))) {
        row->lightBackground();
    }
}

void PvpShopPanel::tableCellUnhighlight(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (auto* row = dynamic_cast<PvpShopCell*>(cell->getChildByTag(kRowTag))) {
        row->unLightBackground();
    }
}

void PvpShopPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (const auto* row = dynamic_cast<PvpShopCell*>(cell->getChildByTag(kRowTag))) {
        touchGoods(row->getItemId());
    }
}

void PvpShopPanel::touchGoods(uint64_t itemId) {
    // The goods are looked up again at touch time, so an item that has left the shop or been sold
    // since the row was drawn opens nothing.
    const PvpBuyItemData* goods = PvpShopManager::instance()->getPvpItemByItemId(itemId);
    if (goods == nullptr || goods->getHasSold()) {
        return;
    }
    auto* buy = dynamic_cast<PvpItemBuy*>(GuiManager::instance()->createPanel(PvpItemBuy::msClassTypeName));
    if (buy == nullptr) {
        return;
    }
    // Both ids go in before updatePanelBaseInfo, which takes no arguments and so cannot be told
    // the item itself.
    buy->setShopId(static_cast<uint32_t>(goods->getShopId()));
    buy->setItemId(goods->getItemId());
    buy->updatePanelBaseInfo();
    // The panel handed back may already have a parent. It is detached from a different one before
    // being added, and left in place when it is already here.
    if (buy->getParent() != this) {
        buy->removeFromParent();
        addChild(buy);
    }
}

void PvpShopPanel::clickRefresh(engine::Ref* /*sender*/, unsigned /*event*/) {
    PvpHintLayer::showPvpHintLayer(PvpHintLayer::kRefreshShop, 0);
}

void PvpShopPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchTo("PvpMain", false);
}
