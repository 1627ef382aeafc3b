/*
 * Lists the attribute bonuses that HandBookManager holds for a viewed player, together with the
 * count of active stars. updateBaseInfo writes the count and calls refreshTableView, which makes
 * the table on first use and reloads it on every call. The table then asks this object, as its
 * data source, for the row count, size and cells. Nothing is fetched here, so the store has to
 * hold the player's record before updateBaseInfo is called.
 */
#include "ViewCardStarPropAdd.h"

#include "CardStarPropAddCell.h"
#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

ViewCardStarPropAdd::ViewCardStarPropAdd()
    : _members{"ViewCardStarPropAdd.cpp",
               {ZOV_MEMBER("adjustLayer", _adjustLayer), ZOV_MEMBER("num", _num)}} {}

ViewCardStarPropAdd::~ViewCardStarPropAdd() {
    ui::releaseRetained(_tableView);
}

bool ViewCardStarPropAdd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ViewCardStarPropAdd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                          const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ViewCardStarPropAdd::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ViewCardStarPropAdd::updateBaseInfo() {
    ui::setText(_num, std::to_string(HandBookManager::instance()->getOthersActiveStarNum()));
    refreshTableView();
}

void ViewCardStarPropAdd::refreshTableView() {
    // Made once, and only when the layout has bound the placeholder inside a parent. The table
    // takes the placeholder's size and position and becomes its sibling; with the anchor at (0, 0)
    // its lower left corner lands on that position.
    if (_tableView == nullptr && _adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
        if (engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize())) {
            ui::setRetained(_tableView, table);
            table->setTableDelegate(this);
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->ignoreAnchorPointForPosition(false);
            table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            table->setPosition(_adjustLayer->getPosition());
            _adjustLayer->getParent()->addChild(table);
        }
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

engine::Size ViewCardStarPropAdd::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned ViewCardStarPropAdd::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int rows = HandBookManager::instance()->getOthersActiveAddPropNum();
    // A negative count would turn into a huge unsigned one, so it is reported as no rows.
    return rows > 0 ? static_cast<unsigned>(rows) : 0u;
}

engine::TableViewCell* ViewCardStarPropAdd::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (CardStarPropAddCell* row = ZovGuiManager::createPanelOnly<CardStarPropAddCell>()) {
            row->setTag(kCellTag);
            cell->addChild(row);
        }
    }
    // A reused cell already carries its row, found again by tag; a cell whose row could not be
    // built stays blank. The index is set first because updateBaseInfo is given only the mode.
    if (auto* row = dynamic_cast<CardStarPropAddCell*>(cell->getChildByTag(kCellTag))) {
        row->setCurrentindex(static_cast<int>(idx));
        row->updateBaseInfo(CardStarPropAddCell::kViewedPlayer);
    }
    return cell;
}
