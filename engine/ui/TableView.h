#pragma once
// A scroll view of cells that a data source supplies by index. Only the cells
// in view exist: scrolling recycles those that leave (the data source gets
// them back through `dequeueCell`) and asks for those that come in.
//
// Cell positions come from the data source's sizes. Fill order applies to
// vertical tables: top-down puts cell 0 at the top of the content, bottom-up
// at the bottom. The raw index and offset functions (`_offsetFromIndex`,
// `_indexFromOffset`, virtual) work in fill space, where cell 0 starts at 0;
// `offsetFromIndex` and `indexFromOffset` mirror y for top-down tables and
// clamp indexes to the cells there are. `_updateContentSize` (virtual) sizes
// the content; the first time it puts the start of the list in view, later
// (reloads) it keeps the scroll position: top-down tables keep the distance
// from the top of the content, others keep the offset, both clamped to the
// new limits.
//
// A recycled cell leaves the container with clean-up (its tree exits, its
// timers and actions stop) and enters again when handed back. A table that
// keeps its recycled cells (`setKeepsRecycledCells`) leaves them in the
// container instead, hidden, with the timers and actions of their trees
// paused: they are neither exited, cleaned up nor entered again, and a cell
// handed back is shown again and resumes what it was doing; while hidden its
// visibility as set by anyone is kept for its return. The pauses wait for the
// end of the table's call, so a cell that comes back within it (one row
// scrolled out, the next in) costs no walk at all. A dequeued cell the data
// source does not hand back leaves the container, cleaned up, once that cell
// update ends. Only rows whose look does not hang on their enter hooks may
// be kept: a row that sets something up in `onEnter` over what its filling
// set would show it otherwise when reused than when new.
//
// Touches on a cell: the delegate hears highlight on touch-down; a tap (no
// drag) gives unhighlight and `tableCellTouched`; a drag unhighlights. On a
// vertical table a touch that travels mostly sideways (more than the drag
// threshold) reports `tableCellMovedHorizontally` with each move's x delta
// and gives no tap. A touch held still for 0.8 s reports
// `tableCellLongTouched` once and gives no tap either.
#include <deque>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
  public:
    static TableViewCell* create();
    static constexpr unsigned INVALID_INDEX = ~0u;
    unsigned getIdx() const { return m_idx; }
    void setIdx(unsigned idx) { m_idx = idx; }
    // Back to a cell without index (when recycled).
    virtual void reset() { m_idx = INVALID_INDEX; }
    // While the cell waits in a reuse queue, what is set here is what it
    // shows when it comes back; it stays hidden until then.
    void setVisible(bool visible) override;
    // In its table's reuse queue, hidden and paused in the container.
    bool isParked() const { return m_parked; }

  protected:
    TableViewCell() = default;

  private:
    friend class TableView;
    // Pauses or resumes the timers and actions of the cell's whole tree.
    void setTreePaused(bool paused);

    unsigned m_idx = INVALID_INDEX;
    bool m_parked = false;
    bool m_pausePending = false;  // parked, its tree to be paused when the table's call ends
    bool m_treePaused = false;
    bool m_shownWhenBack = true;
};

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, unsigned) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView*) { return Size(); }
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
  public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
    // The game's additions.
    virtual void tableCellMovedHorizontally(TableView*, TableViewCell*, float /*dx*/) {}
    virtual void tableCellLongTouched(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView, public ScrollViewDelegate {
  public:
    enum FillOrder { TOP_DOWN = 0, BOTTOM_UP = 1 };
    static constexpr float LONG_TOUCH_DELAY = 0.8f;

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    static TableView* create();
    bool initWithViewSize(const Size& viewSize);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source) { m_dataSource = source; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    void setTableDelegate(TableViewDelegate* delegate) { m_tableDelegate = delegate; }
    TableViewDelegate* getTableDelegate() const { return m_tableDelegate; }
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return m_fillOrder; }
    // Off by default. Turned off, the cells kept so far leave as recycled cells do.
    void setKeepsRecycledCells(bool keep);
    bool keepsRecycledCells() const { return m_keepRecycled; }

    // Drops every cell into the reuse queue and asks for the cells in view again.
    void reloadData();
    void updateCellAtIndex(unsigned idx);
    void insertCellAtIndex(unsigned idx);
    void removeCellAtIndex(unsigned idx);
    // A recycled cell (autoreleased) or null.
    TableViewCell* dequeueCell();
    // The cell in use at the index, or null.
    TableViewCell* cellAtIndex(unsigned idx) const;
    const std::vector<TableViewCell*>& getCellsUsed() const { return m_cellsUsed; }
    size_t getFreedCellCount() const { return m_cellsFreed.size(); }
    unsigned getNumberOfCells() const;

    Vec2 offsetFromIndex(unsigned idx);
    // -1 when there are no cells.
    int indexFromOffset(Vec2 offset);

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;
    // Entering resumes every node below; the parked cells are paused again.
    void onEnter() override;
    void onExit() override;
    // Its own scroll listener: lays the cells out after every scroll.
    void scrollViewDidScroll(ScrollView* view) override;

  protected:
    TableView() = default;

    virtual Vec2 _offsetFromIndex(unsigned idx);
    virtual int _indexFromOffset(Vec2 offset);
    virtual void _updateContentSize();
    void _updateCellPositions();
    bool isVerticalTable() const { return getDirection() != HORIZONTAL; }
    bool isFirstContentUpdate() const { return m_firstUpdate; }
    // Forgets the cell under the touch (a subclass that tracks its own cells
    // ends the table's tracking with it).
    void clearTouchedCell(bool unhighlight);

  private:
    void setIndexForCell(unsigned idx, TableViewCell* cell);
    void addCellIfNecessary(TableViewCell* cell);
    void moveCellOutOfSight(TableViewCell* cell);
    // updateCellAtIndex for an index within the count, the pauses left waiting.
    void fillCell(unsigned idx);
    void layoutCells();
    // Hides a cell of the container, its tree to be paused when the call
    // ends (pauseParkedCells), or shows it and lets it run again.
    void park(TableViewCell* cell);
    void unpark(TableViewCell* cell);
    void pauseParkedCells();
    // A parked cell leaves the container as a recycled cell does when not kept.
    void dropParked(TableViewCell* cell);
    // The dequeued cells not handed back leave the container.
    void dropUnclaimedCells();

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    FillOrder m_fillOrder = BOTTOM_UP;
    std::vector<float> m_cellsPositions;      // n + 1 starts along the scroll axis
    std::vector<TableViewCell*> m_cellsUsed;  // retained, by index
    std::deque<TableViewCell*> m_cellsFreed;  // retained
    std::vector<TableViewCell*> m_dequeued;   // retained, handed out while parked
    std::vector<TableViewCell*> m_leaving;    // a layout's cells to recycle (kept for its room)
    std::vector<TableViewCell*> m_toPause;    // retained: parked, their pause due
    TableViewCell* m_touchedCell = nullptr;   // one of m_cellsUsed
    bool m_cellMovedSideways = false;
    bool m_cellLongTouched = false;
    bool m_firstUpdate = true;
    bool m_inLayout = false;
    bool m_keepRecycled = false;
};

}  // namespace engine
