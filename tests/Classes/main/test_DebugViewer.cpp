// The debug overlay's text: the memory line from the shell's figures, the
// texture count and sizes by category from the engine's real texture cache
// (a decoded picture and a PNG header too large to decode), the frame rate
// and the draw calls, and the refresh that needs its label.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/main/MainServicesFakes.h"
#include "DebugViewer.h"
#include "engine/labels/LabelTTF.h"
#include "engine/textures/Texture2D.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"

namespace {

// The platform's fixed figures, as the shell answers on this machine.
class FixedMemory : public MainTest::AllMainServices {
  public:
    // Constant figures make the memory line the same on every machine, so the tests can compare it
    // as a whole.
    double currentUseMemory() override { return 0.0; }
    double availableMemory() override { return 100.0; }
};

// The line of the overlay's text that starts with `head`.
std::string lineWith(const std::string& text, const std::string& head) {
    // Finds the first occurrence of head anywhere in the text, so head must not occur earlier
    // inside another line. An absent head gives an empty string.
    const size_t at = text.find(head);
    if (at == std::string::npos) {
        return std::string();
    }
    // On the last line there is no further line break: find gives npos, the length becomes huge,
    // and substr stops at the end of the text.
    return text.substr(at, text.find("\r\n", at) - at);
}

// Sets just the two fields these tests vary: the size that is summed and the path that decides the
// category.
engine::TextureCache::TextureInfo texture(size_t bytes, const std::string& alphaPath) {
    engine::TextureCache::TextureInfo info;
    info.bytes = bytes;
    info.alphaPath = alphaPath;
    return info;
}

class DebugViewerTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        _before = MainTest::saveMainServices();
        // The services are installed as a pointer to a member of this fixture, so TearDown must
        // restore the earlier ones before the fixture is destroyed.
        MainTest::installMainServices(&_memory);
    }
    void TearDown() override {
        _before.restore();
        EngineTestFixture::TearDown();
    }
    // Refreshes first and then looks the label up by tag, as its text is only of interest after
    // the update. A missing label gives a marker text, so a comparison fails with a readable
    // message instead of a crash.
    static std::string refreshed(DebugViewer* overlay) {
        overlay->Refresh();
        auto* label = dynamic_cast<engine::LabelTTF*>(overlay->getChildByTag(DebugViewer::kLabelTag));
        return label != nullptr ? label->getString() : std::string("(no label)");
    }

    FixedMemory _memory;
    MainTest::SavedMainServices _before;
};

TEST_F(DebugViewerTest, EmptyCacheReadsZeroEverywhere) {
    DebugViewer* overlay = DebugViewer::create();
    ASSERT_NE(overlay, nullptr);
    auto* label = dynamic_cast<engine::LabelTTF*>(overlay->getChildByTag(DebugViewer::kLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(engine::Vec2(10.0f, 20.0f), label->getPosition());
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), label->getAnchorPoint());
    const std::string text = refreshed(overlay);
    EXPECT_EQ("MemoryUsed:0.0M, Available:100.0M", lineWith(text, "MemoryUsed"));
    EXPECT_EQ("texCount:0, total:0.0M, ", lineWith(text, "texCount"));
    EXPECT_EQ(
        "images:0.0M, smterrain:0.0M, smterrain2:0.0M, other:0.0M, body:0.0M, npc:0M, magic:0.0M, "
        "unknown:0.0M",
        lineWith(text, "images:"));
    // Position 0 shows that nothing precedes the memory line, and the joined text fixes the order
    // of the first three lines and their "\r\n" separators.
    EXPECT_EQ(0u, text.find("MemoryUsed:0.0M, Available:100.0M\r\ntexCount:0, total:0.0M, \r\nimages:"));
}

// A path can contain several category words, and the order of the tests decides. For example,
// images/body/a_alpha.png is Body although it also contains images, and npc/magic/x is Magic.
// smterrain2 has to be tried before smterrain, because the shorter word is part of the longer one.
TEST_F(DebugViewerTest, CategoriesAreTriedInTextOrder) {
    struct Case {
        const char* path;
        DebugViewer::Category category;
    } const cases[] = {
        {"images/body/a_alpha.png", DebugViewer::Body},
        {"res/images/a.png", DebugViewer::Images},
        {"smterrain2/x.png", DebugViewer::Smterrain2},
        {"a/smterrain/b", DebugViewer::Smterrain},
        {"a/smterrain/b/smterrain2", DebugViewer::Smterrain2},
        {"npc/magic/x", DebugViewer::Magic},
        {"other/npc", DebugViewer::Npc},
        {"ui/other.png", DebugViewer::Other},
        {"", DebugViewer::Unknown},
        {"ui/button.png", DebugViewer::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.category, DebugViewer::categoryOf(c.path)) << c.path;
    }
    // In MiB the sizes are 1 for body, 1.5 for smterrain2, 2 for smterrain, 1 for npc and 0.5
    // without a path, 6.0 together. The npc figure is printed without a decimal, unlike the
    // others.
    const std::string text = DebugViewer::describe(
        {texture(1u << 20, "a/body/images"), texture(3u << 19, "smterrain2"),
         texture(1u << 21, "a/smterrain/b"), texture(1u << 20, "npc"), texture(1u << 19, "")},
        12.34, 56.78, 29.9f, 7);
    EXPECT_EQ("MemoryUsed:12.3M, Available:56.8M", lineWith(text, "MemoryUsed"));
    EXPECT_EQ("texCount:5, total:6.0M, ", lineWith(text, "texCount"));
    EXPECT_EQ(
        "images:0.0M, smterrain:2.0M, smterrain2:1.5M, other:0.0M, body:1.0M, npc:1M, magic:0.0M, "
        "unknown:0.5M",
        lineWith(text, "images:"));
    // The rate is cut, not rounded, so 29.9 reads 29, while the call count is padded to four
    // places.
    EXPECT_EQ("FPS:29, FACES:   7", text.substr(text.find("FPS")));
}

TEST_F(DebugViewerTest, TextureSizesComeFromTheCacheInSixtyFourBits) {
    // A decoded picture of 512 x 512 RGBA: 1 MiB.
    engine::Image* picture = fixtureImage(std::vector<std::string>(512, std::string(512, 'R')));
    // 512 x 512 pixels of 4 bytes are 1,048,576 bytes, exactly 1.0M. The release below gives up
    // the test's own reference to the picture.
    ASSERT_NE(engine::TextureCache::getInstance()->addUIImage(picture, "fixture/picture"), nullptr);
    picture->release();
    DebugViewer* overlay = DebugViewer::create();
    EXPECT_EQ("texCount:1, total:1.0M, ", lineWith(refreshed(overlay), "texCount"));

    // A PNG header of 16,384 x 16,384 (the stand-in decodes nothing above
    // 8,192, but keeps the header's size): 1 GiB, which 32 bits would wrap to 0.
    TempDir dir;
    std::vector<unsigned char> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,
                                         13,   'I', 'H', 'D', 'R',  0,    0,    0x40, 0, 0, 0,
                                         0x40, 0,   8,   6,   0,    0,    0,    0,    0, 0, 0};
    // The stream is a temporary, so the file is closed at the end of this statement and is
    // complete before the cache opens it.
    std::ofstream(dir.path() + "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    engine::FileUtils::getInstance()->addSearchPath(dir.path());
    // Drops the first picture, so that the count of 1 and the total below belong to the large
    // texture alone.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::Texture2D* huge = engine::TextureCache::getInstance()->addImage("huge.png");
    ASSERT_NE(huge, nullptr);
    ASSERT_EQ(16384u, huge->getPixelsWide());
    const std::string text = refreshed(overlay);
    // 16,384 x 16,384 is 2^28 pixels. At 4 bytes each that is 2^30 bytes, or 1024.0M; counted in
    // bits it is 2^33, which is 0 in 32-bit arithmetic.
    EXPECT_EQ("texCount:1, total:1024.0M, ", lineWith(text, "texCount"));
    EXPECT_NE(std::string::npos, text.find("unknown:1024.0M")) << "no alpha image: unknown";
}

TEST_F(DebugViewerTest, FrameRateAndDrawCallsAndAMissingLabel) {
    // The counter is shared by the whole process, so it is cleared before the 12 calls are added.
    engine::RenderContext::resetDrawCalls();
    engine::RenderContext::addDrawCalls(12);
    m_director->mainLoop(1.0f / 30.0f);
    DebugViewer* overlay = DebugViewer::create();
    const std::string text = refreshed(overlay);
    char expected[64];
    // The expected text is built from the live counters rather than from fixed numbers, because
    // the frame above may add draw calls of its own. For the same reason the check below asks for
    // at least 12.
    std::snprintf(expected, sizeof expected, "FPS:%u, FACES:%4lu",
                  static_cast<unsigned>(m_director->getFrameRate()),
                  static_cast<unsigned long>(engine::RenderContext::getDrawCalls()));
    EXPECT_GE(engine::RenderContext::getDrawCalls(), 12u);
    EXPECT_EQ(expected, text.substr(text.find("FPS")));

    // Changing the tag hides the label from the lookup while it stays a child, so its text can
    // still be read under tag 11 and compared with the text from before.
    overlay->getChildByTag(DebugViewer::kLabelTag)->setTag(11);
    overlay->Refresh();
    auto* label = dynamic_cast<engine::LabelTTF*>(overlay->getChildByTag(11));
    EXPECT_EQ(text, label->getString()) << "without a tag-10 child nothing changes";
    // The overlay is scheduled to refresh itself, and the missing label does not end that
    // schedule.
    EXPECT_TRUE(overlay->isScheduled(engine::Scheduler::selectorKey(&DebugViewer::Refresh)));
}

}  // namespace
