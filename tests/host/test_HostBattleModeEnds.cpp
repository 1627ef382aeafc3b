// Every battle mode through the running program: the host binary on the
// sample set with the battle fixture's tables over it, against the loopback
// login server and the gateway in its battle mode on the mode's fixture, in
// this process. For each mode the client sends its feature's own entry (the
// guild dungeon's union_join_copy, Dav Ozedi's StartChibiBattle with its
// line-up, the arena's 2190, the rob's 2229, the solo stage's 2036, the castle
// war's AttackEnemy, the season's StartBattle), checked field by field; the
// gateway verifies the battle and answers the mode's message; the game shows
// the mode's end screens in order, each showing its title and the answer's
// figures (the damage, Dav Ozedi's scores, the season's points), and the
// client logs no error or failure line from the entry on; the game's own code
// built every end screen. The guild dungeon and its treasure hunt are played
// won and lost, and each left through the HUD's menu button and the battle
// menu's quit prompt of its own, back to the guild dungeon's screen.
// The arena and the season are lost too; the arena's defeat is confirmed,
// which opens the defeat advice.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BattleMode.h"
#include "CrossServerBattle.pb.h"
#include "LoopServers.h"
#include "UpdateServer.h"
#include "battle.pb.h"
#include "support/TempDir.h"
#include "union.pb.h"
#include "union_fb.pb.h"

namespace fs = std::filesystem;

namespace {

using loopservers::Bytes;

uint64_t le(const Bytes& b, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        value |= static_cast<uint64_t>(b[at + i]) << (8 * i);
    }
    return value;
}

template <class Message>
Message carried(const Bytes& body) {
    Message message;
    const uint32_t size = static_cast<uint32_t>(le(body, 43, 4));
    EXPECT_GE(body.size(), 47u + size);
    EXPECT_TRUE(message.ParseFromArray(body.data() + 47, static_cast<int>(size)));
    return message;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Mode {
    const char* name;
    const char* fixture;
    const char* hostArgs;  // the mode, its target and cards
    // The client's entry as the gateway received it: its id or 2134 type.
    const char* entry;
    const char* answer;  // the gateway's answer note
    const char* clientLine;
    std::vector<std::string> screens;
    // An end screen and the texts it shows, in order: its title, the figures.
    std::string textScreen;
    std::vector<std::string> texts;
    bool guildMember = false;  // the gateway sends the sample world's guild record at log-in
};

const Mode kModes[] = {
    {"guild",
     "stage108.txt",
     "--battle-mode guild --battle-target 7",
     "union_fb.union_join_copy",
     "answer: union_fb.union_battle_res",
     "battle: guild dungeon result 1052: won 1, damage 5000",
     {"LegionBattleEndLayer"},
     "LegionBattleEndLayer",
     {"5000", "0%", "0%", "确定"}},
    // The heroes fall to the boss: the defeat with the damage they dealt.
    {"guildlose",
     "stage108lose.txt",
     "--battle-mode guild --battle-target 7",
     "union_fb.union_join_copy",
     "answer: union_fb.union_battle_res",
     "battle: guild dungeon result 1052: won 0, damage 1000",
     {"LegionBattleFailLayer"},
     "LegionBattleFailLayer",
     {"1000", "0%", "0%", "确定"}},
    // Left as it starts: the battle menu's exit opens the guild dungeon's
    // quit prompt, whose leave button returns to the guild dungeon's screen.
    {"guildquit",
     "stage108.txt",
     "--battle-mode guild --battle-target 7 --battle-quit",
     "union_fb.union_join_copy",
     "answer: union_fb.union_battle_res",
     "battle: left through the quit prompt's leave button",
     {"LegionBattleQuitLayer", "LegionBattleLayer"},
     "LegionBattleQuitLayer",
     {"确定要退出本次挑战吗？", "继续战斗", "退出"},
     true},
    {"treasure",
     "stage109.txt",
     "--battle-mode treasure --battle-target 7",
     "union_fb.union_join_copy",
     "answer: union_fb.union_battle_res",
     "battle: guild treasure hunt result 1052: won 1",
     {"LegionTeasureEndLayer"},
     "LegionTeasureEndLayer",
     {"寻宝成功", "确定"}},
    // The treasure hunt left likewise, through its own quit prompt.
    {"treasurequit",
     "stage109.txt",
     "--battle-mode treasure --battle-target 7 --battle-quit",
     "union_fb.union_join_copy",
     "answer: union_fb.union_battle_res",
     "battle: left through the quit prompt's leave button",
     {"LegionTeasureQuitLayer", "LegionBattleLayer"},
     "LegionTeasureQuitLayer",
     {"确定要放弃本次寻宝吗？", "继续战斗", "退出"},
     true},
    {"treasurelose",
     "stage109lose.txt",
     "--battle-mode treasure --battle-target 7",
     "union_fb.union_join_copy",
     "answer: union_fb.union_battle_res",
     "battle: guild treasure hunt result 1052: won 0",
     {"LegionTreasurefailLayer"},
     "LegionTreasurefailLayer",
     {"寻宝失败", "确定"}},
    {"davozedi",
     "stage999997.txt",
     "--battle-mode davozedi --battle-target 4 --battle-cards 501,502",
     "battle.StartChibiBattle",
     "answer: battle.ChibiBattleResult",
     "battle: Dav Ozedi result 1035: won 1, score 3940, total 3940",
     {"RedBattleEndLayer"},
     "RedBattleEndLayer",
     {"本次积分", "3940", "总积分", "3940", "确定"}},
    {"arena",
     "arena301.txt",
     "--battle-mode arena --battle-target 77",
     "2190",
     "answer: 2200",
     "battle: arena result 2200 (1027): won 1",
     {"PvpWin"},
     "PvpWin",
     {"挑战胜利", "确定"}},
    // The heroes fall: the defeat, whose confirm opens the defeat advice.
    {"arenalose",
     "arena301lose.txt",
     "--battle-mode arena --battle-target 77",
     "2190",
     "answer: 2200",
     "battle: arena result 2200 (1027): won 0",
     {"PvpLose", "LoseBattleTip"},
     "LoseBattleTip",
     {"战斗失败", "战斗力"}},
    {"rob",
     "rob303.txt",
     "--battle-mode rob --battle-target 77",
     "2229",
     "answer: 2230",
     "battle: rob result 2230 (1032): won 1, fragment 900, card 900x1, target 77",
     {"RobFightEnd"},
     "RobFightEnd",
     {"抢夺成功", "关闭"}},
    {"solo",
     "solo401.txt",
     "--battle-mode solo",
     "2036",
     "answer: copy.QianLiReward",
     "battle: solo challenge result copy.QianLiReward (1048): stage 401, stars 3",
     {"SoloBattleEnd"},
     "SoloBattleEnd",
     {"战斗结束", "确定"}},
    {"castle",
     "castle304.txt",
     "--battle-mode castle --battle-target 66",
     "battle.AttackEnemy",
     "answer: battle.AttackEnemy, battle.CityBattleAttackRet, battle.AttackCD",
     "battle: castle-war fight result shown by the popup queue",
     {"CastleWarBattleLayer", "CastleWarWaitLayer"},
     "CastleWarBattleLayer",
     {"获得奖励"}},
    // The sample world's first season opponent; 25 points on the season's
    // 320, the opponent's first four rewards by id.
    {"season",
     "season302.txt",
     "--battle-mode season --battle-target 300001",
     "csvrBattle.StartBattle",
     "answer: csvrBattle.BattleResult",
     "battle: season result csvrBattle.BattleResult (1053): won 1, score 25, current score 320, items "
     "[900x20,901x2,902x1,903x5]",
     {"UnitFightBattleEndLayer"},
     "UnitFightBattleEndLayer",
     {"胜利", "25", "320", "345", "20", "2", "1", "5"}},
    // The heroes fall: no points, the defeat panel.
    {"seasonlose",
     "season302lose.txt",
     "--battle-mode season --battle-target 300001",
     "csvrBattle.StartBattle",
     "answer: csvrBattle.BattleResult",
     "battle: season result csvrBattle.BattleResult (1053): won 0, score 0, current score 320, items []",
     {"UnitFightBattleLoseLayer"},
     "UnitFightBattleLoseLayer",
     {"失利", "提升战力后再来挑战吧", "确定"}},
};

class HostBattleModeEndsTest : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        std::string error;
        config.heartbeatMs = 700;
        config.mapScreen = true;
        if (GetParam().guildMember) {
            // The guild dungeon's screen draws the player's guild.
            Union::union_info guild;
            ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
                readFile(fs::path(ZOV_SOURCE_DIR) / "assets/sample/world/guild.txt"), &guild));
            config.push.push_back(loopservers::protoCommand(guild));
        }
        loopservers::BattleSettings settings;
        settings.mapFile = std::string(ZOV_BATTLE_DATA) + "/" + GetParam().fixture;
        settings.dataDir = ZOV_BATTLE_DATA;
        settings.robItem = 900;
        settings.castleCooldown = 3;
        settings.seasonFile = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world/season.txt";
        settings.seasonScore = 25;
        mode = std::make_unique<loopservers::BattleMode>(settings);
        ASSERT_TRUE(mode->load(error)) << error;
        gateway = std::make_unique<loopservers::Gateway>(config);
        gateway->setResponder(mode.get());
        login = std::make_unique<loopservers::LoginServer>(config, gateway->port());
        ASSERT_TRUE(gateway->ok() && login->ok());
        gateway->start();
        login->start();
        // The sample set with the fixture's tables over it, the index listing both.
        installed = fs::path(dir.path()) / "res";
        const fs::path data = installed / "data";
        fs::create_directories(data);
        fs::copy(fs::path(ZOV_SAMPLE_ROOT) / "data", data, fs::copy_options::recursive);
        const fs::path index = data / "datas/tbx/tbx.xml";
        const std::string sample = readFile(index);
        fs::copy(fs::path(ZOV_BATTLE_DATA) / "data", data,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::string merged = sample.substr(0, sample.rfind("</tbx>"));
        std::istringstream fixture(readFile(fs::path(ZOV_BATTLE_DATA) / "data/datas/tbx/tbx.xml"));
        for (std::string line; std::getline(fixture, line);) {
            const size_t name = line.find("name=\"");
            if (name != std::string::npos &&
                sample.find(line.substr(name, line.find('"', name + 6) + 1 - name)) == std::string::npos) {
                merged += line + "\n";
            }
        }
        std::ofstream(index) << merged << "</tbx>\n";
        // The road to the main screen, then the battle ends the run.
        std::ofstream steps(fs::path(dir.path()) / "battle.steps");
        std::istringstream road(readFile(fs::path(ZOV_SOURCE_DIR) / "host/main_job.steps"));
        for (std::string line; std::getline(road, line);) {
            if (line.rfind("wait", 0) != 0 && line.rfind("quit", 0) != 0) {
                steps << line << "\n";
            }
        }
        steps << "wait 120\n";
        options.installedDir = data.string();
        options.changedName = "main.lua";
        options.changedPath = std::string(ZOV_SOURCE_DIR) + "/assets/sample/update/main.lua";
        options.loginServers = {{1, login->port()}};
        ASSERT_TRUE(update.start(options, &error)) << error;
    }
    void TearDown() override {
        update.stop();
        if (login) {
            login->stop();
        }
        if (gateway) {
            gateway->setResponder(nullptr);
            gateway->stop();
        }
    }

    std::string runHost(int* status) {
        const std::string stage = std::to_string(mapId());
        const std::string command =
            std::string(ZOV_HOST_BINARY) + " --resources=" + installed.string() + " --private=" + dir.path() +
            "private --update=http://127.0.0.1:" + std::to_string(update.port()) + " --script " + dir.path() +
            "battle.steps --seconds 120 --battle " + stage + " " + GetParam().hostArgs +
            " --battle-timeout 40 --built-list " + builtList() + " 2>&1";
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

    // What the run built, each registered panel's "route", "name" or "none".
    std::string builtList() const { return dir.path() + "mode.built"; }
    std::map<std::string, std::string> builtHow() const {
        std::map<std::string, std::string> how;
        std::istringstream lines(readFile(builtList()));
        for (std::string line; std::getline(lines, line);) {
            const size_t space = line.find(' ');
            if (!line.empty() && line[0] != '#' && space != std::string::npos) {
                how[line.substr(0, space)] = line.substr(space + 1);
            }
        }
        return how;
    }

    uint32_t mapId() const {
        const std::string text = readFile(fs::path(ZOV_BATTLE_DATA) / GetParam().fixture);
        const size_t at = text.find("\nmapid: ");
        return at == std::string::npos ? 0 : static_cast<uint32_t>(std::stoul(text.substr(at + 8)));
    }

    // The requests the gateway received whose id or 2134 type is `entry`.
    std::vector<Bytes> received(const std::string& entry) const {
        std::vector<Bytes> found;
        for (const loopservers::Exchange& e : gateway->exchanges()) {
            const std::string type = loopservers::protoTypeOf(e.request);
            if ((type.empty() ? std::to_string(loopservers::commandId(e.request)) : type) == entry) {
                found.push_back(e.request);
            }
        }
        return found;
    }

    TempDir dir;
    fs::path installed;
    loopservers::Config config;
    std::unique_ptr<loopservers::BattleMode> mode;
    std::unique_ptr<loopservers::Gateway> gateway;
    std::unique_ptr<loopservers::LoginServer> login;
    updateserver::Options options;
    updateserver::UpdateServer update;
};

TEST_P(HostBattleModeEndsTest, TheModesBattleReachesItsEndScreens) {
    const Mode& m = GetParam();
    int status = -1;
    const std::string out = runHost(&status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("battle done: the result was answered")) << out;

    // The feature's own entry, once.
    const std::vector<Bytes> entries = received(m.entry);
    ASSERT_EQ(1u, entries.size()) << out;
    const Bytes& entry = entries[0];
    const std::string name = m.name;
    if (name.rfind("guild", 0) == 0 || name.rfind("treasure", 0) == 0) {
        const auto join = carried<union_fb::union_join_copy>(entry);
        EXPECT_EQ(7u, join.id());
        EXPECT_EQ(name.rfind("guild", 0) == 0 ? 108u : 109u, join.level_id());
        EXPECT_FALSE(join.has_ret());
    } else if (name == "davozedi") {
        const auto start = carried<battle::StartChibiBattle>(entry);
        EXPECT_EQ(4u, start.mapid());
        ASSERT_EQ(2, start.team_size());
        EXPECT_EQ(501u, start.team(0).thisid());
        EXPECT_EQ(3u, start.team(0).posx());
        EXPECT_EQ(1u, start.team(0).posy());
        EXPECT_EQ(502u, start.team(1).thisid());
        EXPECT_EQ(3u, start.team(1).posx());
        EXPECT_EQ(2u, start.team(1).posy());
        EXPECT_GT(start.client_time(), 0u);
    } else if (name.rfind("arena", 0) == 0 || name == "rob") {
        const bool arena = name != "rob";
        ASSERT_GE(entry.size(), arena ? 23u : 22u);
        EXPECT_EQ(77u, le(entry, 10, 8));
        if (arena) {
            EXPECT_EQ(1u, entry[18]);
        }
        EXPECT_GT(le(entry, arena ? 19 : 18, 4), 0u);  // the device seconds
    } else if (name == "solo") {
        ASSERT_GE(entry.size(), 18u);
        EXPECT_EQ(401u, le(entry, 10, 4));
    } else if (name == "castle") {
        EXPECT_EQ(66u, carried<battle::AttackEnemy>(entry).enemy().enemyid());
    } else if (name.rfind("season", 0) == 0) {
        const auto start = carried<csvrBattle::StartBattle>(entry);
        EXPECT_EQ(300001u, start.enemyid());
        EXPECT_FALSE(start.has_ret());
    }

    // The quit prompt's leave button reports the battle as left (lose type
    // 3), before the game returns to the guild dungeon's screen.
    if (name == "guildquit" || name == "treasurequit") {
        const std::vector<Bytes> results = received("battle.ReqLeaveMap");
        ASSERT_EQ(1u, results.size()) << out;
        const auto left = carried<battle::ReqLeaveMap>(results[0]);
        EXPECT_FALSE(left.win());
        EXPECT_EQ(3u, left.result());
        EXPECT_NE(std::string::npos, out.find("\nscene ArmyMainUi")) << out;
    }

    // Verified and answered with the mode's message.
    const std::vector<std::string> notes = mode->notes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "result: pass"), notes.end()) << out;
    EXPECT_NE(std::find(notes.begin(), notes.end(), m.answer), notes.end()) << out;
    EXPECT_NE(std::string::npos, out.find("\n" + std::string(m.clientLine))) << out;

    // The end screens, in order, and the mode ended with them.
    std::vector<std::string> screens;
    std::string shown;  // the texts of m.textScreen
    std::istringstream lines(out);
    bool entered = false;
    for (std::string line; std::getline(lines, line);) {
        entered = entered || line.rfind("battle: entering stage ", 0) == 0;
        if (line.rfind("battle: end screen ", 0) == 0) {
            screens.push_back(line.substr(19, line.find(':', 19) - 19));
            if (screens.back() == m.textScreen && line.find(':', 19) != std::string::npos) {
                shown = line.substr(line.find(':', 19) + 2);
            }
        }
        // The client's own complaints from the entry on; the defeat panels'
        // names are none.
        if (entered) {
            for (const char* defeat : {"LegionBattleFailLayer", "LegionTreasurefailLayer"}) {
                for (size_t at = line.find(defeat); at != std::string::npos; at = line.find(defeat)) {
                    line.erase(at, std::string(defeat).size());
                }
            }
            EXPECT_EQ(std::string::npos, line.find("error")) << line;
            EXPECT_EQ(std::string::npos, line.find("fail")) << line;
        }
    }
    EXPECT_EQ(m.screens, screens) << out;
    std::string texts;
    for (const std::string& text : m.texts) {
        texts += (texts.empty() ? "\"" : " \"") + text + "\"";
    }
    EXPECT_NE(std::string::npos, shown.find(texts)) << m.textScreen << ": " << shown;
    EXPECT_NE(std::string::npos, out.find("\nbattle: the mode's end was shown\n")) << out;

    // The game's own code built every end screen: the host only played the
    // battle and pressed what a player presses. A quit's battle menu comes
    // from the HUD's menu button, so it and the prompt its exit opens are the
    // game's too.
    const std::map<std::string, std::string> how = builtHow();
    std::vector<std::string> games = m.screens;
    if (name == "guildquit" || name == "treasurequit") {
        games.insert(games.end(), {"BattleSceneLayer", "BattleMenu"});
    }
    for (const std::string& panel : games) {
        const auto found = how.find(panel);
        EXPECT_TRUE(found != how.end() && found->second == "route")
            << panel << ": " << (found == how.end() ? std::string("not listed") : found->second);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, HostBattleModeEndsTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
