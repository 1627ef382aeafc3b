#include "engine/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {
namespace {
const char* const kLongTouchKey = "TableView.longTouch";
}

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->init();
    cell->autorelease();
    return cell;
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    auto* table = new TableView();
    table->initWithViewSize(viewSize);
    table->m_dataSource = dataSource;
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
    setDelegate(this);
    return true;
}

TableView::~TableView() {
    for (TableViewCell* cell : m_cellsUsed) {
        cell->release();
    }
    for (TableViewCell* cell : m_cellsFreed) {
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

unsigned TableView::getNumberOfCells() const {
    return m_dataSource != nullptr ? m_dataSource->numberOfCellsInTableView(const_cast<TableView*>(this)) : 0;
}

void TableView::_updateCellPositions() {
    const unsigned count = getNumberOfCells();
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
        offset = isVerticalTable() ? Vec2(0.0f, minContainerOffset().y) : Vec2(0.0f, 0.0f);
        m_firstUpdate = count == 0;
    } else {
        offset = oldOffset;
        if (isVerticalTable() && m_fillOrder == TOP_DOWN) {
            offset.y += minContainerOffset().y - oldMin.y;
        }
        const Vec2 lo = minContainerOffset();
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
    const int idx = static_cast<int>(it - (m_cellsPositions.begin() + 1));
    return std::max(0, std::min(count - 1, idx));
}

Vec2 TableView::offsetFromIndex(unsigned idx) {
    Vec2 offset = _offsetFromIndex(idx);
    if (isVerticalTable() && m_fillOrder == TOP_DOWN && m_dataSource != nullptr) {
        const Size cell = m_dataSource->tableCellSizeForIndex(this, idx);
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
    cell->autorelease();
    return cell;
}

void TableView::setIndexForCell(unsigned idx, TableViewCell* cell) {
    cell->setAnchorPoint(Vec2(0.0f, 0.0f));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void TableView::addCellIfNecessary(TableViewCell* cell) {
    if (cell->getParent() != getContainer()) {
        if (cell->getParent() != nullptr) {
            cell->removeFromParentAndCleanup(false);
        }
        getContainer()->addChild(cell);
    }
    cell->retain();
    auto it = std::lower_bound(m_cellsUsed.begin(), m_cellsUsed.end(), cell,
                               [](TableViewCell* a, TableViewCell* b) { return a->getIdx() < b->getIdx(); });
    m_cellsUsed.insert(it, cell);
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    if (cell == m_touchedCell) {
        clearTouchedCell(true);
    }
    if (m_tableDelegate != nullptr) {
        m_tableDelegate->tableCellWillRecycle(this, cell);
    }
    m_cellsUsed.erase(std::remove(m_cellsUsed.begin(), m_cellsUsed.end(), cell), m_cellsUsed.end());
    m_cellsFreed.push_back(cell);  // keeps the reference m_cellsUsed had
    cell->reset();
    if (cell->getParent() == getContainer()) {
        getContainer()->removeChild(cell, true);
    }
}

void TableView::updateCellAtIndex(unsigned idx) {
    if (m_dataSource == nullptr || idx >= getNumberOfCells()) {
        return;
    }
    if (TableViewCell* old = cellAtIndex(idx)) {
        moveCellOutOfSight(old);
    }
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (cell == nullptr) {
        return;
    }
    setIndexForCell(idx, cell);
    addCellIfNecessary(cell);
}

void TableView::insertCellAtIndex(unsigned idx) {
    if (m_dataSource == nullptr || idx >= getNumberOfCells()) {
        return;
    }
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
    layoutCells();
}

void TableView::removeCellAtIndex(unsigned idx) {
    TableViewCell* cell = cellAtIndex(idx);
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
}

void TableView::reloadData() {
    clearTouchedCell(true);
    while (!m_cellsUsed.empty()) {
        moveCellOutOfSight(m_cellsUsed.front());
    }
    _updateCellPositions();
    _updateContentSize();
    layoutCells();
}

void TableView::scrollViewDidScroll(ScrollView*) {
    layoutCells();
    if (m_tableDelegate != nullptr) {
        m_tableDelegate->scrollViewDidScroll(this);
    }
}

void TableView::layoutCells() {
    const unsigned count = getNumberOfCells();
    if (m_inLayout || m_dataSource == nullptr || count == 0 || m_cellsPositions.size() != count + 1) {
        return;
    }
    m_inLayout = true;
    const Size view = getViewSize();
    const float scaleX = getContainer()->getScaleX() != 0.0f ? getContainer()->getScaleX() : 1.0f;
    const float scaleY = getContainer()->getScaleY() != 0.0f ? getContainer()->getScaleY() : 1.0f;
    Vec2 offset = getContentOffset();
    offset = Vec2(-offset.x / scaleX, -offset.y / scaleY);
    // The two corners of the view in content space, in fill order.
    Vec2 first = offset;
    Vec2 last(offset.x + view.width / scaleX, offset.y + view.height / scaleY);
    if (isVerticalTable() && m_fillOrder == TOP_DOWN) {
        std::swap(first.y, last.y);
    }
    int start = indexFromOffset(first);
    int end = indexFromOffset(last);
    if (start > end) {
        std::swap(start, end);
    }
    // Recycle what left the view.
    std::vector<TableViewCell*> leaving;
    for (TableViewCell* cell : m_cellsUsed) {
        const int idx = static_cast<int>(cell->getIdx());
        if (idx < start || idx > end) {
            leaving.push_back(cell);
        }
    }
    for (TableViewCell* cell : leaving) {
        moveCellOutOfSight(cell);
    }
    for (int i = start; i <= end; ++i) {
        if (cellAtIndex(static_cast<unsigned>(i)) == nullptr) {
            updateCellAtIndex(static_cast<unsigned>(i));
        }
    }
    m_inLayout = false;
}

void TableView::clearTouchedCell(bool unhighlight) {
    if (m_touchedCell == nullptr) {
        return;
    }
    TableViewCell* cell = m_touchedCell;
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
    ScrollView::ccTouchMoved(touch);
    if (m_touchedCell == nullptr) {
        return;
    }
    const Vec2 start = convertToNodeSpace(touch->getStartLocation());
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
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
        const bool tap = !m_cellMovedSideways && !m_cellLongTouched && !isTouchMoved();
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

void TableView::onExit() {
    clearTouchedCell(false);
    ScrollView::onExit();
}

}  // namespace engine
