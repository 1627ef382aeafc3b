// The replay of submitted results: battles played by the headless driver are
// accepted, records with one field changed are refused naming the round and
// the field, revives need their grant, and two runs in two processes give
// the same bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "BattleScripts.h"
#include "BattleVerifier.h"
#include "HeadlessBattleDriver.h"
#include "RoundRecords.h"
#include "RoundTestSupport.h"
#include "support/TempDir.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

using Outcome = HeadlessBattleDriver::Outcome;
using Input = HeadlessBattleDriver::Input;

Input move(uint32_t unit, int32_t x, int32_t y) {
    Input input;
    input.unitId = unit;
    input.tile = CPoint(x, y);
    return input;
}

std::vector<Input> inputsOf(const battle::BattleData& record) {
    std::vector<Input> out;
    for (const battle::BattleRoundAction& a : record.actiondata()) {
        out.push_back(move(a.entryid(), static_cast<int32_t>(a.posx()), static_cast<int32_t>(a.posy())));
    }
    return out;
}

// One battle of the stage played headless.
struct Played {
    Outcome outcome = Outcome::Stalled;
    battle::ReqLeaveMap result;
    std::vector<std::string> lines;
    std::vector<battle::BattleRoundLog> logs;
    std::vector<std::string> records;  // type and name, in push order
    uint32_t revivesOffered = 0;
};

class BattleVerifierTest : public ::testing::Test {
  protected:
    void SetUp() override { RoundTest::loadTables(); }

    Played play(const msg::RefreshMapData& map, bool automatic, std::vector<Input> inputs = {},
                uint32_t leaveAt = 0, std::vector<bool> revives = {}) {
        RoundTest::RecordingSender sender;
        GameScene scene(map.mapid(), &clock);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        scene.initWithMapData(map);
        scene.setPlayerAutoMode(automatic ? 1 : 0);
        driver.setInputs(std::move(inputs));
        driver.setLeaveAtRound(leaveAt);
        driver.setReviveAnswers(std::move(revives));
        Played out;
        out.outcome = driver.run();
        out.revivesOffered = driver.revivesOffered();
        for (const auto& record : driver.records()) {
            out.records.push_back(std::to_string(record->getType()) + " " + record->getName());
        }
        out.result = scene.getStoredResult();
        for (const battle::BattleRoundLog& log : scene.getRoundLogs()) {
            out.lines.insert(out.lines.end(), log.infos().begin(), log.infos().end());
        }
        scene.sendLogs();
        out.logs = sender.logs;
        return out;
    }
    BattleVerifier::Verdict verify(const msg::RefreshMapData& map, const battle::ReqLeaveMap& result,
                                   const std::vector<bool>& revives = {}) {
        return BattleVerifier(map, &clock).verify(result, revives);
    }

    RoundTest::StageFiles files;
    BattleTest::FixedClock clock;
};

TEST_F(BattleVerifierTest, AcceptsAWonALostAndALeftBattle) {
    const msg::RefreshMapData map = RoundTest::stage(101);
    const Played won = play(map, true);
    ASSERT_EQ(Outcome::Won, won.outcome);
    EXPECT_TRUE(won.result.win());
    EXPECT_EQ((std::vector<uint32_t>{1001, 1002, 1003}),
              std::vector<uint32_t>(won.result.data().begin(), won.result.data().end()));
    EXPECT_EQ("pass", verify(map, won.result).text());

    // The same moves as inputs, left when round 3 comes.
    const Played left = play(map, false, inputsOf(won.result.battleinfo()), 3);
    ASSERT_EQ(Outcome::Left, left.outcome);
    EXPECT_EQ(3u, left.result.result());
    EXPECT_EQ(2, left.result.battleinfo().data_size());
    EXPECT_EQ(3, left.result.battleinfo().actiondata_size());  // the trailing entry is not played
    EXPECT_EQ("pass", verify(map, left.result).text());

    const msg::RefreshMapData deadly = RoundTest::stage(101, "2000", "100000");
    const Played lost = play(deadly, false, {move(1, 1, 2)});
    ASSERT_EQ(Outcome::Lost, lost.outcome);
    EXPECT_EQ(2u, lost.result.result());
    EXPECT_EQ("pass", verify(deadly, lost.result).text());
}

TEST_F(BattleVerifierTest, RefusesARecordWithOneFieldChanged) {
    const msg::RefreshMapData map = RoundTest::stage(101);
    const Played won = play(map, true);
    ASSERT_EQ(Outcome::Won, won.outcome);
    struct Case {
        const char* expected;
        std::function<void(battle::ReqLeaveMap&)> change;
    };
    const std::vector<Case> cases = {
        {"round 2: hp",
         [](battle::ReqLeaveMap& r) {
             auto* info = r.mutable_battleinfo()->mutable_data(1)->mutable_infos(0);
             info->set_hp(info->hp() - 1000);
         }},
        {"round 1: tile",
         [](battle::ReqLeaveMap& r) {
             r.mutable_battleinfo()->mutable_data(0)->mutable_infos(0)->mutable_pos(0)->set_posy(4);
         }},
        {"round 1: move",
         [](battle::ReqLeaveMap& r) {
             r.mutable_battleinfo()->mutable_actiondata(0)->set_posx(4);
             r.mutable_battleinfo()->mutable_actiondata(0)->set_posy(4);
         }},
        {"round 1: round",
         [](battle::ReqLeaveMap& r) { r.mutable_battleinfo()->mutable_data(0)->set_round(9); }},
        {"round 5: pick_items",
         [](battle::ReqLeaveMap& r) {
             msg::t_NpcDropData* pick = r.add_pick_items();
             pick->set_objid(1001);
             pick->set_objnum(1);
         }},
        {"round 5: win", [](battle::ReqLeaveMap& r) { r.set_win(false); }},
        {"round 5: deadnum", [](battle::ReqLeaveMap& r) { r.set_deadnum(1); }},
    };
    ASSERT_EQ(5, won.result.battleinfo().data_size());
    for (const Case& c : cases) {
        battle::ReqLeaveMap changed = won.result;
        c.change(changed);
        EXPECT_EQ(c.expected, verify(map, changed).text());
    }
}

TEST_F(BattleVerifierTest, ARevivedBattleReplaysOnlyWithItsGrant) {
    const msg::RefreshMapData map = RoundTest::stage(105, "2000", "100000");
    const Played revived = play(map, false, {move(1, 1, 2), move(1, 1, 2)}, 0, {true});
    ASSERT_EQ(Outcome::Lost, revived.outcome);
    EXPECT_EQ(2u, revived.revivesOffered);
    EXPECT_EQ(3u, revived.result.deadnum());
    EXPECT_EQ("pass", verify(map, revived.result, {true}).text());
    EXPECT_EQ("round 2: rounds", verify(map, revived.result).text());
}

// The boss hooks of a script-run stage in a real Lua state: each call is
// counted by the script and may change what the next call sees.
class LuaRoundScripts : public BattleScripts {
  public:
    LuaRoundScripts() {
        L = luaL_newstate();
        luaL_openlibs(L);
        const char* source =
            "calls = 0\n"
            "function lua_beforeMove(id, script, scene) calls = calls + 1 end\n"
            "function lua_actEnd(id, script, scene) calls = calls + 10 end\n";
        if (luaL_dostring(L, source) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
        }
    }
    ~LuaRoundScripts() override { lua_close(L); }
    void beforeMove(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) override {
        call("lua_beforeMove", unitId, bossScript, sceneId);
    }
    void actEnd(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) override {
        call("lua_actEnd", unitId, bossScript, sceneId);
    }
    double calls() {
        lua_getglobal(L, "calls");
        const double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    }
    std::vector<std::string> seen;

  private:
    void call(const char* name, uint32_t unitId, uint32_t bossScript, uint32_t sceneId) {
        seen.push_back(std::string(name) + " " + std::to_string(unitId) + " " + std::to_string(bossScript) +
                       " " + std::to_string(sceneId));
        lua_getglobal(L, name);
        lua_pushnumber(L, unitId);
        lua_pushnumber(L, bossScript);
        lua_pushnumber(L, sceneId);
        if (lua_pcall(L, 3, 0, 0) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_pop(L, 1);
        }
    }
    lua_State* L;
};

TEST_F(BattleVerifierTest, AScriptRunStageReplays) {
    RoundTest::loadTables({
        {"unitdata",
         "datas { tbxid: 2003 id: 2003 scale: 1 actionType: 11111111 attackType: 11111111 bossScript: 5 }"},
        {"mapdata", "datas { tbxid: 110 id: 110 areaId: '[1001, 1002]' FuBen_type: 1 luaAddUnitOrNot: 1 }"},
    });
    msg::RefreshMapData map = RoundTest::stage(110);
    map.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo()->set_baseid(2003);
    map.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo()->set_maxhp(30000);
    LuaRoundScripts played;
    RoundTest::RecordingSender sender;
    battle::ReqLeaveMap result;
    {
        GameScene scene(110, &clock, &played);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        scene.initWithMapData(map);
        scene.setPlayerAutoMode(1);
        ASSERT_EQ(Outcome::Won, driver.run());
        result = scene.getStoredResult();
    }
    ASSERT_FALSE(played.seen.empty());
    EXPECT_EQ("lua_beforeMove 3 5 7", played.seen.front());
    EXPECT_GT(played.calls(), 10.0);
    LuaRoundScripts replayed;
    EXPECT_EQ("pass", BattleVerifier(map, &clock, &replayed).verify(result).text());
    EXPECT_EQ(played.seen, replayed.seen);
}

std::string bytesOf(const Played& played) {
    std::string out;
    played.result.SerializeToString(&out);
    for (const battle::BattleRoundLog& log : played.logs) {
        out += log.SerializeAsString();
    }
    for (const std::string& line : played.lines) {
        out += line + "\n";
    }
    for (const std::string& record : played.records) {
        out += record + "\n";
    }
    return out;
}

TEST_F(BattleVerifierTest, TwoRunsInTwoProcessesGiveTheSameBytes) {
    const msg::RefreshMapData map = RoundTest::stage(101);
    TempDir dir;
    const std::string path = dir.path() + "child.bin";
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        std::ofstream(path, std::ios::binary) << bytesOf(play(map, true));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const Played here = play(map, true);
    std::stringstream there;
    there << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(bytesOf(here), there.str());
    // Golden figures of the run.
    EXPECT_EQ(6u, here.result.round());
    EXPECT_EQ(5, here.result.battleinfo().data_size());
    EXPECT_EQ("战斗结果,win:1,round:6,boardnum:0,deadnum:0", here.lines.back());
    EXPECT_EQ(1700000000u, here.result.battle_log_info().end_time());
    ASSERT_FALSE(here.records.empty());
    EXPECT_EQ("1007 stChangeAreaData", here.records.back());
}

}  // namespace
