// The box sizer: rows, columns and grids with gaps and alignment, growth within
// the visible size, invisible children, layout order, and the lazy layout of
// the outermost sizer of a chain on the next visit.
#include <gtest/gtest.h>

#include <vector>

#include "CCBoxSizer.h"
#include "Panel.h"
#include "support/EngineTestFixture.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

class BoxSizerTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        setVisible(640, 960);
    }
    void setVisible(float w, float h) {
        m_director->getOpenGLView()->setFrameSize(w, h);
        m_director->getOpenGLView()->setDesignResolutionSize(w, h, engine::ResolutionPolicy::SHOW_ALL);
    }
    // A child of that size, anchored in its middle so that placing by box is tested.
    static Node* child(float w, float h) {
        Node* node = Node::create();
        node->setContentSize(Size(w, h));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        return node;
    }
    static float left(const Node* node) { return node->boundingBox().origin.x; }
    static float top(const Node* node) {
        return node->boundingBox().origin.y + node->getContentSize().height;
    }
    static float middleY(const Node* node) {
        return node->boundingBox().origin.y + node->getContentSize().height * 0.5f;
    }
};

TEST_F(BoxSizerTest, RowMinimumAndStartByAlignment) {
    struct Case {
        int align;
        float firstLeft;
    } cases[] = {{CCBoxSizer::ALIGN_RIGHT, 100}, {CCBoxSizer::ALIGN_CENTER, 50}, {CCBoxSizer::ALIGN_LEFT, 0}};
    for (const Case& c : cases) {
        CCBoxSizer* row = CCBoxSizer::create(CCBoxSizer::TYPE_ROW, c.align, Size(10, 0), Size(300, 100));
        std::vector<Node*> kids = {child(50, 20), child(60, 30), child(70, 40)};
        for (Node* kid : kids) {
            row->addChild(kid);
        }
        EXPECT_EQ(200.0f, row->calculateMinSize().width);
        EXPECT_EQ(40.0f, row->calculateMinSize().height);
        row->visit();
        EXPECT_FLOAT_EQ(c.firstLeft, left(kids[0])) << c.align;
        EXPECT_FLOAT_EQ(c.firstLeft + 60, left(kids[1])) << c.align;
        EXPECT_FLOAT_EQ(c.firstLeft + 130, left(kids[2])) << c.align;
        EXPECT_FLOAT_EQ(50.0f, middleY(kids[2])) << "centred across without top or bottom";
        EXPECT_FALSE(row->isLayoutDirty());
    }
}

TEST_F(BoxSizerTest, RowTopAndBottomAlignChildrenAcross) {
    CCBoxSizer* row =
        CCBoxSizer::create(CCBoxSizer::TYPE_ROW, CCBoxSizer::ALIGN_TOP, Size(0, 0), Size(300, 100));
    Node* a = child(50, 20);
    row->addChild(a);
    row->visit();
    EXPECT_FLOAT_EQ(100.0f, top(a));
    row->setAlign(CCBoxSizer::ALIGN_BOTTOM);
    row->visit();
    EXPECT_FLOAT_EQ(0.0f, a->boundingBox().origin.y);
}

TEST_F(BoxSizerTest, AnInvisibleChildTakesNoRoomAndKeepsItsPosition) {
    CCBoxSizer* row =
        CCBoxSizer::create(CCBoxSizer::TYPE_ROW, CCBoxSizer::ALIGN_LEFT, Size(10, 0), Size(300, 100));
    Node* a = child(50, 20);
    Node* hidden = child(60, 20);
    Node* c = child(70, 20);
    hidden->setVisible(false);
    hidden->setPosition(7, 9);
    row->addChild(a);
    row->addChild(hidden);
    row->addChild(c);
    EXPECT_EQ(2, row->getVisibleCount());
    EXPECT_EQ(130.0f, row->calculateMinSize().width);
    row->visit();
    EXPECT_FLOAT_EQ(60.0f, left(c));
    EXPECT_EQ(Vec2(7, 9), hidden->getPosition());
}

TEST_F(BoxSizerTest, ASizerGrowsToItsMinimumOnlyWithinTheVisibleWidth) {
    struct Case {
        float visibleWidth;
        float width;
    } cases[] = {{640, 150}, {150, 150}, {120, 100}};
    for (const Case& c : cases) {
        setVisible(c.visibleWidth, 960);
        CCBoxSizer* row =
            CCBoxSizer::create(CCBoxSizer::TYPE_ROW, CCBoxSizer::ALIGN_LEFT, Size(0, 0), Size(100, 50));
        row->addChild(child(80, 20));
        row->addChild(child(70, 20));
        row->visit();
        EXPECT_EQ(c.width, row->getContentSize().width) << "visible " << c.visibleWidth;
        EXPECT_EQ(50.0f, row->getContentSize().height);
    }
}

TEST_F(BoxSizerTest, GridRowsColumnsAndTheLastRowsAlignment) {
    struct Case {
        int align;
        Vec2 seventh;
    } cases[] = {{CCBoxSizer::ALIGN_LEFT, Vec2(0, 80)},
                 {CCBoxSizer::ALIGN_CENTER, Vec2(110, 80)},
                 {CCBoxSizer::ALIGN_RIGHT, Vec2(220, 80)},
                 // Only the exact values 4 and 16 move a row.
                 {CCBoxSizer::ALIGN_CENTER | CCBoxSizer::ALIGN_TOP, Vec2(0, 80)}};
    for (const Case& c : cases) {
        CCBoxSizer* grid = CCBoxSizer::create(CCBoxSizer::TYPE_GRID, c.align, Size(100, 80), Size(320, 240));
        std::vector<Node*> kids;
        for (int i = 0; i < 7; ++i) {
            kids.push_back(child(100, 80));
            grid->addChild(kids.back());
        }
        EXPECT_EQ(3, grid->getGridMaxCols());
        EXPECT_EQ(3, grid->getGridMaxRows());
        grid->visit();
        EXPECT_FLOAT_EQ(c.seventh.x, left(kids[6])) << c.align;
        EXPECT_FLOAT_EQ(c.seventh.y, top(kids[6])) << c.align;
        EXPECT_FLOAT_EQ(240.0f, top(kids[0]));
        EXPECT_FLOAT_EQ(c.align == CCBoxSizer::ALIGN_CENTER  ? 10.0f
                        : c.align == CCBoxSizer::ALIGN_RIGHT ? 20.0f
                                                             : 0,
                        left(kids[0]))
            << "a full row keeps the remainder";
        EXPECT_FLOAT_EQ(left(kids[0]) + 200, left(kids[5]));
    }
}

TEST_F(BoxSizerTest, AGridWithoutAWholeCellPlacesNothing) {
    for (Size gap : {Size(0, 80), Size(400, 80)}) {
        CCBoxSizer* grid =
            CCBoxSizer::create(CCBoxSizer::TYPE_GRID, CCBoxSizer::ALIGN_LEFT, gap, Size(320, 240));
        Node* kid = child(10, 10);
        kid->setPosition(3, 4);
        grid->addChild(kid);
        EXPECT_EQ(0, grid->getGridMaxRows());
        grid->visit();
        EXPECT_EQ(Vec2(3, 4), kid->getPosition());
    }
}

TEST_F(BoxSizerTest, ColumnBottomStartsLowerByTheFreeHeight) {
    float firstTop[2] = {0, 0};
    const int aligns[2] = {CCBoxSizer::ALIGN_LEFT, CCBoxSizer::ALIGN_BOTTOM};
    for (int i = 0; i < 2; ++i) {
        CCBoxSizer* column =
            CCBoxSizer::create(CCBoxSizer::TYPE_COLUMN, aligns[i], Size(0, 20), Size(100, 200));
        Node* a = child(40, 70);
        Node* b = child(40, 70);
        column->addChild(a);
        column->addChild(b);
        column->visit();
        firstTop[i] = top(a);
        EXPECT_FLOAT_EQ(firstTop[i] - 90, top(b));
        if (aligns[i] == CCBoxSizer::ALIGN_LEFT) {
            EXPECT_FLOAT_EQ(0.0f, left(a));
        } else {
            EXPECT_FLOAT_EQ(30.0f, left(a)) << "centred across without left or right";
        }
    }
    EXPECT_FLOAT_EQ(200.0f, firstTop[0]);
    EXPECT_FLOAT_EQ(firstTop[0] - 40, firstTop[1]);
}

TEST_F(BoxSizerTest, EqualLayoutOrdersKeepArrivalOrder) {
    CCBoxSizer* row =
        CCBoxSizer::create(CCBoxSizer::TYPE_ROW, CCBoxSizer::ALIGN_LEFT, Size(0, 0), Size(300, 50));
    Node* a = child(10, 10);
    Node* b = child(20, 10);
    Node* c = child(30, 10);
    a->_setLayoutOrder(5);
    b->_setLayoutOrder(5);
    c->_setLayoutOrder(1);
    row->addChild(a);
    row->addChild(b);
    row->addChild(c);
    row->visit();
    EXPECT_FLOAT_EQ(0.0f, left(c));
    EXPECT_FLOAT_EQ(30.0f, left(a));
    EXPECT_FLOAT_EQ(40.0f, left(b));
    // Reordering through the node tells the sizer; the next layout uses it.
    c->setLayoutOrder(9);
    row->invalidate();
    row->visit();
    EXPECT_FLOAT_EQ(0.0f, left(a));
    EXPECT_FLOAT_EQ(10.0f, left(b));
    EXPECT_FLOAT_EQ(30.0f, left(c));
}

TEST_F(BoxSizerTest, LayoutWaitsForTheVisitAndRunsFromTheOutermostSizer) {
    CCBoxSizer* outer =
        CCBoxSizer::create(CCBoxSizer::TYPE_ROW, CCBoxSizer::ALIGN_RIGHT, Size(10, 0), Size(300, 50));
    CCBoxSizer* inner =
        CCBoxSizer::create(CCBoxSizer::TYPE_ROW, CCBoxSizer::ALIGN_LEFT, Size(0, 0), Size(0, 20));
    Node* leaf = child(20, 20);
    inner->addChild(child(50, 20));
    outer->addChild(inner);
    outer->addChild(leaf);
    outer->visit();
    EXPECT_FLOAT_EQ(280.0f, left(leaf));
    EXPECT_FLOAT_EQ(300.0f - 80.0f, inner->getPosition().x);

    // Only the inner sizer changes: nothing moves until the next visit, which
    // lays out the outer sizer and so places the grown inner one again.
    inner->addChild(child(40, 20));
    EXPECT_TRUE(inner->isLayoutDirty());
    EXPECT_FALSE(outer->isLayoutDirty());
    EXPECT_FLOAT_EQ(220.0f, inner->getPosition().x);
    outer->visit();
    EXPECT_FALSE(inner->isLayoutDirty());
    EXPECT_EQ(90.0f, inner->getContentSize().width);
    EXPECT_FLOAT_EQ(300.0f - 120.0f, inner->getPosition().x);
    EXPECT_FLOAT_EQ(280.0f, left(leaf));
}

TEST_F(BoxSizerTest, AnExpandingColumnTakesTheFreeHeightOfItsParent) {
    CCBoxSizer* outer =
        CCBoxSizer::create(CCBoxSizer::TYPE_COLUMN, CCBoxSizer::ALIGN_LEFT, Size(0, 0), Size(100, 300));
    CCBoxSizer* stretch =
        CCBoxSizer::create(CCBoxSizer::TYPE_COLUMN, CCBoxSizer::ALIGN_LEFT | CCBoxSizer::ALIGN_EXPAND,
                           Size(0, 0), Size(100, 10));
    stretch->addChild(child(10, 40));
    outer->addChild(child(100, 60));
    outer->addChild(stretch);
    outer->visit();
    // 300 high, 60 + 40 needed: the stretching column gets 40 + 200.
    EXPECT_EQ(240.0f, stretch->getContentSize().height);
    EXPECT_EQ(100.0f, stretch->getContentSize().width);
}

TEST_F(BoxSizerTest, APanelThatChangesVisibilityRelaysItsSizer) {
    CCBoxSizer* row =
        CCBoxSizer::create(CCBoxSizer::TYPE_ROW, CCBoxSizer::ALIGN_LEFT, Size(0, 0), Size(300, 50));
    Panel* panel = new Panel();
    panel->init();
    panel->setContentSize(Size(40, 10));
    Node* after = child(10, 10);
    row->addChild(panel);
    row->addChild(after);
    panel->release();
    row->visit();
    EXPECT_FLOAT_EQ(40.0f, left(after));
    panel->setVisible(false);
    EXPECT_TRUE(row->isLayoutDirty());
    row->visit();
    EXPECT_FLOAT_EQ(0.0f, left(after));
}

TEST(BoxSizerPlacing, EachFunctionPlacesTheBoxWhateverTheAnchor) {
    struct Case {
        Vec2 anchor;
        bool ignore;
    } cases[] = {
        {Vec2(0, 0), false}, {Vec2(0.5f, 0.5f), false}, {Vec2(1, 1), false}, {Vec2(0.5f, 0.5f), true}};
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->retain();
        node->setContentSize(Size(40, 20));
        node->setAnchorPoint(c.anchor);
        node->ignoreAnchorPointForPosition(c.ignore);
        setNodePos(node, Vec2(100, 50));
        EXPECT_FLOAT_EQ(100.0f, node->boundingBox().origin.x);
        EXPECT_FLOAT_EQ(40.0f, node->boundingBox().origin.y);
        setNodePos2(node, Vec2(100, 50));
        EXPECT_FLOAT_EQ(80.0f, node->boundingBox().origin.x);
        EXPECT_FLOAT_EQ(30.0f, node->boundingBox().origin.y);
        setNodePos3(node, Vec2(100, 50));
        EXPECT_FLOAT_EQ(100.0f, node->boundingBox().origin.x);
        EXPECT_FLOAT_EQ(30.0f, node->boundingBox().origin.y);
        node->release();
    }
    engine::AutoreleasePool::getCurrent()->clear();
}

TEST(BoxSizerPlacing, AKindTwoNodeThatCannotMoveKeepsItsX) {
    Node* node = Node::create();
    node->retain();
    node->setContentSize(Size(40, 20));
    node->setNodeKind(2);
    node->setPosition(7, 0);
    setNodePos2(node, Vec2(100, 50));
    EXPECT_EQ(7.0f, node->getPosition().x);
    EXPECT_EQ(30.0f, node->getPosition().y);
    node->release();
    engine::AutoreleasePool::getCurrent()->clear();
}

}  // namespace
