/*
 * Moves scroll views and tables by offset, by simulated touches and by passing time, and checks
 * offsets, clipping and the reuse of cells. An offset is the container's position in the view,
 * with y pointing up: 1000 points of content in a 200 point view show their top at -800 and their
 * bottom at 0. A table asks its data source for cells as rows come into sight, and the source
 * first tries to dequeue a recycled one. Source records what the table reports back; LiveSource
 * puts a running Probe into its cells to show whether they are paused, cleaned up or still active.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TouchTestSupport.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "support/EngineTestFixture.h"

using engine::ScrollView;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

namespace {
class ScrollTest : public EngineTestFixture {
  protected:
    // The base set-up comes first because runScene needs the director it provides.
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = touchtest::runScene(m_director);
    }
    engine::Scene* scene = nullptr;
};

TEST_F(ScrollTest, ContentSizeIsTheSameThroughANodePointer) {
    ScrollView* view = ScrollView::create(Size(200, 100));
    engine::Node* node = view;
    // The call goes through the base class, so it has to reach the view's own version, which sizes
    // the content and leaves the view size alone.
    node->setContentSize(Size(500, 300));
    EXPECT_EQ(Size(500, 300), node->getContentSize());
    EXPECT_EQ(Size(500, 300), view->getContentSize());
    EXPECT_EQ(Size(200, 100), view->getViewSize());
    // The view stays the touch area and the bounds; the content does not widen it.
    scene->addChild(view);
    EXPECT_EQ(200.0f, view->boundingBox().size.width);
    EXPECT_TRUE(view->isTouchInside(engine::Touch::create(0, Vec2(150, 50))));
    // x = 400 lies within the 500 points of content but outside the 200 point view, so it must not
    // count as a hit.
    EXPECT_FALSE(view->isTouchInside(engine::Touch::create(0, Vec2(400, 50))));
}

TEST_F(ScrollTest, FirstOrEndPageFollowsTheOffsetAlongTheDirection) {
    ScrollView* view = ScrollView::create(Size(100, 100));
    view->setContentSize(Size(300, 100));
    view->setDirection(ScrollView::HORIZONTAL);
    // Without bounce an offset is clamped as it is set. Here x may run from 100 - 300 = -200 to 0,
    // so -100 is neither end and -500 becomes -200.
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, 0));
    EXPECT_TRUE(view->isFirstOrEndPage());
    view->setContentOffset(Vec2(-100, 0));
    EXPECT_FALSE(view->isFirstOrEndPage());
    view->setContentOffset(Vec2(-500, 0));  // clamped to the end page
    EXPECT_TRUE(view->isFirstOrEndPage());
    view->setFirstOrEndPage(false);  // a script's word holds until the next move
    EXPECT_FALSE(view->isFirstOrEndPage());
}

TEST_F(ScrollTest, LimitsFollowContentAndContainerScale) {
    ScrollView* view = ScrollView::create(Size(200, 100));
    view->setContentSize(Size(500, 300));
    // The lower limit is view size minus content size: 200 - 500 = -300 and 100 - 300 = -200.
    EXPECT_EQ(Vec2(-300, -200), view->minContainerOffset());
    EXPECT_EQ(Vec2(0, 0), view->maxContainerOffset());
    view->getContainer()->setScale(0.5f);
    // At half scale the content covers 250 x 150, which leaves 200 - 250 = -50 and 100 - 150 =
    // -50.
    EXPECT_EQ(Vec2(-50, -50), view->minContainerOffset());
    view->setBounceable(false);
    view->setContentOffset(Vec2(-1000, 40));
    EXPECT_EQ(Vec2(-50, 0), view->getContentOffset());
    // With bounce on, an offset beyond the limits is accepted as it is, and it takes
    // relocateContainer to bring it back.
    view->setBounceable(true);
    view->setContentOffset(Vec2(30, 30));
    EXPECT_EQ(Vec2(30, 30), view->getContentOffset());
    view->relocateContainer(false);
    EXPECT_EQ(Vec2(0, 0), view->getContentOffset());
}

TEST_F(ScrollTest, DragMovesOnlyPastTheThresholdAndAlongTheDirection) {
    ScrollView* view = ScrollView::create(Size(200, 200));
    view->setContentSize(Size(200, 1000));
    view->setDirection(ScrollView::VERTICAL);
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, -800));
    scene->addChild(view);
    touchtest::down(100, 100);
    // The finger is sqrt(3 * 3 + 5 * 5), about 5.8 points, from where it went down.
    touchtest::move(103, 105);  // under 7 points: a tap still
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(Vec2(0, -800), view->getContentOffset());
    // Crossing the threshold just makes this point the new reference; the 20 points moved so far
    // are not applied.
    touchtest::move(110, 120);  // the drag starts here without a jump
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(Vec2(0, -800), view->getContentOffset());
    // y goes from 120 to 170, so the offset rises by 50 from -800 to -750. The 40 points in x are
    // dropped by the vertical direction.
    touchtest::move(150, 170);  // x ignored
    EXPECT_EQ(Vec2(0, -750), view->getContentOffset());
    // Another 830 points would put the offset at 80, so it stops at the upper limit 0.
    touchtest::move(150, 1000);  // clamped without bounce
    EXPECT_EQ(Vec2(0, 0), view->getContentOffset());
    touchtest::up(150, 1000);
    touchtest::tap(300, 300);  // outside the view: not claimed, nothing moves
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollTest, DecelerationSlowsDownAndComesBackWithinTheLimits) {
    ScrollView* view = ScrollView::create(Size(200, 200));
    view->setContentSize(Size(200, 1000));
    view->setDirection(ScrollView::VERTICAL);
    view->setContentOffset(Vec2(0, -800));
    scene->addChild(view);
    touchtest::down(100, 20);
    touchtest::move(100, 40);
    touchtest::move(100, 60);  // last move 20 points
    touchtest::up(100, 60);
    EXPECT_TRUE(view->isDecelerating());
    const float start = view->getContentOffset().y;
    // One advance of 1/60 s now runs exactly one frame, which lets the next checks look at single
    // steps of the deceleration.
    m_director->setAnimationInterval(1.0 / 60.0);
    m_director->advance(1.0 / 60.0);
    // The first frame repeats the last finger move of 20 points, and each later one moves 0.95
    // times the step before: 20, then 19.
    EXPECT_NEAR(start + 20.0f, view->getContentOffset().y, 0.01f);
    m_director->advance(1.0 / 60.0);
    EXPECT_NEAR(start + 20.0f + 19.0f, view->getContentOffset().y, 0.01f);
    // Three hundred frames shrink the step to practically nothing, so both the deceleration and
    // any spring back must have ended.
    m_director->advance(5.0);
    EXPECT_FALSE(view->isDecelerating());
    EXPECT_FALSE(view->isAnimating());
    // 20 / (1 - 0.95) = 400 points at most: from -760 it would pass 0, then springs back.
    EXPECT_GE(view->getContentOffset().y, view->minContainerOffset().y);
    EXPECT_LE(view->getContentOffset().y, 0.0f);
}

TEST_F(ScrollTest, ClippingPutsTheViewRectOnTheScissorAndRestoresIt) {
    ScrollView* view = ScrollView::create(Size(200, 100));
    view->setPosition(50, 60);
    scene->addChild(view);
    engine::GLView* gl = m_director->getOpenGLView();
    // Sits inside the container and notes the scissor state at the moment the view draws its
    // children. It draws nothing itself.
    struct Probe : public engine::Node {
        engine::GLView* gl = nullptr;
        engine::Rect seen;
        bool on = false;
        void visit() override {
            on = gl->isScissorEnabled();
            seen = gl->getScissorRect();
        }
    };
    auto* probe = new Probe();
    probe->autorelease();
    probe->gl = gl;
    view->getContainer()->addChild(probe);
    // A frame of zero length draws the scene without moving time on.
    m_director->mainLoop(0.0f);
    EXPECT_TRUE(probe->on);
    EXPECT_EQ(engine::Rect(50, 60, 200, 100), probe->seen);
    EXPECT_FALSE(gl->isScissorEnabled());
    // Inside an earlier scissor the two are intersected.
    gl->enableScissorTest();
    gl->setScissorInPoints(0, 0, 100, 100);
    m_director->mainLoop(0.0f);
    // The view covers x 50 to 250 and y 60 to 160. Cut with 0 to 100 on both axes, that leaves 50
    // x 40 points starting at (50, 60).
    EXPECT_EQ(engine::Rect(50, 60, 50, 40), probe->seen);
    // The caller's rectangle must be back after the visit, or whatever is drawn next would be
    // clipped to the view.
    EXPECT_EQ(engine::Rect(0, 0, 100, 100), gl->getScissorRect());
}

// Cells of a fixed size; counts creations and records delegate calls.
class Source : public engine::TableViewDataSource, public engine::TableViewDelegate {
  public:
    Size cellSizeForTable(TableView*) override { return Size(100, 50); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        // Null means that no recycled cell is waiting. Counting just the cells made here lets a
        // test tell reuse from creation.
        TableViewCell* cell = table->dequeueCell();
        if (cell == nullptr) {
            cell = TableViewCell::create();
            ++created;
        }
        cell->setContentSize(Size(100, 50));
        asked.push_back(idx);
        return cell;
    }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    // The delegate calls go into one list as text, so a test checks their kind, their cell and
    // their order in one comparison.
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        calls.push_back("touched:" + std::to_string(cell->getIdx()));
    }
    void tableCellMovedHorizontally(TableView*, TableViewCell* cell, float) override {
        calls.push_back("sideways:" + std::to_string(cell->getIdx()));
    }
    void tableCellLongTouched(TableView*, TableViewCell* cell) override {
        calls.push_back("long:" + std::to_string(cell->getIdx()));
    }
    // A test that changes this has to call reloadData before the table shows the new number of
    // rows.
    unsigned count = 20;
    int created = 0;
    std::vector<unsigned> asked;
    std::vector<std::string> calls;
};

// Keeps the order of getCellsUsed without sorting, so comparing with a rising list also checks
// that the table holds its cells in index order.
std::vector<unsigned> indexes(TableView* table) {
    std::vector<unsigned> out;
    for (TableViewCell* cell : table->getCellsUsed()) {
        out.push_back(cell->getIdx());
    }
    return out;
}

class TableTest : public ScrollTest {
  protected:
    // Fill order and delegate are set before reloadData, which lays out the cells and picks the
    // starting offset.
    TableView* table(TableView::FillOrder order) {
        TableView* t = TableView::create(&source, Size(100, 200));
        t->setVerticalFillOrder(order);
        t->setTableDelegate(&source);
        scene->addChild(t);
        t->reloadData();
        return t;
    }
    Source source;
};

TEST_F(TableTest, TopDownFillsFromTheTopAndStartsThere) {
    TableView* t = table(TableView::TOP_DOWN);
    EXPECT_EQ(Size(100, 1000), t->getContentSize());
    EXPECT_EQ(Vec2(0, -800), t->getContentOffset());
    // Twenty rows of 50 make 1000 points. Top down, row 0 takes the uppermost 50 and so begins at
    // 1000 - 50 = 950.
    EXPECT_EQ(Vec2(0, 950), t->offsetFromIndex(0));
    EXPECT_EQ(Vec2(0, 0), t->offsetFromIndex(19));
    EXPECT_EQ(0, t->indexFromOffset(Vec2(0, 999)));
    EXPECT_EQ(1, t->indexFromOffset(Vec2(0, 949)));
    EXPECT_EQ(19, t->indexFromOffset(Vec2(0, -5)));  // clamped to the last cell
    // At offset -800 the view shows y 800 to 1000, which rows 0 to 3 fill. Row 4 spans 750 to 800
    // and counts as well because it touches the lower edge.
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2, 3, 4}), indexes(t));
}

TEST_F(TableTest, BottomUpFillsFromTheBottom) {
    TableView* t = table(TableView::BOTTOM_UP);
    EXPECT_EQ(Vec2(0, 0), t->offsetFromIndex(0));
    EXPECT_EQ(Vec2(0, 950), t->offsetFromIndex(19));
    // Bottom up, row i starts at i * 50, so 170 / 50 gives row 3.
    EXPECT_EQ(3, t->indexFromOffset(Vec2(0, 170)));
    t->setContentOffset(Vec2(0, 0));
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2, 3, 4}), indexes(t));
}

TEST_F(TableTest, ScrollingRecyclesCellsInsteadOfMakingNewOnes) {
    TableView* t = table(TableView::TOP_DOWN);
    const int before = source.created;
    // Scrolls from top to bottom half a row at a time, so positions with partly visible rows are
    // covered too. Steps of 25 are exact in float, and y ends on 0.
    for (float y = -800; y <= 0; y += 25) {
        t->setContentOffset(Vec2(0, y));
    }
    // Cell 15 only touches the top edge of the view.
    EXPECT_EQ((std::vector<unsigned>{16, 17, 18, 19}), indexes(t));
    // Five cells cover the view at any of these positions. One more may be needed when a row comes
    // in before another is given back.
    EXPECT_LE(source.created, before + 1);
    EXPECT_LE(t->getCellsUsed().size() + t->getFreedCellCount(), 6u);
    // A reused cell must have been moved to its new row and must still hang in the container.
    for (TableViewCell* cell : t->getCellsUsed()) {
        EXPECT_EQ(t->offsetFromIndex(cell->getIdx()), cell->getPosition());
        EXPECT_EQ(t->getContainer(), cell->getParent());
    }
}

TEST_F(TableTest, ReloadKeepsTheScrollPosition) {
    TableView* t = table(TableView::TOP_DOWN);
    t->setContentOffset(Vec2(0, -500));  // 300 points from the top
    const std::vector<unsigned> shown = indexes(t);
    t->reloadData();
    // What is kept is the distance from the top: the lower limit is -800, so -500 is 300 points
    // below it.
    EXPECT_EQ(Vec2(0, -500), t->getContentOffset());
    EXPECT_EQ(shown, indexes(t));
    source.count = 30;  // more rows: still 300 points from the top, the same cells in view
    t->reloadData();
    // Thirty rows make 1500 points and a lower limit of 200 - 1500 = -1300; 300 above that is
    // -1000.
    EXPECT_EQ(Vec2(0, -1000), t->getContentOffset());
    EXPECT_EQ(shown, indexes(t));
    source.count = 3;  // fewer rows than fit: back within the limits
    t->reloadData();
    // Three rows make 150 points, less than the view's 200, so the old distance cannot be kept and
    // all the rows are shown.
    EXPECT_EQ(Vec2(0, 0), t->getContentOffset());
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2}), indexes(t));
}

TEST_F(TableTest, CellTapsSidewaysMovesAndLongTouches) {
    TableView* t = table(TableView::TOP_DOWN);
    touchtest::tap(50, 180);  // second row from the top: cell 0 spans 150..200
    touchtest::tap(50, 120);
    // With the table at its top, row 2 covers y 50 to 100. Both sideways moves are reported, and
    // letting go afterwards does not count as a tap.
    touchtest::down(50, 60);
    touchtest::move(70, 61);
    touchtest::move(80, 62);
    touchtest::up(80, 62);
    touchtest::down(50, 10);
    // Holding still for 0.9 s is enough for the long touch, and the release that follows adds no
    // tap for row 3.
    m_director->advance(0.9);
    touchtest::up(50, 10);
    touchtest::down(50, 100);  // a vertical drag is no tap
    touchtest::move(50, 120);
    touchtest::move(50, 140);
    touchtest::up(50, 140);
    EXPECT_EQ((std::vector<std::string>{"touched:0", "touched:1", "sideways:2", "sideways:2", "long:3"}),
              source.calls);
    (void)t;
}

// Overridden index maths: a table whose cells sit 2 to a row.
class TwoColumns : public TableView {
  public:
    static TwoColumns* create(engine::TableViewDataSource* source) {
        auto* t = new TwoColumns();
        t->initWithViewSize(Size(200, 200));
        // The source has to be in place before the two update calls, as the content size is worked
        // out from its number of cells.
        t->setDataSource(source);
        t->_updateCellPositions();
        t->_updateContentSize();
        t->autorelease();
        return t;
    }

  protected:
    // Both functions count rows from the bottom; the table mirrors y for TOP_DOWN. Index 3 gives
    // (100, 50) here, and with 200 points of content and 50 point cells the caller gets 200 - 50 -
    // 50 = 100 for y.
    Vec2 _offsetFromIndex(unsigned i) override { return Vec2((i % 2) * 100.0f, (i / 2) * 50.0f); }
    // The point arrives with y already mirrored: (150, 120) comes in as (150, 80), which is column
    // 1 of row 1, so 1 + 2 * 1 = 3.
    int _indexFromOffset(Vec2 p) override { return std::max(0, int(p.x / 100) + 2 * int(p.y / 50)); }
    void _updateContentSize() override {
        // Rounds up so that an odd last cell gets a row: seven cells make (7 + 1) / 2 = 4 rows, or
        // 200 points.
        setContentSize(Size(200, ((getNumberOfCells() + 1) / 2) * 50.0f));
        setContentOffset(Vec2(0, minContainerOffset().y));
    }
};

TEST_F(TableTest, IndexAndOffsetFunctionsCanBeOverridden) {
    source.count = 7;
    TwoColumns* t = TwoColumns::create(&source);
    t->setVerticalFillOrder(TableView::TOP_DOWN);
    scene->addChild(t);
    t->reloadData();
    EXPECT_EQ(Size(200, 200), t->getContentSize());
    EXPECT_EQ(Vec2(100, 100), t->offsetFromIndex(3));  // row 1 from the top
    EXPECT_EQ(3, t->indexFromOffset(Vec2(150, 120)));
    // y = 10 mirrors to 190, which is row 3 and column 1, so index 7. There are seven cells, so
    // the table cuts this to 6.
    EXPECT_EQ(6, t->indexFromOffset(Vec2(150, 10)));  // clamped to the cells there are
}
// A node that counts its entries, exits and scheduled updates; it moves right
// 10 points a second for ever.
class Probe : public engine::Node {
  public:
    static Probe* create() {
        auto* probe = new Probe();
        probe->init();
        probe->autorelease();
        // The update and the action are two separate witnesses: ticks shows whether timers run,
        // the x position whether actions do.
        probe->scheduleUpdate();
        probe->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, Vec2(10, 0))));
        return probe;
    }
    void onEnter() override {
        engine::Node::onEnter();
        ++enters;
    }
    void onExit() override {
        engine::Node::onExit();
        ++exits;
    }
    void update(float) override { ++ticks; }
    int enters = 0;
    int exits = 0;
    int ticks = 0;
};

// Cells with a probe each; with `dropOffered` a dequeued cell is not handed back.
class LiveSource : public Source {
  public:
    TableViewCell* tableCellAtIndex(TableView* table, unsigned /*idx*/) override {
        TableViewCell* cell = table->dequeueCell();
        // Stands for a source that takes a recycled cell but returns a new one, which leaves the
        // table to deal with the cell it offered.
        if (cell != nullptr && dropOffered) {
            offered.push_back(cell);
            cell = nullptr;
        }
        if (cell == nullptr) {
            cell = TableViewCell::create();
            cell->setContentSize(Size(100, 50));
            // Tag 1 is how probe() finds the child again. Its cast holds just for cells built
            // here.
            cell->addChild(Probe::create(), 0, 1);
            ++created;
        }
        return cell;
    }
    static Probe* probe(TableViewCell* cell) { return static_cast<Probe*>(cell->getChildByTag(1)); }
    bool dropOffered = false;
    // Bare pointers without a reference, meant for counting; a cell in this list may already be
    // gone.
    std::vector<TableViewCell*> offered;
};

class KeptCellsTest : public ScrollTest {
  protected:
    TableView* table(bool keep) {
        TableView* t = TableView::create(&source, Size(100, 200));
        // Set before the first reload so that the choice already applies to cells recycled by it.
        t->setKeepsRecycledCells(keep);
        t->setVerticalFillOrder(TableView::TOP_DOWN);
        scene->addChild(t);
        t->reloadData();
        return t;
    }
    // The cells in use by index, retained by the test.
    std::vector<TableViewCell*> hold(TableView* t) {
        std::vector<TableViewCell*> cells;
        for (TableViewCell* cell : t->getCellsUsed()) {
            // The extra reference lets a test look at a cell after the table has let go of it.
            cell->retain();
            cells.push_back(cell);
        }
        return cells;
    }
    void TearDown() override {
        // Gives back the references taken by hold(), also when an ASSERT has ended the test early.
        for (TableViewCell* cell : held) {
            cell->release();
        }
        ScrollTest::TearDown();
    }
    LiveSource source;
    std::vector<TableViewCell*> held;
};

TEST_F(KeptCellsTest, AKeptCellWaitsPausedOutOfSightAndRunsAgainWhenBack) {
    TableView* t = table(true);
    held = hold(t);
    ASSERT_EQ(5u, held.size());
    m_director->advance(0.5);
    // Index 3 is a row that goes out of sight below. Its count and position are noted now to show
    // later that it stood still.
    Probe* out = LiveSource::probe(held[3]);
    const int ticks = out->ticks;
    const float x = out->getPosition().x;
    EXPECT_GT(ticks, 0);
    EXPECT_GT(x, 0.0f);

    source.count = 2;  // cells 2 to 4 go out of sight and stay there
    t->reloadData();
    EXPECT_EQ((std::vector<unsigned>{0, 1}), indexes(t));
    EXPECT_FALSE(held[3]->isVisible());
    EXPECT_TRUE(held[3]->isParked());
    // A kept cell stays a child of the container, so it does not leave the scene; it is just
    // hidden and paused.
    EXPECT_EQ(t->getContainer(), held[3]->getParent());
    held[4]->setVisible(false);  // asked while out of sight: kept for its return
    m_director->advance(0.5);
    EXPECT_EQ(ticks, out->ticks);
    EXPECT_EQ(x, out->getPosition().x);
    EXPECT_GT(LiveSource::probe(held[0])->ticks, ticks);  // one in sight runs

    // The table leaving the scene and coming back does not wake them.
    t->retain();
    // False means no clean-up, so timers and actions survive the removal. Entering the scene again
    // normally resumes a node's children, and parked cells have to be left out of that.
    scene->removeChild(t, false);
    scene->addChild(t);
    t->release();
    m_director->advance(0.5);
    EXPECT_EQ(ticks, out->ticks);
    EXPECT_EQ(x, out->getPosition().x);

    source.count = 20;  // back in sight: shown, and running where it stopped
    t->reloadData();
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2, 3, 4}), indexes(t));
    // The three cells that return are the parked ones, so none had to be made beyond the first
    // five.
    EXPECT_EQ(5, source.created);
    EXPECT_TRUE(held[3]->isVisible());
    EXPECT_FALSE(held[3]->isParked());
    // The setVisible(false) made while parked takes effect on return, in contrast to cell 3, which
    // nobody hid.
    EXPECT_FALSE(held[4]->isVisible());
    m_director->advance(0.5);
    EXPECT_GT(out->ticks, ticks);
    EXPECT_GT(out->getPosition().x, x);
    // It never left the running scene on the table's account: one entry, and
    // one exit and entry with the table itself.
    EXPECT_EQ(2, out->enters);
    EXPECT_EQ(1, out->exits);
}

TEST_F(KeptCellsTest, ARecycledCellNotKeptLeavesCleanedUp) {
    TableView* t = table(false);
    held = hold(t);
    Probe* out = LiveSource::probe(held[3]);
    out->scheduleUpdate();  // anew: the reloads so far cleaned the cells up
    out->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.0f, Vec2(10, 0))));
    m_director->advance(0.5);
    EXPECT_GT(out->ticks, 0);
    // Exits and entries are compared with a count taken now, since the reloads in table() may
    // already have moved the cell in and out.
    const int exits = out->exits;
    source.count = 2;
    t->reloadData();
    // Without keeping, a recycled cell is taken out of the container, which costs an exit and
    // stops its actions.
    EXPECT_EQ(nullptr, held[3]->getParent());
    EXPECT_EQ(exits + 1, out->exits);
    EXPECT_EQ(0u, out->getNumberOfRunningActions());
    const int enters = out->enters;
    source.count = 20;
    t->reloadData();
    EXPECT_EQ(t->getContainer(), held[3]->getParent());
    // The same cell object is put back and enters anew. LiveSource does not schedule its probe
    // again, so ticks stays where it was.
    EXPECT_EQ(enters + 1, out->enters);
    const int ticks = out->ticks;
    m_director->advance(0.5);
    EXPECT_EQ(ticks, out->ticks);  // its timers went with the clean-up
}

TEST_F(KeptCellsTest, ADequeuedCellNotHandedBackLeavesCleanedUp) {
    TableView* t = table(true);
    source.dropOffered = true;
    // The view now shows y 700 to 900. Rows 0 and 1 leave and rows 5 and 6 come in, row 6 by
    // touching the lower edge, so 5 + 2 = 7 cells have been made.
    t->setContentOffset(Vec2(0, -700));  // two rows down: two cells offered, two made
    ASSERT_EQ(2u, source.offered.size());
    EXPECT_EQ(7, source.created);
    EXPECT_EQ(0u, t->getFreedCellCount());
    // The two refused cells must be neither in the pool nor left hidden in the container: just the
    // five in use remain, and all are visible.
    EXPECT_EQ(5u, t->getContainer()->getChildrenCount());
    for (engine::Node* cell : t->getContainer()->getChildren()) {
        EXPECT_TRUE(cell->isVisible());
    }
}
}  // namespace
