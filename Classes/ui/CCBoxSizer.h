#pragma once
// A layout node: its children are placed in a row, a column or a grid, with
// gaps and alignment, and nested sizers can stretch to fill free space.
// Layout is lazy: changes only mark the sizer dirty, and the next visit lays
// out the outermost sizer of an unbroken chain of nested sizers before
// anything beneath it is visited.
#include <vector>

#include "engine/nodes/Node.h"

class CCBoxSizer : public engine::Node {
  public:
    // Sizer types.
    static constexpr int TYPE_ROW = 1;
    static constexpr int TYPE_COLUMN = 2;
    static constexpr int TYPE_GRID = 4;
    // Alignment bits.
    static constexpr int ALIGN_LEFT = 1;
    static constexpr int ALIGN_TOP = 2;
    static constexpr int ALIGN_RIGHT = 4;
    static constexpr int ALIGN_BOTTOM = 8;
    static constexpr int ALIGN_CENTER = 16;
    static constexpr int ALIGN_EXPAND = 32;

    static CCBoxSizer* create();
    // Anchored at (0, 0), with the type, alignment, gap (the cell size of a
    // grid) and content size applied.
    static CCBoxSizer* create(int type, int align, const engine::Size& gap, const engine::Size& size);
    ~CCBoxSizer() override;
    bool init() override { return true; }

    void setSizerType(int type);
    int getSizerType() const { return _sizerType; }
    void setAlign(int align);
    int getAlign() const { return _align; }
    void setGap(const engine::Size& gap);
    const engine::Size& getGap() const { return _gap; }
    void setContentSize(const engine::Size& size) override;

    using engine::Node::addChild;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChildLayout(engine::Node* child, int order) override;

    void invalidate();
    void checkExpandDirty();
    int getVisibleCount() const;
    int getGridMaxCols() const;
    int getGridMaxRows() const;
    engine::Size calculateMinSize() const;
    void forceExpand();
    void layout();

    const std::vector<engine::Node*>& getLayoutChildren() const { return _layoutChildren; }
    bool isLayoutDirty() const { return _layoutDirty; }

    void visit() override;

    // Appends a node to the layout order (the sizer's own addChild does it
    // for its children) and marks the order dirty.
    void insertLayoutChild(engine::Node* child, int order);

  protected:
    CCBoxSizer();

  private:
    engine::Vec2 firstPlace(const engine::Size& size, const engine::Size& min) const;
    void placeGridCell(engine::Node* child, int index, int cols, int rows, int visibleCount,
                       const engine::Size& size);
    bool hasExpand() const { return (_align & ALIGN_EXPAND) != 0; }
    // The outermost sizer of the chain of sizer parents above this one.
    CCBoxSizer* outermost();

    std::vector<engine::Node*> _layoutChildren;  // retained, in layout order
    int _sizerType = -1;
    int _align = -1;
    engine::Size _gap;
    engine::Size _lastSize;
    bool _layoutDirty = true;
    bool _expandDirty = false;
    bool _orderDirty = false;
};

// Places a node by a point of its box, whatever its anchor point:
// setNodePos: its left edge at x and vertical centre at y;
// setNodePos2: its top edge at y and horizontal centre at x (x is kept for a
// panel or kind-2 node whose position may not be modified);
// setNodePos3: its top-left corner at the point.
void setNodePos(engine::Node* node, const engine::Vec2& point);
void setNodePos2(engine::Node* node, const engine::Vec2& point);
void setNodePos3(engine::Node* node, const engine::Vec2& point);
