/*
 * Exercises reads that reach the engine through the resource manager after
 * EngineResources::install(). Each test lays packs and loose files out in a temporary directory,
 * installs, and only then reads, through engine::FileUtils, through the frame index that
 * PlistCache fills, or through the picture lookups. The cache, the picture loader and the manager
 * are shared singletons, so the fixture empties or destroys them after a test, and nothing one
 * test has indexed answers in the next.
 */
#include <gtest/gtest.h>

#include "EngineResources.h"
#include "PlistCache.h"
#include "ResourceManager.h"
#include "UIPictureLoader.h"
#include "base/PackFixture.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/EngineTestFixture.h"
#include "support/TempDir.h"

using PackTest::addMember;
using Zov::PlistCache;
using Zov::ResourceManager;

namespace {

// A frame list (format 2) defining the given frames.
std::string frameList(std::initializer_list<const char*> frames) {
    // Only the frame names differ between lists: the rectangle is fixed at 8 by 8, which a later
    // width check relies on. Names go in unescaped, so they must not contain XML markup
    // characters.
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const char* f : frames) {
        text += std::string("<key>") + f +
                "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
                "<key>rotated</key><false/></dict>";
    }
    return text +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
}

const char* kResources = R"(<resources>
  <group name="Update"><archive type="ZovPack" name="sceneplist.fo"/><archive type="ZovPack" name="ui.fo"/></group>
  <group name="General"><archive type="ZovPack" name="sceneplist.fo"/></group>
</resources>)";

// The engine's resource path is res/ (the base directory res/data), the
// writable path writable/ (the update directory, with Root below it).
class EngineResourcesTest : public EngineTestFixture {
  protected:
    // Paths and archive list are in place before the test body runs, while install() is left to
    // the test, so that it can first decide which packs and directories exist.
    void SetUp() override {
        EngineTestFixture::SetUp();
        // path() is joined without a separator, so it has to end in one for this to be the same
        // res/ that m_dir.write fills.
        engine::FileUtils::getInstance()->setResourcePath(m_dir.path() + "res");
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path() + "writable");
        m_dir.write("res/data/resources.xml", kResources);
    }
    void TearDown() override {
        // The index is emptied while the manager still exists, because Load keeps packs in memory
        // there until Unload. The base teardown comes last, in reverse of SetUp.
        PlistCache::GetPlistCache()->Unload();
        UIPictureLoader::destroy();
        ResourceManager::destroy();
        EngineTestFixture::TearDown();
    }
    std::string update() const { return m_dir.path() + "writable"; }
    std::string root() const { return m_dir.path() + "writable/Root"; }

    // The directory lives as long as the test object, so it is still there while TearDown takes
    // the singletons down.
    TempDir m_dir;
};

}  // namespace

TEST_F(EngineResourcesTest, EngineReadsGoThroughTheManager) {
    // A pack answers for the directory of its name: member a.txt of ui.fo is read as ui/a.txt. Of
    // the loose files, b.txt exists in both places to show that the update directory comes first,
    // and c.txt only in the base to show the fallback.
    ASSERT_TRUE(addMember(update() + "/ui.fo", "a.txt", "update pack"));
    m_dir.write("writable/ui/b.txt", "update dir");
    m_dir.write("res/data/ui/b.txt", "base dir");
    m_dir.write("res/data/ui/c.txt", "base dir");
    ASSERT_TRUE(EngineResources::install());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_NE(nullptr, files->getResourceHook());
    std::string text;
    ASSERT_TRUE(files->getContents("ui/a.txt", &text));
    EXPECT_EQ("update pack", text);
    ASSERT_TRUE(files->getContents("ui/b.txt", &text));
    EXPECT_EQ("update dir", text);
    ASSERT_TRUE(files->getContents("ui/c.txt", &text));
    EXPECT_EQ("base dir", text);
    EXPECT_FALSE(files->getContents("ui/none.txt", &text));
    // Taken from writable/ or res/, this name climbs to the c.txt that does exist, so joining
    // directory and name would find it; the read must fail all the same.
    EXPECT_FALSE(files->getContents("../res/data/ui/c.txt", &text));
    EXPECT_TRUE(files->isFileExist("ui/a.txt"));
    EXPECT_TRUE(logged("mBaseResourcePath:"));

    // TearDown calls Unload and destroy() again after this, so both have to work when the manager
    // is already gone.
    ResourceManager::destroy();
    EXPECT_EQ(nullptr, files->getResourceHook()) << "teardown takes the hook out";
}

TEST_F(EngineResourcesTest, FrameIndexFromPacksAndDirectories) {
    ASSERT_TRUE(addMember(update() + "/sceneplist.fo", "images/b.plist", frameList({"dup.png", "b1.png"})));
    ASSERT_TRUE(addMember(root() + "/sceneplist.fo", "images/a.plist", frameList({"dup.png", "a1.png"})));
    ASSERT_TRUE(addMember(root() + "/sceneplist.fo", "effects/e.plist", frameList({"e1.png"})));
    m_dir.write("writable/sceneplist/magic/m.plist", frameList({"m1.png"}));
    // One list is cut off in the middle and the next is well formed but has no frames. Neither may
    // add an entry or keep the other lists from being indexed.
    m_dir.write("writable/sceneplist/images/broken.plist", "<plist><dict>");
    m_dir.write("writable/sceneplist/images/noframes.plist",
                "<plist><dict><key>x</key><string>y</string></dict></plist>");
    m_dir.write("res/data/images/a.png", "texture a");
    ASSERT_TRUE(EngineResources::install());

    PlistCache* cache = PlistCache::GetPlistCache();
    cache->Load();
    ResourceManager* rm = ResourceManager::instance();
    // The pack in Root is taken before the one in the update directory: the log below names
    // images/a.plist as the list already held and images/b.plist as the current one.
    EXPECT_EQ("images/b.plist", rm->getPlistByFramename("dup.png")) << "the later list wins";
    EXPECT_EQ("images/a.plist", rm->getPlistByFramename("a1.png"));
    EXPECT_EQ("magic/m.plist", rm->getPlistByFramename("m1.png"));
    EXPECT_EQ("", rm->getPlistByFramename("e1.png")) << "effects are not indexed";
    EXPECT_EQ("", rm->getPlistByFramename("nowhere.png"));
    EXPECT_EQ(4u, cache->size());  // dup, a1, b1, m1
    EXPECT_TRUE(
        logged("CCSpriteFrame文件名有重复:dup.png, 已有plist:images/a.plist, 当前plist:images/b.plist"));
    // Counts the lists found, not those indexed: a, b, e, m, broken and noframes make 6, although
    // e is left out and two give no frames.
    EXPECT_TRUE(logged("ScenePlistPak size:6"));

    // The engine asks the index for a frame it has not loaded.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName("a1.png");
    ASSERT_NE(nullptr, frame);
    // The 8 comes from the {8,8} in frameList, so the frame was really built from images/a.plist,
    // with images/a.png beside it as texture.
    EXPECT_EQ(8, frame->getRect().size.width);

    // Load keeps the packs in memory until Unload.
    std::filesystem::remove(root() + "/sceneplist.fo");
    // The pack is gone from the disk, so only the copy held in memory can answer here.
    EXPECT_NE(nullptr, rm->open("images/a.plist", "rb", 0, 0xFFFFFFFF));
    cache->Unload();
    EXPECT_EQ(nullptr, rm->open("images/a.plist", "rb", 0, 0xFFFFFFFF));
    EXPECT_EQ("", rm->getPlistByFramename("a1.png"));
}

// Installed as a directory, without a package, the base directory's own
// frame lists are indexed too, and their frames reach the engine.
TEST_F(EngineResourcesTest, FrameListsOfAnInstalledDirectoryAreIndexed) {
    m_dir.write("res/data/sceneplist/images/arrows.plist", frameList({"arrow1.png"}));
    m_dir.write("res/data/sceneplist/effects/e.plist", frameList({"e1.png"}));
    m_dir.write("writable/sceneplist/images/update.plist", frameList({"u1.png"}));
    m_dir.write("res/data/images/arrows.png", "texture");
    ASSERT_TRUE(EngineResources::install());
    PlistCache::GetPlistCache()->Load();
    ResourceManager* rm = ResourceManager::instance();
    // The indexed name starts below sceneplist/, whether the list came from a pack or from a
    // directory.
    EXPECT_EQ("images/arrows.plist", rm->getPlistByFramename("arrow1.png"));
    EXPECT_EQ("images/update.plist", rm->getPlistByFramename("u1.png"));
    EXPECT_EQ("", rm->getPlistByFramename("e1.png")) << "effects are not indexed";
    // arrows, e and update: the effects list is counted here too, though its frame is not indexed.
    EXPECT_TRUE(logged("ScenePlistPak size:3"));
}

TEST_F(EngineResourcesTest, PicturesByIdentifier) {
    m_dir.write("res/data/sceneplist/others/0003/0012.plist", frameList({"others/0003/0012/0007.tga"}));
    m_dir.write("res/data/others/0003/0012.png", "texture");
    m_dir.write("res/data/sceneplist/others/a/b.plist", frameList({"others/a/b/c.tga"}));
    m_dir.write("res/data/others/a/b.png", "texture");
    m_dir.write("res/data/sceneplist/uirolepic/roleface/0001.plist",
                frameList({"uirolepic/roleface/0023.png"}));
    m_dir.write("res/data/uirolepic/roleface/0001.png", "texture");
    ASSERT_TRUE(EngineResources::install());

    // The numbers are padded to four digits: 3,12,7 asks for others/0003/0012/0007.tga in
    // others/0003/0012.plist. The 8 is missing from that list, and two parts alone name no frame.
    // By name, the parts are used as they stand.
    EXPECT_NE(nullptr, EngineResources::getSpriteFrameByID(0, "3,12,7"));
    EXPECT_EQ(nullptr, EngineResources::getSpriteFrameByID(0, "3,12,8"));
    EXPECT_EQ(nullptr, EngineResources::getSpriteFrameByID(0, "3,12"));
    EXPECT_NE(nullptr, EngineResources::getSpriteFrameByName(0, "a,b,c"));

    std::string plist, frame;
    // The identifier splits at a thousand: 1023 is 1 * 1000 + 23, so list 0001 and frame 0023,
    // while 5 gives list 0000 and frame 0005.
    ASSERT_TRUE(UIPictureLoader::namesFor(1023, "HEAD", plist, frame));
    EXPECT_EQ("uirolepic/roleface/0001.plist", plist);
    EXPECT_EQ("uirolepic/roleface/0023.png", frame);
    // No rolebody list was written, yet this succeeds: namesFor only builds names and does not
    // look for the files.
    ASSERT_TRUE(UIPictureLoader::namesFor(5, "BODY", plist, frame));
    EXPECT_EQ("uirolepic/rolebody/0000.plist", plist);
    EXPECT_EQ("uirolepic/rolebody/0005.png", frame);
    EXPECT_NE(nullptr, UIPictureLoader::instance()->getFrameByFileID(1023, "HEAD"));
    // The kind has to be a known one; FEET gives null even though the same number exists as a
    // HEAD.
    EXPECT_EQ(nullptr, UIPictureLoader::instance()->getFrameByFileID(1023, "FEET"));
}
