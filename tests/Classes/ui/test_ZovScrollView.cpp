/*
 * Drives a paging scroll view by calls and by simulated touches, then checks where its content
 * comes to rest and which pages the listener hears of. The fixture puts a three-page pager on a
 * running scene. A test starts a scroll or a drag and steps the director's clock, since a scroll
 * takes time to reach its page. Offsets are negative: page n rests at -640 * n, because the
 * content moves left as the page number grows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ZovScrollView.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Scene.h"
#include "support/EngineTestFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

// Keeps the reported pages in order, so a test can tell a missing report from a repeated one.
class PageListener : public ZovScrollViewDelegate {
  public:
    void scrollViewDidStopAtPage(ZovScrollView*, int page) override { pages.push_back(page); }
    std::vector<int> pages;
};

// A horizontal pager of three 640 x 400 pages on a running scene.
class ZovScrollViewTest : public EngineTestFixture {
  protected:
    // The base SetUp has to run first, because m_director is used right after it. The final
    // zero-length frame lets the scene start with no time passed.
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_scene = engine::Scene::create();
        m_director->runWithScene(m_scene);
        m_pager = ZovScrollView::create();
        m_pager->setViewSize(Size(640.0f, 400.0f));
        m_pager->setDirection(engine::ScrollView::HORIZONTAL);
        m_pager->setpagesize(Size(640.0f, 400.0f));
        m_pager->setpagecount(3);
        m_pager->setZovDelegate(&m_listener);
        m_scene->addChild(m_pager);
        m_director->mainLoop(0.0f);
    }
    // Drags from the view's centre by dx (after the drag threshold) and lifts.
    void drag(float dx) {
        engine::Touch* touch = engine::Touch::create(1, Vec2(320.0f, 200.0f));
        // ASSERT_TRUE leaves just this helper when it fails; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(m_pager->ccTouchBegan(touch));
        touch->moveTo(Vec2(320.0f + (dx < 0 ? -10.0f : 10.0f), 200.0f));  // starts the drag, moves nothing
        m_pager->ccTouchMoved(touch);
        // The 10 points that started the drag are added again, so the content moves by exactly dx.
        // With dx = -200 the touch goes 320, 310, 110, and the last step is -200.
        touch->moveTo(Vec2(320.0f + (dx < 0 ? -10.0f : 10.0f) + dx, 200.0f));
        m_pager->ccTouchMoved(touch);
        m_pager->ccTouchEnded(touch);
    }
    float offsetX() const { return m_pager->getContentOffset().x; }

    engine::Scene* m_scene = nullptr;
    ZovScrollView* m_pager = nullptr;
    PageListener m_listener;
};

TEST_F(ZovScrollViewTest, PageScrollsRunAt1280PointsASecondAndTellOnlyANewPage) {
    // Page 1 is 640 points away, which at 1280 points a second takes 0.5 s. The clock is read at
    // 0.25 s (halfway, -320), at 0.49 s (still running) and at 0.51 s (arrived and reported).
    m_pager->scrolltopage(1, false);
    m_director->advance(0.25);
    EXPECT_NEAR(-320.0f, offsetX(), 1.0f) << "640 points take 0.5 s";
    m_director->advance(0.24);
    EXPECT_TRUE(m_listener.pages.empty()) << "told when the scroll has ended";
    m_director->advance(0.02);
    EXPECT_FLOAT_EQ(-640.0f, offsetX());
    EXPECT_EQ((std::vector<int>{1}), m_listener.pages);
    EXPECT_EQ(1, m_pager->get_curpage());

    // The same page again: the offset is already there, nobody is told.
    m_pager->scrolltopage(1, false);
    m_director->advance(0.1);
    EXPECT_EQ((std::vector<int>{1}), m_listener.pages);

    // Immediate: 0.01 s, done within one frame.
    m_pager->scrolltopage(2, true);
    // One frame is about 0.017 s, longer than the 0.01 s scroll, so the offset is final here. The
    // report is checked one frame later.
    m_director->advance(1.0 / 60.0);
    EXPECT_FLOAT_EQ(-1280.0f, offsetX());
    m_director->advance(1.0 / 60.0);
    EXPECT_EQ((std::vector<int>{1, 2}), m_listener.pages);
}

TEST_F(ZovScrollViewTest, AnIndexOutsideThePagesOnlyStopsTheRunningScroll) {
    // Page 2 is 1280 points away and takes a full second, so the scroll is still under way after
    // 0.25 s.
    m_pager->scrolltopage(2, false);
    m_director->advance(0.25);
    const float stopped = offsetX();
    // These are the nearest indices outside 0 to 2. The first one meets a running scroll, the
    // second a pager already at rest between pages.
    for (int index : {-1, 3}) {
        m_pager->scrolltopage(index, false);
        // One second would be enough for the remaining 0.75 s of the scroll, so an unchanged
        // offset shows that it was stopped and not just slow.
        m_director->advance(1.0);
        EXPECT_FLOAT_EQ(stopped, offsetX()) << index;
    }
    EXPECT_TRUE(m_listener.pages.empty()) << "the cancelled scroll tells nobody";
}

TEST_F(ZovScrollViewTest, ADragPastAFifthMovesOnePageAShorterOneReturns) {
    m_pager->scrolltopage(1, true);
    m_director->advance(0.1);
    // Forgets the report of page 1 from the setup, so the list at the end holds the drags alone.
    m_listener.pages.clear();
    // The cases run in sequence, each from the page where the last one ended: 1, 1, 2, 1, 0, 0, 0.
    // Reordering them changes the expected pages. The 400 drag has no page before 0 to go to, and
    // -127 is one point short of the limit. Only the three real changes are reported: 2, 1, 0.
    struct Case {
        float dx;
        int page;
    };
    // A fifth of 640 is 128: to the left is the next page, to the right the previous.
    for (const Case& c : {Case{-100.0f, 1}, Case{100.0f, 1}, Case{-200.0f, 2}, Case{200.0f, 1},
                          Case{300.0f, 0}, Case{400.0f, 0}, Case{-127.0f, 0}}) {
        SCOPED_TRACE(c.dx);
        drag(c.dx);
        m_director->advance(1.0);
        EXPECT_EQ(c.page, m_pager->get_curpage());
        EXPECT_FLOAT_EQ(-640.0f * c.page, offsetX()) << "snapped, no deceleration left over";
        EXPECT_FALSE(m_pager->isDecelerating());
    }
    EXPECT_EQ((std::vector<int>{2, 1, 0}), m_listener.pages);
}

TEST_F(ZovScrollViewTest, TheLastPageStaysTheLastOnAFurtherDrag) {
    m_pager->scrolltopage(2, true);
    m_director->advance(0.1);
    // 300 points is well past the limit of 128, so the drag would ask for page 3, which does not
    // exist.
    drag(-300.0f);
    m_director->advance(1.0);
    EXPECT_EQ(2, m_pager->get_curpage());
}

TEST_F(ZovScrollViewTest, NextAndPreviousStopAtTheEnds) {
    // Already on page 0, so this step changes nothing and must not be reported. The third step
    // forward below is blocked in the same way at page 2.
    m_pager->scrolltoprepage();
    m_director->advance(1.0);
    EXPECT_EQ(0, m_pager->get_curpage());
    m_pager->scrolltonextpage();
    m_director->advance(1.0);
    m_pager->scrolltonextpage();
    m_director->advance(1.0);
    m_pager->scrolltonextpage();
    m_director->advance(1.0);
    EXPECT_EQ(2, m_pager->get_curpage());
    m_pager->scrolltoprepage();
    m_director->advance(1.0);
    EXPECT_EQ(1, m_pager->get_curpage());
    EXPECT_EQ((std::vector<int>{1, 2, 1}), m_listener.pages);
}

TEST_F(ZovScrollViewTest, PagesSitSideBySideTaggedByIndexAndZoomToThePageSize) {
    EXPECT_EQ(Size(1920.0f, 400.0f), m_pager->getContentSize());
    // A view taller than the page shows the centring: (500 - 300) / 2 gives y = 100, while x is
    // the index times the page width, 2 * 320 = 640.
    m_pager->setViewSize(Size(640.0f, 500.0f));
    m_pager->setpagesize(Size(320.0f, 300.0f));
    engine::Node* plain = engine::Node::create();
    plain->setContentSize(Size(160.0f, 100.0f));
    m_pager->addpage(plain, 2, false);
    EXPECT_EQ(Vec2(640.0f, 100.0f), plain->getPosition());
    EXPECT_EQ(2, plain->getTag());
    EXPECT_FLOAT_EQ(1.0f, plain->getScaleX());
    EXPECT_EQ(plain, m_pager->getpage(2));
    EXPECT_EQ(nullptr, m_pager->getpage(0));

    engine::Node* zoomed = engine::Node::create();
    zoomed->setContentSize(Size(160.0f, 100.0f));
    // Without the third argument the page is stretched to the page size on each axis by itself:
    // 320 / 160 = 2 and 300 / 100 = 3.
    m_pager->addpage(zoomed, 1);
    EXPECT_FLOAT_EQ(2.0f, zoomed->getScaleX());
    EXPECT_FLOAT_EQ(3.0f, zoomed->getScaleY());
    EXPECT_EQ(Vec2(320.0f, 100.0f), zoomed->getPosition());
    m_director->advance(0.2);
    EXPECT_EQ(160, zoomed->getColor().r) << "tinted as a resting page";

    // A vertical pager stacks its pages.
    ZovScrollView* column = ZovScrollView::create();
    column->setDirection(engine::ScrollView::VERTICAL);
    column->setpagesize(Size(100.0f, 50.0f));
    column->setpagecount(4);
    EXPECT_EQ(Size(100.0f, 200.0f), column->getContentSize());
    engine::Node* page = engine::Node::create();
    // The vertical position is the index times the page height: 3 * 50 = 150.
    column->addpage(page, 3, false);
    EXPECT_EQ(Vec2(0.0f, 150.0f), page->getPosition());
}

// An offset cannot be divided into pages of no width, so the page has to read 0 both at rest and
// after a drag.
TEST_F(ZovScrollViewTest, WithoutAPageWidthThePageIsZero) {
    m_pager->setpagesize(Size(0.0f, 400.0f));
    m_pager->setContentOffset(Vec2(-300.0f, 0.0f));
    EXPECT_EQ(0, m_pager->get_curpage());
    drag(-200.0f);
    m_director->advance(1.0);
    EXPECT_EQ(0, m_pager->get_curpage());
}

TEST_F(ZovScrollViewTest, ContainerMiddleRaisesTheContentByHalfTheView) {
    m_pager->setContentOffset(Vec2(-10.0f, 0.0f));
    m_pager->setContainerMiddle();
    // Half of the 400 high view is 200. The x of -10 is kept, so only the height changes.
    EXPECT_EQ(Vec2(-10.0f, 200.0f), m_pager->getContainer()->getPosition());
}

}  // namespace
