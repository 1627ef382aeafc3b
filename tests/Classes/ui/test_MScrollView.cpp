// The carousel on a running 640 x 400 scene: its layout of the pages, the
// wrap, the scales by distance, the snap after a drag, the centre page, the
// strip mode, a view without pages, touches within the touch rectangle and
// the clip within one already in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MScrollView.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "support/EngineTestFixture.h"

namespace {

using engine::Size;
using engine::Vec2;

// Delegate that keeps the reported page indices in call order, so a test can check who was told
// first as well as how often. The tests clear the list before the step they examine.
class Pages : public MScrollViewDelegate {
  public:
    // The index is stored as it comes, even when no page stands behind it; gotoPage(7) on a row of
    // three relies on that.
    void onCurrentPageChanged(int page) override { told.push_back(page); }
    std::vector<int> told;
};

// A page 100 points wide on screen: 50 wide at scale 2 (so its base scale is 2).
engine::Node* page() {
    // The layout has to count the scaled width, 50 x 2 = 100. With the 10 point gap that makes a
    // step of 110, the number behind nearly every position expected below.
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize(Size(50, 40));
    sprite->setScale(2.0f);
    return sprite;
}

// What the scissor state was while a node drew.
class ScissorProbe : public engine::Node {
  public:
    static ScissorProbe* create() {
        auto* probe = new ScissorProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    // Keeps the state of the last draw. A probe that was never drawn still has on == false and an
    // empty rect, so a test checks on before it trusts rect.
    void draw() override {
        const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        on = view->isScissorEnabled();
        rect = view->getScissorRect();
    }
    bool on = false;
    engine::Rect rect;
};

// Holds one view of three pages in a running scene. With a step of 110 the pages start at x 50,
// 160 and 270, and the row runs from the left bound -60 to the right bound 270, a span of 330 or
// three steps. Touches go through the real dispatcher, and time passes only when a test runs
// frames.
class MScrollViewTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_director->getOpenGLView()->setFrameSize(640, 400);
        // Design and frame size are equal, so a point is a pixel and both touch positions and
        // scissor rectangles can be compared without a scale factor.
        m_director->getOpenGLView()->setDesignResolutionSize(640, 400, engine::ResolutionPolicy::SHOW_ALL);
        m_scene = engine::Scene::create();
        m_director->runWithScene(m_scene);
        // A pass with no time makes the scene the running one before the view is built and added.
        m_director->mainLoop(0.0f);
        m_view = MScrollView::Create(Size(640, 200), 10.0f, {page(), page(), page()});
        ASSERT_NE(nullptr, m_view);
        // Set after Create, so whatever the first layout may report does not reach m_pages.
        m_view->setDelegate(&m_pages);
        m_scene->addChild(m_view);
        m_director->mainLoop(0.0f);
    }
    float x(int index) const { return m_view->getPage(index)->getPosition().x; }
    float y(int index) const { return m_view->getPage(index)->getPosition().y; }
    void down(float px, float py) {
        // Callers give y upwards from the bottom, as nodes do, while the dispatcher takes it
        // downwards from the top of the 400 point screen. The three helpers share touch id 0, so
        // they describe one finger and have to be called in the order down, move, up.
        engine::TouchDispatcher::getInstance()->handleTouchBegan(0, px, 400 - py);
    }
    void move(float px, float py) {
        engine::TouchDispatcher::getInstance()->handleTouchMoved(0, px, 400 - py);
    }
    void up(float px, float py) { engine::TouchDispatcher::getInstance()->handleTouchEnded(0, px, 400 - py); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_director->mainLoop(1.0f / 60.0f);
        }
    }
    // Asks the pages and not their container, so it sees the carousel's snap but not strip moves,
    // which shift the container. The view must hold at least three pages, since getPage returns
    // null past the end.
    bool anyMoving() const {
        for (int i = 0; i < 3; ++i) {
            if (m_view->getPage(i)->getNumberOfRunningActions() != 0) {
                return true;
            }
        }
        return false;
    }

    engine::Scene* m_scene = nullptr;
    MScrollView* m_view = nullptr;
    Pages m_pages;
};

// The first centre is half a page in, at 50, and the others follow at 50 + 110 = 160 and 50 + 220
// = 270. Tags equal indices, and an index outside the row gives null.
TEST_F(MScrollViewTest, PagesStandInARowOnTheMiddleLine) {
    EXPECT_FLOAT_EQ(50.0f, x(0));
    EXPECT_FLOAT_EQ(160.0f, x(1));
    EXPECT_FLOAT_EQ(270.0f, x(2));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(100.0f, y(i)) << "half the view's height";
        EXPECT_EQ(i, m_view->getPage(i)->getTag());
    }
    EXPECT_EQ(nullptr, m_view->getPage(3));
    EXPECT_EQ(nullptr, m_view->getPage(-1));
}

// Wrapping shifts a page by the whole span of 330 and so keeps the overshoot: 50 - 115 = -65, and
// -65 + 330 = 265. On the way back 265 + 10 = 275 becomes 275 - 330 = -55.
TEST_F(MScrollViewTest, APageMovedPastOneBoundComesInAtTheOther) {
    m_view->movepages(-115);  // page 0 from 50 to 5 past the left bound (-60)
    EXPECT_FLOAT_EQ(265.0f, x(0)) << "5 before the right bound (270)";
    EXPECT_FLOAT_EQ(45.0f, x(1));
    EXPECT_FLOAT_EQ(155.0f, x(2));
    m_view->movepages(10);  // page 0 to 275, 5 past the right bound
    EXPECT_FLOAT_EQ(-55.0f, x(0));

    // A move longer than the whole row still leaves every page on it.
    m_view->movepages(-1000);
    // The bounds themselves are allowed values: a page exactly on -60 or 270 has not wrapped.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(x(i), -60.0f) << i;
        EXPECT_LE(x(i), 270.0f) << i;
    }
    // Which page ends up leftmost depends on the wraps, so the positions are sorted before the
    // spacing is compared.
    std::vector<float> row{x(0), x(1), x(2)};
    std::sort(row.begin(), row.end());
    EXPECT_NEAR(110.0f, row[1] - row[0], 1e-3f) << "still a step apart";
    EXPECT_NEAR(110.0f, row[2] - row[1], 1e-3f);
}

// Slots are counted with the same step of 110: 640 / 110 is about 5.8 and counts as six, 440 / 110
// is four, and 150 / 110 is about 1.4 and counts as one.
TEST_F(MScrollViewTest, TheCentreSlotDependsOnTheViewWidth) {
    // 640 wide: six slots, the centre page 2 at x 270. gotoPage puts a page there.
    m_view->gotoPage(0);
    EXPECT_FLOAT_EQ(270.0f, x(0));
    EXPECT_FLOAT_EQ(0.0f, y(0)) << "100 below the centre line";
    // 440 wide: four slots, centre page 1 at x 160.
    m_view->setContentSize(Size(440, 200));
    m_view->gotoPage(1);
    EXPECT_FLOAT_EQ(160.0f, x(1));
    // 150 wide: one slot, never below page 0.
    m_view->setContentSize(Size(150, 200));
    m_view->gotoPage(2);
    EXPECT_FLOAT_EQ(50.0f, x(2));
}

// The expected factors fit 3 - d / 100 at distances 0 and 25, and 2 - d / 100 at 50 and 100, with
// 1 as the floor at 150. The jump between 25 and 50 is where a page stops being the centre one and
// the delegate is no longer told.
TEST_F(MScrollViewTest, ScaleFollowsTheDistanceToTheCentre) {
    struct Case {
        float distance;
        float scale;  // times the base scale 2
        bool centre;
    };
    const Case cases[] = {
        {0, 3.0f, true}, {25, 2.75f, true}, {50, 1.5f, false}, {100, 1.0f, false}, {150, 1.0f, false}};
    engine::Node* p = m_view->getPage(1);
    for (const Case& c : cases) {
        m_pages.told.clear();
        // Starts off the middle line on purpose: a centre page must keep this y of 40, while any
        // other is put back to 100.
        p->setPosition(p->getPosition().x, 40.0f);
        m_view->changePageScale(p, c.distance);
        EXPECT_FLOAT_EQ(2.0f * c.scale, p->getScale()) << c.distance;
        EXPECT_EQ(c.centre ? std::vector<int>{1} : std::vector<int>{}, m_pages.told) << c.distance;
        EXPECT_FLOAT_EQ(c.centre ? 40.0f : 100.0f, p->getPosition().y) << "back on the line: " << c.distance;
    }
}

// The node gets no content size and so has no width to work from; its scale must stay as it was.
// The null page at the end has no expectation, the call just has to return.
TEST_F(MScrollViewTest, APageWithoutWidthKeepsItsScale) {
    engine::Node* flat = engine::Node::create();
    m_view->getPage(0)->getParent()->addChild(flat);
    flat->setScale(1.25f);
    m_view->changePageScale(flat, 0);
    EXPECT_FLOAT_EQ(1.25f, flat->getScale());
    m_view->changePageScale(nullptr, 0);
}

// The step here is 10.5, which would give some sixty slots in 640 points and a centre far along
// the row. The expected 0.25 is half the page's width, the place of page 0.
TEST_F(MScrollViewTest, PagesNarrowerThanAPointHaveCentrePageZero) {
    engine::Node* thin = engine::Node::create();
    thin->setContentSize(Size(0.5f, 10));
    m_view->setPageInfo(Size(640, 200), 10.0f, {thin});
    m_view->gotoPage(0);
    EXPECT_FLOAT_EQ(0.25f, thin->getPosition().x) << "the centre point of slot 0";
}

// The drag has moved the row by 30, so 80 of the 110 step remain, which takes 0.08 s. Four frames
// end before that and six, 0.1 s, after it. Page 0 stops exactly on the left bound and therefore
// does not wrap.
TEST_F(MScrollViewTest, ADragToTheLeftSnapsTheRowOnAtAThousandPointsASecond) {
    down(300, 100);
    move(270, 100);
    EXPECT_FLOAT_EQ(20.0f, x(0)) << "the row follows the finger";
    up(270, 100);
    ASSERT_TRUE(anyMoving());
    frames(4);  // 0.067 s of the 0.08 s
    EXPECT_GT(x(0), -60.0f);
    frames(2);
    EXPECT_FALSE(anyMoving());
    EXPECT_FLOAT_EQ(-60.0f, x(0)) << "on by 80";
    EXPECT_FLOAT_EQ(50.0f, x(1));
    EXPECT_FLOAT_EQ(160.0f, x(2));
}

// The drag leaves the pages at 80, 190 and -30. The snap adds the 80 points still missing from a
// full step, giving 160, 270 and 50.
TEST_F(MScrollViewTest, ADragToTheRightSnapsToTheNextWholeStep) {
    down(300, 100);
    move(330, 100);  // page 0 to 80: base -60 + 110 = 50, and one step on
    EXPECT_FLOAT_EQ(-30.0f, x(2)) << "page 2 wrapped from 300";
    up(330, 100);
    frames(10);
    EXPECT_FLOAT_EQ(160.0f, x(0));
    EXPECT_FLOAT_EQ(270.0f, x(1));
    EXPECT_FLOAT_EQ(0.0f, y(1)) << "landed in the centre slot";
    EXPECT_FLOAT_EQ(50.0f, x(2));
    EXPECT_FLOAT_EQ(100.0f, y(2));
}

TEST_F(MScrollViewTest, APageThatLandsInTheCentreSlotIsLoweredAndEnlarged) {
    m_view->movepages(-110);  // page 0 to -60, on the left bound: no wrap
    m_view->movepages(5);     // pages at -55, 55, 165
    m_pages.told.clear();
    m_view->gotoNextPageAnimation(105);  // page 2 to 270, the centre point
    // Checked before a frame has run, so the delegate hears of the new centre page when the move
    // starts and not when it lands.
    EXPECT_EQ((std::vector<int>{2}), m_pages.told);
    frames(10);
    EXPECT_FLOAT_EQ(270.0f, x(2));
    EXPECT_FLOAT_EQ(0.0f, y(2)) << "100 lower";
    EXPECT_FLOAT_EQ(6.0f, m_view->getPage(2)->getScale()) << "three times its base scale";
    EXPECT_FLOAT_EQ(100.0f, y(1));
}

// Five points is the smallest distance that snaps. A shorter drag is not undone: the row stays 4
// points off, at 46.
TEST_F(MScrollViewTest, ATouchEndingCloseToItsStartDoesNotSnap) {
    down(300, 100);
    move(296, 100);
    up(296, 100);
    EXPECT_FALSE(anyMoving()) << "4 points";
    EXPECT_FLOAT_EQ(46.0f, x(0));
    down(300, 100);
    move(295, 100);
    up(295, 100);
    EXPECT_TRUE(anyMoving()) << "5 points";
}

TEST_F(MScrollViewTest, TouchesCountOnlyInsideTheTouchRectangleWhichFollowsThePosition) {
    // The rectangle now begins at x 100 and y 50, so a touch at x 90 lies just outside it and one
    // at 110 just inside.
    m_view->setPosition(Vec2(100, 50));
    down(90, 100);
    move(60, 100);
    up(60, 100);
    EXPECT_FLOAT_EQ(50.0f, x(0)) << "began left of the rectangle";
    down(110, 100);
    move(80, 100);
    EXPECT_FLOAT_EQ(50.0f, x(0)) << "moved out of it";
    up(80, 100);
    EXPECT_FALSE(anyMoving());
    // The touch at 110 is still within the view itself, so the rectangle set by hand must replace
    // the one derived from position and size.
    m_view->setTouchRect(engine::Rect(0, 0, 50, 50));
    down(110, 100);
    move(90, 100);
    up(90, 100);
    EXPECT_FLOAT_EQ(50.0f, x(0)) << "a rectangle set by hand";
    m_view->setVisible(false);
    // Covers the whole screen, which leaves the hidden state as the one reason for ignoring the
    // drag.
    m_view->setTouchRect(engine::Rect(0, 0, 640, 400));
    down(300, 100);
    move(250, 100);
    up(250, 100);
    EXPECT_FLOAT_EQ(50.0f, x(0)) << "an invisible view";
}

// The end of a touch has to lift the hold that its start put on animated moves, even if no move
// came between. 50 - 20 = 30 then takes 0.02 s, well within five frames.
TEST_F(MScrollViewTest, ATapThatNeverMovedDoesNotHoldLaterMovesBack) {
    down(300, 100);
    up(300, 100);
    m_view->gotoNextPageAnimation(-20);
    EXPECT_TRUE(anyMoving());
    frames(5);
    EXPECT_FLOAT_EQ(30.0f, x(0));
}

TEST_F(MScrollViewTest, ATouchDownHoldsAnimatedMovesUntilItMoves) {
    down(300, 100);
    m_view->gotoNextPageAnimation(-20);
    EXPECT_FALSE(anyMoving());
    move(290, 100);
    m_view->gotoNextPageAnimation(-20);
    EXPECT_TRUE(anyMoving());
    up(290, 100);
}

// A shift of 110 brings page 1 from 160 to 270 and carries the others along; page 2 reaches 380
// and wraps to 380 - 330 = 50.
TEST_F(MScrollViewTest, GotoPageBringsThePageToTheCentrePointLowered) {
    m_view->gotoPage(1);
    ASSERT_FALSE(m_pages.told.empty());
    // Looks at the first entry alone, because rescaling a page near the centre tells the delegate
    // too.
    EXPECT_EQ(1, m_pages.told.front()) << "told first";
    EXPECT_FLOAT_EQ(270.0f, x(1));
    EXPECT_FLOAT_EQ(0.0f, y(1)) << "100 below the centre line";
    EXPECT_FLOAT_EQ(160.0f, x(0));
    EXPECT_FLOAT_EQ(50.0f, x(2)) << "wrapped from 380";
    EXPECT_FLOAT_EQ(6.0f, m_view->getPage(1)->getScale());

    m_pages.told.clear();
    // A delegate can therefore receive an index for which getPage returns null.
    m_view->gotoPage(7);
    EXPECT_EQ((std::vector<int>{7}), m_pages.told) << "no such page: told, nothing moves";
    EXPECT_FLOAT_EQ(270.0f, x(1));
}

// With a clip size set, the container moves and the pages keep their places in it. The three stops
// are 100 - 50 = 50, 100 - 160 = -60 and 100 - 270 = -170.
TEST_F(MScrollViewTest, TheStripModeStaysWithinTheFirstAndLastPage) {
    engine::Node* container = m_view->getPage(0)->getParent();
    m_view->setClipSize(300, 200);
    // Page i to the middle of the clip: 150 - 50 - its x.
    struct Step {
        float drag;
        float containerX;
    };
    // A positive drag goes on to the next page and a negative one back. The first step back from
    // page 0 and the third step forward from page 2 stay where they are.
    const Step steps[] = {{-1, 50}, {1, -60}, {1, -170}, {1, -170}, {-1, -60}};
    for (const Step& s : steps) {
        m_view->RAnimation(Vec2(s.drag, 0));
        frames(30);
        EXPECT_FLOAT_EQ(s.containerX, container->getPosition().x) << s.drag;
        EXPECT_FLOAT_EQ(0.0f, container->getPosition().y);
    }
    // Moves the container at once, without an action: -60 - 5 = -65 before another frame runs.
    m_view->draySprite(-5);
    EXPECT_FLOAT_EQ(-65.0f, container->getPosition().x);
}

TEST_F(MScrollViewTest, StripMovesRunAtAThousandPointsASecond) {
    engine::Node* container = m_view->getPage(0)->getParent();
    m_view->setClipSize(300, 200);
    m_view->gotoPageAniamtion(2);  // to -170: 0.17 s
    // Six frames are 0.1 s, short of the 0.17 s needed; twelve are 0.2 s.
    frames(6);
    EXPECT_GT(container->getPosition().x, -170.0f);
    frames(6);
    EXPECT_FLOAT_EQ(-170.0f, container->getPosition().x);
}

TEST_F(MScrollViewTest, NewPagesReplaceTheOldOnes) {
    engine::Node* old = m_view->getPage(0);
    // Replacing the pages drops the container's reference, so without this one the getParent call
    // below could reach a destroyed node.
    old->retain();
    engine::Node* container = old->getParent();
    engine::Node* kept = m_view->getPage(2);
    // kept belongs to both the old and the new row and the test holds no reference to it, so the
    // swap itself must keep it alive. Its index changes from 2 to 1.
    m_view->setPageInfo(Size(640, 200), 20.0f, {page(), kept});
    EXPECT_EQ(nullptr, old->getParent()) << "the earlier pages leave the container";
    EXPECT_EQ(2u, container->getChildrenCount());
    EXPECT_EQ(kept, m_view->getPage(1));
    EXPECT_FLOAT_EQ(170.0f, x(1)) << "50 + 100 + 20";
    old->release();
}

// Covers three ways to get a view without pages. Each call must return without moving the
// container or telling the delegate.
TEST_F(MScrollViewTest, AViewWithoutPagesDoesNothing) {
    for (int kind = 0; kind < 3; ++kind) {
        MScrollView* empty = kind == 0 ? MScrollView::create()
                             : kind == 1
                                 ? MScrollView::Create(Size(640, 200), 10, {})
                                 : MScrollView::CreateWithSprite(10, static_cast<engine::Node*>(nullptr));
        ASSERT_NE(nullptr, empty);
        empty->retain();
        // A delegate of its own, since the fixture's view is in the same scene and reports to
        // m_pages.
        Pages pages;
        empty->setDelegate(&pages);
        m_scene->addChild(empty);
        // The container exists even when there are no pages, and it is the view's first child.
        engine::Node* container = empty->getChildren().front();
        EXPECT_FALSE(empty->initGapForChild(10));
        empty->movepages(-50);
        empty->gotoPage(0);
        empty->pageMoveAnimation(Vec2(30, 0));
        empty->gotoNextPageAnimation(30);
        empty->RAnimation(Vec2(1, 0));
        empty->gotoPageAniamtion(0);
        empty->ScrollAnimation(Vec2(100, 0), 0.1f);
        empty->draySprite(40);
        down(300, 100);
        move(200, 100);
        up(200, 100);
        frames(3);
        EXPECT_TRUE(pages.told.empty());
        EXPECT_EQ(Vec2(0, 0), container->getPosition());
        EXPECT_EQ(0u, container->getChildrenCount());
        EXPECT_EQ(nullptr, empty->getPage(0));
        empty->removeFromParent();
        empty->release();
    }
}

// The gap of 10 gives the usual second place at 160, and the middle line is at half the screen
// height, 400 / 2 = 200.
TEST_F(MScrollViewTest, CreateWithSpriteTakesTheScreenAndPagesUpToTheNull) {
    engine::Node* a = page();
    engine::Node* b = page();
    MScrollView* view = MScrollView::CreateWithSprite(10, a, b, static_cast<engine::Node*>(nullptr));
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(Size(640, 400), view->getContentSize()) << "the visible size";
    EXPECT_EQ(0, view->getOpacity()) << "transparent";
    EXPECT_EQ(b, view->getPage(1));
    EXPECT_FLOAT_EQ(160.0f, b->getPosition().x);
    EXPECT_FLOAT_EQ(200.0f, b->getPosition().y);
    EXPECT_EQ(128, m_view->getOpacity()) << "the sized view is half transparent";
    EXPECT_EQ(engine::Color3B(255, 0, 0), m_view->getColor());
}

TEST_F(MScrollViewTest, DrawingIsClippedWithinAClipAlreadyInForce) {
    ScissorProbe* probe = ScissorProbe::create();
    // Hangs under a page, so it is drawn while the view's clip is in force.
    m_view->getPage(0)->addChild(probe);
    m_view->setPosition(Vec2(20, 30));
    m_view->setClipSize(300, 150);
    engine::GLView* gl = m_director->getOpenGLView();

    m_scene->visit();
    EXPECT_TRUE(probe->on);
    EXPECT_EQ(engine::Rect(20, 30, 300, 150), probe->rect) << "from the view's place, of the clip size";
    EXPECT_FALSE(gl->isScissorEnabled()) << "off again, as it was";

    gl->enableScissorTest();
    gl->setScissorInPoints(0, 0, 100, 100);
    m_scene->visit();
    // The outer clip ends at 100 on both axes, which leaves 100 - 20 = 80 by 100 - 30 = 70 of the
    // view's own clip.
    EXPECT_EQ(engine::Rect(20, 30, 80, 70), probe->rect) << "within the outer clip";
    EXPECT_TRUE(gl->isScissorEnabled()) << "the outer clip is back";
    EXPECT_EQ(engine::Rect(0, 0, 100, 100), gl->getScissorRect());
    gl->disableScissorTest();
}

}  // namespace
