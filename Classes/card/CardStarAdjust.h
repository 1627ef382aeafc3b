#pragma once
// The hero overview.
//
// Part of the general stars, the page of the handbook's second tab. All read
// `HandBookManager`; the page and the lighting panel redraw on its star
// pushes while on screen. While the lighting panel is open the lists keep
// their order; they re-sort when it closes.
#include "CardStarList.h"
#include "engine/ui/TableView.h"

class CardStarAdjust : public CardStarList {
    ZOV_PANEL(CardStarAdjust, CardStarList)

  public:
    static constexpr float kRowWidth = 589.0f;
    static constexpr float kRowHeight = 137.0f;

    void rowTouched(unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

  protected:
    void sort() override;
};
