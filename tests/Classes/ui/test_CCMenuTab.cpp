// The tab bar: its layout in both directions, selection by touch (reported)
// and by setselIndex (not reported), growing and shrinking, and a bar built
// empty.
#include <gtest/gtest.h>

#include "CCMenuTab.h"
#include "MenuTestSupport.h"
#include "engine/sprites/Scale9Sprite.h"

using engine::Size;
using engine::Vec2;

namespace {

// The bar's top-left corner sits at (100, 800).
constexpr float kX = 100.0f;
constexpr float kY = 800.0f;

class TabTest : public uitest::UiFixture {
  protected:
    // The tab backgrounds are only 10 by 10, so the tab sizes checked below come from the bar and
    // not from the pictures.
    void SetUp() override {
        UiFixture::SetUp();
        menutest::addFrame("tab.png", 10, 10);
        menutest::addFrame("tab_on.png", 10, 10);
        menutest::addFrame("name.png", 16, 8);
        m_beneath = menutest::Beneath::create();
        m_scene->addChild(m_beneath);
    }
    CCMenuTab* placed(CCMenuTab* bar) {
        EXPECT_NE(nullptr, bar);
        bar->setPosition(kX, kY);
        m_scene->addChild(bar);
        return bar;
    }
    // A bar built with its count and pictures starts vertical, with tabs 30 wide and 60 high and
    // the first one selected.
    CCMenuTab* bar(int count) {
        return placed(
            CCMenuTab::create(count, "tab.png", "tab_on.png",
                              engine::menuHandler(&m_reports, &menutest::Reports<CCMenuTab>::heard)));
    }
    // Which tabs show their selected background.
    static std::vector<int> selectedShown(CCMenuTab* bar) {
        std::vector<int> shown;
        // Also checks that each tab shows exactly one of its two backgrounds, so a test that
        // compares the result covers the normal backgrounds as well.
        for (size_t i = 0; i < bar->getSelectedBackgrounds().size(); ++i) {
            if (bar->getSelectedBackgrounds()[i]->isVisible()) {
                shown.push_back(int(i));
                EXPECT_FALSE(bar->getNormalBackgrounds()[i]->isVisible()) << i;
            } else {
                EXPECT_TRUE(bar->getNormalBackgrounds()[i]->isVisible()) << i;
            }
        }
        return shown;
    }
    // The tabs are anchored at their top-left corner, so the y of a position is the tab's top
    // edge.
    static std::vector<float> tops(CCMenuTab* bar) {
        std::vector<float> y;
        for (engine::Scale9Sprite* tab : bar->getNormalBackgrounds()) {
            y.push_back(tab->getPosition().y);
        }
        return y;
    }

    menutest::Beneath* m_beneath = nullptr;
    menutest::Reports<CCMenuTab> m_reports;
};

TEST_F(TabTest, AVerticalBarStacksItsTabsDownward) {
    CCMenuTab* tabs = bar(3);
    EXPECT_EQ(CCMenuTab::VERTICAL, tabs->getdirection());
    // The bar's origin is its top-left corner and y grows upward, so later tabs have negative
    // tops, one tab height of 60 apart. Three of them make the 180 of the content size.
    EXPECT_EQ((std::vector<float>{0, -60, -120}), tops(tabs));
    EXPECT_EQ(Size(30, 180), tabs->getContentSize());
    EXPECT_EQ((std::vector<int>{0}), selectedShown(tabs));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Vec2(0, 1), tabs->getNormalBackgrounds()[i]->getAnchorPoint());
        EXPECT_EQ(Size(30, 60), tabs->getSelectedBackgrounds()[i]->getPreferredSize());
        // A name sits in the middle of its tab: x is 30 / 2, and for tab 1 y is -30 - 60 = -90,
        // halfway between -60 and -120.
        EXPECT_EQ(Vec2(15, -30.0f - 60.0f * float(i)), tabs->getNamePictures()[i]->getPosition())
            << "centred";
    }
    // y -70 lies in tab 1, which spans -60 to -120. x 31 is just past the width of 30 and gives
    // -1, the answer for no tab.
    EXPECT_EQ(1, tabs->isInTouchRect(Vec2(10, -70)));
    EXPECT_EQ(-1, tabs->isInTouchRect(Vec2(31, -70)));
}

TEST_F(TabTest, ATouchSelectsItsTabWhenItEndsWherever) {
    CCMenuTab* tabs = bar(3);
    menutest::down(kX + 10, kY - 70);
    EXPECT_TRUE(m_reports.senders.empty()) << "not before the end";
    // The tab is fixed where the touch begins. Moving far off the bar neither cancels nor changes
    // the choice, which is made and reported at the end of the touch.
    menutest::move(kX + 300, kY - 500);
    menutest::up(kX + 300, kY - 500);
    ASSERT_EQ(1u, m_reports.senders.size());
    EXPECT_EQ(tabs, m_reports.senders[0]);
    EXPECT_EQ(1, tabs->getselIndex());
    EXPECT_EQ((std::vector<int>{1}), selectedShown(tabs));

    menutest::tap(kX + 10, kY - 70);
    EXPECT_EQ(2u, m_reports.senders.size()) << "the selected tab is reported again";
    EXPECT_EQ((std::vector<int>{1}), selectedShown(tabs));
    EXPECT_EQ(0, m_beneath->began);
}

TEST_F(TabTest, TouchesInAGapOutsideOrOnADisabledBarAreDeclined) {
    CCMenuTab* tabs = bar(3);
    tabs->settabGap(10);
    // Turning to horizontal and back forces a new layout that uses the gap. The turn to vertical
    // also swaps the tab size to 60 by 30, so the tops are 30 + 10 = 40 apart.
    tabs->setdirection(0);
    tabs->setdirection(1);  // laid out again with the gap: tops at 0, -40, -80 of tabs 30 high
    EXPECT_EQ(Size(60, 30), tabs->gettabRectSize());
    EXPECT_EQ((std::vector<float>{0, -40, -80}), tops(tabs));
    // In order: in the gap between -30 and -40, right of the tabs' width of 60, and above the
    // bar's top edge.
    for (const Vec2& at : {Vec2(10, -35), Vec2(70, -10), Vec2(10, 5)}) {
        menutest::tap(kX + at.x, kY + at.y);
    }
    EXPECT_TRUE(m_reports.senders.empty());
    EXPECT_EQ(3, m_beneath->began);

    tabs->setEnabled(false);
    // y -50 lies within tab 1, from -40 to -70, so it is the disabled state that declines the
    // touch and not a miss.
    menutest::tap(kX + 10, kY - 50);
    EXPECT_TRUE(m_reports.senders.empty());
    // Enabled again before hiding, so that the next tap is declined for the hidden state alone.
    tabs->setEnabled(true);
    tabs->setVisible(false);
    menutest::tap(kX + 10, kY - 50);
    EXPECT_TRUE(m_reports.senders.empty()) << "a hidden bar declines";
    // The three misses plus one touch each for the disabled and the hidden bar.
    EXPECT_EQ(5, m_beneath->began);
}

TEST_F(TabTest, SelectingWithoutATouchReportsNothing) {
    CCMenuTab* tabs = bar(3);
    // -1 and 3 lie outside the valid 0 to 2, and 0 is already selected.
    for (int ignored : {-1, 3, 0}) {
        tabs->setselIndex(ignored);
        EXPECT_EQ(0, tabs->getselIndex()) << ignored;
    }
    tabs->setselIndex(2);
    EXPECT_EQ(2, tabs->getselIndex());
    EXPECT_EQ((std::vector<int>{2}), selectedShown(tabs));
    EXPECT_TRUE(m_reports.senders.empty());
}

TEST_F(TabTest, TurningTheBarSwapsTheTabSizeOnlyTowardVertical) {
    CCMenuTab* tabs = bar(3);
    tabs->setdirection(0);
    EXPECT_EQ(Size(30, 60), tabs->gettabRectSize());
    // Horizontal tabs lie side by side: 3 * 30 wide and one tab high.
    EXPECT_EQ(Size(90, 60), tabs->getContentSize());
    EXPECT_EQ(Vec2(30, 0), tabs->getNormalBackgrounds()[1]->getPosition());
    tabs->setdirection(1);
    EXPECT_EQ(Size(60, 30), tabs->gettabRectSize());
    // The size swaps to 60 by 30 on this turn, so the stack is one tab wide and 3 * 30 high.
    EXPECT_EQ(Size(60, 90), tabs->getContentSize());
    EXPECT_EQ(Vec2(0, -30), tabs->getNormalBackgrounds()[1]->getPosition());
    // Names follow the new layout: the centre of tab 1 is 60 / 2 across and -30 - 15 down.
    EXPECT_EQ(Vec2(30, -45), tabs->getNamePictures()[1]->getPosition());
    tabs->setdirection(0);
    EXPECT_EQ(Size(60, 30), tabs->gettabRectSize()) << "to horizontal the size stays";
    EXPECT_EQ(Vec2(60, 0), tabs->getNormalBackgrounds()[1]->getPosition());
}

TEST_F(TabTest, GrowingAndShrinkingAddAndRemoveThreeSpritesPerTab) {
    CCMenuTab* tabs = bar(2);
    const size_t before = tabs->getChildrenCount();
    tabs->settabNum(4);
    // Two more tabs bring three sprites each: the normal background, the selected background and
    // the name.
    EXPECT_EQ(before + 6, tabs->getChildrenCount());
    EXPECT_EQ((std::vector<float>{0, -60, -120, -180}), tops(tabs));
    EXPECT_EQ(Size(30, 240), tabs->getContentSize());
    EXPECT_EQ((std::vector<int>{0}), selectedShown(tabs));

    // The selection moves to the last tab so that the shrink removes it.
    tabs->setselIndex(3);
    tabs->settabNum(2);
    EXPECT_EQ(before, tabs->getChildrenCount());
    EXPECT_EQ(1, tabs->getselIndex()) << "shrunk below the selection: the new last tab";
    EXPECT_EQ((std::vector<int>{1}), selectedShown(tabs));
    // y -200 lay in the fourth tab, from -180 to -240, while the bar had four.
    menutest::tap(kX + 10, kY - 200);
    EXPECT_TRUE(m_reports.senders.empty()) << "no touch reaches a removed tab";

    tabs->settabNum(0);
    EXPECT_EQ(-1, tabs->getselIndex()) << "no tab, none selected";
    EXPECT_TRUE(tabs->getNormalBackgrounds().empty());
    EXPECT_TRUE(tabs->getNamePictures().empty());
}

TEST_F(TabTest, ABarBuiltEmptyTakesItsBackgroundsAfterTheCount) {
    CCMenuTab* tabs = placed(CCMenuTab::create());
    // Kept to show that the count alone leaves the layout as it was.
    const Size before = tabs->getContentSize();
    tabs->settabNum(2);
    EXPECT_EQ(2, tabs->gettabNum());
    EXPECT_EQ(0u, tabs->getChildrenCount()) << "only the count is stored";
    EXPECT_EQ(before, tabs->getContentSize());

    tabs->setNormalImage("tab.png");
    tabs->setSeledImage("tab_on.png");
    // Two tabs with two backgrounds each. A bar built this way has no name pictures, so it has 2
    // sprites per tab and not 3.
    EXPECT_EQ(4u, tabs->getChildrenCount());
    EXPECT_TRUE(tabs->getNamePictures().empty());
    EXPECT_EQ((std::vector<int>{0}), selectedShown(tabs));
    EXPECT_EQ((std::vector<float>{0, -60}), tops(tabs));
    // The bar was created without a handler, so it needs one before a tap can be reported.
    tabs->setObjdec(engine::menuHandler(&m_reports, &menutest::Reports<CCMenuTab>::heard));
    menutest::tap(kX + 10, kY - 70);
    ASSERT_EQ(1u, m_reports.senders.size());
    EXPECT_EQ(1, tabs->getselIndex());
}

TEST_F(TabTest, NamesAndImageNamesAreKeptWithinTheirLimits) {
    CCMenuTab* tabs = bar(2);
    // One name for two tabs: the first takes the size of its picture, the second is left with no
    // size.
    tabs->setTabName({"name.png"});
    EXPECT_EQ(Size(16, 8), tabs->getNamePictures()[0]->getPreferredSize());
    EXPECT_EQ(Size(0, 0), tabs->getNamePictures()[1]->getPreferredSize());

    const std::string longName(200, 'n');
    // Both names are cut to 127 characters. The cut also drops the final x of the second one.
    CCMenuTab* named = CCMenuTab::create(1, longName, longName + "x", engine::MenuHandler());
    ASSERT_NE(nullptr, named);
    EXPECT_EQ(127u, named->getNormalImageName().size());
    EXPECT_EQ(127u, named->getSelectedImageName().size());
    EXPECT_TRUE(named->getNormalBackgrounds().empty()) << "no such frame: no tab built";
}

}  // namespace
