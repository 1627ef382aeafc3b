// The drop-down box on a running scene: its layout from the entries, opening
// and closing by touch with the priorities that let the open list scroll and
// report taps first, choosing an entry, and sprite entries whose picture is
// missing.
#include <gtest/gtest.h>

#include "CCMenuDropDownBox.h"
#include "MenuTestSupport.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"

using engine::Size;
using engine::Vec2;

namespace {

// Five entries of 28 make 140 points, 20 more than the view of 120 used below, so the list has a
// little way to scroll.
const std::vector<std::string> kFive = {"A", "B", "C", "D", "E"};

// The box sits with its bottom-left corner at (100, 500).
constexpr float kX = 100.0f;
constexpr float kY = 500.0f;

// Puts each box above a node that counts the touches reaching it. A touch the box takes leaves
// that count unchanged, and one it lets pass raises it.
class DropDownTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The picture must be known before a box is created, since creation with an unknown frame
        // returns null.
        menutest::addFrame("frame.png", 20, 20);
        m_beneath = menutest::Beneath::create();
        m_scene->addChild(m_beneath);
    }
    CCMenuDropDownBox* placed(CCMenuDropDownBox* box) {
        // EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions that
        // return void.
        EXPECT_NE(nullptr, box);
        box->setPosition(kX, kY);
        m_scene->addChild(box);
        return box;
    }
    // A tap at a point of the box's own space.
    void tapBox(float x, float y) { menutest::tap(kX + x, kY + y); }
    // The text the frame shows.
    static std::string shown(CCMenuDropDownBox* box) {
        // The frame's text is the first child of the shown node. An empty node and a child that is
        // no label both give "(nothing)", so a failed comparison prints something readable.
        const auto& children = box->getShownNode()->getChildren();
        auto* label = children.empty() ? nullptr : dynamic_cast<engine::LabelTTF*>(children[0]);
        return label != nullptr ? label->getString() : "(nothing)";
    }
    // The list's vertical offset.
    static float offset(CCMenuDropDownBox* box) { return box->getList()->getContentOffset().y; }
    // Box-space y of the middle of cell i of an open list scrolled to the start
    // offset (five cells of 28 in a view of 120, list at y -88).
    static float cellY(int i) { return -88.0f + 120.0f - 28.0f * float(i) - 14.0f; }

    menutest::Beneath* m_beneath = nullptr;
};

TEST_F(DropDownTest, AnEmptyBoxHasTheDefaultItemHeightAndOpensAnEmptyList) {
    CCMenuDropDownBox* box = placed(CCMenuDropDownBox::create(200, 120, "frame.png"));
    EXPECT_EQ("Panel", box->getTypeName()) << "no type name of its own";
    EXPECT_EQ(Size(200, 40), box->getCellSize());
    EXPECT_EQ(Size(200, 40), box->getFrame()->getPreferredSize());
    EXPECT_EQ(0u, box->numberOfCellsInTableView(box->getList()));
    // The limit is the height of the entries less that of the view. Without entries it is 0 - 120
    // = -120, so a negative limit means there is nothing to scroll.
    EXPECT_EQ(-120, box->getScrollLimit());
    EXPECT_EQ(Vec2(0, -100), box->getList()->getPosition());
    EXPECT_EQ(0, box->getContentType());
    EXPECT_FALSE(box->isOpen());

    tapBox(100, 20);
    EXPECT_TRUE(box->isOpen());
    // The tap that opens the box is swallowed, so the node beneath counts nothing.
    EXPECT_EQ(0, m_beneath->began);
}

TEST_F(DropDownTest, TextEntriesSizeTheCellsTheListAndItsHighlight) {
    CCMenuDropDownBox* box =
        placed(CCMenuDropDownBox::createWithStringNameList(200, 120, "frame.png", kFive));
    EXPECT_EQ(Size(200, 28), box->getCellSize()) << "an Arial 20 label + 8";
    // Five cells of 28 less the view: 140 - 120 = 20.
    EXPECT_EQ(20, box->getScrollLimit());
    EXPECT_EQ(Vec2(0, -88), box->getList()->getPosition());
    EXPECT_EQ("A", shown(box));
    EXPECT_EQ(Vec2(100, 14), box->getShownNode()->getPosition()) << "centred on the frame";

    engine::TableViewCell* cell = box->getList()->cellAtIndex(1);
    ASSERT_NE(nullptr, cell);
    auto* drawing = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(CCMenuDropDownBox::ENTRY_TAG));
    ASSERT_NE(nullptr, drawing);
    EXPECT_EQ("B", drawing->getString());
    EXPECT_EQ(Vec2(0.5f, 0.0f), drawing->getAnchorPoint()) << "bottom-centred in its cell";
    EXPECT_EQ(Vec2(100, 0), drawing->getPosition());

    engine::LayerColor* highlight = box->getHighlightLayer();
    EXPECT_EQ(engine::Color3B(231, 145, 0), highlight->getColor());
    EXPECT_EQ(150, highlight->getOpacity());
    EXPECT_EQ(box->getList()->getPosition(), highlight->getPosition());
    EXPECT_EQ(Size(200, 120), highlight->getContentSize());
    const auto& children = box->getChildren();
    // Children added earlier are drawn earlier when their z-orders are equal, so standing before
    // the list keeps the highlight from covering the entries.
    EXPECT_LT(std::find(children.begin(), children.end(), highlight),
              std::find(children.begin(), children.end(), box->getList()))
        << "the highlight lies under the list";
    EXPECT_FALSE(highlight->isVisible());

    box->setBgColor(engine::Color3B(1, 2, 3));
    EXPECT_EQ(engine::Color3B(1, 2, 3), highlight->getColor());
    // Setting the colour must leave the opacity alone, or the highlight would lose its
    // transparency.
    EXPECT_EQ(150, highlight->getOpacity());
}

TEST_F(DropDownTest, OpeningBringsTheChosenEntryToTheTopOrStopsAtTheEnd) {
    CCMenuDropDownBox* box =
        placed(CCMenuDropDownBox::createWithStringNameList(200, 120, "frame.png", kFive));
    const float start = float(box->getStartOffset());
    EXPECT_FLOAT_EQ(-20.0f, start) << "the top of 140 points of entries in a view of 120";
    struct Case {
        int sel;
        float want;
    };
    // The list can move by 20 at most. Entry 3 would need 3 * 28 = 84 and entry 1 would need 28,
    // so both stop at start + 20. Entry 0 stands between them to show that the offset also goes
    // back.
    for (const Case& c : {Case{3, start + 20}, Case{0, start}, Case{1, start + 20}}) {
        // Closes the list left open by the previous case. The open list reaches up to y 32 and so
        // covers the tapped point, where a tap would then meet an entry and not the closed frame.
        box->setClickBox(false);
        box->setSelIndex(c.sel);
        tapBox(100, 14);
        ASSERT_TRUE(box->isOpen()) << c.sel;
        EXPECT_FLOAT_EQ(c.want, offset(box)) << c.sel;
    }
}

TEST_F(DropDownTest, ChoosingAnEntryShowsItAndClosesOnTheNextTick) {
    CCMenuDropDownBox* box =
        placed(CCMenuDropDownBox::createWithStringNameList(200, 120, "frame.png", kFive));
    tapBox(100, 14);
    ASSERT_TRUE(box->isOpen());
    // Opening may log too, so the log is emptied to make the checks below speak for the choosing
    // tap alone.
    m_log.clear();
    tapBox(100, cellY(2));
    EXPECT_TRUE(logged("index :2"));
    EXPECT_TRUE(logged("offf y:"));
    EXPECT_EQ(2, box->getSelIndex());
    EXPECT_EQ("C", shown(box));
    EXPECT_TRUE(box->isOpen()) << "closed by a timer, not at once";
    // Runs the timer that does the closing. Choosing only starts it, so code that needs the closed
    // state has to wait for a tick.
    frame();
    EXPECT_FALSE(box->isOpen());
    EXPECT_TRUE(box->getShownNode()->isVisible());
    EXPECT_EQ(0, m_beneath->began);

    // The same entry again still rebuilds what the frame shows and closes.
    tapBox(100, 14);
    ASSERT_TRUE(box->isOpen());
    // Held, so that the rebuilt node cannot take the old one's address.
    engine::Node* before = box->getShownNode();
    before->retain();
    // Opening with entry 2 chosen would need 56 points of scrolling but gets the 20 there are, so
    // the middle of its cell lies at -38 + 20 = -18.
    tapBox(100, cellY(2) + 20.0f);  // scrolled by 20 to bring entry 2 up
    EXPECT_NE(before, box->getShownNode());
    before->release();
    EXPECT_EQ("C", shown(box));
    frame();
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(2, box->getSelIndex());
}

TEST_F(DropDownTest, TouchPrioritiesFollowTheListAndATapOutsideClosesIt) {
    CCMenuDropDownBox* box =
        placed(CCMenuDropDownBox::createWithStringNameList(200, 120, "frame.png", kFive));
    EXPECT_EQ(CCMenuDropDownBox::CLOSED_PRIORITY, menutest::priorityOf(box));
    // x 300 is outside the frame, which is 200 wide, so the touch passes on and is counted
    // beneath.
    tapBox(300, 14);
    EXPECT_FALSE(box->isOpen()) << "a closed box takes only touches on its frame";
    EXPECT_EQ(1, m_beneath->began);

    tapBox(100, 14);
    ASSERT_TRUE(box->isOpen());
    // The lower number is asked first. While open, the list at -1 comes before the box at 0 and
    // can scroll or take a tap; the box then gets what the list leaves. While closed, the box at
    // -257 comes before its hidden list at 0.
    EXPECT_EQ(0, menutest::priorityOf(box));
    EXPECT_EQ(-1, menutest::priorityOf(box->getList()));

    tapBox(100, 200);
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(1, m_beneath->began) << "the closing tap reaches nothing else";
    // Closing must restore both priorities. The last tap of this test shows that the frame answers
    // again.
    EXPECT_EQ(-257, menutest::priorityOf(box));
    EXPECT_EQ(0, menutest::priorityOf(box->getList()));
    tapBox(100, 14);
    EXPECT_TRUE(box->isOpen()) << "the next tap on the frame opens it again";
}

TEST_F(DropDownTest, TheOpenListScrollsAndReportsCellTaps) {
    CCMenuDropDownBox* box =
        placed(CCMenuDropDownBox::createWithStringNameList(200, 120, "frame.png", kFive));
    tapBox(100, 14);
    ASSERT_TRUE(box->isOpen());
    const float before = offset(box);
    m_log.clear();
    // The first move of 10 stays below the drag threshold and shifts nothing. The second adds 6,
    // and the list follows by these 6 only, from -20 to -14.
    menutest::down(kX + 100, kY + cellY(1));
    menutest::move(kX + 100, kY + cellY(1) + 10);
    menutest::move(kX + 100, kY + cellY(1) + 16);
    menutest::up(kX + 100, kY + cellY(1) + 16);
    EXPECT_FLOAT_EQ(before + 6.0f, offset(box)) << "dragged past the threshold, then 6 points";
    EXPECT_TRUE(logged("moving")) << "the box sees the moves too";
    EXPECT_FALSE(logged("index :")) << "a drag chooses nothing";
    EXPECT_TRUE(box->isOpen());
    // The drag has moved the cells up by 6. The middle of cell 4 goes from -94, below the view, to
    // -88, its bottom edge, where a tap reaches it.
    tapBox(100, cellY(4) + 6.0f);
    EXPECT_EQ(4, box->getSelIndex());
    EXPECT_EQ("E", shown(box));
}

TEST_F(DropDownTest, SpriteEntriesWithoutTheirFirstPictureKeepTheDefaultHeightAndEmptyCells) {
    menutest::addFrame("second.png", 30, 50);
    CCMenuDropDownBox* box = placed(
        CCMenuDropDownBox::createWithSpriteFrames(200, 120, "frame.png", {"missing.png", "second.png"}));
    EXPECT_EQ(CCMenuDropDownBox::CONTENT_SPRITE_FRAMES, box->getContentType());
    // The height is taken from the first entry alone. Its picture is missing, so the default of 40
    // stays, although the second picture is 50 high.
    EXPECT_EQ(Size(200, 40), box->getCellSize());
    EXPECT_EQ(0u, box->getShownNode()->getChildrenCount());
    engine::TableViewCell* first = box->getList()->cellAtIndex(0);
    // A missing picture still leaves a cell, only without a drawing in it, so the indexes of the
    // entries after it do not shift.
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(nullptr, first->getChildByTag(CCMenuDropDownBox::ENTRY_TAG));
    engine::TableViewCell* second = box->getList()->cellAtIndex(1);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(nullptr, second->getChildByTag(CCMenuDropDownBox::ENTRY_TAG));

    CCMenuDropDownBox* pictured =
        placed(CCMenuDropDownBox::createWithSpriteFrames(200, 120, "frame.png", {"second.png"}));
    EXPECT_EQ(Size(200, 58), pictured->getCellSize()) << "the first picture's height + 8";
}

TEST_F(DropDownTest, NewEntriesAndItemHeightsKeepTheChoiceAndThePlace) {
    CCMenuDropDownBox* box =
        placed(CCMenuDropDownBox::createWithStringNameList(200, 120, "frame.png", kFive));
    box->setSelIndex(1);
    box->setBoxList({"x", "y"});
    EXPECT_EQ(2u, box->numberOfCellsInTableView(box->getList()));
    // Two cells of 28 give 56, less than the view, so the limit turns negative.
    EXPECT_EQ(56 - 120, box->getScrollLimit());
    EXPECT_EQ(1, box->getSelIndex());
    // Neither setSelIndex nor setBoxList rebuilds what the frame shows: the index is 1, yet the
    // text is still the first entry of the list the box was created with.
    EXPECT_EQ("A", shown(box));
    box->setLableHei(50);
    EXPECT_EQ(Size(200, 50), box->getCellSize());
    EXPECT_EQ(Size(200, 50), box->getFrame()->getPreferredSize());
    // The new item height changes the cells and the frame only. The list's place and the scroll
    // limit keep the values worked out for cells of 28.
    EXPECT_EQ(Vec2(0, -88), box->getList()->getPosition());
    EXPECT_EQ(56 - 120, box->getScrollLimit());
}

TEST_F(DropDownTest, AHiddenBoxTakesNoTouchAndAnUnknownFrameMakesNoBox) {
    CCMenuDropDownBox* box =
        placed(CCMenuDropDownBox::createWithStringNameList(200, 120, "frame.png", kFive));
    box->setVisible(false);
    tapBox(100, 14);
    EXPECT_FALSE(box->isOpen());
    // A hidden box lets the touch through, although the tap hits its frame.
    EXPECT_EQ(1, m_beneath->began);
    EXPECT_EQ(nullptr, CCMenuDropDownBox::create(200, 120, "no such frame.png"));
    EXPECT_TRUE(logged("drop-down box: no frame no such frame.png"));
}

}  // namespace
