/*
 * Checks the three label kinds: text labels measured by a fixed metric, bitmap-font labels and
 * atlas labels. A label turns its text, font size, box and alignments into lines with origins,
 * then into a content size and a picture, and the tests follow that path with numbers small enough
 * to work out by hand. Pictures are compared as rows of letters, either from the label's own
 * texture or after drawing it into a render texture. The bitmap fonts and their pages come from a
 * hook that the fixture installs before each test and removes after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/TextMetric.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/RecordingResourceHook.h"

using engine::LabelTTF;
using engine::Size;
using engine::TextAlignment;
using engine::Vec2;
using engine::VerticalTextAlignment;

namespace {
// A font of two glyphs 2 wide in a 4 × 2 page: "A" red, "B" green.
const char* const kFont =
    "info face=\"Tiny\" size=2 bold=0\n"
    "common lineHeight=3 base=2 scaleW=4 scaleH=2 pages=1\n"
    "page id=0 file=\"tiny.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=2 height=2 xoffset=0 yoffset=1 xadvance=3 page=0\n"
    "char id=66 x=2 y=0 width=2 height=2 xoffset=0 yoffset=1 xadvance=2 page=0\n"
    "kerning first=65 second=66 amount=-1\n";
}  // namespace

// Puts a two-glyph font, its page and a strip of three one-pixel-wide digits behind the file
// utilities. The hook is a member that they refer to by address, so TearDown detaches it before
// the fixture is destroyed.
class LabelTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_hook.addFile("fonts/tiny.fnt", kFont);
        m_hook.addFile("fonts/tiny.png", fixturePng({"RRGG", "RRGG"}));
        m_hook.addFile("fonts/digits.png", fixturePng({"RGB", "RGB"}));
        engine::FileUtils::getInstance()->setResourceHook(&m_hook);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setResourceHook(nullptr);
        EngineTestFixture::TearDown();
    }
    RecordingResourceHook m_hook;
};

TEST_F(LabelTest, LabelSizesFollowTheMetric) {
    struct Case {
        const char* text;
        float fontSize;
        Size want;
    };
    // An ASCII character is half the font size wide and a Chinese one the full size; each line is
    // one font size high. So the third text is 2 x 20 + 3 x 10 = 70 wide, and the fourth is as
    // wide as its longer line, 3 x 10 = 30, and two lines high. An empty text still has the height
    // of one line.
    const Case cases[] = {
        {"Hello", 20, Size(50, 20)},      {"你好", 20, Size(40, 20)}, {"金币x10", 20, Size(70, 20)},
        {"ab\n中文字", 10, Size(30, 20)}, {"", 20, Size(0, 20)},
    };
    for (const Case& c : cases) {
        LabelTTF* label = LabelTTF::create(c.text, "Helvetica", c.fontSize);
        EXPECT_EQ(c.want, label->getContentSize()) << c.text;
    }
}

TEST_F(LabelTest, FixedWidthWrapsCharacterByCharacter) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // At size 20 a letter takes 10 and a Chinese character 20. A line that fills the width exactly
    // is kept: three letters make 30 in a width of 30. In the third case a and 中 would need 30 of
    // 20, so each gets its own line, while bc fits with exactly 20.
    const Case cases[] = {
        {"abcdef", 30, {"abc", "def"}},
        {"中文字符", 45, {"中文", "字符"}},
        {"a中bc文", 20, {"a", "中", "bc", "文"}},
        {"ab\ncd", 100, {"ab", "cd"}},
        {"中", 5, {"中"}},  // wider than the width: alone on its line
    };
    for (const Case& c : cases) {
        LabelTTF* label = LabelTTF::create(c.text, "Helvetica", 20, Size(c.width, 0), TextAlignment::LEFT);
        ASSERT_EQ(c.lines.size(), label->getLineCount()) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(c.lines[i], label->getLines()[i].text) << c.text;
        }
        // With a fixed width the label reports that width, not the width of its longest line; only
        // the height follows from the number of lines.
        EXPECT_EQ(Size(c.width, 20.0f * c.lines.size()), label->getContentSize()) << c.text;
    }
    // The length counts characters and not bytes: the middle one takes three bytes in UTF-8.
    EXPECT_EQ(3u, engine::TextMetric::length("a中b"));
}

TEST_F(LabelTest, LinesAreAlignedInsideTheDimensions) {
    LabelTTF* label = LabelTTF::create("ab\nabcd", "Helvetica", 10, Size(40, 50), TextAlignment::CENTER,
                                       VerticalTextAlignment::CENTER);
    EXPECT_EQ(Size(40, 50), label->getContentSize());
    ASSERT_EQ(2u, label->getLineCount());
    // Origins are measured from the lower left corner. At size 10 the lines are 10 and 20 wide, so
    // centring in 40 gives (40 - 10) / 2 = 15 and (40 - 20) / 2 = 10. The block of two lines is 20
    // high and leaves 30 of the 50 free, which puts the lower line at 15 and the upper one at 25.
    EXPECT_EQ(Vec2(15, 25), label->getLines()[0].origin);
    EXPECT_EQ(Vec2(10, 15), label->getLines()[1].origin);
    label->setHorizontalAlignment(TextAlignment::RIGHT);
    label->setVerticalAlignment(VerticalTextAlignment::BOTTOM);
    // Right alignment leaves 40 - 10 = 30 and 40 - 20 = 20 before the lines; at the bottom the
    // last line stands at 0 and the first one line above it.
    EXPECT_EQ(Vec2(30, 10), label->getLines()[0].origin);
    EXPECT_EQ(Vec2(20, 0), label->getLines()[1].origin);
}

// An empty label has one empty line, one font size high, aligned like any
// other; emptied or never filled, it is the same and has no picture.
TEST_F(LabelTest, AnEmptyLabelHasOneEmptyLineAlignedInsideTheDimensions) {
    struct Case {
        Size dimensions;
        TextAlignment alignment;
        VerticalTextAlignment vertical;
        Size size;
        Vec2 origin;
    };
    // The empty line has width 0, so aligning it right in 40 puts it at x = 40 and centring it at
    // x = 20. Vertically it is 10 high: centred in 50 it stands at (50 - 10) / 2 = 20, at the top
    // at 40.
    const Case cases[] = {
        {Size(), TextAlignment::CENTER, VerticalTextAlignment::TOP, Size(0, 10), Vec2(0, 0)},
        {Size(40, 0), TextAlignment::RIGHT, VerticalTextAlignment::TOP, Size(40, 10), Vec2(40, 0)},
        {Size(40, 50), TextAlignment::CENTER, VerticalTextAlignment::CENTER, Size(40, 50), Vec2(20, 20)},
        {Size(40, 50), TextAlignment::LEFT, VerticalTextAlignment::TOP, Size(40, 50), Vec2(0, 40)},
        {Size(40, 50), TextAlignment::LEFT, VerticalTextAlignment::BOTTOM, Size(40, 50), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        LabelTTF* fresh = LabelTTF::create("", "Helvetica", 10, c.dimensions, c.alignment, c.vertical);
        LabelTTF* emptied =
            LabelTTF::create("ab\nabcd", "Helvetica", 10, c.dimensions, c.alignment, c.vertical);
        // This label had two lines and a picture before. Clearing the text must drop both and
        // leave exactly what the fresh label has.
        emptied->setString("");
        for (LabelTTF* label : {fresh, emptied}) {
            EXPECT_EQ(c.size, label->getContentSize());
            EXPECT_EQ(c.size, label->getTextureRect().size);
            ASSERT_EQ(1u, label->getLineCount());
            EXPECT_EQ("", label->getLines()[0].text);
            EXPECT_EQ(0.0f, label->getLines()[0].width);
            EXPECT_EQ(c.origin, label->getLines()[0].origin);
            EXPECT_EQ(nullptr, label->getTexture());
        }
    }
}

// An empty label's line follows every later change of its alignments and
// dimensions, whether or not its lines were asked for in between.
TEST_F(LabelTest, AnEmptyLabelsLineFollowsLaterChanges) {
    // The two passes differ in whether the lines are read before the alignments change. Reading
    // them may make the label work out and keep a line, and a kept line must not survive the later
    // changes.
    for (bool askedBetween : {false, true}) {
        LabelTTF* label = LabelTTF::create("", "Helvetica", 10, Size(40, 50), TextAlignment::LEFT,
                                           VerticalTextAlignment::TOP);
        if (askedBetween) {
            EXPECT_EQ(Vec2(0, 40), label->getLines()[0].origin);
        }
        label->setHorizontalAlignment(TextAlignment::RIGHT);
        label->setVerticalAlignment(VerticalTextAlignment::BOTTOM);
        ASSERT_EQ(1u, label->getLineCount());
        EXPECT_EQ(Vec2(40, 0), label->getLines()[0].origin);
        label->setString("ab");
        ASSERT_EQ(1u, label->getLineCount());
        EXPECT_EQ("ab", label->getLines()[0].text);
        label->setString("");
        label->setFontSize(20);
        label->setDimensions(Size());
        // Without dimensions the size falls back to the text's own: no width and one line at the
        // new font size of 20.
        EXPECT_EQ(Size(0, 20), label->getContentSize());
        ASSERT_EQ(1u, label->getLineCount());
        EXPECT_EQ("", label->getLines()[0].text);
        EXPECT_EQ(Vec2(0, 0), label->getLines()[0].origin);
    }
}

// A held label starts as create()'s: the same text, font, alignments, size
// and line once released.
TEST_F(LabelTest, AHeldLabelStartsAsAPlainOne) {
    LabelTTF* plain = LabelTTF::create();
    LabelTTF* held = LabelTTF::createHeld();
    ASSERT_NE(nullptr, held);
    EXPECT_TRUE(held->isLayoutHeld());
    // The comparisons come after the release, so they cover what the held label ends up with once
    // its layout is done.
    held->releaseLayout();
    EXPECT_EQ(plain->getString(), held->getString());
    EXPECT_EQ(plain->getFontName(), held->getFontName());
    EXPECT_EQ(plain->getFontSize(), held->getFontSize());
    EXPECT_EQ(plain->getDimensions(), held->getDimensions());
    EXPECT_EQ(plain->getHorizontalAlignment(), held->getHorizontalAlignment());
    EXPECT_EQ(plain->getVerticalAlignment(), held->getVerticalAlignment());
    EXPECT_EQ(plain->getContentSize(), held->getContentSize());
    EXPECT_EQ(plain->getAnchorPoint(), held->getAnchorPoint());
    EXPECT_EQ(plain->getShaderProgram(), held->getShaderProgram());
    ASSERT_EQ(1u, held->getLineCount());
    EXPECT_EQ(plain->getLines()[0].origin, held->getLines()[0].origin);
}

// A text laid out like one before takes that one's picture, lines and size;
// anything its lines depend on makes it laid out anew.
TEST_F(LabelTest, ALabelLaidOutLikeAnotherTakesItsPictureLinesAndSize) {
    // Compares what the layout produces, line by line. The counts are compared first, so the loop
    // indexes both line lists within their bounds. The picture is left out and checked by its
    // pointer below.
    auto same = [](const LabelTTF* a, const LabelTTF* b) {
        if (a->getContentSize() != b->getContentSize() || a->getLineCount() != b->getLineCount()) {
            return false;
        }
        for (size_t i = 0; i < a->getLineCount(); ++i) {
            const LabelTTF::Line& x = a->getLines()[i];
            const LabelTTF::Line& y = b->getLines()[i];
            if (x.text != y.text || x.origin != y.origin || x.width != y.width) {
                return false;
            }
        }
        return true;
    };
    // At size 10 a letter is 5 wide, so the second line of the text needs 40: it has to wrap in a
    // width of 30 but fits whole in 60. That is why the change of dimensions below must give
    // different lines.
    LabelTTF* first = LabelTTF::create("ab cd\nabcdefgh", "Helvetica", 10, Size(30, 0), TextAlignment::RIGHT,
                                       VerticalTextAlignment::TOP);
    const size_t lines = first->getLineCount();
    ASSERT_GE(lines, 2u);
    LabelTTF* again = LabelTTF::create("ab cd\nabcdefgh", "Helvetica", 10, Size(30, 0), TextAlignment::RIGHT,
                                       VerticalTextAlignment::TOP);
    EXPECT_TRUE(same(first, again));
    // Equal pointers show that the second label uses the very same texture and not an equal copy.
    // Because it is shared, later changes to one label must not write into it.
    EXPECT_EQ(first->getTexture(), again->getTexture());
    EXPECT_NE(nullptr, again->getTexture());

    // Each change gives what a label made that way from the start has.
    again->setDimensions(Size(60, 0));
    LabelTTF* wide = LabelTTF::create("ab cd\nabcdefgh", "Helvetica", 10, Size(60, 0), TextAlignment::RIGHT,
                                      VerticalTextAlignment::TOP);
    EXPECT_TRUE(same(wide, again));
    EXPECT_FALSE(same(first, again));
    again->setHorizontalAlignment(TextAlignment::LEFT);
    EXPECT_NE(first->getLines()[0].origin, again->getLines()[0].origin);
    again->setString("ab");
    ASSERT_EQ(1u, again->getLineCount());
    EXPECT_EQ("ab", again->getLines()[0].text);
    // The label returns to its first text, box and alignment by way of other layouts; the result
    // must equal the first one again, whatever was laid out in between.
    again->setString("ab cd\nabcdefgh");
    again->setDimensions(Size(30, 0));
    again->setHorizontalAlignment(TextAlignment::RIGHT);
    EXPECT_TRUE(same(first, again));
    EXPECT_EQ(lines, first->getLineCount()) << "the first label is untouched";
}

TEST_F(LabelTest, LabelTextureMarksCharacterCellsAndIsTinted) {
    LabelTTF* label = LabelTTF::create("a b", "Helvetica", 2);
    ASSERT_NE(nullptr, label->getTexture());
    EXPECT_EQ(3u, label->getTexture()->getPixelsWide());
    // At font size 2 each character cell is 1 wide and 2 high. A character fills its cell with
    // white and the space leaves it clear, so the picture shows where the text is but not its
    // shapes.
    EXPECT_EQ((std::vector<std::string>{"W.W", "W.W"}), fixtureRows(*label->getTexture()->getImage()));
    label->setColor(engine::Color3B(255, 0, 0));
    label->setAnchorPoint(Vec2(0, 0));
    engine::RenderTexture* target = engine::RenderTexture::create(3, 2);
    target->beginWithClear(0, 0, 0, 0);
    label->visit();
    target->end();
    // The picture itself stays white; the red comes from the label's colour when it is drawn. The
    // anchor at (0, 0) puts the label's lower left corner on the target's, so the cells line up.
    EXPECT_EQ((std::vector<std::string>{"R.R", "R.R"}), fixtureRows(target->getPixels()));

    label->enableStroke(engine::Color3B(0, 0, 0), 2);
    EXPECT_TRUE(label->isStrokeEnabled());
    label->disableStroke(false);
    EXPECT_FALSE(label->isStrokeEnabled());
    label->setString("");
    EXPECT_EQ(nullptr, label->getTexture());
}

TEST_F(LabelTest, LabelPictureStaysWithinItsBoxForAnyFontSize) {
    // Sizes from layouts and scripts: a huge font keeps its box's picture, a
    // negative or NaN one gives none.
    LabelTTF* huge = LabelTTF::create("ab\nab\nab", "Helvetica", 1e9f, Size(4, 4), TextAlignment::LEFT);
    ASSERT_NE(nullptr, huge->getTexture());
    EXPECT_EQ(4u, huge->getTexture()->getPixelsWide());
    EXPECT_EQ(4u, huge->getTexture()->getPixelsHigh());
    // The label itself is created in both cases, as the chained call needs; only its picture is
    // missing.
    EXPECT_EQ(nullptr, LabelTTF::create("ab", "Helvetica", -20)->getTexture());
    EXPECT_EQ(nullptr, LabelTTF::create("ab", "Helvetica", std::nanf(""))->getTexture());
}

TEST_F(LabelTest, BitmapFontLabelMeasuresByGlyphAdvanceAndKerning) {
    engine::LabelBMFont* label = engine::LabelBMFont::create("AB", "fonts/tiny.fnt");
    ASSERT_NE(nullptr, label);
    // A advances 3, kerning -1, B advances 2.
    EXPECT_EQ(Size(4, 3), label->getContentSize());
    ASSERT_EQ(2u, label->getLetters().size());
    EXPECT_EQ(engine::Rect(0, 0, 2, 2), label->getLetters()[0].destination);
    // B starts where the pen stands after A: advance 3, less 1 for kerning, is 2. Its y is the
    // line height of 3 less the offset of 1 and the glyph's height of 2, so 0.
    EXPECT_EQ(engine::Rect(2, 0, 2, 2), label->getLetters()[1].destination);

    label->setString("A\nBB");
    // BB has no kerning and is 2 + 2 = 4 wide, more than the 3 of the line above; two lines of 3
    // make the height 6.
    EXPECT_EQ(Size(4, 6), label->getContentSize());
    EXPECT_EQ(2u, label->getLineCount());

    label->setString("AxA");  // 'x' is not in the font
    // The unknown character takes no space, which leaves the two advances of 3. It is reported in
    // the log instead.
    EXPECT_EQ(Size(6, 3), label->getContentSize());
    EXPECT_TRUE(logged("lacks characters"));

    label->setString("AAA");
    // Three advances make 9, which does not fit in 7, while two make 6. The size then follows the
    // widest line, 6, and not the width that was set.
    label->setWidth(7);
    EXPECT_EQ(2u, label->getLineCount());
    EXPECT_EQ(Size(6, 6), label->getContentSize());
}

TEST_F(LabelTest, BitmapFontLabelDrawsItsGlyphs) {
    engine::LabelBMFont* label = engine::LabelBMFont::create("BA", "fonts/tiny.fnt");
    label->setAnchorPoint(Vec2(0, 0));
    engine::RenderTexture* target = engine::RenderTexture::create(5, 3);
    target->beginWithClear(0, 0, 0, 0);
    label->visit();
    target->end();
    // The font has kerning for A before B but not for B before A, so A starts at x = 2. The top
    // row stays clear because both glyphs begin one pixel below the top of the line, and the last
    // column is the rest of A's advance.
    EXPECT_EQ((std::vector<std::string>{".....", "GGRR.", "GGRR."}), fixtureRows(target->getPixels()));
}

TEST_F(LabelTest, BadFontsAreRefused) {
    EXPECT_EQ(nullptr, engine::LabelBMFont::create("A", "fonts/none.fnt"));
    m_hook.addFile("fonts/nocommon.fnt", "info face=x\nchar id=65 x=0 y=0 width=1 height=1\n");
    EXPECT_EQ(nullptr, engine::LabelBMFont::create("A", "fonts/nocommon.fnt"));
    m_hook.addFile("fonts/escape.fnt", "common lineHeight=3\npage id=0 file=\"../../secret.png\"\n");
    EXPECT_EQ(nullptr, engine::LabelBMFont::create("A", "fonts/escape.fnt"));
    EXPECT_TRUE(logged("outside its directory"));

    auto config = engine::BMFontConfiguration::parse(
        "common lineHeight=4\nchar id=66 x=-5 y=0 width=2 height=2\nchar id=67 x=0 y=0 width=99999999999 "
        "height=2 xadvance=junk\n");
    ASSERT_NE(nullptr, config);
    // A glyph with a negative position in the page is left out altogether, so the lookup gives
    // null.
    EXPECT_EQ(nullptr, config->glyph(66));
    // A glyph whose size or advance cannot be read as a usable number is kept, with 0 in that
    // place. Callers therefore get a glyph that draws nothing instead of one with a wild
    // rectangle.
    ASSERT_NE(nullptr, config->glyph(67));
    EXPECT_EQ(0.0f, config->glyph(67)->rect.size.width);
    EXPECT_EQ(0.0f, config->glyph(67)->xAdvance);
}

TEST_F(LabelTest, AtlasLabelIsOneCellPerByte) {
    engine::LabelAtlas* label = engine::LabelAtlas::create("120", "fonts/digits.png", 1, 2, '0');
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(Size(3, 2), label->getContentSize());
    // The strip has three cells starting at '0', so '3' lies one past its end and '/' one before
    // its start. Both give -1 and not a cell outside the picture.
    EXPECT_EQ(-1, label->cellOf('3'));
    EXPECT_EQ(-1, label->cellOf('/'));
    engine::RenderTexture* target = engine::RenderTexture::create(4, 2);
    target->beginWithClear(0, 0, 0, 0);
    label->visit();
    target->end();
    // Cell 0 is red, 1 green and 2 blue, so the text 120 gives green, blue, red. The fourth column
    // of the target is clear because the label is only three cells wide.
    EXPECT_EQ((std::vector<std::string>{"GBR.", "GBR."}), fixtureRows(target->getPixels()));
    label->setString("9999");
    // Characters without a cell still count towards the width: four bytes at one pixel each.
    EXPECT_EQ(Size(4, 2), label->getContentSize());
    EXPECT_EQ(nullptr, engine::LabelAtlas::create("1", "fonts/digits.png", 0, 2, '0'));
}

TEST_F(LabelTest, LabelFromAFontDefinitionTakesEveryPartOfIt) {
    engine::FontDefinition definition;
    definition.m_fontName = "HYb9gj";
    definition.m_fontSize = 24;
    definition.m_alignment = TextAlignment::RIGHT;
    definition.m_vertAlignment = VerticalTextAlignment::BOTTOM;
    definition.m_dimensions = Size(100, 60);
    definition.m_fontFillColor = engine::Color3B(255, 128, 0);
    definition.m_strokeEnabled = true;
    definition.m_strokeColor = engine::Color3B(0, 0, 255);
    definition.m_strokeSize = 2;
    LabelTTF* label = LabelTTF::createWithFontDefinition("ab", definition);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("ab", label->getString());
    EXPECT_EQ("HYb9gj", label->getFontName());
    EXPECT_EQ(24.0f, label->getFontSize());
    EXPECT_EQ(Size(100, 60), label->getContentSize());
    ASSERT_EQ(1u, label->getLineCount());
    // At size 24 each letter is 12 wide, so the line of 24 starts at 100 - 24 = 76.
    EXPECT_EQ(Vec2(76, 0), label->getLines()[0].origin) << "right and bottom in the dimensions";
    EXPECT_EQ(engine::Color3B(255, 128, 0), label->getFontFillColor());
    EXPECT_TRUE(label->isStrokeEnabled());
    EXPECT_EQ(engine::Color3B(0, 0, 255), label->getStrokeColor());
    EXPECT_EQ(2.0f, label->getStrokeSize());

    definition.m_strokeEnabled = false;
    // The stroke's colour and size are still set in the definition; the flag alone decides whether
    // the label has a stroke.
    EXPECT_FALSE(LabelTTF::createWithFontDefinition("ab", definition)->isStrokeEnabled());
}
