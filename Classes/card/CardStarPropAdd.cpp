/*
 * Shows the total of active stars and one table row for each category that carries a bonus.
 * Entering the scene runs updateBaseInfo, which sets the number, builds the table on first need
 * and reloads it; the table then calls back into this panel for row count, row size and cells.
 * Both figures come from HandBookManager at that moment, so later changes appear only after
 * another updateBaseInfo.
 */
#include "CardStarPropAdd.h"

#include <algorithm>

#include "CardStarDrawing.h"
#include "CardStarPropAddCell.h"
#include "HandBookManager.h"
#include "LabelDrawing.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

namespace {

using cardstar::cellPanel;
using cardstar::tableOver;

}  // namespace

CardStarPropAdd::CardStarPropAdd()
    : _members{"CardStarPropAdd.cpp", {ZOV_MEMBER("adjustLayer", _adjustLayer), ZOV_MEMBER("num", _num)}} {}

CardStarPropAdd::~CardStarPropAdd() {
    ui::releaseRetained(_table);
}

bool CardStarPropAdd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    // Only names bound on this panel itself are taken here; anything else goes on to the base
    // class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardStarPropAdd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "clickBack") {
        return engine::controlHandler(this, &CardStarPropAdd::clickBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CardStarPropAdd::onEnter() {
    CCBIPanel::onEnter();
    updateBaseInfo();
}

void CardStarPropAdd::updateBaseInfo() {
    ui::setText(_num, std::to_string(HandBookManager::instance()->getActiveStarNum()));
    // Built once and kept for later calls. If no table comes back, the field stays null, the
    // reload is skipped and the next call tries again.
    if (_table == nullptr) {
        if (engine::TableView* table = tableOver(_adjustLayer, this, this, engine::ScrollView::VERTICAL,
                                                 engine::Vec2(0.0f, 0.0f), 0)) {
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void CardStarPropAdd::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

engine::Size CardStarPropAdd::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned CardStarPropAdd::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int rows = HandBookManager::instance()->getActiveAddPropNum();
    // Clamped before the cast, since a count of -1 would turn into 4294967295 rows.
    return rows > 0 ? static_cast<unsigned>(rows) : 0u;
}

engine::TableViewCell* CardStarPropAdd::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = nullptr;
    if (CardStarPropAddCell* row = cellPanel<CardStarPropAddCell>(table, cell)) {
        // The index must be set first, because updateBaseInfo looks up its category by it. Mode 0
        // selects the player's own stars.
        row->setCurrentindex(static_cast<int>(idx));
        row->updateBaseInfo(0);
    }
    return cell;
}
