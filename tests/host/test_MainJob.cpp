// The main job end to end: the host binary on a copy of the sample set, with
// the loopback login server and gateway and the update server in this
// process, driven by the main job's own command script. The road goes through
// the start-up scene (the changed file fetched and checked), the login screen
// and the sign-in to the main screen and the heartbeat, and the run ends
// cleanly; a changed file served corrupt never gets past the start-up scene.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LoopServers.h"
#include "UpdateServer.h"
#include "World.h"
#include "WorldCards.h"
#include "engine/textures/Image.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The heartbeat starts once the session runs, so under load its first answer
// may come before the main screen's scene line: it is looked for between the
// running state and the session's end, not after the scene.
void expectHeartbeatWhileRunning(const std::string& out) {
    const size_t running = out.find("state 6 running");
    const size_t ending = out.find("ending the session");
    const size_t beat = out.find("heartbeat answered (1)", running == std::string::npos ? 0 : running);
    ASSERT_NE(std::string::npos, running) << out;
    EXPECT_NE(std::string::npos, beat) << out;
    EXPECT_LT(beat, ending) << out;
}

class MainJobTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config.heartbeatMs = 300;
        config.mapScreen = true;
        // A level-up soon after the main record, followed by the record of the new level.
        config.levelUpMs = 300;
        config.levelUpRecord = true;
        gateway = std::make_unique<loopservers::Gateway>(config);
        login = std::make_unique<loopservers::LoginServer>(config, gateway->port());
        ASSERT_TRUE(gateway->ok() && login->ok());
        gateway->start();
        login->start();
        installed = fs::path(dir.path()) / "res";
        fs::create_directories(installed / "data");
        fs::copy(fs::path(ZOV_SAMPLE_ROOT) / "data", installed / "data", fs::copy_options::recursive);
        options.installedDir = (installed / "data").string();
        options.changedName = "main.lua";
        options.changedPath = std::string(ZOV_SOURCE_DIR) + "/assets/sample/update/main.lua";
        options.loginServers = {{1, login->port()}};
    }
    void TearDown() override {
        update.stop();
        login->stop();
        gateway->stop();
    }

    // Runs the host with the main job's script; its output, and its exit code in `status`.
    std::string runHost(int* status, const char* waitTimeout, const std::string& more = std::string(),
                        const char* steps = "main_job.steps", int seconds = 120) {
        const std::string command =
            std::string(ZOV_HOST_BINARY) + " --resources=" + installed.string() + " --private=" + dir.path() +
            "private --update=http://127.0.0.1:" + std::to_string(serving->port()) + " --script " +
            (steps[0] == '/' ? std::string() : ZOV_SOURCE_DIR + std::string("/host/")) + steps +
            " --seconds " + std::to_string(seconds) + " --wait-timeout " + waitTimeout + " " + more + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "popen";
            return {};
        }
        std::string text;
        char buf[4096];
        size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
            text.append(buf, n);
        }
        const int raw = pclose(pipe);
        *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return text;
    }

    TempDir dir;
    fs::path installed;
    loopservers::Config config;
    std::unique_ptr<loopservers::Gateway> gateway;
    std::unique_ptr<loopservers::LoginServer> login;
    updateserver::Options options;
    updateserver::UpdateServer update;
    updateserver::UpdateServer* serving = &update;  // the one runHost points the host at
    // The world's own cards, answering as the gateway program's do (useWorldCards).
    loopservers::WorldCards worldCards;

    void useWorldCards(const std::string& world) {
        std::string error;
        ASSERT_TRUE(worldCards.load(world, loopservers::defaultWorldTables(world), config.level, error))
            << error;
        gateway->setResponder(&worldCards);
    }

    // The tour's gateway as ./scripts/run starts it: the world's pushes,
    // scripts and "set" entries, and the run's figures (coins, stamina) the
    // tour's first blocks check.
    void useTourWorld() {
        const std::string world = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world";
        loopservers::World read;
        std::string error;
        ASSERT_TRUE(loopservers::loadWorld(world, loopservers::defaultWorldTables(world), read, error))
            << error;
        config.push = read.push;
        config.pushFirstLogInOnly = read.pushFirstLogInOnly;
        config.pushAtLogIn = read.pushAtLogIn;
        config.scripts = read.scripts;
        std::vector<std::pair<std::string, std::string>> settings = read.settings;
        settings.insert(settings.end(), {{"money", "123456"},
                                         {"exploit", "56789"},
                                         {"strength", "48"},
                                         {"buy_strength", "3"},
                                         {"stamina_countdown", "200"}});
        for (const auto& [key, value] : settings) {
            ASSERT_TRUE(loopservers::applySetting(config, key, value, error)) << key << ": " << error;
        }
        // The tour's player is a test account (./scripts/run's test_version=1).
        config.testVersion = 1;
        gateway->setConfig(config);
        useWorldCards(world);
    }

    // The tour's first part, each panel opened, shown and closed (up to its
    // first "# ----" rule, where the screens' own buttons begin; those and the
    // battles after them are ./scripts/run --tour's, whose gateway plays
    // them), then quit: the file's path.
    // The tour's road to the main screen (up to its first "show NoticeTips")
    // and then the blocks that begin with those comment lines, each up to its
    // blank line.
    std::string tourRoadAndBlocks(const std::vector<std::string>& heads) {
        std::ifstream tour(std::string(ZOV_SOURCE_DIR) + "/host/tour.steps");
        std::vector<std::string> lines;
        for (std::string line; std::getline(tour, line);) {
            lines.push_back(line);
        }
        const std::string path = dir.path() + "tour-blocks.steps";
        std::ofstream part(path);
        size_t at = 0;
        for (; at < lines.size(); ++at) {
            part << lines[at] << "\n";
            if (lines[at] == "show NoticeTips") {
                break;
            }
        }
        for (const std::string& head : heads) {
            size_t from = 0;
            while (from < lines.size() && lines[from].rfind(head, 0) != 0) {
                ++from;
            }
            EXPECT_LT(from, lines.size()) << head;
            for (; from < lines.size() && !lines[from].empty(); ++from) {
                part << lines[from] << "\n";
            }
        }
        part << "quit\n";
        return path;
    }

    std::string tourOpeningPart() {
        std::ifstream tour(std::string(ZOV_SOURCE_DIR) + "/host/tour.steps");
        const std::string path = dir.path() + "tour-opening.steps";
        std::ofstream part(path);
        for (std::string line; std::getline(tour, line) && line.rfind("# ----", 0) != 0;) {
            part << line << "\n";
        }
        part << "quit\n";
        return path;
    }
};

TEST_F(MainJobTest, TheRoadRunsFromTheStartUpSceneToTheHeartbeatAndEndsCleanly) {
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    int status = -1;
    const std::string out = runHost(&status, "30");
    EXPECT_EQ(0, status) << out;

    // The scenes, states and teardown in the order they came.
    size_t at = 0;
    for (const char* line :
         {"init: publisher settings (key file read)", "scene LoginScene", "host: pressing button 300",
          "scripts: main (updated) loaded", "scene EnterGame", "applicationWillResignActive",
          "applicationDidEnterBackground", "applicationWillEnterForeground", "applicationDidBecomeActive",
          "state 2 login server", "state 6 running", "scene GameMainUi", "memory warning",
          "ending the session", "uninit 1: job thread", "uninit 20: card store", "(quit)",
          "log-in road done"}) {
        const size_t found = out.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << "\n" << out.substr(at);
        at = found;
    }
    expectHeartbeatWhileRunning(out);
    EXPECT_EQ(1u, update.http().count(update.changedPath())) << "the changed file, once";
    EXPECT_EQ(readFile(options.changedPath), readFile(fs::path(dir.path()) / "private/files/main.lua"))
        << "stored in the update folder after its check";
    // Every answer the client counted reached the gateway.
    const size_t done = out.find("running with ");
    ASSERT_NE(std::string::npos, done);
    EXPECT_EQ(std::to_string(gateway->heartbeatAnswers()) + " heartbeat answer(s)",
              out.substr(done + 13, out.find('\n', done) - done - 13));
    EXPECT_EQ(std::string::npos, out.find("desktop-sample-platform-key")) << "no key reaches the output";
    // The city draws its weather from the sample's rows, never the missing id 0.
    EXPECT_EQ(std::string::npos, out.find("[tbx error] not found id 0 in table \"pb.weather_main\"")) << out;

    // The player data's record as the gateway sent it, then after the level-up.
    const size_t first = out.find(
        "main record in SceneMainCharacter: name loopback, level 12, money 5000, "
        "VIP level 3\n");
    ASSERT_NE(std::string::npos, first) << out;
    EXPECT_NE(std::string::npos,
              out.find("main record in SceneMainCharacter: name loopback, level 13, money 5000, VIP level 3 "
                       "(level 12 -> 13)\n",
                       first))
        << out;
    struct stat st;
    ASSERT_EQ(0, ::stat((dir.path() + "private/publisher.keys").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u) << "the key file, its owner's alone";
    ASSERT_EQ(0, ::stat((dir.path() + "private").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777u);
}

// Quiet, the road shows the host's own lines alone, few enough to read.
TEST_F(MainJobTest, AQuietRoadShowsTheHostsOwnLinesAlone) {
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    int status = -1;
    const std::string out = runHost(&status, "30", "--quiet");
    EXPECT_EQ(0, status) << out;
    EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 60) << out;
    size_t at = 0;
    for (const char* line :
         {"scene LoginScene\n", "scene EnterGame\n", "state 2 login server\n", "state 6 running\n",
          "main record in SceneMainCharacter: name loopback, level 12, money 5000, VIP level 3\n",
          "scene GameMainUi\n", "ending the session\n", "uninit 1: job thread\n",
          "uninit 11: base values skipped (none was made)\n", "uninit 20: card store\n", "(quit)\n",
          "log-in road done"}) {
        const size_t found = out.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << "\n" << out.substr(at);
        at = found;
    }
    expectHeartbeatWhileRunning(out);
    // Every table the sample's index lists loaded with rows.
    const size_t tables = out.find("tables: ");
    ASSERT_NE(std::string::npos, tables) << out;
    const std::string said = out.substr(tables, out.find('\n', tables) - tables);
    const std::string listed = said.substr(8, said.find(' ', 8) - 8);
    EXPECT_EQ("tables: " + listed + " of 133 listed in datas/tbx/tbx.xml, " + listed + " loaded with rows",
              said);
    EXPECT_NE("0", listed);
    // The level-up comes while the heartbeat runs, in no set place among its answers.
    EXPECT_NE(std::string::npos, out.find("level 13, money 5000, VIP level 3 (level 12 -> 13)\n")) << out;
    for (const char* noise :
         {"engine: ", "session: ", "PAKINFO", "scripts: ", "TIME:", "java call:", "host: "}) {
        EXPECT_EQ(std::string::npos, out.find(noise)) << noise << "\n" << out;
    }
}

// With the sample player's world the stores fill as the data arrives, and the
// host, quiet, prints their counts after the main record, read from the stores.
TEST_F(MainJobTest, TheWorldsDataReachesTheStoresAndTheHostPrintsTheirCounts) {
    const std::string world = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world";
    loopservers::World read;
    std::string error;
    ASSERT_TRUE(loopservers::loadWorld(world, loopservers::defaultWorldTables(world), read, error)) << error;
    config.push = read.push;
    config.pushFirstLogInOnly = read.pushFirstLogInOnly;
    config.scripts = read.scripts;
    gateway->setConfig(config);
    ASSERT_TRUE(update.start(options, &error)) << error;
    int status = -1;
    const std::string out = runHost(&status, "30", "--quiet");
    EXPECT_EQ(0, status) << out;
    const size_t record = out.find("main record in SceneMainCharacter: name loopback, level 12,");
    ASSERT_NE(std::string::npos, record) << out;
    for (const char* line :
         {"cards in MonsterCardManager: 40, bag of 60\n",
          "items in Package: 32 (type 1: 7, type 3: 2, type 6: 4, type 9: 5, type 12: 2, type 15: 2, type "
          "25: 7, "
          "type 26: 2, type 33: 1)\n",
          "mails in MailManager: 5, 1 unread\n", "chat lines in ChatManager: world 3, guild 1, private 0\n",
          "friends in FriendManager: 4, 2 stamina gift(s) waiting\n",
          "guild in LegionData: 青云营, level 3, 6 member(s), 2 application(s)\n",
          "chapters in GamePassInfo: chapter 101 5 star(s), 101: 3 star(s), 102: 2 star(s), 103: open; "
          "chapter 501 3 star(s), 5001: 3 star(s), 5002: open, 5003: closed\n"}) {
        const size_t found = out.find(line);
        ASSERT_NE(std::string::npos, found) << line << "\n" << out;
        EXPECT_GT(found, record) << line;
        EXPECT_EQ(found, out.rfind(line)) << "printed once: " << line;
    }
    // Every id the stores and the city look up has its row: the hunt notice's
    // random places run from key 1, the weather is drawn from its rows.
    EXPECT_EQ(std::string::npos, out.find("[tbx error]")) << out;
    // The rob power asks for the campaign tab's red points; the world answers.
    bool answered = false;
    for (const loopservers::Exchange& e : gateway->exchanges()) {
        answered = answered || (loopservers::protoTypeOf(e.request) == "newmassive.ReqExpeditionPoint" &&
                                e.replies.size() == 1 &&
                                loopservers::protoTypeOf(e.replies[0]) == "newmassive.ResExpeditionPoint");
    }
    EXPECT_TRUE(answered);
}

// The tour on the world: each panel it lists is opened, shown and closed, and
// no line of the registry or the panels tells of an error or a failure.
TEST_F(MainJobTest, TheTourOpensShowsAndClosesEveryListedPanel) {
    useTourWorld();
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    int status = -1;
    const std::string steps = tourOpeningPart();
    const std::string out =
        runHost(&status, "30", "--quiet --built-panels=" + std::string(ZOV_SOURCE_DIR) + "/host/tour.unbuilt",
                steps.c_str(), 400);
    // The part opens by name panels that the whole tour reaches by the game's
    // routes later, which host/tour.unbuilt rightly gives no reason for; no
    // reason it gives turns false on the part, and nothing else fails it.
    size_t unexplained = 0;
    for (size_t at = out.find("\nrun failed: "); at != std::string::npos;
         at = out.find("\nrun failed: ", at + 1)) {
        const std::string line = out.substr(at + 1, out.find('\n', at + 1) - at - 1);
        EXPECT_EQ(0u, line.rfind("run failed: only the host's own acts built ", 0)) << line;
        ++unexplained;
    }
    EXPECT_EQ(unexplained == 0 ? 0 : 1, status) << out;
    EXPECT_NE(std::string::npos, out.find(" frames (quit)\n")) << "the part ran to its end, not out of time\n"
                                                               << out;
    std::ifstream tour(steps);
    size_t opened = 0;
    for (std::string line; std::getline(tour, line);) {
        if (line.rfind("open ", 0) != 0) {
            continue;
        }
        ++opened;
        const std::string name = line.substr(5, line.find(' ', 5) - 5);
        EXPECT_NE(std::string::npos, out.find("show " + name + "\n  " + name + " tag ")) << name;
    }
    EXPECT_GT(opened, 0u);
    EXPECT_EQ(std::string::npos, out.find("panel log: ")) << out;
    // The quit dialogs: the back key's on the main screen (type 0, its plain
    // question, cancelled by tag 2) and the battle menu's exit prompt.
    const auto shownTree = [&out](const std::string& name) {
        const size_t at = out.find("show " + name + "\n");
        return at == std::string::npos ? std::string() : out.substr(at, out.find("\nshow ", at + 1) - at);
    };
    const std::string quit = shownTree("QuitGameLayer");
    for (const char* shown : {"QuitGameLayer tag 9998 ", "\"   确定退出游戏吗？\"", "ControlButton tag 1 ",
                              "\"确定\"", "ControlButton tag 2 ", "\"取消\""}) {
        EXPECT_NE(std::string::npos, quit.find(shown)) << shown << "\n" << quit;
    }
    // The world's server notice put the banner on the top UI layer, which
    // turned it in.
    const std::string banner = shownTree("NoticeTips");
    EXPECT_NE(std::string::npos, banner.find("NoticeTips tag -1 at (60, 930) size 520x40\n")) << banner;
    EXPECT_NE(std::string::npos, banner.find("\ntimeline turn in ")) << banner;
    // Card 1022's hero panel on its level-up page: its own figures (hit points,
    // attack, defence) and after one level more, as the gateway answered them
    // for that card: hero 102's growth 12.5, 1.5, 1.2 x (110 - 100) x 2.5, the
    // multiplier of three stars, added and truncated.
    const size_t page = out.rfind("show HeroInfoPanel\n");
    ASSERT_NE(std::string::npos, page);
    const std::string levelUp = out.substr(page, out.find("\nshow ", page + 1) - page);
    for (const char* shown : {"\"2121\"", "\"2433\"", "\"185\"", "\"222\"", "\"141\"", "\"171\""}) {
        EXPECT_NE(std::string::npos, levelUp.find(shown)) << shown << "\n" << levelUp;
    }
    // The back key on the login screen opens the same quit dialog before the
    // sign-in; cancelled, the road goes on to the main screen.
    const size_t loginQuit = out.find("show QuitGameLayer\n");
    ASSERT_NE(std::string::npos, loginQuit);
    EXPECT_LT(loginQuit, out.find("state 6 running")) << out.substr(0, loginQuit);
    // The world's forbid list stops the elite chooser's button: the tip on the
    // top UI layer (tag 88888) with the server's text and its countdown.
    const size_t forbid = out.rfind("show taskControlTipView\n");
    ASSERT_NE(std::string::npos, forbid);
    const std::string tip = out.substr(forbid, out.find("\nshow ", forbid + 1) - forbid);
    for (const char* shown :
         {"taskControlTipView tag 88888 ", "\"精英副本维护中，请稍后再来\"", "\"剩余时间\"", "\"01:5"}) {
        EXPECT_NE(std::string::npos, tip.find(shown)) << shown << "\n" << tip;
    }
    // A recruit's answer plays the reveal of its card on the top UI layer.
    const std::string reveal = shownTree("scene");
    for (const char* shown :
         {"SkillAnimateNode tag -1 ", "LabelTTF tag 3 at (320, 330) size 56x28 \"青芒\"", "\"资质:0\""}) {
        EXPECT_NE(std::string::npos, reveal.find(shown)) << shown << "\n" << reveal;
    }
    // Every panel it opened is among those the program built.
    const size_t counted = out.find("tour: built ");
    ASSERT_NE(std::string::npos, counted) << out;
    const std::string unbuilt = out.substr(counted);
    // The run is capped short of the tour's end: it reached the steps up to
    // its last show (each show step prints one "show NAME" line).
    size_t shows = 0;
    for (size_t at = out.find("\nshow "); at < counted; at = out.find("\nshow ", at + 1)) {
        ++shows;
    }
    tour.clear();
    tour.seekg(0);
    for (std::string line; shows > 0 && std::getline(tour, line);) {
        if (line.rfind("show ", 0) == 0) {
            --shows;
        }
        if (line.rfind("open ", 0) == 0 || line.rfind("show ", 0) == 0) {
            const std::string name = line.substr(5, line.find(' ', 5) - 5);
            EXPECT_EQ(std::string::npos, unbuilt.find("\n  " + name + " (")) << name;
            EXPECT_EQ(std::string::npos, unbuilt.find("\n  " + name + ":")) << name;
        }
    }
    // The gear tips of the first hero's worn slot 1: its name, the caption
    // "确定" and its three attribute lines.
    const size_t gear = out.find("show EquipTips\n");
    ASSERT_NE(std::string::npos, gear);
    const std::string tips = out.substr(gear, out.find("\nshow ", gear + 1) - gear);
    for (const char* shown : {"青铜盔", "确定", "攻击+30", "防御+20", "生命+100"}) {
        EXPECT_NE(std::string::npos, tips.find(shown)) << shown << "\n" << tips;
    }
    // The star-up page on card 1005: the gateway's preview without the new
    // equipment's parts, the talents of stars 2, 4 and 5, the glow on the
    // star to gain and the sample bag's counts of the fifth star's materials.
    const size_t starUp = out.find("show MonEvoMainPanel\n");
    ASSERT_NE(std::string::npos, starUp);
    const std::string starPage = out.substr(starUp, out.find("\nshow ", starUp + 1) - starUp);
    for (const char* shown : {"\"玄甲\"", "\"1444\"", "\"165\"", "\"94\"", "\"生命+5%\"", "\"防御+10%\"",
                              "\"无\"", "AnimateNode", "\"25/10\"", "\"6/6\""}) {
        EXPECT_NE(std::string::npos, starPage.find(shown)) << shown << "\n" << starPage;
    }
    // The bag on tab 0: its top row the sample's provisions, counted "大量".
    const size_t bagShown = out.find("show ItemBagPanel\n");
    ASSERT_NE(std::string::npos, bagShown) << out;
    const std::string bagRows = out.substr(bagShown, out.find("\nshow ", bagShown + 1) - bagShown);
    for (const char* shown : {"\"粮草\"", "\"大量\""}) {
        EXPECT_NE(std::string::npos, bagRows.find(shown)) << shown << "\n" << bagRows;
    }
    // The card bag: the sample's cards from the top in the default sort, one
    // row each as far as the list shows, the 40 owned and the capacity 60.
    const size_t cardBag = out.find("show MonsterBag\n");
    ASSERT_NE(std::string::npos, cardBag) << out;
    const std::string cardRows = out.substr(cardBag, out.find("\nshow ", cardBag + 1) - cardBag);
    size_t at = 0;
    for (const char* name : {"\"苍岚\"", "\"赤霄\"", "\"青芒\"", "\"流云\"", "\"烈阳\"", "\"玄甲\""}) {
        const size_t found = cardRows.find(name, at);
        EXPECT_NE(std::string::npos, found) << name << " in order\n" << cardRows;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_NE(std::string::npos, cardRows.find("LabelBMFont tag -1 at (490, 880) size 0x0 \"60\""))
        << cardRows;
    EXPECT_NE(std::string::npos, cardRows.find("\"40\"")) << cardRows;
    // The treasure list browsing shows the sample treasures, one at +3; the
    // details of treasure 21 its name at +4.
    const size_t treasures = out.find("show EquipmentPanel\n");
    ASSERT_NE(std::string::npos, treasures) << out;
    const std::string treasureRows = out.substr(treasures, out.find("\nshow ", treasures + 1) - treasures);
    for (const char* shown : {"\"饕餮鼎 +4\"", "\"镇山印 +2\"", "\"六韬卷 +3\""}) {
        EXPECT_NE(std::string::npos, treasureRows.find(shown)) << shown << "\n" << treasureRows;
    }
    const size_t details = out.find("show TreasureInfoPanel\n");
    ASSERT_NE(std::string::npos, details) << out;
    const std::string detailLabels = out.substr(details, out.find("\nshow ", details + 1) - details);
    EXPECT_NE(std::string::npos, detailLabels.find("\"饕餮鼎 +4\"")) << detailLabels;
    // Another player's profile from the season ranking's observed team (the
    // world's season_observe.txt): a player of another server, opened on its
    // attack line-up with the touched head's hero 101 chosen (level 52, fight
    // 30000, equipment grade 3), then its summary (level 52 without guild or
    // rank, city row 5, the server text), its defence line-up (hero 102 alone)
    // and its two lit stars of hero 101.
    const size_t heroes = out.find("show ViewMain\n");
    ASSERT_NE(std::string::npos, heroes) << out;
    const std::string lineUp = out.substr(heroes, out.find("\nshow ", heroes + 1) - heroes);
    for (const char* shown : {"\"苍岚\"", "\"52\"", "\"30000\"", "\"+3阶\"", "\"资质：16\""}) {
        EXPECT_NE(std::string::npos, lineUp.find(shown)) << shown << "\n" << lineUp;
    }
    size_t heroCells = 0;
    for (size_t at = lineUp.find("ViewHeroCell tag "); at != std::string::npos;
         at = lineUp.find("ViewHeroCell tag ", at + 1)) {
        ++heroCells;
    }
    EXPECT_EQ(2u, heroCells) << lineUp;
    const size_t profile = out.find("show ViewMain\n", heroes + 1);
    ASSERT_NE(std::string::npos, profile) << out;
    const std::string summary = out.substr(profile, out.find("\nshow ", profile + 1) - profile);
    for (const char* shown : {"\"吕奉先\"", "\"等级：52级\"", "\"军团：暂无\"", "\"竞技场排名：暂无\"",
                              "\"98000\"", "\"官邸\"", "\"android安卓3区\""}) {
        EXPECT_NE(std::string::npos, summary.find(shown)) << shown << "\n" << summary;
    }
    const size_t defence = out.find("show ViewMain\n", profile + 1);
    ASSERT_NE(std::string::npos, defence) << out;
    const std::string defenceUp = out.substr(defence, out.find("\nshow ", defence + 1) - defence);
    EXPECT_NE(std::string::npos, defenceUp.find("\"赤霄\"")) << defenceUp;
    const size_t starTab = out.find("show ViewMain\n", defence + 1);
    ASSERT_NE(std::string::npos, starTab) << out;
    const std::string starList = out.substr(starTab, out.find("\nshow ", starTab + 1) - starTab);
    EXPECT_NE(std::string::npos, starList.find("\"2\"")) << starList;
    // The money tree shows the world's state on the sample tables: the next
    // shake's cost and yield (row 4 at level 13) and the shakes left.
    const size_t tree = out.find("show MakeMoneyTreePanel\n");
    ASSERT_NE(std::string::npos, tree) << out;
    const std::string labels = out.substr(tree, out.find("\nshow ", tree + 1) - tree);
    for (const char* label : {"\"40\"\n", "\"8580\"\n", "\"5\"\n", "\"2级官邸加成：\"\n"}) {
        EXPECT_NE(std::string::npos, labels.find(label)) << label << "\n" << labels;
    }
    // The camp hub shows its three tab buttons; the penalty boss the world's
    // boss 1 and two attempts.
    const size_t camp = out.find("show CampPanel\n");
    ASSERT_NE(std::string::npos, camp) << out;
    const std::string hub = out.substr(camp, out.find("\nshow ", camp + 1) - camp);
    size_t tabs = 0;
    for (size_t at = hub.find("RewardBtn tag 900 "); at != std::string::npos;
         at = hub.find("RewardBtn tag 900 ", at + 1)) {
        ++tabs;
    }
    EXPECT_EQ(3u, tabs) << hub;
    for (const auto& [panel, shown] : {std::pair<const char*, const char*>{"CampXingBu", "\"贪官\""},
                                       {"CampXingBu", "\"1000～5000\""},
                                       {"CampXingBu", "\"2\""},
                                       {"RecoverEquipResolve", "\"追风驹\""},
                                       {"RebornTipPanel", "\"苍岚\""},
                                       {"RebornTipPanel", "\"50%返还资源\""},
                                       {"RebornTipPanel", "\"80%返还资源\""}}) {
        const size_t at = out.find(std::string("show ") + panel + "\n");
        ASSERT_NE(std::string::npos, at) << panel;
        EXPECT_NE(std::string::npos, out.substr(at, out.find("\nshow ", at + 1) - at).find(shown))
            << panel << " " << shown;
    }
    // The task panel: its target tab lists the sample's four goals, the
    // first reached with its claim; its daily tab the daily layer with the
    // sample's vitality and daily missions.
    const size_t targets = out.find("show TaskPanel\n");
    ASSERT_NE(std::string::npos, targets);
    const std::string targetTab = out.substr(targets, out.find("\nshow ", targets + 1) - targets);
    size_t taskCells = 0;
    for (size_t at = targetTab.find("TaskCell tag 900 "); at != std::string::npos;
         at = targetTab.find("TaskCell tag 900 ", at + 1)) {
        ++taskCells;
    }
    EXPECT_EQ(4u, taskCells) << targetTab;
    for (const char* shown :
         {"\"成就\"", "\"初战告捷\"", "\"通关关卡101   (1 / 1)\"", "\"领取\"", "\"*5\""}) {
        EXPECT_NE(std::string::npos, targetTab.find(shown)) << shown << targetTab;
    }
    const size_t daily = out.find("show TaskPanel\n", targets + 1);
    ASSERT_NE(std::string::npos, daily);
    const std::string dailyTab = out.substr(daily, out.find("\nshow ", daily + 1) - daily);
    for (const char* shown : {"\"日常\"", "MissionDaily tag ", "\"65\"", "\"完成1次签到\""}) {
        EXPECT_NE(std::string::npos, dailyTab.find(shown)) << shown << dailyTab;
    }
    // The GM console the GM view's button opens lists the sample gm_code
    // rows, a name and its command in each cell.
    const size_t gm = out.find("show NewGMPanel\n");
    ASSERT_NE(std::string::npos, gm) << out;
    const std::string cells = out.substr(gm, out.find("\nshow ", gm + 1) - gm);
    for (const char* shown : {"\"加金币\"", "\"//money 10000\"", "\"加道具\"", "\"//item 900 5\"", "\"升级\"",
                              "\"//level 30\"", "\"帧率\"", "\"//setFPS=30\""}) {
        EXPECT_NE(std::string::npos, cells.find(shown)) << shown << "\n" << cells;
    }
    // The sign-in calendar counts the sample month's signed days; the login
    // reward names the seven days' rewards.
    for (const auto& [panel, shown] :
         {std::pair<const char*, std::vector<const char*>>{"CheckinLayer", {"\"累计签到：3天\"", "\"3天\""}},
          {"LoginRewardPanel",
           {"\"经验丹\"", "\"铜钱袋\"", "\"体力丹\"", "\"招贤令\"", "\"饕餮鼎碎片一\"", "\"饕餮鼎\""}}}) {
        const size_t at = out.find(std::string("show ") + panel + "\n");
        ASSERT_NE(std::string::npos, at) << panel;
        const std::string tree = out.substr(at, out.find("\nshow ", at + 1) - at);
        for (const char* text : shown) {
            EXPECT_NE(std::string::npos, tree.find(text)) << panel << " " << text << "\n" << tree;
        }
    }
    // The settings show the sample player's character id. (The ban notice
    // comes with the log-in again, past this part.)
    const size_t settings = out.find("show GameSetting\n");
    ASSERT_NE(std::string::npos, settings);
    EXPECT_NE(std::string::npos,
              out.substr(settings, out.find("\nshow ", settings + 1) - settings).find("\"4242\""));
    // The side menu shows its layout buttons and slot nodes.
    const size_t menuAt = out.find("show CitySmallControl\n");
    ASSERT_NE(std::string::npos, menuAt) << out;
    const std::string menu = out.substr(menuAt, out.find("\nshow ", menuAt + 1) - menuAt);
    for (const char* shown : {"tag 1 at (30, 190)", "tag 4 at (270, 190)", "tag 8 at (350, 190)",
                              "at (50, 100)", "at (350, 100)"}) {
        EXPECT_NE(std::string::npos, menu.find(shown)) << shown << "\n" << menu;
    }
    // The tour's player is a test account, so its main record puts the GM
    // view (tag 300) over the running scene with its "开/关".
    const size_t scene = out.find("show scene\n");
    ASSERT_NE(std::string::npos, scene) << out;
    const std::string sceneTree = out.substr(scene, out.find("\nshow ", scene + 1) - scene);
    EXPECT_NE(std::string::npos, sceneTree.find("tag 300 at (50, ")) << sceneTree;
    EXPECT_NE(std::string::npos, sceneTree.find("\"开/关\"")) << sceneTree;
    // The multi-shop panel shows the world's goods of the tab it was entered
    // on, that tab's reply kept and the others dropped: from the city's
    // market the travelling merchant's, from the arena's shop button the
    // arena's (its show after the arena's goods were expected).
    const struct {
        const char* panel;
        const char* after;
        std::vector<const char*> goods;
    } shops[] = {{"NewPvpShopPanel", "", {"\"经验丹\"", "\"体力丹\"", "\"招贤令\""}},
                 {"NewPvpShopPanel",
                  "expected NewPvpShopPanel: \"青钢剑\"\n",
                  {"\"青钢剑\"", "\"饕餮鼎\"", "\"300\"", "\"800\""}}};
    for (const auto& shop : shops) {
        const size_t from = out.find(shop.after);
        ASSERT_NE(std::string::npos, from) << shop.after;
        const size_t at = out.find(std::string("show ") + shop.panel + "\n", from);
        ASSERT_NE(std::string::npos, at) << shop.panel;
        const std::string tree = out.substr(at, out.find("\nshow ", at + 1) - at);
        for (const char* goods : shop.goods) {
            EXPECT_NE(std::string::npos, tree.find(goods)) << shop.panel << " " << goods << "\n" << tree;
        }
    }
    // The castle-war town entered on side 1 in place 4 (the enemy's 西城)
    // shows its counts and the world's enemies, a vehicle ahead of two
    // players; its shop the sample's vehicles and buffs and the player's wood
    // and resource.
    const struct {
        const char* panel;
        std::vector<const char*> shown;
    } castle[] = {{"CastleWarTown",
                   {"\"1辆攻城车\"", "\"1人正在进攻\"", "\"5人正在防守\"", "\"投石车\"", "\"霍川\"",
                    "\"柳烟\"", "\"Lv15\"", "\"18800\""}},
                  {"CastleWarTownShop",
                   {"\"冲车\"", "\"投石车\"", "\"井阑\"", "\"攻击鼓舞\"", "\"伐木令\"", "\"40\"", "\"120\"",
                    "\"10\""}}};
    for (const auto& panel : castle) {
        const size_t at = out.find(std::string("show ") + panel.panel + "\n");
        ASSERT_NE(std::string::npos, at) << panel.panel;
        const std::string tree = out.substr(at, out.find("\nshow ", at + 1) - at);
        for (const char* shown : panel.shown) {
            EXPECT_NE(std::string::npos, tree.find(shown)) << panel.panel << " " << shown << "\n" << tree;
        }
    }
    // The Dav Ozedi map: the ships of the sample tile map's stages at their
    // places (a repeated stage id gets no second ship), centred on stage 3;
    // the ranking: the world's entries in order.
    const struct {
        const char* panel;
        std::vector<const char*> shown;
    } redCliff[] = {{"RedCliffMapLayer",
                     {"RedBattleCell tag 9999 at (320, 100)", "RedBattleCell tag 1 at (160, 600)",
                      "RedBattleCell tag 4 at (480, 1200)", "RedBattleCell tag 22 at (320, 2800)",
                      "engine::Layer tag -1 at (0, -880)", "\"1320\""}},
                    {"RedCliffRank", {"\"林渊\"", "\"霍川\"", "\"苏清\"", "\"严锋\"", "\"loopback\""}}};
    for (const auto& panel : redCliff) {
        const size_t at = out.find(std::string("show ") + panel.panel + "\n");
        ASSERT_NE(std::string::npos, at) << panel.panel;
        const std::string tree = out.substr(at, out.find("\nshow ", at + 1) - at);
        for (const char* shown : panel.shown) {
            EXPECT_NE(std::string::npos, tree.find(shown)) << panel.panel << " " << shown << "\n" << tree;
        }
        EXPECT_EQ(std::string::npos, tree.find("RedBattleCell tag 1 at (9, 9)")) << tree;
    }
    // The rob main panel: the world's four cities weakest first, equal ones in
    // the world's order; the reports: the world's three rows.
    const size_t robAt = out.find("show RobInfoLayer\n");
    ASSERT_NE(std::string::npos, robAt) << out;
    const std::string robTree = out.substr(robAt, out.find("\nshow ", robAt + 1) - robAt);
    const std::vector<size_t> cityAt = {robTree.find("\"柳烟\""), robTree.find("\"严锋\""),
                                        robTree.find("\"苏清\""), robTree.find("\"霍川\"")};
    for (size_t at : cityAt) {
        EXPECT_NE(std::string::npos, at) << robTree;
    }
    EXPECT_TRUE(std::is_sorted(cityAt.begin(), cityAt.end())) << robTree;
    EXPECT_NE(std::string::npos, robTree.find("\"9800\"")) << robTree;
    const size_t reportsAt = out.find("show RobReportLayer\n");
    ASSERT_NE(std::string::npos, reportsAt) << out;
    const std::string reports = out.substr(reportsAt, out.find("\nshow ", reportsAt + 1) - reportsAt);
    for (const char* name : {"\"霍川\"", "\"严锋\"", "\"柳烟\"", "\"8200\""}) {
        EXPECT_NE(std::string::npos, reports.find(name)) << name << "\n" << reports;
    }
    const size_t board = out.find("show RedCliffRank\n");
    const std::string boardRows = out.substr(board, out.find("\nshow ", board + 1) - board);
    EXPECT_LT(boardRows.find("\"林渊\""), boardRows.find("\"霍川\""));
    EXPECT_LT(boardRows.find("\"苏清\""), boardRows.find("\"严锋\""));
    // The hero details' portrait of hero 101 carries its attack directions
    // (actionType 21212121): the arrow layer (tag 999) with a double arrow up,
    // right, down and left and a single one on each diagonal, from the sample
    // set's arrow atlas.
    const size_t hero = out.find("show HeroInfoPanel\n");
    ASSERT_NE(std::string::npos, hero) << out;
    const std::string heroTree = out.substr(hero, out.find("\nshow ", hero + 1) - hero);
    const size_t ring = heroTree.find("UnitArrowLayer tag 999 ");
    ASSERT_NE(std::string::npos, ring) << heroTree;
    size_t arrowAt = ring;
    for (const char* arrow : {"Sprite tag 102 ", "Sprite tag 201 ", "Sprite tag 302 ", "Sprite tag 401 ",
                              "Sprite tag 502 ", "Sprite tag 601 ", "Sprite tag 702 ", "Sprite tag 801 "}) {
        arrowAt = heroTree.find(arrow, arrowAt);
        ASSERT_NE(std::string::npos, arrowAt) << arrow << "\n" << heroTree;
    }
    // The stage entry on stage 101: its name, one battle's stamina and four
    // of its five drops; the mode chooser at level 13: the elite chapters
    // open, the solo challenge locked (one lock shown).
    const size_t entry = out.find("show EnterBattleTips\n");
    ASSERT_NE(std::string::npos, entry) << out;
    const std::string popup = out.substr(entry, out.find("\nshow ", entry + 1) - entry);
    EXPECT_NE(std::string::npos, popup.find("\"桃林渡口\"")) << popup;
    EXPECT_NE(std::string::npos, popup.find("\"6\"")) << popup;
    size_t drops = 0;
    for (size_t at = popup.find("EnterBattleTipsHero"); at != std::string::npos;
         at = popup.find("EnterBattleTipsHero", at + 1)) {
        ++drops;
    }
    EXPECT_EQ(4u, drops) << popup;
    const size_t modes = out.find("show CopyFunEnum\n");
    ASSERT_NE(std::string::npos, modes) << out;
    const std::string chooser = out.substr(modes, out.find("\nshow ", modes + 1) - modes);
    size_t locks = 0;
    for (size_t at = chooser.find("\"未解锁\""); at != std::string::npos;
         at = chooser.find("\"未解锁\"", at + 1)) {
        ++locks;
    }
    EXPECT_EQ(1u, locks) << chooser;
    // The mode list's five entries. (The elite chapter is reached by the
    // chooser once the world lifts its forbid, the race's offer at the log-in
    // again and its result once stage 103 clears the chapter, after this part.)
    const struct {
        const char* panel;
        std::vector<const char*> shown;
    } campaign[] = {
        {"PVEList2", {"\"白银奖章\"", "\"高级宝物碎片\"", "\"每天20时开启\"", "\"每周六20时开启\""}}};
    for (const auto& panel : campaign) {
        const size_t at = out.find(std::string("show ") + panel.panel + "\n");
        ASSERT_NE(std::string::npos, at) << panel.panel;
        const std::string tree = out.substr(at, out.find("\nshow ", at + 1) - at);
        for (const char* shown : panel.shown) {
            EXPECT_NE(std::string::npos, tree.find(shown)) << panel.panel << " " << shown << "\n" << tree;
        }
    }
    const size_t modeList = out.find("show PVEList2\n");
    const std::string entries = out.substr(modeList, out.find("\nshow ", modeList + 1) - modeList);
    size_t modeCells = 0;
    for (size_t at = entries.find("PveListCell tag 1 at (0, 0) size 600x200"); at != std::string::npos;
         at = entries.find("PveListCell tag 1 at (0, 0) size 600x200", at + 1)) {
        ++modeCells;
    }
    EXPECT_EQ(5u, modeCells) << entries;
    // The VIP information panel over the sample VIP 3 with 50 yuan topped up:
    // the header's 750 yuan to VIP 4 over the player's own page (reached),
    // then, a page forward, VIP 4's missing amount, gift bag and privilege
    // lines.
    const struct {
        const char* panel;
        bool last;
        std::vector<const char*> shown;
    } vip[] = {{"VipInfoMainPanel", false, {"\"主公当前是\"", "\"750\"", "\"VIP4\"", "\"已达成\""}},
               {"VipInfoMainPanel",
                true,
                {"\"750元\"", "\"VIP4特权大礼包\"", "\"600\"", "\"400\"", "\"每日可购买体力5次\"",
                 "\"精英副本购买4次\"", "\"竞技场次数+5\"", "\"招贤折扣九折\""}}};
    for (const auto& panel : vip) {
        const std::string heading = std::string("show ") + panel.panel + "\n";
        const size_t at = panel.last ? out.rfind(heading) : out.find(heading);
        ASSERT_NE(std::string::npos, at) << panel.panel;
        const std::string tree = out.substr(at, out.find("\nshow ", at + 1) - at);
        for (const char* shown : panel.shown) {
            EXPECT_NE(std::string::npos, tree.find(shown)) << panel.panel << " " << shown << "\n" << tree;
        }
    }
    // The reward hall over the sample VIP 3 from the city's button: first on
    // the sign-in calendar, then on its gift-bag tab: three tabs, VIP 1's bag
    // bought (the world lists it), VIP 2's to buy at 180 of 300 gems, VIP 4's
    // locked, in that order. (The level-up popup for VIP 4 comes at the
    // tour's end, after its top-up.)
    const size_t signInAt = out.find("show RewardMainPanel\n");
    ASSERT_NE(std::string::npos, signInAt) << out;
    EXPECT_NE(std::string::npos,
              out.substr(signInAt, out.find("\nshow ", signInAt + 1) - signInAt).find("CheckinLayer tag "));
    const size_t hallAt = out.find("show RewardMainPanel\n", signInAt + 1);
    ASSERT_NE(std::string::npos, hallAt) << out;
    const std::string hall = out.substr(hallAt, out.find("\nshow ", hallAt + 1) - hallAt);
    size_t hallTabs = 0;
    for (size_t at = hall.find("RewardBtn tag 900 "); at != std::string::npos;
         at = hall.find("RewardBtn tag 900 ", at + 1)) {
        ++hallTabs;
    }
    EXPECT_EQ(3u, hallTabs) << hall;
    size_t from = 0;
    for (const char* shown :
         {"\"VIP1\"", "\"已购买\"", "\"VIP2\"", "\"300\"", "\"180\"", "\"购买\"", "\"VIP4\"", "\"未达成\""}) {
        const size_t at = hall.find(shown, from);
        EXPECT_NE(std::string::npos, at) << shown << "\n" << hall;
        from = at == std::string::npos ? from : at;
    }
    // The sign-in calendar asked for its month; the world answered.
    bool answered = false;
    for (const loopservers::Exchange& e : gateway->exchanges()) {
        answered = answered || (loopservers::protoTypeOf(e.request) == "massive.RequestSignInInfoCmd" &&
                                e.replies.size() == 2);
    }
    EXPECT_TRUE(answered);
}

// The tour's guild-dungeon block on the world, after the road: the screens it
// reaches by the game's own routes (the guild building, the dungeon button,
// the rows and buttons) show the world's instances, stage, publish list and
// loot distribution.
TEST_F(MainJobTest, TheGuildDungeonRouteShowsTheWorldsInstancesAndTheirScreens) {
    useTourWorld();
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    const std::string steps = dir.path() + "guild-dungeons.steps";
    {
        std::ofstream file(steps);
        std::ifstream road(std::string(ZOV_SOURCE_DIR) + "/host/main_job.steps");
        for (std::string line; std::getline(road, line) && line != "lowmem";) {
            file << line << '\n';
        }
        // The block runs from its heading to the blank line after it.
        std::ifstream tour(std::string(ZOV_SOURCE_DIR) + "/host/tour.steps");
        bool in = false;
        size_t taken = 0;
        for (std::string line; std::getline(tour, line);) {
            in = in || line.rfind("# The guild dungeons. From the city's guild building", 0) == 0;
            if (in && line.empty()) {
                break;
            }
            if (in) {
                file << line << '\n';
                ++taken;
            }
        }
        ASSERT_GT(taken, 0u) << "no guild-dungeon block in host/tour.steps";
        file << "quit\n";
    }
    int status = -1;
    const std::string out = runHost(&status, "30", "--quiet", steps.c_str(), 200);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find(" frames (quit)\n")) << out;
    // The guild-dungeon screen over the world's three instances, one row each
    // (the first at 40 %, its map's first stages at 100 % and 20 %), and the
    // stage entry on stage 201: its name, publisher, cleared state, four of
    // its six enemies and its three rewards.
    const auto count = [](const std::string& tree, const std::string& what) {
        size_t n = 0;
        for (size_t at = tree.find(what); at != std::string::npos; at = tree.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    const size_t dungeons = out.find("show LegionBattleLayer\n");
    ASSERT_NE(std::string::npos, dungeons) << out;
    const std::string screen = out.substr(dungeons, out.find("\nshow ", dungeons + 1) - dungeons);
    EXPECT_EQ(3u, count(screen, "LegionBattleCell ")) << screen;
    for (const char* shown : {"\"黄巾之乱\"", "\"藏宝洞\"", "\"40%\"", "\"100%\"", "\"20%\"", "\"3\""}) {
        EXPECT_NE(std::string::npos, screen.find(shown)) << shown << "\n" << screen;
    }
    const size_t stageEntry = out.find("show LegionBattleEnterLayer\n");
    ASSERT_NE(std::string::npos, stageEntry) << out;
    const std::string stagePopup = out.substr(stageEntry, out.find("\nshow ", stageEntry + 1) - stageEntry);
    for (const char* shown : {"\"颍川之战\"", "\"loopback\"", "\"已通关\"", "\"5000\""}) {
        EXPECT_NE(std::string::npos, stagePopup.find(shown)) << shown << "\n" << stagePopup;
    }
    EXPECT_EQ(4u, count(stagePopup, "HeroHeader ")) << stagePopup;
    EXPECT_EQ(3u, count(stagePopup, "EnterBattleTipsHero ")) << stagePopup;
    // The publish list's row of the staged dungeon with the guild's activity,
    // and the cleared run's loot distribution: its members by damage over the
    // world's share list, with its three pool items.
    const auto section = [&](const std::string& name) {
        const size_t at = out.find("show " + name + "\n");
        return at == std::string::npos ? std::string() : out.substr(at, out.find("\nshow ", at + 1) - at);
    };
    const std::string publish = section("LegionPublishLayer");
    ASSERT_FALSE(publish.empty()) << out;
    EXPECT_EQ(1u, count(publish, "LegionPublishCell ")) << publish;
    for (const char* shown : {"\"黄巾之乱\"", "\"320\"", "\"9\""}) {
        EXPECT_NE(std::string::npos, publish.find(shown)) << shown << "\n" << publish;
    }
    const std::string loot = section("LegionRewardLayer");
    ASSERT_FALSE(loot.empty()) << out;
    EXPECT_EQ(3u, count(loot, "LegionRewardCell ")) << loot;
    EXPECT_EQ(3u, count(loot, "LegionRewardItemCell ")) << "the pool's three; the rows hold nothing yet\n"
                                                        << loot;
    const size_t first = loot.find("\"loopback\"");
    const size_t second = loot.find("\"苏清\"");
    const size_t third = loot.find("\"沈月\"");
    EXPECT_NE(std::string::npos, third) << loot;
    EXPECT_LT(first, second) << loot;
    EXPECT_LT(second, third) << loot;
}

// An account without a role in its zone walks role creation: the gateway's
// 2053 opens the scene "CreateRole", the name typed into its box goes out
// in the 2054 of the create button, and the gateway's main record of that
// name opens the main screen.
TEST_F(MainJobTest, AnAccountWithoutARoleCreatesOneAndReachesTheMainScreen) {
    config.createRole = true;
    gateway->setConfig(config);
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    int status = -1;
    const std::string out = runHost(&status, "30", "--quiet", "createrole.steps");
    EXPECT_EQ(0, status) << out;
    size_t at = 0;
    for (const char* line :
         {"scene EnterGame\n", "state 6 running\n", "scene CreateRole\n",
          "main record in SceneMainCharacter: name 新主公, level 12,", "scene GameMainUi\n", "(quit)\n"}) {
        const size_t found = out.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << "\n" << out.substr(at);
        at = found;
    }
    size_t created = 0;
    for (const loopservers::Exchange& e : gateway->exchanges()) {
        if (loopservers::commandId(e.request) == 2054) {
            ++created;
            ASSERT_EQ(43u, e.request.size());
            EXPECT_EQ(std::string("新主公") + std::string(33 - std::strlen("新主公"), '\0'),
                      std::string(e.request.begin() + 10, e.request.end()));
            ASSERT_EQ(2u, e.replies.size()) << "the main record and the map screen";
            EXPECT_EQ(2142, loopservers::commandId(e.replies[0]));
            EXPECT_EQ(2037, loopservers::commandId(e.replies[1]));
        }
    }
    EXPECT_EQ(1u, created);
}

// The built panels are counted from the program itself: the road builds its
// screens (the login screen's, the main frame's) and not the profile nobody
// opens, all by the game's own routes (the road has no "open" step); each
// registered panel never built is listed with the kind and reason the file
// gives, or none, and a reason given for a panel the game's routes built
// fails the run.
// The guild's own buttons: the mercenary panel and its dispatch list from the
// guild's screen, the hire list and its confirmation from Dav Ozedi's line-up,
// and, once the player has left the guild, the entry's guild list.
TEST_F(MainJobTest, TheGuildsButtonsShowTheMercenaryListsAndTheEntrysGuildList) {
    useTourWorld();
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    int status = -1;
    const std::string steps = tourRoadAndBlocks({"# Buttons: the guild's features.",
                                                 "# Buttons: a guild mercenary hired for Dav Ozedi.",
                                                 "# Buttons: leaving the guild and founding one."});
    const std::string out = runHost(&status, "30", "--quiet", steps.c_str(), 300);
    EXPECT_EQ(0, status) << out;
    const auto section = [&](const std::string& name) {
        const size_t at = out.find("show " + name + "\n");
        return at == std::string::npos ? std::string() : out.substr(at, out.find("\nshow ", at + 1) - at);
    };
    const auto count = [](const std::string& tree, const std::string& what) {
        size_t n = 0;
        for (size_t at = tree.find(what); at != std::string::npos; at = tree.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    // The mercenary panel's four slots for VIP 3: card 1007 in slot 0 with its
    // three reward units, slot 1 free, slots 2 and 3 locked.
    const std::string slots = section("ArmyHelperMainUI");
    ASSERT_FALSE(slots.empty()) << out;
    EXPECT_EQ(4u, count(slots, "ArmyHelperAssignmentcell ")) << slots;
    EXPECT_EQ(1u, count(slots, "MonsterGrid ")) << slots;
    for (const char* shown : {"\"VIP4解锁\"", "\"VIP7解锁\"", "\"点击派遣武将\"", "\"3\""}) {
        EXPECT_NE(std::string::npos, slots.find(shown)) << shown << "\n" << slots;
    }
    // Slot 1's dispatch list: the world's two heroes, only the one of level 30
    // or more with its dispatch button.
    const std::string choice = section("ArmyHelperChoose");
    EXPECT_EQ(2u, count(choice, "ArmyMercenarycell ")) << choice;
    EXPECT_EQ(1u, count(choice, "\"派遣\"")) << choice;
    EXPECT_EQ(1u, count(choice, "\"等级不足\"")) << choice;
    EXPECT_LT(choice.find("\"铁壁\""), choice.find("\"苍岚\"")) << choice;
    // The hire list's two rows, the stronger first, one with its hire button;
    // the confirmation on 苏清's hero.
    const std::string hireList = section("ArmyHelperHire");
    EXPECT_EQ(2u, count(hireList, "ArmyMercenarycell ")) << hireList;
    EXPECT_LT(hireList.find("\"3000\""), hireList.find("\"2400\"")) << hireList;
    EXPECT_EQ(1u, count(hireList, "\"雇佣\"")) << hireList;
    const std::string hireConfirm = section("ArmyHelperConfirm");
    EXPECT_NE(std::string::npos, hireConfirm.find("\"苏清\"")) << hireConfirm;
    EXPECT_EQ(1u, count(hireConfirm, "ArmyMercenarycell ")) << hireConfirm;
    // The guild list the entry popup opens shows the world's first batch: the
    // player's former guild and two more, the last one applied to.
    const std::string rows = section("ArmyJoinUi");
    EXPECT_EQ(3u, count(rows, "ArmyJoinUiCell ")) << rows;
    for (const char* shown : {"\"青云营\"", "\"铁骑军\"", "\"白马义从\"", "\"取消申请\""}) {
        EXPECT_NE(std::string::npos, rows.find(shown)) << shown << "\n" << rows;
    }
}

TEST_F(MainJobTest, TheRunCountsThePanelsItBuiltAndListsTheOthersWithTheirReasons) {
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    const std::string reasons = dir.path() + "unbuilt";
    {
        std::ofstream file(reasons);
        file << "# why not\nRoleInfo (step not taken): only the tour opens it\n\n"
             << "GameMainUi (other run): wrongly listed\n";
    }
    int status = -1;
    const std::string out = runHost(&status, "30", "--quiet --built-panels=" + reasons);
    EXPECT_EQ(1, status) << out;
    const size_t head = out.find("tour: built ");
    ASSERT_NE(std::string::npos, head) << out;
    unsigned built = 0;
    unsigned registered = 0;
    unsigned byRoute = 0;
    ASSERT_EQ(3, std::sscanf(out.c_str() + head,
                             "tour: built %u of %u registered panels, %u of them by the game's own routes\n",
                             &built, &registered, &byRoute))
        << out.substr(head);
    EXPECT_EQ(built, byRoute) << "no panel of the road is opened by name";
    EXPECT_EQ(std::string::npos, out.find("tour: opened by name only")) << out;
    const std::string listed = out.substr(head);
    size_t unbuilt = 0;
    for (size_t at = listed.find("\n  "); at != std::string::npos; at = listed.find("\n  ", at + 1)) {
        ++unbuilt;
    }
    EXPECT_GT(built, 3u);
    EXPECT_EQ(registered, built + unbuilt) << listed;
    EXPECT_NE(std::string::npos, listed.find("\n  RoleInfo (step not taken): only the tour opens it\n"))
        << listed;
    EXPECT_NE(std::string::npos, listed.find("\n  VipLevelUpPanel: no reason written down\n")) << listed;
    for (const char* screen : {"LogoSceneLayer", "EnterGameLayer", "GameMainUi", "GameCity"}) {
        EXPECT_EQ(std::string::npos, listed.find(std::string("\n  ") + screen + " (")) << screen << listed;
    }
    EXPECT_NE(std::string::npos, listed.find("\nrun failed: the game's own routes built GameMainUi, though " +
                                             reasons + " says (other run): wrongly listed\n"))
        << listed;
    EXPECT_NE(std::string::npos, out.find("log-in road done: ")) << "the road itself passed\n" << out;

    // A line that is not "NAME (kind): reason", or names no kind of the
    // host's, is refused before the run.
    const std::pair<const char*, std::string> bad[] = {
        {"RoleInfo\n", ":1: not \"NAME (kind): reason\""},
        {"RoleInfo: only the tour opens it\n", ":1: not \"NAME (kind): reason\""},
        {"# why not\nRoleInfo (nowhere): only the tour opens it\n", ":2: no kind 'nowhere'"},
    };
    for (const auto& [text, error] : bad) {
        {
            std::ofstream file(reasons);
            file << text;
        }
        const std::string refused = runHost(&status, "30", "--quiet --built-panels=" + reasons);
        EXPECT_EQ(2, status) << refused;
        EXPECT_NE(std::string::npos, refused.find(reasons + error)) << refused;
    }
}

// The built list a run writes: every registered panel once, in the form
// "NAME route|name|none", with the same figures as the count it prints: the
// road's screens by the game's own routes, the profile that only an "open"
// step built by name and the tip its stamina purchase button opens over it
// (no purchase left today: a panel the host's act brought up is the host's
// too), and a panel nobody opens not built. A list that cannot be written
// fails the run; so does a panel only the host's acts built that the
// reasons file gives no reason for.
TEST_F(MainJobTest, TheRunWritesEachRegisteredPanelWithHowItWasBuilt) {
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    const std::string steps = dir.path() + "road-and-profile.steps";
    {
        std::ifstream road(std::string(ZOV_SOURCE_DIR) + "/host/main_job.steps");
        std::ofstream file(steps);
        for (std::string line; std::getline(road, line);) {
            if (line != "quit") {
                file << line << '\n';
            }
        }
        file << "open RoleInfo\ntap RoleInfo 购买体力\nwait-panel MakeMoneyTreeTips\nclose\nquit\n";
    }
    const std::string list = dir.path() + "road.built";
    // The tour's reasons and why the road's game routes do not reach the
    // profile and its tip.
    const std::string reasons = dir.path() + "road.unbuilt";
    const std::string profileRow = "RoleInfo (step not taken): this road does not press the head button\n";
    {
        std::ifstream tour(std::string(ZOV_SOURCE_DIR) + "/host/tour.unbuilt");
        std::ofstream(reasons) << tour.rdbuf() << profileRow
                               << "MakeMoneyTreeTips (step not taken): opened over the profile alone\n";
    }
    int status = -1;
    const std::string out =
        runHost(&status, "30", "--quiet --built-list=" + list + " --built-panels=" + reasons, steps.c_str());
    ASSERT_EQ(0, status) << out;
    unsigned built = 0;
    unsigned registered = 0;
    unsigned byRoute = 0;
    const size_t head = out.find("tour: built ");
    ASSERT_NE(std::string::npos, head) << out;
    ASSERT_EQ(3, std::sscanf(out.c_str() + head,
                             "tour: built %u of %u registered panels, %u of them by the game's own routes\n",
                             &built, &registered, &byRoute));
    std::map<std::string, std::string> how;
    std::ifstream written(list);
    ASSERT_TRUE(written) << list;
    unsigned lines = 0;
    for (std::string line; std::getline(written, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        ++lines;
        const size_t space = line.find(' ');
        ASSERT_NE(std::string::npos, space) << line;
        const std::string state = line.substr(space + 1);
        EXPECT_TRUE(state == "route" || state == "name" || state == "none") << line;
        EXPECT_TRUE(how.emplace(line.substr(0, space), state).second) << "listed twice: " << line;
    }
    EXPECT_EQ(registered, lines);
    const auto counted = [&how](const char* state) {
        return static_cast<unsigned>(
            std::count_if(how.begin(), how.end(), [state](const auto& row) { return row.second == state; }));
    };
    EXPECT_EQ(byRoute, counted("route"));
    EXPECT_EQ(built - byRoute, counted("name"));
    EXPECT_EQ(registered - built, counted("none"));
    for (const char* screen : {"LogoSceneLayer", "EnterGameLayer", "GameMainUi", "GameCity"}) {
        EXPECT_EQ("route", how[screen]) << screen;
    }
    EXPECT_EQ("name", how["RoleInfo"]);
    EXPECT_EQ("name", how["MakeMoneyTreeTips"]);
    EXPECT_EQ("none", how["VipLevelUpPanel"]);

    // Without a reason for the tip, the same road fails, naming it.
    {
        std::ifstream tour(std::string(ZOV_SOURCE_DIR) + "/host/tour.unbuilt");
        std::ofstream(reasons) << tour.rdbuf() << profileRow;
    }
    // A fresh private folder, so the start asks for the update again as the
    // road's first step expects.
    fs::remove_all(dir.path() + "private");
    const std::string unexplained =
        runHost(&status, "30", "--quiet --built-panels=" + reasons, steps.c_str());
    EXPECT_EQ(1, status) << unexplained;
    EXPECT_NE(std::string::npos,
              unexplained.find("\nrun failed: only the host's own acts built MakeMoneyTreeTips, "
                               "and " +
                               reasons + " gives no reason why no route of the game reaches it\n"))
        << unexplained;
    EXPECT_EQ(std::string::npos, unexplained.find("built RoleInfo")) << unexplained;

    // A list that cannot be written (its place is a folder) fails the run.
    const std::string folder = dir.path() + "a-folder";
    fs::create_directories(folder);
    const std::string refused = runHost(&status, "30", "--quiet --built-list=" + folder);
    EXPECT_EQ(1, status) << refused;
    EXPECT_NE(std::string::npos, refused.find("cannot write the built list " + folder)) << refused;
}

// A screen the main frame hosts, opened by a tour step, lands in the frame's
// feature host (tag 100) as the game's own switch puts it there, not on the
// top UI layer over what the host still holds: the whole-screen season panel
// with the host at (0, 0), the framed arena home with it at (0, 106) above the
// bottom bar, both bars shown each time, and the hero home it replaced no
// longer in the host. Each step's close is the frame's back: the hero home
// comes back in the host at (0, 106) and the screen leaves the scene.
TEST_F(MainJobTest, ATourStepOpensAFramedScreenInTheFramesHostAndItsCloseGoesBack) {
    const std::string world = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world";
    loopservers::World read;
    std::string error;
    ASSERT_TRUE(loopservers::loadWorld(world, loopservers::defaultWorldTables(world), read, error)) << error;
    config.push = read.push;
    config.pushFirstLogInOnly = read.pushFirstLogInOnly;
    config.scripts = read.scripts;
    gateway->setConfig(config);
    useWorldCards(world);
    ASSERT_TRUE(update.start(options, &error)) << error;
    const std::string steps = dir.path() + "framed.steps";
    {
        std::ofstream file(steps);
        file << "scene LoginScene\nbutton 300\nscene EnterGame\nbutton 101\nblur\nbg\nfg\nfocus\nbutton "
                "105\nscene GameMainUi\n"
                "wait 2\ntap GameMainUi 阵容\nwait 1\nexpect GameMainUi MainHeroLayer\n";
        for (const char* screen : {"UnitFightMainLayer", "PvpMain"}) {
            file << "open " << screen << "\nwait 1\nshow scene\nclose\nwait 1\nshow scene\n";
        }
        file << "quit\n";
    }
    int status = -1;
    const std::string out = runHost(&status, "30", "--quiet", steps.c_str());
    ASSERT_EQ(0, status) << out;
    // The scene's trees in order: after each open, after each close.
    std::vector<std::string> trees;
    for (size_t at = out.find("show scene\n"); at != std::string::npos;
         at = out.find("show scene\n", at + 1)) {
        const size_t end = out.find("\nshow ", at + 1);
        trees.push_back(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    ASSERT_EQ(4u, trees.size()) << out;
    // The frame's subtree of a scene's tree: from the frame's line to the next
    // line indented as little as it.
    const auto frameOf = [](const std::string& tree) {
        const size_t line = tree.find(" GameMainUi tag ");
        if (line == std::string::npos) {
            return std::string();
        }
        const size_t start = tree.rfind('\n', line) + 1;
        const std::string indent = tree.substr(start, line + 1 - start);
        size_t end = tree.find('\n', line);
        while (end != std::string::npos && end + 1 < tree.size() &&
               tree.compare(end + 1, indent.size() + 1, indent + " ") == 0) {
            end = tree.find('\n', end + 1);
        }
        return tree.substr(start, end == std::string::npos ? std::string::npos : end - start);
    };
    const struct {
        const char* screen;
        const char* host;
    } opened[] = {{"UnitFightMainLayer", "PanelMultiplex tag 100 at (0, 0) size 640x960\n"},
                  {"PvpMain", "PanelMultiplex tag 100 at (0, 106) size 640x960\n"}};
    for (size_t i = 0; i < 2; ++i) {
        const std::string screen = opened[i].screen;
        const std::string open = frameOf(trees[2 * i]);
        const size_t host = open.find(opened[i].host);
        ASSERT_NE(std::string::npos, host) << screen << "\n" << trees[2 * i];
        // The screen is the host's one panel, one level under it.
        const size_t hostLine = open.rfind('\n', host) + 1;
        const std::string child = std::string(host - hostLine + 2, ' ') + screen + " tag ";
        EXPECT_NE(std::string::npos, open.find("\n" + child, host)) << screen << "\n" << open;
        EXPECT_EQ(std::string::npos, open.find("MainHeroLayer tag ")) << screen << "\n" << open;
        // Shown once in the whole scene: in the host, not over it too.
        const std::string& tree = trees[2 * i];
        EXPECT_EQ(tree.find(" " + screen + " tag "), tree.rfind(" " + screen + " tag ")) << tree;
        // The top bar and the bottom bar.
        for (const char* bar : {"engine::Layer tag -1 at (0, 846) size 640x114\n",
                                "engine::Layer tag -1 at (0, 0) size 640x106\n"}) {
            EXPECT_NE(std::string::npos, open.find(bar)) << screen << " " << bar << "\n" << open;
        }
        const std::string closed = frameOf(trees[2 * i + 1]);
        EXPECT_NE(std::string::npos, closed.find("PanelMultiplex tag 100 at (0, 106) size 640x960\n"))
            << screen << "\n"
            << closed;
        EXPECT_NE(std::string::npos, closed.find(" MainHeroLayer tag ")) << screen << "\n" << closed;
        EXPECT_EQ(std::string::npos, trees[2 * i + 1].find(" " + screen + " tag ")) << screen << "\n"
                                                                                    << closed;
    }
}

// With a pictures folder the road leaves a picture of the start-up scene, the
// login screen and the main screen, and their contact sheet. The login
// screen's shows the sample splash where its layout places it: its panel
// (640 × 960, the splash's sprite at (320, 480)) is centred in the 640 × 1136
// design area, drawn 1.125 times as large into the 720 × 1280 frame with a
// letter-box of one pixel row at the bottom.
TEST_F(MainJobTest, ThePicturesShowTheScreensOfTheRoad) {
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    int status = -1;
    const std::string shots = dir.path() + "shots/";
    const std::string out = runHost(&status, "30", "--quiet --shots=" + shots);
    EXPECT_EQ(0, status) << out;
    for (const char* name :
         {"001-scene-LoginScene.png", "003-scene-EnterGame.png", "010-scene-GameMainUi.png"}) {
        EXPECT_NE(std::string::npos, out.find(std::string("picture ") + shots + name + "\n")) << name << out;
        EXPECT_NE(std::string::npos, readFile(fs::path(shots) / "index.html").find(name)) << name;
    }

    const std::string png = readFile(fs::path(shots) / "003-scene-EnterGame.png");
    engine::Image login;
    ASSERT_TRUE(login.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    ASSERT_EQ(720u, login.getWidth());
    ASSERT_EQ(1280u, login.getHeight());
    const engine::Color4B corner = login.getPixel(0, 0);
    bool oneColour = true;
    for (unsigned y = 0; y < login.getHeight() && oneColour; ++y) {
        for (unsigned x = 0; x < login.getWidth() && oneColour; ++x) {
            oneColour = login.getPixel(x, y) == corner;
        }
    }
    EXPECT_FALSE(oneColour);
    // The splash (assets/sample/pictures/Default-568h@2x.txt, 16 × 10) centred on
    // design (320, 568): the pixel under each texel's centre.
    auto texel = [&login](int tx, int ty) {
        const float x = 320.0f - 8.0f + float(tx) + 0.5f;
        const float y = 568.0f + 5.0f - float(ty) - 0.5f;
        return login.getPixel(unsigned(x * 1.125f), 1279u - unsigned(1.0f + y * 1.125f));
    };
    const engine::Color4B white(255, 255, 255, 255);
    const engine::Color4B blue(0, 0, 255, 255);
    EXPECT_EQ(white, texel(0, 0));
    EXPECT_EQ(white, texel(15, 9));
    EXPECT_EQ(blue, texel(2, 2));
    EXPECT_EQ(white, texel(7, 3)) << "the frame in the middle";
    EXPECT_EQ(blue, texel(7, 5)) << "inside it";
    EXPECT_EQ(blue, texel(13, 7));
}

TEST_F(MainJobTest, ACorruptUpdateNeverReachesTheLoginScreen) {
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    update.http().set(update.changedPath(), httpserver::Reply::ok("not the listed bytes"));
    int status = -1;
    const std::string out = runHost(&status, "6");
    EXPECT_EQ(1, status) << out;
    EXPECT_NE(std::string::npos, out.find("run failed: the step 'scene EnterGame'")) << out;
    EXPECT_EQ(std::string::npos, out.find("scripts: main (updated)")) << out;
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "private/files/main.lua"));
    EXPECT_EQ(0, login->connections());
}

// A private folder laid there before, open to others, whose writable folder
// an earlier run of the host made and which has been opened to others since,
// with more files in it: after the road the writable folder's whole tree and
// the key file are their owner's alone, the settings the road wrote (device
// id, account keys) included; the folder itself, not made by the host, stays
// as found and a line says so.
TEST_F(MainJobTest, APrivateFolderMadeBeforeHasItsWritablePartNarrowed) {
    const mode_t mask = ::umask(022);
    const fs::path privateDir = fs::path(dir.path() + "private");
    fs::create_directories(privateDir);
    ::chmod(privateDir.c_str(), 0755);
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    int status = -1;
    const std::string earlier = runHost(&status, "30", "--quiet --frames 3");
    ASSERT_TRUE(fs::is_directory(privateDir / "files")) << earlier;
    fs::create_directories(privateDir / "files/old");
    std::ofstream(privateDir / "files/UserDefault.xml") << "<settings/>";
    std::ofstream(privateDir / "files/old/left.lua") << "-- from before";
    for (const fs::path& path : {privateDir / "files", privateDir / "files/old"}) {
        ::chmod(path.c_str(), 0755);
    }
    ::chmod((privateDir / "files/UserDefault.xml").c_str(), 0644);
    ::chmod((privateDir / "files/old/left.lua").c_str(), 0644);
    ::chmod((privateDir / "publisher.keys").c_str(), 0644);
    const std::string out = runHost(&status, "30", "--quiet");
    ::umask(mask);
    EXPECT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos,
              out.find("private folder " + privateDir.string() + " left as found (mode 0755"))
        << out;
    EXPECT_TRUE(fs::exists(privateDir / "files/main.lua")) << "the update's file";
    EXPECT_NE(std::string::npos, readFile(privateDir / "files/UserDefault.xml").find("<entry"))
        << "written again";
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(privateDir / "files")) {
        struct stat st;
        ASSERT_EQ(0, ::lstat(entry.path().c_str(), &st));
        if (S_ISDIR(st.st_mode)) {
            EXPECT_EQ(0700u, st.st_mode & 0777u) << entry.path();
        } else {
            ++files;
            EXPECT_EQ(0600u, st.st_mode & 0777u) << entry.path();
        }
    }
    EXPECT_GE(files, 3u) << "the settings, the update's file and the one from before";
    struct stat st;
    ASSERT_EQ(0, ::stat((privateDir / "files").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777u);
    ASSERT_EQ(0, ::stat((privateDir / "publisher.keys").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    ASSERT_EQ(0, ::stat(privateDir.c_str(), &st));
    EXPECT_EQ(0755u, st.st_mode & 0777u) << "not the host's to narrow";
}

// A list entry at the name the file list's temporary once had,
// "flist.dat.part/x", makes a folder there. The list and the zone file are
// written through temporaries no entry can name, so this start and the next
// on the same private folder store them and reach the main screen.
TEST_F(MainJobTest, AnEntryAtTheListsFormerTemporaryNameLeavesTheNextStartWhole) {
    options.changedName = "flist.dat.part/x";
    std::string error;
    ASSERT_TRUE(update.start(options, &error)) << error;
    const std::string firstSteps = dir.path() + "first.steps";
    const std::string nextSteps = dir.path() + "next.steps";
    // The first start fetches the entry after asking and signs in; the next
    // finds the entry in place and the player signed in.
    std::ofstream(firstSteps)
        << "scene LoginScene\nbutton 300\nscene EnterGame\nbutton 101\nblur\nbg\nfg\nfocus\n"
           "button 105\nscene GameMainUi\nwait 2\nquit\n";
    std::ofstream(nextSteps)
        << "scene LoginScene\nscene EnterGame\nbutton 105\nscene GameMainUi\nwait 2\nquit\n";
    const fs::path files = fs::path(dir.path()) / "private/files";
    for (const std::string& steps : {firstSteps, nextSteps}) {
        SCOPED_TRACE(steps);
        int status = -1;
        const std::string out = runHost(&status, "30", "--quiet", steps.c_str());
        EXPECT_EQ(0, status) << out;
        EXPECT_NE(std::string::npos, out.find("scene GameMainUi\n")) << out;
        EXPECT_TRUE(fs::is_regular_file(files / "flist.dat"));
        EXPECT_TRUE(fs::is_regular_file(files / "zov.xml"));
        EXPECT_EQ(readFile(options.changedPath), readFile(files / "flist.dat.part/x"));
        EXPECT_EQ(1u, update.http().count(update.changedPath())) << "fetched once, then found in place";
    }
}

// A start whose tables did not load fails the run and names them: the store
// itself loads on through a missing index or a damaged file and says nothing.
TEST_F(MainJobTest, AStartWithoutItsTablesFailsAndNamesThem) {
    const fs::path tables = installed / "data/datas/tbx";
    const fs::path steps = fs::path(dir.path()) / "to_enter_game.steps";
    std::ofstream(steps) << "scene LoginScene\nbutton 300\nscene EnterGame\nquit\n";
    struct Case {
        const char* what;
        std::function<void()> harm;
        const char* said;
    };
    const Case cases[] = {
        {"no index", [&] { fs::remove(tables / "tbx.xml"); },
         "run failed: the start loaded no table: datas/tbx/tbx.xml is missing, does not parse or lists "
         "none\n"},
        {"a garbage index",
         [&] { std::ofstream(tables / "tbx.xml") << "not an index <tbx><file name=\"pb."; },
         "run failed: the start loaded no table"},
        {"a table that does not parse",
         [&] { std::ofstream(tables / "unitdata.tbx", std::ios::binary) << "\x0a\x7f\x08"; },
         "; refused: pb.unitdata (did not parse whole, 1 row(s) kept)"},
        {"a listed table's file gone", [&] { fs::remove(tables / "mapdata.tbx"); },
         "; empty: pb.mapdata (no file)"},
    };
    const std::string saved = (fs::path(dir.path()) / "saved").string();
    fs::copy(tables, saved, fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tables);
        fs::copy(saved, tables, fs::copy_options::recursive);
        fs::remove_all(dir.path() + "private");  // a fresh install: the update is offered again
        c.harm();
        // The update lists the harmed set, so the start keeps it as it is.
        updateserver::UpdateServer caseUpdate;
        serving = &caseUpdate;
        std::string error;
        ASSERT_TRUE(caseUpdate.start(options, &error)) << error;
        int status = -1;
        const std::string out = runHost(&status, "30", "--quiet", steps.c_str());
        EXPECT_EQ(1, status) << out;
        EXPECT_NE(std::string::npos, out.find("scene EnterGame\n")) << out;
        EXPECT_NE(std::string::npos, out.find(c.said)) << out;
        EXPECT_NE(std::string::npos, out.find("tables: ")) << out;
        caseUpdate.stop();
        serving = &update;
    }
}

}  // namespace
