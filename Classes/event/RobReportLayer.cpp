/*
 * Shows the stored rob reports as a vertical table that reuses its row panels while scrolling.
 * Creation lays the table over the bound background node. The table then asks this object for the
 * row count, the row size and the rows, so the rob state stays the single source and no copy of
 * the reports is kept here. The close button settles the read state before the layer leaves the
 * scene.
 */
#include "RobReportLayer.h"

#include "RobData.h"
#include "RobInfoLayer.h"
#include "RobReportCell.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

RobReportLayer::RobReportLayer() : _members{"RobReportLayer.cpp", {ZOV_MEMBER("bkgNode", _bkgNode)}} {}

RobReportLayer::~RobReportLayer() {
    // The background node the table was added to can keep it alive past this destructor, so its
    // links back to this object are cut before the reference is given up.
    if (_table != nullptr) {
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
        _table->setDelegate(nullptr);
    }
    ui::releaseRetained(_table);
}

bool RobReportLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RobReportLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &RobReportLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RobReportLayer::onCreate() {
    // A second call keeps the existing table. Without a bound background node there is no size to
    // build from, and updateLayer then does nothing.
    if (_table != nullptr || _bkgNode == nullptr) {
        return;
    }
    if (engine::TableView* table = engine::TableView::create(this, _bkgNode->getContentSize())) {
        table->setDirection(engine::ScrollView::VERTICAL);
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->ignoreAnchorPointForPosition(false);
        table->setAnchorPoint(engine::Vec2(0, 0));
        table->setTableDelegate(this);
        table->setDelegate(this);
        _bkgNode->addChild(table);
        ui::setRetained(_table, table);
    }
}

void RobReportLayer::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void RobReportLayer::updateLayer() {
    if (_table != nullptr) {
        _table->reloadData();
    }
}

engine::Size RobReportLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned RobReportLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int count = getRobData()->getRobLogInfoSize();
    // A negative size cast straight to unsigned would ask for billions of rows.
    return count > 0 ? static_cast<unsigned>(count) : 0;
}

engine::TableViewCell* RobReportLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    const int index = static_cast<int>(idx);
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell != nullptr) {
        // A reused cell normally still carries its row under kCellTag, so pointing that row at the
        // new index is enough. Any other content is cleared and a new row is built below.
        if (auto* row = dynamic_cast<RobReportCell*>(cell->getChildByTag(kCellTag))) {
            row->updateCell(index);
            return cell;
        }
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    if (RobReportCell* row = ZovGuiManager::createPanelOnly<RobReportCell>()) {
        row->setPosition(engine::Vec2(0, 0));
        cell->addChild(row, 0, kCellTag);
        row->updateCell(index);
    }
    return cell;
}

void RobReportLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    getRobData()->clearUnReadLogState();
    if (RobInfoLayer* main = ZovGuiManager::getPanel<RobInfoLayer>()) {
        main->updateReportTip();
    }
    // Leaving the parent may drop the last reference while this handler is still running; the
    // retain and autorelease pair keeps the object alive until the pool is drained.
    retain();
    autorelease();
    if (getParent() != nullptr) {
        removeFromParent();
    }
}
