/*
 * Shows the rows of a data table as a scrolling list and passes the text of a touched row to a
 * panel. init copies the rows into an ordered map before it builds the table view, which then
 * calls back into this object for the cell size, the count and the cells. Drawing and touching
 * both resolve a cell index through commandAt, so the text shown and the text written come from
 * the same entry. A touch does nothing but log until setGMPanel has supplied a panel.
 */
#include "GMTableView.h"

#include <iterator>

#include "GmPanel.h"
#include "TableCatalogue.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "gm_code.pb.h"

namespace {
constexpr int kTableZ = 10;
}  // namespace

GMTableView::GMTableView() {
    engine::EngineLog::log("GMTableView");
}

GMTableView* GMTableView::create() {
    auto* list = new GMTableView();
    // Deleted directly because autorelease has not been called yet; the destructor copes with an
    // init that stopped before the table view existed.
    if (!list->init()) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

GMTableView::~GMTableView() {
    // The table view was given this object as data source and delegate, so both are cleared before
    // the base destructors run.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
}

bool GMTableView::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    for (const pb::gm_code_gmCode& row : tbx::gm_code().datas()) {
        // Id 1 becomes key 0; an id of 0 would wrap round to key -1 and sort first.
        _commands.emplace(static_cast<int32_t>(row.id() - 1u), GMCommandTips(row.name(), row.gmcode()));
    }
    const bool tall = engine::Director::getInstance()->getVisibleSize().height > 960.0f;
    _tableView = engine::TableView::create(this, engine::Size(kCellWidth, tall ? 750.0f : 550.0f));
    _tableView->setTableDelegate(this);
    _tableView->setDirection(engine::ScrollView::VERTICAL);
    _tableView->setPosition(0.0f, 0.0f);
    _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    addChild(_tableView, kTableZ);
    _tableView->reloadData();
    return true;
}

void GMTableView::loadGMCommand() {
    _commands.emplace(0, GMCommandTips("name1", "command1command1"));
    _commands.emplace(1, GMCommandTips("name2", "command2command1"));
}

engine::Size GMTableView::cellSizeForTable(engine::TableView*) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned GMTableView::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(_commands.size());
}

// Counts entries rather than looking up a key, since ids may have gaps: ids 1, 5 and 9 give keys
// 0, 4 and 8, and idx 1 yields key 4. The bound check keeps std::next from running past the end.
const GMCommandTips* GMTableView::commandAt(unsigned idx) const {
    if (idx >= _commands.size()) {
        return nullptr;
    }
    return &std::next(_commands.begin(), static_cast<long>(idx))->second;
}

engine::TableViewCell* GMTableView::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setPosition(200.0f, 10.0f);
        cell->addChild(sprite);
        engine::LabelTTF* label = engine::LabelTTF::create("", "Arial", 40.0f);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(0.0f, 20.0f);
        label->setTag(kLabelTag);
        cell->addChild(label);
        cell->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        engine::EngineLog::log("GMTableView idx:%d", static_cast<int>(idx));
    }
    // Found by tag and filled outside the creation branch, because a reused cell still carries the
    // text of its former row.
    auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kLabelTag));
    if (const GMCommandTips* command = commandAt(idx); label != nullptr && command != nullptr) {
        label->setString(command->getName() + "    " + command->getCommand());
    }
    return cell;
}

void GMTableView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const unsigned idx = cell != nullptr ? cell->getIdx() : engine::TableViewCell::INVALID_INDEX;
    engine::EngineLog::log("GMTableView tableCellTouched idx:%d", static_cast<int>(idx));
    const GMCommandTips* command = commandAt(idx);
    if (command != nullptr && _gmPanel != nullptr) {
        _gmPanel->writeGMCommand(command->getCommand());
    }
}
