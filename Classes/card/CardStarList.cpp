/*
 * Draws and refreshes a vertical table for which a derived class supplies the order, the cells and
 * the reaction to a touch. A refresh settles the order first, builds the table if there is none
 * yet, then reloads it. A touched cell is passed on as a plain row index.
 */
#include "CardStarList.h"

#include <algorithm>

#include "CardStarDrawing.h"
#include "CardStarTips.h"
#include "GuiManager.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"

namespace {

using cardstar::tableOver;

}  // namespace

CardStarList::CardStarList() : _members{"CardStarList.cpp", {ZOV_MEMBER("adjustLayer", _adjustLayer)}} {}

CardStarList::~CardStarList() {
    ui::releaseRetained(_table);
}

bool CardStarList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarList::updateBaseInfo() {
    const CardStarTips* tips = ZovGuiManager::getPanel<CardStarTips>();
    if (tips == nullptr || !tips->isRunning()) {
        sort();
    }
    // Without a bound marker layer no table comes back and the field stays null, so the next
    // refresh tries again.
    if (_table == nullptr) {
        if (engine::TableView* table = tableOver(_adjustLayer, this, this, engine::ScrollView::VERTICAL,
                                                 engine::Vec2(0.0f, 0.0f), 0)) {
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        ++_reloads;
        _table->reloadData();
    }
}

void CardStarList::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell != nullptr) {
        rowTouched(cell->getIdx());
    }
}
