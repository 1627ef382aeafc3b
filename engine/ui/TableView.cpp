/*
 * Shows a data source's cells inside a scroll view, reusing cell nodes as they leave the view.
 * Cell sizes become running positions and a content size; a scroll then calls layoutCells, which
 * recycles the cells that left and asks the data source for missing ones, which it may take from
 * dequeueCell. A recycled cell either leaves the container or stays in it as a hidden, paused
 * child. The used, freed, dequeued and to-be-paused lists each hold their own reference to a cell.
 * When the number of cells changes, layout does nothing until a reload, insert or remove call
 * rebuilds the positions.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {
namespace {
const char* const kLongTouchKey = "TableView.longTouch";

// Pausing and resuming only flip the engine's flags: the child lists stay as
// they are. A node taken out of the cell meanwhile is paused or resumed by
// where it went; one added runs as its new parent does.
void pauseSubtree(Node* node, bool paused) {
    if (paused) {
        node->pauseSchedulerAndActions();
    } else {
        node->resumeSchedulerAndActions();
    }
    for (Node* child : node->getChildren()) {
        pauseSubtree(child, paused);
    }
}
}  // namespace

void TableViewCell::setTreePaused(bool paused) {
    m_treePaused = paused;
    pauseSubtree(this, paused);
}

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->init();
    cell->autorelease();
    return cell;
}

void TableViewCell::setVisible(bool visible) {
    // A data source that shows or hides a dequeued cell before returning it just sets what unpark
    // will apply.
    if (m_parked) {
        m_shownWhenBack = visible;
    } else {
        Node::setVisible(visible);
    }
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    table->initWithViewSize(viewSize);
    table->m_dataSource = dataSource;
    // Positions come first, since the content size reads their last entry. That update also sets
    // the offset, which triggers a layout, so the data source is already asked for cells during
    // create.
    table->_updateCellPositions();
    table->_updateContentSize();
    table->autorelease();
    return table;
}

TableView* TableView::create() {
    return create(nullptr, Size(200.0f, 200.0f));
}

bool TableView::initWithViewSize(const Size& viewSize) {
    ScrollView::initWithViewSize(viewSize, nullptr);
    setDirection(VERTICAL);
    // The table is its own scroll delegate: this is how an offset change reaches layoutCells.
    setDelegate(this);
    return true;
}

TableView::~TableView() {
    // A cell can stand in several lists at once, such as freed and waiting for its pause, and is
    // released once for each.
    for (TableViewCell* cell : m_cellsUsed) {
        cell->release();
    }
    for (TableViewCell* cell : m_cellsFreed) {
        cell->release();
    }
    for (TableViewCell* cell : m_dequeued) {
        cell->release();
    }
    for (TableViewCell* cell : m_toPause) {
        cell->release();
    }
}

void TableView::setVerticalFillOrder(FillOrder order) {
    if (order != m_fillOrder) {
        m_fillOrder = order;
        if (!m_cellsUsed.empty()) {
            reloadData();
        }
    }
}

void TableView::setKeepsRecycledCells(bool keep) {
    if (keep == m_keepRecycled) {
        return;
    }
    m_keepRecycled = keep;
    if (!keep) {
        // Settles the pending pauses before the cells are dropped. They stay in m_cellsFreed and
        // can still be dequeued, now without a parent.
        pauseParkedCells();
        for (TableViewCell* cell : m_cellsFreed) {
            if (cell->m_parked) {
                dropParked(cell);
            }
        }
    }
}

unsigned TableView::getNumberOfCells() const {
    return m_dataSource != nullptr ? m_dataSource->numberOfCellsInTableView(const_cast<TableView*>(this)) : 0;
}

void TableView::_updateCellPositions() {
    const unsigned count = getNumberOfCells();
    // One entry more than there are cells: sizes 40, 60 and 50 give 0, 40, 100, 150, the last
    // being the total length.
    m_cellsPositions.assign(count + 1, 0.0f);
    float position = 0.0f;
    for (unsigned i = 0; i < count; ++i) {
        m_cellsPositions[i] = position;
        const Size size = m_dataSource->tableCellSizeForIndex(this, i);
        position += isVerticalTable() ? size.height : size.width;
    }
    m_cellsPositions[count] = position;
}

void TableView::_updateContentSize() {
    const unsigned count = getNumberOfCells();
    const float total = count > 0 && m_cellsPositions.size() > count ? m_cellsPositions[count] : 0.0f;
    const Size view = getViewSize();
    const Vec2 oldOffset = getContentOffset();
    const Vec2 oldMin = minContainerOffset();
    setContentSize(isVerticalTable() ? Size(view.width, total) : Size(total, view.height));
    Vec2 offset;
    if (m_firstUpdate) {
        // The first update that finds cells puts a vertical table at its upper end: 500 of content
        // in a view of 200 gives an offset of -300. An empty table stays in this state, so its
        // first cells will still start there.
        offset = isVerticalTable() ? Vec2(0.0f, minContainerOffset().y) : Vec2(0.0f, 0.0f);
        m_firstUpdate = count == 0;
    } else {
        offset = oldOffset;
        if (isVerticalTable() && m_fillOrder == TOP_DOWN) {
            // Top-down cells are placed from the content's upper edge, so the offset follows that
            // edge. If the content grows from 500 to 550 in a view of 200, min goes from -300 to
            // -350 and an offset of -100 becomes -150, the same distance from the top.
            offset.y += minContainerOffset().y - oldMin.y;
        }
        const Vec2 lo = minContainerOffset();
        // Clamped here because setContentOffset takes the offset as given when bouncing is on.
        offset.x = std::max(std::min(lo.x, 0.0f), std::min(0.0f, offset.x));
        offset.y = std::max(std::min(lo.y, 0.0f), std::min(0.0f, offset.y));
    }
    setContentOffset(offset);
}

Vec2 TableView::_offsetFromIndex(unsigned idx) {
    const float position = idx < m_cellsPositions.size() ? m_cellsPositions[idx] : 0.0f;
    return isVerticalTable() ? Vec2(0.0f, position) : Vec2(position, 0.0f);
}

int TableView::_indexFromOffset(Vec2 offset) {
    const int count = static_cast<int>(m_cellsPositions.size()) - 1;
    if (count <= 0) {
        return -1;
    }
    const float search = isVerticalTable() ? offset.y : offset.x;
    // The first cell whose end lies beyond the search point; outside the
    // content the first or the last cell.
    auto it = std::upper_bound(m_cellsPositions.begin() + 1, m_cellsPositions.end(), search);
    // With positions 0, 40, 100, 150 a search of 40 gives cell 1, since a cell's start belongs to
    // it and its end does not; -5 gives 0, and 170 gives 2 after the limits below.
    const int idx = static_cast<int>(it - (m_cellsPositions.begin() + 1));
    return std::max(0, std::min(count - 1, idx));
}

Vec2 TableView::offsetFromIndex(unsigned idx) {
    Vec2 offset = _offsetFromIndex(idx);
    if (isVerticalTable() && m_fillOrder == TOP_DOWN && m_dataSource != nullptr) {
        const Size cell = m_dataSource->tableCellSizeForIndex(this, idx);
        // Fill order runs down while y grows upwards: in content 150 high, a cell at position 40
        // and 60 high gets y = 150 - 40 - 60 = 50.
        offset.y = getContainer()->getContentSize().height - offset.y - cell.height;
    }
    return offset;
}

int TableView::indexFromOffset(Vec2 offset) {
    const int count = static_cast<int>(getNumberOfCells());
    if (count == 0) {
        return -1;
    }
    if (isVerticalTable() && m_fillOrder == TOP_DOWN) {
        offset.y = getContainer()->getContentSize().height - offset.y;
    }
    const int idx = _indexFromOffset(offset);
    return idx < 0 ? -1 : std::min(idx, count - 1);
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (TableViewCell* cell : m_cellsUsed) {
        if (cell->getIdx() == idx) {
            return cell;
        }
    }
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (m_cellsFreed.empty()) {
        return nullptr;
    }
    TableViewCell* cell = m_cellsFreed.front();
    m_cellsFreed.pop_front();
    // Hands the list's reference to the autorelease pool, so the cell outlives this call without
    // the caller owning it.
    cell->autorelease();
    if (cell->m_parked) {
        // A parked cell is still a child of the container. This second reference keeps track of it
        // until dropUnclaimedCells can tell whether the data source returned it.
        cell->retain();
        m_dequeued.push_back(cell);
    }
    return cell;
}

// The pause waits for the end of the table's call: a cell that leaves is
// mostly the one that comes in, and one that comes back before any frame
// could run its timers needs no pausing at all.
void TableView::park(TableViewCell* cell) {
    cell->m_shownWhenBack = cell->isVisible();
    cell->Node::setVisible(false);
    cell->m_parked = true;
    cell->m_pausePending = true;
    cell->retain();
    // A cell parked twice during one call has two entries here; the pending flag lets the first do
    // the pausing and the other just release.
    m_toPause.push_back(cell);
}

void TableView::unpark(TableViewCell* cell) {
    cell->m_parked = false;
    cell->Node::setVisible(cell->m_shownWhenBack);
    cell->m_pausePending = false;
    if (cell->m_treePaused) {
        // Off the running scene its entry resumes it.
        if (cell->isRunning()) {
            cell->setTreePaused(false);
        } else {
            cell->m_treePaused = false;
        }
    }
}

void TableView::pauseParkedCells() {
    for (TableViewCell* cell : m_toPause) {
        if (cell->m_pausePending) {
            cell->m_pausePending = false;
            if (cell->isRunning()) {
                cell->setTreePaused(true);
            }
        }
        cell->release();
    }
    m_toPause.clear();
}

void TableView::dropParked(TableViewCell* cell) {
    // Unparked before it goes, so that it leaves with its own visibility and without a paused
    // mark.
    unpark(cell);
    if (cell->getParent() == getContainer()) {
        getContainer()->removeChild(cell, true);
    }
}

void TableView::dropUnclaimedCells() {
    while (!m_dequeued.empty()) {
        TableViewCell* cell = m_dequeued.back();
        m_dequeued.pop_back();
        // A returned cell was unparked by addCellIfNecessary, so one still parked went unused and
        // has to leave the container.
        if (cell->m_parked) {
            dropParked(cell);  // not handed back
        }
        cell->release();
    }
}

void TableView::setIndexForCell(unsigned idx, TableViewCell* cell) {
    cell->setAnchorPoint(Vec2(0.0f, 0.0f));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void TableView::addCellIfNecessary(TableViewCell* cell) {
    if (cell->m_parked) {
        unpark(cell);
    }
    if (cell->getParent() != getContainer()) {
        if (cell->getParent() != nullptr) {
            cell->removeFromParentAndCleanup(false);
        }
        getContainer()->addChild(cell);
    }
    cell->retain();
    // Keeps m_cellsUsed in index order, which this binary search itself relies on.
    auto it = std::lower_bound(m_cellsUsed.begin(), m_cellsUsed.end(), cell,
                               [](TableViewCell* a, TableViewCell* b) { return a->getIdx() < b->getIdx(); });
    m_cellsUsed.insert(it, cell);
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    // The touch is dropped first, so neither highlight nor long-touch timer carries over to the
    // row this cell shows next.
    if (cell == m_touchedCell) {
        clearTouchedCell(true);
    }
    if (m_tableDelegate != nullptr) {
        m_tableDelegate->tableCellWillRecycle(this, cell);
    }
    m_cellsUsed.erase(std::remove(m_cellsUsed.begin(), m_cellsUsed.end(), cell), m_cellsUsed.end());
    m_cellsFreed.push_back(cell);  // keeps the reference m_cellsUsed had
    cell->reset();
    if (cell->getParent() != getContainer() || cell->m_parked) {
        return;
    }
    if (m_keepRecycled) {
        park(cell);
    } else {
        getContainer()->removeChild(cell, true);
    }
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (m_dataSource != nullptr && idx < getNumberOfCells()) {
        fillCell(idx);
    }
    pauseParkedCells();
}

// The old cell is freed before the data source is asked, so it can be dequeued again. A null
// answer leaves the index empty, and the next layout that covers it asks again.
void TableView::fillCell(unsigned idx) {
    if (TableViewCell* old = cellAtIndex(idx)) {
        moveCellOutOfSight(old);
    }
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (cell != nullptr) {
        // The index must be set before the cell is added, as the insertion sorts by it.
        setIndexForCell(idx, cell);
        addCellIfNecessary(cell);
    }
    dropUnclaimedCells();
}

void TableView::insertCellAtIndex(unsigned idx) {
    // The data source must already count the new cell: idx is checked against the number after the
    // insertion.
    if (m_dataSource == nullptr || idx >= getNumberOfCells()) {
        return;
    }
    // Indices shift before the sizes are updated, because that update sets the offset and so runs
    // a layout that finds cells by index. Inserting at 2 turns cells 1, 2, 3 into 1, 3, 4.
    for (TableViewCell* cell : m_cellsUsed) {
        if (cell->getIdx() >= idx) {
            cell->setIdx(cell->getIdx() + 1);
        }
    }
    _updateCellPositions();
    _updateContentSize();
    for (TableViewCell* cell : m_cellsUsed) {
        setIndexForCell(cell->getIdx(), cell);
    }
    updateCellAtIndex(idx);
    // The new cell was filled wherever it lies; this recycles it if it is out of view.
    layoutCells();
}

void TableView::removeCellAtIndex(unsigned idx) {
    TableViewCell* cell = cellAtIndex(idx);
    // Taken out before the renumbering, or it would share its index with the cell that follows.
    if (cell != nullptr) {
        moveCellOutOfSight(cell);
    }
    for (TableViewCell* other : m_cellsUsed) {
        if (other->getIdx() > idx) {
            other->setIdx(other->getIdx() - 1);
        }
    }
    _updateCellPositions();
    _updateContentSize();
    for (TableViewCell* other : m_cellsUsed) {
        setIndexForCell(other->getIdx(), other);
    }
    layoutCells();
    // layoutCells returns early for an empty table, so the cells parked above still need their
    // pause here.
    pauseParkedCells();
}

void TableView::reloadData() {
    clearTouchedCell(true);
    while (!m_cellsUsed.empty()) {
        // Each call takes the cell out of m_cellsUsed, which ends the loop, and frees it for the
        // layout below to reuse.
        moveCellOutOfSight(m_cellsUsed.front());
    }
    _updateCellPositions();
    _updateContentSize();
    layoutCells();
    pauseParkedCells();
}

void TableView::scrollViewDidScroll(ScrollView*) {
    layoutCells();
    if (m_tableDelegate != nullptr) {
        m_tableDelegate->scrollViewDidScroll(this);
    }
}

void TableView::layoutCells() {
    const unsigned count = getNumberOfCells();
    // Data source and delegate calls made during a layout can scroll the table and come back here;
    // the flag stops that nesting.
    if (m_inLayout || m_dataSource == nullptr || count == 0 || m_cellsPositions.size() != count + 1) {
        return;
    }
    m_inLayout = true;
    const Size view = getViewSize();
    const float scaleX = getContainer()->getScaleX() != 0.0f ? getContainer()->getScaleX() : 1.0f;
    const float scaleY = getContainer()->getScaleY() != 0.0f ? getContainer()->getScaleY() : 1.0f;
    Vec2 offset = getContentOffset();
    // Turns the container's offset into a point of the content: with content 500 high, a view of
    // 200 and an offset of -300, the view covers y 300 to 500. Top-down, after the swap and the
    // mirroring, that is 0 to 200, and cells 50 high give indices 0 to 4.
    offset = Vec2(-offset.x / scaleX, -offset.y / scaleY);
    // The two corners of the view in content space, in fill order.
    Vec2 first = offset;
    Vec2 last(offset.x + view.width / scaleX, offset.y + view.height / scaleY);
    if (isVerticalTable() && m_fillOrder == TOP_DOWN) {
        std::swap(first.y, last.y);
    }
    // indexFromOffset with the count known.
    const bool mirrored = isVerticalTable() && m_fillOrder == TOP_DOWN;
    const float height = getContainer()->getContentSize().height;
    auto indexAt = [&](Vec2 point) {
        if (mirrored) {
            point.y = height - point.y;
        }
        const int idx = _indexFromOffset(point);
        return idx < 0 ? -1 : std::min(idx, static_cast<int>(count) - 1);
    };
    int start = indexAt(first);
    int end = indexAt(last);
    if (start > end) {
        std::swap(start, end);
    }
    // Recycle what left the view.
    m_leaving.clear();
    // Collected first, because moveCellOutOfSight erases from the list being walked.
    for (TableViewCell* cell : m_cellsUsed) {
        const int idx = static_cast<int>(cell->getIdx());
        if (idx < start || idx > end) {
            m_leaving.push_back(cell);
        }
    }
    for (TableViewCell* cell : m_leaving) {
        moveCellOutOfSight(cell);
    }
    m_leaving.clear();
    // Runs after the recycling, so the cells just freed can serve the new indices.
    for (int i = start; i <= end; ++i) {
        if (cellAtIndex(static_cast<unsigned>(i)) == nullptr) {
            fillCell(static_cast<unsigned>(i));
        }
    }
    m_inLayout = false;
    pauseParkedCells();
}

void TableView::clearTouchedCell(bool unhighlight) {
    if (m_touchedCell == nullptr) {
        return;
    }
    TableViewCell* cell = m_touchedCell;
    // Cleared before the callback, so a delegate that reloads the table from it does not get a
    // second unhighlight.
    m_touchedCell = nullptr;
    if (isScheduled(kLongTouchKey)) {
        unschedule(kLongTouchKey);
    }
    if (unhighlight && m_tableDelegate != nullptr) {
        m_tableDelegate->tableCellUnhighlight(this, cell);
    }
}

bool TableView::ccTouchBegan(Touch* touch) {
    if (!isVisible() || !ScrollView::ccTouchBegan(touch)) {
        return false;
    }
    m_cellMovedSideways = false;
    m_cellLongTouched = false;
    const Vec2 point = getContainer()->convertToNodeSpace(touch->getLocation());
    const int idx = indexFromOffset(point);
    TableViewCell* cell = idx >= 0 ? cellAtIndex(static_cast<unsigned>(idx)) : nullptr;
    if (cell != nullptr) {
        m_touchedCell = cell;
        if (m_tableDelegate != nullptr) {
            m_tableDelegate->tableCellHighlight(this, cell);
            // The timer is cancelled by clearTouchedCell or a sideways move; once it fires,
            // ccTouchEnded no longer reports a tap.
            scheduleOnce(
                kLongTouchKey,
                [this](float) {
                    if (m_touchedCell != nullptr && m_tableDelegate != nullptr) {
                        m_cellLongTouched = true;
                        m_tableDelegate->tableCellLongTouched(this, m_touchedCell);
                    }
                },
                LONG_TOUCH_DELAY);
        }
    }
    return true;
}

void TableView::ccTouchMoved(Touch* touch) {
    // Goes first, so isTouchMoved below already reflects this move.
    ScrollView::ccTouchMoved(touch);
    if (m_touchedCell == nullptr) {
        return;
    }
    const Vec2 start = convertToNodeSpace(touch->getStartLocation());
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
    // A move of 10 sideways and 4 vertically goes to the delegate as a swipe; 10 and 12 counts as
    // scrolling. This test precedes the drag test because a swipe also passes the scroll view's
    // threshold, and the cell would be let go.
    if (isVerticalTable() && std::fabs(dx) > DRAG_THRESHOLD && std::fabs(dx) > std::fabs(dy)) {
        if (!m_cellMovedSideways) {
            m_cellMovedSideways = true;
            if (isScheduled(kLongTouchKey)) {
                unschedule(kLongTouchKey);
            }
        }
        if (m_tableDelegate != nullptr) {
            m_tableDelegate->tableCellMovedHorizontally(this, m_touchedCell, touch->getDelta().x);
        }
        return;
    }
    if (isTouchMoved() && !m_cellMovedSideways) {
        clearTouchedCell(true);
    }
}

void TableView::ccTouchEnded(Touch* touch) {
    if (m_touchedCell != nullptr) {
        TableViewCell* cell = m_touchedCell;
        // Read before the base class ends the touch and resets isTouchMoved.
        const bool tap = !m_cellMovedSideways && !m_cellLongTouched && !isTouchMoved();
        // The delegate's callbacks may recycle or remove the cell, so it is held until they have
        // run.
        cell->retain();
        clearTouchedCell(true);
        if (tap && m_tableDelegate != nullptr) {
            m_tableDelegate->tableCellTouched(this, cell);
        }
        cell->release();
    }
    ScrollView::ccTouchEnded(touch);
}

void TableView::ccTouchCancelled(Touch* touch) {
    clearTouchedCell(true);
    ScrollView::ccTouchCancelled(touch);
}

void TableView::onEnter() {
    ScrollView::onEnter();
    // Entering resumed them all: the record starts again.
    auto pauseAgain = [](TableViewCell* cell) {
        // Cells whose pause is still pending are left to pauseParkedCells.
        if (cell->m_parked && !cell->m_pausePending && cell->isRunning()) {
            cell->setTreePaused(true);
        }
    };
    std::for_each(m_cellsFreed.begin(), m_cellsFreed.end(), pauseAgain);
    std::for_each(m_dequeued.begin(), m_dequeued.end(), pauseAgain);
}

void TableView::onExit() {
    clearTouchedCell(false);
    ScrollView::onExit();
}

}  // namespace engine
