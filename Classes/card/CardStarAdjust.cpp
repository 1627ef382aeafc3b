/*
 * Serves the hero list as both data source and touch handler. Row count, cell content and touch
 * all index the same getStarUnitIds() list, so a row number means the same hero only while that
 * list keeps its order. A touch ends in a notice, in nothing, or in the tips for the hero.
 */
#include "CardStarAdjust.h"

#include <algorithm>

#include "CardStarCell.h"
#include "CardStarDrawing.h"
#include "CardStarPage.h"
#include "HandBookManager.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

namespace {

using cardstar::cellPanel;
using cardstar::kStars;
using cardstar::recordOf;

}  // namespace

void CardStarAdjust::sort() {
    HandBookManager::instance()->sortCardCell();
}

engine::Size CardStarAdjust::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned CardStarAdjust::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(HandBookManager::instance()->getStarUnitIds().size());
}

engine::TableViewCell* CardStarAdjust::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = nullptr;
    if (CardStarCell* hero = cellPanel<CardStarCell>(table, cell)) {
        // The index goes in first because updateBaseInfo looks the hero up by it, and a reused
        // cell still carries the index of its former row.
        hero->setIndex(static_cast<int>(idx));
        hero->updateBaseInfo();
    }
    return cell;
}

void CardStarAdjust::rowTouched(unsigned idx) {
    const std::vector<int>& heroes = HandBookManager::instance()->getStarUnitIds();
    if (idx >= heroes.size()) {
        return;
    }
    const int hero = heroes[idx];
    if (const card::CardStar* record = recordOf(hero)) {
        if (record->card_have() == 0) {
            notifymanager::instance()->showMsgErrorCode(cardstar::kNotOwnedCode, "", notifymanager::Notify2,
                                                        0.0f);
            return;
        }
        // A hero with all stars lit has nothing left to light, so the touch ends silently: 2 stars
        // go on to the tips, 3 do not.
        if (record->card_star() >= kStars) {
            return;
        }
    }
    CardStarPage::openTips(hero);
}
