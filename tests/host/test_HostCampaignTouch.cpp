// Chapter 101's first battle fought by touches through the running program:
// two host processes at once, each on its own copy of the sample set, drive
// host/campaign101.steps against a loopback login server and gateway of their
// own in this process (the sample world, the battle mode on stage 101 with
// host/campaign101.progress: nothing cleared). The battle's views only replay
// the rules' records, so the result each gateway received must be, byte for
// byte, what the headless driver sends for the same map message and the same
// rounds (the two time fields, read from the device clock, fixed), and the
// two processes must have sent the same bytes, its combo count too. The
// stage entry's 2036 is answered with 2037 and the map; the start sequence
// plays the battle's music and its scene script, and brings the heroes' views
// on and then the enemy's (the script runs with a look at the battle scene
// every 0.1 s through its start). In the third area both heroes release
// their skills through their buttons (7001 from its skill menu's execute
// button, 7002 on the enemy's tile), each told once by the host and played
// with its title banner over the darkened field, its cast and its effect;
// the hurt enemy walks round the area's rock. The gateway verifies the win
// and answers 2042 then 2040; the result screen plays its three-star
// timeline, its confirm returns to the main screen with the chapter screen
// reopened, and the chapter map plays 101's three stars into the star
// widget, lights the line to 102 and moves the sword to 102.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BattleClock.h"
#include "BattleMode.h"
#include "BattleSender.h"
#include "GameScene.h"
#include "HeadlessBattleDriver.h"
#include "LoopServers.h"
#include "ReplayScripts.h"
#include "UpdateServer.h"
#include "World.h"
#include "battle.pb.h"
#include "message.pb.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using loopservers::Bytes;

// The rounds the script plays ("drag-unit UNIT COLUMN ROW"): the headless
// driver's winning inputs of stage 101. In the fourth (the third area's
// first) both heroes release their skills first: unit 1's 7001 from its skill
// menu (a skill cast at once reaches the rules at (0, 0)), unit 2's 7002 on
// the enemy's tile (0, 4).
const std::vector<HeadlessBattleDriver::Input>& touchRounds() {
    static const std::vector<HeadlessBattleDriver::Input> rounds = [] {
        std::vector<HeadlessBattleDriver::Input> out;
        for (const std::array<int, 3>& move :
             {std::array<int, 3>{2, 1, 0}, {1, 2, 0}, {2, 2, 1}, {2, 1, 2}, {1, 0, 2}}) {
            HeadlessBattleDriver::Input input;
            input.unitId = static_cast<uint32_t>(move[0]);
            input.tile = CPoint(move[1], move[2]);
            out.push_back(input);
        }
        out[3].skills = {{1, CPoint(0, 0)}, {2, CPoint(0, 4)}};
        return out;
    }();
    return rounds;
}

// The host's lines for the skills the battle released, in order.
std::vector<std::string> releaseLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream text(out);
    std::string line;
    while (std::getline(text, line)) {
        if (line.find("releases skill") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Where the first look at the battle scene after `from` begins, and that look.
std::string lookAfter(const std::string& out, size_t from) {
    const size_t at = out.find("show scene\n", from);
    if (at == std::string::npos) {
        return std::string();
    }
    return out.substr(at, out.find("\nshow ", at + 1) - at);
}

// The part of the output from "show NAME" (the n-th, from 0) to the next "show".
std::string section(const std::string& out, const std::string& name, int nth = 0) {
    size_t at = std::string::npos;
    for (int i = 0; i <= nth; ++i) {
        at = out.find("show " + name + "\n", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) {
            return std::string();
        }
    }
    return out.substr(at, out.find("\nshow ", at + 1) - at);
}

// The text from the first `from` to the next `to` after it (to the end without one).
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        return std::string();
    }
    const size_t end = text.find(to, at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The little-endian 32-bit field of a command body at `at`.
uint32_t le32(const Bytes& body, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(body[at + i]) << (8 * i);
    }
    return value;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The message with its two device-clock times set to those of `like`,
// serialized: the rest must come out byte for byte.
std::string withTimesOf(battle::ReqLeaveMap result, const battle::ReqLeaveMap& like) {
    result.mutable_battle_log_info()->set_start_time(like.battle_log_info().start_time());
    result.mutable_battle_log_info()->set_end_time(like.battle_log_info().end_time());
    return result.SerializeAsString();
}

class RecordingSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& message) override {
        if (const auto* result = dynamic_cast<const battle::ReqLeaveMap*>(&message)) {
            results.push_back(*result);
        } else if (const auto* combo = dynamic_cast<const msg::CombAttackUpdate*>(&message)) {
            combos.push_back(combo->SerializeAsString());
        }
        return true;
    }
    std::vector<battle::ReqLeaveMap> results;
    std::vector<std::string> combos;
};

class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1700000000)); }
};

constexpr int kStartLooks = 60;  // 6 s of the start sequence
constexpr int kMapLooks = 40;    // 4 s of the chapter map's new stars
constexpr int kSkillLooks = 30;  // 3 s of each skill's presentation

// The star widget's counts ("3/9") in the chapter screen's looks after the
// battle (the shows from the second on), each change once, in order.
std::vector<std::string> starCounts(const std::string& out) {
    std::vector<std::string> counts;
    size_t at = out.find("show CopyMainFun\n");
    while (at != std::string::npos) {
        at = out.find("show CopyMainFun\n", at + 1);
        if (at == std::string::npos) {
            break;
        }
        const size_t end = out.find("\nshow ", at + 1);
        const std::string look = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const size_t widget = look.find("StarRewardLayer");
        const size_t label = widget == std::string::npos ? widget : look.find("/9\"", widget);
        if (label != std::string::npos) {
            const size_t open = look.rfind('"', label);
            const std::string count = look.substr(open + 1, label + 2 - open - 1);
            if (counts.empty() || counts.back() != count) {
                counts.push_back(count);
            }
        }
    }
    return counts;
}

// The first look (the n-th "show scene") at which each battle unit's view
// ("PlayerUnit tag ID", "EnemyUnit tag ID") is on the screen, by unit id.
std::map<int, int> firstSeen(const std::string& out) {
    std::map<int, int> seen;
    size_t at = out.find("scene gameMapScene\n");
    for (int look = 0; look < kStartLooks && at != std::string::npos; ++look) {
        at = out.find("show scene\n", at);
        if (at == std::string::npos) {
            break;
        }
        const size_t end = out.find("\nshow ", at + 1);
        std::istringstream tree(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
        std::string line;
        while (std::getline(tree, line)) {
            std::istringstream words(line);
            std::string type;
            std::string tag;
            int id = 0;
            if (words >> type >> tag >> id && tag == "tag" && (type == "PlayerUnit" || type == "EnemyUnit")) {
                seen.emplace(id, look);
            }
        }
        at += 1;
    }
    return seen;
}

// The chapter map's lit path dots in a look at it: the 12x12 sprites showing
// the dots' sheet's second cell ("dian_liang.png"), by position.
std::vector<std::pair<float, float>> litDots(const std::string& look) {
    std::vector<std::pair<float, float>> dots;
    std::istringstream tree(look);
    std::string line;
    while (std::getline(tree, line)) {
        float x = 0;
        float y = 0;
        const size_t at = line.find(" at (");
        if (line.find("engine::Sprite tag ") != std::string::npos &&
            line.find(" size 12x12 frame at (12, 0)") != std::string::npos && at != std::string::npos &&
            std::sscanf(line.c_str() + at, " at (%f, %f)", &x, &y) == 2) {
            dots.emplace_back(x, y);
        }
    }
    return dots;
}

// Where the n-th look (from 0) after the switch to the battle scene begins in the output.
size_t lookAt(const std::string& out, int n) {
    size_t at = out.find("scene gameMapScene\n");
    for (int look = 0; look <= n && at != std::string::npos; ++look) {
        at = out.find("show scene\n", at + 1);
    }
    return at;
}

// One player's servers: the login server, the gateway in its battle mode over
// the sample world, the update server, and the installed files.
struct Servers {
    Servers(const fs::path& dir, std::mutex* replayLock) : folder(dir) {
        std::string error;
        config.heartbeatMs = 700;
        config.mapScreen = true;
        EXPECT_TRUE(loopservers::applySetting(config, "strength", "48", error)) << error;
        const std::string world = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world";
        loopservers::World read;
        EXPECT_TRUE(loopservers::loadWorld(world, loopservers::defaultWorldTables(world), read, error))
            << error;
        loopservers::BattleSettings settings;
        settings.mapFile = std::string(ZOV_BATTLE_DATA) + "/stage101.txt";
        settings.dataDir = ZOV_SAMPLE_ROOT;
        settings.progressFile = std::string(ZOV_SOURCE_DIR) + "/host/campaign101.progress";
        settings.level = config.level;
        settings.stamina = config.strength;
        mode = std::make_unique<loopservers::BattleMode>(settings);
        EXPECT_TRUE(mode->load(error)) << error;
        EXPECT_TRUE(mode->loadProgress(error)) << error;
        // Both gateways replay on the process's one set of tables.
        mode->setReplayLock(replayLock);
        config.push.push_back(mode->logInCommand());
        for (size_t i = 0; i < read.push.size(); ++i) {
            if (read.pushDungeonProgress.count(i) == 0) {
                if (read.pushFirstLogInOnly.count(i) != 0) {
                    config.pushFirstLogInOnly.insert(config.push.size());
                }
                config.push.push_back(read.push[i]);
            }
        }
        config.scripts = read.scripts;
        gateway = std::make_unique<loopservers::Gateway>(config);
        gateway->setResponder(mode.get());
        login = std::make_unique<loopservers::LoginServer>(config, gateway->port());
        EXPECT_TRUE(gateway->ok() && login->ok());
        gateway->start();
        login->start();
        installed = folder / "res";
        fs::create_directories(installed / "data");
        fs::copy(fs::path(ZOV_SAMPLE_ROOT) / "data", installed / "data", fs::copy_options::recursive);
        // The battle's scene script (45) says when the client calls it: the
        // sample's entry points leave it out, and the gateway replays on its own copy.
        std::ofstream(installed / "data" / "script" / "guide.lua", std::ios::app)
            << "\nfunction levelInitOver(map) print('levelInitOver ' .. map) end\n";
        options.installedDir = (installed / "data").string();
        options.changedName = "main.lua";
        options.changedPath = std::string(ZOV_SOURCE_DIR) + "/assets/sample/update/main.lua";
        options.loginServers = {{1, login->port()}};
        EXPECT_TRUE(update.start(options, &error)) << error;
    }
    ~Servers() {
        update.stop();
        login->stop();
        gateway->setResponder(nullptr);
        gateway->stop();
    }

    // The host's command line; its output goes to a file of the folder.
    std::string command() const {
        return std::string(ZOV_HOST_BINARY) + " --resources=" + installed.string() +
               " --private=" + (folder / "private").string() +
               " --update=http://127.0.0.1:" + std::to_string(update.port()) + " --script " +
               watchedScript() + " --seconds 240 --wait-timeout 30 >" + (folder / "host.log").string() +
               " 2>&1";
    }

    // The shipped script with a look at the battle scene every 0.1 s of the
    // virtual clock through its start sequence, and at the chapter screen
    // through its new stars ("show" only reads the node tree, and the rounds
    // still wait for the idle queue).
    std::string watchedScript() const {
        std::ifstream in(std::string(ZOV_SOURCE_DIR) + "/host/campaign101.steps");
        const fs::path path = folder / "campaign101.steps";
        std::ofstream out(path);
        std::string line;
        int chapterScreens = 0;
        while (std::getline(in, line)) {
            out << line << '\n';
            if (line == "scene gameMapScene") {
                for (int i = 0; i < kStartLooks; ++i) {
                    out << "show scene\nwait 0.1\n";
                }
            }
            // A skill released (the execute button, the chosen tile): its
            // banner and animations; then the field after the enemy's move.
            if (line == "touch 630 1136" || line.rfind("drag-tiles ", 0) == 0) {
                for (int i = 0; i < kSkillLooks; ++i) {
                    out << "show scene\nwait 0.1\n";
                }
            }
            if (line == "drag-unit 2 1 2 10") {
                out << "wait-idle\nshow scene\n";
            }
            // Back from the battle: the chapter map playing the new stars.
            if (line == "wait-panel CopyMainFun" && ++chapterScreens == 2) {
                for (int i = 0; i < kMapLooks; ++i) {
                    out << "show CopyMainFun\nwait 0.1\n";
                }
            }
        }
        return path.string();
    }

    fs::path folder;
    fs::path installed;
    loopservers::Config config;
    std::unique_ptr<loopservers::BattleMode> mode;
    std::unique_ptr<loopservers::Gateway> gateway;
    std::unique_ptr<loopservers::LoginServer> login;
    updateserver::Options options;
    updateserver::UpdateServer update;
};

}  // namespace

TEST(HostCampaignTouchTest, TwoProcessesFightTheBattleByTouchAndSendTheHeadlessDriversBytes) {
    TempDir dir;
    std::mutex replayLock;
    std::vector<std::unique_ptr<Servers>> players;
    for (const char* name : {"a", "b"}) {
        fs::create_directories(fs::path(dir.path()) / name);
        players.push_back(std::make_unique<Servers>(fs::path(dir.path()) / name, &replayLock));
    }
    std::vector<int> statuses(players.size(), -1);
    {
        std::vector<std::thread> runs;
        for (size_t i = 0; i < players.size(); ++i) {
            runs.emplace_back([&, i] {
                const int raw = std::system(players[i]->command().c_str());
                statuses[i] = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            });
        }
        for (std::thread& run : runs) {
            run.join();
        }
    }

    std::vector<Bytes> sent;
    std::vector<Bytes> combosSent;
    for (size_t i = 0; i < players.size(); ++i) {
        const Servers& player = *players[i];
        const std::string out = readFile(player.folder / "host.log");
        SCOPED_TRACE("host " + std::to_string(i));
        ASSERT_EQ(0, statuses[i]) << out;
        EXPECT_EQ(std::string::npos, out.find("panel log: ")) << out;
        // The action queue's complaints, which the panel watch does not count.
        EXPECT_EQ(std::string::npos, out.find("unlock error")) << out;
        EXPECT_EQ(std::string::npos, out.find("can't find action cmd type")) << out;

        // The panels as they came on the stage, in order: the dungeon tab's
        // chooser, the chapter screen, the stage entry, the result screen and,
        // back on the main screen, the chapter screen again.
        size_t at = 0;
        for (const char* line :
             {"panel CopyFunEnum\n", "panel CopyMainFun\n", "panel EnterBattleTips\n", "scene gameMapScene\n",
              "panel BattleEndLayer\n", "scene GameMainUi\n", "panel CopyMainFun\n"}) {
            at = out.find(line, at);
            ASSERT_NE(std::string::npos, at) << line << " in order:\n" << out;
        }

        // The entry: one 2036 for stage 101 (the popup's enter), answered with
        // the map screen 2037, the map message and the entry's connect result.
        std::vector<loopservers::Exchange> entries;
        for (const loopservers::Exchange& e : player.gateway->exchanges()) {
            if (loopservers::commandId(e.request) == 2036) {
                entries.push_back(e);
            }
        }
        ASSERT_EQ(1u, entries.size()) << out;
        ASSERT_GE(entries[0].request.size(), 14u);
        EXPECT_EQ(101u, le32(entries[0].request, 10));
        ASSERT_EQ(3u, entries[0].replies.size());
        EXPECT_EQ(2037, loopservers::commandId(entries[0].replies[0]));
        EXPECT_EQ(101u, le32(entries[0].replies[0], 10));  // the map the battle scene loads
        EXPECT_EQ(msg::RefreshMapData().GetTypeName(), loopservers::protoTypeOf(entries[0].replies[1]));
        // The start sequence: the battle's music (sounddata row 3, "bgm_battle")
        // posted on the music object and the scene script 45 on map 101, after
        // the entry popup and before the result.
        const size_t entered = out.find("show EnterBattleTips\n");
        const size_t music = out.find("sound: sound.prepareEvent load bgm_battle\n", entered);
        const size_t lua = out.find("levelInitOver 101\n", entered);
        const size_t ended = out.find("show BattleEndLayer\n");
        ASSERT_NE(std::string::npos, music) << out;
        const std::string posted = between(out.substr(music), "sound: sound.postEvent ", "\n");
        EXPECT_NE(std::string::npos, posted.find(" on 100")) << posted;
        EXPECT_EQ(std::string::npos, posted.find("#0 ")) << posted;
        EXPECT_NE(std::string::npos, lua) << out;
        EXPECT_LT(music, ended);
        EXPECT_LT(lua, ended);
        EXPECT_EQ(lua, out.rfind("levelInitOver ")) << "one scene script call: " << out;
        // Then the views enter one after another, none during the title: the
        // heroes (units 1 and 2), then the first area's enemy (unit 3).
        const std::map<int, int> seen = firstSeen(out);
        std::string order;
        for (const auto& [unit, look] : seen) {
            order += " " + std::to_string(unit) + " at look " + std::to_string(look);
        }
        ASSERT_EQ(3u, seen.size()) << order;
        ASSERT_TRUE(seen.count(1) == 1 && seen.count(2) == 1 && seen.count(3) == 1) << order;
        EXPECT_GT(seen.at(1), 0) << order;
        EXPECT_GT(seen.at(2), 0) << order;
        EXPECT_LT(std::max(seen.at(1), seen.at(2)), seen.at(3)) << order;
        const size_t heroes = lookAt(out, std::min(seen.at(1), seen.at(2)));
        EXPECT_LT(music, heroes);
        EXPECT_LT(lua, heroes);
        // The two skills, each released once through its button and told by
        // the host as the battle released it: 7001 from the skill menu, 7002
        // on the enemy's tile. Each plays its title banner with the skill's
        // name over the darkened field, then its cast at the caster's tile and
        // its effect on the enemy's (0, 4).
        EXPECT_EQ((std::vector<std::string>{"battle: unit 1 releases skill 7001 at (0, 0)",
                                            "battle: unit 2 releases skill 7002 at (0, 4)"}),
                  releaseLines(out));
        const struct {
            const char* line;
            const char* name;
            const char* caster;
        } released[] = {
            {"battle: unit 1 releases skill 7001", "\"横扫千军\"", "SkillActionAnimate tag -1 at (240, 560)"},
            {"battle: unit 2 releases skill 7002", "\"破阵一击\"",
             "SkillActionAnimate tag -1 at (400, 560)"}};
        for (const auto& skill : released) {
            SCOPED_TRACE(skill.line);
            const size_t at = out.find(skill.line);
            ASSERT_NE(std::string::npos, at) << out;
            const size_t next = out.find("releases skill", at + std::string(skill.line).size());
            const std::string shown =
                out.substr(at, next == std::string::npos ? std::string::npos : next - at);
            bool banner = false;
            bool dark = false;
            size_t look = shown.find("show scene\n");
            for (; look != std::string::npos; look = shown.find("show scene\n", look + 1)) {
                const std::string tree = lookAfter(shown, look);
                const size_t title = tree.find("SkillActionAnimate tag -1 at (320, 320)");
                banner = banner ||
                         (title != std::string::npos && tree.find(skill.name, title) != std::string::npos);
                dark = dark || tree.find("engine::LayerColor tag 10007") != std::string::npos;
            }
            EXPECT_TRUE(banner) << shown;
            EXPECT_TRUE(dark) << shown;
            EXPECT_NE(std::string::npos, shown.find(skill.caster)) << shown;
            EXPECT_NE(std::string::npos, shown.find("SkillActionAnimate tag -1 at (80, 80)")) << shown;
        }
        // The third area's rock on (0, 3): the enemy on (0, 4) cannot step
        // up, so it walks round it to (1, 3), beside the hero on (1, 2).
        const std::string beforeWalk = lookAfter(out, out.find("battle: unit 2 releases skill 7002"));
        // The look once the fourth round's drag (the host's fifth) has played.
        size_t drag = std::string::npos;
        for (int i = 0; i < 5; ++i) {
            drag = out.find("host: dragging from", drag == std::string::npos ? 0 : drag + 1);
            ASSERT_NE(std::string::npos, drag) << out;
        }
        const std::string afterWalk = lookAfter(out, drag);
        EXPECT_NE(std::string::npos, beforeWalk.find("BlockObject tag 3 at (80, 240)")) << beforeWalk;
        EXPECT_NE(std::string::npos, beforeWalk.find("EnemyUnit tag 6 at (80, 80)")) << beforeWalk;
        EXPECT_NE(std::string::npos, afterWalk.find("BlockObject tag 3 at (80, 240)")) << afterWalk;
        EXPECT_NE(std::string::npos, afterWalk.find("EnemyUnit tag 6 at (240, 240)")) << afterWalk;
        // The combo count goes to the gateway with the result.
        const std::vector<Bytes> combos =
            player.gateway->protoMessages(msg::CombAttackUpdate().GetTypeName());
        ASSERT_EQ(1u, combos.size()) << out;
        combosSent.push_back(combos[0]);

        // One result, verified, answered 2042 and then 2040 {101, 6 rounds, 3 stars}.
        const std::vector<Bytes> results = player.gateway->protoMessages(battle::ReqLeaveMap().GetTypeName());
        ASSERT_EQ(1u, results.size()) << out;
        sent.push_back(results[0]);
        bool passed = false;
        for (const std::string& note : player.mode->notes()) {
            passed = passed || note == "result: pass";
        }
        EXPECT_TRUE(passed) << out;
        std::vector<uint16_t> answers;
        for (const loopservers::Exchange& e : player.gateway->exchanges()) {
            if (loopservers::protoTypeOf(e.request) == battle::ReqLeaveMap().GetTypeName()) {
                for (const Bytes& reply : e.replies) {
                    answers.push_back(loopservers::commandId(reply));
                }
            }
        }
        EXPECT_EQ((std::vector<uint16_t>{2042, 2040}), answers) << out;

        // The result screen: its three-star timeline, then (the buttons free) the confirm.
        const std::string result = section(out, "BattleEndLayer");
        ASSERT_FALSE(result.empty()) << out;
        EXPECT_NE(std::string::npos, result.find("timeline 3s done")) << result;
        EXPECT_LT(out.find("show BattleEndLayer\n"), out.rfind("scene GameMainUi\n"));
        // Back on the main screen, the chapter screen reopened: 101 at three stars.
        EXPECT_NE(std::string::npos, out.find("101: 3 star(s)")) << out;
        // The chapter map before the battle and after the 2040: 101's three
        // stars shown, the star widget counting them, the sword (the stage
        // node's 60x60 animation) moved from 101 to 102.
        const std::string before = section(out, "CopyMainFun", 0);
        const std::string after = out.substr(out.rfind("show CopyMainFun\n"));
        ASSERT_FALSE(after.empty()) << out;
        const std::string star3 = "engine::Sprite tag 3 at (100, 20) size 36x36";
        EXPECT_NE(std::string::npos,
                  between(before, "CopySceneCell tag 101", "AnimateNode tag 102").find("size 60x60"))
            << before;
        EXPECT_EQ(std::string::npos,
                  between(before, "CopySceneCell tag 101", "AnimateNode tag 102").find(star3))
            << before;
        EXPECT_NE(std::string::npos, before.find("\"0/9\"")) << before;
        EXPECT_NE(std::string::npos,
                  between(after, "CopySceneCell tag 101", "AnimateNode tag 102").find(star3))
            << after;
        EXPECT_EQ(std::string::npos,
                  between(after, "CopySceneCell tag 101", "AnimateNode tag 102").find("size 60x60"))
            << after;
        EXPECT_NE(std::string::npos,
                  between(after, "CopySceneCell tag 102", "AnimateNode tag 103").find("size 60x60"))
            << after;
        EXPECT_NE(std::string::npos, after.find("\"3/9\"")) << after;
        // The line from 101 to 102 lights: all of its five dots, between the
        // two stages' nodes ((120, 240) and (380, 600)), none before the battle.
        EXPECT_TRUE(litDots(before).empty()) << before;
        const std::vector<std::pair<float, float>> lit = litDots(after);
        EXPECT_EQ(5u, lit.size()) << after;
        for (const auto& [x, y] : lit) {
            EXPECT_TRUE(x >= 120 && x <= 380 && y >= 240 && y <= 600) << x << ", " << y;
        }
        // The three stars fly into the widget one after another: it counts
        // from the stars before the battle, one as each lands.
        EXPECT_EQ((std::vector<std::string>{"0/9", "1/9", "2/9", "3/9"}), starCounts(out));
    }

    // The two processes sent the same result.
    battle::ReqLeaveMap first;
    battle::ReqLeaveMap second;
    ASSERT_TRUE(first.ParseFromArray(sent[0].data(), static_cast<int>(sent[0].size())));
    ASSERT_TRUE(second.ParseFromArray(sent[1].data(), static_cast<int>(sent[1].size())));
    EXPECT_EQ(std::string(sent[0].begin(), sent[0].end()), withTimesOf(second, first));
    EXPECT_TRUE(first.win());
    // The rounds the gateway received begin with the ones the script dragged
    // (the round that ends the battle has no move of the player's).
    ASSERT_LE(touchRounds().size(), static_cast<size_t>(first.battleinfo().actiondata_size()));
    for (size_t i = 0; i < touchRounds().size(); ++i) {
        const battle::BattleRoundAction& action = first.battleinfo().actiondata(static_cast<int>(i));
        EXPECT_EQ(touchRounds()[i].unitId, action.entryid()) << "round " << i + 1;
        EXPECT_EQ(static_cast<uint32_t>(touchRounds()[i].tile.x), action.posx()) << "round " << i + 1;
        EXPECT_EQ(static_cast<uint32_t>(touchRounds()[i].tile.y), action.posy()) << "round " << i + 1;
    }

    // The headless driver on the same map message and rounds, with the battle's
    // own scripts as the gateway replays them: the same bytes.
    msg::RefreshMapData map;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        readFile(std::string(ZOV_BATTLE_DATA) + "/stage101.txt"), &map));
    loopservers::ReplayScripts scripts(ZOV_SAMPLE_ROOT);
    std::string error;
    ASSERT_TRUE(scripts.load(error)) << error;
    FixedClock clock;
    RecordingSender sender;
    GameScene scene(map.mapid(), &clock, &scripts);
    scene.setSender(&sender);
    scripts.attachBattle(&scene);
    HeadlessBattleDriver driver(scene);
    scene.initWithMapData(map);
    driver.setInputs(touchRounds());
    EXPECT_EQ(HeadlessBattleDriver::Outcome::Won, driver.run());
    scripts.attachBattle(nullptr);
    ASSERT_EQ(1u, sender.results.size());
    EXPECT_EQ(std::string(sent[0].begin(), sent[0].end()), withTimesOf(sender.results[0], first))
        << "the touch battle's result\n"
        << first.DebugString() << "the driver's\n"
        << sender.results[0].DebugString();
    ASSERT_EQ(1u, sender.combos.size());
    for (const Bytes& combo : combosSent) {
        EXPECT_EQ(sender.combos[0], std::string(combo.begin(), combo.end()));
    }
}
