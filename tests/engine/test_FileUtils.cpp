#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "engine/files/FileUtils.h"
#include "support/EngineTestFixture.h"
#include "support/RecordingResourceHook.h"
#include "support/TempDir.h"

using engine::FileUtils;

class FileUtilsTest : public EngineTestFixture {
  protected:
    TempDir m_dir;
};

TEST_F(FileUtilsTest, SearchPathsThenResourcePath) {
    FileUtils* files = FileUtils::getInstance();
    files->setResourcePath(m_dir.path() + "assets");
    m_dir.write("assets/data/music/bgm.ogg", "music");
    m_dir.write("assets/data/music/both.txt", "from music");
    m_dir.write("assets/data/both.txt", "from data");
    m_dir.write("assets/root.txt", "root");
    files->addSearchPath("data/music");
    files->addSearchPath("data");
    files->addSearchPath("data");  // once only
    EXPECT_EQ(2u, files->getSearchPaths().size());

    std::string text;
    ASSERT_TRUE(files->getContents("both.txt", &text));
    EXPECT_EQ("from music", text);
    EXPECT_EQ(m_dir.path() + "assets/data/music/bgm.ogg", files->fullPathForFilename("bgm.ogg"));
    ASSERT_TRUE(files->getContents("root.txt", &text));
    EXPECT_EQ("root", text);
    EXPECT_EQ("nowhere.txt", files->fullPathForFilename("nowhere.txt"));
    EXPECT_FALSE(files->getContents("nowhere.txt", &text));
    EXPECT_TRUE(files->isFileExist("bgm.ogg"));
    EXPECT_FALSE(files->isFileExist("nowhere.txt"));
}

TEST_F(FileUtilsTest, ResourceHookRedirectsEveryRead) {
    FileUtils* files = FileUtils::getInstance();
    files->setResourcePath(m_dir.path());
    m_dir.write("datas/config/globalset.xml", "on disk");
    m_dir.write("only_on_disk.txt", "disk");
    RecordingResourceHook hook;
    hook.addFile("datas/config/globalset.xml", "from the hook");
    files->setResourceHook(&hook);

    size_t size = 0;
    int flag = -1;
    unsigned char* data = files->getFileData("datas/config/globalset.xml", "rt", &size, &flag);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("from the hook", std::string(reinterpret_cast<char*>(data), size));
    EXPECT_EQ(0, flag);
    delete[] data;
    // With a hook installed a miss is a miss: the disk is not read behind its back.
    std::string text;
    EXPECT_FALSE(files->getContents("only_on_disk.txt", &text));
    EXPECT_EQ((std::vector<std::string>{"datas/config/globalset.xml", "only_on_disk.txt"}), hook.requests);
    EXPECT_TRUE(files->isFileExist("datas/config/globalset.xml"));

    files->setResourceHook(nullptr);
    ASSERT_TRUE(files->getContents("datas/config/globalset.xml", &text));
    EXPECT_EQ("on disk", text);
}

// Disk files' bytes are kept between reads; each way a file can change
// under the game must still be read anew: rewritten in place with the same
// size (at once, in the same clock tick), replaced by a rename (as the
// update service stores files), written through a hard link elsewhere,
// removed, shadowed by a file in an earlier search path (one added, or one
// appearing in a search path already there, even where its folder did not
// exist yet), its folder replaced, and the kept bytes dropped.
TEST_F(FileUtilsTest, KeptBytesFollowEveryChangeOfTheFile) {
    FileUtils* files = FileUtils::getInstance();
    files->setResourcePath(m_dir.path() + "assets");
    const std::string path = m_dir.write("assets/layout/a.ccbi", "first");
    const auto kept = files->getSharedContents("layout/a.ccbi");
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ("first", *kept);
    EXPECT_EQ(kept.get(), files->getSharedContents("layout/a.ccbi").get()) << "kept, not read anew";

    auto readBoth = [&](const char* want) {
        std::string contents;
        EXPECT_TRUE(files->getContents("layout/a.ccbi", &contents));
        EXPECT_EQ(want, contents);
        size_t size = 0;
        unsigned char* data = files->getFileData("layout/a.ccbi", "rb", &size);
        ASSERT_NE(nullptr, data);
        EXPECT_EQ(want, std::string(reinterpret_cast<char*>(data), size));
        EXPECT_EQ(0, data[size]);
        delete[] data;
    };
    m_dir.write("assets/layout/a.ccbi", "secnd");  // same size, same tick as likely as not
    readBoth("secnd");
    m_dir.write("assets/layout/a.ccbi.part", "third");
    ASSERT_EQ(0, ::rename((path + ".part").c_str(), path.c_str()));
    readBoth("third");
    readBoth("third");                             // kept again
    m_dir.write("assets/layout/a.ccbi", "third");  // the new file, rewritten in place
    m_dir.write("assets/layout/a.ccbi", "fifth");
    readBoth("fifth");

    // A second name of the same file, in a folder nobody watches.
    const std::string link = m_dir.path() + "elsewhere";
    ASSERT_EQ(0, ::mkdir(link.c_str(), 0700));
    ASSERT_EQ(0, ::link(path.c_str(), (link + "/a").c_str()));
    readBoth("fifth");
    {
        std::ofstream through(link + "/a", std::ios::binary | std::ios::in | std::ios::out);
        through << "sixth";
    }
    readBoth("sixth");

    m_dir.write("assets/early/layout/a.ccbi", "early");
    files->addSearchPath("early");
    readBoth("early");
    files->setSearchPaths({});
    readBoth("sixth");
    // Search paths already there, one with the folder, one without it yet.
    m_dir.write("assets/later/placeholder", "");
    ASSERT_EQ(0, ::mkdir((m_dir.path() + "assets/near").c_str(), 0700));
    ASSERT_EQ(0, ::mkdir((m_dir.path() + "assets/near/layout").c_str(), 0700));
    files->setSearchPaths({"near", "later", "missing"});
    readBoth("sixth");
    m_dir.write("assets/missing/layout/a.ccbi", "missing");
    readBoth("missing");
    m_dir.write("assets/later/layout/a.ccbi", "later");
    readBoth("later");
    m_dir.write("assets/near/layout/a.ccbi", "near");
    readBoth("near");
    files->setSearchPaths({});
    readBoth("sixth");

    // The file's folder moved away and another put in its place.
    const std::string folder = m_dir.path() + "assets/layout";
    ASSERT_EQ(0, ::rename(folder.c_str(), (folder + ".old").c_str()));
    m_dir.write("assets/layout/a.ccbi", "seventh");
    readBoth("seventh");
    m_dir.write("assets/layout/a.ccbi", "eighth!");
    readBoth("eighth!");

    ASSERT_EQ(0, ::remove(path.c_str()));
    std::string text;
    EXPECT_FALSE(files->getContents("layout/a.ccbi", &text));
    EXPECT_EQ(nullptr, files->getFileData("layout/a.ccbi", "rb", nullptr));

    m_dir.write("assets/layout/a.ccbi", "fourth");
    readBoth("fourth");
    const auto before = files->getSharedContents("layout/a.ccbi");
    files->purgeCachedEntries();
    readBoth("fourth");
    EXPECT_NE(before.get(), files->getSharedContents("layout/a.ccbi").get()) << "read anew after the purge";

    // An absolute name is kept and followed too.
    const auto absolute = files->getSharedContents(path);
    ASSERT_NE(nullptr, absolute);
    EXPECT_EQ(absolute.get(), files->getSharedContents(path).get());
    m_dir.write("assets/layout/a.ccbi", "ninth");
    EXPECT_EQ("ninth", *files->getSharedContents(path));
}

// In a read batch the watch is asked at the first read only: a change from
// before that read is seen, one made during the batch at the first read
// after it (the outermost batch counts); another thread reads as ever.
TEST_F(FileUtilsTest, AReadBatchAsksTheWatchAtItsFirstRead) {
    FileUtils* files = FileUtils::getInstance();
    files->setResourcePath(m_dir.path() + "assets");
    m_dir.write("assets/a.txt", "one");
    ASSERT_EQ("one", *files->getSharedContents("a.txt"));
    m_dir.write("assets/a.txt", "two");
    {
        const FileUtils::ReadBatch batch;
        EXPECT_EQ("two", *files->getSharedContents("a.txt")) << "a change before the batch";
        m_dir.write("assets/a.txt", "three");
        {
            const FileUtils::ReadBatch inner;
            EXPECT_EQ("two", *files->getSharedContents("a.txt")) << "the batch asked already";
        }
        EXPECT_EQ("two", *files->getSharedContents("a.txt")) << "still in the outer batch";
        std::string other;
        std::thread([&] { other = *files->getSharedContents("a.txt"); }).join();
        EXPECT_EQ("three", other) << "another thread is in no batch";
        m_dir.write("assets/b.txt", "new");
        EXPECT_EQ("new", *files->getSharedContents("b.txt")) << "a file not kept yet is read";
        m_dir.write("assets/a.txt", "four");
    }
    EXPECT_EQ("four", *files->getSharedContents("a.txt")) << "the first read after the batch";
    {
        const FileUtils::ReadBatch again;
        m_dir.write("assets/a.txt", "five");
        EXPECT_EQ("five", *files->getSharedContents("a.txt")) << "a new batch asks again";
    }
}

TEST_F(FileUtilsTest, WritablePathKeepsOneSlashAndIsCreated) {
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(m_dir.path() + "sd/zov");
    EXPECT_EQ(m_dir.path() + "sd/zov/", files->getWritablePath());
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.path() + "sd/zov"));
}

TEST(FileUtilsNames, SafeRelativeNamesStayBelowTheirDirectory) {
    struct Case {
        const char* name;
        bool safe;
    };
    for (const Case& c :
         {Case{"a.png", true}, Case{"ui/a.png", true}, Case{"a..b/c.png", true}, Case{"..a/b", true},
          Case{"", false}, Case{"/etc/passwd", false}, Case{"..", false}, Case{"../a.png", false},
          Case{"ui/../../a.png", false}, Case{"ui/..", false}, Case{"ui\\a.png", false}}) {
        EXPECT_EQ(c.safe, FileUtils::isSafeRelativeName(c.name)) << c.name;
    }
    // What the system would read of these is "..".
    EXPECT_FALSE(FileUtils::isSafeRelativeName(std::string("..\0x", 4)));
    EXPECT_FALSE(FileUtils::isSafeRelativeName(std::string("ui/a\0", 6)));
}
