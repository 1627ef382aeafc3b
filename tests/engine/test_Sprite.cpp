/*
 * Builds sprites, batch nodes, nine-slice sprites and progress timers from tiny images held in
 * memory, then checks their geometry, their draw calls and the pixels they produce. The fixture
 * serves these images through a resource hook, which has to be installed before the frame list is
 * loaded and detached before it is destroyed. render() draws a node into an off-screen target and
 * returns its pixels as rows of letters, top row first, the same notation the source images are
 * written in. Frames from the list serve for rectangles and sizes, and the small letter images for
 * pixel checks.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/ProgressTo.h"
#include "engine/nodes/Scene.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/RecordingResourceHook.h"

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {
// Read as binary so the bytes reach the hook unchanged. A file that cannot be opened gives an
// empty string.
std::string readFixture(const char* name) {
    std::ifstream in(std::string(ZOV_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A plain white picture will do for the frame sheet, because the tests look at its frames'
// rectangles and draw calls and never at its pixels.
std::string solidPng(unsigned w, unsigned h) {
    engine::Image image;
    image.initWithColor(w, h, engine::Color4B(255, 255, 255, 255));
    std::string png;
    image.encodePng(&png);
    return png;
}

// Visits the node directly, without a scene. Callers set the anchor to (0, 0) first, as a sprite
// anchored at its centre would lie partly outside the target.
std::vector<std::string> render(engine::Node* node, int w, int h) {
    engine::RenderTexture* target = engine::RenderTexture::create(w, h);
    // Clears to transparent, so pixels the node does not touch come back as dots.
    target->beginWithClear(0, 0, 0, 0);
    node->visit();
    target->end();
    return fixtureRows(target->getPixels());
}
}  // namespace

class SpriteTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_hook.addFile("images/ui_frames.plist", readFixture("ui_frames.plist"));
        m_hook.addFile("images/ui_frames.png", solidPng(256, 128));
        m_hook.addFile("images/corners.png", fixturePng({"RG", "B."}));
        // A frame with a red 1-pixel border and a green centre.
        m_hook.addFile("images/frame.png", fixturePng({"RRR", "RGR", "RRR"}));
        // Has to come before the frame list is loaded, since both the list and its picture exist
        // just in the hook.
        engine::FileUtils::getInstance()->setResourceHook(&m_hook);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/ui_frames.plist");
    }
    void TearDown() override {
        // FileUtils is shared and holds a plain pointer to m_hook, a member that dies with the
        // fixture.
        engine::FileUtils::getInstance()->setResourceHook(nullptr);
        EngineTestFixture::TearDown();
    }
    RecordingResourceHook m_hook;
};

TEST_F(SpriteTest, SpriteFromPlistFrameHasTheFramesRectangleAndSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("btn_ok.png");
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(Rect(2, 4, 96, 40), sprite->getTextureRect());
    // The content size is that of the untrimmed picture, 100 x 42, although 96 x 40 of it is
    // stored in the sheet.
    EXPECT_EQ(Size(100, 42), sprite->getContentSize());
    // Trimmed: centred in the source size, moved by the offset.
    EXPECT_EQ(Vec2(3, 0), sprite->getOffsetPosition());
    EXPECT_FALSE(sprite->isTextureRectRotated());
    EXPECT_EQ(Vec2(0.5f, 0.5f), sprite->getAnchorPoint());

    Sprite* rotated = Sprite::createWithSpriteFrameName("icon_gold.png");
    ASSERT_NE(nullptr, rotated);
    EXPECT_TRUE(rotated->isTextureRectRotated());
    EXPECT_EQ(Size(32, 30), rotated->getContentSize());
    EXPECT_EQ(rotated->getTexture(), sprite->getTexture());
}

TEST_F(SpriteTest, MissingFrameGivesNullAndTheSpriteKeepsItsPicture) {
    EXPECT_EQ(nullptr, Sprite::createWithSpriteFrameName("nope.png"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("btn_ok.png");
    // A missing name returns false, and a null frame is ignored; either way the rectangle and size
    // of the previous picture stay.
    EXPECT_FALSE(sprite->setDisplayFrameWithName("nope.png"));
    EXPECT_EQ(Rect(2, 4, 96, 40), sprite->getTextureRect());
    sprite->setDisplayFrame(nullptr);
    EXPECT_EQ(Size(100, 42), sprite->getContentSize());
    EXPECT_TRUE(logged("sprite frame nope.png not found"));

    ASSERT_TRUE(sprite->setDisplayFrameWithName("icon_gold.png"));
    EXPECT_EQ(Rect(100, 4, 32, 30), sprite->getTextureRect());
    EXPECT_TRUE(
        sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame("icon_gold.png")));
    // The frame handed out describes what is shown now, including the rotation, and not the frame
    // the sprite was created with.
    engine::SpriteFrame* shown = sprite->displayFrame();
    EXPECT_EQ(Rect(100, 4, 32, 30), shown->getRect());
    EXPECT_TRUE(shown->isRotated());
}

TEST_F(SpriteTest, SpritesFromFilesAndTextureRectangles) {
    Sprite* whole = Sprite::create("images/corners.png");
    ASSERT_NE(nullptr, whole);
    EXPECT_EQ(Size(2, 2), whole->getContentSize());
    EXPECT_EQ(nullptr, Sprite::create("images/none.png"));

    // Texture rectangles count from the top left: x = 1 with width 1 is the right column of the
    // picture, green above transparent.
    Sprite* part = Sprite::create("images/corners.png", Rect(1, 0, 1, 2));
    ASSERT_NE(nullptr, part);
    EXPECT_EQ(Size(1, 2), part->getContentSize());
    part->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ((std::vector<std::string>{"G", "."}), render(part, 1, 2));

    part->setTextureRect(Rect(0, 1, 2, 1));
    EXPECT_EQ((std::vector<std::string>{"B."}), render(part, 2, 1));
}

// Rectangles from frame lists or scripts may be absurd; they draw nothing
// instead of overflowing the texel arithmetic.
TEST_F(SpriteTest, AbsurdTextureRectanglesDrawNothing) {
    Sprite* sprite = Sprite::create("images/corners.png");
    ASSERT_NE(nullptr, sprite);
    sprite->setAnchorPoint(Vec2(0, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 3e9 is beyond the 2147483647 a signed 32-bit integer can hold, and NaN has no integer value
    // at all. Both must be caught before any conversion to texels, in the origin as well as in the
    // size.
    for (const Rect& rect : {Rect(0, 0, 3e9f, 2), Rect(0, 0, 2, 3e9f), Rect(3e9f, 0, 2, 2),
                             Rect(0, -3e9f, 2, 2), Rect(0, 0, nan, 2), Rect(nan, 0, 2, 2)}) {
        // The size is passed on its own, so the sprite still covers the whole 2 x 2 target and an
        // empty result comes from the rectangle alone.
        sprite->setTextureRect(rect, false, Size(2, 2));
        EXPECT_EQ((std::vector<std::string>{"..", ".."}), render(sprite, 2, 2))
            << rect.origin.x << "," << rect.origin.y << " " << rect.size.width << "x" << rect.size.height;
    }
    // A usable rectangle brings the picture back, so the bad ones left nothing behind in the
    // sprite.
    sprite->setTextureRect(Rect(0, 0, 2, 2), false, Size(2, 2));
    EXPECT_EQ((std::vector<std::string>{"RG", "B."}), render(sprite, 2, 2));
}

TEST_F(SpriteTest, BatchNodeTakesOnlySpritesOfItsTextureAndDrawsOnce) {
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("images/ui_frames.png");
    ASSERT_NE(nullptr, batch);
    Sprite* a = Sprite::createWithSpriteFrameName("btn_ok.png");
    Sprite* b = Sprite::createWithSpriteFrameName("icon_gold.png");
    Sprite* other = Sprite::create("images/corners.png");
    batch->addChild(a);
    batch->addChild(b, 1, 7);
    // This sprite has another texture, so the batch logs a message and refuses it; it stays
    // without a batch node.
    batch->addChild(other);
    EXPECT_EQ(2u, batch->getChildrenCount());
    EXPECT_EQ(batch, a->getBatchNode());
    EXPECT_EQ(nullptr, other->getBatchNode());
    EXPECT_TRUE(logged("only sprites of its texture"));

    // The counter is shared by all drawing, so it is reset right before the visit to be measured.
    engine::RenderContext::resetDrawCalls();
    batch->visit();
    // Two sprites, one call: the batch draws its children together.
    EXPECT_EQ(1u, engine::RenderContext::getDrawCalls());

    // Once out of the batch the sprite has to forget it, or it would no longer draw itself when
    // visited.
    a->removeFromParent();
    EXPECT_EQ(nullptr, a->getBatchNode());
    engine::RenderContext::resetDrawCalls();
    a->visit();
    EXPECT_EQ(1u, engine::RenderContext::getDrawCalls());
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    engine::Scale9Sprite* nine =
        engine::Scale9Sprite::create("images/frame.png", Rect(0, 0, 3, 3), Rect(1, 1, 1, 1));
    ASSERT_NE(nullptr, nine);
    EXPECT_EQ(Size(3, 3), nine->getOriginalSize());
    EXPECT_EQ(Size(3, 3), nine->getPreferredSize());
    // The 1 pixel corners keep their size, which leaves 5 - 2 = 3 by 4 - 2 = 2 pixels for the
    // green centre. That is the three G in each of the two middle rows.
    nine->setPreferredSize(Size(5, 4));
    EXPECT_EQ(Size(5, 4), nine->getContentSize());
    EXPECT_EQ(9u, nine->slices().size());
    nine->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ((std::vector<std::string>{"RRRRR", "RGGGR", "RGGGR", "RRRRR"}), render(nine, 5, 4));

    EXPECT_EQ(1.0f, nine->getInsetLeft());
    EXPECT_EQ(1.0f, nine->getInsetBottom());

    // Zero insets: the middle third.
    engine::Scale9Sprite* plain = engine::Scale9Sprite::create("images/frame.png");
    // A third of the 3 pixel picture is 1, the same inset as given by hand above.
    EXPECT_EQ(1.0f, plain->getInsetRight());
    EXPECT_EQ(nullptr, engine::Scale9Sprite::createWithSpriteFrameName("nope.png"));
    engine::Scale9Sprite* framed = engine::Scale9Sprite::createWithSpriteFrameName("btn_ok.png");
    ASSERT_NE(nullptr, framed);
    // A nine-slice takes the trimmed 96 x 40 rectangle as its size, unlike a plain sprite of this
    // frame, which reports 100 x 42.
    EXPECT_EQ(Size(96, 40), framed->getPreferredSize());
    // Null is refused, and the old frame and its size stay in use.
    EXPECT_FALSE(framed->setSpriteFrame(nullptr));
    EXPECT_EQ(Size(96, 40), framed->getOriginalSize());
}

TEST_F(SpriteTest, ProgressBarShowsThePartFromTheMidpoint) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(Sprite::create("images/frame.png"));
    ASSERT_NE(nullptr, bar);
    bar->setType(engine::ProgressTimer::Type::BAR);
    // The bar grows from the midpoint, here the left edge. The change rate (1, 0) lets just the
    // width follow the percentage, so the height is full even at 0. Rectangles are in fractions of
    // the picture.
    bar->setMidpoint(Vec2(0, 1));
    bar->setBarChangeRate(Vec2(1, 0));
    struct Case {
        float percentage;
        Rect want;
    };
    for (const Case& c : {Case{0, Rect(0, 0, 0, 1)}, Case{50, Rect(0, 0, 0.5f, 1)},
                          Case{100, Rect(0, 0, 1, 1)}, Case{150, Rect(0, 0, 1, 1)}}) {
        bar->setPercentage(c.percentage);
        EXPECT_EQ(c.want, bar->getBarRect()) << c.percentage;
    }
    // Percentages are held within 0 to 100 from both sides: -5 is stored as 0, and 150 above gave
    // the full bar.
    bar->setPercentage(-5);
    EXPECT_EQ(0.0f, bar->getPercentage());

    bar->setMidpoint(Vec2(-1, 2));
    // Each coordinate is limited to 0 to 1, so (-1, 2) becomes (0, 1).
    EXPECT_EQ(Vec2(0, 1), bar->getMidpoint());
    // 67 % of 3 pixels is 2.01, so the first two columns are drawn and the third stays empty.
    bar->setPercentage(67);
    bar->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ((std::vector<std::string>{"RR.", "RG.", "RR."}), render(bar, 3, 3));
}

TEST_F(SpriteTest, RadialProgressSweepsClockwiseFromTwelve) {
    engine::ProgressTimer* radial = engine::ProgressTimer::create(Sprite::create("images/frame.png"));
    radial->setType(engine::ProgressTimer::Type::RADIAL);
    radial->setPercentage(25);  // the top-right quarter
    // isShown takes fractions of the picture with y pointing up, so (0.9, 0.9) is near the top
    // right corner.
    EXPECT_TRUE(radial->isShown(0.9f, 0.9f));
    EXPECT_FALSE(radial->isShown(0.1f, 0.9f));
    EXPECT_FALSE(radial->isShown(0.9f, 0.1f));
    // Reversed, the same 25 % sweeps the other way from twelve and covers the top left quarter.
    radial->setReverseDirection(true);
    EXPECT_TRUE(radial->isShown(0.1f, 0.9f));
    EXPECT_FALSE(radial->isShown(0.9f, 0.9f));
}

TEST_F(SpriteTest, ProgressActionsMoveThePercentageOverTheirDuration) {
    engine::Scene* scene = engine::Scene::create();
    m_director->runWithScene(scene);
    m_director->advance(1.0 / 60.0);
    engine::ProgressTimer* bar = engine::ProgressTimer::create(Sprite::create("images/frame.png"));
    scene->addChild(bar);
    bar->setPercentage(20);
    // Starts from the current 20, so half way through it stands at 20 + 40 / 2 = 40. The tolerance
    // of 1 covers a frame more or less, as 1/60 s moves it by about 0.67.
    bar->runAction(engine::ProgressTo::create(1.0f, 60));
    m_director->advance(0.5);
    EXPECT_NEAR(40.0f, bar->getPercentage(), 1.0f);
    // 1.1 s in all is past the end of the action, which must stop exactly on 60 and not run on.
    m_director->advance(0.6);
    EXPECT_EQ(60.0f, bar->getPercentage());

    // Sets its own start of 100, whatever the bar shows, and ends on 0.
    bar->runAction(engine::ProgressFromTo::create(0.5f, 100, 0));
    m_director->advance(1.0);
    EXPECT_EQ(0.0f, bar->getPercentage());

    // Any other target is left alone.
    Sprite* plain = Sprite::create("images/frame.png");
    scene->addChild(plain);
    // A plain sprite has no percentage, so the action just runs out its time and is removed.
    plain->runAction(engine::ProgressTo::create(0.1f, 50));
    m_director->advance(0.2);
    EXPECT_EQ(0u, plain->getNumberOfRunningActions());
}
