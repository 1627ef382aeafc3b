#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FilePack.h"
#include "FileVersionInfoList.h"
#include "HttpDownloadService.h"
#include "HttpServer.h"
#include "LogoSceneLayer.h"
#include "MemStream.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "ShellPlatformScreens.h"
#include "SystemUtil.h"
#include "Trace.h"
#include "UpdateServer.h"
#include "core.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "gameconfig.h"
#include "platform/ProtectedStore.h"
#include "support/Eventually.h"
#include "support/RefusingPort.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using httpserver::Reply;
using Zov::FileVersion;
using Zov::HttpDownloadService;

namespace {

const char kConfigPath[] = "/jadri/getzov/getzov.php";
const char kCrcPath[] = "/jadri/getzov/getcrc.php";

uint32_t crcOf(const std::string& s) {
    return Zov::SystemUtil::GeneratorCRC32(s.data(), s.size());
}

std::string deflate(const std::string& s) {
    std::vector<unsigned char> out;
    EXPECT_TRUE(Zov::SystemUtil::zlibCompress(s.data(), s.size(), out));
    return std::string(out.begin(), out.end());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool waitFor(const std::function<bool()>& done) {
    return eventually(done, 10000);
}

// One file the server offers: its list record and what is served for it.
struct Served {
    FileVersion record;
    std::string servedBytes;
};

// A file served as is (pictures and packs' stored members).
Served raw(const std::string& name, const std::string& contents, uint8_t compressType = 9) {
    Served s;
    s.record.setName(name);
    s.record.size = uint32_t(contents.size());
    s.record.unpackedSize = uint32_t(contents.size());
    s.record.crc = crcOf(contents);
    s.record.compressType = compressType;
    s.servedBytes = contents;
    return s;
}

// A file served as a zlib stream (".co").
Served zipped(const std::string& name, const std::string& contents) {
    Served s;
    s.servedBytes = deflate(contents);
    s.record.setName(name);
    s.record.size = uint32_t(s.servedBytes.size());
    s.record.unpackedSize = uint32_t(contents.size());
    s.record.crc = crcOf(contents);
    s.record.compressType = 0;
    return s;
}

std::string fileListBytes(const std::vector<FileVersion>& records) {
    std::string out(4, '\0');
    const uint32_t n = uint32_t(records.size());
    std::memcpy(&out[0], &n, 4);  // little-endian host
    for (const FileVersion& r : records) {
        unsigned char raw[FileVersion::kRecordSize];
        r.encode(raw);
        out.append(reinterpret_cast<const char*>(raw), sizeof raw);
    }
    return out;
}

void putPackMember(const std::string& packPath, const std::string& member, const std::string& contents) {
    Zov::FilePack pack(packPath, true);
    Zov::ObjHead head;
    std::snprintf(head.fileName, sizeof head.fileName, "%s", member.c_str());
    head.size = head.orginalSize = uint32_t(contents.size());
    head.crc = crcOf(contents);
    head.compressType = 9;
    ASSERT_TRUE(pack.packFile(member, contents.data(), uint32_t(contents.size()), head));
}

std::string packMember(const std::string& packPath, const std::string& member, bool raw = false) {
    Zov::FilePack pack(packPath, true);
    if (!pack.open(member, raw, 0, Zov::FilePack::kWholeMember)) {
        return "<absent>";
    }
    Zov::MemStream* s = pack.lastStream();
    return std::string(reinterpret_cast<const char*>(s->data()), s->size());
}

class UpdateServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base = dir.path() + "res/data";
        update = dir.path() + "update";
        fs::create_directories(base);
        fs::create_directories(update);
        engine::FileUtils::getInstance()->setWritablePath(dir.path() + "writable/");
        gameconfig::instance()->setzone(5);
        core::setClientVersion("1.0.3");
        core::setChannel("ch 1");
        // The redirect address reaches the start-up screen through the main thread.
        engine::Director::getInstance();
        app::installPlatformScreens();
        LogoSceneLayer::setOpen(true);
        LogoSceneLayer::takeLocationUrl();

        // The primary host is down.
        primaryUrl = "http://127.0.0.1:" + std::to_string(primaryDown.port()) + kConfigPath;
        ASSERT_TRUE(cdn.start());
        // An update pack "ui" exists in the base directory, so ui/... names are members.
        putPackMember(base + "/ui.fo", "old.png", "old member");
        Zov::ResourceManager* resources = Zov::ResourceManager::instance();
        resources->setEngine(
            std::make_unique<Zov::DirectoryResourceEngine>(dir.path() + "res", update + "/"));
        resources->init();
        resources->addLocation("ui.fo", "ZovPack", "Update");
        startService();
    }

    void startService() {
        service = HttpDownloadService::instance();
        service->setEndpoints({primaryUrl, cdn.url(kConfigPath), cdn.url(kCrcPath)});
        service->Initial(nullptr);
    }

    void TearDown() override {
        HttpDownloadService::destroy();
        Zov::ResourceManager::destroy();
        cdn.stop();
        LogoSceneLayer::setOpen(false);
        app::setPlatformScreens(nullptr);
        engine::Director::destroyInstance();
    }

    std::string zoneXml(const std::string& flistLink) const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zov>\n  <map var=\"url\" key=\"name\">\n"
               "    <url name=\"UpdateResURL_android\" link=\"" +
               cdn.url("/res/") + "\"/>\n    <url name=\"FlistURL_android\" link=\"" + flistLink +
               "\"/>\n  </map>\n  <map var=\"zone\" key=\"id\">\n"
               "    <zone id=\"5\" name=\"z\" noticeid=\"0\" state=\"0\" statenew=\"5\"/>\n  "
               "</map>\n</zov>\n";
    }

    // Serves the zone file, the file list (as "flist.5", per the zone) and every file.
    void serve(const std::vector<Served>& files, const std::vector<FileVersion>& extraRecords = {}) {
        cdn.set(kConfigPath, Reply::ok(zoneXml(cdn.url("/flist.dat"))));
        std::vector<FileVersion> records;
        for (const Served& s : files) {
            records.push_back(s.record);
            cdn.set(pathOf(s.record), Reply::ok(s.servedBytes));
        }
        records.insert(records.end(), extraRecords.begin(), extraRecords.end());
        cdn.set("/flist.5", Reply::ok(deflate(fileListBytes(records))));
    }

    static std::string pathOf(const FileVersion& r) {
        const std::string name = r.name();
        return "/res/" + name + (Zov::FilePack::getCompressType(name) == 0 ? ".co" : "") + "." +
               std::to_string(r.crc);
    }

    int code() { return service->GetDownloadingState().state; }

    // An address on a port that refuses connections.
    std::string deadUrl(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(primaryDown.port()) + path;
    }

    // Runs the start-up screen's road: fetch, compare, permit, download.
    void runToDone() {
        service->redownloadZovxml();
        ASSERT_TRUE(waitFor([&] { return code() == 3 || code() >= 5; })) << code();
        ASSERT_EQ(3, code());
        service->setDownloadAllowed(true);
        service->wakeupDownloadThread();
        ASSERT_TRUE(waitFor([&] { return service->IsMustDataDone() || code() == 6; }));
    }

    TempDir dir;
    std::string base, update, primaryUrl;
    RefusingPort primaryDown;
    httpserver::Server cdn;
    HttpDownloadService* service = nullptr;
};

TEST_F(UpdateServiceTest, BringsAnEmptyUpdateDirectoryUpToDate) {
    const Served png = raw("images/a.png", "PNG bytes of a");
    const Served data = zipped("datas/x.bin", std::string(3000, 'x') + "tail");
    const Served member = raw("ui/b.png", "new member b");
    const Served zmember = zipped("ui/c.txt", std::string(500, 'c'));
    const Served spaced = raw("images/a b#1.png", "spaced");
    // Already present: a loose copy in the base directory and a base pack member.
    const Served same = raw("images/same.png", "same bytes");
    writeFile(base + "/images/same.png", "same bytes");
    const Served oldMember = raw("ui/old.png", "old member");
    serve({png, data, member, zmember, spaced, same, oldMember});

    runToDone();
    EXPECT_TRUE(service->IsMustDataDone());
    const Zov::DownloadingState progress = service->GetDownloadingState();
    EXPECT_EQ(4, progress.state);  // permitted
    const uint32_t needed =
        png.record.size + data.record.size + member.record.size + zmember.record.size + spaced.record.size;
    EXPECT_EQ(needed, progress.mustSize);
    EXPECT_EQ(needed, progress.totalSize);
    EXPECT_EQ(needed, progress.downloadedSize);
    EXPECT_TRUE(waitFor([&] { return !service->isDownloadThreadRunning(); })) << "the worker stops itself";

    // The zone file came from the fallback, asked with the platform's values.
    ASSERT_EQ(1u, cdn.count(kConfigPath));
    EXPECT_EQ("channel=ch%201&sysver=1.0.3&pfid=and&testtag=-1", cdn.requests().front().query);
    EXPECT_EQ(readFile(update + "/zov.xml"), zoneXml(cdn.url("/flist.dat")));
    EXPECT_EQ("5", gameconfig::instance()->getZovCrc());
    // The list URL ends in the zone's tag, and the list is stored inflated.
    EXPECT_EQ(1u, cdn.count("/flist.5"));
    EXPECT_EQ(0u, cdn.count("/flist.dat"));
    Zov::FileVersionInfoList stored(update + "/flist.dat");
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(7u, stored.count());

    // Each file was asked once under its CRC name; unchanged ones not at all.
    for (const Served* s : {&png, &data, &member, &zmember, &spaced}) {
        EXPECT_EQ(1u, cdn.count(pathOf(s->record))) << s->record.name();
    }
    EXPECT_EQ(0u, cdn.count(pathOf(same.record)));
    EXPECT_EQ(0u, cdn.count(pathOf(oldMember.record)));
    bool escaped = false;
    for (const httpserver::Request& r : cdn.requests()) {
        escaped = escaped || r.target.find("/res/images/a%20b%231.png.") == 0;
    }
    EXPECT_TRUE(escaped) << "names are escaped, '#' included";

    EXPECT_EQ("PNG bytes of a", readFile(update + "/images/a.png")) << "stored raw";
    EXPECT_EQ(std::string(3000, 'x') + "tail", readFile(update + "/datas/x.bin")) << "stored inflated";
    EXPECT_EQ("spaced", readFile(update + "/images/a b#1.png"));
    EXPECT_FALSE(fs::exists(update + "/ui")) << "members go into the pack, not the directory";
    EXPECT_EQ("new member b", packMember(update + "/ui.fo", "b.png"));
    EXPECT_EQ(std::string(500, 'c'), packMember(update + "/ui.fo", "c.txt"));
    EXPECT_EQ(zmember.servedBytes, packMember(update + "/ui.fo", "c.txt", true)) << "merged as received";

    // A second run finds everything in place and asks for no file.
    cdn.clearLog();
    service->redownloadZovxml();
    ASSERT_TRUE(waitFor([&] { return code() == 3 || code() >= 5; }));
    EXPECT_TRUE(service->IsMustDataDone()) << "nothing left: done without permission";
    EXPECT_TRUE(waitFor([&] { return !service->isDownloadThreadRunning(); }));
    EXPECT_EQ(2u, cdn.requests().size()) << "only the zone file and the list";
}

TEST_F(UpdateServiceTest, StaysIdleUntilThePlatformReportsTheVersion) {
    core::setClientVersion("");
    HttpDownloadService::destroy();
    startService();
    serve({});
    service->redownloadZovxml();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(cdn.requests().empty());
    EXPECT_EQ(0, code());
    core::setClientVersion("2.0");
    EXPECT_TRUE(waitFor([&] { return cdn.count(kConfigPath) == 1; }));
    EXPECT_TRUE(waitFor([&] { return service->IsMustDataDone(); }));
}

TEST_F(UpdateServiceTest, FourZoneFailuresEndInCodeFive) {
    cdn.stop();  // both hosts down
    for (int attempt = 1; attempt <= 4; ++attempt) {
        service->redownloadZovxml();
        const int want = attempt < 4 ? 1 : 5;
        EXPECT_TRUE(waitFor([&] { return code() == want; })) << "attempt " << attempt << " code " << code();
    }
    EXPECT_TRUE(waitFor([&] { return !service->isDownloadThreadRunning(); }));
    // A new run resets the state but keeps the count: it fails for good at once.
    service->redownloadZovxml();
    EXPECT_TRUE(waitFor([&] { return code() == 5; }));
}

TEST_F(UpdateServiceTest, ACrcMismatchIsCodeSixAndLeavesTheOldFile) {
    struct Case {
        const char* what;
        Served file;
        std::string corrupt;  // what the server sends instead
    };
    Served pngBad = raw("images/a.png", "good png");
    Served zipBad = zipped("datas/x.bin", "good data");
    Served memberBad = raw("ui/b.png", "good member");
    const Case cases[] = {
        {"loose picture", pngBad, "evil png"},
        {"zlib file", zipBad, deflate("evil data")},
        {"pack member", memberBad, "evil member"},
    };
    for (const Case& c : cases) {
        cdn.clearLog();
        writeFile(update + "/images/a.png", "old png");
        writeFile(update + "/datas/x.bin", "old data");
        serve({c.file});
        std::string bad = c.corrupt;
        bad.resize(c.file.servedBytes.size(), ' ');
        cdn.set(pathOf(c.file.record), Reply::ok(bad));
        service->redownloadZovxml();
        ASSERT_TRUE(waitFor([&] { return code() == 3 || code() >= 5; })) << c.what;
        service->setDownloadAllowed(true);
        service->wakeupDownloadThread();
        EXPECT_TRUE(waitFor([&] { return code() == 6; })) << c.what;
        EXPECT_FALSE(service->IsMustDataDone()) << c.what;
        EXPECT_EQ("old png", readFile(update + "/images/a.png")) << c.what;
        EXPECT_EQ("old data", readFile(update + "/datas/x.bin")) << c.what;
        EXPECT_EQ("<absent>", packMember(update + "/ui.fo", "b.png")) << c.what;
        EXPECT_EQ(1u, cdn.count(pathOf(c.file.record))) << c.what << ": dropped, not fetched again";
    }
}

TEST_F(UpdateServiceTest, AMergeThatFailsIsNotCountedAndTheNextCheckFetchesTheMemberAgain) {
    const Served png = raw("images/a.png", "png bytes");
    const Served member = raw("ui/b.png", "new member b");
    serve({png, member});
    // The update pack cannot be written: a directory stands where its file goes.
    fs::create_directories(update + "/ui.fo");
    service->redownloadZovxml();
    ASSERT_TRUE(waitFor([&] { return code() == 3 || code() >= 5; }));
    service->setDownloadAllowed(true);
    service->wakeupDownloadThread();
    ASSERT_TRUE(waitFor([&] { return code() == 6; })) << code();
    EXPECT_FALSE(service->IsMustDataDone());
    EXPECT_TRUE(waitFor([&] { return !service->isDownloadThreadRunning(); })) << "the worker stops";
    const Zov::DownloadingState failed = service->GetDownloadingState();
    EXPECT_LT(failed.downloadedSize, failed.totalSize) << "the member that is not in the pack is not counted";
    EXPECT_EQ(1u, cdn.count(pathOf(member.record)));

    // Once the pack can be written, the next check fetches the member again.
    fs::remove_all(update + "/ui.fo");
    cdn.clearLog();
    runToDone();
    EXPECT_TRUE(service->IsMustDataDone());
    EXPECT_EQ(1u, cdn.count(pathOf(member.record)));
    EXPECT_EQ("new member b", packMember(update + "/ui.fo", "b.png"));
    const Zov::DownloadingState done = service->GetDownloadingState();
    EXPECT_EQ(failed.downloadedSize + member.record.size, done.downloadedSize) << "counted once, when stored";
}

TEST_F(UpdateServiceTest, UnsafeNamesAreRefused) {
    const Served good = raw("images/ok.png", "ok");
    std::vector<FileVersion> hostile;
    for (const char* name : {"../evil.png", "/abs/evil.png", "images/../../evil.png", "images//x.png",
                             "images/./x.png", "images\\..\\evil.png", "ui/../evil.png"}) {
        hostile.push_back(raw(name, "evil").record);
    }
    FileVersion unterminated = raw("x", "evil").record;
    std::memset(unterminated.fileName, 'a', sizeof unterminated.fileName);
    hostile.push_back(unterminated);
    serve({good}, hostile);
    runToDone();
    EXPECT_TRUE(service->IsMustDataDone());
    EXPECT_EQ(good.record.size, service->GetDownloadingState().mustSize);
    for (const httpserver::Request& r : cdn.requests()) {
        EXPECT_EQ(std::string::npos, r.target.find("evil")) << r.target;
    }
    EXPECT_FALSE(fs::exists(dir.path() + "evil.png"));
    EXPECT_FALSE(fs::exists(dir.path() + "abs"));
    EXPECT_EQ("ok", readFile(update + "/images/ok.png"));
}

// A listed file that does not inflate to its listed size stores nothing and
// raises no error: the old copy stays, the start goes on with the rest, and
// the next check asks for the file again.
TEST_F(UpdateServiceTest, AFileThatDoesNotInflateStoresNothingAndStopsNothing) {
    const Served zip = zipped("datas/x.bin", "good data");
    const Served png = raw("images/a.png", "png");
    writeFile(update + "/datas/x.bin", "old data");
    serve({zip, png});
    cdn.set(pathOf(zip.record), Reply::ok(std::string(zip.servedBytes.size(), 'z')));
    runToDone();
    EXPECT_TRUE(service->IsMustDataDone()) << code();
    EXPECT_EQ(4, code());
    EXPECT_EQ("old data", readFile(update + "/datas/x.bin"));
    EXPECT_EQ("png", readFile(update + "/images/a.png")) << "the rest goes on";
    EXPECT_EQ(1u, cdn.count(pathOf(zip.record)));
    cdn.clearLog();
    service->redownloadZovxml();
    ASSERT_TRUE(waitFor([&] { return code() == 3 || code() >= 5; })) << code();
    EXPECT_EQ(3, code()) << "asked again";
    EXPECT_FALSE(service->IsMustDataDone());
}

// An empty file in the list, as the update server serves a changed file of
// no bytes, never stops the start: it is fetched and stored empty; an empty
// copy in the base folder, the last one compared, is the listed file itself.
TEST_F(UpdateServiceTest, AnEmptyListedFileNeverStopsTheStart) {
    const std::string empty = dir.path() + "empty.lua";
    writeFile(empty, "");
    updateserver::Options options;
    options.installedDir = base;
    options.changedName = "script/empty.lua";
    options.changedPath = empty;
    options.zoneId = 5;
    options.zoneTag = "5";
    updateserver::UpdateServer server;
    std::string error;
    ASSERT_TRUE(server.start(options, &error)) << error;
    service->setEndpoints({server.configUrl(), server.configUrl(), server.crcUrl()});

    runToDone();
    EXPECT_TRUE(service->IsMustDataDone()) << code();
    EXPECT_EQ(4, code());
    EXPECT_EQ(1u, server.http().count(server.changedPath()));
    ASSERT_TRUE(fs::is_regular_file(update + "/script/empty.lua"));
    EXPECT_EQ(0u, fs::file_size(update + "/script/empty.lua"));

    // A file served as is may be empty too: its body is no bytes at all.
    HttpDownloadService::destroy();
    startService();
    serve({raw("images/empty.png", "")});
    runToDone();
    EXPECT_TRUE(service->IsMustDataDone()) << code();
    ASSERT_TRUE(fs::is_regular_file(update + "/images/empty.png"));
    EXPECT_EQ(0u, fs::file_size(update + "/images/empty.png"));

    // Back on the update server, with an empty copy in the base folder.
    service->setEndpoints({server.configUrl(), server.configUrl(), server.crcUrl()});
    writeFile(base + "/script/empty.lua", "");
    server.http().clearLog();
    service->redownloadZovxml();
    ASSERT_TRUE(waitFor([&] { return service->IsMustDataDone() || code() >= 5; })) << code();
    EXPECT_EQ(0u, server.http().count(server.changedPath())) << "the base folder's empty copy matches";
    server.stop();
}

// The download writes into the writable folder, beside the client's own
// private files: an entry naming one is refused by name with a trace, and the
// rest goes on; the private files stay as they were.
TEST_F(UpdateServiceTest, EntriesNamingThePrivateFilesAreRefused) {
    // The worker traces on its own thread.
    static std::mutex traced;
    static std::string trace;
    trace.clear();
    Zov::setTraceSink([](const char* text) {
        std::lock_guard<std::mutex> lock(traced);
        trace += text, trace += "\n";
    });
    writeFile(update + "/protected.key", "the key");
    writeFile(update + "/UserDefault.xml", "<settings/>");
    const Served good = raw("images/ok.png", "ok");
    std::vector<Served> files{good};
    // Folders at the private names, or at the temporary names their owners
    // write through, would break those files for good.
    // So would folders at the download's own files, or in the folder of the
    // packaged packs' copies.
    const char* const names[] = {
        "protected.key",   "protected.dat",       "UserDefault.xml",  "zone_5.dat",
        "Protected.Key",   "protected.dat.tmp/x", "protected.dat/x",  "UserDefault.xml.tmp/x",
        "protected.key/x", "UserDefault.xml/x",   "flist.dat/x",      "FLIST.DAT",
        "zov.xml/x",       "Zov.Xml/a/b.png",     "Root/ui.fo.tmp/x", "root/ui.fo/x"};
    // Each served as a name of its kind is, so that it would be stored if asked for.
    const auto evil = [](const char* name) {
        return Zov::FilePack::getCompressType(name) == 0 ? zipped(name, "evil") : raw(name, "evil");
    };
    for (const char* name : names) {
        files.push_back(evil(name));
    }
    serve(files);
    runToDone();
    EXPECT_TRUE(waitFor([&] { return !service->isDownloadThreadRunning(); }));
    Zov::setTraceSink(nullptr);
    std::lock_guard<std::mutex> lock(traced);
    EXPECT_TRUE(service->IsMustDataDone()) << code();
    EXPECT_EQ(good.record.size, service->GetDownloadingState().mustSize);
    EXPECT_EQ("ok", readFile(update + "/images/ok.png"));
    for (const char* name : names) {
        EXPECT_NE(std::string::npos, trace.find(std::string("refused private file ") + name + "\n")) << name;
        EXPECT_EQ(0u, cdn.count(pathOf(evil(name).record))) << name;
    }
    EXPECT_EQ("the key", readFile(update + "/protected.key"));
    EXPECT_EQ("<settings/>", readFile(update + "/UserDefault.xml"));
    EXPECT_FALSE(fs::exists(update + "/protected.dat"));
    EXPECT_FALSE(fs::exists(update + "/zone_5.dat"));
    EXPECT_FALSE(fs::exists(update + "/protected.dat.tmp"));
    EXPECT_FALSE(fs::exists(update + "/UserDefault.xml.tmp"));
    EXPECT_TRUE(fs::is_regular_file(update + "/protected.key"));
    EXPECT_TRUE(fs::is_regular_file(update + "/UserDefault.xml"));
    EXPECT_TRUE(fs::is_regular_file(update + "/flist.dat"));
    EXPECT_TRUE(fs::is_regular_file(update + "/zov.xml"));
    EXPECT_FALSE(fs::exists(update + "/Root"));
    EXPECT_FALSE(fs::exists(update + "/root"));
    // The protected store still writes its values beside them.
    fs::remove(update + "/protected.key");
    platform::ProtectedStore store(update);
    ASSERT_TRUE(store.isOpen());
    EXPECT_TRUE(store.set("token", "t"));
}

// Every file is written through a temporary whose name no list entry can
// hold: entries at the names a fixed temporary beside the list, the zone file
// or a listed file would have are stored as any other file, and every later
// start stores the list, the zone file and the listed files again, leaving no
// temporary behind.
TEST_F(UpdateServiceTest, NoEntryStandsWhereATemporaryGoes) {
    const std::vector<Served> squatters{zipped("flist.dat.part/x", "x"), zipped("zov.xml.part/x", "y"),
                                        raw("images/a.png.part/z.png", "z"),
                                        raw(".flist.dat.part/w.png", "w")};
    std::vector<Served> files = squatters;
    files.push_back(raw("images/a.png", "first a"));
    serve(files);
    runToDone();
    ASSERT_TRUE(service->IsMustDataDone()) << code();
    EXPECT_EQ("x", readFile(update + "/flist.dat.part/x"));
    EXPECT_EQ("y", readFile(update + "/zov.xml.part/x"));
    EXPECT_EQ("z", readFile(update + "/images/a.png.part/z.png"));
    EXPECT_EQ("first a", readFile(update + "/images/a.png"));

    files.back() = raw("images/a.png", "second a");
    files.push_back(raw("images/b.png", "b"));
    for (int start = 2; start <= 3; ++start) {
        HttpDownloadService::destroy();
        startService();
        cdn.clearLog();
        serve(files);
        runToDone();
        ASSERT_TRUE(service->IsMustDataDone()) << "start " << start << " code " << code();
        EXPECT_EQ(readFile(update + "/zov.xml"), zoneXml(cdn.url("/flist.dat"))) << "start " << start;
        Zov::FileVersionInfoList stored(update + "/flist.dat");
        ASSERT_TRUE(stored.Load());
        EXPECT_EQ(6u, stored.count()) << "start " << start;
        EXPECT_EQ("second a", readFile(update + "/images/a.png")) << "start " << start;
        EXPECT_EQ("b", readFile(update + "/images/b.png")) << "start " << start;
        EXPECT_EQ(start == 2 ? 1u : 0u, cdn.count(pathOf(files.back().record))) << "start " << start;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(update)) {
        EXPECT_LT(entry.path().filename().string().size(), FileVersion::kNameSize)
            << "a temporary left: " << entry.path();
    }
}

// Below the writable folder no link is followed when a fetched file is
// stored: a name through a linked folder is not stored (the file fails as one
// that cannot be written does) and what the link points to stays as it was;
// a link standing at the name itself is replaced, not written through.
TEST_F(UpdateServiceTest, StoringFollowsNoLinkBelowTheUpdateFolder) {
    const std::string outside = dir.path() + "outside";
    fs::create_directories(outside);
    fs::create_symlink(".", update + "/lnk");
    fs::create_symlink(outside, update + "/out");
    struct Case {
        const char* what;
        Served file;
        bool stored;
    };
    const Case cases[] = {
        {"a link to the folder itself", zipped("lnk/protected.key", "evil key"), false},
        {"a link out of it", raw("out/x.png", "evil png"), false},
        {"a link deeper down", raw("images/lnk/y.png", "evil png"), false},
        {"a link at the name", raw("images/a.png", "new png"), true},
    };
    fs::create_directories(update + "/images");
    fs::create_symlink("..", update + "/images/lnk");
    writeFile(update + "/protected.key", "the key");
    fs::create_symlink("../protected.key", update + "/images/a.png");
    for (const Case& c : cases) {
        cdn.clearLog();
        serve({c.file});
        runToDone();
        EXPECT_EQ(c.stored ? 4 : 6, code()) << c.what;
        EXPECT_EQ(1u, cdn.count(pathOf(c.file.record))) << c.what;
        EXPECT_EQ("the key", readFile(update + "/protected.key")) << c.what;
        EXPECT_TRUE(fs::is_empty(outside)) << c.what;
        EXPECT_FALSE(fs::exists(update + "/y.png")) << c.what;
    }
    EXPECT_FALSE(fs::is_symlink(update + "/images/a.png"));
    EXPECT_EQ("new png", readFile(update + "/images/a.png"));
    EXPECT_TRUE(fs::is_symlink(update + "/lnk")) << "links are left as they are";
}

TEST_F(UpdateServiceTest, AFileListThatDoesNotInflateIsAnError) {
    serve({raw("images/a.png", "a")});
    cdn.set("/flist.5", Reply::ok("definitely not zlib"));
    service->redownloadZovxml();
    EXPECT_TRUE(waitFor([&] { return code() == 6; })) << code();
    EXPECT_FALSE(service->IsMustDataDone());
    EXPECT_EQ(1u, cdn.count("/flist.5"));
}

// What the start-up screen shows of a redirect: the address, on the main
// thread's next frame.
std::string shownLocation() {
    EXPECT_EQ("", LogoSceneLayer::takeLocationUrl()) << "shown on the main thread's next frame, not before";
    engine::Director::getInstance()->getMainThreadQueue().runPending();
    return LogoSceneLayer::takeLocationUrl();
}

// A completed redirect counts as success without data. For a file that would
// leave its record at the head of the queue, asked for again at every step:
// it fails at once instead, as a file that could not be fetched does. A
// redirect to an address that does not answer is a failed fetch: tried twice,
// then code 6, and nothing is shown.
TEST_F(UpdateServiceTest, ARedirectedFileFails) {
    const Served png = raw("images/a.png", "png");
    cdn.set("/portal/notice", Reply::ok("the notice page"));
    struct Case {
        const char* what;
        std::string target;
        size_t fetches;
        std::string shown;
    };
    const Case cases[] = {
        {"to a page", cdn.url("/portal/notice"), 1, cdn.url("/portal/notice")},
        {"to a dead address", deadUrl("/notice"), 2, ""},
    };
    for (const Case& c : cases) {
        cdn.clearLog();
        serve({png});
        cdn.set(pathOf(png.record), Reply::redirect(302, c.target));
        runToDone();
        EXPECT_EQ(6, code()) << c.what;
        EXPECT_TRUE(waitFor([&] { return !service->isDownloadThreadRunning(); })) << "the worker stops";
        EXPECT_EQ(c.fetches, cdn.count(pathOf(png.record))) << c.what;
        EXPECT_EQ(c.shown, shownLocation()) << c.what;
        EXPECT_FALSE(fs::exists(update + "/images/a.png")) << c.what;
    }
}

// A completed redirect of the zone file is a fetched one: the run goes on
// with the zone configuration already loaded, and however often it comes, no
// attempt counts as failed (no retry code 1, no code 5).
TEST_F(UpdateServiceTest, ARedirectedZoneFileGoesOnWithTheConfigurationAlreadyLoaded) {
    const Served first = raw("images/a.png", "first");
    serve({first});
    runToDone();
    ASSERT_TRUE(service->IsMustDataDone());
    const std::string storedZone = readFile(update + "/zov.xml");

    const Served second = raw("images/b.png", "second");
    serve({first, second});
    cdn.set("/portal/zone", Reply::ok("the zone page"));
    cdn.set(kConfigPath, Reply::redirect(302, cdn.url("/portal/zone")));
    for (int attempt = 1; attempt <= 5; ++attempt) {
        cdn.clearLog();
        service->redownloadZovxml();
        ASSERT_TRUE(waitFor([&] { return code() == 3 || code() >= 5; }))
            << "attempt " << attempt << " code " << code();
        EXPECT_NE(1, code()) << "attempt " << attempt;
        EXPECT_NE(5, code()) << "attempt " << attempt;
        EXPECT_EQ(1u, cdn.count(kConfigPath)) << "attempt " << attempt;
        EXPECT_EQ(1u, cdn.count("/flist.5")) << "the list the loaded configuration names";
        if (attempt == 1) {
            EXPECT_EQ(3, code());
            EXPECT_EQ(cdn.url("/portal/zone"), shownLocation());
            service->setDownloadAllowed(true);
            service->wakeupDownloadThread();
            ASSERT_TRUE(waitFor([&] { return service->IsMustDataDone() || code() == 6; }));
            EXPECT_EQ(4, code());
            EXPECT_EQ(1u, cdn.count(pathOf(second.record)));
        }
        EXPECT_TRUE(waitFor([&] { return service->IsMustDataDone(); })) << "attempt " << attempt;
    }
    EXPECT_EQ("second", readFile(update + "/images/b.png"));
    EXPECT_EQ(storedZone, readFile(update + "/zov.xml")) << "a redirect stores nothing";
}

// A zone file redirected to an address that does not answer is a failed
// fetch: the fallback endpoint is asked next, and when it fails the same way
// the attempts count, retried with code 1 until the fourth ends in code 5;
// nothing is shown.
TEST_F(UpdateServiceTest, AZoneFileRedirectedToADeadAddressFallsBackAndRetries) {
    serve({});
    const std::string config = cdn.url(kConfigPath);
    cdn.set("/primary", Reply::redirect(302, deadUrl("/zone")));
    service->setEndpoints({cdn.url("/primary"), config, cdn.url(kCrcPath)});
    service->redownloadZovxml();
    ASSERT_TRUE(waitFor([&] { return service->IsMustDataDone() || code() >= 5; })) << code();
    EXPECT_EQ(1u, cdn.count("/primary"));
    EXPECT_EQ(1u, cdn.count(kConfigPath)) << "fetched from the fallback";
    EXPECT_EQ(readFile(update + "/zov.xml"), zoneXml(cdn.url("/flist.dat")));
    EXPECT_EQ("", shownLocation());

    cdn.set(kConfigPath, Reply::redirect(302, deadUrl("/zone")));
    for (int attempt = 1; attempt <= 4; ++attempt) {
        cdn.clearLog();
        service->redownloadZovxml();
        const int want = attempt < 4 ? 1 : 5;
        EXPECT_TRUE(waitFor([&] { return code() == want; })) << "attempt " << attempt << " code " << code();
        EXPECT_EQ(1u, cdn.count("/primary")) << "attempt " << attempt;
        EXPECT_EQ(1u, cdn.count(kConfigPath)) << "attempt " << attempt;
    }
    EXPECT_EQ(0u, cdn.count("/flist.5"));
    EXPECT_EQ("", shownLocation());
}

// A completed redirect of the file list is one that names nothing to fetch:
// the check finds no file needed and the start goes on. One to an address
// that does not answer is a failed fetch: two tries, then code 6.
TEST_F(UpdateServiceTest, ARedirectedFileListFetchesNothingOrFails) {
    const Served png = raw("images/a.png", "png");
    serve({png});
    cdn.set("/portal/list", Reply::ok("the list page"));
    cdn.set("/flist.5", Reply::redirect(301, cdn.url("/portal/list")));
    service->redownloadZovxml();
    ASSERT_TRUE(waitFor([&] { return service->IsMustDataDone() || code() >= 5; })) << code();
    EXPECT_EQ(3, code()) << "compared, nothing to permit";
    EXPECT_EQ(0u, service->GetDownloadingState().mustSize);
    EXPECT_TRUE(waitFor([&] { return !service->isDownloadThreadRunning(); })) << "the worker stops";
    EXPECT_EQ(1u, cdn.count("/flist.5")) << "a success: not asked again";
    EXPECT_EQ(0u, cdn.count(pathOf(png.record)));
    EXPECT_EQ(cdn.url("/portal/list"), shownLocation());
    EXPECT_FALSE(fs::exists(update + "/flist.dat"));

    cdn.clearLog();
    cdn.set("/flist.5", Reply::redirect(301, deadUrl("/list")));
    service->redownloadZovxml();
    EXPECT_TRUE(waitFor([&] { return code() >= 5; })) << code();
    EXPECT_EQ(6, code());
    EXPECT_FALSE(service->IsMustDataDone());
    EXPECT_TRUE(waitFor([&] { return !service->isDownloadThreadRunning(); })) << "the worker stops";
    EXPECT_EQ(2u, cdn.count("/flist.5")) << "two tries";
    EXPECT_EQ(0u, cdn.count(pathOf(png.record)));
    EXPECT_EQ("", shownLocation());
}

TEST_F(UpdateServiceTest, TheCrcThreadStoresAtMost127Bytes) {
    serve({});
    service->redownloadZovxml();
    ASSERT_TRUE(waitFor([&] { return service->IsMustDataDone(); }));
    service->stopDownloadThread();

    struct Case {
        std::string body;
        std::string want;
    };
    const Case cases[] = {
        {std::string(300, 'k'), std::string(127, 'k')},
        {std::string("abc\0def", 7), "abc"},
        {"v5", "v5"},
        {"", ""},
    };
    for (const Case& c : cases) {
        cdn.set(kCrcPath, Reply::ok(c.body));
        cdn.clearLog();
        service->startDownLoadThread();
        EXPECT_TRUE(waitFor([&] { return service->getCrcDownLoadState() == Zov::CRC_FETCHED; }));
        service->stopDownloadCrcThread();
        EXPECT_EQ(c.want, gameconfig::instance()->getDownLoadCrc());
        ASSERT_EQ(1u, cdn.requests().size());
        EXPECT_EQ("zoneid=5", cdn.requests().front().query);
    }

    // A redirect brings no text, to a page or to a dead address: failed, so
    // the main screen stops waiting.
    cdn.set("/portal/crc", Reply::ok("the crc page"));
    for (const std::string& target : {cdn.url("/portal/crc"), deadUrl("/crc")}) {
        cdn.set(kCrcPath, Reply::redirect(302, target));
        service->startDownLoadThread();
        EXPECT_TRUE(waitFor([&] { return service->getCrcDownLoadState() == Zov::CRC_FAILED; })) << target;
        service->stopDownloadCrcThread();
    }

    cdn.set(kCrcPath, Reply::status_only(500));
    service->startDownLoadThread();
    EXPECT_TRUE(waitFor([&] { return service->getCrcDownLoadState() == Zov::CRC_FAILED; }));
    service->stopDownloadCrcThread();

    gameconfig::instance()->setzone(4242);
    service->startDownLoadThread();
    EXPECT_EQ(Zov::CRC_NO_ZONE, service->getCrcDownLoadState());
    gameconfig::instance()->setzone(5);
}

}  // namespace
