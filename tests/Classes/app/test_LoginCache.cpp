// Session flags and the login data cache: stored keys, protected tokens, the
// throttle, the zone map, and values that survive a restart of the stores.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Config.h"
#include "GameTime.h"
#include "LoginSecretStore.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "gameconfig.h"
#include "notifymanager.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

namespace {

// The clock the tests run on, in milliseconds. It is a global that Throttle moves by hand, and no
// SetUp puts it back, so a later test may start from a slightly later time.
uint64_t g_nowMs = 1700000000000ull;
uint64_t fakeClock() {
    return g_nowMs;
}

// Each test gets a temp directory of its own as the writable path, so nothing stored by one test
// reaches the next. The directory is a member and is destroyed after TearDown, so the stores can
// still write into it when restart ends them.
class LoginCache : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(_dir.path());
        GameTime::setClock(fakeClock);
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        // The stores are singletons and would otherwise carry this test's values and its directory
        // into the next test.
        restart();
        GameTime::setClock(nullptr);
    }
    // The process ends: the stores write out and forget their memory.
    static void restart() {
        userLogoManager::destroy();
        gameconfig::destroy();
        LoginSecretStore::destroyInstance();
        // The user defaults go last because the objects ended above keep values in them, such as
        // the failure count and the zone.
        engine::UserDefault::destroyInstance();
    }
    // Reads the raw bytes of a file in the writable directory. A missing file gives an empty
    // string, not an error, so a search that expects to find nothing needs a separate check that
    // there was something to search.
    std::string fileText(const char* name) const {
        std::ifstream in(_dir.path() + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    TempDir _dir;
};

TEST_F(LoginCache, PlatformDataSurvivesARestartWithTheSecretsProtected) {
    // Each argument has a text of its own, so that it can be searched for in the files without
    // matching another one.
    userLogoManager::instance()->add_Vn_ThirdPlatdata(1, "tok-access-A", "tok-pay-B", "tok-refresh-C",
                                                      "open-D", 0, "pf-E", "pfkey-F", "appid-G", "appkey-H",
                                                      "offer-I");
    restart();
    userLogoManager* cache = userLogoManager::instance();
    // Before any loadUserData the stored copies answer.
    EXPECT_EQ(cache->payToken(), "tok-pay-B");
    EXPECT_EQ(cache->accessToken(), "tok-access-A");
    EXPECT_EQ(cache->openid(), "open-D");
    EXPECT_EQ(cache->appkey(), "appkey-H");
    EXPECT_EQ(cache->pf(), "pf-E");
    EXPECT_EQ(cache->platform(), 1);
    EXPECT_EQ(cache->flag(), 1);
    EXPECT_TRUE(cache->isCacheUnAndPw());

    // Finding a key name and the app id here proves that the file was written; only then does the
    // absence of the secrets below mean anything.
    const std::string plain = fileText(engine::UserDefault::FILE_NAME);
    EXPECT_NE(plain.find("userLogoManager_aPlatform"), std::string::npos);
    EXPECT_NE(plain.find("appid-G"), std::string::npos);
    const std::string sealed = fileText(platform::ProtectedStore::kDataFile);
    // An empty text would pass each of the searches below without testing the protection.
    EXPECT_FALSE(sealed.empty());
    // A second store opened on the same directory finds the key, so the entry is on disk and not
    // just in the memory of the first.
    EXPECT_TRUE(platform::ProtectedStore(_dir.path()).has("userLogoManager_paytoken"));
    for (const char* secret :
         {"tok-access-A", "tok-pay-B", "tok-refresh-C", "open-D", "pfkey-F", "appkey-H"}) {
        EXPECT_EQ(plain.find(secret), std::string::npos) << secret;
        EXPECT_EQ(sealed.find(secret), std::string::npos) << secret;
    }
}

TEST_F(LoginCache, ClearLeavesNothingAfterARestart) {
    userLogoManager::instance()->add_Vn_ThirdPlatdata(2, "a", "b", "c", "d", 0, "e", "f", "g", "h", "i");
    // The clearing has to reach the disk as well: after the restart, values left there would be
    // read back.
    userLogoManager::instance()->clearLogoCache();
    restart();
    EXPECT_FALSE(userLogoManager::instance()->isCacheUnAndPw());
    EXPECT_EQ(userLogoManager::instance()->platform(), 0);
    EXPECT_EQ(userLogoManager::instance()->payToken(), "");
}

TEST_F(LoginCache, FailureCountStartsAtTwoAndResets) {
    userLogoManager* cache = userLogoManager::instance();
    EXPECT_EQ(cache->getFailNum(), 0);
    // With nothing stored the count reads 0, yet the first failure takes it to 2. After
    // resetFailNum the next failure gives 1, so a count that was never stored and one that was
    // reset behave differently.
    cache->addFailNum();
    EXPECT_EQ(cache->getFailNum(), 2);
    cache->resetFailNum();
    cache->addFailNum();
    EXPECT_EQ(cache->getFailNum(), 1);
    restart();
    EXPECT_EQ(userLogoManager::instance()->getFailNum(), 1);
    // This is the largest 32-bit signed int; one more would overflow, so addFailNum must leave it
    // as it is.
    engine::UserDefault::getInstance()->setStringForKey(userLogoManager::kFailNumKey, "2147483647");
    userLogoManager::instance()->addFailNum();
    EXPECT_EQ(userLogoManager::instance()->getFailNum(), 2147483647) << "a count at the top stays there";
}

TEST_F(LoginCache, Throttle) {
    struct Case {
        int failures;
        uint64_t secondsAgo;
        bool allowed;
        const char* toast;
    };
    // The waits can be read off the rows. Seven failures and 4 s leave 6 s of a 10 s wait, and
    // eight failures after exactly 10 s are let through. Nine failures mean 300 s: after 100 s the
    // remaining 200 s are shown as 3 whole minutes, after 250 s as 50 seconds. Five failures mean
    // no wait.
    const Case cases[] = {
        {5, 0, true, nullptr},
        {7, 4, false, "6秒后才能重试登录"},
        {8, 10, true, nullptr},
        {9, 100, false, "3分钟后才能重试登录"},
        {9, 250, false, "50秒后才能重试登录"},
        {12, 301, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.failures << " failures, " << c.secondsAgo << " s ago");
        notifymanager::instance()->clear();
        engine::UserDefault::getInstance()->setIntegerForKey(userLogoManager::kFailNumKey, c.failures);
        // The clock returns to a fixed start before the login time is stored and then moves on by
        // the age in the row, so the elapsed time is exact in each case.
        g_nowMs = 1700000000000ull;
        userLogoManager::instance()->setLastLoginTime(1);
        g_nowMs += c.secondsAgo * 1000;
        EXPECT_EQ(userLogoManager::instance()->checkCanLogin(true), c.allowed);
        const auto toasts = notifymanager::instance()->waiting();
        if (c.toast != nullptr) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].text, c.toast);
            EXPECT_EQ(toasts[0].type, 2);
        } else {
            EXPECT_TRUE(toasts.empty());
        }
    }
    // A last login later than now counts as long past.
    engine::UserDefault::getInstance()->setIntegerForKey(userLogoManager::kFailNumKey, 9);
    // Nine failures would mean a wait of 300 s, and a stored time in the far future must not
    // stretch that until the clock catches up.
    engine::UserDefault::getInstance()->setDoubleForKey(userLogoManager::kLastLoginTimeKey, 9e15);
    EXPECT_TRUE(userLogoManager::instance()->checkCanLogin(false));
    // So do stored times past any clock, however large.
    for (const char* text : {"1e300", "inf"}) {
        // Neither value fits a 64-bit integer, and C++ leaves the conversion of such a double
        // undefined, so these texts test more than a late date does.
        engine::UserDefault::getInstance()->setStringForKey(userLogoManager::kLastLoginTimeKey, text);
        EXPECT_TRUE(userLogoManager::instance()->checkCanLogin(false)) << text;
    }
}

TEST_F(LoginCache, ZoneMapOfAMirraPlayer) {
    const char* zone =
        "<zov><map var=\"zone\" key=\"id\">"
        "<zone id=\"5\" name=\"a\" noticeid=\"3\" state=\"1\" statenew=\"v5\"/>"
        "<zone id=\"9999\" name=\"b\"/><zone id=\"10000\"/><zone id=\"20001\" name=\"c\"/>"
        "<zone id=\"40001\"/><zone id=\"60001\"/></map></zov>";
    // The loader answers for zov.xml alone; a null node tells the configuration that there is no
    // other file.
    config::init([zone](config::Doc& doc, const char* name) -> config::Node {
        if (std::string(name) != "zov.xml") {
            return nullptr;
        }
        doc.load_from_string(zone);
        return doc.root();
    });
    userLogoManager::instance()->add_Vn_ThirdPlatdata(1, "", "", "", "o", 0, "", "", "", "", "");
    const std::map<int, ZoneData>& zones = userLogoManager::instance()->zoneMap();
    // For platform 1 the ids 5, 9999 and 20001 enter the map, while 10000, 40001 and 60001 stay
    // out.
    EXPECT_EQ(zones.count(5), 1u);
    EXPECT_EQ(zones.count(9999), 1u);
    EXPECT_EQ(zones.count(20001), 1u);
    EXPECT_EQ(zones.count(10000), 0u);
    EXPECT_EQ(zones.count(40001), 0u);
    EXPECT_EQ(zones.count(60001), 0u);
    const ZoneData& z = zones.at(5);
    EXPECT_EQ(z.name, "a");
    EXPECT_EQ(z.noticeId, 3);
    EXPECT_EQ(z.state, 1);
    EXPECT_EQ(z.stateNew, "v5");
}

TEST_F(LoginCache, SessionFlagsZoneAndSwitches) {
    gameconfig* flags = gameconfig::instance();
    EXPECT_EQ(flags->getzone(), 0);
    // The first read gave 0, which does not count as cached, so a value put straight into the
    // store is picked up. After 12 has been read, setzone(0) is needed before the store is asked
    // again and gives 7.
    engine::UserDefault::getInstance()->setIntegerForKey("zone", 12);
    EXPECT_EQ(flags->getzone(), 12);  // 0 cached means "read again"
    flags->setzone(0);
    engine::UserDefault::getInstance()->setIntegerForKey("zone", 7);
    EXPECT_EQ(flags->getzone(), 7);
    flags->setzone(31);
    flags->setNoticeId(4);
    restart();
    EXPECT_EQ(gameconfig::instance()->getzone(), 31);
    EXPECT_EQ(gameconfig::instance()->getNoticeId(), 4);
    // Neither of these was set in this test, so they show the starting values of a new session.
    EXPECT_TRUE(gameconfig::instance()->getBackgroundToExit());
    EXPECT_EQ(gameconfig::instance()->getForceUpdate(), 0u);
}

}  // namespace
