/*
 * Lists the single stars of the type now selected in HandBookManager. Count and touch both read
 * the list for that type afresh, so after a change of selection the table has to be reloaded to
 * match. A star id carries its hero, which is how a touched row finds the player's record.
 */
#include "CardStarAdjustSmall.h"

#include <algorithm>

#include "CardStarDrawing.h"
#include "CardStarPage.h"
#include "CardStarSamllCell.h"
#include "HandBookManager.h"
#include "HeroHeader.h"
#include "engine/ui/UiHandlers.h"
#include "jiangxingdata.pb.h"
#include "notifymanager.h"

namespace {

using cardstar::cellPanel;
using cardstar::kStars;
using cardstar::recordOf;
using cardstar::starRow;

}  // namespace

void CardStarAdjustSmall::sort() {
    HandBookManager::instance()->sortSmallCell();
}

engine::Size CardStarAdjustSmall::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned CardStarAdjustSmall::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const HandBookManager* book = HandBookManager::instance();
    // The selected index counts from 0 and the types from 1, so index 0 lists type 1.
    return static_cast<unsigned>(book->getCardStarDataByType(book->getCardStarIndex() + 1).size());
}

engine::TableViewCell* CardStarAdjustSmall::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = nullptr;
    if (CardStarSamllCell* star = cellPanel<CardStarSamllCell>(table, cell)) {
        star->setIndex(static_cast<int>(idx));
        star->updateBaseInfo();
    }
    return cell;
}

void CardStarAdjustSmall::rowTouched(unsigned idx) {
    const HandBookManager* book = HandBookManager::instance();
    const std::vector<int> stars = book->getCardStarDataByType(book->getCardStarIndex() + 1);
    if (idx >= stars.size()) {
        return;
    }
    const int star = stars[idx];
    // A star id is the hero id times ten plus the star's number: 10232 belongs to hero 1023, star
    // 2, and the integer division drops the 2.
    const card::CardStar* record = recordOf(star / 10);
    if (record == nullptr || record->card_have() == 0) {
        notifymanager::instance()->showMsgErrorCode(cardstar::kNotOwnedCode, "", notifymanager::Notify2,
                                                    0.0f);
        return;
    }
    if (record->card_star() >= kStars) {
        return;
    }
    // The tips open for the hero, so which of its stars was touched is not passed on.
    CardStarPage::openTips(static_cast<int>(starRow(star).unitid()));
}
