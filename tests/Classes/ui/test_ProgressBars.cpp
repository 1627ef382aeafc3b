// The two progress bars under the director's virtual clock: the value bar's
// quick reset and animated change, its layout properties and layout pass,
// the image-file bar, and the stepping bar panel that wraps to a new maximum.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScaleProgressBar.h"
#include "UiTestSupport.h"
#include "ZovProcessBar.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "support/PngFixture.h"

namespace {

// A bar that counts the ends of its animated changes.
class CountingBar : public ZovProcessBar {
  public:
    // Hides the base class's create, so that the object is a CountingBar and the override below is
    // reached. The pool holds it until a parent does.
    static CountingBar* create() {
        auto* bar = new CountingBar();
        bar->init();
        bar->autorelease();
        return bar;
    }
    // The bar calls this when an animated change has run to its end. The override counts and does
    // not call the base version.
    void runActionTimerDone() override { ++done; }
    int done = 0;
};

// A frame of a plain picture of that size, also known to the frame cache by name.
engine::SpriteFrame* pictureFrame(const std::string& name, unsigned width, unsigned height) {
    // Makes a picture of width x height pixels and wraps the whole of it in a frame: full
    // rectangle, not rotated, no offset. The image is released once the texture exists.
    engine::Image* image = fixtureImage(std::vector<std::string>(height, std::string(width, 'W')));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, name);
    image->release();
    const engine::Size size(static_cast<float>(width), static_cast<float>(height));
    engine::SpriteFrame* frame = engine::SpriteFrame::create(
        texture, engine::Rect(0, 0, size.width, size.height), false, engine::Vec2(), size);
    // Needed by the layout test, whose displayFrame attributes find their pictures by these names.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}

// A bar without a label gives "(none)", so a missing label fails a comparison with a readable text
// instead of a null access.
std::string labelText(const ZovProcessBar* bar) {
    return bar->getValueLabel() != nullptr ? bar->getValueLabel()->getString() : "(none)";
}

class ProgressBarTest : public uitest::UiFixture {
  protected:
    // A bar with both pictures on the running scene.
    template <class Bar>
    Bar* shownBar(Bar* bar) {
        // The pictures are set before the bar enters the scene, because its layout pass runs on
        // entering. The template returns the type it was given, so a CountingBar keeps its
        // counter.
        bar->setBackSp(pictureFrame("bar_back.png", 200, 20));
        bar->setForeSp(pictureFrame("bar_fore.png", 200, 20));
        m_scene->addChild(bar);
        return bar;
    }
    // What the picture shows, which can lag behind getValue while a change is animated. The bar
    // must have a fore picture, or there is no timer to ask.
    float percent(const ZovProcessBar* bar) { return bar->getForeTimer()->getPercentage(); }
};

TEST_F(ProgressBarTest, ResetPastTheMaximumShowsAFullBarAndBothNumbers) {
    ZovProcessBar* bar = shownBar(ZovProcessBar::create());
    // The value is kept as given and is not cut to the maximum; the label shows 150/100, and the
    // limit of 100 applies to the percentage alone.
    bar->reset(150, 100);
    EXPECT_EQ("150/100", labelText(bar));
    advance(0.05);
    EXPECT_GT(percent(bar), 0.0f) << "moves there over a tenth of a second";
    EXPECT_LT(percent(bar), 100.0f);
    advance(0.1);
    EXPECT_FLOAT_EQ(100.0f, percent(bar)) << "at most 100 %";
    EXPECT_EQ(150, bar->getValue());
    EXPECT_EQ(100, bar->getMaximum());
}

// Percentages are cut, not rounded: 2 of 3 is 66. The large cases would overflow a 32-bit product:
// 30000000 x 100 is 3000000000, above 2147483647, so the calculation needs a wider type.
TEST_F(ProgressBarTest, ResetUsesWholePercentsAndHugeValuesDoNotOverflow) {
    struct Case {
        int value;
        int maximum;
        float percent;
    } cases[] = {{1, 3, 33.0f},
                 {2, 3, 66.0f},
                 {0, 7, 0.0f},
                 {2147483647, 2147483647, 100.0f},
                 {30000000, 100000000, 30.0f}};
    ZovProcessBar* bar = shownBar(ZovProcessBar::create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar->reset(c.value, c.maximum);
        // Twice the tenth of a second that a reset takes, so the bar has come to rest before it is
        // read. One bar serves all cases, and each starts from where the last one ended.
        advance(0.2);
        EXPECT_FLOAT_EQ(c.percent, percent(bar));
    }
}

TEST_F(ProgressBarTest, SetValueAnimatesOverItsDurationAndReportsTheEndOnce) {
    CountingBar* bar = shownBar(CountingBar::create());
    advance(0.2);  // the fore picture's own move to the start value
    // No maximum has been set, so the 50/100 below also shows that a bar starts with a maximum of
    // 100.
    bar->setValue(50, 1.0f);
    EXPECT_EQ("50/100", labelText(bar));
    advance(0.5);
    // The change covers 50 points in a second, so half the time gives 25. The tolerance of 1.5
    // points stands for 0.03 s.
    EXPECT_NEAR(25.0f, percent(bar), 1.5f) << "half way after half the time";
    EXPECT_EQ(0, bar->done);
    // 0.5 + 0.52 = 1.02 s, just past the end of the change.
    advance(0.52);
    EXPECT_FLOAT_EQ(50.0f, percent(bar));
    EXPECT_EQ(1, bar->done);
    advance(2.0);
    EXPECT_EQ(1, bar->done) << "called once";
}

TEST_F(ProgressBarTest, AMaximumBelowOneChangesNothing) {
    CountingBar* bar = shownBar(CountingBar::create());
    bar->reset(40, 80);
    advance(0.2);
    for (int maximum : {0, -1, -100}) {
        SCOPED_TRACE(maximum);
        // Refused as a whole: the 5 is not taken over either, although it would be a valid value.
        // Value, maximum, text and picture stay at 40 of 80, which is 50 %.
        bar->reset(5, maximum);
        // Gives a change started in spite of the refusal time to show.
        advance(0.2);
        EXPECT_EQ(40, bar->getValue());
        EXPECT_EQ(80, bar->getMaximum());
        EXPECT_FLOAT_EQ(50.0f, percent(bar));
        EXPECT_EQ("40/80", labelText(bar));
    }
}

TEST_F(ProgressBarTest, WithoutAForePictureValueChangesOnlyMoveTheText) {
    CountingBar* bar = CountingBar::create();
    m_scene->addChild(bar);
    // A null frame makes no timer, so each of the calls that follow has to do without one.
    bar->setForeSp(nullptr);
    EXPECT_EQ(nullptr, bar->getForeTimer());
    bar->setValue(30, 0.5f);
    bar->reset(70, 140);
    bar->stopProcessBarNow();
    bar->setProcessBarType(PROGRESS_TYPE_RADIAL, PROGRESS_DIRECTION_FROM_RIGHT);
    advance(1.0);
    EXPECT_EQ("70/140", labelText(bar));
    // The end is reported by the animation. A caller that waits for it on a bar without a fore
    // picture gets no call.
    EXPECT_EQ(0, bar->done) << "nothing was animated";
}

TEST_F(ProgressBarTest, TheForeTimerGrowsFromTheLeftAndTakesTheTypeAndDirection) {
    ZovProcessBar* bar = shownBar(ZovProcessBar::create());
    engine::ProgressTimer* timer = bar->getForeTimer();
    ASSERT_NE(nullptr, timer);
    EXPECT_EQ(engine::ProgressTimer::Type::BAR, timer->getType());
    // Midpoint x = 0 with a change rate along x alone makes the picture grow from its left edge at
    // full height. Coming from the right, the midpoint becomes (1, 0).
    EXPECT_EQ(engine::Vec2(0, 1), timer->getMidpoint());
    EXPECT_EQ(engine::Vec2(1, 0), timer->getBarChangeRate());
    EXPECT_EQ(ZovProcessBar::kForeZ, timer->getZOrder());
    // The last case passes values cast from plain numbers: type 7 ends as RADIAL, and direction 0
    // gives the same midpoint as from the right.
    struct Case {
        ProgressType type;
        ProgressDirection direction;
        engine::ProgressTimer::Type made;
        engine::Vec2 midpoint;
    } cases[] = {
        {PROGRESS_TYPE_RADIAL, PROGRESS_DIRECTION_FROM_LEFT, engine::ProgressTimer::Type::RADIAL, {0, 1}},
        {PROGRESS_TYPE_BAR, PROGRESS_DIRECTION_FROM_RIGHT, engine::ProgressTimer::Type::BAR, {1, 0}},
        {static_cast<ProgressType>(7),
         static_cast<ProgressDirection>(0),
         engine::ProgressTimer::Type::RADIAL,
         {1, 0}},
    };
    for (const Case& c : cases) {
        // Changes the timer in place, so the pointer fetched above stays the one to ask.
        bar->setProcessBarType(c.type, c.direction);
        EXPECT_EQ(c.made, timer->getType());
        EXPECT_EQ(c.midpoint, timer->getMidpoint());
    }
    // A second fore picture keeps the one timer.
    bar->setForeSp(pictureFrame("bar_fore2.png", 100, 10));
    EXPECT_EQ(timer, bar->getForeTimer());
    bar->setLabelTextType(PROGRESS_LABEL_PERCENT);
    EXPECT_EQ(PROGRESS_LABEL_PERCENT, bar->getLabelTextType());
}

TEST_F(ProgressBarTest, StopProcessBarNowHaltsTheAnimation) {
    CountingBar* bar = shownBar(CountingBar::create());
    advance(0.2);
    bar->setValue(100, 1.0f);
    advance(0.3);
    bar->stopProcessBarNow();
    const float held = percent(bar);
    // Longer than the 0.7 s the change still had to run, so an animation that was merely paused
    // for a moment would show. Stopping also drops the report of the end.
    advance(1.0);
    EXPECT_FLOAT_EQ(held, percent(bar));
    EXPECT_EQ(0, bar->done);
}

TEST_F(ProgressBarTest, LayoutPropertiesAndTheLayoutPassOnEntering) {
    // The frames have to be in the cache before the layout is read, because its attributes name
    // them.
    pictureFrame("bar_back.png", 300, 40);
    pictureFrame("bar_fore.png", 300, 40);
    writeLayout("bars", R"(<layout>
  <node class="CCLayer" contentSize="640,960">
    <node class="CCNode" customClass="ZovProcessBar" displayFrame_back="bar_back.png"
          displayFrame_fore="bar_fore.png" displayValueLabel="false" position="12,34" tag="7" visible="true">
      <prop name="maxValue" type="int" value="100"/>
    </node>
    <node class="CCNode" customClass="ZovProcessBar" displayFrame_back="missing.png"
          displayFrame_fore="missing.png" tag="8"/>
  </node>
</layout>)");
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    // The name is the one the layout gives as customClass.
    library->registerNodeLoader("ZovProcessBar", ZovProcessBarLoader::loader());
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    reader->setLayoutDirectory("layout/");
    engine::Node* root = reader->readNodeGraphFromFile("bars");
    ASSERT_NE(nullptr, root);
    auto* bar = dynamic_cast<ZovProcessBar*>(root->getChildByTag(7));
    ASSERT_NE(nullptr, bar);
    // Every other property went to the engine's loader: the known ones took
    // effect, the unknown one is reported as the engine reports it.
    EXPECT_EQ(engine::Vec2(12, 34), bar->getPosition());
    const auto& unknown = reader->getReport().unknownProperties;
    // Just maxValue is reported. A displayFrame whose picture is missing is still a known property
    // and adds nothing here, although the second bar has two of them.
    ASSERT_EQ(1u, unknown.size());
    EXPECT_NE(std::string::npos, unknown[0].find(".maxValue"));

    auto* back = dynamic_cast<engine::Sprite*>(bar->getChildByTag(ZovProcessBar::kBackTag));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(ZovProcessBar::kBackZ, back->getZOrder());
    // Anchored at the middle of its left edge, so the back picture starts at the bar's origin and
    // is centred on it vertically.
    EXPECT_EQ(engine::Vec2(0, 0.5f), back->getAnchorPoint());
    ASSERT_NE(nullptr, bar->getForeTimer());
    // displayValueLabel="false" hides the label but does not remove it, so it can still be asked
    // for its tag and order.
    EXPECT_FALSE(bar->getValueLabel()->isVisible());
    EXPECT_EQ(ZovProcessBar::kLabelTag, bar->getValueLabel()->getTag());
    EXPECT_EQ(ZovProcessBar::kLabelZ, bar->getValueLabel()->getZOrder());

    // Entering the scene sets off the layout pass, so the positions are read after this line. The
    // back picture is 300 wide and centred on y = 0, which puts the label at (300 / 2, 0).
    m_scene->addChild(root);
    EXPECT_EQ(engine::Vec2(150, 0), bar->getValueLabel()->getPosition()) << "centred on the back picture";
    EXPECT_FLOAT_EQ(24.0f, bar->getValueLabel()->getFontSize());
    EXPECT_EQ(engine::Vec2(0, 0), bar->getForeTimer()->getPosition());
    EXPECT_EQ(engine::Vec2(0, 0.5f), bar->getForeTimer()->getAnchorPoint());

    // Missing pictures make neither the back sprite nor the timer.
    auto* bare = dynamic_cast<ZovProcessBar*>(root->getChildByTag(8));
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(nullptr, bare->getChildByTag(ZovProcessBar::kBackTag));
    EXPECT_EQ(nullptr, bare->getForeTimer());
    // Without the displayValueLabel attribute the label is shown.
    EXPECT_TRUE(bare->getValueLabel()->isVisible());
}

TEST_F(ProgressBarTest, TheImageFileBarReportsItsEndToItsCallback) {
    // This bar loads its pictures from files and not from the frame cache, so real PNG files of 10
    // x 4 pixels are written. Binary mode keeps their bytes from being altered as line ends.
    std::filesystem::create_directories(m_dir.path() + "images");
    std::ofstream(m_dir.path() + "images/fore.png", std::ios::binary)
        << fixturePng(std::vector<std::string>(4, std::string(10, 'G')));
    std::ofstream(m_dir.path() + "images/back.png", std::ios::binary)
        << fixturePng(std::vector<std::string>(4, std::string(10, 'K')));
    // A maximum of 0 and a missing fore picture each make the factory return null instead of a
    // half-built bar.
    EXPECT_EQ(nullptr, ProgressBar::createProgressBar(1, 0, "images/fore.png", "images/back.png"));
    EXPECT_EQ(nullptr, ProgressBar::createProgressBar(1, 10, "images/none.png", "images/back.png"));

    ProgressBar* bar = ProgressBar::createProgressBar(3, 10, "images/fore.png", "images/back.png");
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(PROGRESS_LABEL_PERCENT, bar->getLabelTextType());
    EXPECT_EQ(engine::Size(10, 4), bar->getContentSize()) << "the back picture's size";
    ASSERT_NE(nullptr, bar->getValueLabel());
    int calls = 0;
    // Holds the counter by reference. That works because each change here has ended or been
    // stopped before the test returns.
    bar->setCallBackFunc([&calls] { ++calls; });
    m_scene->addChild(bar);
    advance(0.1);
    EXPECT_FLOAT_EQ(30.0f, bar->getForeTimer()->getPercentage());
    bar->setValue(8, 0.2f);
    advance(0.3);
    // One call, for the animated change. The move to the starting 30 % was not reported.
    EXPECT_EQ(1, calls);
    EXPECT_FLOAT_EQ(80.0f, bar->getForeTimer()->getPercentage());
    bar->setValue(2, 1.0f);
    advance(0.2);
    bar->stopProgress();
    advance(1.0);
    EXPECT_EQ(1, calls) << "a stopped change never ends";
}

// --- the stepping bar panel ------------------------------------------------------

const char* const kScaleLayout = R"(<layout>
  <node class="CCLayer" customClass="ScaleProgressBar" contentSize="1136,30">
    <node class="CCScale9Sprite" memberName="_bgBar" contentSize="1136,30"/>
    <node class="CCScale9Sprite" memberName="_fgBar" contentSize="568,20"/>
  </node>
</layout>)";

// Fixture for the bar as a registered panel. The layout is drawn for a width of 1136 while the
// visible width is 640, so the widths the tests expect are scaled by 640 / 1136.
class ScaleProgressBarTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The file name here and the layout name given to registCreator have to agree, as the
        // panel is built from that file.
        writeLayout("scaleprogressbar", kScaleLayout);
        m_registry->registCreator("ScaleProgressBar", new ScaleProgressBar::Loader(), "scaleprogressbar", "");
    }
    ScaleProgressBar* shown() {
        ScaleProgressBar* bar = ZovGuiManager::createPanelOnly<ScaleProgressBar>();
        // ASSERT_NE returns without a value and so cannot be used in a function that returns one.
        // The caller gets the null and asserts on it.
        EXPECT_NE(nullptr, bar);
        if (bar != nullptr) {
            m_scene->addChild(bar);
        }
        return bar;
    }
    // Runs n steps of 0.01 s.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            // A frame lasts exactly one step interval, so n frames make n steps.
            frame(ScaleProgressBar::kStepSeconds);
        }
    }
    float foreWidth(ScaleProgressBar* bar) { return bar->getFgBar()->getContentSize().width; }
};

TEST_F(ScaleProgressBarTest, CreationStretchesOverTheVisibleWidthAndStartsEmpty) {
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->getBgBar());
    ASSERT_NE(nullptr, bar->getFgBar());
    EXPECT_EQ(engine::Size(640, 30), bar->getContentSize());
    EXPECT_FLOAT_EQ(640.0f, bar->getBgBar()->getContentSize().width) << "1136 × 640 / 1136";
    // The fore picture's own 568 x 640 / 1136 = 320 is the length of a full bar; its width then
    // starts at 0 and its height stays at 20.
    EXPECT_FLOAT_EQ(320.0f, bar->getFullLength());
    EXPECT_FLOAT_EQ(0.0f, foreWidth(bar));
    EXPECT_FLOAT_EQ(20.0f, bar->getFgBar()->getContentSize().height);
}

TEST_F(ScaleProgressBarTest, AMaximumOfAHundredFillsInOneSecondAndThenWraps) {
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    // With a maximum of 100 a step adds 1, and a step is due each 0.01 s, so 100 takes one second.
    bar->setValue(100, 0.0f);
    advance(0.5);
    EXPECT_NEAR(50, bar->getShown(), 1);
    // The tolerance is just above one step, which is 320 / 100 = 3.2 wide.
    EXPECT_NEAR(160.0f, foreWidth(bar), 3.3f);
    advance(0.45);
    EXPECT_GE(bar->getShown(), 93);
    EXPECT_LT(bar->getShown(), 100) << "not yet full";
    // 0.5 + 0.45 + 0.1 = 1.05 s. On reaching the maximum the bar wraps: the shown value drops to
    // 0, the next maximum and target become the current ones, and both are cleared to 0.
    advance(0.1);
    EXPECT_EQ(0, bar->getShown()) << "full after a second, then wrapped";
    EXPECT_EQ(100, bar->getMaximum()) << "the maximum after the first wrap";
    EXPECT_EQ(0, bar->getTarget());
    EXPECT_EQ(0, bar->getNextMaximum());
    EXPECT_EQ(0, bar->getNextTarget());
    EXPECT_FLOAT_EQ(0.0f, foreWidth(bar));
}

TEST_F(ScaleProgressBarTest, StepByStepOneHundredthOfTheMaximum) {
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    bar->setValue(10, 0.0f);
    steps(4);
    EXPECT_EQ(4, bar->getShown());
    // Four steps of a hundredth each: 320 x 4 / 100 = 12.8.
    EXPECT_FLOAT_EQ(320.0f * 0.04f, foreWidth(bar));
    // 3 is below the 4 already shown. The bar does not run backwards, so the target stays at 10.
    bar->setValue(3, 0.0f);
    EXPECT_EQ(10, bar->getTarget()) << "a value not above the shown one is ignored";
    // Far more steps than the six still needed, so running past the target would show.
    steps(20);
    EXPECT_EQ(10, bar->getShown()) << "stops at the target";
}

TEST_F(ScaleProgressBarTest, ResetValueShowsFullWrapsToTheNewMaximumAndFillsToTheNewTarget) {
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    // The new maximum and target wait as the next ones: the picture is full straight away, and the
    // first step makes the wrap that takes them over.
    bar->resetValue(30, 200);
    EXPECT_FLOAT_EQ(320.0f, foreWidth(bar)) << "full at once";
    steps(1);
    EXPECT_EQ(0, bar->getShown());
    EXPECT_EQ(200, bar->getMaximum());
    EXPECT_EQ(30, bar->getTarget());
    EXPECT_FLOAT_EQ(0.0f, foreWidth(bar));
    // A hundredth of 200 is 2, so 15 steps reach 30, and the width is 320 x 30 / 200 = 48.
    steps(15);  // two a step
    EXPECT_EQ(30, bar->getShown());
    EXPECT_FLOAT_EQ(320.0f * 30 / 200, foreWidth(bar));
}

TEST_F(ScaleProgressBarTest, AMaximumBelowOneDoesNotStep) {
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    // Two wraps: the second one takes the next maximum 0 the first left.
    bar->resetValue(0, 100);
    steps(1);
    // Hands over a next maximum of 0, which the following step makes the current one.
    bar->resetValue(0, 0);
    steps(1);
    ASSERT_EQ(0, bar->getMaximum());
    // The shown value stays at 0 for a maximum of 0, and the width stays at 0 too instead of
    // coming from a division by zero.
    bar->setValue(50, 0.0f);
    steps(10);
    EXPECT_EQ(0, bar->getShown());
    EXPECT_FLOAT_EQ(0.0f, foreWidth(bar));
    // A new wrap brings the bar back.
    bar->resetValue(20, 100);
    // One step for the wrap and twenty steps of 1 to reach 20.
    steps(21);
    EXPECT_EQ(100, bar->getMaximum());
    EXPECT_EQ(20, bar->getShown());
}

TEST_F(ScaleProgressBarTest, ASmallMaximumDoesNotMove) {
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    bar->resetValue(40, 50);
    steps(1);
    ASSERT_EQ(50, bar->getMaximum());
    // Enough to fill a bar that moved by even one a step; with whole numbers 50 / 100 is 0.
    steps(100);
    EXPECT_EQ(0, bar->getShown()) << "a hundredth of 50 is no whole step";
}

TEST_F(ScaleProgressBarTest, VerticalBarsGrowInHeight) {
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    bar->setDirection(ScaleProgressBar::DIRECTION_VERTICAL);
    // The first size is that of a full fore picture, the second that of the back picture and the
    // panel. With the vertical direction set, the full length is the height 200 and not the width
    // 20.
    bar->initWithSize(engine::Size(20, 200), engine::Size(30, 220));
    EXPECT_EQ(engine::Size(30, 220), bar->getContentSize());
    EXPECT_EQ(engine::Size(30, 220), bar->getBgBar()->getContentSize());
    EXPECT_FLOAT_EQ(200.0f, bar->getFullLength());
    bar->setValue(25, 0.0f);
    // 25 steps of 1 out of 100 give a height of 200 x 25 / 100 = 50.
    steps(25);
    EXPECT_EQ(engine::Size(20, 50), bar->getFgBar()->getContentSize()) << "the width stays";
}

TEST_F(ScaleProgressBarTest, LeavingTheStageStopsTheSteps) {
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    bar->retain();
    bar->setValue(50, 0.0f);
    steps(5);
    // Removed without cleanup, so it is leaving the stage, and not the clearing of schedules, that
    // has to stop the steps. The retain above keeps the bar alive meanwhile.
    bar->removeFromParentAndCleanup(false);
    steps(10);
    EXPECT_EQ(5, bar->getShown());
    m_scene->addChild(bar);
    // Five steps bring it from 5 to 10. A bar scheduled twice over would reach 15.
    steps(5);
    EXPECT_EQ(10, bar->getShown()) << "entering again schedules again";
    bar->release();
}

TEST_F(ScaleProgressBarTest, BarsOfAnotherKindAreNotBoundAndTheStepsSkipThem) {
    // Overwrites the file from SetUp. The member names are the same but the node kinds are not, so
    // the binding refuses them, logs it and leaves both pointers null.
    writeLayout("scaleprogressbar", R"(<layout>
  <node class="CCLayer" customClass="ScaleProgressBar" contentSize="1136,30">
    <node class="CCSprite" memberName="_bgBar"/>
    <node class="CCLayer" memberName="_fgBar"/>
  </node>
</layout>)");
    ScaleProgressBar* bar = shown();
    ASSERT_NE(nullptr, bar);
    EXPECT_EQ(nullptr, bar->getBgBar());
    EXPECT_EQ(nullptr, bar->getFgBar());
    EXPECT_TRUE(logged("ScaleProgressBar.cpp function:onAssignCCBMemberVariable"));
    bar->setValue(40, 0.0f);
    // The first step wraps and takes over the target 10 and maximum 100; ten more steps of 1 reach
    // it, and the rest change nothing. The counting goes on although there is no picture to
    // resize.
    bar->resetValue(10, 100);
    bar->initWithSize(engine::Size(10, 10), engine::Size(20, 20));
    steps(30);
    EXPECT_EQ(10, bar->getShown());
}

}  // namespace
