#pragma once
// A developer's data source for the grid widget: 5 columns by 4 rows shown,
// 50 cells of 80 x 40, each a colour layer cycling cyan, magenta and yellow
// with its index in a label; touching, highlighting and unhighlighting a cell
// write "Touched", "Highlight" and "UnHighlight" into its label. Nothing in
// the game makes one.
#include "CCGridView.h"

class TestGridDataSource : public CCGridViewDataSource, public CCGridViewDelegate {
  public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 4;
    static constexpr unsigned kCells = 50;
    static constexpr int kLayerTag = 1;
    static constexpr int kLabelTag = 1;

    engine::Size cellSizeForGrid(CCGridView*) override { return engine::Size(80.0f, 40.0f); }
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView*) override { return kCells; }
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;

    void gridCellTouched(CCGridView* grid, CCGridViewCell* cell) override;
    void gridCellTouchHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;
    void gridCellTouchUnHighlight(CCGridView* grid, CCGridViewCell* cell, engine::Touch* touch) override;

    // The label of a cell made here, or null.
    static engine::Node* labelOf(engine::Node* cell);
};
