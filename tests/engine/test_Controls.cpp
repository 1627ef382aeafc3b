/*
 * Drives buttons, menus, sliders and edit boxes with simulated touches and checks the events,
 * values and layout that result. The shared fixture starts a scene before each test and records
 * button events in order. A control must be in that scene before touches can reach it, while tests
 * that call setters or edit box methods directly leave it out. Timed behaviour, such as long press
 * and the re-enable delay, is stepped by advancing the director instead of waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchTestSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlSlider.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/EngineTestFixture.h"

using engine::ControlButton;
using touchtest::place;

namespace {
class ControlsTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = touchtest::runScene(m_director);
    }
    // Builds a button covering x 100 to 200 and y 100 to 150, so (150, 120) used throughout is
    // inside it. The mask ~0u has all bits set, so one handler records whatever event is raised.
    ControlButton* button() {
        ControlButton* b = place(ControlButton::create(), 100, 100, 100, 50);
        b->setPreferredSize(engine::Size(100, 50));
        b->addTargetWithActionForControlEvents(
            nullptr, [this](engine::Ref*, unsigned e) { events.push_back(e); }, ~0u);
        scene->addChild(b);
        return b;
    }
    // Counts one kind of event, so that a test about clicks need not list the TOUCH_DOWN and drag
    // events recorded around them.
    unsigned count(unsigned event) const {
        unsigned n = 0;
        for (unsigned e : events) {
            n += e == event ? 1 : 0;
        }
        return n;
    }
    engine::Scene* scene = nullptr;
    std::vector<unsigned> events;
};

TEST_F(ControlsTest, ButtonRaisesDownUpInsideAndUpOutside) {
    ControlButton* b = button();
    touchtest::tap(150, 120);
    EXPECT_EQ((std::vector<unsigned>{ControlButton::TOUCH_DOWN, ControlButton::TOUCH_UP_INSIDE}), events);
    events.clear();
    touchtest::down(150, 120);
    EXPECT_TRUE(b->isHighlighted());
    // Leaving the button while pressed drops the highlight and raises DRAG_EXIT at once; the lift
    // that follows is then TOUCH_UP_OUTSIDE, not a click.
    touchtest::move(300, 300);
    EXPECT_FALSE(b->isHighlighted());
    touchtest::up(300, 300);
    EXPECT_EQ((std::vector<unsigned>{ControlButton::TOUCH_DOWN, ControlButton::DRAG_EXIT,
                                     ControlButton::TOUCH_UP_OUTSIDE}),
              events);
    events.clear();
    // The left edge is at x 100, so 99 misses by one unit. Neither this tap nor the one on the
    // disabled button may record even a TOUCH_DOWN.
    touchtest::tap(99, 120);  // just outside
    b->setEnabled(false);
    touchtest::tap(150, 120);
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlsTest, HandlersAreCalledPerEventInOrderAndCanBeRemoved) {
    ControlButton* b = button();
    std::vector<std::string> calls;
    // The node serves as the key by which the first handler is removed later.
    engine::Ref* target = engine::Node::create();
    b->addTargetWithActionForControlEvents(
        target, [&](engine::Ref*, unsigned) { calls.push_back("first"); }, ControlButton::TOUCH_UP_INSIDE);
    b->addTargetWithActionForControlEvents(
        nullptr, [&](engine::Ref*, unsigned) { calls.push_back("second"); }, ControlButton::TOUCH_UP_INSIDE);
    touchtest::tap(150, 120);
    // Removal matches the target as well as the event, so the handler registered with a null
    // target stays. The first tap logs two calls and the second tap one.
    b->removeTargetWithActionForControlEvents(target, ControlButton::TOUCH_UP_INSIDE);
    touchtest::tap(150, 120);
    EXPECT_EQ((std::vector<std::string>{"first", "second", "second"}), calls);
}

TEST_F(ControlsTest, LongPressRepeatsTheClickEveryFiftyMillisecondsAfterEightHundred) {
    m_director->setAnimationInterval(1.0 / 60.0);
    ControlButton* b = button();
    b->setLongTouchMode(true);
    touchtest::down(150, 120);
    // Still 0.05 s short of the 0.8 s threshold, so the held button has raised no click yet.
    m_director->advance(0.75);
    EXPECT_EQ(0u, count(ControlButton::TOUCH_UP_INSIDE));
    m_director->advance(0.06);  // 0.81 s
    EXPECT_EQ(1u, count(ControlButton::TOUCH_UP_INSIDE));
    m_director->advance(0.2);  // 1.01 s: 0.8, 0.85, 0.9, 0.95, 1.0
    EXPECT_EQ(5u, count(ControlButton::TOUCH_UP_INSIDE));
    touchtest::up(150, 120);
    m_director->advance(0.5);
    EXPECT_EQ(5u, count(ControlButton::TOUCH_UP_INSIDE));  // lifting adds no click, nothing repeats after
}

TEST_F(ControlsTest, LongTouchOffOrShortPressGivesOneClick) {
    ControlButton* b = button();
    b->setLongTouchMode(true);
    touchtest::down(150, 120);
    m_director->advance(0.5);
    // Lifting at 0.5 s comes before the first repeat, so the lift itself gives the click. The
    // extra second shows that the pending long press ended with the touch.
    touchtest::up(150, 120);
    m_director->advance(1.0);
    EXPECT_EQ(1u, count(ControlButton::TOUCH_UP_INSIDE));
    // With the mode off, holding for a full second, past the 0.8 s threshold, still gives a single
    // click on lifting, which brings the total to two.
    b->setLongTouchMode(false);
    touchtest::down(150, 120);
    m_director->advance(1.0);
    touchtest::up(150, 120);
    EXPECT_EQ(2u, count(ControlButton::TOUCH_UP_INSIDE));
}

TEST_F(ControlsTest, LongPressStopsWhenTheFingerLeaves) {
    ControlButton* b = button();
    b->setLongTouchMode(true);
    touchtest::down(150, 120);
    m_director->advance(0.9);
    // The count is read here, not written as a number, because 0.9 s falls right on a repeat and
    // frame rounding decides whether that one is in.
    const unsigned clicks = count(ControlButton::TOUCH_UP_INSIDE);
    touchtest::move(400, 300);
    // Half a second would add about ten clicks at one per 50 ms if the repeat went on after the
    // finger left.
    m_director->advance(0.5);
    touchtest::up(400, 300);
    EXPECT_EQ(clicks, count(ControlButton::TOUCH_UP_INSIDE));
    EXPECT_EQ(1u, count(ControlButton::TOUCH_UP_OUTSIDE));
}

TEST_F(ControlsTest, ButtonTitleAndStateFallBackToNormal) {
    ControlButton* b = ControlButton::create("OK", "Arial", 20);
    b->setTitleForState("Pressed", ControlButton::STATE_HIGHLIGHTED);
    // No title was set for the disabled state, so the one given to create answers.
    EXPECT_EQ("OK", b->getTitleForState(ControlButton::STATE_DISABLED));
    b->setHighlighted(true);
    EXPECT_EQ("Pressed", b->getTitleLabel()->getString());
    // The button is still highlighted here. Disabled wins over highlighted, and the label goes
    // from "Pressed" back to the normal title because the disabled state has none of its own.
    b->setEnabled(false);
    EXPECT_EQ(ControlButton::STATE_DISABLED, b->getState());
    EXPECT_EQ("OK", b->getTitleLabel()->getString());
}

TEST_F(ControlsTest, MenuActivatesTheItemUnderTheFingerWhenLifted) {
    engine::Menu* menu = engine::Menu::create();
    scene->addChild(menu);
    std::vector<std::string> calls;
    // Makes a 50 by 50 item with its corner at (x, 0), so "a" spans x 0 to 50 and "b" 100 to 150.
    // The callback keeps the name pointer by value, which holds good because the names are string
    // literals, and refers to calls, which outlives the touches.
    auto item = [&](const char* name, float x) {
        engine::MenuItem* it =
            engine::MenuItem::create([&calls, name](engine::Ref*) { calls.push_back(name); });
        place(it, x, 0, 50, 50);
        menu->addChild(it);
        return it;
    };
    item("a", 0);
    engine::MenuItem* b = item("b", 100);
    touchtest::tap(25, 25);
    // Pressed on "a" but lifted on "b": the item under the finger at the end is the one activated,
    // so this adds "b" and no second "a".
    touchtest::down(25, 25);
    EXPECT_TRUE(menu->getSelectedItem() != nullptr);
    touchtest::move(125, 25);  // selection follows the finger
    EXPECT_EQ(b, menu->getSelectedItem());
    touchtest::up(125, 25);
    touchtest::tap(300, 300);  // no item: not claimed
    // From here on nothing may be added: first the item is disabled, then the whole menu is
    // hidden, though "a" itself is still enabled.
    b->setEnabled(false);
    touchtest::tap(125, 25);
    menu->setVisible(false);
    touchtest::tap(25, 25);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), calls);
}

TEST_F(ControlsTest, MenuItemRemovedWhileTheFingerIsDownIsNeitherTouchedNorActivated) {
    engine::Menu* menu = engine::Menu::create();
    scene->addChild(menu);
    int calls = 0;
    engine::MenuItem* item = engine::MenuItem::create([&calls](engine::Ref*) { ++calls; });
    place(item, 0, 0, 50, 50);
    menu->addChild(item);
    touchtest::down(25, 25);
    ASSERT_EQ(item, menu->getSelectedItem());
    // A list refresh drops the item; the end of the frame frees what nobody holds.
    menu->removeChild(item, true);
    // After this the item pointer may dangle, so the checks below read the counter and the menu's
    // selection and never the item.
    engine::AutoreleasePool::getCurrent()->clear();
    touchtest::up(25, 25);
    EXPECT_EQ(0, calls);
    EXPECT_EQ(nullptr, menu->getSelectedItem());
}

TEST_F(ControlsTest, SliderFollowsTheFingerWithinTheAllowedRange) {
    // These sprites have no picture to take a size from, so it is set by hand; the 200 wide track
    // is what touch positions are measured against.
    auto sprite = [] {
        engine::Sprite* s = engine::Sprite::create();
        s->setContentSize(engine::Size(200, 20));
        return s;
    };
    engine::ControlSlider* slider = engine::ControlSlider::create(sprite(), sprite(), sprite());
    place(slider, 100, 100, 200, 20);
    slider->setMinimumValue(0);
    slider->setMaximumValue(10);
    // The allowed maximum limits the value without changing the scale: the track still stands for
    // 0 to 10. The handler is added after these setters, so it counts changes from touches alone.
    slider->setMaximumAllowedValue(8);
    int changes = 0;
    slider->addTargetWithActionForControlEvents(
        nullptr, [&](engine::Ref*, unsigned) { ++changes; }, engine::Control::VALUE_CHANGED);
    scene->addChild(slider);
    // The finger is 50 units into a 200 unit track, and 50 / 200 * 10 gives 2.5.
    touchtest::down(150, 110);
    EXPECT_FLOAT_EQ(2.5f, slider->getValue());
    // 190 / 200 * 10 would be 9.5, which is held at the allowed 8.
    touchtest::move(290, 110);
    EXPECT_FLOAT_EQ(8.0f, slider->getValue());
    touchtest::up(290, 110);
    // The press and the move raise one change each; lifting raises none.
    EXPECT_EQ(2, changes);
    // The thumb stands where the held value belongs, 8 / 10 * 200 = 160, not under the finger at
    // 190.
    EXPECT_FLOAT_EQ(160.0f, slider->getThumbSprite()->getPosition().x);
}

// A slider made without pictures takes them one at a time, in any order; the
// track sizes it, and a picture that comes later is laid out at once.
TEST_F(ControlsTest, SliderFrameSettersMakeTheMissingSpritesAndLayOut) {
    // Builds a frame of the given size over a plain white texture of the same size.
    auto frame = [](float w, float h) {
        engine::Image* image = new engine::Image();
        image->initWithColor(static_cast<unsigned>(w), static_cast<unsigned>(h),
                             engine::Color4B(255, 255, 255, 255));
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        // Gives up the reference that new gave this code, once the texture has been made from the
        // image.
        image->release();
        return engine::SpriteFrame::create(texture, engine::Rect(0, 0, w, h), false, engine::Vec2(),
                                           engine::Size(w, h));
    };
    engine::ControlSlider* slider = engine::ControlSlider::create();
    // A value of 5 out of 10 puts the slider half way, which the thumb and progress checks below
    // depend on.
    slider->setMaximumValue(10);
    slider->setValue(5);
    slider->setThumbSpriteFrame(nullptr);
    EXPECT_EQ(nullptr, slider->getThumbSprite()) << "a null frame makes nothing";

    engine::SpriteFrame* thumb = frame(10, 30);
    slider->setThumbSpriteFrame(thumb);
    ASSERT_NE(nullptr, slider->getThumbSprite());
    EXPECT_TRUE(slider->getThumbSprite()->isFrameDisplayed(thumb));
    EXPECT_EQ(nullptr, slider->getTrackSprite()) << "laid out without a track";

    engine::SpriteFrame* fore = frame(200, 20);
    slider->setProgressSpriteFrame(fore);
    ASSERT_NE(nullptr, slider->getProgressSprite());
    EXPECT_EQ(fore->getTexture(), slider->getProgressSprite()->getTexture());

    // The track arrives last and triggers the layout of what is already there: the thumb goes to
    // half of 200 across and half of 20 up, and the progress picture is cropped to 100 of its 200
    // units.
    slider->setTrackSpriteFrame(frame(200, 20));
    ASSERT_NE(nullptr, slider->getTrackSprite());
    EXPECT_EQ(engine::Size(200, 20), slider->getContentSize()) << "the track sizes the slider";
    EXPECT_EQ(engine::Vec2(100, 10), slider->getThumbSprite()->getPosition()) << "half way, laid out again";
    EXPECT_FLOAT_EQ(100.0f, slider->getProgressSprite()->getTextureRect().size.width);
    // Track, progress and thumb, one child each.
    EXPECT_EQ(3u, slider->getChildrenCount());

    // A new frame replaces the picture in the same sprite.
    engine::Sprite* track = slider->getTrackSprite();
    slider->setTrackSpriteFrame(frame(100, 20));
    EXPECT_EQ(track, slider->getTrackSprite());
    EXPECT_EQ(3u, slider->getChildrenCount());
    // The layout follows the new track width: half of 100 is 50. The value itself has not changed.
    EXPECT_EQ(engine::Vec2(50, 10), slider->getThumbSprite()->getPosition());

    place(slider, 100, 100, 100, 20);
    scene->addChild(slider);
    // 90 units into the 100 unit track gives 90 / 100 * 10 = 9.
    touchtest::down(190, 110);
    EXPECT_FLOAT_EQ(9.0f, slider->getValue()) << "the slider takes touches on its track";
    touchtest::up(190, 110);
}

// Writes all four delegate callbacks into one list, so a test can compare their order as well as
// their content.
class Journal : public engine::EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(engine::EditBox*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(engine::EditBox*) override { calls.push_back("ended"); }
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override {
        calls.push_back("changed:" + text);
    }
    void editBoxReturn(engine::EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

TEST_F(ControlsTest, EditBoxRaisesDelegateEventsInDeviceOrder) {
    engine::EditBox* box = engine::EditBox::create(engine::Size(200, 40), nullptr);
    place(box, 0, 0, 200, 40);
    box->setPlaceHolder("name");
    box->setMaxLength(4);
    Journal journal;
    box->setDelegate(&journal);
    scene->addChild(box);
    EXPECT_EQ("name", box->getDisplayedText());
    touchtest::tap(50, 20);  // a tap opens the input
    EXPECT_TRUE(box->isEditing());
    box->testTypeText("ab");
    // Together with "ab" this is five characters, so the x is dropped. The limit counts characters
    // and not bytes: the four that stay take eight bytes in UTF-8.
    box->testTypeText("中文x");     // cut at four characters
    EXPECT_EQ("", box->getText());  // nothing arrives before return
    // Return commits the typed text, which is why two calls to type give a single change, reported
    // before the end of editing and the return.
    box->testPressReturn();
    EXPECT_EQ("ab中文", box->getText());
    EXPECT_EQ((std::vector<std::string>{"began", "changed:ab中文", "ended", "return"}), journal.calls);
    box->setInputFlag(engine::EditBox::InputFlag::PASSWORD);
    // The mask shows one star per character, so four and not eight.
    EXPECT_EQ("****", box->getDisplayedText());
    EXPECT_FALSE(box->isEditing());
    box->testTypeText("ignored");
    box->setEnabled(false);
    EXPECT_FALSE(box->testBeginEditing());
}

TEST_F(ControlsTest, EditBoxOpensFromCodeAndTakesItsFont) {
    engine::EditBox* box = engine::EditBox::create(engine::Size(200, 40), nullptr);
    Journal journal;
    box->setDelegate(&journal);
    box->setFont("HYb9gj.ttf", 24.0f);
    EXPECT_EQ("HYb9gj.ttf", box->getFontName());
    EXPECT_FLOAT_EQ(24.0f, box->getFontSize());
    EXPECT_TRUE(box->touchDownAction());
    // The refused second opening must not notify the delegate again; the journal below holds a
    // single "began".
    EXPECT_FALSE(box->touchDownAction()) << "already open";
    EXPECT_TRUE(box->isEditing());
    // Nothing was typed, yet return still reports a change, with empty text.
    box->testPressReturn();
    EXPECT_EQ((std::vector<std::string>{"began", "changed:", "ended", "return"}), journal.calls);
}

// A prompt the delegate clears when editing begins is not in the dialog: the
// typed text replaces it.
TEST_F(ControlsTest, EditBoxDialogOpensOnTheTextTheDelegateLeaves) {
    // Calls the base first so the journal entry is kept, then empties the box from inside the
    // callback. The dialog has to take its text after this callback returns; taken before, the
    // result would be the prompt followed by "abc".
    class ClearsPrompt : public Journal {
      public:
        void editBoxEditingDidBegin(engine::EditBox* box) override {
            Journal::editBoxEditingDidBegin(box);
            box->setText("");
        }
    };
    engine::EditBox* box = engine::EditBox::create(engine::Size(200, 40), nullptr);
    ClearsPrompt delegate;
    box->setDelegate(&delegate);
    box->setText("输入名字");
    ASSERT_TRUE(box->testBeginEditing());
    box->testTypeText("abc");
    box->testPressReturn();
    EXPECT_EQ("abc", box->getText());
}

TEST_F(ControlsTest, EditBoxCountsBytesThatAreNotUtf8AlikeWhenCuttingAndMasking) {
    engine::EditBox* box = engine::EditBox::create(engine::Size(200, 40), nullptr);
    box->setPlaceHolder("pin");
    box->setInputFlag(engine::EditBox::InputFlag::PASSWORD);
    box->setMaxLength(2);
    // Stray continuation bytes and a cut-off sequence are one character each.
    box->setText("\x80\x80\x80");
    EXPECT_EQ("\x80\x80", box->getText());
    EXPECT_EQ("**", box->getDisplayedText());
    // E4 opens a three-byte sequence whose last byte is absent, so E4 and B8 count separately.
    // With "a" that makes three characters, and the cut falls between the two bytes.
    box->setText("a\xE4\xB8");
    EXPECT_EQ("a\xE4", box->getText());
    EXPECT_EQ("**", box->getDisplayedText());
    // Valid text is cut on whole characters: two of three are kept, which is six bytes of nine.
    box->setText("中文字");
    EXPECT_EQ("中文", box->getText());
    EXPECT_EQ("**", box->getDisplayedText());
}
}  // namespace

TEST_F(ControlsTest, ReEnableDelayRefusesTouchesForThatLongAfterAClick) {
    // The delay is static and so shared by all buttons; the test sets it back to none further
    // down, so that later tests are not slowed by it.
    ControlButton::setCCControlButtonTime(0.5f);
    ControlButton* b = button();
    touchtest::tap(150, 120);
    EXPECT_TRUE(b->isClickLocked());
    touchtest::tap(150, 120);  // a quick second tap is no second click
    EXPECT_EQ(1u, count(ControlButton::TOUCH_UP_INSIDE));
    EXPECT_TRUE(b->isEnabled());  // the game's own enabled state is untouched
    m_director->advance(0.4);
    touchtest::tap(150, 120);
    EXPECT_EQ(1u, count(ControlButton::TOUCH_UP_INSIDE));
    // 0.6 s have now passed since the click. The tap refused at 0.4 s did not restart the delay,
    // or the button would stay locked until 0.9 s.
    m_director->advance(0.2);
    EXPECT_FALSE(b->isClickLocked());
    touchtest::tap(150, 120);
    EXPECT_EQ(2u, count(ControlButton::TOUCH_UP_INSIDE));
    ControlButton::setCCControlButtonTime(-1.0f);  // nonsense means none
    EXPECT_EQ(0.0f, ControlButton::getCCControlButtonTime());
    // The click just before was made under the 0.5 s delay, so its lock is given time to run out.
    // The two taps after it follow each other directly and both count, taking the total from two
    // to four.
    m_director->advance(1.0);
    touchtest::tap(150, 120);
    touchtest::tap(150, 120);
    EXPECT_EQ(4u, count(ControlButton::TOUCH_UP_INSIDE));
}

TEST_F(ControlsTest, ImmovableButtonDoesNotZoomWhenPressed) {
    auto* b = place(engine::ControlButtonImmovable::create(), 100, 100, 100, 50);
    b->setPreferredSize(engine::Size(100, 50));
    b->setZoomOnTouchDown(true);  // as a layout file may ask
    scene->addChild(b);
    touchtest::down(150, 120);
    EXPECT_TRUE(b->isPushed());
    // The press did register, as isPushed shows, but the scale stays at 1 although zooming was
    // asked for.
    EXPECT_EQ(1.0f, b->getScale());
    touchtest::up(150, 120);
    ControlButton* plain = button();
    // Moved clear of the first button, to x 300 to 400 and y 200 to 250, so the touch at (350,
    // 220) can land on this one alone.
    plain->setPosition(300, 200);
    touchtest::down(350, 220);
    // Read while the finger is still down. An ordinary button grows to 1.1 without being asked to,
    // which shows that the unchanged scale above belongs to the immovable kind.
    EXPECT_FLOAT_EQ(1.1f, plain->getScale());
    touchtest::up(350, 220);
}
