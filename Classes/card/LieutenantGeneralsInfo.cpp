/*
 * Lists the bonds of a line-up in a scrolling table and closes itself on request. Either initData
 * overload refills the detail rows and reloads the table, which then asks back for the row count,
 * the size and each cell. Table cells are recycled, so a row panel is built once per cell, found
 * again by its tag and refilled for each index. While open the panel holds the full event lock,
 * taken in the constructor and given back by the close button.
 */
#include "LieutenantGeneralsInfo.h"

#include "CardTeamManager.h"
#include "LieutenantGeneralsInfoCell.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/ui/UiHandlers.h"

namespace {

// Yields null for a null cell, for one without a tagged child and for a child of another type, so
// callers need a single check.
LieutenantGeneralsInfoCell* rowOfCell(engine::TableViewCell* cell) {
    return cell != nullptr ? dynamic_cast<LieutenantGeneralsInfoCell*>(
                                 cell->getChildByTag(LieutenantGeneralsInfo::kCellTag))
                           : nullptr;
}

}  // namespace

LieutenantGeneralsInfo::LieutenantGeneralsInfo()
    : _members{"LieutenantGeneralsInfo.cpp", {ZOV_MEMBER("tableLayer", _tableLayer)}} {
    // Paired with the EVENT_LOCK_NORMAL in buttonCallback; a new way of closing the panel has to
    // restore the mode as well.
    setEventLockMode(EVENT_LOCK_ALL);
}

LieutenantGeneralsInfo::~LieutenantGeneralsInfo() {
    // The table holds plain pointers to this panel as source and delegate. They are cut before the
    // release, because another owner could keep the table alive longer than the panel.
    if (_table != nullptr) {
        _table->setDataSource(nullptr);
        _table->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_table);
}

bool LieutenantGeneralsInfo::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LieutenantGeneralsInfo::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &LieutenantGeneralsInfo::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void LieutenantGeneralsInfo::onCreate() {
    CCBIPanel::onCreate();
    // The table becomes a sibling of the layer, not its child, so the layer must already have a
    // parent. A repeated call keeps the first table.
    if (_table != nullptr || _tableLayer == nullptr || _tableLayer->getParent() == nullptr) {
        return;
    }
    engine::TableView* table = engine::TableView::create(this, _tableLayer->getContentSize());
    if (table == nullptr) {
        return;
    }
    ui::setRetained(_table, table);
    table->setDirection(engine::ScrollView::VERTICAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    // The anchor is made to count and set to the lower left corner, so the position copied from
    // the layer places that corner of the table.
    table->ignoreAnchorPointForPosition(false);
    table->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    table->setTableDelegate(this);
    table->setPosition(_tableLayer->getPosition());
    _tableLayer->getParent()->addChild(table);
}

void LieutenantGeneralsInfo::initData() {
    CardTeamManager* teams = CardTeamManager::instance();
    const int team = teams->getCurSelectedTeam();
    _details.clear();
    getRelationData()->fillRelationDetailInfo(teams->getMainCardVect(team), teams->getAllCardVect(),
                                              teams->getAssistCardIDVect(team), _details);
    reload();
}

void LieutenantGeneralsInfo::initData(const std::vector<card::CardBaseInfo>& mains,
                                      const std::vector<card::CardBaseInfo>& assists) {
    // Only the base ids are passed on as the assistant list, in the order of the cards and with
    // repeats kept.
    std::vector<uint32_t> assistIds;
    for (const card::CardBaseInfo& assist : assists) {
        assistIds.push_back(assist.baseid());
    }
    _details.clear();
    getRelationData()->fillRelationDetailInfo(mains, assists, assistIds, _details);
    reload();
}

void LieutenantGeneralsInfo::reload() {
    // Before the table exists the rows simply wait in the detail list.
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void LieutenantGeneralsInfo::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr || node->getTag() != 1) {
        return;
    }
    // Removal may drop the last reference while this method is still running. The extra retain,
    // handed to the autorelease pool, delays destruction until after the return.
    retain();
    autorelease();
    setEventLockMode(EVENT_LOCK_NORMAL);
    removeFromParentAndCleanup(true);
}

engine::Size LieutenantGeneralsInfo::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned LieutenantGeneralsInfo::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(_details.size());
}

engine::TableViewCell* LieutenantGeneralsInfo::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A recycled cell still carries its row from an earlier index; a fresh one has none and gets
    // it below.
    engine::TableViewCell* cell = table != nullptr ? table->dequeueCell() : nullptr;
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (cell == nullptr) {
            return nullptr;
        }
    }
    LieutenantGeneralsInfoCell* row = rowOfCell(cell);
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<LieutenantGeneralsInfoCell>();
        if (row == nullptr) {
            // Without a row panel the bare cell is still returned, and the highlight handlers pass
            // over it.
            return cell;
        }
        row->setTag(kCellTag);
        cell->addChild(row);
    }
    // Guards the access should the table ask for an index beyond the current details; the row then
    // keeps its content.
    if (idx < _details.size()) {
        row->updateCell(_details[idx]);
    }
    return cell;
}

void LieutenantGeneralsInfo::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    engine::EngineLog::log("check idx:%d", cell != nullptr ? static_cast<int>(cell->getIdx()) : -1);
}

void LieutenantGeneralsInfo::tableCellHighlight(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    // The name shows only while the row is held: the unhighlight handler below is the counterpart
    // and must hide what this one shows.
    if (LieutenantGeneralsInfoCell* row = rowOfCell(cell)) {
        row->setNameLabelShow(true);
    }
}

void LieutenantGeneralsInfo::tableCellUnhighlight(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (LieutenantGeneralsInfoCell* row = rowOfCell(cell)) {
        row->setNameLabelShow(false);
    }
}
