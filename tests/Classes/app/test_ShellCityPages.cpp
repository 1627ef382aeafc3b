// The city menu's forum and club pages through the shell: the login values of
// the login cache, the zone of the session settings, the publisher settings'
// addresses and the player id reach the publisher SDK's in-game browser of
// the fake Java world as exact texts, and none of them reaches a log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "CitySmallControl.h"
#include "Classes/app/AllShellServices.h"
#include "LoginSecretStore.h"
#include "PublisherSettings.h"
#include "SceneMainCharacter.h"
#include "Trace.h"
#include "ZBase64.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "gameconfig.h"
#include "support/TempDir.h"
#include "userLogoManager.h"

namespace {

// Presses the city menu's buttons and compares the addresses handed to the fake browser with texts
// put together from the same login values. Engine log and trace lines go through two sinks into
// one static list, so a single search covers both. The settings, zone, character and shell
// services have to be in place before a press; signIn then decides which login the next press
// uses, so one test can change platforms between presses.
std::string base64(const std::string& text) {
    return ZBase64::Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The sinks capture nothing and reach the list through this function. Being static it outlives the
// fixture, so SetUp empties it, or lines of an earlier test would be counted.
std::vector<std::string>& pageLog() {
    static std::vector<std::string> lines;
    return lines;
}

class ShellCityPagesTest : public BridgeFixture {
  protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(_dir.path());
        pageLog().clear();
        engine::EngineLog::setSink([](const std::string& line) { pageLog().push_back(line); });
        Zov::setTraceSink([](const char* text) { pageLog().push_back(text); });
        app::PublisherSettings settings;
        settings.forumUrl = "https://forum.test/forum.php";
        settings.forumBoardId = "7";
        // Ends in a question mark while the forum address does not: in the wanted texts the forum
        // gains "?mod=" and the club goes straight on with "game_id=42".
        settings.clubUrl = "https://club.test/redirect?";
        settings.clubGameId = "42";
        app::setPublisherSettings(settings);
        gameconfig::instance()->setzone(7);
        Cmd::CharacterMainData data{};
        data.level = 1;
        // The largest unsigned 64-bit value. The club address must end in exactly these digits; an
        // id read as signed on the way would turn into -1.
        data.charid = 18446744073709551615ull;
        SceneMainCharacter::instance()->SetMainData(&data);
        // Saved before the shell's services go in. The other way round, restore would put back
        // this fixture's own member.
        _saved = MainTest::saveMainServices();
        MainTest::installMainServices(&_shell);
        _menu = CitySmallControl::create();
        // The menu is given no parent here, so the fixture holds a reference of its own until
        // TearDown.
        _menu->retain();
    }
    void TearDown() override {
        _menu->release();
        _saved.restore();
        app::setPublisherSettings(app::PublisherSettings());
        engine::EngineLog::setSink(nullptr);
        Zov::setTraceSink(nullptr);
        userLogoManager::destroy();
        gameconfig::destroy();
        LoginSecretStore::destroyInstance();
        engine::UserDefault::destroyInstance();
        BridgeFixture::TearDown();
    }
    static void signIn(int platform, const std::string& access, const std::string& pay) {
        userLogoManager::instance()->add_Vn_ThirdPlatdata(platform, access, pay, "", "OID-9f", 0, "", "",
                                                          "APP-3", "", "");
    }
    // The addresses the SDK's browser was handed, in order.
    std::vector<std::string> opened() {
        // Waits first, as a call still under way would be missing from the record.
        sdk->waitIdle();
        std::vector<std::string> urls;
        for (const platform::JavaCallRecord& call : sdk->calls().named("ObOpenUrl")) {
            urls.push_back(call.text(0));
        }
        return urls;
    }

    TempDir _dir;
    app::test::AllShellServices _shell;
    MainTest::SavedMainServices _saved;
    CitySmallControl* _menu = nullptr;
};

TEST_F(ShellCityPagesTest, ThePagesReachTheInGameBrowserAsTheyAreAndNothingOfThemIsLogged) {
    const std::string forum = "https://forum.test/forum.php?mod=forumdisplay&fid=7&opencode=";
    signIn(1, "ACC-77", "PAY-55");
    _menu->pressed(CitySmallControl::kForumTag);
    _menu->pressed(CitySmallControl::kClubTag);
    signIn(2, "ACC-77", "PAY-55");
    _menu->pressed(CitySmallControl::kForumTag);
    signIn(3, "", "");
    _menu->pressed(CitySmallControl::kForumTag);
    // Platform 1 sends the pay token to the forum and the access token to the club, while platform
    // 2 sends the access token to the forum. An empty token keeps its place between the commas, as
    // in "OID-9f,,APP-3,3".
    const std::vector<std::string> want = {
        forum + base64("OID-9f,PAY-55,APP-3,1"),
        "https://club.test/redirect?game_id=42&opencode=" + base64("OID-9f,ACC-77,APP-3,1") +
            "&partition_id=7&role_id=18446744073709551615",
        forum + base64("OID-9f,ACC-77,APP-3,2"),
        forum + base64("OID-9f,,APP-3,3"),
    };
    EXPECT_EQ(want, opened());
    for (const std::string& line : pageLog()) {
        // The parameter name is searched for too, so a logged address is found even where its
        // values stand encoded.
        for (const char* secret : {"ACC-77", "PAY-55", "OID-9f", "forum.test", "club.test", "opencode"}) {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
    }
}

TEST_F(ShellCityPagesTest, UnsetPagesOpenNothing) {
    app::setPublisherSettings(app::PublisherSettings());
    signIn(1, "ACC-77", "PAY-55");
    _menu->pressed(CitySmallControl::kForumTag);
    _menu->pressed(CitySmallControl::kClubTag);
    EXPECT_TRUE(opened().empty());
    // One line per press shows that the press was handled; an empty address list alone would also
    // fit a button that did nothing.
    EXPECT_EQ(1, std::count(pageLog().begin(), pageLog().end(), "forum page not set"));
    EXPECT_EQ(1, std::count(pageLog().begin(), pageLog().end(), "club page not set"));
}

}  // namespace
