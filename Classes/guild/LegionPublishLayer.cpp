/*
 * Shows a list of dungeons read from LegionData under two figures of the guild, its activity and
 * its copy count. A table asks the panel for row count, row size and row cells, and each cell
 * carries one LegionPublishCell filled by list position. Opening the panel fills it once; while it
 * is on stage, two LegionData signals fill it again. A tapped row passes its position to the
 * confirmation popup. The table exists once onCreate has found the bound background layer, so the
 * code that uses it later checks for null.
 */
#include "LegionPublishLayer.h"

#include <cstdio>

#include "GuiManager.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "LegionPublishCell.h"
#include "LegionPublishComfirmLayer.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"

namespace {

// One size serves all rows, so the table can work out positions without building a cell.
const engine::Size kRowSize(546.0f, 140.0f);

}  // namespace

LegionPublishLayer* LegionPublishLayer::showLegionPublishLayer() {
    bool added = false;
    auto* layer = dynamic_cast<LegionPublishLayer*>(guild::addCentred(msClassTypeName, &added));
    // When the list was already up, added stays false and its contents are left as they are. A
    // failed creation gives null from the cast and skips the fill as well.
    if (layer != nullptr && added) {
        layer->updateLayer();
    }
    return layer;
}

std::string LegionPublishLayer::copyCountText(uint32_t count) {
    // The unsigned count is read back as signed: 3 gives "3", while 4294967295 reads as -1 and
    // gives "0".
    const int32_t value = static_cast<int32_t>(count);
    return std::to_string(value < 0 ? 0 : value);
}

LegionPublishLayer::LegionPublishLayer()
    : _members{"legionpublishlayer",
               {ZOV_MEMBER("listBkgLayer", _listBkgLayer), ZOV_MEMBER("activeNumLabel", _activeNumLabel),
                ZOV_MEMBER("m_pPublishNum", _publishNum)}} {}

LegionPublishLayer::~LegionPublishLayer() {
    // The table holds plain pointers to this panel and can outlive it if something else still
    // retains it, so both are cleared before the panel gives up its own reference.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
}

void LegionPublishLayer::onCreate() {
    CCBIPanel::onCreate();
    // The table takes its size from the background layer, so the layout members must be bound
    // before this runs. The null check on the table keeps a second call from adding another one.
    if (_tableView == nullptr && _listBkgLayer != nullptr) {
        ui::setRetained(_tableView, engine::TableView::create(this, _listBkgLayer->getContentSize()));
        _tableView->setDirection(engine::ScrollView::VERTICAL);
        _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _tableView->ignoreAnchorPointForPosition(false);
        _tableView->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _tableView->setPosition(engine::Vec2(0.0f, 0.0f));
        _tableView->setTableDelegate(this);
        _listBkgLayer->addChild(_tableView);
    }
}

void LegionPublishLayer::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    LegionData::Signals& store = LegionData::signals();
    // Both handlers capture this, so the connections are kept only between onEnter and onExit.
    _connections.push_back(store.noticePublished.connect([this] { updateLayer(); }));
    _connections.push_back(store.copyPublished.connect([this] { updateLayer(); }));
}

void LegionPublishLayer::onExit() {
    _connections.clear();
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool LegionPublishLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LegionPublishLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                         const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &LegionPublishLayer::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LegionPublishLayer::updateLayer() {
    const Union::union_info& info = getLegionData()->getLegionInfo();
    char text[1024];
    // The activity is printed as unsigned, unlike the copy count below, which shows 0 for a value
    // that is negative when read as signed.
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(info.union_active_value()));
    guild::setText(_activeNumLabel, text);
    guild::setText(_publishNum, copyCountText(info.union_copy_num()));
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

void LegionPublishLayer::buttonCallBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    GuiManager::instance()->popPanel(this);
}

engine::Size LegionPublishLayer::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned LegionPublishLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int n = getLegionData()->getBaseBattleSize(1);
    // A negative size must not reach the cast: -1 would become 4294967295 rows.
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

engine::TableViewCell* LegionPublishLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    // A new cell gets its row panel once, under kCellTag. A reused cell already carries one, so
    // only its contents change below.
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (LegionPublishCell* row = ZovGuiManager::createPanelOnly<LegionPublishCell>()) {
            cell->addChild(row, 0, kCellTag);
        }
    }
    if (auto* row = dynamic_cast<LegionPublishCell*>(cell->getChildByTag(kCellTag))) {
        row->updateLayer(static_cast<int>(idx));
    }
    return cell;
}

void LegionPublishLayer::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell != nullptr) {
        // The cell's index is also the dungeon's position in the list, because rows are filled by
        // that same index.
        LegionPublishComfirmLayer::showLegionPublishComfirmLayer(static_cast<unsigned>(cell->getIdx()));
    }
}
