#pragma once
// A scrolling grid of equal cells on the engine's table view: each table cell
// holds one row (direction 1) or one column (direction 0) of grid cells, so
// the table's reuse and scrolling serve the grid. The owner answers sizes,
// counts and contents through CCGridViewDataSource and hears touches, scrolls
// and page changes through an optional CCGridViewDelegate. Main thread only.
#include "engine/ui/TableView.h"

namespace engine {
class Touch;
}

class CCGridView;

class CCGridViewCell : public engine::TableViewCell {
  public:
    static CCGridViewCell* create();
    int getColumn() const { return m_column; }
    int getRow() const { return m_row; }
    void setColumn(int column) { m_column = column; }
    void setRow(int row) { m_row = row; }

  private:
    CCGridViewCell() = default;
    int m_column = 0;
    int m_row = 0;
};

class CCGridViewDataSource {
  public:
    virtual ~CCGridViewDataSource() = default;
    virtual engine::Size cellSizeForGrid(CCGridView*) { return engine::Size(); }
    virtual void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) = 0;
    virtual unsigned numberOfCellsInGird(CCGridView* grid) = 0;
    // Cells in one column and in one row; asked while both are still 0.
    virtual void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) = 0;
};

class CCGridViewDelegate {
  public:
    virtual ~CCGridViewDelegate() = default;
    virtual void gridCellTouched(CCGridView*, CCGridViewCell*) {}
    virtual void gridCellTouchHighlight(CCGridView*, CCGridViewCell*, engine::Touch*) {}
    // true: the touch turned into a scroll; false: it ended or was cancelled.
    virtual void gridCellTouchUnHighlightSpi(CCGridView*, CCGridViewCell*, bool) {}
    virtual void gridCellTouchUnHighlight(CCGridView*, CCGridViewCell*, engine::Touch*) {}
    // true suppresses the two-argument call.
    virtual bool gridCellTouched(CCGridView*, CCGridViewCell*, engine::Touch*) { return false; }
    virtual void gridOffset(const engine::Vec2&) {}
    virtual void gridToPage(int) {}
    virtual void setCurrentPage(int) {}
};

enum CCGridViewDirection { kGridColumns = 0, kGridRows = 1 };

class CCGridView : public engine::TableView, public engine::TableViewDataSource {
  public:
    // Points a second a page scroll travels.
    static constexpr float kPageSpeed = 1280.0f;

    static CCGridView* create(CCGridViewDataSource* source, const engine::Size& viewSize,
                              engine::Node* container = nullptr);

    void setGridViewDirection(CCGridViewDirection direction) { m_direction = direction; }
    CCGridViewDirection getGridViewDirection() const { return m_direction; }
    void setCellsInPage(int cells) { m_cellsInPage = cells; }
    int getCellsInPage() const { return m_cellsInPage; }
    // The grid's columns and rows: its cells in a row and in a column, as the
    // data source answered or as set here (a set count stays, since the data
    // source is asked only while both are 0). Negative counts are taken as 0.
    int getColumn() const { return static_cast<int>(m_cellsInRow); }
    void setColumn(int columns) { m_cellsInRow = columns > 0 ? static_cast<unsigned>(columns) : 0u; }
    int getRow() const { return static_cast<int>(m_cellsInColumn); }
    void setRow(int rows) { m_cellsInColumn = rows > 0 ? static_cast<unsigned>(rows) : 0u; }

    CCGridViewDataSource* m_gridDataSource = nullptr;
    // Not owned. Cleared while the grid is off the stage, so nothing reports to
    // an owner that may be gone; given back when the grid enters again, since a
    // panel that builds its grid once is entered many times.
    CCGridViewDelegate* m_gridDelegate = nullptr;
    bool m_paging = false;

    // The grid cell shown for the index, or null when its line is not on screen.
    CCGridViewCell* gridCellAtIndex(unsigned idx);
    unsigned getCellCount() const { return m_cellCount; }
    int getPageCount() const;

    void scrolltopage(int page, bool immediate);
    // Seconds the last page scroll was given (0 when immediate).
    float getLastScrollDuration() const { return m_lastScrollDuration; }
    void adjustscrollview(const engine::Vec2& start, const engine::Vec2& current);
    // The flat index under a point of the container, or -1.
    int _gridIndexFromOffset(engine::Vec2 point);

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;

    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;
    void ccTouchCancelled(engine::Touch* touch) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void onEnter() override;
    void onExit() override;

  protected:
    CCGridView() = default;
    void _updateContentSize() override;

  private:
    // Cells per table cell: per row for direction 1, per column for 0.
    unsigned cellsPerLine();
    void endTouchedCell();

    unsigned m_cellsInRow = 0;
    unsigned m_cellsInColumn = 0;
    unsigned m_cellCount = 0;
    CCGridViewCell* m_touchedCell = nullptr;
    CCGridViewDelegate* m_delegateOffStage = nullptr;  // the delegate the last exit cleared
    engine::Vec2 m_touchStartOffset;
    int m_cellsInPage = 3;
    float m_lastScrollDuration = 0.0f;
    CCGridViewDirection m_direction = kGridRows;
};
