/*
 * Runs the archive manager and the pack archives it hands out against real pack files in a
 * temporary directory. The fixture initialises the manager before each test and destroys it
 * afterwards. Packs are written beforehand with addMember or through an archive's own create, then
 * read back through open, whose stream streamText turns into a string to compare. Archives are
 * used through raw pointers returned by load, so the two threaded tests join their threads before
 * the fixture destroys the manager.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ArchiveManager.h"
#include "PackFixture.h"
#include "ZovPackArchive.h"
#include "ZovPackMemoryArchive.h"

using namespace PackTest;
using Zov::Archive;
using Zov::ArchiveManager;

namespace {

std::string streamText(const std::unique_ptr<Zov::MemStream>& s) {
    return s ? std::string(reinterpret_cast<const char*>(s->data()), s->size()) : "<none>";
}

class ArchiveManagerTest : public ::testing::Test {
  protected:
    // The factories must be registered before a test loads by type name, since load throws for a
    // type that has none.
    void SetUp() override { ArchiveManager::instance()->init(); }
    void TearDown() override { ArchiveManager::destroy(); }
    // As a member it outlives TearDown, so the directory object is still there while the manager
    // is being destroyed.
    TempDir dir;
};

}  // namespace

TEST_F(ArchiveManagerTest, OneArchivePerGroupAndName) {
    ASSERT_TRUE(addMember(dir.str("a.fo"), "x.png", "X"));
    ArchiveManager* mgr = ArchiveManager::instance();
    Archive* general = mgr->load("a.fo", "ZovPack", "General", dir.str());
    // Group and file name alone identify an archive: the second load names another directory and
    // still returns the object loaded first.
    EXPECT_EQ(general, mgr->load("a.fo", "ZovPack", "General", "/elsewhere"));
    // The lookup key is the group, an underscore and the file name, so "General" and "a.fo" give
    // "General_a.fo".
    EXPECT_EQ(general, mgr->find("General_a.fo"));
    // The same file loaded under another group is a separate object with its own key.
    Archive* update = mgr->load("a.fo", "ZovPack", "Update", dir.str());
    EXPECT_NE(general, update);
    EXPECT_EQ("Update", update->getGroup());
    EXPECT_EQ("ZovPack", update->getType());
    EXPECT_TRUE(general->exists("x.png"));
    // The archive reports read-only, yet ZovPackArchive still takes new members through the create
    // that is given stored bytes.
    EXPECT_TRUE(update->isReadOnly());
    EXPECT_TRUE(update->isCaseSensitive());

    // Unloading by pointer removes this group's archive alone; the General one over the same file
    // is still found below.
    mgr->unload(update);
    EXPECT_EQ(nullptr, mgr->find("Update_a.fo"));
    mgr->unload("no_such.fo");  // nothing happens
    EXPECT_EQ(general, mgr->find("General_a.fo"));
    // clean drops the factories along with the archives, so loading by type name afterwards would
    // need init again.
    mgr->clean();
    EXPECT_EQ(nullptr, mgr->find("General_a.fo"));
    EXPECT_FALSE(mgr->hasFactory("ZovPack"));
}

TEST_F(ArchiveManagerTest, UnknownTypeThrows) {
    ArchiveManager* mgr = ArchiveManager::instance();
    EXPECT_TRUE(mgr->hasFactory("ZovPack"));
    EXPECT_TRUE(mgr->hasFactory("ZovMemoryPack"));
    EXPECT_FALSE(mgr->hasFactory("Zip"));
    // The exception is a plain int, and the failed load must leave no entry under the key it would
    // have had.
    EXPECT_THROW(mgr->load("a.fo", "Zip", "General", dir.str()), int);
    EXPECT_EQ(nullptr, mgr->find("General_a.fo"));
    // A second init registers nothing new and leaks nothing.
    mgr->init();
    EXPECT_TRUE(mgr->hasFactory("ZovPack"));
}

TEST_F(ArchiveManagerTest, PackArchiveReadsSizesAndCreates) {
    std::string text(3000, 'w');
    ASSERT_TRUE(addMember(dir.str("p.fo"), "conf/w.xml", text));
    // load returns the base type. The unchecked cast is right because the type name "ZovPack" asks
    // for this class, so the two must be changed together.
    auto* pack = static_cast<Zov::ZovPackArchive*>(
        ArchiveManager::instance()->load("p.fo", "ZovPack", "General", dir.str()));
    std::string stored;
    // makeHead puts the bytes as the pack holds them into stored. For this .xml name they are
    // compressed, which tells the stored size apart from the 3000 clear bytes.
    makeHead("conf/w.xml", text, stored);
    EXPECT_EQ(stored.size(), pack->getSize("conf/w.xml")) << "the stored, compressed size";
    EXPECT_EQ(0u, pack->getSize("absent"));
    // A whole member comes back inflated, and the backslash and capital letter still lead to
    // conf/w.xml.
    EXPECT_EQ(text, streamText(pack->open("conf\\W.xml")));
    // A partial range is cut from the stored bytes, so this gives the first four bytes of the
    // compressed data, not "wwww".
    EXPECT_EQ(stored.substr(0, 4), streamText(pack->open("conf/w.xml", 0, 4)));
    EXPECT_EQ("<none>", streamText(pack->open("absent")));
    EXPECT_FALSE(pack->create("x"));

    std::string png = "PNG-bytes";
    Zov::ObjHead head = makeHead("ui/new.png", png, stored);
    ASSERT_TRUE(pack->create("ui/new.png", stored.data(), uint32_t(stored.size()), head));
    EXPECT_EQ(png, streamText(pack->open("ui/new.png")));
    std::vector<std::string> names;
    pack->getAllfiles(names);
    // The order in which getAllfiles lists members is not part of the check.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"conf/w.xml", "ui/new.png"}), names);

    // A burst bracketed by beginOpen reads from memory.
    pack->beginOpen();
    // Deleting the file inside the bracket shows that the bytes are already held in memory. After
    // endOpen the same open goes back to the missing file and gets nothing.
    fs::remove(dir.str("p.fo"));
    EXPECT_EQ(text, streamText(pack->open("conf/w.xml")));
    pack->endOpen();
    EXPECT_EQ("<none>", streamText(pack->open("conf/w.xml")));
}

TEST_F(ArchiveManagerTest, MissingPackIsCreatedByTheFirstMember) {
    auto* pack = static_cast<Zov::ZovPackArchive*>(
        ArchiveManager::instance()->load("u.fo", "ZovPack", "Update", dir.str()));
    // A pack with no file behind it still loads, and lookups in it answer false.
    EXPECT_FALSE(pack->exists("a.png"));
    std::string stored;
    Zov::ObjHead head = makeHead("a.png", "A", stored);
    ASSERT_TRUE(pack->create("a.png", stored.data(), 1, head));
    // The fixed index is 24 header bytes, 8000 x 8 bytes of hash slots and 8000 x 128 bytes of
    // entries, 1,088,024 in all; the one stored byte follows it.
    EXPECT_EQ(1088024u + 1, fs::file_size(dir.str("u.fo")));
    EXPECT_TRUE(pack->exists("a.png"));
}

TEST_F(ArchiveManagerTest, MemoryPackServesAfterItsFileIsDeleted) {
    std::string text(2000, 'm');
    ASSERT_TRUE(addMember(dir.str("m.fo"), "m/t.xml", text));
    std::string bytes = readFile(dir.str("m.fo"));
    auto* mem = static_cast<Zov::ZovPackMemoryArchive*>(
        ArchiveManager::instance()->load("m.fo", "ZovMemoryPack", "General", dir.str()));
    EXPECT_FALSE(mem->exists("m/t.xml")) << "nothing until the owner hands over the bytes";
    // The file can be deleted next because its bytes were read beforehand, and they stay in scope
    // to the end of the test.
    mem->load(bytes.data(), uint32_t(bytes.size()));
    fs::remove(dir.str("m.fo"));
    EXPECT_TRUE(mem->exists("m/t.xml"));
    EXPECT_EQ(text, streamText(mem->open("m/t.xml")));
    std::string stored;
    makeHead("m/t.xml", text, stored);
    EXPECT_EQ(stored.size(), mem->getSize("m/t.xml"));
    mem->beginOpen();
    mem->endOpen();  // does not drop the memory copy
    EXPECT_EQ(text, streamText(mem->open("m/t.xml")));
    // Unloading the archive itself, unlike unloading it through the manager, leaves its members
    // available.
    mem->unload();
    EXPECT_TRUE(mem->exists("m/t.xml"));
}

// Readers and the update thread's merges share one pack through its mutex.
TEST_F(ArchiveManagerTest, ConcurrentReadsAndMerges) {
    // Member i holds 500 + i copies of the letter 'a' + i, so a read that hits the wrong member
    // differs in both length and content.
    const std::string packPath = dir.str("c.fo");
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(
            addMember(packPath, "base/" + std::to_string(i) + ".xml", std::string(500 + i, char('a' + i))));
    }
    auto* pack = static_cast<Zov::ZovPackArchive*>(
        ArchiveManager::instance()->load("c.fo", "ZovPack", "Update", dir.str()));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop variable changes while the threads run. Everything else is
        // captured by reference and must stay alive until the joins below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                // Each reader starts one member further on and wraps round: t = 2 in round 19
                // reads member 1.
                int i = (round + t) % 20;
                std::string want(500 + i, char('a' + i));
                if (streamText(pack->open("base/" + std::to_string(i) + ".xml")) != want) {
                    ++failures;
                }
                // The writer may or may not have added this member yet, so either answer is right.
                // Rounds 30 to 49 ask for names that are not created at all.
                pack->exists("new/" + std::to_string(round) + ".png");
            }
        });
    }
    threads.emplace_back([&] {
        for (int round = 0; round < 30; ++round) {
            std::string stored;
            std::string name = "new/" + std::to_string(round) + ".png";
            Zov::ObjHead head = makeHead(name, "N" + std::to_string(round), stored);
            if (!pack->create(name, stored.data(), uint32_t(stored.size()), head)) {
                ++failures;
            }
        }
    });
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ("N29", streamText(pack->open("new/29.png")));
}

// A reader that was told a member is missing sees it once the merge that adds
// it has returned, whichever thread asked first.
TEST_F(ArchiveManagerTest, MergedMembersShowToReadersThatMissedThem) {
    const std::string packPath = dir.str("m.fo");
    ASSERT_TRUE(addMember(packPath, "base/a.xml", "A"));
    auto* pack = static_cast<Zov::ZovPackArchive*>(
        ArchiveManager::instance()->load("m.fo", "ZovPack", "Update", dir.str()));
    constexpr int kMerges = 40;
    std::atomic<int> published{-1};  // every member up to this one has been merged
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            while (!done.load()) {
                int last = published.load();
                // With last = -1 this asks for members 0, 1 and 2; with last = 38 just for 39. The
                // answers are ignored because a merge may already be under way.
                for (int k = last + 1; k <= last + 3 && k < kMerges; ++k) {
                    pack->exists("NEW\\" + std::to_string(k) + ".PNG");  // memoise misses ahead
                }
                if (last >= 0) {
                    // Reader 0 checks the newest published member; the others wrap round to the
                    // oldest. With last = 5, readers 0 to 3 take members 5, 0, 1 and 2.
                    int k = (last + t) % (last + 1);
                    std::string name = "new/" + std::to_string(k) + ".png";
                    if (!pack->exists(name) || streamText(pack->open(name)) != "N" + std::to_string(k)) {
                        ++failures;
                    }
                }
            }
        });
    }
    for (int k = 0; k < kMerges; ++k) {
        std::string stored;
        std::string name = "new/" + std::to_string(k) + ".png";
        Zov::ObjHead head = makeHead(name, "N" + std::to_string(k), stored);
        if (!pack->create(name, stored.data(), uint32_t(stored.size()), head)) {
            ++failures;
        }
        // Publishing must follow the return of create, or a reader could demand a member that is
        // still being merged.
        published.store(k);
        std::this_thread::yield();
    }
    // The readers loop until this is set, so the joins would not return without it.
    done.store(true);
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(0, failures.load());
    // Asks in the same spelling the readers used for their early misses, so a remembered miss that
    // outlived its merge would show here.
    for (int k = 0; k < kMerges; ++k) {
        EXPECT_TRUE(pack->exists("NEW\\" + std::to_string(k) + ".PNG")) << k;
    }
}
