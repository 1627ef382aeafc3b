/*
 * Checks a table view that lays its cells out in several columns, or in several rows when it
 * scrolls sideways, and can show a scroll bar. The tests change the cell size and count in a
 * shared data source, reload the table, and compare its geometry with values worked out by hand.
 * Positions are in the container's coordinates with y pointing up, so a top-down table showing its
 * start has a negative offset when the content is taller than the view. The bar tests first put
 * pictures in the frame cache, because the bar parts are looked up there by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ZovTableView.h"
#include "engine/input/Touch.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

// A data source whose cell size and count can be changed in mid-test. The table follows a change
// after reloadData.
class Source : public engine::TableViewDataSource {
  public:
    Size cellSizeForTable(engine::TableView*) override { return cell; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned) override {
        // Cells that scrolled out of view are used again first; a new one is made only when the
        // table has none to spare.
        engine::TableViewCell* made = table->dequeueCell();
        return made != nullptr ? made : engine::TableViewCell::create();
    }
    unsigned numberOfCellsInTableView(engine::TableView*) override { return count; }
    Size cell = Size(190.0f, 50.0f);
    unsigned count = 0;
};

// Counts the move callbacks with the sender they carried.
class MoveListener : public engine::Ref {
  public:
    void moved(engine::Ref* sender) { senders.push_back(sender); }
    // The pointers are kept only to be compared with the table.
    std::vector<engine::Ref*> senders;
};

class ZovTableViewTest : public EngineTestFixture {
  protected:
    // A 4 x 4 picture in the frame cache under the name.
    void addFrame(const std::string& name) {
        // The image made with new is released as soon as the texture has been created from it. The
        // bytes are 4 x 4 pixels of 4 channels each, all 255.
        auto* image = new engine::Image();
        const std::vector<unsigned char> white(4 * 4 * 4, 255);
        image->initWithRawData(white.data(), 4, 4);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        image->release();
        const engine::Rect rect(0, 0, 4, 4);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::create(texture, rect, false, Vec2(0, 0), rect.size), name);
    }
    // A fixture member outlives the test body and TearDown, so the address given to a table stays
    // valid that long.
    Source m_source;
};

TEST_F(ZovTableViewTest, ColumnsComeFromTheViewWidthAndCellsLieInRowsOfThem) {
    m_source.count = 7;
    // 600 / 190 is a little over 3, so three whole cells fit across. Seven cells then need three
    // rows, the last with one cell: 3 * 50 = 150.
    ZovTableView* table = ZovTableView::create(&m_source, Size(600.0f, 400.0f));
    EXPECT_EQ(3u, table->getColCount());
    EXPECT_FLOAT_EQ(600.0f, table->getContentSize().width);
    EXPECT_FLOAT_EQ(150.0f, table->getContentSize().height) << "7 cells in 3 columns make 3 rows";

    // Cell 4 is in row 1, column 1: lanes of 200, the cell centred in its lane.
    table->setVerticalFillOrder(engine::TableView::BOTTOM_UP);
    // Row 4 / 3 = 1 and column 4 % 3 = 1. A lane is 600 / 3 = 200 wide, and the 10 points a cell
    // leaves free are split evenly, so x = 200 + 5 = 205 and y = 1 * 50.
    const Vec2 at = table->offsetFromIndex(4);
    EXPECT_FLOAT_EQ(205.0f, at.x);
    EXPECT_FLOAT_EQ(50.0f, at.y);
    EXPECT_EQ(4, table->indexFromOffset(Vec2(205.0f, 50.0f)));
    // Near the far corner of the same cell: 390 / 200 and 99 / 50 both round down to 1, so the
    // lookup gives 1 * 3 + 1 = 4 again.
    EXPECT_EQ(4, table->indexFromOffset(Vec2(390.0f, 99.0f)));
    EXPECT_EQ(0, table->indexFromOffset(Vec2(-40.0f, -10.0f))) << "never below 0";

    // Top-down tables mirror the rows: cell 0 at the top.
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    // Cell 0 lies under the top edge: 150 - 50 = 100. The point (210, 120) is in the same top row
    // but in the second lane, hence cell 1.
    EXPECT_FLOAT_EQ(100.0f, table->offsetFromIndex(0).y);
    EXPECT_EQ(1, table->indexFromOffset(Vec2(210.0f, 120.0f)));
}

TEST_F(ZovTableViewTest, ColumnCountFollowsTheViewOnEveryUpdate) {
    struct Case {
        const char* what;
        engine::ScrollView::Direction direction;
        Size view;
        Size cell;
        unsigned expected;
    };
    // The count is the view's size across the scroll direction divided by the cell's, rounded down
    // and never below 1. So 570 / 190 gives 3, 260 / 60 gives 4, while 100 / 190 and 20 / 60 would
    // give 0 and are raised to 1.
    const Case cases[] = {
        {"vertical, narrower than a cell", engine::ScrollView::VERTICAL, Size(100, 300), Size(190, 50), 1},
        {"vertical, exact fit", engine::ScrollView::VERTICAL, Size(570, 300), Size(190, 50), 3},
        {"horizontal, rows from the height", engine::ScrollView::HORIZONTAL, Size(300, 260), Size(80, 60), 4},
        {"horizontal, lower than a cell", engine::ScrollView::HORIZONTAL, Size(300, 20), Size(80, 60), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_source.cell = c.cell;
        m_source.count = 9;
        ZovTableView* table = ZovTableView::create(&m_source, c.view);
        table->setDirection(c.direction);
        table->reloadData();
        EXPECT_EQ(c.expected, table->getColCount());
        // A count set by hand lasts only to the next update.
        table->setColCount(7);
        // The derived count is already back when the setter returns, and the reload that follows
        // must leave it so.
        EXPECT_EQ(c.expected, table->getColCount());
        table->reloadData();
        EXPECT_EQ(c.expected, table->getColCount());
    }
}

TEST_F(ZovTableViewTest, DirectionBothKeepsTheCountItIsGiven) {
    m_source.count = 9;
    ZovTableView* table = ZovTableView::create(&m_source, Size(600.0f, 100.0f));
    table->setDirection(engine::ScrollView::BOTH);
    // A table that scrolls both ways does not derive its columns from the view; 600 / 190 would
    // have given 3.
    table->setColCount(2);
    table->reloadData();
    EXPECT_EQ(2u, table->getColCount());
    // Two columns of 190 make only 380, so the width is raised to the view's 600. Nine cells in
    // twos need 5 rows, and 5 * 50 = 250.
    EXPECT_FLOAT_EQ(600.0f, table->getContentSize().width) << "at least the view's width";
    EXPECT_FLOAT_EQ(250.0f, table->getContentSize().height) << "5 rows of 2";
}

TEST_F(ZovTableViewTest, HorizontalTablesStepAlongXAndFillLanesDownY) {
    m_source.cell = Size(80.0f, 60.0f);
    m_source.count = 10;
    // Two cells of 60 fit in the height of 130. Ten cells then make 5 steps of 80 along x, 400 in
    // all, and the content is 2 * 60 = 120 high.
    ZovTableView* table = ZovTableView::create(&m_source, Size(300.0f, 130.0f));
    table->setDirection(engine::ScrollView::HORIZONTAL);
    table->reloadData();
    ASSERT_EQ(2u, table->getColCount());
    EXPECT_FLOAT_EQ(400.0f, table->getContentSize().width);
    EXPECT_FLOAT_EQ(120.0f, table->getContentSize().height);
    // Cell 5 is at step 5 / 2 = 2 and in lane 5 % 2 = 1, so x = 2 * 80 and y = 1 * 60. Going back,
    // (170, 70) gives step 2 and lane 1, that is 2 * 2 + 1 = 5.
    const Vec2 at = table->offsetFromIndex(5);
    EXPECT_FLOAT_EQ(160.0f, at.x);
    EXPECT_FLOAT_EQ(60.0f, at.y);
    EXPECT_EQ(5, table->indexFromOffset(Vec2(170.0f, 70.0f)));
    EXPECT_FLOAT_EQ(0.0f, table->getContentOffset().x) << "horizontal tables start at (0, 0)";
}

TEST_F(ZovTableViewTest, OnlyTheCellsInViewExist) {
    m_source.count = 30;
    ZovTableView* table = ZovTableView::create(&m_source, Size(600.0f, 100.0f));
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->reloadData();
    // The top two rows (3 cells each) are in view; the row whose top edge is
    // the view's bottom edge is made too (the lookup of that point lands in it).
    std::vector<unsigned> shown;
    // The list is compared in the order the table holds its cells, so that order must follow the
    // index too.
    for (engine::TableViewCell* cell : table->getCellsUsed()) {
        shown.push_back(cell->getIdx());
    }
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8}), shown);
    // Ten rows of 50 are 500 high; to show the top 100 of them the content is moved by 100 - 500 =
    // -400.
    EXPECT_FLOAT_EQ(-400.0f, table->getContentOffset().y) << "the start of the list is in view";
    // The cell must exist before its position is read. It is in the second row from the top: 500 -
    // 2 * 50 = 400.
    ASSERT_NE(nullptr, table->cellAtIndex(4));
    EXPECT_FLOAT_EQ(205.0f, table->cellAtIndex(4)->getPosition().x);
    EXPECT_FLOAT_EQ(400.0f, table->cellAtIndex(4)->getPosition().y);
}

TEST_F(ZovTableViewTest, ScrollToIndexPutsTheCellAtTheBottomEdge) {
    m_source.count = 30;  // 10 rows of 50
    ZovTableView* table = ZovTableView::create(&m_source, Size(600.0f, 100.0f));
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->reloadData();
    table->scrollToIndex(20);
    EXPECT_FLOAT_EQ(std::trunc(100.0f - 50.0f * (30 - 20)), table->getContentOffset().y);

    // A list lower than its view sits at the top.
    m_source.count = 2;
    table->reloadData();
    table->scrollToIndex(1);
    // Both cells share one row of 50, so the content is raised by the remaining 50 of the view and
    // the offset turns positive.
    EXPECT_FLOAT_EQ(50.0f, table->getContentOffset().y);

    // Bottom-up and horizontal tables do not move.
    m_source.count = 30;
    table->setVerticalFillOrder(engine::TableView::BOTTOM_UP);
    table->reloadData();
    // Read after the reload, so that a move made by the reload itself is not taken for one made by
    // scrollToIndex.
    const Vec2 before = table->getContentOffset();
    table->scrollToIndex(3);
    EXPECT_EQ(before, table->getContentOffset());
}

TEST_F(ZovTableViewTest, BarThumbIsProportionalAndHiddenWhenTheContentFits) {
    addFrame("thumb.png");
    addFrame("track.png");
    m_source.count = 30;  // 10 rows of 50 in a view 100 high
    ZovTableView* table = ZovTableView::create(&m_source, Size(600.0f, 100.0f));
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->initbar("thumb.png", "track.png");
    ASSERT_NE(nullptr, table->getBarThumb());
    ASSERT_NE(nullptr, table->getBarTrack());
    // The thumb is a child of the container and scrolls with the content, so its position has to
    // be set anew whenever the offset changes.
    EXPECT_EQ(table->getContainer(), table->getBarThumb()->getParent());
    EXPECT_EQ(ZovTableView::kBarThumbTag, table->getBarThumb()->getTag());
    EXPECT_EQ(1, table->getBarThumb()->getZOrder());
    EXPECT_TRUE(table->getBarThumb()->isVisible());
    EXPECT_FLOAT_EQ(20.0f, table->getBarThumb()->getContentSize().height) << "100 x 100 / 500";

    // Scrolled to the start of the list (offset -400): the thumb at the top.
    EXPECT_FLOAT_EQ(600.0f, table->getBarThumb()->getPosition().x);
    // The position is the thumb's own height plus the scrolled share of what is left: 20 + share *
    // (500 - 20). At offset -400 the share is 400 / 400 = 1, which gives 500; at offset 0 it is 0
    // and leaves 20.
    EXPECT_FLOAT_EQ(20.0f + 1.0f * 480.0f, table->getBarThumb()->getPosition().y);
    table->setContentOffset(Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(20.0f, table->getBarThumb()->getPosition().y) << "at the end of the list, the bottom";

    // The track follows the content on an update.
    table->reloadData();
    EXPECT_FLOAT_EQ(500.0f, table->getBarTrack()->getContentSize().height);
    // With its anchor at the upper right corner, the track hangs from the top of the content, one
    // point beyond the view's width of 600.
    EXPECT_EQ(Vec2(601.0f, 500.0f), table->getBarTrack()->getPosition());
    EXPECT_EQ(Vec2(1.0f, 1.0f), table->getBarTrack()->getAnchorPoint());

    // This is the limit case: six cells make two rows, exactly as high as the view. Equal height
    // counts as fitting, so both parts are hidden.
    m_source.count = 6;  // 2 rows: 100, not taller than the view
    table->reloadData();
    EXPECT_FALSE(table->getBarThumb()->isVisible());
    EXPECT_FALSE(table->getBarTrack()->isVisible());
}

TEST_F(ZovTableViewTest, HorizontalBarMovesAcrossTheView) {
    addFrame("thumb.png");
    m_source.cell = Size(100.0f, 100.0f);
    m_source.count = 8;  // 8 columns of one lane: 800 wide in a view 200 wide
    ZovTableView* table = ZovTableView::create(&m_source, Size(200.0f, 100.0f));
    table->setDirection(engine::ScrollView::HORIZONTAL);
    table->reloadData();
    table->initbar("thumb.png", "missing.png");
    ASSERT_NE(nullptr, table->getBarThumb());
    EXPECT_EQ(nullptr, table->getBarTrack()) << "a missing picture leaves that part absent";
    // The view's share of the content, 200 / 800, applied to the view's width of 200 gives 50.
    EXPECT_FLOAT_EQ(50.0f, table->getBarThumb()->getContentSize().width);
    table->setContentOffset(Vec2(-300.0f, 0.0f));
    // The thumb can travel 200 - 50 = 150 while the content scrolls 800 - 200 = 600. Halfway, at
    // -300, it stands at 75, and at the end at 150.
    EXPECT_FLOAT_EQ(150.0f * 300.0f / 600.0f, table->getBarThumb()->getPosition().x);
    table->setContentOffset(Vec2(-600.0f, 0.0f));
    EXPECT_FLOAT_EQ(150.0f, table->getBarThumb()->getPosition().x);
}

TEST_F(ZovTableViewTest, NoBarWithoutPicturesAndShowSliderBarSkipsMissingParts) {
    m_source.count = 30;
    ZovTableView* table = ZovTableView::create(&m_source, Size(600.0f, 100.0f));
    table->initbar("nothing.png", "none.png");
    EXPECT_EQ(nullptr, table->getBarThumb());
    EXPECT_EQ(nullptr, table->getBarTrack());
    // With both parts absent, showing the bar and moving the content must still work, and the
    // offset must be taken as given.
    table->showSliderBar(true);
    table->setContentOffset(Vec2(0.0f, -100.0f));
    EXPECT_FLOAT_EQ(-100.0f, table->getContentOffset().y);
}

TEST_F(ZovTableViewTest, MovesTellTheCallbackBeforeTheTableScrolls) {
    m_source.count = 30;
    ZovTableView* table = ZovTableView::create(&m_source, Size(600.0f, 100.0f));
    // Without bouncing, the final offset comes from the drag alone.
    table->setBounceable(false);
    MoveListener listener;
    table->setMoveCallBack(&listener, &MoveListener::moved);
    engine::Touch* touch = engine::Touch::create(1, Vec2(100.0f, 50.0f));
    ASSERT_TRUE(table->ccTouchBegan(touch));
    const float before = table->getContentOffset().y;
    touch->moveTo(Vec2(100.0f, 70.0f));
    table->ccTouchMoved(touch);
    touch->moveTo(Vec2(100.0f, 90.0f));
    table->ccTouchMoved(touch);
    table->ccTouchEnded(touch);
    // One call for each move and none for the lift.
    ASSERT_EQ(2u, listener.senders.size());
    EXPECT_EQ(table, listener.senders[0]);
    // The touch travels 40 points in all, but the first move only starts the drag, so the content
    // follows just the second 20.
    EXPECT_FLOAT_EQ(before + 20.0f, table->getContentOffset().y) << "the engine's move handling still runs";
}

TEST_F(ZovTableViewTest, LoaderBuildsATableWithoutADataSource) {
    ZovTableView::Loader loader;
    EXPECT_EQ("ZovTableView", loader.getClassTypename());
    // Made without arguments, a table has no source to ask for cells, so it has to begin with
    // usable values: one column and a 200 x 200 view.
    ZovTableView* table = ZovTableView::create();
    EXPECT_EQ(nullptr, table->getDataSource());
    EXPECT_EQ(1u, table->getColCount());
    EXPECT_EQ(Size(200.0f, 200.0f), table->getViewSize());
}

}  // namespace
