/*
 * Draws small sprites into render textures in software and compares the resulting pixels. The
 * pictures are built from rows of letters, served through a resource hook, drawn between begin and
 * end of a target, and read back either as letter rows or as exact colour bytes. Tests that need
 * just the picture use the fixture's render helper; those that look at single bytes, blending or
 * saving drive the target themselves. The last test leaves begin and end unpaired across node
 * draws and checks that the transform levels recover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/RecordingResourceHook.h"
#include "support/TempDir.h"

using engine::Image;
using engine::Rect;
using engine::RenderTexture;
using engine::Sprite;
using engine::Vec2;

class RenderTextureTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // A corner picture: opaque red, green and blue, one transparent corner.
        m_hook.addFile("images/corners.png", fixturePng({"RG", "B."}));
        // The file utilities get a plain pointer to a member of this fixture, so the hook must be
        // taken out again before the fixture goes away.
        engine::FileUtils::getInstance()->setResourceHook(&m_hook);
    }
    void TearDown() override {
        // Cleared first, so the base class never tears down while its file utilities still point
        // at this fixture's hook.
        engine::FileUtils::getInstance()->setResourceHook(nullptr);
        EngineTestFixture::TearDown();
    }

    // Draws the sprite into a new render texture and reads it back.
    std::vector<std::string> render(engine::Node* sprite, int w, int h) {
        RenderTexture* target = RenderTexture::create(w, h);
        // Clearing to fully transparent makes untouched pixels read as dots, which sets them apart
        // from drawn ones.
        target->beginWithClear(0, 0, 0, 0);
        sprite->visit();
        target->end();
        Image* image = target->newImage();
        std::vector<std::string> rows = fixtureRows(*image);
        // The image from newImage belongs to the caller. The rows are copied out of it before it
        // is released.
        image->release();
        return rows;
    }

    RecordingResourceHook m_hook;
};

TEST_F(RenderTextureTest, ReadBackShowsTheBlittedFixtureWithItsTransparentCorner) {
    Sprite* sprite = Sprite::create("images/corners.png");
    ASSERT_NE(nullptr, sprite);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(1, 1);
    // With the anchor at its lower left corner, the 2 by 2 picture at (1, 1) fills the middle of
    // the 4 by 4 target. Its transparent corner lets the clear colour through.
    EXPECT_EQ((std::vector<std::string>{"....", ".RG.", ".B..", "...."}), render(sprite, 4, 4));
}

TEST_F(RenderTextureTest, ClearColoursAreClampedAndRoundedToBytes) {
    RenderTexture* target = RenderTexture::create(1, 1);
    // Values are clamped to the range 0 to 1 first: 2 gives 255 and -1 gives 0. Then 0.5 becomes
    // 127.5, which rounds up to 128.
    target->clear(2.0f, -1.0f, std::nanf(""), 0.5f);  // NaN clears to 0
    EXPECT_EQ(engine::Color4B(255, 0, 0, 128), target->getPixels().getPixel(0, 0));
    // These land on 10.4 and 10.6 after scaling to bytes, so the results 10 and 11 tell rounding
    // from cutting off.
    target->clear(1.0f / 255.0f * 10.4f, 1.0f / 255.0f * 10.6f, 1.0f, 1.0f);
    EXPECT_EQ(engine::Color4B(10, 11, 255, 255), target->getPixels().getPixel(0, 0));
}

TEST_F(RenderTextureTest, AnchorScaleAndFlipPlaceTexelsByNearestNeighbour) {
    struct Case {
        const char* what;
        Vec2 anchor;
        Vec2 position;
        float scale;
        bool flipX;
        bool flipY;
        std::vector<std::string> want;
    };
    // The y axis points up while rows are listed from the top, so position (0, 2) is the upper
    // half and (2, 0) the lower right. The centre anchor takes (1, 1) off the position (2, 2), and
    // scale 2 turns each texel into a block of 2 by 2.
    const Case cases[] = {
        {"centre anchor", Vec2(0.5f, 0.5f), Vec2(2, 2), 1, false, false, {"....", ".RG.", ".B..", "...."}},
        {"scale 2", Vec2(0, 0), Vec2(0, 0), 2, false, false, {"RRGG", "RRGG", "BB..", "BB.."}},
        {"flip x", Vec2(0, 0), Vec2(0, 2), 1, true, false, {"GR..", ".B..", "....", "...."}},
        {"flip y", Vec2(0, 0), Vec2(2, 0), 1, false, true, {"....", "....", "..B.", "..RG"}},
    };
    for (const Case& c : cases) {
        // A new sprite for each case, so no flip or scale carries over from the one before.
        Sprite* sprite = Sprite::create("images/corners.png");
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(c.position);
        sprite->setScale(c.scale);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(c.want, render(sprite, 4, 4)) << c.what;
    }
}

TEST_F(RenderTextureTest, ChildrenAreDrawnThroughTheirParentsTransform) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(2, 0);
    Sprite* sprite = Sprite::create("images/corners.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    parent->addChild(sprite);
    // The sprite stays at its parent's origin, so the shift by two columns comes from the parent
    // alone.
    EXPECT_EQ((std::vector<std::string>{"..RG", "..B."}), render(parent, 4, 2));
    // Drawn once, the transforms are kept: moving the parent must still move the picture.
    parent->setPosition(1, 0);
    EXPECT_EQ((std::vector<std::string>{".RG.", ".B.."}), render(parent, 4, 2));
}

TEST_F(RenderTextureTest, TintOpacityAndCustomColourModeChangeThePixels) {
    Sprite* sprite = Sprite::create("images/corners.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    RenderTexture* target = RenderTexture::create(2, 2);

    sprite->setColor(engine::Color3B(0, 255, 255));  // takes the red away
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
    // Tint multiplies channel by channel: red (255, 0, 0) times (0, 255, 255) leaves black, and
    // alpha stays 255. Green has no red to lose and is unchanged.
    EXPECT_EQ(engine::Color4B(0, 0, 0, 255), target->getPixels().getPixel(0, 0));
    EXPECT_EQ(engine::Color4B(0, 255, 0, 255), target->getPixels().getPixel(1, 0));

    // White is the neutral tint; without it the tint set above could still act on the next
    // picture.
    sprite->setColor(engine::Color3B(255, 255, 255));
    sprite->setCustomColorMode(true);
    sprite->setCustomColorPair(2, 0.2f, 0.0f);  // blue raised by 0.2
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
    // The 2 picks the blue channel and 0.2 is added to it: 0.2 times 255 is 51. Red stays at 255.
    EXPECT_EQ(engine::Color4B(255, 0, 51, 255), target->getPixels().getPixel(0, 0));

    sprite->setCustomColorMode(false);
    sprite->setOpacity(0);
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
    // At opacity 0 the sprite adds nothing, so the clear colour remains.
    EXPECT_EQ(engine::Color4B(0, 0, 0, 0), target->getPixels().getPixel(0, 0));
}

TEST_F(RenderTextureTest, HalfTransparentTexelsBlendOverWhatIsThere) {
    m_hook.addFile("half.png", fixturePng({"r"}));
    Sprite* sprite = Sprite::create("half.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    RenderTexture* target = RenderTexture::create(1, 1);
    target->beginWithClear(0, 0, 1, 1);  // opaque blue
    sprite->visit();
    target->end();
    const engine::Color4B p = target->getPixels().getPixel(0, 0);
    // The half red texel weighs 128 of 255 and what lies beneath keeps the other 127, so red is
    // 128, blue 127 and alpha adds up to 255.
    EXPECT_EQ(128, p.r);
    EXPECT_EQ(0, p.g);
    EXPECT_EQ(127, p.b);
    EXPECT_EQ(255, p.a);

    sprite->setBlendFunc(engine::BlendFunc::additive());
    target->beginWithClear(0, 0, 1, 1);
    sprite->visit();
    target->end();
    // Additive blending leaves the target at full weight: blue stays 255 and red gains 128. Alpha
    // would pass 255 and is held there.
    EXPECT_EQ(engine::Color4B(128, 0, 255, 255), target->getPixels().getPixel(0, 0));
}

TEST_F(RenderTextureTest, RotatedFrameIsTurnedBackWhenDrawn) {
    // The frame "RG/B." stored turned clockwise in the atlas: "BR/.G".
    m_hook.addFile("atlas.png", fixturePng({"BR", ".G"}));
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("atlas.png");
    // The flag true marks the frame as stored turned. Drawing has to turn it back anticlockwise,
    // which brings the atlas rows BR and .G to RG and B. again.
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(texture, Rect(0, 0, 2, 2), true, Vec2(0, 0), engine::Size(2, 2));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ((std::vector<std::string>{"RG", "B."}), render(sprite, 2, 2));
}

TEST_F(RenderTextureTest, ReadBackOrderAndTheTexturesSprite) {
    Sprite* sprite = Sprite::create("images/corners.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    RenderTexture* target = RenderTexture::create(2, 2);
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();

    // Passing false gives the bottom row first, so the same picture comes out upside down compared
    // with the default order.
    Image* glOrder = target->newImage(false);
    EXPECT_EQ((std::vector<std::string>{"B.", "RG"}), fixtureRows(*glOrder));
    glOrder->release();

    // The render texture's sprite shows what was drawn, centred on its position.
    target->setPosition(1, 1);
    // The target is drawn into a second texture made by the helper. Its sprite is 2 by 2 and
    // centred, so position (1, 1) covers that texture exactly.
    EXPECT_EQ((std::vector<std::string>{"RG", "B."}), render(target, 2, 2));
    EXPECT_EQ(engine::Size(2, 2), target->getSprite()->getContentSize());
}

TEST_F(RenderTextureTest, DrawsOutsideBeginEndLeaveNoPixelsButCountCalls) {
    Sprite* sprite = Sprite::create("images/corners.png");
    RenderTexture* target = RenderTexture::create(2, 2);
    engine::RenderContext::resetDrawCalls();
    // No target has begun, so there is nowhere for pixels to go, yet the call is still counted.
    // Tests that only count draws need no render texture.
    sprite->visit();
    EXPECT_EQ(1u, engine::RenderContext::getDrawCalls());
    EXPECT_EQ((std::vector<std::string>{"..", ".."}), fixtureRows(target->getPixels()));
    // An end without its begin is logged and otherwise does nothing the test would notice.
    target->end();
    EXPECT_TRUE(logged("end without begin"));
}

TEST_F(RenderTextureTest, ProgramPixelFunctionReplacesTheColourMultiply) {
    Sprite* sprite = Sprite::create("images/corners.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    engine::GLProgram* grey = engine::GLProgram::create("vertex", "fragment");
    // The function gets the texel and the vertex colour and ignores the second. Pure red gives
    // 0.299, and times 255 that is 76.2, stored as 76. Passing t.a through keeps the transparent
    // corner transparent.
    grey->setPixelFunction([](const engine::Color4F& t, const engine::Color4F&) {
        const float g = 0.299f * t.r + 0.587f * t.g + 0.114f * t.b;
        return engine::Color4F(g, g, g, t.a);
    });
    sprite->setShaderProgram(grey);
    sprite->setOpacity(100);  // the vertex colour takes no part
    RenderTexture* target = RenderTexture::create(2, 2);
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
    EXPECT_EQ(engine::Color4B(76, 76, 76, 255), target->getPixels().getPixel(0, 0));
    EXPECT_EQ(0, target->getPixels().getPixel(1, 1).a);
}

TEST_F(RenderTextureTest, SizesOutsideTheLimitsAreRefused) {
    EXPECT_EQ(nullptr, RenderTexture::create(0, 4));
    EXPECT_EQ(nullptr, RenderTexture::create(4, -1));
    // One past the largest side is refused just like zero or a negative one. Each refusal is a
    // null pointer, so callers have to check the result.
    EXPECT_EQ(nullptr, RenderTexture::create(int(Image::MAX_SIDE) + 1, 4));
}

TEST_F(RenderTextureTest, SavesPngBytesUnderTheWritablePathOnly) {
    TempDir dir;
    // The writable folder lies one level inside the temporary one, so a name that climbs out with
    // a single step would land where the last check looks for it.
    engine::FileUtils::getInstance()->setWritablePath(dir.path() + "writable");
    RenderTexture* target = RenderTexture::create(2, 2);
    target->beginWithClear(0, 0, 0, 0);
    Sprite* sprite = Sprite::create("images/corners.png");
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->visit();
    target->end();

    ASSERT_TRUE(target->saveToFile("shot.png"));
    std::ifstream in(dir.path() + "writable/shot.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Image saved;
    // The string returned by str() is a temporary that lives until the whole call has ended.
    // Keeping the data pointer in a variable beforehand would leave it dangling.
    ASSERT_TRUE(saved.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.str().data()),
                                        bytes.str().size()));
    EXPECT_EQ((std::vector<std::string>{"RG", "B."}), fixtureRows(saved));

    // In the last name, sub and the first step up cancel out and the second step leaves the
    // writable folder, so checking only the start of a name would miss it.
    for (const char* name : {"", "../escaped.png", "/tmp/escaped.png", "sub/../../escaped.png"}) {
        EXPECT_FALSE(target->saveToFile(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "escaped.png"));
}

namespace {
// A node whose draw runs a hook.
class Hooked : public engine::Node {
  public:
    static Hooked* create(std::function<void()> hook) {
        auto* node = new Hooked(std::move(hook));
        node->autorelease();
        return node;
    }
    void draw() override { m_hook(); }

  private:
    // Private, so nodes come only from create(), which also hands them to the autorelease pool.
    explicit Hooked(std::function<void()> hook) : m_hook(std::move(hook)) {}
    std::function<void()> m_hook;
};
}  // namespace

// A render texture begun in one node's draw and ended in another's leaves the
// transform levels unpaired: each walk's end drops or mends them (logged), so
// no level points into a walk that has ended, and the next frame starts clean.
TEST_F(RenderTextureTest, UnpairedBeginAndEndInsideAWalkLeaveNoDanglingLevel) {
    RenderTexture* target = RenderTexture::create(2, 2);
    struct Case {
        const char* what;
        bool beginBefore;  // begun before the walk and ended inside it
    };
    for (const Case c : {Case{"begun in one draw, ended in a sibling's", false},
                         Case{"begun before the walk, ended inside it and begun again", true}}) {
        // Dropped for each case, or a message logged by the first could satisfy the check in the
        // second.
        m_log.clear();
        engine::Node* root = engine::Node::create();
        root->setPosition(10, 0);
        engine::AffineTransform seenByLast;
        if (c.beginBefore) {
            target->begin();
            // Ends a level the walk did not open and then opens one that the walk has to clean up,
            // so the nesting is wrong in both directions.
            root->addChild(Hooked::create([target] {
                target->end();
                target->begin();
            }));
        } else {
            root->addChild(Hooked::create([target] { target->begin(); }));
            root->addChild(Hooked::create([target] { target->end(); }));
        }
        // This hook runs after the unpaired ones and writes to a local of the loop body by
        // reference, so the tree must not be visited again after this round.
        root->addChild(
            Hooked::create([&seenByLast] { seenByLast = engine::RenderContext::currentTransform(); }));
        root->visit();
        EXPECT_TRUE(logged("unpaired")) << c.what;
        // In the other case the target has begun again by the time the last hook runs, so the
        // root's plain offset of 10 is not expected there.
        if (!c.beginBefore) {
            EXPECT_FLOAT_EQ(10.0f, seenByLast.tx) << "the walk's own transform is back";
        }
        // Whatever a later draw sees, it reads live memory (ASan) and, once the
        // walk is over, the context holds no level of it.
        EXPECT_FLOAT_EQ(0.0f, engine::RenderContext::currentTransform().tx) << c.what;
        // The begin made inside the walk is still open. The target is shared by both cases, so it
        // is closed here.
        if (c.beginBefore) {
            target->end();
        }
        // A pop that finds a level would pass silently, so the logged message proves that none is
        // left over.
        engine::RenderContext::popTransform();
        EXPECT_TRUE(logged("popped while empty")) << c.what;
    }
}
