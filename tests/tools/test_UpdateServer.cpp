// The loopback update server against the real update download over loopback
// HTTP: the zone file carries the login servers, the list matches every
// installed file but the changed one, and only that one is fetched, checked
// and stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "HttpDownloadService.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "UpdateServer.h"
#include "core.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "gameconfig.h"
#include "support/Eventually.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class UpdateServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base = dir.path() + "res/data/";
        update = dir.path() + "update/";
        writeFile(base + "main.lua", "print('installed')\n");
        writeFile(base + "datas/config/globalset.xml", "<globalset mana_max=\"100\"/>\n");
        writeFile(base + "images/splash.png", std::string("\x89PNG picture bytes", 18));
        writeFile(dir.path() + "new/main.lua", "print('updated')\n");
        fs::create_directories(update);
        engine::FileUtils::getInstance()->setWritablePath(dir.path() + "writable/");
        engine::Director::getInstance();
        gameconfig::instance()->setzone(1);
        core::setClientVersion("1");
        core::setChannel("desktop");
        Zov::ResourceManager* resources = Zov::ResourceManager::instance();
        resources->setEngine(std::make_unique<Zov::DirectoryResourceEngine>(dir.path() + "res", update));
        resources->init();

        options.installedDir = base;
        options.changedName = "main.lua";
        options.changedPath = dir.path() + "new/main.lua";
        options.loginServers = {{1, 4101}, {2, 4102}};
        options.zoneTag = "7";
    }
    void TearDown() override {
        Zov::HttpDownloadService::destroy();
        Zov::ResourceManager::destroy();
        server.stop();
        engine::Director::destroyInstance();
    }

    Zov::HttpDownloadService* startService() {
        Zov::HttpDownloadService* service = Zov::HttpDownloadService::instance();
        service->setEndpoints({server.configUrl(), server.configUrl(), server.crcUrl()});
        service->Initial(nullptr);
        return service;
    }

    TempDir dir;
    std::string base, update;
    updateserver::Options options;
    updateserver::UpdateServer server;
};

TEST_F(UpdateServerTest, OnlyTheChangedFileIsFetchedCheckedAndStored) {
    std::string error;
    ASSERT_TRUE(server.start(options, &error)) << error;
    EXPECT_EQ(3u, server.listed());
    Zov::HttpDownloadService* service = startService();
    auto code = [&] { return service->GetDownloadingState().state; };

    service->redownloadZovxml();
    ASSERT_TRUE(eventually([&] { return code() == 3 || code() >= 5; }, 10000)) << code();
    ASSERT_EQ(3, code()) << "one file to download waits for the permission";
    const uint32_t must = service->GetDownloadingState().mustSize;
    EXPECT_GT(must, 0u);
    service->setDownloadAllowed(true);
    service->wakeupDownloadThread();
    ASSERT_TRUE(eventually([&] { return service->IsMustDataDone() || code() == 6; }, 10000));
    EXPECT_TRUE(service->IsMustDataDone());
    EXPECT_EQ(must, service->GetDownloadingState().downloadedSize);

    // The zone file named both login servers and the zone's list.
    std::vector<std::string> ports;
    for (const auto& entry : config::zov()->servers) {
        ports.push_back(entry.second.port.str());
    }
    EXPECT_EQ((std::vector<std::string>{"4101", "4102"}), ports);
    EXPECT_EQ("1", config::zov()->clientver.verid.str());
    EXPECT_EQ(1u, server.http().count("/flist.7"));
    // Only the changed file was asked for, under its CRC name, and stored inflated.
    EXPECT_EQ(1u, server.http().count(server.changedPath()));
    EXPECT_EQ(0, server.changedPath().rfind("/res/main.lua.co.", 0)) << server.changedPath();
    for (const httpserver::Request& r : server.http().requests()) {
        EXPECT_TRUE(r.path == updateserver::UpdateServer::kConfigPath || r.path == "/flist.7" ||
                    r.path == server.changedPath())
            << r.path;
    }
    EXPECT_EQ("print('updated')\n", readFile(update + "main.lua"));
    EXPECT_FALSE(fs::exists(update + "images/splash.png")) << "unchanged files stay where they are installed";
}

TEST_F(UpdateServerTest, AChangedFileServedCorruptIsRefused) {
    std::string error;
    ASSERT_TRUE(server.start(options, &error)) << error;
    server.http().set(server.changedPath(), httpserver::Reply::ok("not the listed bytes"));
    Zov::HttpDownloadService* service = startService();
    service->redownloadZovxml();
    ASSERT_TRUE(eventually([&] { return service->GetDownloadingState().state == 3; }, 10000));
    service->setDownloadAllowed(true);
    service->wakeupDownloadThread();
    ASSERT_TRUE(eventually([&] { return service->GetDownloadingState().state == 6; }, 10000));
    EXPECT_FALSE(fs::exists(update + "main.lua"));
}

TEST_F(UpdateServerTest, StartRefusesWhatItCannotList) {
    struct Case {
        const char* what;
        std::string installed;
        std::string changedName;
        std::string changedPath;
    } cases[] = {
        {"a missing folder", dir.path() + "absent", "", ""},
        {"a missing changed file", base, "main.lua", dir.path() + "absent.lua"},
        {"a name too long for a record", base, std::string(130, 'n'), dir.path() + "new/main.lua"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        updateserver::Options bad = options;
        bad.installedDir = c.installed;
        bad.changedName = c.changedName;
        bad.changedPath = c.changedPath;
        updateserver::UpdateServer refused;
        std::string error;
        EXPECT_FALSE(refused.start(bad, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(refused.http().running());
    }
}

TEST(UpdateServerZone, TheZoneFileEscapesItsValues) {
    updateserver::Options options;
    options.zoneTag = "a\"<b&";
    options.clientVersion = "1";
    const std::string xml = updateserver::UpdateServer::zoneXml(options, "http://127.0.0.1:1");
    EXPECT_NE(std::string::npos, xml.find("statenew=\"a&quot;&lt;b&amp;\""));
}

}  // namespace
