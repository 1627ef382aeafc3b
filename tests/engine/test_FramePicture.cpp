// The director's picture of the frame: the running scene (and the
// notification node) walked into an image of the frame size through the
// compositor render textures use, with the labels' glyphs drawn by FreeType
// from the Debian font the desktop host names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/labels/LabelTTF.h"
#include "engine/labels/TrueTypeFont.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Compositor.h"
#include "engine/render/RenderContext.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/RecordingResourceHook.h"
#include "support/TempDir.h"

using engine::Color4B;
using engine::Image;
using engine::LabelTTF;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::TrueTypeFont;
using engine::Vec2;

namespace {

// Two glyphs 2 wide in a 4 × 2 page: "A" red, "B" green.
const char* const kBitmapFont =
    "common lineHeight=3 base=2 scaleW=4 scaleH=2 pages=1\n"
    "page id=0 file=\"tiny.png\"\n"
    "char id=65 x=0 y=0 width=2 height=2 xoffset=0 yoffset=1 xadvance=3 page=0\n"
    "char id=66 x=2 y=0 width=2 height=2 xoffset=0 yoffset=1 xadvance=2 page=0\n";

// A frame list of one frame, "star.png": the middle 2 × 2 texels of a 4 × 4 atlas.
const char* const kFrameList = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>star.png</key><dict>
      <key>frame</key><string>{{1,1},{2,2}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{2,2}}</string>
      <key>sourceSize</key><string>{2,2}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string>
  </dict>
</dict></plist>)";

// The screen, in design points (240 × 160): a light background layer, a red
// layer, a nine-slice sprite stretched to 30 × 30 (its picture 3 × 3 with
// four corner colours), the frame from the frame list scaled 10 times, a
// bitmap-font label and two TTF labels in black, 20 points high (their boxes:
// 70 × 20 centred on (60, 50) and 90 × 20 centred on (170, 50)).
const char* const kScreen = R"(<layout>
  <node class="CCLayer" contentSize="240,160">
    <node class="CCLayerColor" color="230,230,230" opacity="255" contentSize="240,160"/>
    <node class="CCLayerColor" color="200,30,30" opacity="255" position="10,100" contentSize="60,40"/>
    <node class="CCScale9Sprite" spriteFrame="nine.png" preferedSize="30,30" position="100,120"/>
    <node class="CCSprite" displayFrame="star.png" position="170,120" scale="10"/>
    <node class="CCLabelBMFont" fntFile="fonts/tiny.fnt" string="AB" position="220,120" scale="4"/>
    <node class="CCLabelTTF" string="进度:45" fontSize="20" color="0,0,0" position="60,50"/>
    <node class="CCLabelTTF" string="1.2K/5.0K" fontSize="20" color="0,0,0" position="170,50"/>
  </node>
</layout>)";

// The frame is 480 × 340: the design area is drawn twice as large with a
// letter-box of 10 pixels above and below.
constexpr unsigned kFrameW = 480;
constexpr unsigned kFrameH = 340;

bool dark(const Color4B& p) {
    return p.r < 100 && p.g < 100 && p.b < 100;
}

}  // namespace

class FramePictureTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        TrueTypeFont::use(ZOV_TEST_FONT);
        // Corners red, blue, green and black around white.
        m_hook.addFile("images/nine.png", fixturePng({"RWB", "WWW", "GWK"}));
        m_hook.addFile("images/atlas.png", fixturePng({"....", ".RG.", ".BW.", "...."}));
        m_hook.addFile("images/atlas.plist", kFrameList);
        m_hook.addFile("images/fonts/tiny.fnt", kBitmapFont);
        m_hook.addFile("images/fonts/tiny.png", fixturePng({"RRGG", "RRGG"}));
        m_hook.addFile("layout/screen.ccbi", kScreen);
        engine::FileUtils::getInstance()->setResourceHook(&m_hook);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/atlas.plist");
        m_director->getOpenGLView()->setFrameSize(float(kFrameW), float(kFrameH));
        m_director->getOpenGLView()->setDesignResolutionSize(240, 160, engine::ResolutionPolicy::SHOW_ALL);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setResourceHook(nullptr);
        TrueTypeFont::reset();
        EngineTestFixture::TearDown();
    }

    // Reads the layout and runs it as the scene, one frame later on screen.
    void showLayout(const std::string& name) {
        engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
        engine::LayoutReader* reader = engine::LayoutReader::create(library);
        reader->setResourceRoot("images/");
        reader->setLayoutDirectory("layout/");
        Node* root = reader->readNodeGraphFromFile(name);
        ASSERT_NE(nullptr, root);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(root);
        m_director->runWithScene(scene);
        m_director->mainLoop(1.0f / 30.0f);
    }

    Image& picture() {
        EXPECT_TRUE(m_director->drawFrame(&m_picture));
        return m_picture;
    }

    // The pixel of the picture under a design point.
    Color4B at(float x, float y) const {
        const unsigned px = unsigned(x * 2.0f);
        const unsigned fromBottom = unsigned(10.0f + y * 2.0f);
        return m_picture.getPixel(px, kFrameH - 1 - fromBottom);
    }

    // Dark pixels of the picture inside a design rectangle, and in a band of
    // `margin` points around it.
    void countDark(const Rect& box, float margin, int* inside, int* around) const {
        *inside = 0;
        *around = 0;
        for (float y = box.getMinY() - margin; y < box.getMaxY() + margin; y += 0.5f) {
            for (float x = box.getMinX() - margin; x < box.getMaxX() + margin; x += 0.5f) {
                if (dark(at(x + 0.25f, y + 0.25f))) {
                    ++*(box.containsPoint(Vec2(x + 0.25f, y + 0.25f)) ? inside : around);
                }
            }
        }
    }

    RecordingResourceHook m_hook;
    Image m_picture;
};

TEST_F(FramePictureTest, TheFixtureScreenIsDrawnWhereItsLayoutPlacesIt) {
    ASSERT_EQ(TrueTypeFont::State::OPEN, TrueTypeFont::state()) << "the font package: " << ZOV_TEST_FONT;
    showLayout("screen");
    const Image& image = picture();
    ASSERT_EQ(kFrameW, image.getWidth());
    ASSERT_EQ(kFrameH, image.getHeight());

    // The letter-box keeps the clear colour (opaque black); the background layer fills the rest.
    EXPECT_EQ(Color4B(0, 0, 0, 255), image.getPixel(240, 0));
    EXPECT_EQ(Color4B(0, 0, 0, 255), image.getPixel(240, kFrameH - 1));
    EXPECT_EQ(Color4B(230, 230, 230, 255), at(120, 150));
    EXPECT_EQ(Color4B(200, 30, 30, 255), at(40, 120)) << "the colour layer at its centre";

    // The nine-slice sprite spans 85..115 × 105..135; its corner texels stay in its corners.
    EXPECT_EQ(fixtureColor('R'), at(85.5f, 134.5f)) << "top left";
    EXPECT_EQ(fixtureColor('B'), at(114.5f, 134.5f)) << "top right";
    EXPECT_EQ(fixtureColor('G'), at(85.5f, 105.5f)) << "bottom left";
    EXPECT_EQ(fixtureColor('K'), at(114.5f, 105.5f)) << "bottom right";
    EXPECT_EQ(fixtureColor('W'), at(100, 120)) << "the stretched middle";

    // The frame "star.png" (texels R G over B W) scaled to 20 × 20 around (170, 120).
    EXPECT_EQ(fixtureColor('R'), at(165, 125));
    EXPECT_EQ(fixtureColor('G'), at(175, 125));
    EXPECT_EQ(fixtureColor('B'), at(165, 115));
    EXPECT_EQ(fixtureColor('W'), at(175, 115));
    EXPECT_EQ(Color4B(230, 230, 230, 255), at(181, 120)) << "nothing past the frame";

    // The bitmap-font label "AB" (5 × 3 points, scale 4) around (220, 120): A's red glyph at its left.
    EXPECT_EQ(fixtureColor('R'), at(212, 119));
    EXPECT_EQ(fixtureColor('G'), at(225, 119));

    // Each TTF label's glyphs are dark pixels inside its box and none around it.
    struct Box {
        const char* text;
        Rect box;
    };
    for (const Box& b : {Box{"进度:45", Rect(25, 40, 70, 20)}, Box{"1.2K/5.0K", Rect(125, 40, 90, 20)}}) {
        int inside = 0;
        int around = 0;
        countDark(b.box, 6, &inside, &around);
        EXPECT_GT(inside, 60) << b.text;
        EXPECT_EQ(0, around) << b.text;
    }
    // Both Chinese characters are drawn: the font has them.
    for (const Rect& character : {Rect(25, 40, 20, 20), Rect(45, 40, 20, 20)}) {
        int inside = 0;
        int around = 0;
        countDark(character, 0, &inside, &around);
        EXPECT_GT(inside, 20) << character.origin.x;
    }
}

TEST_F(FramePictureTest, TheSameSceneGivesTheSameBytes) {
    showLayout("screen");
    std::string first;
    ASSERT_TRUE(picture().encodePng(&first));
    const std::vector<unsigned char> pixels(m_picture.getData(),
                                            m_picture.getData() + m_picture.getDataLen());
    m_director->mainLoop(1.0f / 30.0f);
    std::string second;
    ASSERT_TRUE(picture().encodePng(&second));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), m_picture.getData()));
    EXPECT_EQ(first, second);
}

TEST_F(FramePictureTest, APictureChangesNothingTheFrameCounts) {
    showLayout("screen");
    engine::RenderContext::resetDrawCalls();
    m_director->mainLoop(1.0f / 30.0f);
    const size_t frameCalls = engine::RenderContext::getDrawCalls();
    EXPECT_GT(frameCalls, 0u);
    picture();
    EXPECT_EQ(frameCalls, engine::RenderContext::getDrawCalls()) << "a picture is no frame";
    EXPECT_EQ(nullptr, engine::RenderContext::currentTarget()) << "frames draw into no picture";
}

TEST_F(FramePictureTest, TheClearColourAndTheNotificationNodeShow) {
    m_director->setClearColor(engine::Color4F(0, 0, 1, 1));
    m_director->runWithScene(engine::Scene::create());
    engine::LayerColor* banner = engine::LayerColor::create(Color4B(0, 255, 0, 255), 240, 20);
    m_director->setNotificationNode(banner);
    m_director->mainLoop(1.0f / 30.0f);
    picture();
    EXPECT_EQ(Color4B(0, 0, 255, 255), at(120, 80)) << "the clear colour";
    EXPECT_EQ(Color4B(0, 255, 0, 255), at(120, 10)) << "the notification node, over the scene";
    m_director->setNotificationNode(nullptr);
    picture();
    EXPECT_EQ(Color4B(0, 0, 255, 255), at(120, 10));
}

TEST_F(FramePictureTest, AFrameSizeThatIsNoPictureIsRefused) {
    m_director->runWithScene(engine::Scene::create());
    for (float side : {0.0f, -5.0f, 9000.0f}) {
        m_director->getOpenGLView()->setFrameSize(side, 100);
        EXPECT_FALSE(m_director->drawFrame(&m_picture)) << side;
    }
    EXPECT_TRUE(logged("no picture of the frame"));
    EXPECT_FALSE(m_director->drawFrame(nullptr));
}

TEST_F(FramePictureTest, AScrollViewClipsWhatItShowsToItsView) {
    // A 40 × 40 view at (100, 60) over a 200 × 200 red layer that starts at its corner.
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* content = engine::LayerColor::create(Color4B(255, 0, 0, 255), 200, 200);
    engine::ScrollView* view = engine::ScrollView::create(Size(40, 40), content);
    view->setPosition(100, 60);
    scene->addChild(view);
    m_director->runWithScene(scene);
    m_director->mainLoop(1.0f / 30.0f);
    picture();
    EXPECT_EQ(Color4B(255, 0, 0, 255), at(101, 61));
    EXPECT_EQ(Color4B(255, 0, 0, 255), at(139, 99));
    EXPECT_EQ(Color4B(0, 0, 0, 255), at(141, 80)) << "right of the view";
    EXPECT_EQ(Color4B(0, 0, 0, 255), at(120, 101)) << "above the view";
    EXPECT_FALSE(m_director->getOpenGLView()->isScissorEnabled());
}

TEST_F(FramePictureTest, ABrokenPictureOrAMissingFrameDrawsNothingAndIsNamed) {
    std::string broken = fixturePng({"RR", "RR"});
    broken.resize(40);  // the header survives, the pixels do not
    m_hook.addFile("images/broken.png", broken);
    m_hook.addFile("layout/broken.ccbi", R"(<layout>
  <node class="CCLayer" contentSize="240,160">
    <node class="CCLayerColor" color="0,0,255" opacity="255" position="0,0" contentSize="50,50"/>
    <node class="CCSprite" displayFrame="broken.png" position="100,100" scale="20"/>
    <node class="CCSprite" displayFrame="nothere.png" position="150,100"/>
  </node>
</layout>)");
    showLayout("broken");
    EXPECT_TRUE(logged("images/broken.png")) << "the broken picture is named";
    EXPECT_TRUE(logged("nothere.png")) << "the missing frame is named";
    const Image& image = picture();
    EXPECT_EQ(kFrameW, image.getWidth());
    EXPECT_EQ(Color4B(0, 0, 255, 255), at(25, 25)) << "the rest is drawn";
    EXPECT_EQ(Color4B(0, 0, 0, 255), at(100, 100)) << "the broken picture draws nothing";
}

// --- the compositor's upright quads ---------------------------------------------

// An upright quad is drawn by its own path; a mask that takes every point
// sends the same quad through the general one. Both must give the same bytes
// for every kind of source and style a sprite, a label or a nine-slice piece
// gives them, over a target that is not flat (so every blend is seen).
TEST(CompositorTest, AnUprightQuadGivesTheBytesOfTheGeneralPath) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    Image source;
    std::vector<unsigned char> texels;
    for (int i = 0; i < 16 * 12; ++i) {
        const unsigned alpha = i % 5 == 0 ? 0 : i % 3 == 0 ? 255 : next() % 256;
        texels.insert(texels.end(), {static_cast<unsigned char>(next()), static_cast<unsigned char>(next()),
                                     static_cast<unsigned char>(next()), static_cast<unsigned char>(alpha)});
    }
    ASSERT_TRUE(source.initWithRawData(texels.data(), 16, 12));
    auto background = [&](Image* target) {
        std::vector<unsigned char> under;
        for (int i = 0; i < 90 * 70; ++i) {
            // Bands of the same bytes, so that runs and repeated rows are met.
            const unsigned band = unsigned(i % 90) / 7 + unsigned(i / 90) / 5 * 13;
            under.insert(under.end(),
                         {static_cast<unsigned char>(band * 37), static_cast<unsigned char>(band * 11),
                          static_cast<unsigned char>(band * 5), static_cast<unsigned char>(band * 29)});
        }
        return target->initWithRawData(under.data(), 90, 70);
    };
    const std::function<bool(float, float)> everything = [](float, float) { return true; };
    for (int round = 0; round < 200; ++round) {
        engine::CompositeSource from;
        from.image = &source;
        const float x = float(next() % 14) - 2.0f;  // some rectangles reach past the picture
        const float y = float(next() % 10) - 1.0f;
        from.rect = Rect(x, y, float(1 + next() % 10), float(1 + next() % 8));
        from.rotated = next() % 4 == 0;
        from.flipX = next() % 2 == 0;
        from.flipY = next() % 3 == 0;
        engine::CompositeStyle style;
        if (next() % 3 != 0) {
            style.color = engine::Color4F(float(next() % 256) / 255.0f, float(next() % 256) / 255.0f,
                                          float(next() % 256) / 255.0f, float(next() % 256) / 255.0f);
        }
        if (next() % 4 == 0) {
            style.add = engine::Color4F(0.2f, 0.0f, 0.5f, 0.0f);
        }
        const Size quad(from.rect.size.width, from.rect.size.height);
        const float sx = float(1 + next() % 40) / 4.0f * (next() % 5 == 0 ? -1.0f : 1.0f);
        const float sy = float(1 + next() % 40) / 4.0f;
        const engine::AffineTransform place(sx, 0, 0, sy, float(next() % 80) - 5.0f + 0.3f,
                                            float(next() % 60) - 5.0f + 0.7f);
        Image upright;
        Image general;
        ASSERT_TRUE(background(&upright));
        ASSERT_TRUE(background(&general));
        engine::Compositor::drawQuad(upright, place, quad, from, style);
        style.mask = &everything;
        engine::Compositor::drawQuad(general, place, quad, from, style);
        ASSERT_EQ(0, std::memcmp(upright.getData(), general.getData(), 90 * 70 * 4)) << "round " << round;
    }
}

// --- the labels' glyphs --------------------------------------------------------

class TrueTypeLabelTest : public EngineTestFixture {
  protected:
    void TearDown() override {
        TrueTypeFont::reset();
        EngineTestFixture::TearDown();
    }

    // The label's own picture (its texture), or an empty one.
    static const Image* texture(const LabelTTF* label) {
        return label->getTexture() != nullptr ? label->getTexture()->getImage() : nullptr;
    }

    // Columns of the label's picture that hold glyph pixels: the first and the last, -1 when none.
    static std::pair<int, int> inkColumns(const Image& image) {
        int first = -1;
        int last = -1;
        for (unsigned x = 0; x < image.getWidth(); ++x) {
            for (unsigned y = 0; y < image.getHeight(); ++y) {
                if (image.getPixel(x, y).a > 0) {
                    first = first < 0 ? int(x) : first;
                    last = int(x);
                    break;
                }
            }
        }
        return {first, last};
    }
};

TEST_F(TrueTypeLabelTest, GlyphsFollowTheAlignmentInTheirBoxAndMeasuringStaysTheMetric) {
    ASSERT_TRUE(TrueTypeFont::use(ZOV_TEST_FONT));
    struct Case {
        engine::TextAlignment alignment;
        int minFirst;  // the glyphs' first column at least
        int maxLast;   // their last at most
    };
    // "45" is 20 points wide by the metric, in a box 100 wide.
    for (const Case& c :
         {Case{engine::TextAlignment::LEFT, 0, 22}, Case{engine::TextAlignment::CENTER, 38, 62},
          Case{engine::TextAlignment::RIGHT, 78, 99}}) {
        LabelTTF* label = LabelTTF::create("45", "Helvetica", 20, Size(100, 30), c.alignment);
        EXPECT_EQ(Size(100, 30), label->getContentSize());
        ASSERT_NE(nullptr, texture(label));
        const auto ink = inkColumns(*texture(label));
        EXPECT_GE(ink.first, c.minFirst) << int(c.alignment);
        EXPECT_LE(ink.second, c.maxLast) << int(c.alignment);
        EXPECT_LT(ink.first, ink.second);
    }
    // The layout is the metric's, glyphs or not.
    LabelTTF* label = LabelTTF::create("1.2K/5.0K", "Helvetica", 20);
    EXPECT_EQ(Size(90, 20), label->getContentSize());
}

TEST_F(TrueTypeLabelTest, TheFontsAdvancesMeasureOnlyWhenAskedFor) {
    ASSERT_TRUE(TrueTypeFont::use(ZOV_TEST_FONT));
    TrueTypeFont::setMeasureByAdvance(true);
    LabelTTF* label = LabelTTF::create("1.2K/5.0K", "Helvetica", 20);
    float advances = 0;
    for (char c : std::string("1.2K/5.0K")) {
        const TrueTypeFont::Glyph* g = TrueTypeFont::glyph(uint32_t(c), 20);
        ASSERT_NE(nullptr, g) << c;
        advances += g->advance;
    }
    EXPECT_FLOAT_EQ(advances, label->getContentSize().width);
    EXPECT_NE(90.0f, label->getContentSize().width) << "proportional, not the metric's half em";
    EXPECT_EQ(20.0f, label->getContentSize().height);
    TrueTypeFont::setMeasureByAdvance(false);
    EXPECT_EQ(Size(90, 20), LabelTTF::create("1.2K/5.0K", "Helvetica", 20)->getContentSize());
}

TEST_F(TrueTypeLabelTest, ColourAndOpacityTintTheGlyphsAsASpritesPixels) {
    ASSERT_TRUE(TrueTypeFont::use(ZOV_TEST_FONT));
    m_director->getOpenGLView()->setFrameSize(60, 30);
    engine::Scene* scene = engine::Scene::create();
    LabelTTF* label = LabelTTF::create("进度", "Helvetica", 20);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 5);
    label->setColor(engine::Color3B(255, 0, 0));
    scene->addChild(label);
    m_director->runWithScene(scene);
    m_director->mainLoop(1.0f / 30.0f);

    Image image;
    ASSERT_TRUE(m_director->drawFrame(&image));
    int red = 0;
    for (unsigned y = 0; y < image.getHeight(); ++y) {
        for (unsigned x = 0; x < image.getWidth(); ++x) {
            const Color4B p = image.getPixel(x, y);
            EXPECT_EQ(0, p.g) << x << "," << y << ": only red over black";
            red += p.r > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 40);
    label->setOpacity(0);
    ASSERT_TRUE(m_director->drawFrame(&image));
    for (unsigned y = 0; y < image.getHeight(); ++y) {
        for (unsigned x = 0; x < image.getWidth(); ++x) {
            ASSERT_EQ(Color4B(0, 0, 0, 255), image.getPixel(x, y)) << "opacity 0 draws nothing";
        }
    }
}

// Counts of a label picture's pixels by what they are: the fill colour, the
// outline's (both opaque) and the shadow's black (any cover).
struct Ink {
    int fill = 0;
    int outline = 0;
    int shadow = 0;
    int lowestFillRow = -1;  // rows from the top
    int lowestShadowRow = -1;
    int rightmostFill = -1;
    int rightmostShadow = -1;
};

Ink inkOf(const Image& image, Color4B fill, Color4B outline) {
    Ink ink;
    for (unsigned y = 0; y < image.getHeight(); ++y) {
        for (unsigned x = 0; x < image.getWidth(); ++x) {
            const Color4B p = image.getPixel(x, y);
            if (p.a == 0) {
                continue;
            }
            auto is = [&](Color4B c) { return p.r == c.r && p.g == c.g && p.b == c.b; };
            if (p.a == 255 && is(fill)) {
                ++ink.fill;
            } else if (p.a == 255 && is(outline)) {
                ++ink.outline;
            } else if (is(Color4B(0, 0, 0, 0))) {
                ++ink.shadow;
            }
        }
    }
    return ink;
}

TEST_F(TrueTypeLabelTest, AnOutlineAndAShadowAreDrawnUnderTheGlyphs) {
    ASSERT_TRUE(TrueTypeFont::use(ZOV_TEST_FONT));
    const Color4B white(255, 255, 255, 255);
    const Color4B blue(0, 0, 255, 255);
    // A box with room round the text, so nothing is cut at its edges.
    auto make = [] {
        LabelTTF* label =
            LabelTTF::create("进度", "Helvetica", 20, Size(60, 40), engine::TextAlignment::CENTER,
                             engine::VerticalTextAlignment::CENTER);
        label->setFontFillColor(engine::Color3B(255, 255, 255));
        return label;
    };
    LabelTTF* plain = make();
    ASSERT_NE(nullptr, texture(plain));
    const Ink bare = inkOf(*texture(plain), white, blue);
    ASSERT_GT(bare.fill, 40);
    EXPECT_EQ(0, bare.outline);
    EXPECT_EQ(0, bare.shadow);

    // The outline: the glyphs in blue spread by two pixels, the glyphs' own
    // full-cover pixels still white on top.
    LabelTTF* outlined = make();
    outlined->enableStroke(engine::Color3B(0, 0, 255), 2.0f);
    const Ink stroked = inkOf(*texture(outlined), white, blue);
    EXPECT_EQ(bare.fill, stroked.fill) << "the glyphs stay as they were";
    EXPECT_GT(stroked.outline, bare.fill / 2) << "a ring of the outline's colour round them";
    EXPECT_EQ(0, stroked.shadow);
    // Every outline pixel lies within two pixels of a glyph pixel.
    const Image& picture = *texture(outlined);
    for (unsigned y = 0; y < picture.getHeight(); ++y) {
        for (unsigned x = 0; x < picture.getWidth(); ++x) {
            const Color4B p = picture.getPixel(x, y);
            if (!(p.a == 255 && p.b == 255 && p.r == 0)) {
                continue;
            }
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy) {
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = int(x) + dx;
                    const int ny = int(y) + dy;
                    near = nx >= 0 && ny >= 0 && unsigned(nx) < picture.getWidth() &&
                           unsigned(ny) < picture.getHeight() && texture(plain)->getPixel(nx, ny).a > 0;
                }
            }
            ASSERT_TRUE(near) << x << "," << y;
        }
    }
    outlined->disableStroke();
    EXPECT_EQ(0, inkOf(*texture(outlined), white, blue).outline) << "taken off again";

    // The shadow: the glyphs' shape in black, 3 right and 4 down (the offset is
    // y up), at half opacity (128 of 255 for full cover), under the glyphs.
    LabelTTF* shadowed = make();
    shadowed->enableShadow(Size(3, -4), 0.5f, 0.0f);
    const Image& dark = *texture(shadowed);
    const Image& bright = *texture(plain);
    int lowestCover = -1;  // rows from the top, of pixels whose shadow shows (cover 2 and more)
    int rightmostCover = -1;
    int lowestShadow = -1;
    int rightmostShadow = -1;
    int halfDark = 0;
    for (unsigned y = 0; y < dark.getHeight(); ++y) {
        for (unsigned x = 0; x < dark.getWidth(); ++x) {
            if (bright.getPixel(x, y).a >= 2) {
                lowestCover = std::max(lowestCover, int(y));
                rightmostCover = std::max(rightmostCover, int(x));
            }
            const Color4B p = dark.getPixel(x, y);
            if (p.r == 0 && p.g == 0 && p.b == 0 && p.a > 0) {
                lowestShadow = std::max(lowestShadow, int(y));
                rightmostShadow = std::max(rightmostShadow, int(x));
                halfDark += p.a == 128 ? 1 : 0;
                EXPECT_LE(p.a, 128) << x << "," << y;
            }
        }
    }
    ASSERT_GE(lowestCover, 0);
    EXPECT_EQ(lowestCover + 4, lowestShadow);
    EXPECT_EQ(rightmostCover + 3, rightmostShadow);
    EXPECT_GT(halfDark, 20) << "the glyphs' full cover at half opacity";
    EXPECT_EQ(bare.fill, inkOf(dark, white, blue).fill) << "the glyphs stay on top";

    // On screen the outline shows round the glyphs.
    m_director->getOpenGLView()->setFrameSize(60, 40);
    engine::Scene* scene = engine::Scene::create();
    LabelTTF* shown = make();
    shown->enableStroke(engine::Color3B(0, 0, 255), 2.0f);
    shown->setAnchorPoint(Vec2(0, 0));
    scene->addChild(shown);
    m_director->runWithScene(scene);
    m_director->mainLoop(1.0f / 30.0f);
    Image frame;
    ASSERT_TRUE(m_director->drawFrame(&frame));
    int blueOnScreen = 0;
    for (unsigned y = 0; y < frame.getHeight(); ++y) {
        for (unsigned x = 0; x < frame.getWidth(); ++x) {
            blueOnScreen += frame.getPixel(x, y) == blue ? 1 : 0;
        }
    }
    EXPECT_EQ(stroked.outline, blueOnScreen);
}

TEST_F(TrueTypeLabelTest, AnEditBoxShowsItsTextCentredOnItsHeightWhateverItsSize) {
    ASSERT_TRUE(TrueTypeFont::use(ZOV_TEST_FONT));
    m_director->getOpenGLView()->setFrameSize(200, 120);
    engine::Scene* scene = engine::Scene::create();
    engine::EditBox* box = engine::EditBox::create(Size(180, 30), nullptr);
    box->setFont("Helvetica", 20);
    box->setText("进度");
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(10, 10);
    scene->addChild(box);
    m_director->runWithScene(scene);
    m_director->mainLoop(1.0f / 30.0f);
    // The middle of the text's ink, in points from the frame's bottom, and its first column.
    auto ink = [&](float* middle, int* left) {
        Image frame;
        if (!m_director->drawFrame(&frame)) {
            return false;
        }
        int top = -1;
        int bottom = -1;
        *left = -1;
        for (unsigned y = 0; y < frame.getHeight(); ++y) {
            for (unsigned x = 0; x < frame.getWidth(); ++x) {
                if (frame.getPixel(x, y).r > 128) {
                    top = top < 0 ? int(y) : top;
                    bottom = int(y);
                    *left = *left < 0 ? int(x) : std::min(*left, int(x));
                }
            }
        }
        *middle = float(frame.getHeight()) - (float(top) + float(bottom) + 1.0f) / 2.0f;
        return top >= 0;
    };
    struct Case {
        float height;
    };
    for (const Case& c : {Case{30}, Case{100}, Case{44}}) {
        box->setContentSize(Size(180, c.height));
        m_director->mainLoop(1.0f / 30.0f);
        float middle = 0;
        int left = 0;
        ASSERT_TRUE(ink(&middle, &left)) << c.height;
        EXPECT_NEAR(10.0f + c.height / 2.0f, middle, 3.0f) << "the box's middle, height " << c.height;
        EXPECT_GE(left, 15) << "5 points in from the box's left edge";
        EXPECT_LE(left, 20);
    }
}

TEST_F(TrueTypeLabelTest, AMissingFontDrawsNoTextAndSaysWhichFileItWas) {
    EXPECT_FALSE(TrueTypeFont::use("/nonexistent/fonts/none.ttc"));
    EXPECT_EQ(TrueTypeFont::State::UNUSABLE, TrueTypeFont::state());
    ASSERT_EQ(1u, std::count_if(m_log.begin(), m_log.end(), [](const std::string& line) {
                  return line.find("/nonexistent/fonts/none.ttc") != std::string::npos;
              }));
    LabelTTF* label = LabelTTF::create("进度:45", "Helvetica", 20);
    EXPECT_EQ(Size(70, 20), label->getContentSize()) << "the layout stays";
    ASSERT_NE(nullptr, texture(label));
    EXPECT_EQ(-1, inkColumns(*texture(label)).first) << "no text";
    EXPECT_EQ(nullptr, TrueTypeFont::glyph('4', 20));
}

TEST_F(TrueTypeLabelTest, ACorruptFontFileNeverStopsTheLabels) {
    TempDir dir;
    std::ifstream real(ZOV_TEST_FONT, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 100000u);
    std::string flipped = font.substr(0, 200000);
    for (size_t i = 64; i < flipped.size(); i += 97) {
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.ttf", ""},
        {"text.ttf", "not a font at all"},
        {"cut.ttc", font.substr(0, 4096)},  // the directory is there, the tables are not
        {"half.ttc", font.substr(0, font.size() / 2)},
        {"flipped.ttc", flipped},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path() + c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        TrueTypeFont::use(path);
        for (const char* text : {"进度:45", "1.2K/5.0K", "\xff\xfe bad bytes"}) {
            LabelTTF* label = LabelTTF::create(text, "Helvetica", 20);
            ASSERT_NE(nullptr, label) << c.name;
            EXPECT_EQ(20.0f, label->getContentSize().height) << c.name;
        }
    }
}

TEST_F(TrueTypeLabelTest, WithoutAFontNamedLabelsKeepTheirCharacterCells) {
    EXPECT_EQ(TrueTypeFont::State::NONE, TrueTypeFont::state());
    LabelTTF* label = LabelTTF::create("a b", "Helvetica", 2);
    ASSERT_NE(nullptr, texture(label));
    EXPECT_EQ((std::vector<std::string>{"W.W", "W.W"}), fixtureRows(*texture(label)));
}

TEST_F(TrueTypeLabelTest, ALabelDrawnAgainSharesItsPictureUntilWhatItIsDrawnFromChanges) {
    // Without a font: the same text and size share one picture; another text does not.
    LabelTTF* first = LabelTTF::create("a b", "Helvetica", 2);
    LabelTTF* again = LabelTTF::create("a b", "Helvetica", 2);
    ASSERT_NE(nullptr, texture(first));
    EXPECT_EQ(first->getTexture(), again->getTexture());
    EXPECT_NE(first->getTexture(), LabelTTF::create("a c", "Helvetica", 2)->getTexture());
    EXPECT_NE(first->getTexture(), LabelTTF::create("a b", "Helvetica", 3)->getTexture());
    EXPECT_NE(first->getTexture(),
              LabelTTF::create("a b", "Helvetica", 2, Size(5, 2), engine::TextAlignment::LEFT)->getTexture());

    // With a font: the fill colour is part of the drawing; recolouring one
    // label leaves the picture the other shows as it was.
    ASSERT_TRUE(TrueTypeFont::use(ZOV_TEST_FONT));
    LabelTTF* white = LabelTTF::create("45", "Helvetica", 20);
    LabelTTF* other = LabelTTF::create("45", "Helvetica", 20);
    ASSERT_NE(nullptr, texture(white));
    EXPECT_EQ(white->getTexture(), other->getTexture());
    EXPECT_NE(first->getTexture(), white->getTexture()) << "glyphs, not the cells drawn before";
    other->setFontFillColor(engine::Color3B(255, 0, 0));
    EXPECT_NE(white->getTexture(), other->getTexture());
    auto colourOfInk = [](const Image& image) {
        for (unsigned y = 0; y < image.getHeight(); ++y) {
            for (unsigned x = 0; x < image.getWidth(); ++x) {
                if (image.getPixel(x, y).a > 0) {
                    return image.getPixel(x, y);
                }
            }
        }
        return Color4B(0, 0, 0, 0);
    };
    EXPECT_EQ(255, colourOfInk(*texture(white)).g) << "still white";
    EXPECT_EQ(0, colourOfInk(*texture(other)).g) << "red";

    // The font opened anew (it may be another file at the same path) draws anew.
    ASSERT_TRUE(TrueTypeFont::use(ZOV_TEST_FONT));
    EXPECT_NE(white->getTexture(), LabelTTF::create("45", "Helvetica", 20)->getTexture());
    TrueTypeFont::reset();
    EXPECT_EQ((std::vector<std::string>{"W.W", "W.W"}),
              fixtureRows(*texture(LabelTTF::create("a b", "Helvetica", 2))));
}
