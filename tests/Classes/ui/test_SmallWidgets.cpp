// The small display widgets: the stacked picture and the star row read as
// sub-files of the fixture panel "SmallWidgets", the counting number label
// under the virtual clock with both label kinds and its layout loader, and
// the on-screen stick's directions, rim, corner and return.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ComplexSprite.h"
#include "JoyStick.h"
#include "RunNumberLabel.h"
#include "StarShow.h"
#include "WidgetTestSupport.h"
#include "ZovCheckBox.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "support/PanelRecorders.h"

namespace {

using widgettest::shows;
using widgettest::Toast;

class SmallWidgetsTest : public widgettest::WidgetFixture {
  protected:
    // A layout read with the registry's loader library (the widget loaders).
    engine::Node* read(const std::string& name) {
        // The registry's library knows the custom widget classes, so the nodes come out as their
        // real types and the dynamic_casts in the tests can succeed.
        engine::LayoutReader* reader = engine::LayoutReader::create(m_registry->getLoaderLibrary());
        reader->setLayoutDirectory("layout/");
        engine::Node* root = reader->readNodeGraphFromFile(name);
        // The report is copied because the reader is local to this call. Each read overwrites the
        // copy, so a test must check it before it reads the next layout.
        m_report = reader->getReport();
        return root;
    }
    // The assertion lines of a source name, and the line numbers they give.
    std::vector<int> assertionLines(const std::string& source) const {
        std::vector<int> lines;
        // The source name is part of the pattern, so one log can hold the lines of several widgets
        // and each is still counted apart.
        const std::string form = source + " function:onAssignCCBMemberVariable line:";
        for (const std::string& text : m_log) {
            const size_t at = text.find(form);
            if (at != std::string::npos) {
                // Parsing starts right behind "line:" and stops at the first character that is no
                // digit: a text ending in "line:42" gives 42.
                lines.push_back(std::atoi(text.c_str() + at + form.size()));
            }
        }
        return lines;
    }
    // The line of a source file of the UI framework that holds the text.
    static int sourceLine(const std::string& file, const std::string& text) {
        // The expected line is looked up in the source while the test runs, so edits above the
        // macro do not break it. The sources must be present under ZOV_SOURCE_DIR.
        std::ifstream in(std::string(ZOV_SOURCE_DIR) + "/Classes/ui/" + file);
        std::string line;
        // Lines count from 1, as the compiler's own line numbers do, and the first match wins. A
        // file that cannot be opened yields no line and ends in -1, like a text that is not found.
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find(text) != std::string::npos) {
                return number;
            }
        }
        return -1;
    }

    engine::LayoutReport m_report;
};

TEST_F(SmallWidgetsTest, ThePanelHoldsTheThreeWidgetsWithEveryMemberBound) {
    engine::Node* holder = read("SmallWidgets");
    ASSERT_NE(nullptr, holder);
    EXPECT_TRUE(m_report.empty()) << "every member bound, every class known";
    auto* box = dynamic_cast<ZovCheckBox*>(holder->getChildByTag(1));
    auto* stack = dynamic_cast<ComplexSprite*>(holder->getChildByTag(2));
    auto* stars = dynamic_cast<StarShow*>(holder->getChildByTag(3));
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, stack);
    ASSERT_NE(nullptr, stars);
    // The casts bring the three getters' results to one type, which the braced list needs to be
    // looped over.
    for (engine::Node* sprite :
         {static_cast<engine::Node*>(stack->getBacksp()), static_cast<engine::Node*>(stack->getFgsp()),
          static_cast<engine::Node*>(stack->getIconsp())}) {
        ASSERT_NE(nullptr, sprite);
        EXPECT_EQ(1u, widgettest::heldByOwners(sprite)) << "retained while bound";
    }
    for (int i = 0; i < StarShow::kStars; ++i) {
        EXPECT_NE(nullptr, stars->getStar(i)) << i;
    }
}

TEST_F(SmallWidgetsTest, TheStackedPictureSwapsByNameAndToastsAMissingOne) {
    engine::Node* holder = read("SmallWidgets");
    auto* stack = dynamic_cast<ComplexSprite*>(holder->getChildByTag(2));
    ASSERT_NE(nullptr, stack);
    stack->set_backsp("cs_back.png");
    stack->set_fgsp("cs_front.png");
    stack->set_iconsp("cs_icon.png");
    EXPECT_TRUE(shows(stack->getBacksp(), "cs_back.png"));
    EXPECT_TRUE(shows(stack->getFgsp(), "cs_front.png"));
    EXPECT_TRUE(shows(stack->getIconsp(), "cs_icon.png"));
    EXPECT_TRUE(widgettest::toasts().empty());

    // The two failures differ: an unknown name keeps the picture and raises a toast, a null name
    // keeps it silently. That is why the list below holds one toast for two failed calls.
    stack->set_iconsp("cs_gone.png");
    stack->set_fgsp(nullptr);
    EXPECT_TRUE(shows(stack->getIconsp(), "cs_icon.png")) << "kept";
    EXPECT_TRUE(shows(stack->getFgsp(), "cs_front.png"));
    EXPECT_EQ(std::vector<Toast>{(Toast{"cs_gone.png", 4, 0.0f})}, widgettest::toasts());
}

TEST_F(SmallWidgetsTest, ALabelBoundAsAPictureIsRefusedWithTheBindingsLine) {
    // The first child is a label where the widget expects a sprite, the second is right, and the
    // third has a member name the widget does not know. One bad member must not stop the others
    // from being bound.
    writeLayout("BadStack", R"(<layout><node class="CCLayer" customClass="ComplexSprite">
        <node class="CCLabelBMFont" memberName="_backsp"/>
        <node class="CCSprite" memberName="_fgsp"/>
        <node class="CCSprite" memberName="_unknown_"/></node></layout>)");
    writeLayout("BadStars", R"(<layout><node class="CCLayer" customClass="StarShow">
        <node class="CCLayer" memberName="starsp4"/></node></layout>)");
    // Clearing the log leaves only what the reads below write, so exactly one assertion line is
    // expected for each widget.
    m_log.clear();
    auto* stack = dynamic_cast<ComplexSprite*>(read("BadStack"));
    ASSERT_NE(nullptr, stack);
    EXPECT_EQ(nullptr, stack->getBacksp());
    EXPECT_NE(nullptr, stack->getFgsp());
    EXPECT_TRUE(m_report.unboundMembers.empty()) << "every name answers handled, known or not";
    // The text must match the binding macro in the source character for character; if its spelling
    // changes, the search gives -1 and the next check stops the test.
    const int line = sourceLine("ComplexSprite.cpp", R"(ZOV_MEMBER("_backsp", _backsp))");
    ASSERT_GT(line, 0);
    EXPECT_EQ(std::vector<int>{line}, assertionLines("complexsprite"));
    EXPECT_TRUE(widgettest::toasts().empty());
    stack->set_backsp("cs_back.png");  // nothing bound: nothing shown, nothing toasted
    EXPECT_TRUE(widgettest::toasts().empty());

    auto* stars = dynamic_cast<StarShow*>(read("BadStars"));
    ASSERT_NE(nullptr, stars);
    // Member names count from 1 and the array from 0, so "starsp4" is star 3.
    EXPECT_EQ(nullptr, stars->getStar(3));
    EXPECT_EQ(std::vector<int>{sourceLine("StarShow.cpp", R"(ZOV_MEMBER("starsp4", _stars[3]))")},
              assertionLines("starshow"));
    // The layout offers a node for starsp4 alone, and that one was refused. The call therefore has
    // to step over empty slots, and getting through it is the whole check.
    stars->setshowstar(5, "star_unlit.png", "star_lit.png");  // the other stars only
}

TEST_F(SmallWidgetsTest, StarsShowTheCountWithTheLitAndUnlitPictures) {
    engine::Node* holder = read("SmallWidgets");
    auto* stars = dynamic_cast<StarShow*>(holder->getChildByTag(3));
    ASSERT_NE(nullptr, stars);
    struct Case {
        unsigned count;
        int lit;
    };
    // The order matters. 0 after 3 proves that lit stars go dark again, and 7 shows the cap at
    // five. The 1 comes last to leave star 0 lit and the other four unlit, which the checks after
    // the loop build on.
    for (const Case& c : {Case{3, 3}, Case{0, 0}, Case{7, 5}, Case{5, 5}, Case{1, 1}}) {
        SCOPED_TRACE(c.count);
        stars->setshowstar(c.count, "star_unlit.png", "star_lit.png");
        for (int i = 0; i < StarShow::kStars; ++i) {
            EXPECT_TRUE(shows(stars->getStar(i), i < c.lit ? "star_lit.png" : "star_unlit.png")) << i;
        }
    }
    // A missing or null name leaves its stars as they were, without a toast.
    stars->setshowstar(2, "star_unlit.png", "star_gone.png");
    EXPECT_TRUE(shows(stars->getStar(0), "star_lit.png"));
    EXPECT_TRUE(shows(stars->getStar(1), "star_unlit.png")) << "the missing lit picture left it";
    EXPECT_TRUE(shows(stars->getStar(4), "star_unlit.png"));
    stars->setshowstar(2, nullptr, "star_lit.png");
    EXPECT_TRUE(shows(stars->getStar(1), "star_lit.png"));
    EXPECT_TRUE(shows(stars->getStar(2), "star_unlit.png")) << "a null unlit name left it";
    // All five are turned dark first. The next call then has no usable name at all, and star 0,
    // which the count of 4 would light, has to stay dark.
    stars->setshowstar(0, "star_unlit.png", "star_lit.png");
    stars->setshowstar(4, "star_gone.png", nullptr);
    EXPECT_TRUE(shows(stars->getStar(0), "star_unlit.png"));
    EXPECT_TRUE(widgettest::toasts().empty());
}

// --- the counting label -------------------------------------------------------

RunNumberLabel::RunNumInfo counting(int kind) {
    // The fields for both label kinds are filled in, so a test picks the kind by its argument
    // alone. Counting 100 in 3 s also makes the expected values easy to work out.
    RunNumberLabel::RunNumInfo info;
    info.from = 0;
    info.to = 100;
    info.duration = 3.0f;
    info.kind = kind;
    info.fontName = "HYb9gj.ttf";
    info.fontSize = 20.0f;
    info.atlasText = "0";
    info.atlasImage = "digits.png";
    return info;
}

std::string shown(const RunNumberLabel* label) {
    // A label of one kind has null for the other, so the first that exists is read. The words in
    // brackets turn a missing label into a readable failure and not a crash.
    if (label->getTtfLabel() != nullptr) {
        return label->getTtfLabel()->getString();
    }
    return label->getAtlasLabel() != nullptr ? label->getAtlasLabel()->getString() : "(no label)";
}

bool counts(RunNumberLabel* label) {
    // The label counts as running for as long as its step is registered with the scheduler, so
    // this turns false as soon as it unschedules itself.
    return label->isScheduled(engine::Scheduler::selectorKey(&RunNumberLabel::step));
}

TEST_F(SmallWidgetsTest, CountingFromZeroToAHundredOverThreeSeconds) {
    // Half-second frames add up exactly in binary floating point, so the steps fall precisely on
    // 1.5, 2.5 and 3.0 seconds.
    m_director->setAnimationInterval(0.5);
    RunNumberLabel* label = RunNumberLabel::create(counting(RunNumberLabel::KIND_TTF));
    ASSERT_NE(nullptr, label);
    m_scene->addChild(label);
    EXPECT_EQ("0", shown(label));
    label->start();
    advance(1.5);
    // Half of the 3 s has passed, so half of the way from 0 to 100 is shown. At 2.5 s it is 100 *
    // 2.5 / 3 = 83.3, of which the fraction is dropped.
    EXPECT_EQ("50", shown(label));
    advance(1.0);
    EXPECT_EQ("83", shown(label)) << "truncated toward zero";
    advance(0.5);
    EXPECT_EQ("100", shown(label));
    EXPECT_FALSE(counts(label)) << "it stops by itself";
    // Another second passes without a step, so the elapsed time stays at the duration and does not
    // run on to 4.
    advance(1.0);
    EXPECT_FLOAT_EQ(3.0f, label->getElapsed());

    // Counting down, stopped half way, then ended at once.
    RunNumberLabel::RunNumInfo down = counting(RunNumberLabel::KIND_TTF);
    down.from = 10;
    down.to = -10;
    label->setRunInfo(down);
    EXPECT_EQ("100", shown(label)) << "the label keeps its text until the next step";
    // Elapsed time has to begin at 0 again for the second run: after 1.5 s the value is 10 - 20 *
    // 0.5 = 0. Had it gone on from the 3 s of the first run, the label would show -10 already.
    label->start();
    advance(1.5);
    EXPECT_EQ("0", shown(label));
    label->stop();
    advance(1.0);
    EXPECT_EQ("0", shown(label));
    label->start();
    // No frame runs between start and terminal, so the final text is written by terminal itself,
    // which also takes the step off the scheduler.
    label->terminal();
    EXPECT_EQ("-10", shown(label));
    EXPECT_FALSE(counts(label));
}

TEST_F(SmallWidgetsTest, TheAtlasKindCutsTenGlyphsFromItsImage) {
    // The image is 200 wide and 30 high, which makes ten glyphs of 20 x 30. It has to be on disk
    // before the label is created, because the atlas is built there.
    ZovTest::writeFile(m_dir.path() + "digits.png",
                       fixturePng(std::vector<std::string>(30, std::string(200, 'W'))));
    RunNumberLabel* label = RunNumberLabel::create(counting(RunNumberLabel::KIND_ATLAS));
    ASSERT_NE(nullptr, label);
    ASSERT_NE(nullptr, label->getAtlasLabel());
    EXPECT_EQ(nullptr, label->getTtfLabel());
    EXPECT_EQ(1u, label->getChildrenCount());
    engine::LabelAtlas* atlas = label->getAtlasLabel();
    EXPECT_EQ("0", atlas->getString());
    EXPECT_EQ(engine::Size(20.0f, 30.0f), atlas->getContentSize()) << "one 20 x 30 glyph";
    EXPECT_EQ(0, atlas->cellOf('0'));
    EXPECT_EQ(9, atlas->cellOf('9'));
    // The label was never started, nor added to a scene, and terminal still puts the final value
    // in it. Three glyphs of 20 then make the width of 60.
    label->terminal();
    EXPECT_EQ("100", atlas->getString());
    EXPECT_EQ(engine::Size(60.0f, 30.0f), atlas->getContentSize());
}

TEST_F(SmallWidgetsTest, AnotherKindCountsButShowsNothing) {
    m_director->setAnimationInterval(0.5);
    // Kind 2 is neither of the two label kinds. Timing must not depend on a label: elapsed time
    // runs and the step stops after 3 s all the same.
    RunNumberLabel* label = RunNumberLabel::create(counting(2));
    ASSERT_NE(nullptr, label);
    m_scene->addChild(label);
    EXPECT_EQ(0u, label->getChildrenCount());
    label->start();
    advance(1.0);
    EXPECT_FLOAT_EQ(1.0f, label->getElapsed());
    advance(2.0);
    EXPECT_FALSE(counts(label));
    EXPECT_EQ(0u, label->getChildrenCount());

    // The plain factory: the construction values, no label.
    RunNumberLabel* plain = RunNumberLabel::create();
    EXPECT_EQ(0, plain->getFrom());
    EXPECT_EQ(1, plain->getTo());
    EXPECT_FLOAT_EQ(3.0f, plain->getDuration());
    EXPECT_EQ(0u, plain->getChildrenCount());
}

TEST_F(SmallWidgetsTest, TheLoaderIgnoresStartAndLogsOtherIntegers) {
    writeLayout("counter", R"(<layout><node class="CCNode">
        <node class="CCNode" customClass="RunNumberLabel" tag="7" position="5,6">
          <prop name="start" type="int" value="3"/>
          <prop name="foo" type="int" value="1"/>
        </node></node></layout>)");
    // A default library with this one loader added is used here, so the result depends on that
    // loader and not on the widget registry.
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader("RunNumberLabel", RunNumberLabelLoader::loader());
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    reader->setLayoutDirectory("layout/");
    m_log.clear();
    engine::Node* root = reader->readNodeGraphFromFile("counter");
    ASSERT_NE(nullptr, root);
    auto* label = dynamic_cast<RunNumberLabel*>(root->getChildByTag(7));
    ASSERT_NE(nullptr, label) << "the node's own tag still applies";
    EXPECT_EQ(engine::Vec2(5.0f, 6.0f), label->getPosition());
    // Even "foo" is not listed as unknown: the loader takes every integer property, logs the names
    // it does not expect and passes over "start" in silence.
    EXPECT_TRUE(reader->getReport().unknownProperties.empty());
    EXPECT_TRUE(logged("Unexpected property: 'foo'!"));
    EXPECT_FALSE(logged("'start'"));
}

// --- the stick ----------------------------------------------------------------

class RecordingStick : public JoyStick {
  public:
    // Directions are recorded instead of sent on, as plain numbers in order of arrival, so a test
    // can compare the whole sequence, including the -1 that stands for no direction.
    void sendDirection(ActionDirection direction) override { directions.push_back(direction); }
    std::vector<int> directions;
};

class JoyStickTest : public SmallWidgetsTest {
  protected:
    // A stick over the 100 x 80 background (a 100 x 100 square), at (200, 300).
    RecordingStick* stick(const std::string& pressed = "thumb_pressed.png") {
        RecordingStick* made = ZovTest::make<RecordingStick>();
        // The pictures are set up before the stick joins the scene, because entering is what makes
        // them visible.
        made->joyStickInit("thumb_normal.png", pressed, "stick_back.png");
        made->setPosition(200.0f, 300.0f);
        m_scene->addChild(made);
        return made;
    }
    // A touch at a point of the stick's own space.
    static engine::Touch* at(float x, float y) {
        // The offsets are the stick's position in stick(), so at(50, 50) is the middle of the
        // square. Both places must change together.
        return engine::Touch::create(0, engine::Vec2(200.0f + x, 300.0f + y));
    }
};

TEST_F(JoyStickTest, SetUpFromTheLargerSideOfTheBackground) {
    RecordingStick* s = stick();
    // The background is 100 x 80; its larger side makes the square, and half of that gives both
    // the centre and the radius of 50.
    EXPECT_EQ(engine::Size(100.0f, 100.0f), s->getContentSize());
    EXPECT_EQ(engine::Vec2(50.0f, 50.0f), s->getCentre());
    EXPECT_FLOAT_EQ(50.0f, s->getRadius());
    ASSERT_NE(nullptr, s->getBackground());
    ASSERT_NE(nullptr, s->getThumb());
    EXPECT_TRUE(shows(s->getThumb(), "thumb_normal.png"));
    EXPECT_EQ(engine::Vec2(50.0f, 50.0f), s->getBackground()->getPosition());
    EXPECT_TRUE(s->getThumb()->isVisible()) << "shown on entering";
    EXPECT_TRUE(s->getBackground()->isVisible());
    s->removeFromParentAndCleanup(false);
    EXPECT_FALSE(s->getThumb()->isVisible()) << "hidden on leaving";
    EXPECT_FALSE(s->getBackground()->isVisible());
}

TEST_F(JoyStickTest, AnglesBecomeEightDirections) {
    const engine::Vec2 centre(50.0f, 50.0f);
    struct Case {
        float degrees;
        int direction;
    };
    // Directions count clockwise from straight up, in sectors of 45 degrees. -170 is 10 degrees
    // short of the left axis from below and must give 6 as 180 does, although the sign of the
    // angle has flipped.
    for (const Case& c : {Case{90, 0}, Case{45, 1}, Case{0, 2}, Case{-45, 3}, Case{-90, 4}, Case{-135, 5},
                          Case{180, 6}, Case{135, 7}, Case{-170, 6}}) {
        SCOPED_TRACE(c.degrees);
        const double radians = c.degrees * M_PI / 180.0;
        const engine::Vec2 finger(centre.x + 30.0f * static_cast<float>(std::cos(radians)),
                                  centre.y + 30.0f * static_cast<float>(std::sin(radians)));
        EXPECT_EQ(c.direction, JoyStick::getDirection(JoyStick::getRad(centre, finger)));
    }
    EXPECT_EQ(-1, JoyStick::getDirection(JoyStick::getRad(centre, centre))) << "no distance, no direction";
    // Exactly on a boundary: the angle whose degrees are exactly 22.5 and -22.5.
    for (const Case& c : {Case{22.5f, 1}, Case{-22.5f, 2}, Case{67.5f, 0}, Case{157.5f, 6}}) {
        SCOPED_TRACE(c.degrees);
        float angle = c.degrees / 57.29578f;
        // Dividing rounds, so the product may miss the boundary by a hair. The first loop climbs
        // one float at a time until it is no longer below, the second descends until it is no
        // longer above. The limits 10 and -10 only give the direction.
        while (angle * 57.29578f < c.degrees) {
            angle = std::nextafter(angle, 10.0f);
        }
        while (angle * 57.29578f > c.degrees) {
            angle = std::nextafter(angle, -10.0f);
        }
        // If no float multiplies out to the exact boundary, the test stops here and does not check
        // a neighbour by mistake.
        ASSERT_EQ(c.degrees, angle * 57.29578f);
        EXPECT_EQ(c.direction, JoyStick::getDirection(angle));
    }
}

TEST_F(JoyStickTest, APressFollowsTheFingerToTheRimAndTheEndBringsTheThumbBack) {
    RecordingStick* s = stick();
    // The finger is 10 to the right of the centre, well inside the radius of 50, so the thumb sits
    // right under it and direction 2 goes out with the press, before any move.
    EXPECT_TRUE(s->ccTouchBegan(at(60.0f, 50.0f)));
    EXPECT_TRUE(s->isPressed());
    EXPECT_TRUE(shows(s->getThumb(), "thumb_pressed.png"));
    EXPECT_EQ(engine::Vec2(60.0f, 50.0f), s->getThumb()->getPosition());
    EXPECT_EQ(std::vector<int>{2}, s->directions);

    // The finger is 100 above the centre, so the thumb is held back at 50 + 50 = 100 while the
    // direction is still taken from the finger. The tolerance covers the rounding in that
    // calculation.
    s->ccTouchMoved(at(50.0f, 150.0f));  // twice the radius straight up
    EXPECT_NEAR(50.0f, s->getThumb()->getPosition().x, 1e-3);
    EXPECT_NEAR(100.0f, s->getThumb()->getPosition().y, 1e-3) << "on the rim";
    // The finger is 20 left of and 10 below the centre, about 22 away and so within the rim. Its
    // angle is about -153 degrees, which falls into sector 5, from -157.5 to -112.5.
    s->ccTouchMoved(at(30.0f, 40.0f));  // inside: on the finger
    EXPECT_EQ(engine::Vec2(30.0f, 40.0f), s->getThumb()->getPosition());
    EXPECT_EQ((std::vector<int>{2, 0, 5}), s->directions);
    EXPECT_TRUE(logged("direction=5"));

    s->ccTouchEnded(at(30.0f, 40.0f));
    EXPECT_FALSE(s->isPressed());
    EXPECT_TRUE(shows(s->getThumb(), "thumb_normal.png"));
    EXPECT_EQ((std::vector<int>{2, 0, 5, -1}), s->directions);
    // Half of the 0.08 s return has passed here; the next 0.06 s take the clock to 0.10 s, beyond
    // its end. The direction -1 does not wait for the return, it is sent on release.
    advance(0.04);
    EXPECT_NE(engine::Vec2(50.0f, 50.0f), s->getThumb()->getPosition()) << "on its way";
    advance(0.06);
    EXPECT_EQ(engine::Vec2(50.0f, 50.0f), s->getThumb()->getPosition()) << "back in 0.08 s";

    // Moves and ends without a press do nothing.
    s->ccTouchMoved(at(90.0f, 50.0f));
    s->ccTouchEnded(at(90.0f, 50.0f));
    EXPECT_EQ(4u, s->directions.size());
}

TEST_F(JoyStickTest, TheSquaresCornerPressesAndOutsideTheBackgroundDoesNot) {
    RecordingStick* s = stick();
    // The background is 80 high and centred on y 50, so it spans 10 to 90. A touch at 95 misses it
    // although it lies within the 100 x 100 square.
    EXPECT_FALSE(s->ccTouchBegan(at(50.0f, 95.0f))) << "above the 80 high background";
    EXPECT_FALSE(s->isPressed());
    // The touch is 47 right of and 37 above the centre, about 60 away and so beyond the radius of
    // 50, but within the background's rectangle, which is what decides a press. The angle of about
    // 38 degrees gives direction 1.
    EXPECT_TRUE(s->ccTouchBegan(at(97.0f, 87.0f))) << "inside the box, outside the circle";
    EXPECT_TRUE(s->isPressed());
    EXPECT_EQ(std::vector<int>{1}, s->directions);
    s->ccTouchCancelled(at(97.0f, 87.0f));
    EXPECT_FALSE(s->isPressed());
    EXPECT_EQ((std::vector<int>{1, -1}), s->directions) << "a cancel is an end";
}

TEST_F(JoyStickTest, MissingPicturesAreToastedOrDeclineTheTouch) {
    RecordingStick* s = stick("thumb_gone.png");
    // A missing pressed picture does not stop the press: the thumb keeps its normal look, one
    // toast names the file, and the touch is accepted.
    EXPECT_TRUE(s->ccTouchBegan(at(50.0f, 50.0f)));
    EXPECT_TRUE(shows(s->getThumb(), "thumb_normal.png")) << "kept";
    EXPECT_EQ(std::vector<Toast>{(Toast{"thumb_gone.png", 4, 0.0f})}, widgettest::toasts());
    EXPECT_EQ(std::vector<int>{-1}, s->directions) << "the centre itself has no direction";

    RecordingStick* noThumb = ZovTest::make<RecordingStick>();
    noThumb->joyStickInit("nothing.png", "nothing.png", "stick_back.png");
    EXPECT_FALSE(noThumb->ccTouchBegan(at(50.0f, 50.0f)));
    RecordingStick* noBack = ZovTest::make<RecordingStick>();
    noBack->joyStickInit("thumb_normal.png", "thumb_pressed.png", "nothing.png");
    EXPECT_EQ(engine::Size(0.0f, 0.0f), noBack->getContentSize());
    // True means only that the stick has claimed the touch. Without a background no press begins
    // and no direction is sent, so isPressed and not this result tells whether the stick is in
    // use.
    EXPECT_TRUE(noBack->ccTouchBegan(at(50.0f, 50.0f))) << "claimed";
    EXPECT_FALSE(noBack->isPressed()) << "and nothing else";
    EXPECT_TRUE(noBack->directions.empty());
}

}  // namespace
