// The rich text under the engine's text metric (default font 20: an ASCII
// character 10 wide, any other 20, a line 20 high): how markup becomes
// paragraphs, rows and pieces, what its buttons and click layers report, the
// underline of its links, its clip, the paragraphs' stacking and the
// scrolling wrapper.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CCLabelTTFExtend.h"
#include "CCMediaParagraph.h"
#include "CCMediaText.h"
#include "CCScrollMediaText.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawNode.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTestFixture.h"

namespace {

using engine::Size;
using engine::Vec2;

// One report as the listener received it. Listener fills it by position, so the fields must stay
// in the order of the parameters of onNodeClick.
struct Click {
    int type;
    std::string tag;
    uint64_t data;
    Vec2 at;
};

// Stands in for the game's listener and stores the reports in arrival order, so a test can check
// how many came as well as what each one held.
class Listener : public MediaEventListener {
  public:
    void onNodeClick(int type, const std::string& tag, uint64_t data, const Vec2& at) override {
        clicks.push_back(Click{type, tag, data, at});
    }
    std::vector<Click> clicks;
};

// Picks the paragraphs out of the text's direct children, in child order, and skips other nodes
// such as a probe. The pointers are not retained: gather them again after a parse or a removal,
// which may drop paragraphs.
std::vector<CCMediaParagraph*> paragraphsOf(const CCMediaText* text) {
    std::vector<CCMediaParagraph*> found;
    for (engine::Node* child : text->getChildren()) {
        if (auto* paragraph = dynamic_cast<CCMediaParagraph*>(child)) {
            found.push_back(paragraph);
        }
    }
    return found;
}

// Each text piece of every paragraph as "text@x,y" (in its paragraph).
std::vector<std::string> pieces(const CCMediaText* text) {
    std::vector<std::string> shown;
    for (const CCMediaParagraph* paragraph : paragraphsOf(text)) {
        for (const engine::Node* child : paragraph->getChildren()) {
            // Only labels that are direct children of the paragraph are listed. Anything held
            // inside a button, such as its title, is not reached by this loop.
            if (const auto* label = dynamic_cast<const CCLabelTTFExtend*>(child)) {
                char at[64];
                // %g prints whole coordinates without decimals, so a label at (0, -20) gives
                // "@0,-20", the form the expected strings use.
                std::snprintf(at, sizeof at, "@%g,%g", static_cast<double>(label->getPosition().x),
                              static_cast<double>(label->getPosition().y));
                shown.push_back(label->getString() + at);
            }
        }
    }
    return shown;
}

// The buttons of a paragraph, in order.
std::vector<engine::ControlButton*> buttonsOf(const CCMediaParagraph* paragraph) {
    std::vector<engine::ControlButton*> found;
    for (engine::Node* child : paragraph->getChildren()) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(child)) {
            found.push_back(button);
        }
    }
    return found;
}

// What the scissor state was while a node was visited.
class ScissorProbe : public engine::Node {
  public:
    // The new probe has no lasting owner after autorelease, so a test must add it to a parent
    // before the pool is drained.
    static ScissorProbe* create() {
        auto* probe = new ScissorProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    // Reads the scissor while the parent is in the middle of drawing its children. Asking after
    // the visit would be too late, because the text has switched its clip off again by then.
    void visit() override {
        const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        visited = true;
        on = view->isScissorEnabled();
        rect = view->getScissorRect();
    }
    // Tells "never visited" apart from "visited without a clip". It stays true once set, so a test
    // that expects no visit has to reset it first; on and rect likewise keep the values of the
    // last visit.
    bool visited = false;
    bool on = false;
    engine::Rect rect;
};

class MediaTextTest : public EngineTestFixture {
  protected:
    // The base fixture goes up first and comes down last, so the scene lives wholly within it. The
    // scene is retained because nothing in this fixture gives it another owner; TearDown releases
    // that reference.
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_scene = engine::Scene::create();
        m_scene->retain();
    }
    void TearDown() override {
        m_scene->release();
        EngineTestFixture::TearDown();
    }
    // Makes a fresh text on each call and hands it to the scene, which keeps it until TearDown.
    // Cases in a loop therefore share no paragraphs, fonts or limits. Alignment 0 is left, 1
    // centred and 2 right.
    CCMediaText* text(float width, float height = 100.0f, int alignment = 0) {
        CCMediaText* made = CCMediaText::create(Size(width, height), alignment);
        m_scene->addChild(made);
        return made;
    }
    engine::GLView* view() { return m_director->getOpenGLView(); }

    engine::Scene* m_scene = nullptr;
};

TEST_F(MediaTextTest, MarkupBecomesParagraphsRowsAndPieces) {
    struct Case {
        const char* markup;
        float width;
        std::vector<std::string> shown;
        // How many paragraphs the parse leaves, and below it the size of the last one. That size
        // is compared both with the paragraph node and with the text's own list of sizes.
        size_t paragraphs;
        Size lastSize;
    };
    // Positions count down from the paragraph's top, one row being 20. For "a\n\nb" the rows start
    // at 0, -20 and -40, so b stands at -40 and the paragraph is 60 high. In the second case the b
    // after the closed paragraph is not shown, and the size stays that of a alone. At width 50 two
    // characters of 20 fit, the third would reach 60 and wraps.
    const Case cases[] = {
        // a blank before "<p>": one paragraph holding an unknown "p" element
        {" <p><text>a</text></p>", 300, {}, 1, Size(0, 0)},
        {"<p><text>a</text></p><text>b</text>", 300, {"a@0,0"}, 1, Size(10, 20)},
        {"<p><text>a</text></p><p><text>b</text></p>", 300, {"a@0,0", "b@0,0"}, 2, Size(10, 20)},
        // an unclosed "<p>": the rest goes into the current paragraph
        {"<p><text>a</text>", 300, {"a@0,0"}, 1, Size(10, 20)},
        // three rows, the empty middle one a line high
        {"<text>a\n\nb</text>", 300, {"a@0,0", "b@0,-40"}, 1, Size(10, 60)},
        {"<br/><text>a</text>", 300, {"a@0,-20"}, 1, Size(10, 40)},
        {"<br/><br/><text>a</text>", 300, {"a@0,-40"}, 1, Size(10, 60)},
        // the text before a nested element only; blanks between elements not shown
        {"<text>ab<x/>cd</text> zz <n>e</n>", 300, {"ab@0,0", "e@20,0"}, 1, Size(30, 20)},
        // rows wrap at the width; a character wider than the text stands alone
        {"<text>abcdefg</text>", 50, {"abcde@0,0", "fg@0,-20"}, 1, Size(50, 40)},
        {"<text>新新</text>", 15, {"新@0,0", "新@0,-20"}, 1, Size(20, 40)},
        // whole UTF-8 characters: two bytes, four bytes
        {"<text>ééé</text>", 50, {"éé@0,0", "é@0,-20"}, 1, Size(40, 40)},
        {"<text>😀😀😀</text>", 50, {"😀😀@0,0", "😀@0,-20"}, 1, Size(40, 40)},
        // a picture the frame cache lacks is skipped
        {"<image src=\"none.png\"/><text>a</text>", 300, {"a@0,0"}, 1, Size(10, 20)},
        // malformed markup, an empty paragraph
        {"<text>a</text", 300, {}, 1, Size(0, 0)},
        {"<p></p>", 300, {}, 1, Size(0, 0)},
    };
    for (const Case& c : cases) {
        CCMediaText* media = text(c.width);
        media->pareseScript(c.markup);
        EXPECT_EQ(c.shown, pieces(media)) << c.markup;
        const std::vector<CCMediaParagraph*> paragraphs = paragraphsOf(media);
        // Must stop the test on a mismatch: back() below is undefined on an empty vector.
        ASSERT_EQ(c.paragraphs, paragraphs.size()) << c.markup;
        EXPECT_EQ(c.lastSize, paragraphs.back()->getContentSize()) << c.markup;
        EXPECT_EQ(c.lastSize, media->getTextSizeOfParagraphs().back()) << c.markup;
        EXPECT_EQ(Size(c.width, 100), media->getContentSize()) << "parsing keeps the size: " << c.markup;
    }
}

// The opening tag alone starts no paragraph. Two characters of 10 already stand in the row, so c
// follows at x 20 and the count stays at one.
TEST_F(MediaTextTest, UnclosedParagraphContinuesTheCurrentRow) {
    CCMediaText* media = text(300);
    media->pareseScript("<text>ab</text>");
    media->pareseScript("<p><text>c</text>");
    EXPECT_EQ((std::vector<std::string>{"ab@0,0", "c@20,0"}), pieces(media));
    EXPECT_EQ(1u, paragraphsOf(media).size());
}

// The four numbers may be separated by commas or by blanks. When one is missing, the colour as a
// whole falls back to opaque black; the values that were given are not used.
TEST_F(MediaTextTest, ColoursAreAlphaRedGreenBlue) {
    struct Case {
        const char* color;
        engine::Color3B rgb;
        uint8_t opacity;
    };
    const Case cases[] = {
        {"255,255,0,0", engine::Color3B(255, 0, 0), 255},  // opaque red
        {"255,0,0", engine::Color3B(0, 0, 0), 255},        // blue missing: opaque black
        {"0,255,0,0", engine::Color3B(255, 0, 0), 0},      // a fully transparent red
        {"255 0 128 255", engine::Color3B(0, 128, 255), 255},
    };
    for (const Case& c : cases) {
        CCMediaText* media = text(300);
        media->pareseScript(std::string("<text color=\"") + c.color + "\">x</text>");
        // With a single text element the first child of the paragraph is its label. The null check
        // that follows ends the test if that child is of another type.
        const auto* label = dynamic_cast<CCLabelTTFExtend*>(paragraphsOf(media)[0]->getChildren().at(0));
        ASSERT_NE(nullptr, label) << c.color;
        EXPECT_EQ(c.rgb, label->getColor()) << c.color;
        EXPECT_EQ(c.opacity, label->getOpacity()) << c.color;
    }
    CCMediaText* media = text(300);
    // The packed default colour has the same order as the attribute, one byte each: 0x80 is alpha,
    // then 0x10 red, 0x20 green and 0x30 blue. It has to be set before the parse that should use
    // it.
    media->setDefaultFont("Helvetica", 20, 0x80102030u);
    media->pareseScript("<text>x</text>");
    const auto* label = dynamic_cast<CCLabelTTFExtend*>(paragraphsOf(media)[0]->getChildren().at(0));
    EXPECT_EQ(engine::Color3B(0x10, 0x20, 0x30), label->getColor()) << "the default colour";
    EXPECT_EQ(0x80, label->getOpacity());
}

TEST_F(MediaTextTest, RowsAreAlignedInTheTextsWidth) {
    struct Case {
        int alignment;
        const char* x;
    };
    // A row of 100 in a text of 301: centred at 100 (100.5 truncated), right at 201.
    for (const Case& c : {Case{0, "@0,0"}, Case{1, "@100,0"}, Case{2, "@201,0"}}) {
        CCMediaText* media = text(301, 100, c.alignment);
        media->pareseScript("<text>aaaaaaaaaa</text>");
        EXPECT_EQ(std::vector<std::string>{std::string("aaaaaaaaaa") + c.x}, pieces(media)) << c.alignment;
    }
    // Pieces of one row are centred in its height: a 10-high piece in a 20-high row.
    CCMediaText* media = text(301);
    media->pareseScript("<text>a</text>");
    // Changes the font for later pieces only; a is already placed and stays 20 high. The new piece
    // is 10 high, so centring leaves (20 - 10) / 2 = 5 above it, which gives y -5, and it follows
    // a at x 10.
    media->setDefaultFont("Helvetica", 10, 0xFFFFFFFFu);
    media->pareseScript("<text>b</text>");
    EXPECT_EQ((std::vector<std::string>{"a@0,0", "b@10,-5"}), pieces(media));
}

TEST_F(MediaTextTest, TheTwentyFirstParagraphDropsTheOldest) {
    CCMediaText* media = text(300);
    // One parse per paragraph, numbered from 0, so the text of the first piece left shows which
    // paragraph was dropped.
    for (int i = 0; i < 21; ++i) {
        media->pareseScript("<p><text>" + std::to_string(i) + "</text></p>");
    }
    const std::vector<CCMediaParagraph*> paragraphs = paragraphsOf(media);
    ASSERT_EQ(20u, paragraphs.size());
    EXPECT_EQ("1@0,0", pieces(media).front());
    // Tags start at 2 and rise by one with each paragraph. Number 0 had tag 2 and is gone, so the
    // front is now 3, and the twenty-first paragraph has 22. Dropping does not renumber the
    // others.
    EXPECT_EQ(3, paragraphs.front()->getTag());
    EXPECT_EQ(22, paragraphs.back()->getTag());
    // The list of sizes is not shortened when a paragraph is dropped, so it holds 21 entries for
    // 20 paragraphs. An index into one is therefore not an index into the other.
    EXPECT_EQ(21u, media->getTextSizeOfParagraphs().size());

    media->setMaxParagraphs(-1);
    EXPECT_EQ(20u, paragraphsOf(media).size()) << "a negative maximum keeps all";
    // With a maximum of zero the paragraph is dropped during the very parse that made it, so the
    // parser must not rely on the current paragraph still being there.
    media->setMaxParagraphs(0);
    media->pareseScript("<p><text>x</text></p>");
    EXPECT_TRUE(paragraphsOf(media).empty()) << "no paragraph kept, the parse still safe";

    // Removing all paragraphs also empties the list of sizes and restarts the tags, unlike the
    // dropping of single paragraphs above.
    media->removeAllParagraph();
    EXPECT_TRUE(media->getTextSizeOfParagraphs().empty());
    // The maximum is still 0 from the step before and survives the removal. Without raising it the
    // next paragraph would be dropped too, and at(0) below would throw.
    media->setMaxParagraphs(20);
    media->pareseScript("<text>y</text>");
    EXPECT_EQ(2, paragraphsOf(media).at(0)->getTag()) << "tags start over";
}

TEST_F(MediaTextTest, RowLimitEndsATextElement) {
    CCMediaText* media = text(30);
    // The argument is the number of rows a text element may fill. At width 30 three characters fit
    // a row, so eight need three rows; the limit of 2 cuts off the last two. The limit counts for
    // each element on its own: b still gets a row, the third of the paragraph, at y -40.
    media->addParagraph(2);
    media->pareseScript("<text>aaaaaaaa</text><text>b</text>");
    EXPECT_EQ((std::vector<std::string>{"aaa@0,0", "aaa@0,-20", "b@0,-40"}), pieces(media));
}

TEST_F(MediaTextTest, ButtonsReportTheirTypeTagDataAndWorldPosition) {
    Listener listener;
    CCMediaText* media = text(300);
    media->setPosition(100, 200);
    media->setListener(&listener);
    // Four clickable elements in one row, each testing another rule: a shell keeps the type it is
    // given, a button reports 2 and a link 1, and data is read as 64 bits. The number 9876543210
    // lies above the 32-bit maximum of 4294967295, so a narrower conversion would show.
    media->pareseScript(
        "<shell type=\"7\" tag=\"abc\" data=\"42\" text=\"go\"/>"
        "<button type=\"9\" text=\"b\"/>"
        "<linkLabel text=\"l\" data=\"9876543210\"/>"
        "<shell type=\"3\" data=\"-1\"/>");
    const std::vector<engine::ControlButton*> buttons = buttonsOf(paragraphsOf(media)[0]);
    ASSERT_EQ(4u, buttons.size());
    EXPECT_EQ("go", buttons[0]->getTitleLabel()->getString());
    EXPECT_EQ(Size(20, 20), buttons[0]->getContentSize()) << "the title's size";
    // Fires the event directly on each button, without a touch, in the order the elements were
    // written. The indexes into clicks below depend on that order.
    for (engine::ControlButton* button : buttons) {
        button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    }
    ASSERT_EQ(4u, listener.clicks.size());
    EXPECT_EQ(7, listener.clicks[0].type);
    EXPECT_EQ("abc", listener.clicks[0].tag);
    EXPECT_EQ(42u, listener.clicks[0].data);
    // The text is 100 high: the row's top at y 300, the 20-high button below it.
    EXPECT_EQ(Vec2(100, 280), listener.clicks[0].at);
    EXPECT_EQ(2, listener.clicks[1].type) << "a button whatever its type";
    EXPECT_EQ(1, listener.clicks[2].type);
    EXPECT_EQ(9876543210u, listener.clicks[2].data) << "64 bits, exact";
    EXPECT_EQ(UINT64_MAX, listener.clicks[3].data) << "-1 sign-extended";
    EXPECT_EQ(Vec2(120, 280), listener.clicks[1].at) << "after the 20-wide first button";

    // Only a press counts, not a touch down.
    buttons[0]->sendActionsForControlEvents(engine::Control::TOUCH_DOWN);
    EXPECT_EQ(4u, listener.clicks.size());
    // Without a listener a click is dropped.
    media->setListener(nullptr);
    buttons[0]->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    EXPECT_EQ(4u, listener.clicks.size());
}

// The tag is the key by which a paragraph finds a button's event, so it must be unique even across
// texts. A lookup with a foreign tag gives an entry of type 0 and does not fail.
TEST_F(MediaTextTest, EveryButtonOfAnyTextHasItsOwnTag) {
    CCMediaText* first = text(300);
    CCMediaText* second = text(300);
    first->pareseScript("<button text=\"a\"/><button text=\"b\"/>");
    second->pareseScript("<button text=\"c\"/>");
    const std::vector<engine::ControlButton*> a = buttonsOf(paragraphsOf(first)[0]);
    const std::vector<engine::ControlButton*> b = buttonsOf(paragraphsOf(second)[0]);
    ASSERT_EQ(2u, a.size());
    ASSERT_EQ(1u, b.size());
    EXPECT_NE(a[0]->getTag(), a[1]->getTag());
    EXPECT_NE(a[0]->getTag(), b[0]->getTag());
    EXPECT_NE(a[1]->getTag(), b[0]->getTag());
    EXPECT_EQ(2, paragraphsOf(first)[0]->eventFor(a[0]->getTag()).type);
    EXPECT_EQ(0, paragraphsOf(first)[0]->eventFor(b[0]->getTag()).type)
        << "another text's tag: a default entry";
}

TEST_F(MediaTextTest, ParagraphFocusAddsAClickLayerWhileOn) {
    Listener listener;
    CCMediaText* media = text(300);
    media->setListener(&listener);
    // Must be switched on before the parse, since the click layer is added while the paragraph is
    // built.
    media->setParagraphFocus(true);
    media->pareseScript("<p><text>aaaa</text></p>");
    std::vector<engine::ControlButton*> layers = buttonsOf(paragraphsOf(media)[0]);
    ASSERT_EQ(1u, layers.size());
    EXPECT_EQ(1, layers[0]->getTag()) << "the paragraph's tag less one";
    // Four characters are 40 wide, and 0.9 of that is 36. The height is the full row of 20, and
    // the layer starts at y -20 because the rows hang down from the paragraph's origin.
    EXPECT_EQ(Size(36, 20), layers[0]->getContentSize()) << "0.9 of the paragraph's width";
    EXPECT_EQ(Vec2(0, -20), layers[0]->getPosition());
    layers[0]->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    ASSERT_EQ(1u, listener.clicks.size());
    // A click layer reports type 5, its own tag written as text, and no data. Unlike a button it
    // reports the position as zero, not the place in the world.
    EXPECT_EQ(5, listener.clicks[0].type);
    EXPECT_EQ("1", listener.clicks[0].tag);
    EXPECT_EQ(0u, listener.clicks[0].data);
    EXPECT_EQ(Vec2(0, 0), listener.clicks[0].at);

    media->setParagraphFocus(false);
    media->pareseScript("<p><text>b</text></p>");
    EXPECT_TRUE(buttonsOf(paragraphsOf(media)[1]).empty()) << "focus off: no click layer";
}

TEST_F(MediaTextTest, EscapedMarkupShowsAsText) {
    const std::string written = "<button type=\"9\" text='x'/> & more";
    EXPECT_EQ("&lt;button type=&quot;9&quot; text=&apos;x&apos;/&gt; &amp; more",
              CCMediaText::escapeText(written));
    // The written text has 34 characters, so it is 340 wide and would wrap in the usual 300. At
    // 2000 it stays one piece that can be compared as a whole.
    CCMediaText* media = text(2000);
    media->pareseScript("<text>" + CCMediaText::escapeText(written) + "</text>");
    EXPECT_EQ(std::vector<std::string>{written + "@0,0"}, pieces(media));
    // The parser turns the entities back into characters only after it has split the elements, so
    // the shown "<button" creates no button.
    EXPECT_TRUE(buttonsOf(paragraphsOf(media)[0]).empty());
}

TEST_F(MediaTextTest, UnderlinedLinkDrawsOneLineInItsColour) {
    CCMediaText* media = text(300);
    // The colour is alpha 255, red 255, green 128, blue 0. Both the line and the normal title
    // colour are checked against it, while the highlighted title is green whatever the markup says
    // here.
    media->pareseScript("<linkLabel color=\"255,255,128,0\" underline=\"1\" text=\"link\"/>");
    const std::vector<engine::ControlButton*> buttons = buttonsOf(paragraphsOf(media)[0]);
    ASSERT_EQ(1u, buttons.size());
    // The cast fails if the button has replaced the title by a plain label, and a plain label
    // would carry no underline.
    auto* title = dynamic_cast<CCLabelTTFExtend*>(buttons[0]->getTitleLabel());
    ASSERT_NE(nullptr, title) << "the rich text's label stays the title";
    ASSERT_NE(nullptr, title->getUnderline());
    ASSERT_EQ(1u, title->getUnderline()->getSegments().size());
    const engine::DrawNode::Segment& line = title->getUnderline()->getSegments()[0];
    EXPECT_EQ(Vec2(0, 0), line.from);
    EXPECT_EQ(Vec2(40, 0), line.to);
    EXPECT_EQ(1.0f, line.radius);
    EXPECT_FLOAT_EQ(1.0f, line.color.r);
    EXPECT_FLOAT_EQ(128.0f / 255.0f, line.color.g);
    EXPECT_FLOAT_EQ(0.0f, line.color.b);
    EXPECT_FLOAT_EQ(1.0f, line.color.a);
    EXPECT_EQ(engine::Color3B(255, 128, 0), buttons[0]->getTitleColorForState(engine::Control::STATE_NORMAL));
    EXPECT_EQ(engine::Color3B(0, 255, 0),
              buttons[0]->getTitleColorForState(engine::Control::STATE_HIGHLIGHTED));

    // A shorter text: the old, longer line goes.
    title->setString("ab");
    // The redraw must clear the previous line first. If it only added, there would be two segments
    // here and the old one would still reach x 40.
    ASSERT_EQ(1u, title->getUnderline()->getSegments().size());
    EXPECT_EQ(Vec2(20, 0), title->getUnderline()->getSegments()[0].to);
    buttons[0]->setHighlighted(true);
    EXPECT_EQ(1u, title->getUnderline()->getSegments().size()) << "a relayout redraws, never adds";
    title->disableUnderline();
    EXPECT_FALSE(title->isUnderlined());

    CCLabelTTFExtend* plain = CCLabelTTFExtend::create("abc", "Helvetica", 20);
    // The underline is switched on after the text was set, so enabling has to draw at once: three
    // characters give a line to x 30.
    plain->enableUnderline(engine::Color4F(0, 0, 1, 1));
    ASSERT_EQ(1u, plain->getUnderline()->getSegments().size()) << "drawn for the text it has";
    EXPECT_EQ(Vec2(30, 0), plain->getUnderline()->getSegments()[0].to);
}

TEST_F(MediaTextTest, ChildrenAreClippedToTheTextWithinAnOuterClip) {
    CCMediaText* media = text(100, 50);
    media->setPosition(10, 20);
    ScissorProbe* probe = ScissorProbe::create();
    media->addChild(probe);

    // Visiting the scene runs the whole path: the text sets the scissor to its own rectangle,
    // visits its children, and then puts back what it found.
    m_scene->visit();
    EXPECT_TRUE(probe->on);
    EXPECT_EQ(engine::Rect(10, 20, 100, 50), probe->rect);
    EXPECT_FALSE(view()->isScissorEnabled()) << "switched off again";

    // Now a clip is already active, as if the text stood inside another clipping node. The text
    // covers x 10 to 110 and y 20 to 70, the outer clip 0 to 50 both ways, so they share x 10 to
    // 50 and y 20 to 50, which is 40 by 30.
    view()->enableScissorTest();
    view()->setScissorInPoints(0, 0, 50, 50);
    m_scene->visit();
    EXPECT_EQ(engine::Rect(10, 20, 40, 30), probe->rect) << "the intersection";
    EXPECT_TRUE(view()->isScissorEnabled());
    EXPECT_EQ(engine::Rect(0, 0, 50, 50), view()->getScissorRect()) << "the outer one restored";

    // The two visits above have set the flag, so it is cleared to show that the next one skips the
    // children.
    probe->visited = false;
    view()->setScissorInPoints(500, 500, 10, 10);
    m_scene->visit();
    EXPECT_FALSE(probe->visited) << "outside the outer clip nothing draws";
    EXPECT_EQ(engine::Rect(500, 500, 10, 10), view()->getScissorRect());
    // The outer clip has to be off for the last check, otherwise the probe would find the scissor
    // enabled although the text did not set it.
    view()->disableScissorTest();

    media->setSupportScroll(true);
    m_scene->visit();
    EXPECT_FALSE(probe->on) << "the scroll view clips instead";
}

TEST_F(MediaTextTest, ParagraphsStackByStyle) {
    // Paragraphs 20, 40 and 20 high with 5 between them.
    auto fill = [](CCMediaText* media) {
        // Set before the parse, because the offset goes into the height of a paragraph with
        // several rows: two rows of 20 and one offset make 45.
        media->setLineOffset(5);
        media->pareseScript("<p><text>a</text></p><p><text>b\nc</text></p><p><text>d</text></p>");
    };
    // The y of a paragraph is its top edge, as its rows run downwards from there.
    auto ys = [](const CCMediaText* media) {
        std::vector<float> at;
        for (const CCMediaParagraph* paragraph : paragraphsOf(media)) {
            at.push_back(paragraph->getPosition().y);
        }
        return at;
    };
    CCMediaText* down = text(300, 200);
    fill(down);
    EXPECT_EQ(Size(10, 45), paragraphsOf(down)[1]->getContentSize()) << "two rows and an offset";
    // From the top at 200: the next is 200 - 20 - 5 = 175, and the last 175 - 45 - 5 = 125.
    EXPECT_EQ((std::vector<float>{200, 175, 125}), ys(down));

    CCMediaText* up = text(300, 200);
    up->setStyle(MEDIA_STYLE_BOTTOM_UP);
    fill(up);
    // Counted from the bottom, with the newest paragraph lowest: its top is at 20, the one above
    // at 20 + 5 + 45 = 70, and the first at 70 + 5 + 20 = 95.
    EXPECT_EQ((std::vector<float>{95, 70, 20}), ys(up));

    CCMediaText* growing = text(300, 50);
    growing->setSupportScroll(true);
    fill(growing);
    // The height is 20 + 5 + 45 + 5 + 20 = 95, more than the 50 it was made with. The stacking
    // then starts from this new top, so the first paragraph is at 95.
    EXPECT_EQ(Size(300, 95), growing->getContentSize()) << "grows to its paragraphs";
    EXPECT_EQ((std::vector<float>{95, 70, 20}), ys(growing));

    down->fitMinSize();
    // The sum is 20 + 45 + 20 = 85: the gaps between paragraphs are left out, while the offset
    // inside the second one is part of its 45. The width is not reduced.
    EXPECT_EQ(Size(300, 85), down->getContentSize()) << "no offsets counted";

    down->setOpacity(100);
    // The opacity set on the text must reach the labels, two levels down.
    EXPECT_EQ(100, paragraphsOf(down)[2]->getChildren().at(0)->getOpacity());
}

TEST_F(MediaTextTest, ScrollWrapperShowsATallerTextAtOffsetZero) {
    CCScrollMediaText* wrapper = CCScrollMediaText::create(Size(200, 50), 1);
    m_scene->addChild(wrapper);
    CCMediaText* inner = wrapper->getMediaText();
    EXPECT_EQ(Size(200, 50), inner->getContentSize());
    EXPECT_EQ(Size(200, 50), wrapper->getScrollView()->getViewSize());
    EXPECT_EQ(1, inner->getAlignment());
    EXPECT_TRUE(inner->isSupportScroll());
    EXPECT_EQ(inner, wrapper->getScrollView()->getContainer());

    // The offset is moved away from zero first, so that the zero found below shows that parsing
    // resets it.
    wrapper->getScrollView()->setContentOffset(Vec2(0, -10));
    wrapper->pareseScript("<text>a\nb\nc\nd\ne</text>");
    EXPECT_EQ(Size(200, 100), inner->getContentSize());
    EXPECT_EQ(Vec2(0, 0), wrapper->getScrollView()->getContentOffset());
    // Five rows make the text 100 high in a view of 50, so the lowest offset is 50 - 100 = -50.
    EXPECT_EQ(Vec2(0, -50), wrapper->getScrollView()->minContainerOffset());
}

}  // namespace
