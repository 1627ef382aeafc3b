/*
 * Shows the bag's items of one tab in a table and puts an action bar over it for the touched row.
 * A tab sets `_itemType`, and the table's callbacks read it to count the items and to find the one
 * for each row, so it must be set before a reload. The selection is kept as an item id, since row
 * nodes are reused; `_selectPanel` only points at the row now showing that item. Tabs, entry and
 * the bag's change signal all lead to `refreshTableView`.
 */
#include "ItemBagPanel.h"

#include "ChoosePasscellInLayer.h"
#include "GuiManager.h"
#include "ItemBtnsPanel.h"
#include "ItemDrawing.h"
#include "MainFrame.h"
#include "Package.h"
#include "SingleItemPanel.h"
#include "ZovGuiManager.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/UiHandlers.h"
#include "zObject.h"

namespace {

struct Tab {
    int itemType;
    const char* normal;
    const char* pressed;
};

// Indexed by tab number, which is not the item type: tab 1 lists type 2 and tab 3 lists type 4.
// The order must match the `adjust` and `redPoint` members.
const Tab kTabTable[ItemBagPanel::kTabs] = {
    {0, "bag_quanbu_an.png", "bag_quanbu_liang.png"},
    {2, "bag_zhuangbei_an.png", "bag_zhuangbei_liang.png"},
    {3, "bag_cailiao_an.png", "bag_cailiao.png"},
    {4, "bag_hunpo_an.png", "bag_hunpo.png"},
};

}  // namespace

ItemBagPanel::ItemBagPanel()
    : _members{"ItemBagPanel.cpp",
               {
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("adjustLayerForBtns", _adjustLayerForBtns),
                   ZOV_MEMBER("noItems", _noItems),
                   ZOV_MEMBER("adjust1", _adjust[0]),
                   ZOV_MEMBER("adjust2", _adjust[1]),
                   ZOV_MEMBER("adjust3", _adjust[2]),
                   ZOV_MEMBER("adjust4", _adjust[3]),
                   ZOV_MEMBER("redPoint1", _redPoint[0]),
                   ZOV_MEMBER("redPoint2", _redPoint[1]),
                   ZOV_MEMBER("redPoint3", _redPoint[2]),
                   ZOV_MEMBER("redPoint4", _redPoint[3]),
               }} {}

ItemBagPanel::~ItemBagPanel() {
    // Buttons and table are detached before they are released, because another holder could keep
    // them alive and they would then call back into a destroyed panel.
    for (CoverBtn*& tab : _tabButtons) {
        if (tab != nullptr) {
            tab->setMyDelegate(nullptr);
        }
        ui::releaseRetained(tab);
    }
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
        ui::releaseRetained(_tableView);
    }
}

bool ItemBagPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ItemBagPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    using Button = void (ItemBagPanel::*)(engine::Ref*, unsigned);
    // The layout's own selectors end in `pressOneBtn`, whereas the cover buttons made in
    // `initCoverBtns` report to `click`, which also updates the looks of the tabs.
    if (target == this) {
        static const struct {
            const char* name;
            Button handler;
        } kButtons[] = {
            {"clickAll", &ItemBagPanel::clickAll},     {"clickEquip", &ItemBagPanel::clickEquip},
            {"clickBreak", &ItemBagPanel::clickBreak}, {"clickOther", &ItemBagPanel::clickOther},
            {"clickClose", &ItemBagPanel::clickClose},
        };
        for (const auto& entry : kButtons) {
            if (selectorName == entry.name) {
                return engine::controlHandler(this, entry.handler);
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ItemBagPanel::onEnter() {
    CCBIPanel::onEnter();
    // Set here because `refreshTableView` does not set the flag itself when it makes the table for
    // the first time.
    _rowsEntering = true;
    _enterDelay = kEnterDelay;
    refreshView();
    _enterDelay = 0.0f;
    _rowsEntering = false;
    // Connected after the first fill and dropped in `onExit`, so item changes do not reload the
    // list while the panel is off screen.
    _itemsChanged = Package::signals().itemsChanged.connect([this] { refreshTableView(); });
}

void ItemBagPanel::onExit() {
    _itemsChanged.disconnect();
    CCBIPanel::onExit();
}

void ItemBagPanel::refreshView() {
    refreshTableView();
    // The buttons must exist before `click(0)`, which sets their pressed and normal looks.
    initCoverBtns();
    click(0);
}

void ItemBagPanel::refreshTableView() {
    // The rows in view are read from their three layouts each, in one go:
    // the change watch is asked once for them all.
    const engine::FileUtils::ReadBatch reads;
    // Rows find their items by index, so the sort has to come before the reload.
    Package::instance()->sortForBag();
    if (_tableView == nullptr) {
        // Without a placed `adjustLayer` no table is made, and the next call tries again.
        if (_adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
            engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
            if (table != nullptr) {
                ui::setRetained(_tableView, table);
                table->setTableDelegate(this);
                table->setDirection(engine::ScrollView::VERTICAL);
                table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
                table->setPosition(_adjustLayer->getPosition());
                _adjustLayer->getParent()->addChild(table);
                table->reloadData();
            }
        }
    } else {
        // The flag covers this reload only, so rows made later by scrolling appear without a
        // delay.
        _rowsEntering = true;
        _enterDelay = kEnterDelay;
        _tableView->reloadData();
        _enterDelay = kEnterDelay;
        _rowsEntering = false;
    }
    updateBagRedPoints();
}

void ItemBagPanel::initCoverBtns() {
    for (int k = 0; k < kTabs; ++k) {
        engine::Node* place = _adjust[k];
        if (place == nullptr) {
            continue;
        }
        // The layout node only marks the place: it is hidden and the button stands at its
        // position. Later calls hide it again but keep the button made earlier.
        place->setVisible(false);
        if (_tabButtons[k] != nullptr || place->getParent() == nullptr) {
            continue;
        }
        CoverBtn* tab = CoverBtn::create();
        if (tab == nullptr) {
            continue;
        }
        tab->init(6 - k, kTabTable[k].normal, kTabTable[k].pressed);
        tab->setClickType(k);
        tab->setPosition(place->getPosition());
        // The z order falls from 6 for tab 0 to 3 for tab 3, so where neighbours overlap the
        // earlier tab is on top.
        place->getParent()->addChild(tab, 6 - k);
        tab->setMyDelegate(this);
        ui::setRetained(_tabButtons[k], tab);
    }
}

void ItemBagPanel::updateBagRedPoints() {
    const std::vector<bool> flags = Package::instance()->getItemRedPoint();
    bool any = false;
    for (int k = 1; k < kTabs; ++k) {
        // The flags start at tab 1. With {false, true, false} the point of tab 2 is shown, and tab
        // 0 lights up too because it stands for all of them. A missing flag counts as off.
        const bool on = static_cast<size_t>(k - 1) < flags.size() && flags[static_cast<size_t>(k - 1)];
        item::setShown(_redPoint[k], on);
        any = any || on;
    }
    item::setShown(_redPoint[0], any);
}

void ItemBagPanel::removeActionBar() {
    if (ItemBtnsPanel* bar = ZovGuiManager::getPanel<ItemBtnsPanel>()) {
        bar->removeFromParent();
    }
    // A second search by tag catches a bar that is a child here but was not the one the registry
    // gave.
    if (engine::Node* bar = getChildByTag(kBarTag)) {
        bar->removeFromParent();
    }
}

void ItemBagPanel::click(int tab) {
    if (tab < 0 || tab >= kTabs) {
        return;
    }
    CoverBtnDelegate::click(tab);
    _itemType = kTabTable[tab].itemType;
    // Clicking the current tab again reloads the list but keeps the pressed row and the bar.
    // `_currentTab` starts at -1, so the first click counts as a change. The reset comes before
    // the reload, or the new rows would still be compared with the old selection.
    if (tab != _currentTab) {
        resetSelectPanelState();
        removeActionBar();
    }
    _currentTab = tab;
    refreshTableView();
    for (int k = 0; k < kTabs; ++k) {
        if (_tabButtons[k] != nullptr) {
            if (k == tab) {
                _tabButtons[k]->setPressState();
            } else {
                _tabButtons[k]->setNormalState();
            }
        }
        if (_redPoint[k] != nullptr) {
            _redPoint[k]->setZOrder(k == tab ? kChosenRedPointZ : kOtherRedPointZ);
        }
    }
}

void ItemBagPanel::pressOneBtn(int tab) {
    if (tab < 0 || tab >= kTabs) {
        return;
    }
    _itemType = kTabTable[tab].itemType;
    if (tab != _currentTab) {
        removeActionBar();
    }
    _currentTab = tab;
    refreshTableView();
}

void ItemBagPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    clickClose();
}

void ItemBagPanel::clickClose() {
    ui::mainFrame().goBack();
}

void ItemBagPanel::resetSelectPanelState() {
    if (_selectPanel != nullptr) {
        _selectPanel->pressUpState();
    }
    _selectPanel = nullptr;
    // Id 0 stands for no selection.
    _selectItemId = 0;
}

engine::Size ItemBagPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(530.0f, 140.0f);
}

unsigned ItemBagPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // The table asks for the count on reload, which also brings the "no items" sign up to date. A
    // negative count becomes 0 before it is made unsigned.
    const int n = Package::instance()->getItemNumByPage(_itemType);
    item::setShown(_noItems, n < 1);
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

SingleItemPanel* ItemBagPanel::rowOf(engine::TableViewCell* cell) {
    return item::rowIn(cell, kWrapperTag);
}

engine::TableViewCell* ItemBagPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    const engine::FileUtils::ReadBatch reads;  // a row scrolled in: its wrapper, row and icon
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    ChoosePasscellInLayer* wrapper = nullptr;
    SingleItemPanel* row = item::wrappedRow(cell, kWrapperTag, wrapper, kRowTag);
    if (row == nullptr) {
        return cell;
    }
    // Entering rows start one after another: row 0 after 0.15 s, row 3 after 0.15 + 3 * 0.05 =
    // 0.30 s.
    wrapper->setFirstEnter(_rowsEntering,
                           _rowsEntering ? _enterDelay + 0.05f * static_cast<float>(idx) : 0.0f);
    Package* bag = Package::instance();
    const int n = bag->getItemNumByPage(_itemType);
    // The list is shown from its end: with 5 items, row 0 takes index 4 and row 4 takes index 0.
    const zObject* shown = bag->getShowItemByPageAndIndex(_itemType, n - 1 - static_cast<int>(idx));
    if (shown == nullptr) {
        return cell;
    }
    row->setItemId(shown->thisid());
    row->updateBaseInfo();
    if (shown->thisid() == _selectItemId) {
        row->pressDownState();
        _selectPanel = row;
    } else {
        // Needed because a reused row may still look pressed from the item it showed before.
        row->pressUpState();
    }
    return cell;
}

void ItemBagPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    SingleItemPanel* row = rowOf(cell);
    if (row == nullptr) {
        return;
    }
    // One bar is reused: first the child with the tag, then the registry's, and only then a new
    // one.
    auto* bar = dynamic_cast<ItemBtnsPanel*>(getChildByTag(kBarTag));
    if (bar == nullptr) {
        bar = ZovGuiManager::getPanel<ItemBtnsPanel>();
    }
    if (bar == nullptr) {
        bar =
            dynamic_cast<ItemBtnsPanel*>(GuiManager::instance()->createPanel(ItemBtnsPanel::msClassTypeName));
    }
    if (bar != nullptr) {
        if (bar->getParent() != this) {
            bar->removeFromParent();
            bar->setTag(kBarTag);
            if (_adjustLayerForBtns != nullptr) {
                bar->setPosition(_adjustLayerForBtns->getPosition());
            }
            addChild(bar);
        }
        // The id goes first, because `updatePanelStyle` looks the item up to enable the buttons.
        bar->setItemId(row->getItemId());
        bar->updatePanelStyle(ItemBtnsPanel::kBagStyle);
    }
    // The old row is released before the new one is recorded, since the reset also clears the
    // pointer and the id. Touching the same row twice therefore leaves it pressed.
    resetSelectPanelState();
    _selectPanel = row;
    row->pressDownState();
    _selectItemId = row->getItemId();
}
