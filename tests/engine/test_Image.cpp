/*
 * Checks that pictures survive encoding and decoding, that bad input leaves an empty image and a
 * log line, and that textures are built and reloaded from such data. Small pictures are written as
 * rows of letters, one letter a pixel, which the fixture helpers turn into PNG bytes and back for
 * comparison. The later tests go from a single image to a texture and then to the texture cache,
 * whose files come from a recording hook that must be taken off again before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/RecordingResourceHook.h"

using engine::Color4B;
using engine::Image;

class ImageTest : public EngineTestFixture {};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    const std::vector<std::string> rows = {"RG.", "Br.", "WKR"};
    const std::string png = fixturePng(rows);
    Image image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    EXPECT_EQ(3u, image.getWidth());
    EXPECT_EQ(3u, image.getHeight());
    // Reading the picture back as letters compares all nine pixels at once, including the clear
    // and the half-transparent ones.
    EXPECT_EQ(rows, fixtureRows(image));
    // The middle letter is a lower-case r, which the fixture writes as red with alpha 128. An
    // alpha that was dropped or multiplied into the colour would show here.
    EXPECT_EQ(Color4B(255, 0, 0, 128), image.getPixel(1, 1));
    EXPECT_EQ(Color4B(0, 0, 0, 0), image.getPixel(3, 0));  // outside
}

TEST_F(ImageTest, BadBytesAreRefusedAndLogged) {
    const std::string png = fixturePng({"RR", "RR"});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases get further into the format one by one: no bytes, a foreign signature, the 8
    // signature bytes of a PNG with nothing behind them, and a file cut in half.
    const Case cases[] = {
        {"empty", ""},
        {"not a png", "GIF89a not a png at all"},
        {"signature only", png.substr(0, 8)},
        {"truncated", png.substr(0, png.size() / 2)},
    };
    for (const Case& c : cases) {
        Image image;
        EXPECT_FALSE(
            image.initWithImageData(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()))
            << c.what;
        EXPECT_TRUE(image.isEmpty()) << c.what;
    }
    EXPECT_TRUE(logged("image not decoded"));
}

TEST_F(ImageTest, RawDataOutsideTheLimitsIsRefused) {
    const unsigned char pixel[4] = {1, 2, 3, 4};
    Image image;
    EXPECT_FALSE(image.initWithRawData(pixel, 0, 1));
    EXPECT_FALSE(image.initWithRawData(nullptr, 1, 1));
    EXPECT_FALSE(image.initWithColor(Image::MAX_SIDE + 1, 1, Color4B()));
    // The same image takes good data after three refusals, so a refused call must not leave it
    // unusable.
    ASSERT_TRUE(image.initWithRawData(pixel, 1, 1));
    EXPECT_EQ(Color4B(1, 2, 3, 4), image.getPixel(0, 0));
}

TEST_F(ImageTest, TextureDecodesPngAndKeepsFileSize) {
    const std::string png = fixturePng({"RGB.", "RGB."});
    engine::Texture2D* texture =
        engine::Texture2D::create("a.png", reinterpret_cast<const unsigned char*>(png.data()), png.size());
    ASSERT_TRUE(texture->hasPixels());
    EXPECT_EQ(4u, texture->getPixelsWide());
    EXPECT_EQ(2u, texture->getPixelsHigh());
    // The data size is that of the encoded file, not of the decoded pixels, which would be 4 x 2 x
    // 4 = 32 bytes.
    EXPECT_EQ(png.size(), texture->getDataSize());
    EXPECT_EQ(engine::Size(4, 2), texture->getContentSize());

    const std::string text = "plain text";
    engine::Texture2D* other =
        engine::Texture2D::create("b.txt", reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // Bytes that are no picture still give a texture object, one without pixels and with width 0;
    // callers have to ask hasPixels rather than test for null.
    EXPECT_FALSE(other->hasPixels());
    EXPECT_EQ(0u, other->getPixelsWide());
}

TEST_F(ImageTest, CacheReloadsFilesAndKeepsTexturesMadeFromPixels) {
    RecordingResourceHook hook;
    hook.addFile("a.png", fixturePng({"R"}));
    engine::FileUtils::getInstance()->setResourceHook(&hook);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* file = cache->addImage("a.png");
    Image* pixels = fixtureImage({"GG"});
    engine::Texture2D* made = cache->addUIImage(pixels, "made");
    pixels->release();
    ASSERT_NE(nullptr, made);
    // With a key that is already cached the image is not needed, so null is accepted and the first
    // texture comes back.
    EXPECT_EQ(made, cache->addUIImage(nullptr, "made"));  // the cached entry

    hook.addFile("a.png", fixturePng({"BB", "BB"}));
    // Only the texture that has a file behind it can be read again, hence 1 and not 2. It is
    // reloaded in place: the old pointer now reports a width of 2 where it was 1.
    EXPECT_EQ(1u, cache->reloadAllTextures());
    EXPECT_EQ(2u, file->getPixelsWide());
    EXPECT_EQ(1u, file->getReloadCount());
    EXPECT_EQ(2u, made->getPixelsWide());

    cache->removeTexture(made);
    EXPECT_EQ(nullptr, cache->textureForKey("made"));
    // The hook lives on this test's stack, so the file utilities must let go of it before the test
    // returns.
    engine::FileUtils::getInstance()->setResourceHook(nullptr);
}

// A JPEG is lossy: channels come back close to what was written, opaque.
TEST_F(ImageTest, JpegRoundTripKeepsTheColoursAndDropsAlpha) {
    Image image;
    ASSERT_TRUE(image.initWithColor(16, 8, Color4B(200, 40, 30, 100)));
    // The right half becomes blue. The samples below, at x = 2 and x = 13, lie well away from the
    // seam at x = 8, where lossy coding mixes the two colours.
    for (unsigned x = 8; x < 16; ++x) {
        for (unsigned y = 0; y < 8; ++y) {
            image.setPixel(x, y, Color4B(20, 30, 220, 255));
        }
    }
    std::string jpeg;
    ASSERT_TRUE(image.encodeJpeg(&jpeg));
    ASSERT_TRUE(Image::isJpegData(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size()));
    Image back;
    ASSERT_TRUE(back.initWithImageData(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size()));
    EXPECT_EQ(16u, back.getWidth());
    EXPECT_EQ(8u, back.getHeight());
    // Each colour channel may be off by up to 11, but alpha must match exactly: the picture goes
    // in with alpha 100 and has to come back with 255.
    const auto near = [](const Color4B& a, const Color4B& b) {
        return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12 && a.a == b.a;
    };
    EXPECT_TRUE(near(back.getPixel(2, 3), Color4B(200, 40, 30, 255)));
    EXPECT_TRUE(near(back.getPixel(13, 3), Color4B(20, 30, 220, 255)));

    std::string lower;
    ASSERT_TRUE(image.encodeJpeg(&lower, 10));
    EXPECT_LT(lower.size(), jpeg.size()) << "the quality is the one asked for";
    EXPECT_FALSE(Image().encodeJpeg(&jpeg)) << "an empty picture";
}

TEST_F(ImageTest, BadJpegBytesAreRefusedAndLogged) {
    Image image;
    ASSERT_TRUE(image.initWithColor(8, 8, Color4B(1, 2, 3, 255)));
    std::string jpeg;
    ASSERT_TRUE(image.encodeJpeg(&jpeg));
    std::string huge = jpeg;
    // The frame header's height and width (big-endian) past the size limit.
    const size_t sof = huge.find("\xFF\xC0", 2);
    ASSERT_NE(sof, std::string::npos);
    huge[sof + 5] = '\x7F';
    huge[sof + 6] = '\xFF';
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"marker only", jpeg.substr(0, 3)},
        {"header cut", jpeg.substr(0, 40)},
        {"too high", huge},
    };
    for (const Case& c : cases) {
        Image decoded;
        EXPECT_FALSE(
            decoded.initWithImageData(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()))
            << c.what;
        EXPECT_TRUE(decoded.isEmpty()) << c.what;
    }
    EXPECT_TRUE(logged("image not decoded"));
}
