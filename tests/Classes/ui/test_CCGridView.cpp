#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CCGridView.h"
#include "engine/input/Touch.h"
#include "support/EngineTestFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

class Source : public CCGridViewDataSource {
  public:
    Size cellSizeForGrid(CCGridView*) override { return size; }
    void gridCellAtIndex(CCGridView*, CCGridViewCell*, unsigned idx) override { filled.push_back(idx); }
    unsigned numberOfCellsInGird(CCGridView*) override { return count; }
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override {
        ++asked;
        if (inColumnAnswer != 0) {
            inColumn = inColumnAnswer;
        }
        if (inRowAnswer != 0) {
            inRow = inRowAnswer;
        }
    }
    Size size = Size(100.0f, 50.0f);
    unsigned count = 0;
    unsigned inColumnAnswer = 0;
    unsigned inRowAnswer = 0;
    int asked = 0;
    std::vector<unsigned> filled;
};

class Delegate : public CCGridViewDelegate {
  public:
    void gridCellTouched(CCGridView*, CCGridViewCell* cell) override {
        events.push_back("touched " + idx(cell));
    }
    void gridCellTouchHighlight(CCGridView*, CCGridViewCell* cell, engine::Touch*) override {
        events.push_back("highlight " + idx(cell));
    }
    void gridCellTouchUnHighlightSpi(CCGridView*, CCGridViewCell* cell, bool scrolled) override {
        events.push_back(std::string("spi ") + (scrolled ? "true " : "false ") + idx(cell));
    }
    void gridCellTouchUnHighlight(CCGridView*, CCGridViewCell* cell, engine::Touch*) override {
        events.push_back("unhighlight " + idx(cell));
    }
    bool gridCellTouched(CCGridView*, CCGridViewCell* cell, engine::Touch*) override {
        events.push_back("touched3 " + idx(cell));
        return false;
    }
    void setCurrentPage(int page) override { pages.push_back(page); }
    static std::string idx(CCGridViewCell* cell) { return std::to_string(cell->getIdx()); }
    std::vector<std::string> events;
    std::vector<int> pages;
};

class GridTest : public EngineTestFixture {};

}  // namespace

TEST_F(GridTest, TenCellsThreePerRowMakeFourRowsTheLastPartlyHidden) {
    Source source;
    source.count = 10;
    source.inRowAnswer = 3;
    CCGridView* grid = CCGridView::create(&source, Size(300.0f, 400.0f));
    source.filled.clear();
    grid->reloadData();  // every line asked again, each shown cell filled once
    EXPECT_EQ(4u, grid->numberOfCellsInTableView(grid));
    EXPECT_EQ(1, source.asked) << "a source answering only the cells in a row is asked once";
    ASSERT_NE(nullptr, grid->cellAtIndex(3));
    CCGridViewCell* last = grid->gridCellAtIndex(9);
    ASSERT_NE(nullptr, last);
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(0, last->getColumn());
    EXPECT_EQ(3, last->getRow());
    for (unsigned hidden : {10u, 11u}) {
        CCGridViewCell* cell = grid->gridCellAtIndex(hidden);
        ASSERT_NE(nullptr, cell);
        EXPECT_FALSE(cell->isVisible()) << hidden;
    }
    std::vector<unsigned> filled = source.filled;
    std::sort(filled.begin(), filled.end());
    EXPECT_EQ((std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), filled);
    EXPECT_EQ(Size(300.0f, 50.0f).width, grid->cellSizeForTable(grid).width);
}

TEST_F(GridTest, ColumnsStackTheirCellsFromTheTop) {
    Source source;
    source.count = 6;
    source.inColumnAnswer = 2;
    CCGridView* grid = CCGridView::create(&source, Size(400.0f, 100.0f));
    grid->setGridViewDirection(kGridColumns);
    grid->setDirection(engine::ScrollView::HORIZONTAL);
    grid->reloadData();
    EXPECT_EQ(3u, grid->numberOfCellsInTableView(grid));
    CCGridViewCell* fifth = grid->gridCellAtIndex(5);
    ASSERT_NE(nullptr, fifth);
    EXPECT_EQ(2, fifth->getColumn());
    EXPECT_EQ(1, fifth->getRow());
    EXPECT_FLOAT_EQ(0.0f, fifth->getPosition().y) << "second of its column: at the bottom";
    EXPECT_FLOAT_EQ(50.0f, grid->gridCellAtIndex(4)->getPosition().y);
}

TEST_F(GridTest, PagingSnapsByAFifthOfTheViewAndStaysWithinThePages) {
    Source source;
    source.count = 7;
    source.inColumnAnswer = 1;
    source.size = Size(100.0f, 100.0f);
    Delegate delegate;
    CCGridView* grid = CCGridView::create(&source, Size(300.0f, 100.0f));
    grid->setGridViewDirection(kGridColumns);
    grid->setDirection(engine::ScrollView::HORIZONTAL);
    grid->m_gridDelegate = &delegate;
    grid->reloadData();
    EXPECT_EQ(3, grid->getPageCount());

    grid->adjustscrollview(Vec2(-300.0f, 0.0f), Vec2(-240.0f, 0.0f));  // exactly one fifth back
    grid->adjustscrollview(Vec2(-300.0f, 0.0f), Vec2(-361.0f, 0.0f));  // more than a fifth on
    grid->adjustscrollview(Vec2(-300.0f, 0.0f), Vec2(-239.0f, 0.0f));  // more than a fifth back
    grid->adjustscrollview(Vec2(-600.0f, 0.0f), Vec2(-700.0f, 0.0f));  // on from the last page
    grid->adjustscrollview(Vec2(0.0f, 0.0f), Vec2(100.0f, 0.0f));      // back from the first
    EXPECT_EQ((std::vector<int>{1, 2, 0, 2, 0}), delegate.pages);

    grid->scrolltopage(0, true);
    EXPECT_FLOAT_EQ(0.0f, grid->getLastScrollDuration());
    grid->scrolltopage(2, false);
    EXPECT_FLOAT_EQ(2.0f * 300.0f / 1280.0f, grid->getLastScrollDuration());
    delegate.pages.clear();
    grid->scrolltopage(3, false);
    grid->scrolltopage(-1, false);
    EXPECT_TRUE(delegate.pages.empty());
}

TEST_F(GridTest, TouchesReportTapsInsideOnlyAndMovesEndTheHighlight) {
    Source source;
    source.count = 6;
    source.inRowAnswer = 3;
    Delegate delegate;
    CCGridView* grid = CCGridView::create(&source, Size(300.0f, 100.0f));
    grid->m_gridDelegate = &delegate;
    grid->reloadData();

    // A tap on the first row's second cell (the top row of a top-down grid).
    engine::Touch* tap = engine::Touch::create(1, Vec2(150.0f, 75.0f));
    ASSERT_TRUE(grid->ccTouchBegan(tap));
    grid->ccTouchEnded(tap);
    EXPECT_EQ(
        (std::vector<std::string>{"highlight 1", "unhighlight 1", "spi false 1", "touched3 1", "touched 1"}),
        delegate.events);

    // Down on a cell, up outside the grid: no touch reported.
    delegate.events.clear();
    engine::Touch* away = engine::Touch::create(2, Vec2(50.0f, 25.0f));
    ASSERT_TRUE(grid->ccTouchBegan(away));
    away->moveTo(Vec2(50.0f, 25.0f));
    away->moveTo(Vec2(320.0f, 25.0f));  // ends without a move event, outside
    grid->ccTouchEnded(away);
    EXPECT_EQ((std::vector<std::string>{"highlight 3"}), delegate.events);

    // A drag ends the highlight as a scroll.
    delegate.events.clear();
    engine::Touch* drag = engine::Touch::create(3, Vec2(250.0f, 75.0f));
    ASSERT_TRUE(grid->ccTouchBegan(drag));
    drag->moveTo(Vec2(250.0f, 40.0f));
    grid->ccTouchMoved(drag);
    grid->ccTouchEnded(drag);
    EXPECT_EQ((std::vector<std::string>{"highlight 2", "spi true 2"}), delegate.events);
}

// A panel builds its grid once and is entered many times (the shop in the
// main frame): the grid reports to nobody while off the stage and to its
// delegate again once back, so a second visit's taps still open the goods.
TEST_F(GridTest, AGridBackOnTheStageReportsToItsDelegateAgain) {
    Source source;
    source.count = 6;
    source.inRowAnswer = 3;
    Delegate delegate;
    CCGridView* grid = CCGridView::create(&source, Size(300.0f, 100.0f));
    grid->m_gridDelegate = &delegate;
    grid->reloadData();
    grid->retain();
    grid->onEnter();
    grid->onExit();
    EXPECT_EQ(nullptr, grid->m_gridDelegate) << "off the stage";
    grid->onEnter();
    EXPECT_EQ(&delegate, grid->m_gridDelegate);
    engine::Touch* tap = engine::Touch::create(1, Vec2(150.0f, 75.0f));
    ASSERT_TRUE(grid->ccTouchBegan(tap));
    grid->ccTouchEnded(tap);
    EXPECT_EQ(
        (std::vector<std::string>{"highlight 1", "unhighlight 1", "spi false 1", "touched3 1", "touched 1"}),
        delegate.events);

    // One the owner assigned while the grid was away wins.
    Delegate other;
    grid->onExit();
    grid->m_gridDelegate = &other;
    grid->onEnter();
    EXPECT_EQ(&other, grid->m_gridDelegate);
    grid->onExit();
    grid->release();
}
