/*
 * Packs a fixed number of grid cells into each line of a table view. The table asks for line
 * counts, sizes and contents, and the answers are worked out from the grid's data source, where
 * flat index = line * cells per line + place in the line. A touch picks a cell when it begins, and
 * that cell is kept until the touch scrolls, is cancelled or is lifted. With paging on, the lift
 * also moves the content to a whole page. The cell count is cached when the content size is
 * updated; hiding, hit testing and page sums use that cached value.
 */
#include "CCGridView.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/Touch.h"

using engine::Size;
using engine::Vec2;

CCGridViewCell* CCGridViewCell::create() {
    auto* cell = new CCGridViewCell();
    cell->init();
    cell->autorelease();
    return cell;
}

CCGridView* CCGridView::create(CCGridViewDataSource* source, const Size& viewSize, engine::Node* container) {
    auto* grid = new CCGridView();
    grid->initWithViewSize(viewSize);
    if (container != nullptr) {
        grid->setContainer(container);
    }
    // The grid is its own table data source and answers the table by asking this source, so the
    // source has to be in place before the table can ask anything.
    grid->m_gridDataSource = source;
    grid->setDataSource(grid);
    grid->_updateCellPositions();
    grid->setVerticalFillOrder(TOP_DOWN);
    grid->_updateContentSize();
    grid->autorelease();
    return grid;
}

unsigned CCGridView::cellsPerLine() {
    if (m_cellsInRow == 0 && m_cellsInColumn == 0 && m_gridDataSource != nullptr) {
        m_gridDataSource->cellsInGirdColumnRow(m_cellsInColumn, m_cellsInRow);
    }
    return m_direction == kGridRows ? m_cellsInRow : m_cellsInColumn;
}

unsigned CCGridView::numberOfCellsInTableView(engine::TableView*) {
    const unsigned n = cellsPerLine();
    // A source that answers 0 for the count in use gives an empty table here instead of a division
    // by zero below.
    if (n == 0 || m_gridDataSource == nullptr) {
        return 0;
    }
    const unsigned count = m_gridDataSource->numberOfCellsInGird(this);
    // Rounds up so a part-filled last line still gets a table cell: 7 cells at 3 a line give (7 +
    // 2) / 3 = 3 lines.
    return (count + n - 1) / n;
}

Size CCGridView::cellSizeForTable(engine::TableView*) {
    Size size = m_gridDataSource != nullptr ? m_gridDataSource->cellSizeForGrid(this) : Size();
    const float n = static_cast<float>(cellsPerLine());
    // Four cells of 100 by 80 make a row of 400 by 80, or a column of 100 by 320.
    if (m_direction == kGridRows) {
        size.width *= n;
    } else {
        size.height *= n;
    }
    return size;
}

engine::TableViewCell* CCGridView::tableCellAtIndex(engine::TableView*, unsigned t) {
    if (m_gridDataSource == nullptr) {
        return nullptr;
    }
    // A recycled line still carries the grid cells made for it earlier, tagged by their place in
    // the line, so the loop finds them by tag and makes only the missing ones.
    engine::TableViewCell* line = dequeueCell();
    if (line == nullptr) {
        line = engine::TableViewCell::create();
    }
    const unsigned n = cellsPerLine();
    const Size cellSize = m_gridDataSource->cellSizeForGrid(this);
    for (unsigned i = 0; i < n; ++i) {
        const unsigned flat = i + t * n;
        auto* cell = dynamic_cast<CCGridViewCell*>(line->getChildByTag(static_cast<int>(i)));
        if (cell == nullptr) {
            cell = CCGridViewCell::create();
            cell->setContentSize(cellSize);
            cell->setAnchorPoint(Vec2(0.0f, 0.0f));
            cell->setTag(static_cast<int>(i));
            line->addChild(cell);
        }
        if (m_direction == kGridRows) {
            cell->setPosition(Vec2(static_cast<float>(i) * cellSize.width, 0.0f));
            cell->setColumn(static_cast<int>(i));
            cell->setRow(static_cast<int>(t));
        } else {
            // Node y grows upward, so the first cell of a column takes the highest place: 3 cells
            // of height 50 sit at y 100, 50 and 0.
            cell->setPosition(Vec2(0.0f, static_cast<float>(n - i - 1) * cellSize.height));
            cell->setColumn(static_cast<int>(t));
            cell->setRow(static_cast<int>(i));
        }
        cell->setIdx(flat);
        // With 7 cells at 3 a line, places 7 and 8 of the last line are hidden, not removed,
        // because the line may be reused where they are needed. The data source is not asked to
        // fill them.
        if (flat < m_cellCount) {
            cell->setVisible(true);
            m_gridDataSource->gridCellAtIndex(this, cell, flat);
        } else {
            cell->setVisible(false);
        }
    }
    return line;
}

void CCGridView::_updateContentSize() {
    // Refreshed before the base runs, so any line built during its update is filled against the
    // new count.
    m_cellCount = m_gridDataSource != nullptr ? m_gridDataSource->numberOfCellsInGird(this) : 0;
    TableView::_updateContentSize();
}

CCGridViewCell* CCGridView::gridCellAtIndex(unsigned idx) {
    const unsigned n = m_direction == kGridRows ? m_cellsInRow : m_cellsInColumn;
    if (n == 0) {
        return nullptr;
    }
    engine::TableViewCell* line = cellAtIndex(idx / n);
    if (line == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CCGridViewCell*>(line->getChildByTag(static_cast<int>(idx % n)));
}

int CCGridView::_gridIndexFromOffset(Vec2 point) {
    const int t = indexFromOffset(point);
    if (t < 0 || m_gridDataSource == nullptr) {
        return -1;
    }
    const Size cellSize = m_gridDataSource->cellSizeForGrid(this);
    if (cellSize.width <= 0.0f) {
        return -1;
    }
    if (getVerticalFillOrder() == TOP_DOWN) {
        point.y = getContainer()->getContentSize().height - point.y;
    }
    const int c = static_cast<int>(m_cellsInRow);
    double quotient = 0.0;
    if (isVerticalTable()) {
        quotient = point.x / cellSize.width;
    } else {
        quotient = (point.x - static_cast<float>(t * c) * cellSize.width) / cellSize.width;
    }
    const int inLine = quotient > 0.0 ? static_cast<int>(quotient) : 0;
    const long long idx = static_cast<long long>(t) * c + inLine;
    // A point over the unfilled end of the last line hits no cell. The comparison is signed, so an
    // empty grid has the limit -1 instead of wrapping to a huge unsigned number.
    if (idx > static_cast<long long>(m_cellCount) - 1) {
        return -1;
    }
    return static_cast<int>(idx);
}

bool CCGridView::ccTouchBegan(engine::Touch* touch) {
    if (!isVisible()) {
        return false;
    }
    const bool taken = TableView::ccTouchBegan(touch);
    // Kept for adjustscrollview, which needs the offset the drag began at to tell the page it
    // started from.
    m_touchStartOffset = getContentOffset();
    if (taken) {
        // The scroll view tracks a single touch: this one.
        const int idx = _gridIndexFromOffset(getContainer()->convertToNodeSpace(touch->getLocation()));
        m_touchedCell = idx >= 0 ? gridCellAtIndex(static_cast<unsigned>(idx)) : nullptr;
        if (m_touchedCell != nullptr && m_gridDelegate != nullptr) {
            m_gridDelegate->gridCellTouchHighlight(this, m_touchedCell, touch);
        }
    } else if (m_touchedCell != nullptr) {
        if (m_gridDelegate != nullptr) {
            m_gridDelegate->gridCellTouchUnHighlight(this, m_touchedCell, touch);
        }
        clearTouchedCell(false);
    }
    return taken;
}

void CCGridView::ccTouchMoved(engine::Touch* touch) {
    TableView::ccTouchMoved(touch);
    // Checked after the base has seen the move, so isTouchMoved can take this move into account.
    // Forgetting the cell here keeps the later lift from counting as a tap.
    if (m_touchedCell != nullptr && isTouchMoved()) {
        if (m_gridDelegate != nullptr) {
            m_gridDelegate->gridCellTouchUnHighlightSpi(this, m_touchedCell, true);
        }
        m_touchedCell = nullptr;
    }
}

void CCGridView::ccTouchCancelled(engine::Touch* touch) {
    TableView::ccTouchCancelled(touch);
    if (m_touchedCell != nullptr) {
        if (m_gridDelegate != nullptr) {
            m_gridDelegate->gridCellTouchUnHighlight(this, m_touchedCell, touch);
            m_gridDelegate->gridCellTouchUnHighlightSpi(this, m_touchedCell, false);
        }
        m_touchedCell = nullptr;
    }
}

void CCGridView::ccTouchEnded(engine::Touch* touch) {
    if (!isVisible()) {
        return;
    }
    if (m_touchedCell != nullptr) {
        CCGridViewCell* cell = m_touchedCell;
        // Cleared before the delegate is called, so a callback that comes back into the grid finds
        // no cell under touch; the local copy serves the calls below.
        m_touchedCell = nullptr;
        engine::Rect box = boundingBox();
        // The bounding box is in the parent's coordinates and the touch location is not, so the
        // origin is converted before the two are compared.
        if (getParent() != nullptr) {
            box.origin = getParent()->convertToWorldSpace(box.origin);
        }
        if (box.containsPoint(touch->getLocation()) && m_gridDelegate != nullptr) {
            m_gridDelegate->gridCellTouchUnHighlight(this, cell, touch);
            m_gridDelegate->gridCellTouchUnHighlightSpi(this, cell, false);
            if (!m_gridDelegate->gridCellTouched(this, cell, touch)) {
                m_gridDelegate->gridCellTouched(this, cell);
            }
        }
        clearTouchedCell(false);
    }
    TableView::ccTouchEnded(touch);
    // Comes after the base has ended the touch, so scrolltopage can stop any movement the base set
    // going.
    if (m_paging) {
        adjustscrollview(m_touchStartOffset, getContentOffset());
    }
}

void CCGridView::scrollViewDidScroll(engine::ScrollView* view) {
    TableView::scrollViewDidScroll(view);
    if (m_gridDelegate != nullptr) {
        m_gridDelegate->gridOffset(getContentOffset());
    }
}

void CCGridView::onEnter() {
    TableView::onEnter();
    // A delegate the owner assigned meanwhile wins over the one kept.
    if (m_gridDelegate == nullptr) {
        m_gridDelegate = m_delegateOffStage;
    }
    m_delegateOffStage = nullptr;
}

void CCGridView::onExit() {
    // Put aside and cleared before the base exits, so nothing the base does on the way out reaches
    // the owner.
    m_delegateOffStage = m_gridDelegate;
    m_gridDelegate = nullptr;
    setTableDelegate(nullptr);
    TableView::onExit();
}

int CCGridView::getPageCount() const {
    if (m_cellsInPage <= 0) {
        return 0;
    }
    const unsigned per = static_cast<unsigned>(m_cellsInPage);
    return static_cast<int>((m_cellCount + per - 1) / per);
}

void CCGridView::adjustscrollview(const Vec2& start, const Vec2& current) {
    const float width = getViewSize().width;
    if (width <= 0.0f) {
        return;
    }
    // With a view 320 wide, a start at x -640 is page 2. A drag to -720 moves by -80, beyond a
    // fifth of the width (64), so the target is page 3; a drag to -690 falls back to page 2.
    int page = static_cast<int>(std::fabs(start.x) / width);
    const int drag = static_cast<int>(current.x - start.x);
    if (static_cast<float>(drag) < -width / 5.0f) {
        ++page;
    } else if (static_cast<float>(drag) > width / 5.0f) {
        --page;
    }
    // The upper clamp has to come first: with no pages last is -1, the lower clamp lifts the page
    // to 0, and scrolltopage then refuses it.
    const int last = getPageCount() - 1;
    if (page > last) {
        page = last;
    }
    if (page < 0) {
        page = 0;
    }
    scrolltopage(page, false);
}

void CCGridView::scrolltopage(int page, bool immediate) {
    // Stops a scroll still under way, so two movements never pull at the container together. This
    // happens even when the page is then refused.
    getContainer()->stopAllActions();
    unscheduleAllSelectors();
    if (page < 0 || page >= getPageCount()) {
        return;
    }
    const Vec2 target(-getViewSize().width * static_cast<float>(page), 0.0f);
    const Vec2 from = getContentOffset();
    const float distance = std::hypot(target.x - from.x, target.y - from.y);
    // A page 640 points away takes 640 / 1280 = 0.5 seconds. When the content is already there the
    // duration is 0 and the offset is set directly.
    const float duration = immediate ? 0.0f : distance / kPageSpeed;
    if (duration > 0.0f) {
        setContentOffsetInDuration(target, duration);
    } else {
        setContentOffset(target, false);
    }
    m_lastScrollDuration = duration;
    // Told as the scroll starts, not when it arrives; getLastScrollDuration gives the time it will
    // take.
    if (m_gridDelegate != nullptr) {
        m_gridDelegate->setCurrentPage(page);
    }
}
