/*
 * Checks how frame lists become named sprite frames that share a texture, and how frames and
 * textures are dropped again. A hook serves the lists and pictures from memory, so a test can
 * count what was asked for and swap a file between two loads. The pictures are bare PNG headers,
 * which is enough because sizes and names are compared here, not pixels. Both caches are
 * singletons, and the hook has to be in place before a test loads through them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTestFixture.h"
#include "support/RecordingResourceHook.h"

using engine::Rect;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::TextureCache;

namespace {
// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string without a failure here; it shows up later, when adding the empty list returns false.
std::string readFixture(const char* name) {
    std::ifstream in(std::string(ZOV_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The head of a PNG file: signature and IHDR with the given size.
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The length has to be given: the literal starts with zero bytes, so a string built from the
    // pointer alone would be empty. Those four bytes are the length of the IHDR data, 13: two
    // sizes of 4 bytes and the 5 bytes added last.
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height}) {
        // PNG stores numbers with the high byte first, so a width of 256 is written as 00 00 01
        // 00.
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<char>((v >> shift) & 0xff));
        }
    }
    // Bit depth 8 and colour type 6 (RGBA), then the default compression, filter and interlace
    // methods. No checksum and no image data follow.
    png += std::string("\x08\x06\0\0\0", 5);
    return png;
}
}  // namespace

class SpriteFrameCacheTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_hook.addFile("images/ui_frames.plist", readFixture("ui_frames.plist"));
        m_hook.addFile("images/ui_frames.png", pngHeader(256, 128));
        m_hook.addFile("legacy_frames.plist", readFixture("legacy_frames.plist"));
        m_hook.addFile("legacy_frames.png", pngHeader(64, 64));
        // FileUtils gets the address of a member, so the hook must be taken out again before the
        // fixture object is destroyed.
        engine::FileUtils::getInstance()->setResourceHook(&m_hook);
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setResourceHook(nullptr);
        EngineTestFixture::TearDown();
    }
    RecordingResourceHook m_hook;
};

TEST_F(SpriteFrameCacheTest, FrameListGivesItsFramesByName) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/ui_frames.plist"));
    EXPECT_EQ(2u, cache->getSpriteFrameCount());

    SpriteFrame* ok = cache->spriteFrameByName("btn_ok.png");
    ASSERT_NE(nullptr, ok);
    // The rectangle is the area inside the texture; the original size further down is 4 wider and
    // 2 higher, and the offset goes with that difference.
    EXPECT_EQ(Rect(2, 4, 96, 40), ok->getRect());
    EXPECT_EQ(engine::Vec2(1, -1), ok->getOffset());
    EXPECT_EQ(engine::Size(100, 42), ok->getOriginalSize());
    EXPECT_FALSE(ok->isRotated());
    ASSERT_NE(nullptr, ok->getTexture());
    EXPECT_EQ("images/ui_frames.png", ok->getTexture()->getPath());
    // These sizes can only come from the header the hook served, as the file has no pixels to
    // decode.
    EXPECT_EQ(256u, ok->getTexture()->getPixelsWide());
    EXPECT_EQ(128u, ok->getTexture()->getPixelsHigh());

    SpriteFrame* gold = cache->spriteFrameByName("icon_gold.png");
    ASSERT_NE(nullptr, gold);
    EXPECT_TRUE(gold->isRotated());
    // Pointers are compared: the frames of one list share a single texture object instead of
    // loading the picture once per frame.
    EXPECT_EQ(ok->getTexture(), gold->getTexture());

    EXPECT_EQ(nullptr, cache->spriteFrameByName("missing.png"));
    EXPECT_TRUE(logged("sprite frame missing.png not found"));
    // The two names found above are absent from the queries, so the hook is asked only after the
    // cache itself has no answer.
    EXPECT_EQ((std::vector<std::string>{"missing.png"}), m_hook.frameQueries);
}

TEST_F(SpriteFrameCacheTest, FormatZeroAndTheDefaultTextureName) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("legacy_frames.plist"));
    SpriteFrame* hero = cache->findSpriteFrame("hero_0001.png");
    ASSERT_NE(nullptr, hero);
    // The height of 48.5 shows that fractions in a list survive and are not cut to whole pixels.
    EXPECT_EQ(Rect(0, 8, 64, 48.5f), hero->getRect());
    EXPECT_EQ(engine::Vec2(-2, 0), hero->getOffset());
    EXPECT_EQ(engine::Size(68, 50), hero->getOriginalSize());
    EXPECT_EQ("legacy_frames.png", hero->getTexture()->getPath());
}

TEST_F(SpriteFrameCacheTest, AMissAsksTheHookWhichListDefinesTheFrame) {
    // No list is added in this test. The index leads from the frame name to its list, and the miss
    // loads that whole list, which is why btn_ok.png can be found afterwards too.
    m_hook.setFrameIndex("icon_gold.png", "images/ui_frames.plist");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    SpriteFrame* gold = cache->spriteFrameByName("icon_gold.png");
    ASSERT_NE(nullptr, gold);
    EXPECT_TRUE(cache->isLoaded("images/ui_frames.plist"));
    EXPECT_NE(nullptr, cache->findSpriteFrame("btn_ok.png"));
}

// An unset picture column gives the empty name: no frame is looked up for it,
// so the hook is not asked and no miss is logged.
TEST_F(SpriteFrameCacheTest, TheEmptyNameIsNoFrameToLookUp) {
    // The index entry makes the test strict: if the empty name did reach the hook, the list would
    // be loaded and the check on isLoaded would fail.
    m_hook.setFrameIndex("", "images/ui_frames.plist");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_EQ(nullptr, cache->spriteFrameByName(""));
    EXPECT_EQ(nullptr, cache->spriteFrameIfKnown(""));
    EXPECT_TRUE(m_hook.frameQueries.empty());
    EXPECT_FALSE(cache->isLoaded("images/ui_frames.plist"));
    EXPECT_FALSE(logged("sprite frame"));
}

TEST_F(SpriteFrameCacheTest, UnusedFramesAndTexturesAreRemovedAndCanReload) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/ui_frames.plist"));
    m_director->mainLoop(0.0f);  // the pool lets go of the new objects
    SpriteFrame* held = cache->findSpriteFrame("btn_ok.png");
    held->retain();  // a sprite shows it
    // Only icon_gold.png goes. Without the frame that ran above, the pool would still hold
    // references to both frames and neither would count as unused.
    EXPECT_EQ(1u, cache->removeUnusedSpriteFrames());
    EXPECT_EQ(held, cache->findSpriteFrame("btn_ok.png"));
    EXPECT_EQ(nullptr, cache->findSpriteFrame("icon_gold.png"));
    EXPECT_EQ(0u, textures->removeUnusedTextures());  // the held frame holds it
    // Losing one frame is enough for the list to count as not loaded; otherwise adding it again
    // would be skipped and icon_gold.png would stay missing.
    EXPECT_FALSE(cache->isLoaded("images/ui_frames.plist"));
    held->release();
    // Frames go before textures, because a frame keeps its texture in use; the other way round the
    // texture would survive this pass.
    EXPECT_EQ(1u, cache->removeUnusedSpriteFrames());
    EXPECT_EQ(1u, textures->removeUnusedTextures());
    EXPECT_EQ(0u, textures->getTextureCount());
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/ui_frames.plist"));
    EXPECT_EQ(2u, cache->getSpriteFrameCount());
}

TEST_F(SpriteFrameCacheTest, TextureReloadReadsTheFileAgain) {
    TextureCache* textures = TextureCache::getInstance();
    engine::Texture2D* texture = textures->addImage("images/ui_frames.png");
    ASSERT_NE(nullptr, texture);
    // The same name now gives a picture of another size. The reload has to change the existing
    // object, since the pointer taken before it is read again below.
    m_hook.addFile("images/ui_frames.png", pngHeader(512, 256));
    EXPECT_TRUE(textures->reloadTexture("images/ui_frames.png"));
    EXPECT_EQ(512u, texture->getPixelsWide());
    EXPECT_EQ(1u, texture->getReloadCount());
    EXPECT_FALSE(textures->reloadTexture("images/other.png"));
    EXPECT_EQ(nullptr, textures->addImage("images/other.png"));
}

TEST_F(SpriteFrameCacheTest, BrokenListsAndEscapingTextureNamesAddNothing) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The format is a known one and the frames are present, though empty, so the texture name that
    // climbs two folders up is what gets this list refused.
    const std::string escaping =
        "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>../../secret.png</string></dict></dict></plist>";
    // In the wrapping case, 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32
    // bits. Its texture name is one the hook does serve, so a missing picture cannot be the cause
    // of the refusal.
    for (const Case& c :
         {Case{"empty.plist", ""}, Case{"notxml.plist", "{frames}"},
          Case{"array.plist", "<plist><array/></plist>"}, Case{"noframes.plist", "<plist><dict/></plist>"},
          Case{"format9.plist",
               "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
               "<integer>9</integer></dict></dict></plist>"},
          Case{"escape.plist", escaping},
          // Formats beyond int must not wrap round to a known one.
          Case{"wraps.plist",
               "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
               "<integer>4294967297</integer><key>textureFileName</key><string>legacy_frames.png</string>"
               "</dict></dict></plist>"},
          Case{"huge.plist",
               "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
               "<real>1e300</real><key>textureFileName</key><string>legacy_frames.png</string>"
               "</dict></dict></plist>"}}) {
        m_hook.addFile(c.name, c.content);
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.name)) << c.name;
    }
    EXPECT_EQ(0u, SpriteFrameCache::getInstance()->getSpriteFrameCount());
    // A refusal alone is not enough: the name must be rejected before anything tries to read it,
    // so the hook may not have seen it at all.
    for (const std::string& request : m_hook.requests) {
        EXPECT_EQ(std::string::npos, request.find("secret")) << request;
    }
}
