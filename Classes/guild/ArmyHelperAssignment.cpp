/*
 * Builds the slot table on the dispatch page and serves as its data source and delegate. Cells are
 * reused while the table scrolls, so each request for a cell rewrites the row from its slot index.
 */
#include "ArmyHelperAssignment.h"

#include "ArmyHelperAssignmentcell.h"
#include "PanelBinding.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"

namespace {

const engine::Size kRowSize(589.0f, 125.0f);
const engine::Vec2 kTableOffset(43.0f, 110.0f);

}  // namespace

ArmyHelperAssignment* ArmyHelperAssignment::createArmyAssignment(engine::Layer* page) {
    if (page == nullptr) {
        return nullptr;
    }
    auto* list = new ArmyHelperAssignment();
    // A failed init is deleted directly, as the list has not yet been handed to the autorelease
    // pool.
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    ui::setRetained(list->_tableView, engine::TableView::create(list, page->getContentSize()));
    const engine::Vec2 at = page->getPosition();
    // The offset is subtracted: a page at (100, 200) puts the table at (57, 90).
    list->_tableView->setPosition(engine::Vec2(at.x - kTableOffset.x, at.y - kTableOffset.y));
    list->_tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    list->_tableView->setTableDelegate(list);
    page->addChild(list->_tableView);
    return list;
}

ArmyHelperAssignment::~ArmyHelperAssignment() {
    // The table is a child of the page and may outlive this list, so its pointers back are cleared
    // before the release.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
}

void ArmyHelperAssignment::tableViewReloadData() {
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

engine::Size ArmyHelperAssignment::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned ArmyHelperAssignment::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return kSlotCount;
}

engine::TableViewCell* ArmyHelperAssignment::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        // A reused cell already carries its row. If the panel cannot be made, the cell stays empty
        // and the cast below skips it.
        if (ArmyHelperAssignmentcell* row = ZovGuiManager::createPanelOnly<ArmyHelperAssignmentcell>()) {
            cell->addChild(row, 0, kCellTag);
        }
    }
    if (auto* row = dynamic_cast<ArmyHelperAssignmentcell*>(cell->getChildByTag(kCellTag))) {
        // The index comes first, since both calls after it read the slot from it.
        row->setCurrentindex(static_cast<int>(idx));
        row->updateBaseInfo();
        row->setTime();
    }
    return cell;
}
