// The replay of submitted results: battles played by the headless driver are
// accepted, dungeon and arena alike, records with one field changed are
// refused naming the round and the field, revives need their grant, a battle
// lost by the time limit is taken as cut at its last round, a leave after a
// skill replays the skill, and two runs in two processes give the same bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// The driver spends one Input per round. Unit 0 with tile 0,0 is an input too: the time-limit test
// counts it as a full round, between two rounds in which unit 1 moves.
Input move(uint32_t unit, int32_t x, int32_t y) {
    Input input;
    input.unitId = unit;
    input.tile = CPoint(x, y);
    return input;
}

// Turns a recorded battle back into inputs, one per action entry in order. Only the unit and its
// destination are taken over, so skill releases kept in an action's releaseentrys are lost. The
// record's unsigned positions are cast because CPoint is filled here from signed coordinates.
std::vector<Input> inputsOf(const battle::BattleData& record) {
    std::vector<Input> out;
    for (const battle::BattleRoundAction& a : record.actiondata()) {
        out.push_back(move(a.entryid(), static_cast<int32_t>(a.posx()), static_cast<int32_t>(a.posy())));
    }
    return out;
}

// One battle of the stage played headless.
struct Played {
    // No test expects Stalled, so a Played that never received the driver's outcome fails at its
    // first outcome check.
    Outcome outcome = Outcome::Stalled;
    // Held by value, because the scene that produced it is gone once play() returns.
    battle::ReqLeaveMap result;
    // The text lines of the round logs, flattened in round order, as the scene itself holds them.
    std::vector<std::string> lines;
    // The log messages as the sender received them, which is a different path from the lines
    // above.
    std::vector<battle::BattleRoundLog> logs;
    std::vector<std::string> records;  // type and name, in push order
    uint32_t revivesOffered = 0;
};

// The fixture pairs a producer with a checker: play() runs a battle from a map message and keeps
// its result, verify() replays that result from the same message. A test tampers between the two
// calls, or changes what it passes to the second.
class BattleVerifierTest : public ::testing::Test {
  protected:
    void SetUp() override { RoundTest::loadTables(); }

    // Plays one battle to the point where the driver stops. The automatic flag lets the rules
    // choose the moves; otherwise the inputs are used up round by round. A leaveAt of 0 means no
    // leave, and the answers in revives are given to the revive offers in order.
    Played play(const msg::RefreshMapData& map, bool automatic, std::vector<Input> inputs = {},
                uint32_t leaveAt = 0, std::vector<bool> revives = {}) {
        // The sender is declared before the scene and the scene before the driver. Locals are
        // destroyed in reverse order, so neither the driver nor the scene outlives what it points
        // to.
        RoundTest::RecordingSender sender;
        GameScene scene(map.mapid(), &clock);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        // The driver is attached to the scene before the map data goes in, as in the other tests
        // that use one. Keep this order, since run() and records() depend on what the driver has
        // seen of the battle.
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
        // The lines are copied from the scene before sendLogs() hands the logs to the sender, so
        // the later call cannot influence them.
        for (const battle::BattleRoundLog& log : scene.getRoundLogs()) {
            out.lines.insert(out.lines.end(), log.infos().begin(), log.infos().end());
        }
        scene.sendLogs();
        out.logs = sender.logs;
        return out;
    }
    // Each call builds a new verifier from the map, so one verdict cannot affect the next. Revive
    // grants are passed beside the result; the default empty list means that none was granted.
    BattleVerifier::Verdict verify(const msg::RefreshMapData& map, const battle::ReqLeaveMap& result,
                                   const std::vector<bool>& revives = {}) {
        return BattleVerifier(map).verify(result, revives);
    }

    // Fixture members are constructed before SetUp() runs, so the stage files exist by the time
    // the tables are loaded, and they stay until the test body and its scenes are finished.
    RoundTest::StageFiles files;
    // Stands still unless a test moves it, which is why a result carries the same end time on
    // every run and can be compared byte for byte.
    BattleTest::FixedClock clock;
};

// Covers three endings with one verifier path: a win in auto mode, a leave at a chosen round and a
// defeat. In the result field a defeat is 2 and a leave is 3.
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
    // Leaving as round 3 opens means that two rounds were completed: two snapshots, but three
    // action entries, the third belonging to the round that was just opened.
    EXPECT_EQ(2, left.result.battleinfo().data_size());
    EXPECT_EQ(3, left.result.battleinfo().actiondata_size());  // the trailing entry is not played
    EXPECT_EQ("pass", verify(map, left.result).text());

    // With these two arguments the stage is so hard that a single move by unit 1 already ends in
    // defeat, so one input is enough here.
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
    // The expected text names the round and the field of the mismatch; the change is applied to a
    // fresh copy of the won result.
    struct Case {
        const char* expected;
        std::function<void(battle::ReqLeaveMap&)> change;
    };
    // Snapshots and actions are indexed from 0 but reported from 1, so a change in data(1) is
    // expected as round 2. Fields that describe the end of the battle, such as win or deadnum, are
    // reported under the last round played, which is 5.
    const std::vector<Case> cases = {
        {"round 2: hp",
         [](battle::ReqLeaveMap& r) {
             auto* info = r.mutable_battleinfo()->mutable_data(1)->mutable_infos(0);
             info->set_hp(info->hp() - 1000);
         }},
        {"round 1: tile",
         [](battle::ReqLeaveMap& r) {
             // This changes where the snapshot says the unit stood, while the action that led
             // there stays as it was. The mismatch is therefore reported as a tile and not as a
             // move.
             r.mutable_battleinfo()->mutable_data(0)->mutable_infos(0)->mutable_pos(0)->set_posy(4);
         }},
        {"round 1: move",
         [](battle::ReqLeaveMap& r) {
             // The action is what the replay carries out, so a changed destination is reported as
             // a move of round 1, even though the snapshot of that round is untouched.
             r.mutable_battleinfo()->mutable_actiondata(0)->set_posx(4);
             r.mutable_battleinfo()->mutable_actiondata(0)->set_posy(4);
         }},
        {"round 1: round",
         [](battle::ReqLeaveMap& r) { r.mutable_battleinfo()->mutable_data(0)->set_round(9); }},
        {"round 5: pick_items",
         [](battle::ReqLeaveMap& r) {
             // The won battle has no such pick, so an added drop of one piece shows up as a
             // difference in the final result.
             msg::t_NpcDropData* pick = r.add_pick_items();
             pick->set_objid(1001);
             pick->set_objnum(1);
         }},
        {"round 5: win", [](battle::ReqLeaveMap& r) { r.set_win(false); }},
        {"round 5: deadnum", [](battle::ReqLeaveMap& r) { r.set_deadnum(1); }},
        {"round 2: actionData",
         [](battle::ReqLeaveMap& r) { r.mutable_battleinfo()->mutable_actiondata(1)->set_round(7); }},
        {"round 5: chibi_res.infos",
         [](battle::ReqLeaveMap& r) { r.mutable_chibi_res()->mutable_infos(2)->set_lefthp_pct(1); }},
        {"round 5: chibi_res.infos",
         [](battle::ReqLeaveMap& r) { r.mutable_chibi_res()->mutable_infos(0)->set_anger(9); }},
        {"round 5: chibi_res", [](battle::ReqLeaveMap& r) { r.mutable_chibi_res()->set_type(1); }},
        {"round 5: battle_log_info",
         [](battle::ReqLeaveMap& r) { r.mutable_battle_log_info()->set_monster_count(4); }},
        {"round 5: battle_log_info",
         [](battle::ReqLeaveMap& r) { r.mutable_battle_log_info()->set_enemyid_list("2001,2001"); }},
        {"round 5: battle_log_info",
         [](battle::ReqLeaveMap& r) {
             // Ending one second before the start is refused, although the times are otherwise not
             // compared with the replay, as the last case shows.
             r.mutable_battle_log_info()->set_end_time(r.battle_log_info().start_time() - 1);
         }},
        {"round 5: scene_id", [](battle::ReqLeaveMap& r) { r.set_scene_id(8); }},
        {"round 5: fields", [](battle::ReqLeaveMap& r) { r.clear_boardnum(); }},
        // The times are the client's own.
        {"pass",
         [](battle::ReqLeaveMap& r) {
             // Both times are shifted together. The end is computed after the new start has been
             // stored, so it lies 95 seconds behind the shifted start, and an interval that runs
             // forward passes.
             battle::OstraBattleInfo* log = r.mutable_battle_log_info();
             log->set_start_time(log->start_time() + 3600);
             log->set_end_time(log->start_time() + 95);
         }},
    };
    // Every "round 5" expectation above rests on this battle lasting five rounds. If a rule or
    // table changes its length, the test stops here instead of failing case by case.
    ASSERT_EQ(5, won.result.battleinfo().data_size());
    for (const Case& c : cases) {
        // Each case starts from an unchanged copy, so changes do not add up and the reported field
        // belongs to this case alone.
        battle::ReqLeaveMap changed = won.result;
        c.change(changed);
        EXPECT_EQ(c.expected, verify(map, changed).text());
    }
}

TEST_F(BattleVerifierTest, ARevivedBattleReplaysOnlyWithItsGrant) {
    const msg::RefreshMapData map = RoundTest::stage(105, "2000", "100000");
    // Two revives are offered but only one answer is supplied. The first offer is accepted and the
    // battle goes on; the second finds no answer left and the battle is lost.
    const Played revived = play(map, false, {move(1, 1, 2), move(1, 1, 2)}, 0, {true});
    ASSERT_EQ(Outcome::Lost, revived.outcome);
    EXPECT_EQ(2u, revived.revivesOffered);
    EXPECT_EQ(3u, revived.result.deadnum());
    EXPECT_EQ("pass", verify(map, revived.result, {true}).text());
    // Without the grant the replay is already over after round 1, while the record goes on to a
    // second round. The verdict therefore names the number of rounds, not some unit's state.
    EXPECT_EQ("round 2: rounds", verify(map, revived.result).text());
}

// The boss hooks of a script-run stage in a real Lua state: each call is
// counted by the script and may change what the next call sees.
class LuaRoundScripts : public BattleScripts {
  public:
    // The script keeps its count in a global, so it survives from call to call within one Lua
    // state. beforeMove adds 1 and actEnd adds 10: one of each gives 11.
    LuaRoundScripts() {
        L = luaL_newstate();
        luaL_openlibs(L);
        const char* source =
            "calls = 0\n"
            "function lua_beforeMove(id, script, scene) calls = calls + 1 end\n"
            "function lua_actEnd(id, script, scene) calls = calls + 10 end\n";
        // luaL_dostring returns nonzero on an error and leaves the message on top of the stack.
        // ADD_FAILURE is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow.
        if (luaL_dostring(L, source) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
        }
    }
    // The state belongs to this object, so the object must outlive the scene or verifier that was
    // given a pointer to it.
    ~LuaRoundScripts() override { lua_close(L); }
    void beforeMove(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) override {
        call("lua_beforeMove", unitId, bossScript, sceneId);
    }
    void actEnd(uint32_t unitId, uint32_t bossScript, uint32_t sceneId) override {
        call("lua_actEnd", unitId, bossScript, sceneId);
    }
    // Reads the script's counter. The value is popped after reading, so repeated calls leave the
    // Lua stack as they found it.
    double calls() {
        lua_getglobal(L, "calls");
        const double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    }
    // Hook name and arguments in call order. Two runs with equal lists called the same hooks for
    // the same units in the same sequence, which the counter alone could not show.
    std::vector<std::string> seen;

  private:
    // The call is noted before Lua runs, so it appears in the list even if the script fails.
    // lua_pcall consumes the function and its three arguments; on success nothing is left on the
    // stack, on failure one message, which is popped after it is reported.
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
    // The first enemy is switched to unit row 2003, the one with bossScript 5, so the hooks have a
    // script number to pass on.
    map.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo()->set_baseid(2003);
    map.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo()->set_maxhp(30000);
    // Declared outside the inner block, so the scripts are still alive when the scene that points
    // to them is destroyed, and their call list can be read afterwards.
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
    // The first hook comes from a move of unit 3, with bossScript 5 from the unit row above and
    // scene id 7.
    EXPECT_EQ("lua_beforeMove 3 5 7", played.seen.front());
    EXPECT_GT(played.calls(), 10.0);
    // The replay gets its own Lua state, with the counter back at 0. Reusing the first one would
    // start the replay from the state the played battle left behind and append to the same call
    // list.
    LuaRoundScripts replayed;
    EXPECT_EQ("pass", BattleVerifier(map, &replayed).verify(result).text());
    EXPECT_EQ(played.seen, replayed.seen);
}

// An arena battle over a PvP map: both line-ups from the map, the opposing
// one played by the rules' AI on both sides of the link.
TEST_F(BattleVerifierTest, AnArenaBattleReplaysAndAForgedOneIsRefused) {
    // Adds the arena map and its settings to the tables. FuBen_type 3 on map 301 is what the
    // verdict later reports as the arena game type.
    RoundTest::loadTables({
        {"mapdata", "datas { tbxid: 301 id: 301 areaId: '[1001]' FuBen_type: 3 }"},
        {"battleconfigdata", "datas { tbxid: 17 id: 17 value: '1000' }"},
        {"pksettings", "datas { tbxid: 9 id: 9 value1: 40 } datas { tbxid: 11 id: 11 value1: 0 value2: 1 }"},
    });
    msg::RefreshPvpMapData map;
    // The random_value list travels in the message together with both line-ups, so the played
    // battle and the replay start from the same list. A typing error in the text fails here,
    // before a battle is built on a half-filled message.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(R"(
        mapid: 301 sceneid: 12 ownerid: 88 random_value: [499, 10, 700, 3, 8, 951, 77, 340]
        atkteam { baseid: 1 maxhp: 9000 attack: 1500 critical: 30000 dodge: 20000 thisid: 501 posx: 0 posy: 0 }
        atkteam { baseid: 1 maxhp: 8000 attack: 1700 critical: 30000 dodge: 20000 thisid: 502 posx: 1 posy: 0 }
        enemy { baseid: 2001 maxhp: 7000 attack: 1200 critical: 30000 dodge: 20000 posx: 0 posy: 0 fightpoint: 900 }
        enemy { baseid: 2001 maxhp: 7000 attack: 1200 critical: 30000 dodge: 20000 posx: 4 posy: 0 fightpoint: 800 })",
                                                              &map));
    RoundTest::RecordingSender sender;
    battle::ReqLeaveMap result;
    {
        GameScene scene(map.mapid(), &clock);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        scene.initWithMapData(map);
        ASSERT_TRUE(scene.getIsPvp());
        scene.setPlayerAutoMode(1);
        const Outcome outcome = driver.run();
        // Which side wins does not matter for the replay, so both outcomes are accepted; anything
        // else is printed as its number.
        ASSERT_TRUE(outcome == Outcome::Won || outcome == Outcome::Lost) << static_cast<int>(outcome);
        result = scene.getStoredResult();
    }
    // The forged record below changes the second snapshot, so at least two must exist.
    ASSERT_GT(result.battleinfo().data_size(), 1);
    // Two units of atkteam and two of enemy make the four entries; a dungeon result would not show
    // that the opposing side is recorded as well.
    ASSERT_EQ(4, result.chibi_res().infos_size()) << "both line-ups";
    // One const verifier serves both the genuine and the forged record, so the second verdict also
    // shows that the first verification left nothing behind.
    const BattleVerifier verifier(map);
    const BattleVerifier::Verdict pass = verifier.verify(result);
    EXPECT_EQ("pass", pass.text());
    EXPECT_EQ(kGameTypeArena, pass.gameType);

    // One HP one thousandth off in the second round's snapshot.
    battle::ReqLeaveMap forged = result;
    battle::BattleEntryInfo* unit = forged.mutable_battleinfo()->mutable_data(1)->mutable_infos(0);
    // One is the smallest step this integer field can take, so the comparison is shown to have no
    // tolerance.
    unit->set_hp(unit->hp() - 1);
    EXPECT_EQ("round 2: hp", verifier.verify(forged).text());
    // The same record against the dungeon form of the map is another battle.
    msg::RefreshMapData dungeon;
    // This message carries nothing but the map id, so it has no line-ups to replay. The test asks
    // just for a refusal and leaves open which field is named first.
    dungeon.set_mapid(301);
    EXPECT_FALSE(BattleVerifier(dungeon).verify(result).pass);
}

// A guild-dungeon battle (game type 8) is lost when 60 s have passed: the
// client's per-frame check ends the round the player is choosing. The record
// carries no time, so the replay takes the limit as reached at its last round.
TEST_F(BattleVerifierTest, ALossByTheTimeLimitIsCutAtTheLastRound) {
    RoundTest::loadTables({
        {"mapdata", "datas { tbxid: 108 id: 108 areaId: '[1001]' FuBen_type: 8 }"},
        {"GuildFB_settings", "datas { tbxid: 4 id: 4 value: 60 }"},
    });
    msg::RefreshMapData map = RoundTest::stage(108);
    // A boss the heroes cannot finish in time.
    map.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo()->set_maxhp(100000000);
    map.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo()->set_lefthp(1000);
    struct Case {
        const char* what;
        std::vector<Input> rounds;  // played before the limit passes
    };
    // Zero, one and three inputs put the limit into rounds 1, 2 and 4. The zero tile of unit 0
    // takes up a round as well.
    const std::vector<Case> cases = {
        {"before the first move", {}},
        {"after one move", {move(1, 1, 2)}},
        {"after three rounds", {move(1, 1, 2), move(0, 0, 0), move(1, 1, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case moves its own clock forward, so no elapsed time leaks into the next case or
        // into the fixture's clock.
        BattleTest::FixedClock at;
        RoundTest::RecordingSender sender;
        battle::ReqLeaveMap result;
        {
            GameScene scene(108, &at);
            scene.setSender(&sender);
            HeadlessBattleDriver driver(scene);
            scene.initWithMapData(map);
            driver.setInputs(c.rounds);
            // When the inputs run out, the driver returns with the round still open and waiting
            // for a choice. This is the state in which the limit is meant to strike.
            ASSERT_EQ(Outcome::NoInput, driver.run());
            // The limit is inclusive: at 59 seconds timer() lets the battle go on, at exactly 60
            // it ends it. The clock alone does nothing; timer() has to be called for the time to
            // be looked at.
            at.at += std::chrono::seconds(59);
            scene.timer();
            ASSERT_FALSE(scene.getAreaOver()) << "not before 60 s";
            at.at += std::chrono::seconds(1);
            scene.timer();
            // The driver is run a second time, without new inputs, to take the battle from the cut
            // round to its stored result.
            ASSERT_EQ(Outcome::Lost, driver.run());
            result = scene.getStoredResult();
        }
        ASSERT_EQ(kGameLoseLimit, result.result());
        // The round that was cut leaves a snapshot too. Three played rounds therefore give four
        // snapshots.
        ASSERT_EQ(static_cast<int>(c.rounds.size()) + 1, result.battleinfo().data_size());
        EXPECT_EQ("pass", verify(map, result).text());

        // A move in the round the limit cut was never played.
        battle::ReqLeaveMap moved = result;
        // With entries counted from 0, the number of played rounds is the index of the cut round's
        // action. After three rounds this is entry 3, and the refusal names round 4.
        battle::BattleRoundAction* last =
            moved.mutable_battleinfo()->mutable_actiondata(static_cast<int>(c.rounds.size()));
        last->set_entryid(2);
        last->set_posx(3);
        last->set_posy(1);
        const std::string cut = "round " + std::to_string(c.rounds.size() + 1) + ": move";
        EXPECT_EQ(cut, verify(map, moved).text());
    }
    // A loss by a limit in a mode that has none is refused.
    const msg::RefreshMapData dungeon = RoundTest::stage(101);
    Played played = play(dungeon, false, {move(1, 1, 2)}, 2);
    ASSERT_EQ(Outcome::Left, played.outcome);
    // The loss kind is written to both places that carry it, so the record agrees with itself and
    // is not refused merely because the two differ.
    played.result.set_result(kGameLoseLimit);
    played.result.mutable_chibi_res()->set_lose_type(kGameLoseLimit);
    EXPECT_FALSE(verify(dungeon, played.result).pass);
}

// A leave after a skill release in the round left: the skill is played before
// the leave, so the units' end state in the result matches.
TEST_F(BattleVerifierTest, ALeaveReplaysTheSkillsOfTheRoundLeft) {
    // The rows form a chain: unit row 3 names skill 300, the skill names effect 950, and the
    // effect deals the damage. If one link is missing the hero has nothing to strike with.
    RoundTest::loadTables({
        {"unitdata",
         "datas { tbxid: 3 id: 3 scale: 1 actionType: 11111111 attackType: 11111111 selfProtectWeight: 1 "
         "updateSkill: '0,300' }"},
        {"skillbody", "datas { tbxid: 300 id: 300 angerCost: 1 effect: '950' }"},
        {"skilleffect",
         "datas { tbxid: 950 id: 950 center: 2 targetPosition: '0,0' targetFaction: 3 targetType: 1 "
         "targetNumber: 9 effect: '[{\"type\":\"damage\",\"percent\":1500,\"value\":10,\"times\":1}]' }"},
    });
    msg::RefreshMapData map = RoundTest::stage(101);
    map.mutable_atkteam(0)->set_baseid(3);
    map.mutable_area(0)->mutable_npcdata(0)->mutable_npcinfo()->set_maxhp(30000);
    RoundTest::RecordingSender sender;
    battle::ReqLeaveMap result;
    {
        GameScene scene(101, &clock);
        scene.setSender(&sender);
        HeadlessBattleDriver driver(scene);
        scene.initWithMapData(map);
        // One round without a hero's move is played, then the driver stops in round 2. The skill
        // and the leave below are done by hand within that open round.
        driver.setInputs({move(0, 0, 0)});
        ASSERT_EQ(Outcome::NoInput, driver.run());
        SceneUnit* enemy = nullptr;
        for (const auto& [id, unit] : scene.getEntryMap()) {
            if (unit->getType() == kSceneUnitNpc) {
                enemy = unit;
            }
        }
        ASSERT_NE(nullptr, enemy);
        const uint64_t before = enemy->getCurrentHp();
        // The call returns false here although the skill takes effect, so its return value is no
        // sign of a hit. The drop in HP checked next is the proof.
        ASSERT_FALSE(scene.executePlayerSkill(1, enemy->getPos()));
        ASSERT_LT(enemy->getCurrentHp(), before) << "the skill struck";
        // The leave has to follow the skill within the same round, so it is called directly and
        // not set on the driver. The stored result is read afterwards, when it includes the
        // damage.
        scene.leaveGame();
        result = scene.getStoredResult();
    }
    ASSERT_EQ(kGameLoseLeft, result.result());
    // Entry 1 belongs to round 2, the round that was left, and holds the one skill released there.
    ASSERT_EQ(1, result.battleinfo().actiondata(1).releaseentrys_size());
    EXPECT_EQ("pass", verify(map, result).text());
    battle::ReqLeaveMap unreleased = result;
    unreleased.mutable_battleinfo()->mutable_actiondata(1)->clear_releaseentrys();
    // Without the release the replay never damages the enemy. The difference is seen in the units'
    // end state, and it is reported under round 1, the last round played to its end, not under the
    // round that was left.
    EXPECT_EQ("round 1: chibi_res.infos", verify(map, unreleased).text()) << "the enemy kept its HP";
}

// Joins everything a battle leaves behind into one string for a single comparison. The newline
// after each entry marks where it ends, so the same characters split differently between two
// entries do not compare equal.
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

// The battle's own step replay, on a fresh battle of the same map message.
class SceneReplayTest : public BattleVerifierTest {
  protected:
    std::vector<std::string> linesOf(const GameScene& scene) const {
        std::vector<std::string> out;
        for (const battle::BattleRoundLog& log : scene.getRoundLogs()) {
            out.insert(out.end(), log.infos().begin(), log.infos().end());
        }
        return out;
    }
};

TEST_F(SceneReplayTest, ARecordedResultPassesStepByStep) {
    const msg::RefreshMapData map = RoundTest::stage(101);
    const Played won = play(map, true);
    ASSERT_EQ(Outcome::Won, won.outcome);
    const battle::BattleData& sent = won.result.battleinfo();
    ASSERT_GT(sent.data_size(), 0);

    RoundTest::RecordingSender sender;
    GameScene scene(map.mapid(), &clock);
    scene.setSender(&sender);
    scene.initWithMapData(map);
    // The scene replays the record itself, without a driver, so it has to be freshly loaded from
    // the same map message as the recorded battle.
    EXPECT_TRUE(scene.verifyBattleData(won.result));
    EXPECT_TRUE(scene.getAreaOver()) << "played up to the first area's decision";
    // The replay's snapshots follow the submitted record and match it.
    const battle::BattleData& replayed = scene.getBattleData();
    // After the replay the scene's battle data holds the submitted snapshots first and its own
    // behind them. If 5 were sent and 7 are there now, 2 rounds were replayed, and sent entries 0
    // and 1 are compared with entries 5 and 6.
    const int played = replayed.data_size() - sent.data_size();
    ASSERT_GT(played, 0);
    for (int i = 0; i < played; ++i) {
        EXPECT_EQ(sent.data(i).SerializeAsString(), replayed.data(sent.data_size() + i).SerializeAsString())
            << "round " << i + 1;
    }
    // The text searched for is part of the refusal logged when a unit cannot swap with the enemy
    // on its target tile; a genuine record must not cause it.
    for (const std::string& line : linesOf(scene)) {
        EXPECT_EQ(std::string::npos, line.find("无法交换")) << line;
    }
}

TEST_F(SceneReplayTest, AMoveOntoAnEnemyThatCannotSwapIsRefused) {
    const msg::RefreshMapData map = RoundTest::stage(101);
    const Played won = play(map, true);
    ASSERT_EQ(Outcome::Won, won.outcome);

    RoundTest::RecordingSender sender;
    GameScene scene(map.mapid(), &clock);
    scene.setSender(&sender);
    scene.initWithMapData(map);
    const SceneUnit* enemy = nullptr;
    for (const auto& [id, unit] : scene.getEntryMap()) {
        if (unit->getType() == kSceneUnitNpc) {
            enemy = unit;
        }
    }
    ASSERT_NE(enemy, nullptr);
    // Taken as a copy before the replay, so the check at the end compares against the old position
    // and not against whatever the unit holds by then.
    const CPoint at = enemy->getPos();
    battle::ReqLeaveMap tampered = won.result;
    battle::BattleRoundAction* first = tampered.mutable_battleinfo()->mutable_actiondata(0);
    // The unit that moves must exist in this scene; otherwise the refusal could come from an
    // unknown id and not from the occupied tile.
    ASSERT_NE(scene.findEntryBaseById(first->entryid()), nullptr);
    // With the skill releases removed, the move is what round 1 is judged by, and no skill can
    // change the enemy before it.
    first->clear_releaseentrys();
    first->set_posx(static_cast<uint32_t>(at.x));
    first->set_posy(static_cast<uint32_t>(at.y));
    const uint32_t moved = first->entryid();

    EXPECT_FALSE(scene.verifyBattleData(tampered));
    // The logged line is the message followed by the unit id and the target tile. Unit 1 sent to
    // tile 2,3 would end in ",1,2,3".
    const std::string expected = "移动位置有敌人，且无法交换," + std::to_string(moved) + "," +
                                 std::to_string(at.x) + "," + std::to_string(at.y);
    const std::vector<std::string> lines = linesOf(scene);
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    EXPECT_EQ(enemy->getPos(), at) << "nobody moved";
    EXPECT_EQ(1u, scene.getRoundCount()) << "no round was played";
}

TEST_F(BattleVerifierTest, TwoRunsInTwoProcessesGiveTheSameBytes) {
    const msg::RefreshMapData map = RoundTest::stage(101);
    TempDir dir;
    const std::string path = dir.path() + "child.bin";
    // The child starts as a copy of this process, with the tables and stage files already loaded,
    // and plays its battle on its own from there.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // That must happen before _exit, which runs no destructors and flushes no streams. It also
        // keeps the child from removing the shared directory or going on with the test run.
        std::ofstream(path, std::ios::binary) << bytesOf(play(map, true));
        _exit(0);
    }
    int status = 0;
    // Waiting for the child guarantees that its file is complete before it is read, and the status
    // check turns a crash in the child into a failure here.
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
