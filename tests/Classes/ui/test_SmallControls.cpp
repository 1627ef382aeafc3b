// The small controls on a running scene: the check box with its configured
// and layout pictures, the slider loader's pictures, the two passive scroll
// bars and the edit box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCCheckBox.h"
#include "CCControlScrollbar.h"
#include "CCControlSliderLoader.h"
#include "Config.h"
#include "MyEditBox.h"
#include "MyScrollBar.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ControlSlider.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"

namespace {

using engine::Size;
using engine::Vec2;

// The layout configuration's check-box art, as "layout.xml" names it.
void configureCheckBoxArt(const std::string& normal, const std::string& checked) {
    // The two picture names are pasted into the markup as they are, so they must hold no quotes or
    // other XML characters.
    const std::string xml =
        "<layout><checkbox bgfile=\"" + normal + "\" fgfile=\"" + checked + "\"/></layout>";
    // Only "layout.xml" is answered; every other document name gets a null node. The name is
    // wrapped in a std::string so that its text is compared and not its address.
    config::init([&xml](config::Doc& doc, const char* name) -> config::Node {
        return std::string(name) == "layout.xml" ? config::parse_document(doc, xml.data(), xml.size())
                                                 : nullptr;
    });
}

// A plain white picture of that size in the frame cache under the name.
engine::SpriteFrame* addFrame(const std::string& name, unsigned width, unsigned height) {
    // Each string is one row of pixels, so the height is the number of strings and the width their
    // length: a 40 x 30 picture is 30 strings of 40 letters.
    engine::Image* image = fixtureImage(std::vector<std::string>(height, std::string(width, 'W')));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, name);
    // The image reference held here is given back once the texture has been made from it. The
    // texture and the frame come from create factories and are not released here.
    image->release();
    const Size size(static_cast<float>(width), static_cast<float>(height));
    // The rectangle covers the whole texture, unrotated and without offset, and the original size
    // equals it. Trimmed and untrimmed sizes therefore agree, and a 40 x 40 frame gives a button
    // of 40 x 40.
    engine::SpriteFrame* frame = engine::SpriteFrame::create(
        texture, engine::Rect(0, 0, size.width, size.height), false, Vec2(), size);
    // Tests hand the name to code that looks pictures up in the cache, and use the returned
    // pointer to check that this very frame is on display.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}

// The mark is looked up again on each call, which matters after setTheme has replaced the
// children: a pointer kept from before would name the old mark. A child of another type gives
// null.
engine::Sprite* markOf(const CCCheckBox* box) {
    return dynamic_cast<engine::Sprite*>(box->getChildByTag(CCCheckBox::kMarkTag));
}
engine::ControlButton* buttonOf(const CCCheckBox* box) {
    return dynamic_cast<engine::ControlButton*>(box->getChildByTag(CCCheckBox::kButtonTag));
}

// A 480 x 320 running scene; taps in design points.
class SmallControlsTest : public EngineTestFixture {
  protected:
    // The base fixture comes first because the director is used right after it. Frame and design
    // size are equal, so the scale is 1 and design points need no conversion. The single loop pass
    // of zero time puts the scene on stage before a test adds nodes, without moving any clock.
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_director->getOpenGLView()->setFrameSize(480, 320);
        m_director->getOpenGLView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
        m_scene = engine::Scene::create();
        m_director->runWithScene(m_scene);
        m_director->mainLoop(0.0f);
    }
    void tap(float x, float y) {
        // Touches count y from the top of the view and nodes count it from the bottom, hence 320 -
        // y: tap(200, 100) sends y 220. Both calls use touch id 0 and the same point, so the
        // finger never leaves the control between press and release.
        engine::TouchDispatcher::getInstance()->handleTouchBegan(0, x, 320 - y);
        engine::TouchDispatcher::getInstance()->handleTouchEnded(0, x, 320 - y);
    }
    // A box of kind 0 with both configured pictures cached, tagged, at (200, 100).
    CCCheckBox* shownBox(int tag) {
        // The configuration and both frames must be in place before create, because a box of kind
        // 0 takes its pictures while it is being built. Created earlier, it would stay without
        // button and mark.
        configureCheckBoxArt("box_off.png", "box_on.png");
        addFrame("box_off.png", 40, 40);
        addFrame("box_on.png", 30, 30);
        CCCheckBox* box = CCCheckBox::create(0);
        box->setTag(tag);
        box->setPosition(200, 100);
        m_scene->addChild(box);
        // The number the box passes is recorded as it comes, so a test sees both how often the box
        // called and with what.
        box->setCallBackFunc([this](int given) { m_calls.push_back(given); });
        return box;
    }
    engine::Node* read(engine::NodeLoaderLibrary* library, const std::string& xml) {
        // The reader is kept in the fixture so that a test can still ask for its report after the
        // nodes have been built.
        m_reader = engine::LayoutReader::create(library);
        return m_reader->readNodeGraphFromData(xml.data(), xml.size());
    }

    engine::Scene* m_scene = nullptr;
    engine::LayoutReader* m_reader = nullptr;
    // One entry for each callback, in order of arrival; an empty list means that the box has told
    // its owner nothing.
    std::vector<int> m_calls;
};

TEST_F(SmallControlsTest, AConfiguredBoxHasItsButtonAndAHiddenMark) {
    CCCheckBox* box = shownBox(7);
    ASSERT_EQ(2u, box->getChildrenCount());
    engine::ControlButton* button = buttonOf(box);
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(button->getZoomOnTouchDown());
    EXPECT_EQ(Size(40, 40), button->getPreferredSize()) << "the normal picture's untrimmed size";
    ASSERT_NE(nullptr, button->getBackgroundSpriteForState(engine::Control::STATE_NORMAL));
    // The mark exists from the start and is merely invisible. Checking the box later is a matter
    // of visibility, not of making a new child.
    engine::Sprite* mark = markOf(box);
    ASSERT_NE(nullptr, mark);
    EXPECT_TRUE(
        mark->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName("box_on.png")));
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(box->getEnabled());
}

// One missing picture of the two is enough to leave the box bare: "box_off.png" is cached, but
// without the checked picture no button is made either. With no button, getEnabled answers false
// and a tap finds nothing to press.
TEST_F(SmallControlsTest, ABoxWhosePictureIsMissingHasNoChildrenAndIgnoresTaps) {
    configureCheckBoxArt("box_off.png", "box_gone.png");
    addFrame("box_off.png", 40, 40);
    CCCheckBox* box = CCCheckBox::create(0);
    box->setPosition(200, 100);
    m_scene->addChild(box);
    box->setCallBackFunc([this](int given) { m_calls.push_back(given); });
    EXPECT_EQ(0u, box->getChildrenCount());
    EXPECT_FALSE(box->getEnabled()) << "no button";
    tap(200, 100);
    EXPECT_TRUE(m_calls.empty());

    // Another kind starts without pictures whatever the configuration names.
    addFrame("box_gone.png", 30, 30);
    EXPECT_EQ(0u, CCCheckBox::create(1)->getChildrenCount());
    // This is the counterpart to the line above: the same configuration now resolves both names,
    // so the zero for kind 1 comes from the kind alone. It also shows that the names are looked up
    // at each creation.
    EXPECT_EQ(2u, CCCheckBox::create(0)->getChildrenCount());
}

// Each accepted tap flips the mark and then leaves one more 7, the box's tag, in the list.
// Unchecking calls back just as checking does, so after two taps the mark is hidden again but the
// list has two entries.
TEST_F(SmallControlsTest, TappingTogglesAndTellsTheBoxTag) {
    CCCheckBox* box = shownBox(7);
    tap(200, 100);
    EXPECT_TRUE(markOf(box)->isVisible());
    EXPECT_EQ((std::vector<int>{7}), m_calls);
    tap(200, 100);
    EXPECT_FALSE(markOf(box)->isVisible());
    EXPECT_EQ((std::vector<int>{7, 7}), m_calls);

    // The box stands at x 200 and its button is 40 wide, so x 300 lies outside it however the
    // button is anchored.
    tap(300, 100);
    EXPECT_EQ(2u, m_calls.size()) << "a tap beside the button";
    // Disabling the box has to reach its button, since that is what takes the taps. The mark was
    // hidden before this tap, so a toggle that slipped through would show it.
    box->setEnabled(false);
    EXPECT_FALSE(box->getEnabled());
    tap(200, 100);
    EXPECT_FALSE(markOf(box)->isVisible()) << "a disabled box";
    EXPECT_EQ(2u, m_calls.size());
}

TEST_F(SmallControlsTest, SettingTheCurrentValueChangesNothing) {
    CCCheckBox* box = shownBox(7);
    markOf(box)->setVisible(true);  // out of step on purpose: an unchanged value is not applied again
    box->setChecked(false);
    EXPECT_TRUE(markOf(box)->isVisible());
    EXPECT_TRUE(m_calls.empty()) << "only taps call back";
    box->setChecked(true);
    EXPECT_TRUE(markOf(box)->isVisible());
    // The stored value is true by now, so false is a real change and hides the mark. The same call
    // did nothing at first because the new value is compared with the stored one, not with what
    // the mark shows.
    box->setChecked(false);
    EXPECT_FALSE(markOf(box)->isVisible());
    EXPECT_TRUE(m_calls.empty());
}

// The checked state belongs to the box and survives a new theme, while every child goes, including
// one that somebody else added. Code that hangs its own nodes on a box must add them again after
// setTheme.
TEST_F(SmallControlsTest, SetThemeStartsAgainFromNoChildren) {
    CCCheckBox* box = shownBox(7);
    box->addChild(engine::Node::create());
    box->setChecked(true);
    engine::SpriteFrame* tick = addFrame("tick.png", 20, 20);
    box->setTheme(addFrame("plain.png", 50, 50), tick);
    ASSERT_EQ(2u, box->getChildrenCount()) << "the extra child went";
    EXPECT_EQ(Size(50, 50), buttonOf(box)->getPreferredSize());
    EXPECT_TRUE(markOf(box)->isFrameDisplayed(tick));
    EXPECT_TRUE(markOf(box)->isVisible()) << "the new mark shows the checked state";
    // The box was checked before the theme changed, so this first tap unchecks it. The single 7
    // also shows that the callback was carried over to the new button and that setTheme itself
    // called nobody.
    tap(200, 100);
    EXPECT_FALSE(markOf(box)->isVisible()) << "the new button toggles";
    EXPECT_EQ((std::vector<int>{7}), m_calls);
}

TEST_F(SmallControlsTest, TheLayoutGivesTheBoxItsPicturesAndANameThatIsNoFrameLeavesTheMark) {
    addFrame("off.png", 40, 40);
    engine::SpriteFrame* on = addFrame("on.png", 30, 30);
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    // The loader must be registered before the reading starts, and under the name the layout gives
    // as customClass, for the reader to build a CCCheckBox in place of a plain node.
    library->registerNodeLoader("CCCheckBox", CCCheckBoxLoader::loader());
    engine::Node* root = read(library, R"(<layout>
  <node class="CCLayer">
    <node class="CCNode" customClass="CCCheckBox" tag="1" position="10,20"
          displayFrame_normal="off.png" displayFrame_select="on.png"/>
    <node class="CCNode" customClass="CCCheckBox" tag="2" displayFrame_select="nothing.png"/>
  </node>
</layout>)");
    ASSERT_NE(nullptr, root);
    auto* full = dynamic_cast<CCCheckBox*>(root->getChildByTag(1));
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(Vec2(10, 20), full->getPosition()) << "other properties are the engine loader's";
    ASSERT_NE(nullptr, buttonOf(full));
    EXPECT_EQ(Size(40, 40), buttonOf(full)->getPreferredSize());
    ASSERT_NE(nullptr, markOf(full));
    EXPECT_TRUE(markOf(full)->isFrameDisplayed(on));
    EXPECT_FALSE(markOf(full)->isVisible());

    auto* bare = dynamic_cast<CCCheckBox*>(root->getChildByTag(2));
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(0u, bare->getChildrenCount()) << "no mark made for a name that is no frame";
    // The picture properties count as known even where the name leads to no frame, so a misspelt
    // picture name does not show up in this list.
    EXPECT_TRUE(m_reader->getReport().unknownProperties.empty());

    // Once a mark exists, a name that is no frame leaves its picture.
    full->setCheckedSp(nullptr);
    EXPECT_TRUE(markOf(full)->isFrameDisplayed(on));
}

TEST_F(SmallControlsTest, TheSliderLayoutShowsItsThreePictures) {
    engine::SpriteFrame* back = addFrame("slider_back.png", 200, 20);
    engine::SpriteFrame* fore = addFrame("slider_fore.png", 200, 20);
    engine::SpriteFrame* thumb = addFrame("slider_thum.png", 16, 30);
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader(CCControlSliderLoader::kClassName, CCControlSliderLoader::loader());
    // The first slider names three good pictures. The second has a back name that is no frame and
    // no fore at all, so just its thumb can appear.
    engine::Node* root = read(library, R"(<layout>
  <node class="CCLayer">
    <node class="CCControlSlider" tag="1" displayFrame_back="slider_back.png"
          displayFrame_fore="slider_fore.png" displayFrame_thum="slider_thum.png"/>
    <node class="CCControlSlider" tag="2" displayFrame_back="none.png" displayFrame_thum="slider_thum.png"/>
  </node>
</layout>)");
    ASSERT_NE(nullptr, root);
    auto* slider = dynamic_cast<engine::ControlSlider*>(root->getChildByTag(1));
    ASSERT_NE(nullptr, slider);
    ASSERT_NE(nullptr, slider->getTrackSprite());
    ASSERT_NE(nullptr, slider->getProgressSprite());
    ASSERT_NE(nullptr, slider->getThumbSprite());
    EXPECT_TRUE(slider->getTrackSprite()->isFrameDisplayed(back));
    EXPECT_TRUE(slider->getThumbSprite()->isFrameDisplayed(thumb));
    // The slider takes the size of its 200 x 20 track; the thumb, though 30 high, does not enlarge
    // it.
    EXPECT_EQ(Size(200, 20), slider->getContentSize());
    // At value 1 the thumb stands at the right end of the 200 wide track, x 200, and at half of
    // its height, y 10. The progress picture is compared with its whole frame here because at this
    // value none of it is cut away.
    slider->setValue(1.0f);
    EXPECT_TRUE(slider->getProgressSprite()->isFrameDisplayed(fore)) << "all of it at the maximum";
    EXPECT_EQ(Vec2(200, 10), slider->getThumbSprite()->getPosition());

    // The pictures are applied independently of each other, so a failed track does not hold back
    // the thumb. Code that uses a slider from a layout can meet null for one sprite and not for
    // another.
    auto* partial = dynamic_cast<engine::ControlSlider*>(root->getChildByTag(2));
    ASSERT_NE(nullptr, partial);
    EXPECT_EQ(nullptr, partial->getTrackSprite()) << "a name that is no frame";
    EXPECT_EQ(nullptr, partial->getProgressSprite());
    EXPECT_NE(nullptr, partial->getThumbSprite());
}

// The track and the bar of a MyScrollBar are its first and second children.
class MyScrollBarTest : public SmallControlsTest {
  protected:
    void SetUp() override {
        // Both frames are cached before create because the scroll bar finds its pictures by these
        // fixed names while it is built; without them it would have no children.
        SmallControlsTest::SetUp();
        m_trackFrame = addFrame("jiugong_gundongcao.png", 8, 17);
        m_barFrame = addFrame("jiugong_gundongtiao.png", 8, 29);
        m_bar = MyScrollBar::create();
        ASSERT_NE(nullptr, m_bar);
        m_scene->addChild(m_bar);
        // The fixture has to stop here if a picture is missing, since track() and bar() index the
        // children without checking.
        ASSERT_EQ(2u, m_bar->getChildrenCount());
    }
    // The lookup depends on the order in which the children were added, and the static_cast takes
    // their type for granted. A child put in front of the track would silently be taken for it.
    engine::Sprite* track() const { return static_cast<engine::Sprite*>(m_bar->getChildren()[0]); }
    engine::Sprite* bar() const { return static_cast<engine::Sprite*>(m_bar->getChildren()[1]); }

    engine::SpriteFrame* m_trackFrame = nullptr;
    engine::SpriteFrame* m_barFrame = nullptr;
    MyScrollBar* m_bar = nullptr;
};

TEST_F(MyScrollBarTest, BothPicturesHangFromTheOrigin) {
    EXPECT_TRUE(track()->isFrameDisplayed(m_trackFrame));
    EXPECT_TRUE(bar()->isFrameDisplayed(m_barFrame));
    // The anchor is the middle of the top edge, so scaling in y keeps the top where it is and
    // lengthens the picture downward from the origin.
    for (engine::Sprite* sprite : {track(), bar()}) {
        EXPECT_EQ(Vec2(0.5f, 1.0f), sprite->getAnchorPoint());
        EXPECT_EQ(Vec2(0, 0), sprite->getPosition());
    }
}

TEST_F(MyScrollBarTest, LengthsScalesAndVisibility) {
    // A view of 100 over a content of 400 stretches the 17 high track picture to 100. The bar gets
    // the same share of the track as the view has of the content, 100 * 100 / 400 = 25, from a
    // picture 29 high.
    m_bar->updateScrollBarLength(100, 400);
    EXPECT_FLOAT_EQ(100.0f / 17.0f, track()->getScaleY());
    EXPECT_FLOAT_EQ(25.0f / 29.0f, bar()->getScaleY());
    EXPECT_FLOAT_EQ(25.0f, bar()->getScaleY() * 29.0f) << "a bar of length 25";
    EXPECT_TRUE(track()->isVisible());
    EXPECT_TRUE(bar()->isVisible());

    m_bar->updateScrollBarLength(100, 100);
    EXPECT_FALSE(track()->isVisible()) << "everything fits";
    EXPECT_FALSE(bar()->isVisible());

    // The lengths of 100 in 400 are set once more so that the checks in the loop have known scales
    // to compare with. A content of 0 or less must hide both pictures and return before it touches
    // them.
    m_bar->updateScrollBarLength(100, 400);
    for (int content : {0, -5}) {
        m_bar->updateScrollBarLength(100, content);
        EXPECT_FALSE(track()->isVisible()) << content;
        EXPECT_FALSE(bar()->isVisible()) << content;
        EXPECT_FLOAT_EQ(100.0f / 17.0f, track()->getScaleY()) << "nothing else changes: " << content;
        EXPECT_FLOAT_EQ(25.0f / 29.0f, bar()->getScaleY()) << content;
    }
    // The lengths stayed those of 100 in 400.
    m_bar->setMaxOffset(200);
    // Scrolling by the full maximum of 200 covers all of the free track, 100 - 25 = 75. Had the
    // calls with 0 or -5 overwritten the lengths, the bar would end somewhere else.
    m_bar->scroll(200);
    m_director->advance(0.2);
    EXPECT_FLOAT_EQ(75.0f, bar()->getPosition().y);
}

TEST_F(MyScrollBarTest, ScrollMovesTheBarByItsShareOfTheFreeTrack) {
    m_bar->updateScrollBarLength(100, 400);
    m_bar->setMaxOffset(200);
    // The move is 50 / 200 of the free track of 75, which makes 18.75. After 0.05 s the bar is
    // still between the ends; the next 0.06 s carry the clock past 0.1 s and it lands on the exact
    // value.
    m_bar->scroll(50);
    m_director->advance(0.05);
    EXPECT_GT(bar()->getPosition().y, 0.0f) << "on its way through the 0.1 s";
    EXPECT_LT(bar()->getPosition().y, 18.75f);
    m_director->advance(0.06);
    EXPECT_FLOAT_EQ(18.75f, bar()->getPosition().y);
    EXPECT_EQ(0.0f, bar()->getPosition().x);
    // The negative step is added to where the bar stands, 18.75 - 18.75; read as a target it would
    // put the bar at -18.75. The check allows a small error because the sum is made in floats.
    m_bar->scroll(-50);
    m_director->advance(0.2);
    EXPECT_NEAR(0.0f, bar()->getPosition().y, 1e-4f) << "moves are relative";

    // The maximum is the divisor of the share, so with 0 the scroll must give up before it starts
    // an action.
    m_bar->setMaxOffset(0);
    m_bar->scroll(50);
    EXPECT_EQ(0u, bar()->getNumberOfRunningActions()) << "no maximum: no move";
    m_director->advance(0.2);
    EXPECT_NEAR(0.0f, bar()->getPosition().y, 1e-4f);

    // The current offset is just stored: 12.5 comes back although the maximum is 0, so it is not
    // clamped, and setting it leaves the maximum alone.
    m_bar->setCurrentOffset(12.5f);
    EXPECT_FLOAT_EQ(12.5f, m_bar->getCurrentOffset());
    EXPECT_FLOAT_EQ(0.0f, m_bar->getMaxOffset());
}

// No frame is cached in this test, so the bar comes up empty but not null. The three calls after
// it have nothing to check beyond getting through without a track or a bar to work on.
TEST_F(SmallControlsTest, MyScrollBarWithoutItsPicturesDoesNothing) {
    MyScrollBar* bare = MyScrollBar::create();
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(0u, bare->getChildrenCount());
    bare->updateScrollBarLength(100, 400);
    bare->setMaxOffset(200);
    bare->scroll(50);
}

// The sprite has no picture; its size is set by hand, which is enough for a scroll bar that lays
// itself out by content size.
engine::Sprite* plainSprite(float width, float height) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize(Size(width, height));
    return sprite;
}

TEST_F(SmallControlsTest, ScrollbarSpansBothPicturesAndSizesItsThumb) {
    CCControlScrollbar* bar = CCControlScrollbar::create(plainSprite(12, 100), plainSprite(10, 10));
    ASSERT_NE(nullptr, bar);
    EXPECT_FALSE(bar->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(Size(12, 100), bar->getContentSize()) << "the union of the two pictures";
    EXPECT_EQ(Vec2(6, 50), bar->getBackgroundSprite()->getPosition());
    EXPECT_EQ(Vec2(0.5f, 0.5f), bar->getBackgroundSprite()->getAnchorPoint());
    // The thumb is anchored at the middle of its bottom edge and starts at y 0, so scaling lets it
    // grow upward from the foot of the bar, while the background stays centred.
    EXPECT_EQ(Vec2(6, 0), bar->getThumbSprite()->getPosition());
    EXPECT_EQ(Vec2(0.5f, 0.0f), bar->getThumbSprite()->getAnchorPoint());
    EXPECT_EQ(bar, bar->getThumbSprite()->getParent());

    // The arguments are the visible length, the total and the offset. 50 / 200 of the height of
    // 100 is 25, and a thumb of 10 needs a scale of 2.5 for that. The offset of 20 moves the thumb
    // down by 10 and leaves its x alone.
    bar->update(50, 200, 20);
    EXPECT_FLOAT_EQ(2.5f, bar->getThumbSprite()->getScaleY()) << "a quarter of 100 over a thumb of 10";
    EXPECT_FLOAT_EQ(-10.0f, bar->getThumbSprite()->getPosition().y);
    EXPECT_FLOAT_EQ(6.0f, bar->getThumbSprite()->getPosition().x);
    EXPECT_TRUE(bar->isVisible());

    bar->update(200, 200, 0);
    EXPECT_FALSE(bar->isVisible()) << "everything fits";
    // These values would call for a visible bar, yet once hidden the bar is not shown again by
    // update. The call returns before moving the thumb, or y would have gone from -10 to the place
    // for offset 0.
    bar->update(50, 200, 0);
    EXPECT_FALSE(bar->isVisible()) << "hidden for good";
    EXPECT_FLOAT_EQ(-10.0f, bar->getThumbSprite()->getPosition().y) << "a hidden bar stays as it is";

    CCControlScrollbar* empty = CCControlScrollbar::create(plainSprite(12, 100), plainSprite(10, 10));
    // With -1 visible of 0 in total, the rule that hides a bar when everything fits would not
    // apply, as -1 is less than 0. The total needs its own check before it is used as a divisor.
    empty->update(-1, 0, 5);
    EXPECT_FALSE(empty->isVisible()) << "a total of 0 hides, never divides";
    EXPECT_FLOAT_EQ(1.0f, empty->getThumbSprite()->getScaleY());

    // A missing sprite makes the factories return null and not a half-built bar, so callers have
    // to check the result.
    EXPECT_EQ(nullptr, CCControlScrollbar::create(plainSprite(12, 100), nullptr));
    EXPECT_EQ(nullptr, CCControlScrollbar::createWithFile("no_back.png", "no_thumb.png"));
}

TEST_F(SmallControlsTest, ScrollbarSpriteSettersRetainTheNewAndReleaseTheOld) {
    CCControlScrollbar* bar = CCControlScrollbar::create(plainSprite(12, 100), plainSprite(10, 10));
    engine::Sprite* old = bar->getThumbSprite();
    // The extra reference keeps the old sprite alive after the bar lets go of it, so that its
    // count can still be read. It is part of held and is given back at the end of the test.
    old->retain();
    const unsigned held = old->getReferenceCount();
    engine::Sprite* next = plainSprite(10, 20);
    const unsigned nextHeld = next->getReferenceCount();
    bar->setThumbSprite(next);
    // Both counts must change by exactly one: the bar swaps the reference it holds itself, no more
    // and no less.
    EXPECT_EQ(held - 1, old->getReferenceCount());
    EXPECT_EQ(nextHeld + 1, next->getReferenceCount());
    EXPECT_EQ(next, bar->getThumbSprite());
    old->release();
}

// What the box's owner hears.
class Owner : public engine::EditBoxDelegate {
  public:
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override { texts.push_back(text); }
    void editBoxReturn(engine::EditBox*) override { ++returns; }
    std::vector<std::string> texts;
    int returns = 0;
};

TEST_F(SmallControlsTest, TheEditBoxHasItsBackgroundAndOnlyItsOwnersDelegate) {
    addFrame("edit_back.png", 30, 30);
    // The background is made by frame name, so the frame has to be cached before this line.
    engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName("edit_back.png");
    MyEditBox* box = MyEditBox::create(Size(200, 40), background);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(Size(200, 40), box->getContentSize());
    // The box takes the background in as its child and stretches it from the 30 x 30 of its
    // picture to the full 200 x 40.
    EXPECT_EQ(box, background->getParent());
    EXPECT_EQ(Size(200, 40), background->getPreferredSize());
    EXPECT_EQ(nullptr, box->getDelegate()) << "not its own delegate";

    Owner owner;
    box->setDelegate(&owner);
    ASSERT_TRUE(box->testBeginEditing());
    // The two characters take several bytes in UTF-8 but arrive as one change holding the whole
    // text, so the owner hears one entry.
    box->testTypeText("名字");
    box->testPressReturn();
    EXPECT_EQ((std::vector<std::string>{"名字"}), owner.texts);
    EXPECT_EQ(1, owner.returns);
    EXPECT_EQ("名字", box->getText());
}

}  // namespace
