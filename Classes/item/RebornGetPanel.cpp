/*
 * Shows the items of a rebirth reply in a grid. updateData stores the reply in _items, makes the
 * grid if there is none yet, then reloads it; the data-source methods answer the grid from _items.
 * The grid is built on _adjustLayer as it stands at that moment, so the layout has to be bound
 * before updateData runs.
 */
#include "RebornGetPanel.h"

#include "engine/core/EngineLog.h"
#include "engine/ui/UiHandlers.h"
#include "newmassive.pb.h"

RebornGetPanel::RebornGetPanel()
    : _members{"RebornGetPanel.cpp", {ZOV_MEMBER("adjustLayer", _adjustLayer)}} {}

RebornGetPanel::~RebornGetPanel() {
    // Setting null through the same helper that stored the grid gives up the reference the panel
    // holds.
    ui::setRetained(_gridView, static_cast<CCGridView*>(nullptr));
}

bool RebornGetPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RebornGetPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    using Button = void (RebornGetPanel::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        // The cast picks the two-argument overload, since buttonCallback also exists with an int
        // tag.
        return engine::controlHandler(this, static_cast<Button>(&RebornGetPanel::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RebornGetPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void RebornGetPanel::refreshView() {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

void RebornGetPanel::updateData(const newmassive::ResRebirth& message) {
    // The list is replaced before the reload, because numberOfCellsInGird and gridCellAtIndex read
    // it. A later message replaces the items and reuses the grid.
    _items = item::pairReturns(message.item_id(), message.item_num());
    refreshGridView();
    if (_gridView != nullptr) {
        _gridView->reloadData();
    }
}

void RebornGetPanel::refreshGridView() {
    // Keeps repeated calls from building a second grid; if none could be made, the next call tries
    // again.
    if (_gridView == nullptr) {
        ui::setRetained(_gridView, item::makeReturnsGrid(_adjustLayer, this));
    }
}

void RebornGetPanel::buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {
    buttonCallback(0);
}

void RebornGetPanel::buttonCallback(int /*tag*/) {
    removeFromParent();
}

engine::Size RebornGetPanel::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

void RebornGetPanel::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    item::fillReturnCell(cell, _items, idx);
}

unsigned RebornGetPanel::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(_items.size());
}

void RebornGetPanel::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = kCellsPerLine;
    inRow = kCellsPerLine;
}

void RebornGetPanel::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    // A null cell is logged as index -1.
    engine::EngineLog::log("gridCellTouched check idx:%d",
                           cell != nullptr ? static_cast<int>(cell->getIdx()) : -1);
}

void RebornGetPanel::gridCellTouchHighlight(CCGridView* /*grid*/, CCGridViewCell* cell,
                                            engine::Touch* /*touch*/) {
    // Press takes the items as well as the cell, while release needs only the cell.
    _touch.press(_items, cell);
}

void RebornGetPanel::gridCellTouchUnHighlight(CCGridView* /*grid*/, CCGridViewCell* cell,
                                              engine::Touch* /*touch*/) {
    _touch.release(cell);
}
