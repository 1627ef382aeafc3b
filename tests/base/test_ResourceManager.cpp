/*
 * Runs the resource manager over a temporary directory tree with a fake engine and a fake
 * application package, and checks which copy of a file it finds, which names it refuses and what
 * it queues for later. The fixture writes files first, then start() rebuilds the singleton, hands
 * it the engine and calls init(), so packs and the resource list must be on disk before start().
 * The fake engine reports into an EngineRecord owned by the fixture, which the tests can still
 * read after the manager is destroyed. The download query and the manager are process-wide state,
 * which is why TearDown clears both between tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "Archive.h"
#include "ArchiveManager.h"
#include "DownloadQuery.h"
#include "PackFixture.h"
#include "ResourceManager.h"

using namespace PackTest;
using Zov::ResourceManager;

namespace {

// The application package, as entry name -> bytes.
class FakePackage : public Zov::PackageReader {
  public:
    explicit FakePackage(std::map<std::string, std::string> entries) : _entries(std::move(entries)) {}
    // An entry with no bytes is reported like a missing one: false, with out left as it was.
    // getEntryNames still lists such an entry.
    bool getFileData(const std::string& entry, std::string& out) override {
        auto it = _entries.find(entry);
        if (it == _entries.end() || it->second.empty()) {
            return false;
        }
        out = it->second;
        return true;
    }
    void getEntryNames(std::vector<std::string>& out) override {
        for (const auto& e : _entries) {
            out.push_back(e.first);
        }
    }

  private:
    std::map<std::string, std::string> _entries;
};

// What the fake engine was asked to do. It lives outside the engine because the manager owns the
// engine, and a test must be able to look at the hook after destroy(). The mutex covers logs
// alone; the other fields are written without a lock, so they are for calls made from one thread.
struct EngineRecord {
    std::mutex mutex;
    std::vector<std::string> logs;
    ResourceManager* hook = nullptr;
    int spriteReleases = 0;
    int textureReleases = 0;
    std::vector<std::string> reloaded;
};

class FakeEngine : public Zov::ResourceEngine {
  public:
    FakeEngine(EngineRecord& record, std::string resource, std::string writable,
               std::map<std::string, std::string> package)
        : _record(record),
          _resource(std::move(resource)),
          _writable(std::move(writable)),
          _package(std::move(package)) {}
    std::string getResourcePath() override { return _resource; }
    std::string getWritablePath() override { return _writable; }
    void setResourceHook(ResourceManager* manager) override { _record.hook = manager; }
    // The path is ignored, and each call returns a new reader with its own copy of the entries, so
    // a reader does not depend on the engine's map.
    std::unique_ptr<Zov::PackageReader> openPackage(const std::string&) override {
        return std::make_unique<FakePackage>(_package);
    }
    void removeUnusedSpriteFrames() override { ++_record.spriteReleases; }
    void removeUnusedTextures() override { ++_record.textureReleases; }
    // Calls back into the manager while UpdateTexture is still running, so a lock held across this
    // call and taken again by getFileData would hang here. The name is recorded only after the
    // read has returned. A null result is harmless, since delete[] accepts it.
    void reloadTexture(const std::string& name) override {
        // A reload reads the file again, as the real texture cache does.
        size_t size = 0;
        delete[] ResourceManager::instance()->getFileData(name, "rb", &size, nullptr, 0, 0xFFFFFFFF);
        _record.reloaded.push_back(name);
    }
    // Locked because the manager may log from a reading thread while several of them run.
    void log(const std::string& line) override {
        std::lock_guard<std::mutex> lock(_record.mutex);
        _record.logs.push_back(line);
    }

  private:
    EngineRecord& _record;
    std::string _resource;
    std::string _writable;
    std::map<std::string, std::string> _package;
};

// Answers yes for exactly the names it was given. A test registers it by address from its own
// stack, so the registration has to be cleared before the test body ends.
class NeedDownload : public Zov::DownloadQuery {
  public:
    explicit NeedDownload(std::set<std::string> names) : _names(std::move(names)) {}
    bool IsFileNeedDownload(const std::string& name) override { return _names.count(name) != 0; }

  private:
    std::set<std::string> _names;
};

std::string text(const std::unique_ptr<Zov::MemStream>& s) {
    return s ? std::string(reinterpret_cast<const char*>(s->data()), s->size()) : "<none>";
}

// The list most tests write as resources.xml. A pack's name without its extension stands for the
// first directory of a file name: "ui/a.txt" is member "a.txt" of ui.fo. Packs of the Update group
// are placed in the writable directory, those of General in "Root" below it, so ui.fo can exist in
// both with different content. The defaultImages entries map a directory to the picture served in
// place of its images.
const char* kResources = R"(<resources>
  <group name="Update"><archive type="ZovPack" name="ui.fo"/><archive type="ZovPack" name="sceneplist.fo"/>
    <archive type="ZovPack" name="null.fo"/></group>
  <group name="General"><archive type="ZovPack" name="ui.fo"/><archive type="ZovPack" name="sceneplist.fo"/>
    <archive type="ZovPack" name="g.fo"/></group>
  <defaultImages><path name="images/hero" default="images/hero/default.png"/>
    <path name="images/pkg" default="images/pkg/default.png"/></defaultImages>
</resources>)";

// A temp tree: writable path (update directory, "Root" below it) and a base
// directory; with a package, the resource path names an ".apk".
class ResourceManagerTest : public ::testing::Test {
  protected:
    // The manager goes before the fixture's members do: its engine holds a reference to record,
    // and its packs lie in the tree that is deleted with the fixture.
    void TearDown() override {
        Zov::setDownloadQuery(nullptr);
        ResourceManager::destroy();
    }

    // The resource path becomes a package (an ".apk"), which is then also the
    // base directory. Call before writing base files.
    void usePackage(std::map<std::string, std::string> entries) {
        // Only notes the entries; the next start() passes them to the engine. On disk "game.apk"
        // is a plain directory that writeBase fills, so a test can give the package and the base
        // directory different content for the same name. No "/data" is added to the base path in
        // this mode.
        withPackage = true;
        package = std::move(entries);
        base = tree->str("game.apk");
    }

    // Starts the manager over the tree as it is now.
    ResourceManager* start() {
        // A fresh singleton on each start, so nothing loaded by an earlier one is carried over.
        // The engine is set before init(), which needs it for the paths. The writable path is
        // passed with a trailing slash, while updateResourcePath() is expected without one.
        ResourceManager::destroy();
        std::string resource = withPackage ? tree->str("game.apk") : tree->str("res");
        ResourceManager* rm = ResourceManager::instance();
        rm->setEngine(std::make_unique<FakeEngine>(record, resource, update + "/", package));
        rm->init();
        return rm;
    }
    void writeBase(const std::string& rel, const std::string& bytes) { writeFile(base + "/" + rel, bytes); }

    // A new, empty tree (the manager must be restarted over it).
    void freshTree() {
        // The old manager is dropped before its tree is deleted. The three paths are set again
        // because they were computed from the old tree. withPackage and package keep their values,
        // so a test in package mode must call usePackage again, or base would point at "res/data"
        // while start() still names the package.
        ResourceManager::destroy();
        tree = std::make_unique<TempDir>();
        update = tree->str("writable");
        root = tree->str("writable/Root");
        base = tree->str("res/data");
    }

    // Must stay the first member: the initialisers of update, root and base call tree->str(), and
    // members are initialised in the order of declaration.
    std::unique_ptr<TempDir> tree = std::make_unique<TempDir>();
    std::string update = tree->str("writable");
    std::string root = tree->str("writable/Root");
    std::string base = tree->str("res/data");
    EngineRecord record;
    bool withPackage = false;
    std::map<std::string, std::string> package;
};

}  // namespace

TEST_F(ResourceManagerTest, PathsAndHookFollowTheEngine) {
    ResourceManager* rm = start();
    EXPECT_EQ(update, rm->updateResourcePath());
    EXPECT_EQ(tree->str("res/data"), rm->baseResourcePath());
    EXPECT_EQ(root, rm->rootResourcePath());
    EXPECT_EQ(update, rm->getResourcePathByType("Update"));
    EXPECT_EQ(root, rm->getResourcePathByType("Root"));
    // General and a type nobody defined both give the base path, so an unknown type is not an
    // error.
    EXPECT_EQ(rm->baseResourcePath(), rm->getResourcePathByType("General"));
    EXPECT_EQ(rm->baseResourcePath(), rm->getResourcePathByType("Other"));
    EXPECT_EQ(rm, record.hook);
    ASSERT_FALSE(record.logs.empty());
    // Logged as the engine gave the base path, before "/data" is added.
    EXPECT_EQ("mBaseResourcePath:" + tree->str("res") + ", mUpdateResourcePath:" + update + "\n",
              record.logs.front());
    ResourceManager::destroy();
    EXPECT_EQ(nullptr, record.hook) << "teardown removes the hook";
}

// Every place holds its own copy of ui/a.txt; the earliest place present wins.
TEST_F(ResourceManagerTest, FindsFilesInTheFixedOrder) {
    const char* places[] = {"update pack", "update directory", "general pack", "package", "base directory"};
    // first is the index of the earliest place that gets a copy; all later places get one too.
    // With first = 2 the update pack and the update directory stay without the file, while the
    // general pack, the package and the base directory hold it, and "general pack" must come back.
    // Each place stores its own name as content, so a wrong winner shows by name.
    for (int first = 0; first < 5; ++first) {
        SCOPED_TRACE(places[first]);
        freshTree();
        std::map<std::string, std::string> entries;
        if (first <= 3) {
            entries["assets/data/ui/a.txt"] = places[3];
        }
        usePackage(entries);
        writeBase("resources.xml", kResources);
        if (first <= 0) {
            ASSERT_TRUE(addMember(update + "/ui.fo", "a.txt", places[0]));
        }
        if (first <= 1) {
            writeFile(update + "/ui/a.txt", places[1]);
        }
        if (first <= 2) {
            ASSERT_TRUE(addMember(root + "/ui.fo", "a.txt", places[2]));
        }
        writeBase("ui/a.txt", places[4]);
        ResourceManager* rm = start();
        EXPECT_EQ(places[first], text(rm->open("ui/a.txt", "rb", 0, 0xFFFFFFFF)));
        // A backslash in the name must lead to the same file as a slash.
        EXPECT_EQ(places[first], text(rm->open("ui\\a.txt", "rb", 0, 0xFFFFFFFF)));
        size_t size = 0;
        int flag = -1;
        unsigned char* bytes = rm->getFileData("ui/a.txt", "rb", &size, &flag, 0, 0xFFFFFFFF);
        ASSERT_NE(nullptr, bytes);
        EXPECT_EQ(places[first], std::string(reinterpret_cast<char*>(bytes), size));
        EXPECT_EQ(0, flag);
        delete[] bytes;
        // A range of the file as found (of a zlib member: its stored bytes).
        if (first != 0 && first != 2) {
            // Offset 2, length 3: for "update directory" the expected part is "dat".
            EXPECT_EQ(std::string(places[first]).substr(2, 3), text(rm->open("ui/a.txt", "rb", 2, 3)));
        }
    }
}

TEST_F(ResourceManagerTest, MemberThatFailsToExtractEndsTheSearch) {
    writeBase("resources.xml", kResources);
    ASSERT_TRUE(addMember(update + "/ui.fo", "b.xml", std::string(300, 'b')));
    // Claim a wrong original size: the member exists but does not inflate.
    std::string bytes = readFile(update + "/ui.fo");
    Zov::StringHash hash;
    // With a single member in the pack nothing can have pushed it off its home slot, so the
    // position of its entry follows from the hash of the name alone.
    size_t entry = 64024 + hash.makeKey("b.xml").home * 128;
    bytes[entry + 116] = 1;
    bytes[entry + 117] = 0;
    writeFile(update + "/ui.fo", bytes);
    writeFile(update + "/ui/b.xml", "directory copy");
    ResourceManager* rm = start();
    EXPECT_EQ("<none>", text(rm->open("ui/b.xml", "rb", 0, 0xFFFFFFFF)));
}

TEST_F(ResourceManagerTest, PlistNamesAreLookedUpUnderScenePlist) {
    writeBase("resources.xml", kResources);
    // A plist name is opened as if "sceneplist/" stood in front of it: "ui/a.plist" becomes
    // "sceneplist/ui/a.plist", which is member "ui/a.plist" of sceneplist.fo.
    ASSERT_TRUE(addMember(root + "/sceneplist.fo", "ui/a.plist", "from pack"));
    writeBase("sceneplist/ui/b.plist", "from base");
    // A decoy under the name as the caller wrote it; reading it would mean the redirect was
    // skipped.
    writeBase("ui/b.plist", "not here");
    ResourceManager* rm = start();
    EXPECT_EQ("from pack", text(rm->open("ui/a.plist", "rb", 0, 0xFFFFFFFF)));
    EXPECT_EQ("from base", text(rm->open("ui/b.plist", "rb", 0, 0xFFFFFFFF)));
    EXPECT_FALSE(rm->isExist("ui/a.plist")) << "isExist does not redirect";
    EXPECT_TRUE(rm->isExist("sceneplist/ui/a.plist"));
}

TEST_F(ResourceManagerTest, NameWithoutSeparatorIsNeverAPackMember) {
    writeBase("resources.xml", kResources);
    // "a.txt" has no directory part and so names no pack. The member sits in a pack called "null"
    // to show that the missing part is not replaced by that word.
    ASSERT_TRUE(addMember(update + "/null.fo", "a.txt", "member"));
    ResourceManager* rm = start();
    EXPECT_EQ("<none>", text(rm->open("a.txt", "rb", 0, 0xFFFFFFFF)));
    // Written after start() and after a failed open of the same name: directories are looked at on
    // each open, and a miss is not remembered.
    writeFile(update + "/a.txt", "file");
    EXPECT_EQ("file", text(rm->open("a.txt", "rb", 0, 0xFFFFFFFF)));
}

TEST_F(ResourceManagerTest, ProjectNamePrefixIsCut) {
    writeBase("ui/a.txt", "A");
    ResourceManager* rm = start();
    struct Case {
        const char* name;
        const char* want;
    };
    // Everything up to and including "zov.app" and the separator after it is dropped, so
    // "/data/app/zov.app/ui/a.txt" becomes "ui/a.txt". When nothing is left after the cut, there
    // is no file to find.
    for (const Case& c :
         {Case{"/data/app/zov.app/ui/a.txt", "A"}, Case{"zov.app\\ui/a.txt", "A"},
          Case{"/x/zov.app", "<none>"}, Case{"/x/zov.app/", "<none>"}, Case{"zov.app", "<none>"}}) {
        // Starts at a value other than 0, so the check below proves that a failed read sets the
        // size itself.
        size_t size = 99;
        unsigned char* bytes = rm->getFileData(c.name, "rb", &size, nullptr, 0, 0xFFFFFFFF);
        EXPECT_EQ(c.want, bytes ? std::string(reinterpret_cast<char*>(bytes), size) : "<none>") << c.name;
        if (!bytes) {
            EXPECT_EQ(0u, size);
        }
        delete[] bytes;
    }
}

TEST_F(ResourceManagerTest, NamesThatClimbOutAreRefused) {
    // The two files lie where a climbing name would land: "../secret.txt" taken from "res/data" is
    // res/secret.txt, and taken from the writable directory it is the one at the top of the tree.
    // A refusal is therefore told apart from a plain miss.
    writeFile(tree->str("res/secret.txt"), "secret");
    writeFile(tree->str("secret.txt"), "secret");
    writeBase("ui/a.txt", "A");
    ResourceManager* rm = start();
    for (const char* name : {"../secret.txt", "ui/../../secret.txt", "ui\\..\\..\\secret.txt", "..",
                             "/etc/passwd", "\\etc\\passwd", ""}) {
        EXPECT_EQ("<none>", text(rm->open(name, "rb", 0, 0xFFFFFFFF))) << name;
        EXPECT_FALSE(rm->isExist(name)) << name;
        EXPECT_EQ(0u, rm->getFileSize(name)) << name;
    }
    // A "." part stays inside the tree and is accepted.
    EXPECT_EQ("A", text(rm->open("ui/./a.txt", "rb", 0, 0xFFFFFFFF)));
    writeBase("ui/a..b.txt", "dots");
    EXPECT_EQ("dots", text(rm->open("ui/a..b.txt", "rb", 0, 0xFFFFFFFF)))
        << "only a whole '..' part is refused";
    std::vector<std::string> list;
    // Listing obeys the same rule as opening, and "../res" does exist seen from the writable
    // directory or the base.
    rm->getAllFiles("../res", list);
    EXPECT_TRUE(list.empty());
}

TEST_F(ResourceManagerTest, NamesWithANulAreRefused) {
    writeBase("ui/a.txt", "A");
    writeBase("x/y", "Y");
    ResourceManager* rm = start();
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the NUL; a plain literal would end there. Read as a C
    // string, "ui/a.txt\0.png" would be the existing "ui/a.txt", and the last part of "x/..\0y"
    // would turn into "..", although as a std::string it is not equal to "..".
    for (const std::string& name : {"x/..\0y"s, "ui/a.txt\0.png"s, "\0"s, "ui/\0a.txt"s}) {
        EXPECT_EQ("<none>", text(rm->open(name, "rb", 0, 0xFFFFFFFF))) << name.size();
        EXPECT_FALSE(rm->isExist(name)) << name.size();
        EXPECT_EQ(0u, rm->getFileSize(name)) << name.size();
        // A refused name comes back unchanged, with no directory put in front of it.
        EXPECT_EQ(name, rm->getFilePahtByFilename(name)) << "no path for it";
    }
    EXPECT_EQ("A", text(rm->open("ui/a.txt", "rb", 0, 0xFFFFFFFF)));
}

TEST_F(ResourceManagerTest, WriteModesNeverTouchTheFile) {
    writeBase("ui/a.txt", "keep me");
    ResourceManager* rm = start();
    // Opened with this mode by the C library, the file would be cut to zero length. Here the mode
    // does not change the outcome: an existing file is read, and a missing one is not created.
    EXPECT_EQ("keep me", text(rm->open("ui/a.txt", "wb", 0, 0xFFFFFFFF)));
    EXPECT_EQ("keep me", text(rm->open("ui/a.txt", "r+", 0, 0xFFFFFFFF)));
    EXPECT_EQ("<none>", text(rm->open("ui/new.txt", "wb", 0, 0xFFFFFFFF)));
    EXPECT_FALSE(fs::exists(base + "/ui/new.txt"));
    EXPECT_EQ("keep me", readFile(base + "/ui/a.txt"));
}

TEST_F(ResourceManagerTest, SizesExistenceAndPaths) {
    usePackage({{"assets/data/ui/p.txt", "pkg"}});
    writeBase("resources.xml", kResources);
    std::string content(4000, 'z');
    ASSERT_TRUE(addMember(update + "/ui.fo", "z.xml", content));
    writeFile(update + "/ui/u.txt", "12345");
    writeBase("ui/b.txt", "123");
    ResourceManager* rm = start();
    std::string stored;
    // The expected size is taken from the same packing helper, since 4000 equal bytes are stored
    // compressed and the size reported is the stored one.
    makeHead("z.xml", content, stored);
    EXPECT_EQ(stored.size(), rm->getFileSize("ui/z.xml")) << "a zlib member's compressed size";
    EXPECT_EQ(5u, rm->getFileSize("ui/u.txt"));
    EXPECT_EQ(0u, rm->getFileSize("ui/missing.txt"));
    EXPECT_TRUE(rm->isExist("ui/z.xml"));
    EXPECT_FALSE(rm->isExist("ui/p.txt")) << "the package is not searched";
    EXPECT_EQ("pkg", text(rm->open("ui/p.txt", "rb", 0, 0xFFFFFFFF)));
    // A file in the update directory gives its full path, while one in the base directory gives
    // the name as it was passed in.
    EXPECT_EQ(update + "/ui/u.txt", rm->getFilePahtByFilename("ui/u.txt"));
    EXPECT_EQ("ui/b.txt", rm->getFilePahtByFilename("ui/b.txt"));
}

TEST_F(ResourceManagerTest, AllFilesAreSortedAndUnique) {
    usePackage({{"assets/data/sceneplist/images/a.plist", "4"},
                {"assets/data/sceneplist/images/e.plist", "4"},
                {"assets/data/other/x.plist", "4"}});
    writeBase("resources.xml", kResources);
    ASSERT_TRUE(addMember(update + "/sceneplist.fo", "images/b.plist", "1"));
    // The same file as the package's "images/a.plist", written with a backslash. The separator has
    // to be unified before duplicates are removed, or the name would be listed twice.
    ASSERT_TRUE(addMember(update + "/sceneplist.fo", "images\\a.plist", "1"));
    ASSERT_TRUE(addMember(root + "/sceneplist.fo", "images/b.plist", "2"));
    ASSERT_TRUE(addMember(root + "/sceneplist.fo", "magic/m.plist", "2"));
    // Shares the letters "images" but not the directory, so the listing of "sceneplist/images"
    // below must leave it out.
    ASSERT_TRUE(addMember(root + "/sceneplist.fo", "imagesx/n.plist", "2"));
    writeFile(update + "/sceneplist/images/c.plist", "3");
    writeFile(update + "/sceneplist/images/deep/d.plist", "3");
    writeBase("sceneplist/images/base-only.plist", "never listed");
    ResourceManager* rm = start();
    // Results are appended, and only they are sorted: "kept" stays in front although it would sort
    // between "imagesx" and "magic".
    std::vector<std::string> all = {"kept"};
    rm->getAllFiles("sceneplist", all);
    EXPECT_EQ((std::vector<std::string>{"kept", "images/a.plist", "images/b.plist", "images/c.plist",
                                        "images/deep/d.plist", "images/e.plist", "imagesx/n.plist",
                                        "magic/m.plist"}),
              all);
    std::vector<std::string> sub;
    rm->getAllFiles("sceneplist/images", sub);
    EXPECT_EQ((std::vector<std::string>{"a.plist", "b.plist", "c.plist", "deep/d.plist", "e.plist"}), sub);
}

TEST_F(ResourceManagerTest, ResourceListLoadsPacksAndRefusesUnknownTypes) {
    // The entry of unknown type comes first, so finding g.fo afterwards shows that one bad entry
    // does not stop the rest of the list.
    writeBase("resources.xml", R"(<r>
      <group name="General"><archive type="Zip" name="bad.fo"/><archive type="ZovPack" name="g.fo"/>
        <archive type="ZovPack" name="../escape.fo"/><archive type="ZovMemoryPack" name="m.fo"/>
        <archive type="ZovPack" name="noext"/></group>
      <group name="Extra"><archive type="ZovPack" name="e.fo"/></group>
    </r>)");
    ASSERT_TRUE(addMember(tree->str("writable/Root/g.fo"), "x.txt", "general"));
    ASSERT_TRUE(addMember(update + "/m.fo", "y.txt", "memory"));
    ResourceManager* rm = start();
    EXPECT_EQ("general", text(rm->open("g/x.txt", "rb", 0, 0xFFFFFFFF)));
    EXPECT_EQ(nullptr, rm->getArchive("bad", "General"));
    EXPECT_EQ(nullptr, rm->getArchive("noext", "General"));
    EXPECT_NE(nullptr, rm->getArchive("e", "Extra"));
    EXPECT_EQ(nullptr, rm->getArchive("e", "Nope"));
    bool traced = false;
    // The refusal from the list is only logged, whereas the direct addLocation call below throws
    // an int.
    for (const std::string& line : record.logs) {
        traced = traced || line.find("unknown archive type Zip") != std::string::npos;
    }
    EXPECT_TRUE(traced);
    // The memory pack was read through the manager (from the update directory)
    // and keeps serving once the file is gone.
    fs::remove(update + "/m.fo");
    EXPECT_EQ("memory", text(rm->open("m/y.txt", "rb", 0, 0xFFFFFFFF)));
    // Callers in code still get the exceptions.
    EXPECT_THROW(rm->addLocation("z.fo", "Zip", "General"), int);
    // The list has already created this group, and creating it a second time throws.
    EXPECT_THROW(rm->createResourceGroup("General"), int);
}

TEST_F(ResourceManagerTest, MissingResourceListStillFindsDirectories) {
    writeBase("ui/a.txt", "A");
    ResourceManager* rm = start();
    // With no list there is no General group either; asking for an archive in it gives null, and
    // init() still leaves a usable manager.
    EXPECT_EQ(nullptr, rm->getArchive("ui", "General"));
    EXPECT_EQ("A", text(rm->open("ui/a.txt", "rb", 0, 0xFFFFFFFF)));
}

TEST_F(ResourceManagerTest, PackagedPacksAreCopiedToRoot) {
    std::string pack;
    {
        // The pack is built on disk only to get its bytes; they must be read before the scope ends
        // and the directory goes away.
        TempDir scratch;
        ASSERT_TRUE(addMember(scratch.str("g.fo"), "x.txt", "from package pack"));
        pack = readFile(scratch.str("g.fo"));
    }
    // Nothing is written to the base directory, so both the resource list and the pack can come
    // only from the package. The other packs named in the list are absent, which does not stop the
    // start.
    usePackage({{"assets/data/resources.xml", kResources}, {"assets/data/g.fo", pack}});
    ResourceManager* rm = start();
    EXPECT_EQ(pack, readFile(root + "/g.fo"));
    EXPECT_EQ("from package pack", text(rm->open("g/x.txt", "rb", 0, 0xFFFFFFFF)));
}

TEST_F(ResourceManagerTest, DefaultImageWhileTheRealOneIsQueued) {
    usePackage({{"assets/data/images/pkg/default.png", "PKG-DEFAULT"}});
    writeBase("resources.xml", kResources);
    writeBase("images/hero/default.png", "DEFAULT");
    // The real file is present, yet the default is served as long as the query says the name needs
    // a download.
    writeBase("images/hero/1.png", "REAL-OLD");
    ResourceManager* rm = start();
    NeedDownload query({"images/hero/1.png", "images/hero/2.png", "images/pkg/3.png", "data/a.xml"});
    Zov::setDownloadQuery(&query);
    writeBase("data/a.xml", "XML");
    struct Case {
        const char* name;
        const char* want;
        int flag;
    };
    // The flag tells the caller where the bytes came from: 3 for a default image read from the
    // base directory, 2 for one read from the package, 0 for the file that was asked for.
    // "data/a.xml" is queued too, but no default is configured for its directory, so the real file
    // is returned.
    for (const Case& c : {Case{"images/hero/1.png", "DEFAULT", 3}, Case{"images/hero/2.png", "DEFAULT", 3},
                          Case{"images/pkg/3.png", "PKG-DEFAULT", 2}, Case{"data/a.xml", "XML", 0}}) {
        size_t size = 0;
        int flag = -1;
        unsigned char* bytes = rm->getFileData(c.name, "rb", &size, &flag, 0, 0xFFFFFFFF);
        ASSERT_NE(nullptr, bytes) << c.name;
        EXPECT_EQ(c.want, std::string(reinterpret_cast<char*>(bytes), size)) << c.name;
        EXPECT_EQ(c.flag, flag) << c.name;
        delete[] bytes;
    }
    // Only names answered with a default are remembered, and this set decides which later
    // notifications matter.
    EXPECT_EQ((std::set<std::string>{"images/hero/1.png", "images/hero/2.png", "images/pkg/3.png"}),
              rm->placeholderFiles());
    // Cleared before the reloads below: a reload reads through getFileData, and with the query
    // still set it would be given the default again.
    Zov::setDownloadQuery(nullptr);
    // The update download reports the files it stored.
    Zov::notifyImageFileDownloaded("images/hero/2.png");
    // Reported after 2.png but reloaded before it, because the waiting names are kept in a sorted
    // set. The XML and "images/other.png" were never replaced by a default and are ignored, and
    // "images/pkg/3.png" is not reported, so it is not queued.
    Zov::notifyImageFileDownloaded("images/hero/1.png");
    Zov::notifyImageFileDownloaded("data/a.xml");
    Zov::notifyImageFileDownloaded("images/other.png");
    EXPECT_EQ((std::set<std::string>{"images/hero/1.png", "images/hero/2.png"}), rm->texturesToReload());
    rm->UpdateTexture();
    rm->UpdateTexture();
    // Nothing is left by the end of the third call, and no name is reloaded twice.
    rm->UpdateTexture();
    EXPECT_EQ((std::vector<std::string>{"images/hero/1.png", "images/hero/2.png"}), record.reloaded);
    EXPECT_TRUE(rm->texturesToReload().empty());
}

TEST_F(ResourceManagerTest, ReleaseRunsOncePerRequest) {
    ResourceManager* rm = start();
    rm->run();
    EXPECT_EQ(0, record.spriteReleases);
    // Two requests before the next run() count as one, and the run that serves them clears the
    // request. The run() above, with no request pending, releases nothing.
    rm->releaseSpriteFramesAndTextures();
    rm->releaseSpriteFramesAndTextures();
    rm->run();
    rm->run();
    EXPECT_EQ(1, record.spriteReleases);
    EXPECT_EQ(1, record.textureReleases);
}

TEST_F(ResourceManagerTest, LuaTableSet) {
    ResourceManager* rm = start();
    // true empties the set before the name is added, false adds to what is there. So "a" and "b"
    // are both present until "c" is pushed with true, which leaves "c" alone.
    rm->pushLuaTbxLoad("a", true);
    rm->pushLuaTbxLoad("b", false);
    EXPECT_TRUE(rm->isLuaTbxNeedLoad("a"));
    EXPECT_TRUE(rm->isLuaTbxNeedLoad("b"));
    rm->pushLuaTbxLoad("c", true);
    EXPECT_FALSE(rm->isLuaTbxNeedLoad("a"));
    EXPECT_FALSE(rm->isLuaTbxNeedLoad("b"));
    EXPECT_TRUE(rm->isLuaTbxNeedLoad("c"));
}

TEST(ResourceManagerText, PathHelpers) {
    struct Dir {
        const char* in;
        const char* want;
    };
    // A ".." removes the part before it and is dropped when there is none: "a/../.." first loses
    // "a", then has nothing to remove, and ends empty. Empty parts from repeated or trailing
    // slashes vanish.
    for (const Dir& c : {Dir{"a/b/../c", "a/c"}, Dir{"../a", "a"}, Dir{"//a///b/", "a/b"}, Dir{"a/../..", ""},
                         Dir{"", ""}}) {
        EXPECT_EQ(c.want, ResourceManager::formatFileDir(c.in)) << c.in;
    }
    struct Kind {
        const char* name;
        int want;
    };
    // The type follows from the ending, compared without regard to case. 7 is the answer for
    // whatever is not a known image, including "png", which has no dot.
    for (const Kind& c : {Kind{"a.PNG", 1}, Kind{"a.pvr.ccz", 100}, Kind{"a.jpeg", 0}, Kind{"a.JPG", 0},
                          Kind{"a.tiff", 2}, Kind{"a.plist", 7}, Kind{"png", 7}}) {
        EXPECT_EQ(c.want, ResourceManager::getImageType(c.name)) << c.name;
    }
    // Numbers are padded to four digits, and longer ones are kept whole, as 12345 shows. The plist
    // path uses just the first two numbers, yet all three must be given: "3,12" yields an empty
    // string. So does kind 2, which has no directory.
    EXPECT_EQ("others/0003/0012.plist", ResourceManager::getPlistFilePath(0, "3,12,7"));
    EXPECT_EQ("others/0003/0012/0007.tga", ResourceManager::getFullFilePath(0, "3,12,7"));
    EXPECT_EQ("uirolepic/12345/0012.plist", ResourceManager::getPlistFilePath(1, "12345,12,7"));
    EXPECT_EQ("", ResourceManager::getPlistFilePath(0, "3,12"));
    EXPECT_EQ("", ResourceManager::getFullFilePath(0, "3"));
    EXPECT_EQ("", ResourceManager::getPlistFilePath(2, "1,2,3"));
    // The FileName variants put the parts in as they are, with no padding, so they need not be
    // numbers.
    EXPECT_EQ("others/a/b.plist", ResourceManager::getPlistFileName(0, "a,b,c"));
    EXPECT_EQ("others/a/b/c.tga", ResourceManager::getFullFileName(0, "a,b,c"));
}

TEST_F(ResourceManagerTest, DefaultImageOfADirectory) {
    writeBase("resources.xml", kResources);
    ResourceManager* rm = start();
    // The picture itself was not written in this test: the answer comes from the list alone and
    // does not say that the file exists.
    EXPECT_EQ("images/hero/default.png", rm->getDefaultImage("images/hero/9.png"));
    EXPECT_EQ("", rm->getDefaultImage("images/other/9.png"));
    EXPECT_EQ("", rm->getDefaultImage("nodir.png"));
}

// Texture loads off the main thread and the update thread's reads meet here.
TEST_F(ResourceManagerTest, FourThreadsReadAtOnce) {
    usePackage({{"assets/data/ui/p.txt", "pkg"}});
    writeBase("resources.xml", kResources);
    // Each kind of file has its own letter and each index its own length, so bytes mixed up
    // between two files or two threads cannot pass for the right ones.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(
            addMember(update + "/ui.fo", "u" + std::to_string(i) + ".xml", std::string(200 + i, 'u')));
        ASSERT_TRUE(addMember(root + "/ui.fo", "g" + std::to_string(i) + ".png", std::string(100 + i, 'g')));
        writeFile(update + "/ui/d" + std::to_string(i) + ".txt", std::string(50 + i, 'd'));
        writeBase("ui/b" + std::to_string(i) + ".txt", std::string(20 + i, 'b'));
    }
    ResourceManager* rm = start();
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                // The threads start one index apart, so in the same round they ask for different
                // files, and 40 rounds take each thread through all ten indexes four times.
                int i = (round + t) % 10;
                struct Want {
                    std::string name;
                    std::string bytes;
                };
                const Want wants[] = {{"ui/u" + std::to_string(i) + ".xml", std::string(200 + i, 'u')},
                                      {"ui/g" + std::to_string(i) + ".png", std::string(100 + i, 'g')},
                                      {"ui/d" + std::to_string(i) + ".txt", std::string(50 + i, 'd')},
                                      {"ui/b" + std::to_string(i) + ".txt", std::string(20 + i, 'b')},
                                      {"ui/p.txt", "pkg"},
                                      {"ui/absent.txt", "<none>"}};
                for (const Want& w : wants) {
                    size_t size = 0;
                    unsigned char* bytes = rm->getFileData(w.name, "rb", &size, nullptr, 0, 0xFFFFFFFF);
                    std::string got = bytes ? std::string(reinterpret_cast<char*>(bytes), size) : "<none>";
                    delete[] bytes;
                    if (got != w.bytes || text(rm->open(w.name, "rb", 0, 0xFFFFFFFF)) != w.bytes) {
                        ++failures;
                    }
                    // The results are dropped; these calls are here to run against the reads of
                    // the other threads.
                    rm->isExist(w.name);
                    rm->getFileSize(w.name);
                }
                Zov::notifyImageFileDownloaded("ui/g1.png");
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(0, failures.load());
}
