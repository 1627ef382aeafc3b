/*
 * Arranges children in a row, a column or a grid, and lets sizers nest. Setters and child changes
 * raise flags, and visit acts on them before drawing: it sorts the layout list, spreads spare room
 * to expanding sizers, then places the children. The last two steps start from the outermost
 * sizer, since an inner size shifts what surrounds it. _layoutChildren is a second list beside the
 * node's own children, with one retain per entry, so code that adds or removes children must keep
 * both in step.
 */
#include "CCBoxSizer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"

namespace {

// Hands out layout arrival numbers for every sizer of the process.
unsigned nextLayoutArrival() {
    static unsigned counter = 1;
    return counter++;
}

CCBoxSizer* asSizer(engine::Node* node) {
    // The kind is tested first, so ordinary nodes are turned away without the cost of the cast.
    if (node == nullptr || node->getNodeKind() != engine::Node::KIND_BOX_SIZER) {
        return nullptr;
    }
    return dynamic_cast<CCBoxSizer*>(node);
}

engine::Vec2 anchorInPoints(const engine::Node* node) {
    // A node that ignores its anchor is positioned by its lower left corner, which is the same as
    // an anchor of zero.
    return node->isIgnoreAnchorPointForPosition() ? engine::Vec2() : node->getAnchorPointInPoints();
}

// A nested sizer counts with its own minimum size.
engine::Size measuredSize(engine::Node* child) {
    if (CCBoxSizer* sizer = asSizer(child)) {
        return sizer->calculateMinSize();
    }
    return child->getContentSize();
}

}  // namespace

// No real size equals -1 by -1, so _lastSize cannot match a requested size before one has been
// set.
CCBoxSizer::CCBoxSizer() : _lastSize(-1.0f, -1.0f) {
    setNodeKind(KIND_BOX_SIZER);
}

CCBoxSizer::~CCBoxSizer() {
    for (engine::Node* child : _layoutChildren) {
        child->release();
    }
}

CCBoxSizer* CCBoxSizer::create() {
    CCBoxSizer* sizer = new CCBoxSizer();
    if (!sizer->init()) {
        delete sizer;
        return nullptr;
    }
    sizer->autorelease();
    return sizer;
}

CCBoxSizer* CCBoxSizer::create(int type, int align, const engine::Size& gap, const engine::Size& size) {
    CCBoxSizer* sizer = create();
    if (sizer != nullptr) {
        sizer->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        sizer->setSizerType(type);
        sizer->setAlign(align);
        sizer->setGap(gap);
        sizer->setContentSize(size);
    }
    return sizer;
}

void CCBoxSizer::setSizerType(int type) {
    if (type != _sizerType) {
        _sizerType = type;
        _layoutDirty = true;
    }
}

void CCBoxSizer::setAlign(int align) {
    if (align != _align) {
        _align = align;
        _layoutDirty = true;
    }
}

void CCBoxSizer::setGap(const engine::Size& gap) {
    if (gap != _gap) {
        _gap = gap;
        _layoutDirty = true;
    }
}

void CCBoxSizer::setContentSize(const engine::Size& size) {
    // Repeating the last size or the present one must not raise the dirty flag, or each such call
    // would cost a new layout.
    if (size == _lastSize || size == getContentSize()) {
        return;
    }
    _lastSize = size;
    engine::Node::setContentSize(size);
    _layoutDirty = true;
}

void CCBoxSizer::addChild(engine::Node* child, int zOrder, int tag) {
    engine::Node::addChild(child, zOrder, tag);
    if (child == nullptr || child->getParent() != this) {
        return;  // refused by the node
    }
    _layoutDirty = true;
    checkExpandDirty();
    insertLayoutChild(child, child->getLayoutOrder());
    // The arrival number breaks ties in visit's sort, so children with equal layout order stay in
    // the order they were added.
    child->setLayoutOrderOfArrival(nextLayoutArrival());
}

void CCBoxSizer::insertLayoutChild(engine::Node* child, int order) {
    // Scripts reach this directly: nothing for a null node, and a node
    // already in the order only takes the new order (one entry, one hold).
    if (child == nullptr) {
        return;
    }
    if (std::find(_layoutChildren.begin(), _layoutChildren.end(), child) != _layoutChildren.end()) {
        reorderChildLayout(child, order);
        return;
    }
    child->_setLayoutOrder(order);
    child->retain();
    _layoutChildren.push_back(child);
    _orderDirty = true;
}

void CCBoxSizer::removeChild(engine::Node* child, bool cleanup) {
    engine::Node::removeChild(child, cleanup);
    _layoutDirty = true;
    checkExpandDirty();
    // The layout list's own hold has kept the child alive through the node's removal above. A node
    // that is not in the list is not released.
    const auto it = std::find(_layoutChildren.begin(), _layoutChildren.end(), child);
    if (it != _layoutChildren.end()) {
        _layoutChildren.erase(it);
        child->release();
    }
}

void CCBoxSizer::removeAllChildrenWithCleanup(bool cleanup) {
    engine::Node::removeAllChildrenWithCleanup(cleanup);
    _layoutDirty = true;
    // Nodes no longer under the sizer leave the layout order and its hold
    // too, or they stay sized, counted and laid out around.
    std::vector<engine::Node*> gone;
    // The partition is stable, so children that stay keep their order.
    const auto kept =
        std::stable_partition(_layoutChildren.begin(), _layoutChildren.end(),
                              [this](engine::Node* child) { return child->getParent() == this; });
    gone.assign(kept, _layoutChildren.end());
    // The entries leave the list before the releases, so nothing that runs when a child is
    // destroyed can meet a stale pointer in it.
    _layoutChildren.erase(kept, _layoutChildren.end());
    for (engine::Node* child : gone) {
        child->release();
    }
    checkExpandDirty();
}

void CCBoxSizer::reorderChildLayout(engine::Node* child, int order) {
    if (child == nullptr) {
        return;
    }
    _orderDirty = true;
    child->setOrderOfArrival(nextLayoutArrival());
    child->_setLayoutOrder(order);
}

void CCBoxSizer::invalidate() {
    _layoutDirty = true;
    _orderDirty = true;
    checkExpandDirty();
}

void CCBoxSizer::checkExpandDirty() {
    // This only ever raises the flag; visit clears it. Besides this sizer, only its direct layout
    // children are asked, not deeper ones.
    if (hasExpand()) {
        _expandDirty = true;
        return;
    }
    for (engine::Node* child : _layoutChildren) {
        CCBoxSizer* sizer = asSizer(child);
        if (sizer != nullptr && sizer->hasExpand()) {
            _expandDirty = true;
            return;
        }
    }
}

int CCBoxSizer::getVisibleCount() const {
    return static_cast<int>(std::count_if(_layoutChildren.begin(), _layoutChildren.end(),
                                          [](const engine::Node* child) { return child->isVisible(); }));
}

int CCBoxSizer::getGridMaxCols() const {
    if (_gap.width <= 0.0f) {
        return 0;  // no whole cell fits
    }
    // In a grid the gap is the size of a whole cell: a width of 500 with a gap width of 120 gives
    // 4.17, so 4 columns. The bounds on the next line keep the conversion to int defined for
    // infinite or huge quotients.
    const float cols = getContentSize().width / _gap.width;
    return std::isfinite(cols) && cols < 1e9f ? static_cast<int>(cols) : 0;
}

int CCBoxSizer::getGridMaxRows() const {
    const int visible = getVisibleCount();
    const int cols = getGridMaxCols();
    if (_layoutChildren.empty() || visible == 0 || cols <= 0) {
        return 0;
    }
    // Division rounded up: 10 visible children in 4 columns give (10 + 3) / 4 = 3 rows.
    return (visible + cols - 1) / cols;
}

engine::Size CCBoxSizer::calculateMinSize() const {
    if (_sizerType == TYPE_GRID) {
        // A grid keeps its own width, as the width decides the number of columns; only the height
        // follows from the children.
        return engine::Size(getContentSize().width, static_cast<float>(getGridMaxRows()) * _gap.height);
    }
    if (_sizerType != TYPE_ROW && _sizerType != TYPE_COLUMN) {
        return engine::Size(0.0f, 0.0f);
    }
    const bool row = _sizerType == TYPE_ROW;
    float along = 0.0f;
    float across = 0.0f;
    for (engine::Node* child : _layoutChildren) {
        if (!child->isVisible()) {
            continue;
        }
        const engine::Size size = measuredSize(child);
        if (row) {
            along += size.width + _gap.width;
            across = std::max(across, size.height);
        } else {
            along += size.height + _gap.height;
            across = std::max(across, size.width);
        }
    }
    // The loop adds a gap after each child, so the last one is taken off: three children 100 wide
    // with a gap of 10 sum to 330 and need 320.
    along -= row ? _gap.width : _gap.height;
    return row ? engine::Size(along, across) : engine::Size(across, along);
}

void CCBoxSizer::forceExpand() {
    const engine::Size min = calculateMinSize();
    const engine::Size own = getContentSize();
    // Walks a copy, so a change to the list made from onExpand does not invalidate the loop.
    for (engine::Node* child : std::vector<engine::Node*>(_layoutChildren)) {
        if (!child->isVisible()) {
            continue;
        }
        child->onExpand();
        CCBoxSizer* sizer = asSizer(child);
        if (sizer != nullptr && sizer->hasExpand()) {
            const engine::Size childMin = sizer->calculateMinSize();
            engine::Size size = sizer->getContentSize();
            if (_sizerType == TYPE_COLUMN) {
                // The child gets the height its siblings and the gaps leave over, cut to whole
                // points. With 500 of its own, a minimum of 300 and a child minimum of 100, the
                // child becomes 500 - (300 - 100) = 300 high.
                size.height = std::trunc(own.height - (min.height - childMin.height));
                sizer->setContentSize(size);
            } else if (_sizerType == TYPE_ROW) {
                size.width = std::trunc(own.width - (min.width - childMin.width));
                sizer->setContentSize(size);
            }
        }
        if (sizer != nullptr) {
            // Runs after this sizer's size is set, because the nested one shares out its own
            // content size in turn. It is called for nested sizers that do not expand too, as they
            // may contain some that do.
            sizer->forceExpand();
        }
    }
}

// Where the first child goes: a row from the left middle, a column from the
// top middle, each moved by the alignment over the room beyond the minimum.
engine::Vec2 CCBoxSizer::firstPlace(const engine::Size& size, const engine::Size& min) const {
    const bool right = (_align & ALIGN_RIGHT) != 0;
    const bool centre = (_align & ALIGN_CENTER) != 0;
    engine::Vec2 at;
    if (_sizerType == TYPE_ROW) {
        // With a width of 500 and a minimum of 320 there are 180 points to spare: right alignment
        // starts at x = 180, centre at 90, otherwise at 0.
        at = engine::Vec2(0.0f, size.height * 0.5f);
        if (right) {
            at.x += size.width - min.width;
        }
        if (centre) {
            at.x += (size.width - min.width) * 0.5f;
        }
    } else if (_sizerType == TYPE_COLUMN) {
        at = engine::Vec2(size.width * 0.5f, size.height);
        if ((_align & ALIGN_BOTTOM) != 0) {
            // The y axis points up and a column fills downwards, so moving the content towards the
            // bottom means subtracting.
            at.y -= size.height - min.height;
        }
        if (centre) {
            at.y -= (size.height - min.height) * 0.5f;
        }
    }
    return at;
}

// A grid child by its index: rows from the top, the last row's cells moved
// by the alignment.
void CCBoxSizer::placeGridCell(engine::Node* child, int index, int cols, int rows, int visibleCount,
                               const engine::Size& size) {
    const int row = index / cols;
    const int col = index % cols;
    // Measured up from the sizer's bottom edge. With 3 rows of height 50, row 0 has its top at 150
    // and row 2 at 50.
    const float top = static_cast<float>(rows - row) * _gap.height;
    int cells = cols;
    // Only an incomplete last row has fewer cells. For 10 children in 4 columns it has 2; with
    // cells 120 wide in a width of 500, centring starts that row at (500 - 240) / 2 = 130, so
    // index 9, in column 1, lands at x = 250.
    if (row == rows - 1 && visibleCount % cols != 0) {
        cells = visibleCount % cols;
    }
    float left = 0.0f;
    // The alignment is compared as a whole here, not bit by bit as in firstPlace, so combined
    // flags leave the cells at the left.
    if (_align == ALIGN_RIGHT) {
        left = size.width - static_cast<float>(cells) * _gap.width;
    } else if (_align == ALIGN_CENTER) {
        left = (size.width - static_cast<float>(cells) * _gap.width) * 0.5f;
    }
    setNodePos3(child, engine::Vec2(left + static_cast<float>(col) * _gap.width, top));
}

void CCBoxSizer::layout() {
    if (_align == 0) {
        return;
    }
    const engine::Size min = calculateMinSize();
    engine::Size size = getContentSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The sizer grows to its minimum, one axis at a time, but only while that fits the visible
    // screen. On a screen 960 wide, a sizer of 300 with a minimum of 320 becomes 320; with a
    // minimum of 1200 it stays at 300.
    if (min.width > size.width && min.width <= visible.width) {
        size.width = min.width;
    }
    if (min.height > size.height && min.height <= visible.height) {
        size.height = min.height;
    }
    if (size != getContentSize()) {
        setContentSize(size);
        _lastSize = size;
    }
    // Read back rather than assumed, because setContentSize ignores a size equal to the last one
    // it accepted.
    size = getContentSize();
    if (!_layoutChildren.empty()) {
        const bool right = (_align & ALIGN_RIGHT) != 0;
        engine::Vec2 at = firstPlace(size, min);
        const int cols = getGridMaxCols();
        const int rows = getGridMaxRows();
        const int visibleCount = getVisibleCount();
        int index = 0;
        for (engine::Node* child : std::vector<engine::Node*>(_layoutChildren)) {
            if (!child->isVisible()) {
                // A hidden child advances neither the position nor the index, so the visible ones
                // close up without a hole.
                continue;
            }
            if (CCBoxSizer* sizer = asSizer(child)) {
                // Nested sizers go first, since their layout may enlarge them and the size read
                // next decides where the following sibling goes.
                sizer->layout();
            }
            const engine::Size childSize = child->getContentSize();
            if (_sizerType == TYPE_ROW) {
                if ((_align & ALIGN_TOP) != 0) {
                    // The point handed to setNodePos is the middle of the child's left edge, so
                    // half the child's height is taken from the top.
                    at.y = size.height - childSize.height * 0.5f;
                } else if ((_align & ALIGN_BOTTOM) != 0) {
                    at.y = childSize.height * 0.5f;
                }
                setNodePos(child, at);
                at.x += childSize.width + _gap.width;
            } else if (_sizerType == TYPE_COLUMN) {
                if ((_align & ALIGN_LEFT) != 0) {
                    // setNodePos2 takes the middle of the child's top edge, hence half the width
                    // here.
                    at.x = childSize.width * 0.5f;
                } else if (right) {
                    at.x = size.width - childSize.width * 0.5f;
                }
                setNodePos2(child, at);
                at.y -= childSize.height + _gap.height;
            } else if (_sizerType == TYPE_GRID && cols > 0) {
                placeGridCell(child, index, cols, rows, visibleCount, size);
            }
            ++index;
        }
    }
    // Cleared last, because the setContentSize call above raises the flag again.
    _layoutDirty = false;
}

CCBoxSizer* CCBoxSizer::outermost() {
    CCBoxSizer* top = this;
    while (CCBoxSizer* parent = asSizer(top->getParent())) {
        top = parent;
    }
    return top;
}

void CCBoxSizer::visit() {
    // A hidden sizer keeps its flags, so the pending work is done on the first visit after it is
    // shown.
    if (!isVisible()) {
        return;
    }
    // The three steps must run in this order: places depend on sizes, and both work through the
    // sorted list.
    if (_orderDirty) {
        std::stable_sort(_layoutChildren.begin(), _layoutChildren.end(),
                         [](const engine::Node* a, const engine::Node* b) {
                             if (a->getLayoutOrder() != b->getLayoutOrder()) {
                                 return a->getLayoutOrder() < b->getLayoutOrder();
                             }
                             return a->getLayoutOrderOfArrival() < b->getLayoutOrderOfArrival();
                         });
        _orderDirty = false;
    }
    if (_expandDirty) {
        outermost()->forceExpand();
        _expandDirty = false;
    }
    if (_layoutDirty) {
        outermost()->layout();
        _layoutDirty = false;
    }
    engine::Node::visit();
}

void setNodePos(engine::Node* node, const engine::Vec2& point) {
    const engine::Vec2 anchor = anchorInPoints(node);
    const engine::Size size = node->getContentSize();
    // The point is where the middle of the node's left edge goes. A node 40 high with its anchor
    // at the bottom is set 20 below the point; with a centred anchor it gets the point's y
    // unchanged.
    node->setPosition(point.x + anchor.x, point.y - (size.height * 0.5f - anchor.y));
}

void setNodePos2(engine::Node* node, const engine::Vec2& point) {
    const engine::Vec2 anchor = anchorInPoints(node);
    const engine::Size size = node->getContentSize();
    // The point is where the middle of the node's top edge goes. For (200, 300) and a node of 100
    // by 40, an anchor at the lower left gives position (150, 260), a centred one (200, 280).
    float x = point.x - (size.width * 0.5f - anchor.x);
    const uint8_t kind = node->getNodeKind();
    // Such nodes keep their own x when they do not allow their position to be changed; the column
    // still sets their y.
    if ((kind == 2 || kind == engine::Node::KIND_PANEL) && !node->canPositionBeModified()) {
        x = node->getPosition().x;
    }
    node->setPosition(x, point.y + anchor.y - size.height);
}

void setNodePos3(engine::Node* node, const engine::Vec2& point) {
    const engine::Vec2 anchor = anchorInPoints(node);
    const engine::Size size = node->getContentSize();
    // The point is where the node's upper left corner goes, which is how placeGridCell describes a
    // cell.
    node->setPosition(point.x + anchor.x, point.y + anchor.y - size.height);
}
