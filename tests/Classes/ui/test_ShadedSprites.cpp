// Shaded sprites: the grey program composited into real render textures, the
// two-picture sprite with its toast, and the CPU recolouring of the shaded
// sprite read back from its texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BYGraySprite.h"
#include "CCSpriteExtend.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTexture.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "notifymanager.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"

namespace {

// Expects four bytes per pixel, width * height * 4 in all: a 2 by 1 picture needs 8. The image is
// given only the pointer and the dimensions, so a shorter vector would be read past its end.
engine::Texture2D* textureOf(const std::vector<unsigned char>& rgba, unsigned width, unsigned height) {
    auto* image = new engine::Image();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(image->initWithRawData(rgba.data(), width, height));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // Gives up this function's own reference to the image; the texture is returned without an
    // extra retain, so callers do not release it.
    image->release();
    return texture;
}

// The pixel bytes of a sprite drawn alone into a render texture of its size.
std::vector<unsigned char> drawn(engine::Sprite* sprite, int width, int height) {
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    // With anchor and position at the origin the sprite covers the target exactly. Both settings
    // stay on the sprite after the call.
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(engine::Vec2(0, 0));
    target->begin();
    sprite->visit();
    target->end();
    engine::Image* image = target->newImage(true);
    // The bytes are copied out before the image is released, as its data goes with it.
    std::vector<unsigned char> bytes(image->getData(), image->getData() + image->getDataLen());
    image->release();
    return bytes;
}

engine::SpriteFrame* frameOf(engine::Texture2D* texture, const engine::Rect& rect) {
    return engine::SpriteFrame::create(texture, rect, false, engine::Vec2(0, 0), rect.size);
}

// Reads the image behind the sprite's texture, not a drawn result, so shader and opacity play no
// part as they do in drawn(). The sprite must have a texture that holds an image.
std::vector<unsigned char> pixelsOf(engine::Sprite* sprite) {
    const engine::Image* image = sprite->getTexture()->getImage();
    return std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen());
}

class ShadedSpritesTest : public EngineTestFixture {
  protected:
    void TearDown() override {
        // The toast manager is a singleton; destroying it here keeps waiting toasts from reaching
        // the next test, and it goes before the engine does.
        notifymanager::destroyInstance();
        EngineTestFixture::TearDown();
    }
};

TEST_F(ShadedSpritesTest, TheGreyProgramIsTheRecordedFragmentProgramWithItsAttributes) {
    engine::GLProgram* program = ui::createGreyProgram();
    ASSERT_NE(nullptr, program);
    const std::string& fragment = program->getFragmentSource();
    // Each search starts where the last match ended, so the lines must appear in the recorded
    // order and a repeated line cannot be matched twice at the same place.
    size_t at = 0;
    for (const char* line : ui::kGreyFragmentLines) {
        const size_t found = fragment.find(line, at);
        ASSERT_NE(std::string::npos, found) << line;
        at = found + std::string(line).size();
    }
    // The loop only compares the program with the table. These two checks pin entries of the table
    // itself, at index 0 and index 10.
    EXPECT_EQ("#ifdef GL_ES", std::string(ui::kGreyFragmentLines[0]));
    EXPECT_EQ("gl_FragColor = vec4(grey, grey, grey, col.a);", std::string(ui::kGreyFragmentLines[10]));
    EXPECT_EQ(0, program->getAttribute("a_position"));
    EXPECT_EQ(1, program->getAttribute("a_color"));
    EXPECT_EQ(2, program->getAttribute("a_texCoord"));
    EXPECT_TRUE(program->isLinked());
    EXPECT_EQ(1u, program->getUniformUpdateCount());
}

TEST_F(ShadedSpritesTest, AGreySpriteDrawsLuminanceWithTheTexelsAlphaWhateverItsOpacity) {
    // Two red texels that differ only in alpha, 255 and 128, so that colour and alpha can be
    // judged apart.
    engine::Texture2D* texture = textureOf({255, 0, 0, 255, 255, 0, 0, 128}, 2, 1);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frameOf(texture, engine::Rect(0, 0, 2, 1)),
                                                            "reds.png");
    BYGraySprite* grey = BYGraySprite::createWithSpFrame("reds.png");
    ASSERT_NE(nullptr, grey);
    // The same numbers are expected at both opacities: a program that multiplied by the opacity
    // would give darker or more transparent pixels at 100.
    for (uint8_t opacity : {uint8_t(255), uint8_t(100)}) {
        grey->setOpacity(opacity);
        const std::vector<unsigned char> out = drawn(grey, 2, 1);
        // Pure red comes out as 76 in all three channels, in line with the usual luminance weight
        // of 0.299 for red: 0.299 * 255 is about 76.2.
        EXPECT_EQ(76, out[0]) << "opacity " << int(opacity);
        EXPECT_EQ(76, out[1]);
        EXPECT_EQ(76, out[2]);
        EXPECT_EQ(255, out[3]);
        // Byte 7 is the alpha of the second texel (1 * 4 + 3). One step of tolerance allows for
        // rounding while drawing.
        EXPECT_NEAR(128, out[7], 1) << "the half-transparent texel keeps its alpha";
    }
    // An unknown name gives null from both factories, so callers have to check the result.
    EXPECT_EQ(nullptr, BYGraySprite::createWithSpFrame("absent.png"));
    EXPECT_EQ(nullptr, BYGraySprite::create("absent.png"));
}

TEST_F(ShadedSpritesTest, SwitchStateSpriteShowsStoredPicturesAndNamesMissingOnes) {
    engine::Texture2D* texture = textureOf(std::vector<unsigned char>(4 * 4 * 4, 255), 4, 4);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Both pictures share one texture and differ only in their rectangle, so getTextureRect()
    // tells which of them is shown.
    cache->addSpriteFrame(frameOf(texture, engine::Rect(0, 0, 2, 2)), "on.png");
    cache->addSpriteFrame(frameOf(texture, engine::Rect(2, 2, 2, 2)), "off.png");

    SwitchStateSprite* sprite = new SwitchStateSprite();
    ASSERT_TRUE(sprite->init());
    sprite->autorelease();
    sprite->initWithPic("", "off.png");
    EXPECT_EQ(SPRITE_STATE_FIRST, sprite->getState());
    EXPECT_EQ(nullptr, sprite->getTexture()) << "an empty first name shows nothing";
    sprite->initWithPic("on.png", "");
    EXPECT_EQ(engine::Rect(0, 0, 2, 2), sprite->getTextureRect());
    // The second name stored last was empty, so the change is refused and the state stays as it
    // was, not just the picture.
    sprite->set_state(SPRITE_STATE_SECOND);
    EXPECT_EQ(SPRITE_STATE_FIRST, sprite->getState()) << "no second picture stored";
    sprite->initWithPic("on.png", "off.png");
    sprite->set_state(SPRITE_STATE_SECOND);
    EXPECT_EQ(SPRITE_STATE_SECOND, sprite->getState());
    EXPECT_EQ(engine::Rect(2, 2, 2, 2), sprite->getTextureRect());
    // Entered from the second state, so the rectangle kept is that of off.png; grey has no picture
    // of its own.
    sprite->set_state(SPRITE_STATE_GREY);
    EXPECT_EQ(SPRITE_STATE_GREY, sprite->getState());
    EXPECT_EQ(engine::Rect(2, 2, 2, 2), sprite->getTextureRect()) << "grey keeps the picture";
    // A value that is none of the known states is ignored, leaving grey in force.
    sprite->set_state(9);
    EXPECT_EQ(SPRITE_STATE_GREY, sprite->getState());

    sprite->displayWithPic("");
    EXPECT_TRUE(notifymanager::instance()->waiting().empty());
    // The name holds a format mark on purpose: if it were used as a format string, the toast would
    // not show it letter for letter. The picture shown before must remain.
    sprite->displayWithPic("missing%s.png");
    const std::vector<notifymanager::MessageInfo> toasts = notifymanager::instance()->waiting();
    ASSERT_EQ(1u, toasts.size());
    EXPECT_EQ("missing%s.png", toasts[0].text) << "the name is the text, never a format";
    EXPECT_EQ(notifymanager::Notify4, toasts[0].type);
    EXPECT_EQ(engine::Rect(2, 2, 2, 2), sprite->getTextureRect());

    SwitchStateSprite* greyFromStart = new SwitchStateSprite();
    // Sets the state before there is any texture, so the shader can only be installed later, by
    // initWithTexture().
    greyFromStart->set_state(SPRITE_STATE_GREY);
    ASSERT_TRUE(greyFromStart->initWithTexture(texture, engine::Rect(0, 0, 4, 4), false));
    EXPECT_NE(nullptr, greyFromStart->getShaderProgram()) << "a texture init in the grey state installs it";
    // Never put in the autorelease pool, unlike the first sprite, so it is released by hand.
    greyFromStart->release();
}

TEST_F(ShadedSpritesTest, RecolouringPairsEachChannelWithItsOwnAndHoldsTheRange) {
    struct Case {
        std::vector<unsigned char> pixel;
        engine::Color3B light;
        float level;
        std::vector<unsigned char> expected;
    };
    // In the first row, 10 goes half way to 100 and gives 55, and 30 gives 65, while 200 is
    // already brighter than the light and stays. In the row with level 2, twice the way from 200
    // to 255 would be 310, which is held at 255. The level -2 row ends at 0 instead of wrapping
    // round in an unsigned byte. Alpha is unchanged in every row.
    const std::vector<Case> cases = {
        {{10, 200, 30, 255}, engine::Color3B(100, 100, 100), 0.5f, {55, 200, 65, 255}},
        {{10, 200, 30, 255}, engine::Color3B(255, 255, 255), 1.0f, {255, 255, 255, 255}},
        {{10, 200, 30, 255}, engine::Color3B(0, 0, 0), -1.0f, {0, 0, 0, 255}},
        {{0, 0, 0, 255}, engine::Color3B(255, 0, 0), 1.0f, {255, 0, 0, 255}},
        {{200, 10, 0, 255}, engine::Color3B(255, 0, 0), 2.0f, {255, 10, 0, 255}},
        {{100, 100, 100, 255}, engine::Color3B(40, 40, 40), -2.0f, {0, 0, 0, 255}},
        {{200, 200, 200, 128}, engine::Color3B(0, 0, 0), 0.5f, {100, 100, 100, 128}},
    };
    for (const Case& c : cases) {
        // The pixel is changed in place, so each case works on a copy of its row.
        std::vector<unsigned char> pixel = c.pixel;
        CCSpriteExtend::recolourPixel(pixel.data(), c.light, c.level);
        EXPECT_EQ(c.expected, pixel) << "level " << c.level;
    }
}

TEST_F(ShadedSpritesTest, ShadedSpriteRecoloursFromItsSnapshotAndNeverAccumulates) {
    CCSpriteExtend* sprite = CCSpriteExtend::create();
    sprite->setLightColor(engine::Color3B(100, 100, 100));
    EXPECT_EQ(nullptr, sprite->getTexture()) << "before a texture the colour is only stored";
    engine::Texture2D* texture = textureOf({10, 200, 30, 255, 0, 0, 0, 255}, 2, 1);
    sprite->setTexture(texture);
    // Comparing pointers shows that level 0 makes no new texture at all, although a light colour
    // is already set.
    EXPECT_EQ(texture, sprite->getTexture()) << "level 0 shows the unchanged texture";
    sprite->setColorLevel(0.5f);
    ASSERT_NE(texture, sprite->getTexture());
    std::vector<unsigned char> out = pixelsOf(sprite);
    ASSERT_EQ(8u, out.size());
    // The first texel is the pixel of the first recolouring case, with the same results. The
    // second starts at 0 and goes half way to 100, hence 50.
    EXPECT_NEAR(55, out[0], 1);
    EXPECT_NEAR(200, out[1], 1);
    EXPECT_NEAR(65, out[2], 1);
    EXPECT_EQ(255, out[3]);
    EXPECT_NEAR(50, out[4], 1);
    // The source must be the stored original: starting from the last result, 55 would move half
    // way to 100 again and reach about 77.
    sprite->setColorLevel(0.5f);
    EXPECT_NEAR(55, pixelsOf(sprite)[0], 1) << "the same level again gives the same picture";
    sprite->setLightColor(engine::Color3B(255, 0, 0));
    // Checks the black texel after a change of light as well: full level turns it to exactly the
    // light, 255, 0, 0.
    sprite->setColorLevel(1.0f);
    out = pixelsOf(sprite);
    EXPECT_EQ(255, out[4]);
    EXPECT_EQ(0, out[5]);
    EXPECT_EQ(0, out[6]);
    // Going back to level 0 restores the very texture that was set, which is possible only because
    // recolouring never wrote into it.
    sprite->setColorLevel(0.0f);
    EXPECT_EQ(texture, sprite->getTexture());
    EXPECT_EQ(texture, sprite->getCacheTexture());
}

}  // namespace
