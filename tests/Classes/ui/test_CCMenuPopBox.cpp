// The pop box on a running scene: its column of buttons, the report of a
// button's touch-down and of every touch outside the frame, and the touches
// inside the frame that reach the buttons.
#include <gtest/gtest.h>

#include "CCMenuPopBox.h"
#include "MenuTestSupport.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"

using engine::Size;
using engine::Vec2;

namespace {

// The box sits with its bottom-left corner at (100, 500); buttons are 80 x 30
// in a frame 120 wide.
constexpr float kX = 100.0f;
constexpr float kY = 500.0f;

class PopBoxTest : public uitest::UiFixture {
  protected:
    // The frame picture is 120 wide and a button 80 by 30, so three entries need a frame 90 high,
    // with 20 left free on each side of the buttons.
    void SetUp() override {
        UiFixture::SetUp();
        menutest::addFrame("normalui_frame_function_per.png", 120, 20);
        menutest::addFrame("Bui_botton_normal.png", 80, 30);
        menutest::addFrame("Bui_botton_normal_o.png", 80, 30);
        m_beneath = menutest::Beneath::create();
        m_scene->addChild(m_beneath);
    }
    // The handler records the sender of each report, so tests can count reports and check who sent
    // them. A gtest ASSERT cannot be used here because it returns without a value, hence EXPECT.
    CCMenuPopBox* placed(const std::vector<std::string>& items) {
        CCMenuPopBox* box = CCMenuPopBox::createWithTTFNameList(
            0, 0, items, engine::menuHandler(&m_reports, &menutest::Reports<CCMenuPopBox>::heard));
        EXPECT_NE(nullptr, box);
        box->setPosition(kX, kY);
        m_scene->addChild(box);
        return box;
    }
    // Null when no child has the tag, and also when the child is not a button, so callers assert
    // on it first.
    engine::ControlButton* button(CCMenuPopBox* box, int tag) {
        return dynamic_cast<engine::ControlButton*>(box->getChildByTag(tag));
    }

    // Goes into the scene before any box. Its count of begun touches shows which touches the box
    // let through.
    menutest::Beneath* m_beneath = nullptr;
    menutest::Reports<CCMenuPopBox> m_reports;
};

TEST_F(PopBoxTest, ThreeEntriesStackDownFromTheTopOfTheFrame) {
    CCMenuPopBox* box = placed({"one", "two", "three"});
    EXPECT_EQ("Panel", box->getTypeName());
    EXPECT_EQ(Size(120, 90), box->getFrame()->getPreferredSize());
    for (int tag : {0, 1, 2}) {
        engine::ControlButton* entry = button(box, tag);
        ASSERT_NE(nullptr, entry) << tag;
        // Tag 0 is the top entry: (2 - 0) * 30 gives y 60, tag 1 gives 30 and tag 2 gives 0. The x
        // of 20 centres a button, (120 - 80) / 2.
        EXPECT_EQ(Vec2(20, float(2 - tag) * 30.0f), entry->getPosition()) << tag;
        EXPECT_EQ(Size(80, 30), entry->getContentSize()) << tag;
    }
    EXPECT_EQ("two", button(box, 1)->getTitleForState(engine::Control::STATE_NORMAL));
    EXPECT_NE(button(box, 1)->getBackgroundSpriteForState(engine::Control::STATE_NORMAL),
              button(box, 1)->getBackgroundSpriteForState(engine::Control::STATE_HIGHLIGHTED));
}

TEST_F(PopBoxTest, ATouchDownOnAButtonReportsItsTag) {
    CCMenuPopBox* box = placed({"one", "two", "three"});
    // Inside the box this is (60, 45): x lies between 20 and 100 and y between 30 and 60, which is
    // the middle button, tag 1.
    menutest::down(kX + 60, kY + 45);
    EXPECT_TRUE(logged("tag is 1"));
    EXPECT_EQ(1, box->getSelIndex());
    ASSERT_EQ(1u, m_reports.senders.size()) << "on the touch-down, before the finger lifts";
    EXPECT_EQ(box, m_reports.senders[0]);
    menutest::up(kX + 60, kY + 45);
    EXPECT_EQ(1u, m_reports.senders.size());
    EXPECT_EQ(0, m_beneath->began);
}

TEST_F(PopBoxTest, EveryTouchOutsideTheFrameReportsMinusOne) {
    CCMenuPopBox* box = placed({"one", "two", "three"});
    for (int i = 1; i <= 2; ++i) {
        // x 200 is past the frame's width of 120, while y is level with the middle button.
        menutest::tap(kX + 200, kY + 45);
        EXPECT_EQ(-1, box->getSelIndex());
        EXPECT_EQ(size_t(i), m_reports.senders.size()) << "reported again";
    }
    EXPECT_EQ(0, m_beneath->began) << "claimed by the box";

    // Inside the frame but beside the buttons: nothing reports it.
    menutest::tap(kX + 10, kY + 45);
    // x 10 falls in the 20 wide margin, so the report count stays at 2 and the layer beneath gets
    // its first touch.
    EXPECT_EQ(2u, m_reports.senders.size());
    EXPECT_EQ(1, m_beneath->began);

    box->setVisible(false);
    menutest::tap(kX + 200, kY + 45);
    EXPECT_EQ(2u, m_reports.senders.size()) << "a hidden box claims nothing";
}

TEST_F(PopBoxTest, SpriteEntriesStillShowTextAndUnknownPicturesMakeNoBox) {
    CCMenuPopBox* box = CCMenuPopBox::createWithSpriteFrames(0, 0, {"icon.png"}, engine::MenuHandler());
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(1, box->getContentType());
    auto* entry = dynamic_cast<engine::ControlButton*>(box->getChildByTag(0));
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("icon.png", entry->getTitleForState(engine::Control::STATE_NORMAL));

    // The frame picture goes last because the box cannot be created without it: the factory then
    // returns null and logs the reason.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("normalui_frame_function_per.png");
    EXPECT_EQ(nullptr, CCMenuPopBox::createWithTTFNameList(0, 0, {"a"}, engine::MenuHandler()));
    EXPECT_TRUE(logged("pop box: no frame"));
}

}  // namespace
