/*
 * Drives one table view from a node that serves as both its data source and its delegate. initOn
 * builds the table and starts the first load; the table callbacks then take their answers from the
 * rowCount, makeRow and showRow of the subclass. The destructor takes this object out of both
 * roles before it lets go of the table.
 */
#include "FriendTableHost.h"

#include "Panel.h"
#include "PanelBinding.h"

FriendTableHost::FriendTableHost(const engine::Size& cellSize, const engine::Vec2& offset)
    : _cellSize(cellSize), _offset(offset) {}

FriendTableHost::~FriendTableHost() {
    if (_table != nullptr) {
        // The layer may still show the table: it must not call back here.
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        ui::releaseRetained(_table);
    }
}

bool FriendTableHost::initOn(engine::Node* layer) {
    if (layer == nullptr || !init()) {
        return false;
    }
    engine::TableView* table = engine::TableView::create(this, layer->getContentSize());
    if (table == nullptr) {
        return false;
    }
    table->setTableDelegate(this);
    table->setDirection(engine::ScrollView::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->setPosition(layer->getPosition() + _offset);
    layer->addChild(table);
    ui::setRetained(_table, table);
    _table->reloadData();
    return true;
}

void FriendTableHost::tableViewReloadData() {
    if (_table != nullptr) {
        _table->reloadData();
    }
}

engine::Size FriendTableHost::cellSizeForTable(engine::TableView*) {
    return _cellSize;
}

unsigned FriendTableHost::numberOfCellsInTableView(engine::TableView*) {
    return rowCount();
}

engine::TableViewCell* FriendTableHost::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    Panel* row = nullptr;
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        // When no row can be made, the cell is still returned, just empty. If it is recycled
        // later, the tag lookup finds nothing and it stays blank.
        row = makeRow();
        if (row != nullptr) {
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    } else {
        row = dynamic_cast<Panel*>(cell->getChildByTag(kRowTag));
    }
    if (row != nullptr) {
        // New and recycled cells both pass here, because a recycled row still shows its previous
        // index.
        showRow(row, idx);
    }
    return cell;
}
