// The skill shortcut menu: slot places on the quarter rings, the children and
// tags of each slot, skills put on and taken off slots, the taps it reports,
// and rebuilds.
#include <gtest/gtest.h>

#include "CCMenuSkillShortCut.h"
#include "MenuTestSupport.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "notifymanager.h"
#include "support/PngFixture.h"

using engine::Vec2;

namespace {

// The menu's hub sits at the menu's (0, 0); the menu at (400, 300).
constexpr float kX = 400.0f;
constexpr float kY = 300.0f;

class ShortCutTest : public uitest::UiFixture {
  protected:
    // The pictures are sprite frames in the cache, except the slot picture, which has to be a real
    // file and so is written as a 40 by 40 PNG.
    void SetUp() override {
        UiFixture::SetUp();
        for (const char* name :
             {"hub.png", "marker.png", "fn.png", "fn_on.png", "skill.png", "skill_on.png"}) {
            menutest::addFrame(name, 40, 40);
        }
        m_dir.write(CCMenuSkillShortCut::SLOT_PICTURE,
                    fixturePng(std::vector<std::string>(40, std::string(40, 'W'))));
    }
    // The notify manager is a singleton that holds waiting messages, so it goes after each test
    // and one test's messages don't show up in the next.
    void TearDown() override {
        notifymanager::destroyInstance();
        UiFixture::TearDown();
    }
    // A menu with the hub and the function button, with the rings given.
    CCMenuSkillShortCut* built(const std::vector<int>& rings) {
        // The order matters: the ring counts are only stored, and setSkillMenuListManual builds
        // the slots from them, so it comes after both. A ring missing from the list keeps the
        // count the menu was created with.
        CCMenuSkillShortCut* menu = CCMenuSkillShortCut::create(
            1, "hub.png", "unused.png",
            engine::menuHandler(&m_reports, &menutest::Reports<CCMenuSkillShortCut>::heard));
        EXPECT_NE(nullptr, menu);
        menu->setPosition(kX, kY);
        menu->setFunctionMenuImage("fn.png", "fn_on.png");
        if (rings.size() > 0) {
            menu->setround1ShorCutNum(rings[0]);
        }
        if (rings.size() > 1) {
            menu->setround2ShorCutNum(rings[1]);
        }
        menu->setSkillMenuListManual("marker.png");
        m_scene->addChild(menu);
        return menu;
    }
    // Positions in slot order: the entry at index 0 belongs to slot 1.
    static std::vector<Vec2> slotPlaces(CCMenuSkillShortCut* menu) {
        std::vector<Vec2> places;
        for (engine::MenuItemImage* item : menu->getSlotItems()) {
            places.push_back(item->getPosition());
        }
        return places;
    }
    // Slots count from 1 and the list from 0. The item's place is relative to the menu, so adding
    // the menu's own place gives the point on the screen.
    void tapSlot(CCMenuSkillShortCut* menu, int slot) {
        const Vec2 at = menu->getSlotItems()[size_t(slot) - 1]->getPosition();
        menutest::tap(kX + at.x, kY + at.y);
    }

    menutest::Reports<CCMenuSkillShortCut> m_reports;
};

TEST_F(ShortCutTest, OneRingOfThreeOpensUpAndToTheLeftOfTheHub) {
    CCMenuSkillShortCut* menu = built({3});
    EXPECT_EQ(engine::Size(60, 50), menu->getContentSize());
    // Three slots split the quarter circle of radius 150 into steps of 45 degrees, from straight
    // up round to straight left. The middle one is 150 * 0.7071 = 106.07, cut to 106.
    EXPECT_EQ((std::vector<Vec2>{Vec2(0, 150), Vec2(-106, 106), Vec2(-150, 0)}), slotPlaces(menu));
    EXPECT_EQ(3, menu->gettotalShorCutNum());
    // -1 stands for a slot without a skill.
    EXPECT_EQ((std::vector<int>{-1, -1, -1}), menu->getSkillIds());
    EXPECT_TRUE(logged("-150.000000 0.000000 0.000000 150.000000")) << "the accepted square";
    EXPECT_TRUE(logged("j is:")) << "each point of the circle";
    for (int slot : {1, 2, 3}) {
        engine::Node* marker = menu->getChildByTag(slot);
        ASSERT_NE(nullptr, marker) << slot;
        EXPECT_EQ(slotPlaces(menu)[size_t(slot) - 1], marker->getPosition());
        // A slot has two children in the menu: the marker tagged with the slot number, and a menu
        // tagged with the number plus 100. The item inside that menu carries the plain slot number
        // again.
        engine::Node* itemMenu = menu->getChildByTag(slot + 100);
        ASSERT_NE(nullptr, itemMenu) << slot;
        EXPECT_EQ(menu->getSlotItems()[size_t(slot) - 1], itemMenu->getChildByTag(slot));
    }
}

TEST_F(ShortCutTest, RingsBelowTwoSlotsGiveNoneAndTwoRingsNumberOnwards) {
    // With n slots the step is 90 / (n - 1) degrees, which a ring of one cannot have. One, zero
    // and negative counts all end in no slots at all.
    for (int size : {1, 0, -5}) {
        CCMenuSkillShortCut* menu = built({size});
        EXPECT_TRUE(menu->getSlotItems().empty()) << size;
        EXPECT_EQ(nullptr, menu->getChildByTag(1)) << size;
    }
    CCMenuSkillShortCut* menu = built({3, 3});
    EXPECT_EQ(6, menu->gettotalShorCutNum());
    // The second ring has radius 250 and its slots carry on as 4 to 6. Its middle slot shows that
    // coordinates are cut and not rounded: 250 * 0.7071 = 176.78 becomes 176.
    EXPECT_EQ((std::vector<Vec2>{Vec2(0, 150), Vec2(-106, 106), Vec2(-150, 0), Vec2(0, 250), Vec2(-176, 176),
                                 Vec2(-250, 0)}),
              slotPlaces(menu));
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_NE(nullptr, menu->getChildByTag(slot)) << slot;
        EXPECT_NE(nullptr, menu->getChildByTag(slot + 100)) << slot;
    }
}

TEST_F(ShortCutTest, TapsReportTheSlotAndItsSkillAndTheFunctionButtonReportsZero) {
    CCMenuSkillShortCut* menu = built({3});
    // Emptied so that the line found below must come from setting the skill and not from building
    // the menu.
    m_log.clear();
    menu->setSkillMenuImage("skill.png", "skill_on.png", 42, 2);
    EXPECT_TRUE(logged("skill id is:42"));
    // The handler is given only the menu, so the slot and its skill are read back from the menu
    // after the report.
    tapSlot(menu, 2);
    ASSERT_EQ(1u, m_reports.senders.size());
    EXPECT_EQ(menu, m_reports.senders[0]);
    EXPECT_EQ(2, menu->getselIndex());
    EXPECT_EQ(42, menu->getskillId());

    tapSlot(menu, 3);
    EXPECT_EQ(3, menu->getselIndex());
    EXPECT_EQ(-1, menu->getskillId()) << "a slot without a skill reports -1";

    // The function button sits on the hub at the menu's (0, 0). Its index 0 cannot clash with a
    // slot, as slots start at 1.
    menutest::tap(kX, kY);
    ASSERT_EQ(3u, m_reports.senders.size());
    EXPECT_EQ(0, menu->getselIndex()) << "the function button";
}

TEST_F(ShortCutTest, ARemovedSkillLeavesASlotThatReportsNothingUntilItGetsOneAgain) {
    CCMenuSkillShortCut* menu = built({3});
    menu->setSkillMenuImage("skill.png", "skill_on.png", 42, 2);
    menu->removeSkillMenuImage(2);
    EXPECT_EQ(-1, menu->getSkillIds()[1]);
    engine::MenuItemImage* item = menu->getSlotItems()[1];
    EXPECT_FALSE(item->hasHandler());
    EXPECT_EQ(engine::Size(0, 0), item->getContentSize()) << "empty pictures";
    // The item has no size left for a tap to hit, so it is activated directly to show that the
    // handler is gone too.
    item->activate();
    EXPECT_TRUE(m_reports.senders.empty());

    // Setting a skill again has to bring back the pictures, the size and the handler; the tap
    // works only with all of them.
    menu->setSkillMenuImage("skill.png", "skill_on.png", 7, 2);
    tapSlot(menu, 2);
    ASSERT_EQ(1u, m_reports.senders.size());
    EXPECT_EQ(7, menu->getskillId());

    // Slots beyond the markers are left alone.
    menu->setSkillMenuImage("skill.png", "skill_on.png", 9, 4);
    // Slot 0 lies below the first slot as 4 lies above the last, so neither call changes the list.
    menu->removeSkillMenuImage(0);
    EXPECT_EQ((std::vector<int>{-1, 7, -1}), menu->getSkillIds());
}

TEST_F(ShortCutTest, ARebuildRenumbersFromOneAndResetsTheSkills) {
    CCMenuSkillShortCut* menu = built({3});
    menu->setSkillMenuImage("skill.png", "skill_on.png", 42, 2);
    // The count alone changes nothing yet; the next call rebuilds both rings. Two slots are 90
    // degrees apart, so ring two holds only its ends, (0, 250) and (-250, 0).
    menu->setround2ShorCutNum(2);
    menu->setSkillMenuListManual("marker.png");
    EXPECT_EQ(5, menu->gettotalShorCutNum());
    EXPECT_EQ((std::vector<int>{-1, -1, -1, -1, -1}), menu->getSkillIds());
    EXPECT_EQ((std::vector<Vec2>{Vec2(0, 150), Vec2(-106, 106), Vec2(-150, 0), Vec2(0, 250), Vec2(-250, 0)}),
              slotPlaces(menu));
    EXPECT_EQ(nullptr, menu->getChildByTag(6));
    size_t menus = 0;
    for (engine::Node* child : menu->getChildren()) {
        // Only the slots' menus have tags above 100, here 101 to 105. Had the three old ones
        // stayed, the count would be 8.
        menus += child->getTag() > 100 ? 1 : 0;
    }
    EXPECT_EQ(5u, menus) << "the old slots' menus went";

    // Takes away the items, the markers and the slots' menus together.
    menu->deleteData();
    EXPECT_TRUE(menu->getSlotItems().empty());
    EXPECT_EQ(nullptr, menu->getChildByTag(1));
    EXPECT_EQ(nullptr, menu->getChildByTag(101));
}

TEST_F(ShortCutTest, WithoutAHubNothingIsBuiltAndMissingPicturesKeepTheOldOnes) {
    CCMenuSkillShortCut* bare = CCMenuSkillShortCut::create();
    // Created without pictures, the menu has no hub, and the build then makes no slots although
    // the ring count is set. setFunctionMenuBg supplies the hub later.
    bare->setround1ShorCutNum(3);
    bare->setSkillMenuListManual("marker.png");
    EXPECT_TRUE(bare->getSlotItems().empty());
    bare->setFunctionMenuBg("hub.png");
    ASSERT_NE(nullptr, bare->getHub());
    EXPECT_EQ(0, bare->getHub()->getZOrder());

    CCMenuSkillShortCut* menu = built({3});
    menu->setSkillMenuImage("skill.png", "skill_on.png", 42, 1);
    // Kept for comparison: a missing normal picture must leave this same image object in place,
    // even though the selected picture exists.
    engine::Node* before = menu->getSlotItems()[0]->getNormalImage();
    menu->setSkillMenuImage("gone.png", "skill_on.png", 43, 1);
    EXPECT_EQ(before, menu->getSlotItems()[0]->getNormalImage());
    const std::vector<notifymanager::MessageInfo> waiting = notifymanager::instance()->waiting();
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ("gone.png", waiting.back().text);
    EXPECT_EQ(notifymanager::Notify4, waiting.back().type);
}

}  // namespace
