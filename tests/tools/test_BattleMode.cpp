// The gateway's battle mode without a client, on the battle fixture's files:
// the pass message of every mode and its fields, the battle's scripts from
// the data folder (needed, loaded only from there, refused when they do not
// load), and `logs_first`'s bounds.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "BattleMode.h"
#include "BattleVerifier.h"
#include "CrossServerBattle.pb.h"
#include "FeatureCmds.h"
#include "GameScene.h"
#include "HeadlessBattleDriver.h"
#include "RecordReader.h"
#include "ReplayScripts.h"
#include "support/TempDir.h"
#include "union_fb.pb.h"

namespace {

using loopservers::BattleMode;
using loopservers::BattleSettings;
using loopservers::BattleVerdict;
using loopservers::Bytes;

// Gives the same instant on each call, so a battle that asks for the time plays the same way on
// every run.
class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1700000000)); }
};

// Drops each message and reports it as sent, so the battle goes on as if its connection worked.
class NoSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& /*message*/) override { return true; }
};

template <class Map>
Map fixture(const std::string& file) {
    // Map is the protobuf message the file holds in text form: RefreshMapData for a stage,
    // RefreshPvpMapData for a player battle. A failed parse is recorded with the file's name and
    // the function still returns, because an ASSERT cannot be used in a function that returns a
    // value.
    std::ifstream in(std::string(ZOV_BATTLE_DATA) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    Map map;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &map)) << file;
    return map;
}

// The battle played at once in auto mode, with the fixture's scripts, as the
// client plays it; its result.
template <class Map>
battle::ReqLeaveMap playAuto(const Map& map) {
    // The clock, the sender and the scripts are declared before the scene, which is given pointers
    // to them. Locals are destroyed in reverse order, so all three outlive it; moving one below
    // the scene would leave the scene with a dangling pointer.
    FixedClock clock;
    NoSender sender;
    loopservers::ReplayScripts scripts(ZOV_BATTLE_DATA);
    std::string error;
    EXPECT_TRUE(scripts.load(error)) << error;
    GameScene scene(map.mapid(), &clock, &scripts);
    // The scripts get the scene before initWithMapData, so a script called while the map is set up
    // already has a battle to ask about.
    scripts.attachBattle(&scene);
    scene.setSender(&sender);
    HeadlessBattleDriver driver(scene);
    scene.initWithMapData(map);
    scene.setPlayerAutoMode(1);
    const HeadlessBattleDriver::Outcome outcome = driver.run();
    // Either ending will do here, since several fixtures are lost on purpose. Any other outcome
    // means the battle did not finish and its stored result is of no use.
    EXPECT_TRUE(outcome == HeadlessBattleDriver::Outcome::Won ||
                outcome == HeadlessBattleDriver::Outcome::Lost);
    // The scripts outlive the scene, so the link is cut before the scene goes away.
    scripts.attachBattle(nullptr);
    return scene.getStoredResult();
}

// The message of a 2134 the gateway answers with.
template <class Message>
Message carried(const Bytes& body) {
    // The body has 43 bytes ahead of a four-byte length at offsets 43 to 46, and the message
    // starts at 47. A message of 10 bytes thus makes a body of 57, and the size check refuses a
    // body with anything before or after that.
    Message message;
    Zov::RecordReader reader(body.data(), body.size());
    reader.skip(43);
    const uint32_t size = reader.u32();
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(body.size(), 47u + size);
    EXPECT_TRUE(message.ParseFromArray(body.data() + 47, static_cast<int>(size)));
    return message;
}

// Reads four bytes, lowest first: 66 00 00 00 in hex is 102. Each byte is widened to uint32_t
// before the shift, because a top byte of 0x80 or more would not fit a signed int once moved up by
// 24. The body must hold at least at + 4 bytes.
uint32_t le32(const Bytes& body, size_t at) {
    return static_cast<uint32_t>(body[at]) | static_cast<uint32_t>(body[at + 1]) << 8 |
           static_cast<uint32_t>(body[at + 2]) << 16 | static_cast<uint32_t>(body[at + 3]) << 24;
}

// Looks for the whole line among all notes the mode returns, wherever it stands. A line that
// merely starts the same does not count, so "answer: 2042" is not found in "answer: 2042 cut to
// 101 bytes".
bool noted(const BattleMode& mode, const std::string& line) {
    const std::vector<std::string> notes = mode.notes();
    return std::find(notes.begin(), notes.end(), line) != notes.end();
}

// The common start of these tests: each result is verified against the fixture's data folder. A
// test changes single settings on the returned copy before it builds its BattleMode.
BattleSettings settings(BattleVerdict verdict = BattleVerdict::Verify,
                        const std::string& dataDir = ZOV_BATTLE_DATA) {
    BattleSettings s;
    s.verdict = verdict;
    s.dataDir = dataDir;
    return s;
}

class BattleModeTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, and the tables it loads serve all its tests.
    // The BattleModeSettings tests are plain TESTs and do not get this call.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(loopservers::loadBattleData(ZOV_BATTLE_DATA, error)) << error;
    }
};

// With treasure_find, a won guild dungeon battle finds that treasure hunt: its
// union_fb.union_copy_find follows the result; a lost one, or a treasure hunt
// battle won, finds none.
TEST_F(BattleModeTest, AWonGuildDungeonBattleFindsTheTreasureHuntAskedFor) {
    struct Case {
        const char* file;
        bool finds;
    };
    for (const Case& c :
         {Case{"stage108.txt", true}, Case{"stage108lose.txt", false}, Case{"stage109.txt", false}}) {
        const auto map = fixture<msg::RefreshMapData>(c.file);
        // The result comes from a real run on the same map, so it stands up to the mode's own
        // replay.
        const battle::ReqLeaveMap result = playAuto(map);
        loopservers::BattleSettings s = settings();
        std::string error;
        // The "2" is the hunt to be found and comes back as copy_id below.
        ASSERT_TRUE(loopservers::applyBattleSetting(s, "treasure_find", "2", error)) << error;
        BattleMode mode(s);
        mode.setMap(map);
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(result));
        // The count is asserted first, since answer[1] exists only when a hunt is found.
        ASSERT_EQ(c.finds ? 2u : 1u, answer.size()) << c.file;
        EXPECT_EQ("union_fb.union_battle_res", loopservers::protoTypeOf(answer[0])) << c.file;
        // Checked in both directions: the line must also be absent for the lost battle and for the
        // treasure hunt.
        EXPECT_EQ(c.finds, noted(mode, "answer: union_fb.union_copy_find")) << c.file;
        if (c.finds) {
            ASSERT_EQ("union_fb.union_copy_find", loopservers::protoTypeOf(answer[1]));
            EXPECT_EQ(2u, carried<union_fb::union_copy_find>(answer[1]).copy_id());
        }
    }
    loopservers::BattleSettings s = settings();
    std::string error;
    // The value must be a number; a word is refused.
    EXPECT_FALSE(loopservers::applyBattleSetting(s, "treasure_find", "two", error));
}

TEST_F(BattleModeTest, EachModePassesWithItsOwnMessage) {
    // A dungeon stage: the reward 2042 with the stage and its stars.
    {
        const auto map = fixture<msg::RefreshMapData>("stage102.txt");
        BattleMode mode(settings());
        mode.setMap(map);
        const battle::ReqLeaveMap result = playAuto(map);
        // The two-part answer below depends on a win, so a fixture that no longer wins stops the
        // test here and not at a puzzling count.
        ASSERT_TRUE(result.win());
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(result));
        // A win: the stage's new progress follows the reward.
        ASSERT_EQ(2u, answer.size());
        EXPECT_EQ(2042, loopservers::commandId(answer[0]));
        // The stage's id stands at offset 10 of the reward, lowest byte first.
        EXPECT_EQ(102u, le32(answer[0], 10));
        // The whole command is compared, built from the stage, the rounds the battle really took
        // and three stars.
        EXPECT_EQ(loopservers::passMapOne({102, result.round(), 3}, 0, 0), answer[1]);
        EXPECT_TRUE(noted(mode, "answer: 2042"));
    }
    // The guild dungeon: won or not, the damage score, the kind 1.
    {
        const auto map = fixture<msg::RefreshMapData>("stage108.txt");
        const battle::ReqLeaveMap result = playAuto(map);
        BattleMode mode(settings());
        mode.setMap(map);
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(result));
        ASSERT_EQ(1u, answer.size());
        ASSERT_EQ("union_fb.union_battle_res", loopservers::protoTypeOf(answer[0]));
        const auto reply = carried<union_fb::union_battle_res>(answer[0]);
        EXPECT_EQ(result.win() ? 1u : 0u, reply.is_win());
        // The damage shown to the player is the score from the result sent in. The next check
        // keeps the comparison from passing on two zeros.
        EXPECT_EQ(result.chibi_res().score(), reply.damage_value());
        EXPECT_GT(reply.damage_value(), 0u);
        EXPECT_EQ(1u, reply.type());
    }
    // The guild treasure hunt, won and lost: the same answer, of kind 2.
    for (const char* file : {"stage109.txt", "stage109lose.txt"}) {
        const auto map = fixture<msg::RefreshMapData>(file);
        const battle::ReqLeaveMap result = playAuto(map);
        // Makes sure the pair of fixtures still covers one win and one loss.
        EXPECT_EQ(std::string(file) == "stage109.txt", result.win()) << file;
        BattleMode mode(settings());
        mode.setMap(map);
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(result));
        ASSERT_EQ(1u, answer.size()) << file;
        ASSERT_EQ("union_fb.union_battle_res", loopservers::protoTypeOf(answer[0]));
        const auto reply = carried<union_fb::union_battle_res>(answer[0]);
        EXPECT_EQ(result.win() ? 1u : 0u, reply.is_win());
        EXPECT_EQ(result.chibi_res().score(), reply.damage_value());
        EXPECT_EQ(2u, reply.type());
        // "pass" says that the replay agreed with the result, not that the battle was won, so the
        // lost hunt gets it too.
        EXPECT_TRUE(noted(mode, "result: pass")) << file;
    }
    // Dav Ozedi: the damage score.
    {
        const auto map = fixture<msg::RefreshPvpMapData>("stage999997.txt");
        const battle::ReqLeaveMap result = playAuto(map);
        BattleMode mode(settings());
        // Player battles come in another map message and so go in through their own setter.
        mode.setPvpMap(map);
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(result));
        ASSERT_EQ(1u, answer.size());
        ASSERT_EQ("battle.ChibiBattleResult", loopservers::protoTypeOf(answer[0]));
        const auto reply = carried<battle::ChibiBattleResult>(answer[0]);
        EXPECT_EQ(result.win(), reply.iswin());
        EXPECT_EQ(result.chibi_res().score(), reply.score());
        EXPECT_GT(reply.score(), 0u);
    }
    // An arena map: 2200 with the win flag; the same line-ups on a season map
    // (game type 11): the season's verdict.
    for (const uint32_t mapId : {301u, 302u}) {
        SCOPED_TRACE(mapId);
        auto map = fixture<msg::RefreshPvpMapData>("arena301.txt");
        map.set_mapid(mapId);
        const battle::ReqLeaveMap result = playAuto(map);
        BattleMode mode(settings());
        mode.setPvpMap(map);
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(result));
        ASSERT_EQ(1u, answer.size());
        EXPECT_TRUE(noted(mode, "result: pass"));
        if (mapId == 301) {
            ASSERT_EQ(2200, loopservers::commandId(answer[0]));
            // The size is asserted before byte 10, the win flag, is read.
            ASSERT_EQ(32u, answer[0].size());
            EXPECT_EQ(result.win() ? 1 : 0, answer[0][10]);
        } else {
            ASSERT_EQ("csvrBattle.BattleResult", loopservers::protoTypeOf(answer[0]));
            const auto reply = carried<csvrBattle::BattleResult>(answer[0]);
            EXPECT_EQ(result.win(), reply.iswin());
            EXPECT_EQ(77u, reply.enemyid());
        }
        // Forged: the refusal, whatever the mode.
        battle::ReqLeaveMap forged = result;
        // Changes a single hp value in the first round's record and leaves the rest honest. The
        // replay must find that one difference, and it reports the entry at index 0 as "round 1".
        forged.mutable_battleinfo()->mutable_data(0)->mutable_infos(0)->set_hp(1);
        // Sent to the mode that has just passed the honest result, so an earlier pass must not
        // carry over to the next result.
        const std::vector<Bytes> refusal = mode.answer(loopservers::protoCommand(forged));
        ASSERT_EQ(1u, refusal.size());
        EXPECT_EQ("battle.BattleVerifyFail", loopservers::protoTypeOf(refusal[0]));
        EXPECT_TRUE(noted(mode, "result: round 1: hp"));
    }
}

// refuse_first: the first dungeon stage's result is refused whatever it
// holds, the same result sent again is replayed and passed; a PvP battle's
// result is never the one refused.
TEST_F(BattleModeTest, RefuseFirstRefusesTheFirstStageResultAlone) {
    BattleSettings s;
    std::string error;
    // Goes through the setting's text name, so the spelling "refuse_first" is covered along with
    // the behaviour.
    ASSERT_TRUE(loopservers::applyBattleSetting(s, "battle_verdict", "refuse_first", error)) << error;
    EXPECT_EQ(BattleVerdict::RefuseFirst, s.verdict);
    s.dataDir = ZOV_BATTLE_DATA;
    {
        const auto map = fixture<msg::RefreshMapData>("stage102.txt");
        BattleMode mode(s);
        mode.setMap(map);
        const battle::ReqLeaveMap result = playAuto(map);
        ASSERT_TRUE(result.win());
        const std::vector<Bytes> first = mode.answer(loopservers::protoCommand(result));
        ASSERT_EQ(1u, first.size());
        EXPECT_EQ("battle.BattleVerifyFail", loopservers::protoTypeOf(first[0]));
        // No replay found a fault here, and the note says round 0; a result that fails its replay
        // names the round, as in "round 1: hp".
        EXPECT_TRUE(noted(mode, "result: round 0: refused"));
        // The same mode gets the same bytes again. The one refusal is used up, so now the replay
        // decides, and the honest result earns the reward and the stage's progress.
        const std::vector<Bytes> again = mode.answer(loopservers::protoCommand(result));
        ASSERT_EQ(2u, again.size());
        EXPECT_EQ(2042, loopservers::commandId(again[0]));
        EXPECT_TRUE(noted(mode, "result: pass"));
    }
    {
        const auto map = fixture<msg::RefreshPvpMapData>("arena301.txt");
        // A new mode, so its one refusal is still to be spent when the arena result arrives; that
        // result must get its 2200 at once all the same.
        BattleMode mode(s);
        mode.setPvpMap(map);
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(playAuto(map)));
        ASSERT_EQ(1u, answer.size());
        EXPECT_EQ(2200, loopservers::commandId(answer[0]));
    }
}

TEST_F(BattleModeTest, AScriptedStageNeedsItsOwnScripts) {
    const auto map = fixture<msg::RefreshMapData>("stage103.txt");
    // Played with the fixture's scripts. All cases below send this one result on the same map and
    // differ only in the folder the mode replays from.
    const battle::ReqLeaveMap result = playAuto(map);
    // The defaults replay another battle.
    EXPECT_FALSE(BattleVerifier(map).verify(result).pass);

    // Two ways for a folder to fail: in "broken" the Lua file has a parameter list that is never
    // closed, and "missing" stays empty.
    TempDir broken;
    broken.write("data/script/guide.lua", "function init( end\n");
    TempDir missing;
    struct Case {
        const char* name;
        std::string dataDir;
        // The start of the expected first note. What follows "lua require" is Lua's own error
        // text, which differs from case to case, so only the beginning is compared.
        const char* note;
    };
    const Case cases[] = {
        {"the fixture's scripts", ZOV_BATTLE_DATA, "result: pass"},
        {"a script file that does not compile", broken.str(), "result: scripts do not load: lua require"},
        {"no script file", missing.str(), "result: scripts do not load: lua require"},
        {"no data folder", "", "result: scripts do not load: no battle data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleMode mode(settings(BattleVerdict::Verify, c.dataDir));
        mode.setMap(map);
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(result));
        const bool pass = std::string(c.note) == "result: pass";
        // A verified win brings the reward and the progress; a refusal stands alone.
        ASSERT_EQ(pass && result.win() ? 2u : 1u, answer.size());
        const std::vector<std::string> notes = mode.notes();
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(0u, notes.front().rfind(c.note, 0)) << notes.front();
        // A refusal travels as a protobuf message inside a 2134, whereas the reward is a command
        // of its own, 2042.
        EXPECT_EQ(pass ? 2042 : 2134, loopservers::commandId(answer[0]));
    }
}

// `require` in a replay reads the data folder's modules and nothing else; the
// scripts' battle queries answer nil outside a battle.
TEST_F(BattleModeTest, ReplayScriptsRequireFromTheDataFolderOnly) {
    // The folder holds a module that may be loaded and, next to "data", a file that may not. If
    // secret.lua were ever run it would set the global "leaked", which guide.lua looks for
    // afterwards.
    TempDir dir;
    dir.write("data/script/helper.lua", "return { three = 3 }\n");
    dir.write("secret.lua", "leaked = true\n");
    // The asserts run while the file loads, so one that fails makes load() return false and its
    // text lands in error. 'script.helper' stands for data/script/helper.lua, with dots between
    // folders; the same module written with a slash must be refused even though the file is there.
    dir.write("data/script/guide.lua",
              "local helper = require 'script.helper'\n"
              "assert(helper.three == 3)\n"
              "assert(not pcall(require, '..secret'))\n"
              "assert(not pcall(require, 'script/helper'))\n"
              "assert(leaked == nil)\n"
              "assert(package.loadlib == nil)\n"
              "assert(GameScene:getGameScene(0) == nil)\n"
              "function mapInitCallBack(m) return helper.three + m end\n");
    loopservers::ReplayScripts scripts(dir.str());
    std::string error;
    ASSERT_TRUE(scripts.load(error)) << error;
    // The helper's 3 plus the argument 1, which shows that the required module is still usable
    // after loading.
    EXPECT_EQ(4, scripts.mapInitCallBack(1));
    EXPECT_TRUE(scripts.lines().empty());
}

TEST_F(BattleModeTest, LogsFirstWaitsForAtMostItsRoundsAndItsTime) {
    const auto map = fixture<msg::RefreshMapData>("stage101.txt");
    const battle::ReqLeaveMap honest = playAuto(map);
    BattleSettings s = settings(BattleVerdict::LogsFirst);
    // Long enough for the claim and three logs to go in before the time is up, and short enough
    // for the test to wait it out.
    s.logsWaitMs = 200;
    BattleMode mode(s);
    mode.setMap(map);
    // The entry: the map screen, the map, then the connect result that ends
    // the client's wait.
    const std::vector<Bytes> entry = mode.answer(loopservers::reqIntoMapCommand(101, 5));
    ASSERT_EQ(3u, entry.size());
    EXPECT_EQ(entry[0], loopservers::mapScreenCommand(101)) << "the stage as the reconnect info";
    EXPECT_EQ(loopservers::protoTypeOf(entry[1]), "msg.RefreshMapData");
    EXPECT_EQ(entry[2], loopservers::mapEnteredCommand());

    // A claim of a million rounds: 500 logs at most, and 200 ms.
    battle::ReqLeaveMap claim = honest;
    // Only the round count is false. It would have the mode wait for a million logs, but the wait
    // is capped, as the note "3 of 500" shows further down.
    claim.set_round(1000000);
    // Taken before the claim is sent, so the measured time cannot come out shorter than the mode's
    // own wait.
    const auto start = std::chrono::steady_clock::now();
    std::vector<Bytes> asked = mode.answer(loopservers::protoCommand(claim));
    ASSERT_EQ(1u, asked.size());
    // The first reply to a result in this mode is a request for the round logs; the verdict comes
    // later.
    EXPECT_EQ("battle.BattleRoundLog", loopservers::protoTypeOf(asked[0]));
    for (int i = 1; i <= 3; ++i) {
        battle::BattleRoundLog log;
        log.set_round(static_cast<uint32_t>(i));
        // A log that leaves others outstanding gets no reply.
        EXPECT_TRUE(mode.answer(loopservers::protoCommand(log)).empty());
    }
    EXPECT_TRUE(mode.due().empty()) << "not before its time";
    std::vector<Bytes> answer;
    // due() has to be called again and again, since the mode answers a wait that has run out only
    // when asked. The five-second limit ends the loop if no answer ever comes, and the size check
    // below then fails.
    while (answer.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        answer = mode.due();
    }
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(1u, answer.size());
    EXPECT_GE(took, std::chrono::milliseconds(200));
    EXPECT_LT(took, std::chrono::milliseconds(200 + 1000));
    // When the time is up the claim is judged without the outstanding logs, and its false round
    // count gets it refused.
    EXPECT_EQ("battle.BattleVerifyFail", loopservers::protoTypeOf(answer[0]));
    EXPECT_TRUE(noted(mode, "logs: 3 of 500 in, answered"));
    EXPECT_TRUE(mode.due().empty()) << "answered once";

    // The next battle starts with no logs; its honest result is answered on
    // its last log.
    ASSERT_EQ(3u, mode.answer(loopservers::reqIntoMapCommand(101, 6)).size());
    // Entering a battle clears the logs. The three left from the claim would otherwise count
    // towards the next result, which would then be answered too early.
    EXPECT_TRUE(mode.roundLogs().empty());
    asked = mode.answer(loopservers::protoCommand(honest));
    ASSERT_EQ(1u, asked.size());
    // Sends every log but the last: for a battle of 4 rounds these are logs 1 to 3, and each must
    // be met with silence.
    for (uint32_t i = 1; i < honest.round(); ++i) {
        battle::BattleRoundLog log;
        log.set_round(i);
        EXPECT_TRUE(mode.answer(loopservers::protoCommand(log)).empty());
    }
    battle::BattleRoundLog last;
    last.set_round(honest.round());
    // The log of the final round completes the set, so the verdict comes back as the reply to this
    // very call, with no need for due().
    answer = mode.answer(loopservers::protoCommand(last));
    ASSERT_TRUE(honest.win());
    ASSERT_EQ(2u, answer.size());
    EXPECT_EQ(2042, loopservers::commandId(answer[0]));
    EXPECT_EQ(2040, loopservers::commandId(answer[1]));
    // One log is kept for each round of the battle.
    EXPECT_EQ(honest.round(), mode.roundLogs().size());
}

// short_reward: the first verified win gets its reward cut one byte short of
// its fixed part, alone; the same result sent again gets the whole reward and
// the stage's progress; a later win is answered whole at once.
TEST_F(BattleModeTest, AShortRewardGoesOutOnceThenTheResultIsAnsweredWhole) {
    const auto map = fixture<msg::RefreshMapData>("stage101.txt");
    const battle::ReqLeaveMap result = playAuto(map);
    ASSERT_TRUE(result.win());
    BattleSettings s = settings();
    s.shortReward = true;
    BattleMode mode(s);
    mode.setMap(map);
    // The result is verified as usual and only the reward that follows is shortened.
    const std::vector<Bytes> cut = mode.answer(loopservers::protoCommand(result));
    ASSERT_EQ(1u, cut.size()) << "no progress after a reward the client cannot take";
    // The note below gives the cut size as 101 bytes, so the fixed part is 102. A change to that
    // constant means changing the note's text in this test as well.
    ASSERT_EQ(loopservers::kPassMapRewardFixed - 1, cut[0].size());
    EXPECT_TRUE(noted(mode, "answer: 2042 cut to 101 bytes"));
    // The stage does not count as passed while the reward has gone out cut, which leaves the
    // second sending free to bring the progress.
    EXPECT_TRUE(mode.progress().empty());

    const std::vector<Bytes> whole = mode.answer(loopservers::protoCommand(result));
    ASSERT_EQ(2u, whole.size());
    // Asserted before the comparison below, which takes the first 101 bytes of the whole reward
    // and must not run past its end.
    ASSERT_GE(whole[0].size(), loopservers::kPassMapRewardFixed);
    EXPECT_EQ(Bytes(whole[0].begin(), whole[0].begin() + static_cast<long>(cut[0].size())), cut[0])
        << "the same reward, cut";
    EXPECT_EQ(loopservers::passMapOne({101, result.round(), 3}, 0, 0), whole[1]);
    // A third sending gives the same bytes as the second, so the cut does not come back.
    EXPECT_EQ(whole, mode.answer(loopservers::protoCommand(result)));
    const std::vector<std::string> notes = mode.notes();
    EXPECT_EQ(1, std::count(notes.begin(), notes.end(), "answer: 2042 cut to 101 bytes"));
    // Three answers in all: one cut and two whole. std::count compares full lines, so the cut one
    // is not counted here again.
    EXPECT_EQ(2, std::count(notes.begin(), notes.end(), "answer: 2042"));

    // A refusal is never cut: the fault is the reward's alone.
    battle::ReqLeaveMap forged = result;
    forged.mutable_battleinfo()->mutable_data(0)->mutable_infos(0)->set_hp(1);
    // A new mode, whose one cut is still to come when the forged result arrives.
    BattleMode refusing(s);
    refusing.setMap(map);
    const std::vector<Bytes> refusal = refusing.answer(loopservers::protoCommand(forged));
    ASSERT_EQ(1u, refusal.size());
    EXPECT_EQ("battle.BattleVerifyFail", loopservers::protoTypeOf(refusal[0]));
    // Only one command comes back, the cut reward. Two would mean that the refusal had used up the
    // cut.
    ASSERT_EQ(1u, refusing.answer(loopservers::protoCommand(result)).size()) << "still the first win";
}

// A chapter chest needs the chapter's rows alone: claimed with a stage map
// or with none (the world's runs), each threshold once; a mode on a PvP map
// claims none.
TEST_F(BattleModeTest, AChestIsClaimedWithAStageMapOrNone) {
    // The claim is for the chest at 3 stars of the chapter that holds stage 101; the notes below
    // write it as "chest 101/3".
    msg::GetMapPhaseReward claim;
    claim.set_mapid(101);
    claim.set_star(3);
    claim.set_type(0);
    struct Case {
        const char* what;
        const char* map;  // "" none, else the stage fixture
        bool pvp;
        bool answered;
    };
    const Case cases[] = {{"no map", "", false, true},
                          {"a stage map", "stage101.txt", false, true},
                          {"a PvP map", "arena301.txt", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own mode, since a claimed chest stays claimed for as long as the mode
        // lives.
        BattleMode mode(settings());
        if (c.pvp) {
            mode.setPvpMap(fixture<msg::RefreshPvpMapData>(c.map));
        } else if (*c.map != '\0') {
            mode.setMap(fixture<msg::RefreshMapData>(c.map));
        }
        const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(claim));
        // On a PvP map the claim gets no reply at all, so there is nothing further to look at.
        if (!c.answered) {
            EXPECT_TRUE(answer.empty());
            continue;
        }
        ASSERT_EQ(2u, answer.size());
        EXPECT_EQ(loopservers::mapPhaseReward(3, 900, 5), answer[0]) << "the drop list's first item";
        const auto state = carried<msg::MapPhaseRewardInfo>(answer[1]);
        ASSERT_EQ(1, state.mapreward_size());
        // The chapter has two thresholds. After the claim the first is flagged as taken and the
        // second is still open.
        ASSERT_EQ(2, state.mapreward(0).reward_size());
        EXPECT_TRUE(state.mapreward(0).reward(0).getflag());
        EXPECT_FALSE(state.mapreward(0).reward(1).getflag());
        EXPECT_TRUE(noted(mode, "chest 101/3 claimed, answer: 2048, msg.MapPhaseRewardInfo"));
        // The second claim goes to the same mode and changes nothing; the note gives the reason.
        EXPECT_TRUE(mode.answer(loopservers::protoCommand(claim)).empty()) << "claimed once";
        EXPECT_TRUE(noted(mode, "chest 101/3 refused: already claimed"));
    }
}

// More stages than the battle map: each 2036 fights on its own stage's map
// (the entry's map message and the verified result are that stage's); a stage
// of neither still gets no answer.
TEST_F(BattleModeTest, AStageOfTheStageMapsIsFoughtOnItsOwnMap) {
    BattleSettings s = settings();
    std::string error;
    // The maps are named in the settings here and read by load(), in place of the setMap call the
    // other tests use.
    s.mapFile = std::string(ZOV_BATTLE_DATA) + "/stage102.txt";
    ASSERT_TRUE(loopservers::applyBattleSetting(s, "stage_maps",
                                                std::string(ZOV_BATTLE_DATA) + "/stage103.txt", error))
        << error;
    BattleMode mode(s);
    ASSERT_TRUE(mode.load(error)) << error;
    // Going back to 102 after 103 shows that each entry chooses its map anew and that a stage can
    // be entered again.
    for (const uint32_t stage : {102u, 103u, 102u}) {
        SCOPED_TRACE(stage);
        const std::vector<Bytes> entry = mode.answer(loopservers::reqIntoMapCommand(stage, 5));
        ASSERT_EQ(3u, entry.size());
        EXPECT_EQ(stage, carried<msg::RefreshMapData>(entry[1]).mapid());
        EXPECT_TRUE(noted(mode, "stage " + std::to_string(stage) + " entered"));
    }
    // The loop ended on stage 102, so 103 has to be entered again. A result is verified on the map
    // entered last, and this win would fail on the other one.
    mode.answer(loopservers::reqIntoMapCommand(103, 6));
    const battle::ReqLeaveMap won = playAuto(fixture<msg::RefreshMapData>("stage103.txt"));
    ASSERT_TRUE(won.win());
    const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(won));
    ASSERT_EQ(2u, answer.size());
    EXPECT_EQ(2042, loopservers::commandId(answer[0]));
    EXPECT_EQ(2040, loopservers::commandId(answer[1]));
    // In the progress command too, the stage's id stands at offset 10.
    EXPECT_EQ(103u, le32(answer[1], 10)) << "the stage's new progress";
    // 104 is in neither the map file nor the stage maps: the request is noted and left without a
    // reply.
    EXPECT_TRUE(mode.answer(loopservers::reqIntoMapCommand(104, 7)).empty());
    EXPECT_TRUE(noted(mode, "unknown stage 104"));
}

// Two maps of one stage: the first entry fights on the first (the sample's
// stage 103, whose heroes fall), every later one on the second (the
// fixture's, whose heroes win), and a win there is verified on that map.
TEST_F(BattleModeTest, TwoMapsOfOneStageAreFoughtInTurnTheLastFromThenOn) {
    BattleSettings s = settings();
    std::string error;
    s.mapFile = std::string(ZOV_BATTLE_DATA) + "/stage102.txt";
    // The order of the list decides the order of the fights: the sample's map is named first and
    // is therefore the one for the first entry.
    ASSERT_TRUE(loopservers::applyBattleSetting(s, "stage_maps",
                                                std::string(ZOV_SOURCE_DIR) +
                                                    "/assets/sample/battle/stage103.txt," + ZOV_BATTLE_DATA +
                                                    "/stage103.txt",
                                                error))
        << error;
    BattleMode mode(s);
    ASSERT_TRUE(mode.load(error)) << error;
    // The leader's maxhp tells the two maps apart, 500 on the sample's and 5000 on the fixture's.
    // The third entry shows that the last map stays in use and the list does not start over.
    const uint64_t leaderHp[] = {500, 5000, 5000};
    for (const uint64_t hp : leaderHp) {
        SCOPED_TRACE(hp);
        const std::vector<Bytes> entry = mode.answer(loopservers::reqIntoMapCommand(103, 5));
        ASSERT_EQ(3u, entry.size());
        const msg::RefreshMapData map = carried<msg::RefreshMapData>(entry[1]);
        EXPECT_EQ(103u, map.mapid());
        // The team must not be empty, as the next check reads its first member.
        ASSERT_LT(0, map.atkteam_size());
        EXPECT_EQ(hp, map.atkteam(0).maxhp());
    }
    const battle::ReqLeaveMap won = playAuto(fixture<msg::RefreshMapData>("stage103.txt"));
    ASSERT_TRUE(won.win());
    // The last entry was on the fixture's map, which is also the one this win was played on, so
    // the replay agrees.
    const std::vector<Bytes> answer = mode.answer(loopservers::protoCommand(won));
    ASSERT_EQ(2u, answer.size());
    EXPECT_EQ(2042, loopservers::commandId(answer[0]));
}

// The stage maps: a list of files; an empty list, or a file that is no
// stage map, is refused.
TEST(BattleModeSettings, StageMapsTakeReadableStageMapsOnly) {
    BattleSettings s;
    std::string error;
    EXPECT_TRUE(loopservers::isBattleSetting("stage_maps"));
    // A lone comma splits into no file name at all and counts as an empty list.
    EXPECT_FALSE(loopservers::applyBattleSetting(s, "stage_maps", ",", error));
    EXPECT_FALSE(error.empty());
    // Files are not opened when the setting is taken, so names that do not exist are accepted
    // here; load() is what refuses them.
    ASSERT_TRUE(loopservers::applyBattleSetting(s, "stage_maps", "a.txt,b.txt", error)) << error;
    EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt"}), s.stageMapFiles);
    // One file that is not there and one that exists but holds a PvP map, which does not read as a
    // stage map.
    for (const std::string& file :
         {std::string("missing.txt"), std::string(ZOV_BATTLE_DATA) + "/arena301.txt"}) {
        SCOPED_TRACE(file);
        BattleSettings bad;
        bad.mapFile = std::string(ZOV_BATTLE_DATA) + "/stage102.txt";
        bad.stageMapFiles = {file};
        BattleMode mode(bad);
        std::string why;
        EXPECT_FALSE(mode.load(why));
        // With several stage maps in the list, the error has to say which file is at fault.
        EXPECT_NE(std::string::npos, why.find(file)) << why;
    }
}

// The campaign's settings: each takes only its own values and keeps the last good one.
TEST(BattleModeSettings, CampaignSettingsTakeTheirOwnValues) {
    // One object goes through all the cases in order. The values checked at the end are those of
    // the last accepted case of each key, so a refused "yes" after "1" must leave mapFirst true.
    BattleSettings s;
    std::string error;
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, so it must be refused
    // and not wrap round to 0.
    struct Case {
        const char* key;
        const char* value;
        bool ok;
    } cases[] = {
        {"progress", "p.txt", true},    {"map_first", "1", true},
        {"map_first", "yes", false},    {"chest_order", "state_first", true},
        {"chest_order", "both", false}, {"attempts", "5", true},
        {"attempts", "-1", false},      {"purchases", "4294967296", false},
        {"purchases", "2", true},       {"short_reward", "1", true},
        {"short_reward", "on", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        EXPECT_TRUE(loopservers::isBattleSetting(c.key));
        EXPECT_EQ(c.ok, loopservers::applyBattleSetting(s, c.key, c.value, error));
    }
    EXPECT_EQ("p.txt", s.progressFile);
    EXPECT_TRUE(s.mapFirst);
    EXPECT_EQ(loopservers::ChestOrder::StateFirst, s.chestOrder);
    EXPECT_EQ(5u, s.attempts);
    EXPECT_EQ(2u, s.purchases);
    EXPECT_TRUE(s.shortReward);
}

// The progress file: the world's dungeon form, refused with its line.
TEST(BattleModeSettings, ProgressIsReadInTheDungeonFixtureForm) {
    TempDir dir;
    struct Case {
        const char* text;
        // What follows the file's path in the error. Faults of one line carry its number, as in
        // ":2:", while a wrong count is known only at the end of the file and names no line.
        const char* error;  // empty: read
    } cases[] = {
        {"# cleared\ncount=2\nstage=101 rounds=4 stars=3\nstage=102 rounds=6 stars=2\n", ""},
        {"stage=101 rounds=4 stars=3\nstage=101 rounds=1 stars=1\n", ":2: stage 101 is listed twice"},
        {"count=3\nstage=101\n", ": count=3 but 1 stage(s)"},
        {"stage=101 stra=3\n", ":1: unknown key 'stra'"},
        {"rounds=4\n", ":1: a stage line needs stage="},
        {"stage=4294967296\n", ":1: 'stage' does not fit 4 bytes"},
        {"count=1 stage=101\n", ":1: count=N stands on a line of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = dir.path() + "progress.txt";
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // it is read. Opening it also empties the file left by the case before.
        std::ofstream(path) << c.text;
        std::vector<loopservers::StageProgress> stages;
        std::string error;
        const bool read = loopservers::readStageProgress(path, stages, error);
        // An empty expected error stands for a file that reads.
        EXPECT_EQ(std::string(c.error).empty(), read) << error;
        if (read) {
            // Only the first case gets here. Its comment line and its count line add no stage, and
            // the second stage is the one looked at, so the order of the file is covered too.
            ASSERT_EQ(2u, stages.size());
            EXPECT_EQ(102u, stages[1].passId);
            EXPECT_EQ(6u, stages[1].roundNum);
            EXPECT_EQ(2u, stages[1].stars);
        } else {
            EXPECT_EQ(path + c.error, error);
        }
    }
    std::vector<loopservers::StageProgress> stages;
    std::string error;
    // A file that is not there is an error and is not taken as an empty progress.
    EXPECT_FALSE(loopservers::readStageProgress(dir.path() + "absent.txt", stages, error));
}

TEST(BattleModeSettings, LogsWaitTakesWholeMilliseconds) {
    BattleSettings s;
    std::string error;
    EXPECT_TRUE(loopservers::isBattleSetting("logs_wait_ms"));
    EXPECT_TRUE(loopservers::applyBattleSetting(s, "logs_wait_ms", "250", error));
    EXPECT_EQ(250, s.logsWaitMs);
    // Digits alone make a value, so the unit in "12ms" is refused, as are an empty text and a
    // sign. 3600001 is one millisecond more than an hour.
    for (const char* bad : {"", "-1", "x", "12ms", "3600001"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(loopservers::applyBattleSetting(s, "logs_wait_ms", bad, error));
        EXPECT_FALSE(error.empty());
    }
    // The refused values have left the last good one in place.
    EXPECT_EQ(250, s.logsWaitMs);
}

}  // namespace
