// A dungeon battle end to end over 127.0.0.1: the stage entry the gateway
// receives, the map it answers with, the battle the client builds and plays
// headless, the result the gateway replays and answers, the resends of an
// unanswered result, refusals with the uploaded round logs, revives asked
// for over the link, and input that must be refused or read within bounds.
#include <algorithm>

#include "CmdHandler.h"
#include "FeatureCmds.h"
#include "HostBattleFixture.h"
#include "HostBattleNotes.h"
#include "ScenePlayerCharacter.h"
#include "SessionBattleSender.h"

namespace {

using hostbattle::noted;
using hostbattle::verdict;

using Phase = host::HostBattle::Phase;
using Outcome = HeadlessBattleDriver::Outcome;
using loopservers::BattleSettings;
using loopservers::BattleVerdict;

// Returns order.size() when nothing is found, so a missing entry ranks behind all the present ones
// and a caller can test it with a plain less-than. The start is clamped to the size because
// stepping an iterator past end() is undefined: with five entries and from = 6 the search starts
// at 5 and returns 5.
size_t indexOf(const std::vector<std::string>& order, const std::string& what, size_t from = 0) {
    const auto it =
        std::find(order.begin() + static_cast<long>(std::min(from, order.size())), order.end(), what);
    return static_cast<size_t>(it - order.begin());
}

TEST_F(HostBattleTest, StageIsEnteredPlayedVerifiedAndAnswered) {
    logInRunning();
    // Taken before and after the battle in whole seconds, the unit of the entry's device time, so
    // the stamp can be checked against a range without knowing the exact second it was written.
    const uint32_t before = static_cast<uint32_t>(xMstimeGetTime() / 1000);
    ASSERT_TRUE(play(101, Phase::Answered));
    const uint32_t after = static_cast<uint32_t>(xMstimeGetTime() / 1000);

    // The stage entry, byte for byte: id, the order and stamp the session
    // writes, the stage and the device time.
    std::vector<loopservers::Bytes> entries;
    // The gateway keeps other commands of the session as well, so the entries are picked out by
    // id. Exactly one must be found: a second would mean the stage was asked for twice.
    for (const loopservers::Received& r : _gateway->gameCommands()) {
        if (loopservers::commandId(r.body) == 2036) {
            entries.push_back(r.body);
        }
    }
    ASSERT_EQ(entries.size(), 1u);
    // 18 bytes, and the batch's pad of up to 7 zero bytes when it came last.
    ASSERT_GE(entries[0].size(), 18u);
    ASSERT_LE(entries[0].size(), 25u);
    EXPECT_TRUE(std::all_of(entries[0].begin() + 18, entries[0].end(), [](uint8_t b) { return b == 0; }));
    // The id is stored low byte first: 244 + 7 * 256 = 2036.
    EXPECT_EQ(entries[0][0], 244);
    EXPECT_EQ(entries[0][1], 7);
    // The stage fills bytes 10 to 13 and the device time bytes 14 to 17, which ends the 18 byte
    // entry just where the padding check above begins.
    EXPECT_EQ(le32(entries[0], 10), 101u);
    EXPECT_GE(le32(entries[0], 14), before);
    EXPECT_LE(le32(entries[0], 14), after);
    EXPECT_TRUE(noted(*_mode, "stage 101 entered"));

    // The client's battle is the fixture's: map 101, its two heroes.
    GameScene* scene = _battle->scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getMapId(), 101u);
    EXPECT_EQ(scene->getSceneid(), 7u);
    const auto& heroes = scene->getPlayerCharacters().characters();
    std::vector<uint32_t> bases;
    for (const auto& [id, hero] : heroes) {
        bases.push_back(hero->getBaseId());
    }
    // Comparing whole vectors fixes the number of heroes along with their base ids, so a third
    // hero or a missing one fails here too.
    EXPECT_EQ(bases, (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(BattleControl::instance()->getBattleType(), 1u);

    // Three areas won; the result, then the combo count; verified; 2042.
    EXPECT_EQ(_battle->outcome(), Outcome::Won);
    const battle::ReqLeaveMap& result = scene->getStoredResult();
    EXPECT_TRUE(result.win());
    EXPECT_EQ(std::vector<uint32_t>(result.data().begin(), result.data().end()),
              (std::vector<uint32_t>{1001, 1002, 1003}));
    // The gateway answers the result before the combo count sent right behind
    // it may have arrived: wait for that at the gateway before reading the order.
    ASSERT_TRUE(_gateway->waitForProto("msg.CombAttackUpdate", 5000));
    const std::vector<std::string> order = receivedOrder();
    const size_t leave = indexOf(order, "battle.ReqLeaveMap");
    // Asserted first because the next search starts at this index. Starting there means a combo
    // count that came before the result does not satisfy the check.
    ASSERT_LT(leave, order.size());
    EXPECT_LT(indexOf(order, "msg.CombAttackUpdate", leave), order.size());
    EXPECT_TRUE(noted(*_mode, "result: pass"));
    ASSERT_NE(_battle->reward(), nullptr);
    EXPECT_EQ(_battle->reward()->passId, 101u);
    EXPECT_EQ(_battle->reward()->stars, 3u);
    EXPECT_EQ(scene->getCleanState(), GameScene::CleanAnswered);

    // Answered: 30 s of battle clock later the result has not come again.
    advanceClock(30, std::chrono::seconds(1));
    pumpBattleFor(100);
    EXPECT_EQ(received("battle.ReqLeaveMap"), 1u);
}

// Each round leaves its battle before the next is played, so state carried over from one battle to
// another would show as a failed phase, a missing reward or a wrong total. Fifty results for fifty
// battles also proves that none was sent twice.
TEST_F(HostBattleTest, TheSameBattlePassesFiftyTimesInARow) {
    logInRunning();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(play(101, Phase::Answered)) << "battle " << i;
        ASSERT_NE(_battle->reward(), nullptr) << "battle " << i;
        leaveBattle();
    }
    EXPECT_EQ(received("battle.ReqLeaveMap"), 50u);
    const std::vector<std::string> notes = _mode->notes();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "result: pass"), 50);
}

TEST_F(HostBattleTest, AnUnansweredWonResultIsSentAgainEveryFiveSeconds) {
    // With the silent verdict no reward comes, so the battle is played up to Finished. Waiting for
    // Answered would never succeed.
    useBattle(verdict(BattleVerdict::Silent), stage("stage101.txt"));
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Finished));
    ASSERT_TRUE(_gateway->waitForProto("battle.ReqLeaveMap", 3000, 1));
    advanceClock(49, std::chrono::milliseconds(100));  // 4.9 s
    pumpBattleFor(100);
    EXPECT_EQ(received("battle.ReqLeaveMap"), 1u) << "not before 5 s";
    advanceClock(1, std::chrono::milliseconds(100));  // 5.0 s
    EXPECT_TRUE(_gateway->waitForProto("battle.ReqLeaveMap", 3000, 2)) << "again at 5 s";
    // The rest of 100 s, a second a frame: a resend every 5 s, without end.
    advanceClock(95, std::chrono::seconds(1));
    EXPECT_TRUE(_gateway->waitForProto("battle.ReqLeaveMap", 3000, 21));
    // The wait above is met by the 21st result, so the extra pumping gives a surplus one time to
    // arrive before the exact count is checked.
    pumpBattleFor(100);
    EXPECT_EQ(received("battle.ReqLeaveMap"), 21u);
    EXPECT_EQ(_battle->scene()->getCleanState(), GameScene::CleanSent);
    EXPECT_EQ(_battle->phase(), Phase::Finished);
}

// Replaces the first round's HP in every result the client sends.
class TamperingSender : public BattleSender {
  public:
    // The message is const, so the change is made on a copy and the result stored in the scene
    // keeps its true HP. Messages of other types are passed on as they are.
    bool send(const google::protobuf::Message& message) override {
        if (const auto* result = dynamic_cast<const battle::ReqLeaveMap*>(&message)) {
            battle::ReqLeaveMap changed = *result;
            battle::BattleData* record = changed.mutable_battleinfo();
            // Both levels are checked because indexing an empty repeated field is not allowed in
            // protobuf. A result without a recorded round goes out unchanged.
            if (record->data_size() > 0 && record->data(0).infos_size() > 0) {
                record->mutable_data(0)->mutable_infos(0)->set_hp(1);
            }
            return SessionBattleSender::shared().send(changed);
        }
        return SessionBattleSender::shared().send(message);
    }
};

TEST_F(HostBattleTest, ARefusedResultUploadsItsRoundLogsInRoundOrder) {
    TamperingSender tampering;
    struct Case {
        const char* name;
        BattleVerdict verdict;
        bool tamper;
        const char* note;
    } cases[] = {{"refused", BattleVerdict::Refuse, false, "result: round 0: refused"},
                 {"tampered", BattleVerdict::Verify, true, "result: round 1: hp"}};
    logInRunning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useBattle(verdict(c.verdict), stage("stage101.txt"));
        // The cast gives both branches of the conditional one pointer type, BattleSender*.
        BattleSender::setCurrent(c.tamper ? static_cast<BattleSender*>(&tampering)
                                          : &SessionBattleSender::shared());
        const bool answered = play(101, Phase::Answered);
        // The shared sender is put back before the outcome is asserted. A failed ASSERT returns
        // from the test at once, which would leave the current sender pointing at a destroyed
        // local.
        BattleSender::setCurrent(&SessionBattleSender::shared());
        ASSERT_TRUE(answered);
        EXPECT_TRUE(noted(*_mode, c.note));
        EXPECT_TRUE(_battle->refused()) << "1034 in the sink";
        EXPECT_EQ(_battle->reward(), nullptr);
        GameScene* scene = _battle->scene();
        EXPECT_EQ(scene->getCleanState(), GameScene::CleanAnswered);
        const size_t rounds = scene->getRoundLogs().size();
        // At least two rounds are needed, since a single log could not show that the order is
        // kept.
        ASSERT_GT(rounds, 1u);
        // Waits for at least the expected number, so that one log too many is caught by the exact
        // comparison below instead of running out the wait.
        ASSERT_TRUE(pumpBattle([&] { return _mode->roundLogs().size() >= rounds; }));
        const std::vector<battle::BattleRoundLog> logs = _mode->roundLogs();
        ASSERT_EQ(logs.size(), rounds) << "one log a round";
        for (size_t i = 0; i < logs.size(); ++i) {
            // Serialized text compares every field that is set, and using the same index on both
            // sides proves the order along with the content.
            EXPECT_EQ(logs[i].SerializeAsString(), scene->getRoundLogs()[i].SerializeAsString()) << i;
        }
        leaveBattle();
    }
}

TEST_F(HostBattleTest, LogsFirstTakesEveryLogBeforeTheReward) {
    useBattle(verdict(BattleVerdict::LogsFirst), stage("stage101.txt"));
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Answered));
    ASSERT_NE(_battle->reward(), nullptr);
    // Read without any further pumping: the reward is already here, so the logs must have reached
    // the gateway before it.
    const std::vector<battle::BattleRoundLog> logs = _mode->roundLogs();
    EXPECT_EQ(logs.size(), _battle->scene()->getRoundLogs().size()) << "every log so far";
    for (size_t i = 0; i < logs.size(); ++i) {
        // Rounds count from 1, so index 0 must hold round 1. A gap, a repeat or a swap breaks the
        // match.
        EXPECT_EQ(logs[i].round(), i + 1);
    }
    const std::vector<std::string> notes = _mode->notes();
    EXPECT_EQ(notes.back(), "logs in, answered");
}

TEST_F(HostBattleTest, ALostBattleSendsOneResultAndNoResend) {
    // The enemies of a copied stage are made strong enough to wipe out the heroes. The pass noted
    // further down shows that the replay reached the same loss.
    msg::RefreshMapData deadly = stage("stage101.txt");
    for (msg::t_AreaData& area : *deadly.mutable_area()) {
        for (msg::t_NpcData& npc : *area.mutable_npcdata()) {
            npc.mutable_npcinfo()->set_attack(100000);
        }
    }
    useBattle(BattleSettings(), deadly);
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Finished));
    EXPECT_EQ(_battle->outcome(), Outcome::Lost);
    EXPECT_EQ(_battle->scene()->getStoredResult().result(), 2u);
    // Verified, and no reward for a lost stage.
    ASSERT_TRUE(pumpBattle([&] { return noted(*_mode, "answer: none, the stage was lost"); }, 5000));
    EXPECT_TRUE(noted(*_mode, "result: pass"));
    // A won result without an answer would have gone out six more times in this span. A lost one
    // must stay at a single sending even though no reward ever comes.
    advanceClock(30, std::chrono::seconds(1));
    pumpBattleFor(100);
    EXPECT_EQ(received("battle.ReqLeaveMap"), 1u);
    EXPECT_EQ(_battle->reward(), nullptr);
    EXPECT_EQ(_battle->phase(), Phase::Finished);
}

}  // namespace

namespace {

TEST_F(HostBattleTest, ARevivedBattleGoesOnAndARefusedReviveEndsIt) {
    struct Case {
        const char* name;
        bool grant;
    } cases[] = {{"granted", true}, {"refused", false}};
    logInRunning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSettings settings;
        settings.grantRelive = c.grant;
        useBattle(settings, stage("stage105.txt"));
        // The gateway's count runs on across both cases while revivesAsked() belongs to one
        // battle, so the earlier total is subtracted.
        const size_t requestsBefore = received("battle.CardRelive");
        // A refused revive loses the stage, which earns no answer.
        ASSERT_TRUE(play(105, c.grant ? Phase::Answered : Phase::Finished));
        ASSERT_TRUE(pumpBattle([&] { return noted(*_mode, "result: pass"); }, 5000));
        GameScene* scene = _battle->scene();
        const battle::ReqLeaveMap& result = scene->getStoredResult();
        EXPECT_GE(_battle->revivesAsked(), 1u);
        EXPECT_EQ(received("battle.CardRelive") - requestsBefore, _battle->revivesAsked())
            << "one empty request an offer";
        // The expected list is the grant flag repeated once for each request, so one refused
        // request gives a list holding a single false.
        EXPECT_EQ(_mode->revives(), std::vector<bool>(_battle->revivesAsked(), c.grant));
        EXPECT_TRUE(noted(*_mode, c.grant ? "revive granted" : "revive refused"));
        EXPECT_TRUE(noted(*_mode, "result: pass")) << "replayed with the answers given";
        EXPECT_EQ(_battle->reward() != nullptr, c.grant);
        if (c.grant) {
            EXPECT_EQ(_battle->outcome(), Outcome::Won);
            EXPECT_EQ(result.result(), 0u);
            EXPECT_GT(BattleControl::instance()->getReliveNum(), 0);
        } else {
            // A granted battle may ask several times, hence the lower bound above. A refusal ends
            // the battle, so here there can be just one request.
            EXPECT_EQ(_battle->revivesAsked(), 1u);
            EXPECT_EQ(_battle->outcome(), Outcome::Lost);
            EXPECT_EQ(result.result(), 2u) << "the side was wiped out";
        }
        leaveBattle();
    }
}

}  // namespace

namespace {

TEST_F(HostBattleTest, ARewardIsReadWithinItsLength) {
    useBattle(verdict(BattleVerdict::Silent), stage("stage101.txt"));
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Finished));
    // Shorter than its fixed part: refused before any handler reads it.
    _gateway->send({loopservers::commandBody(2042, 101)});
    // A refused command leaves nothing to wait for, so the client is pumped for a fixed time and
    // then checked to be unchanged.
    pumpBattleFor(200);
    EXPECT_EQ(_battle->reward(), nullptr);
    EXPECT_EQ(_battle->scene()->getCleanState(), GameScene::CleanSent);
    // 65,535 pairs promised, four bytes of them sent: no pair is used.
    loopservers::RewardFields fields;
    fields.passId = 101;
    fields.stars = 2;
    loopservers::Bytes reward = loopservers::passMapReward(fields, 0xFFFF);
    reward.insert(reward.end(), {1, 2, 3, 4});
    _gateway->send({reward});
    // The overlong pair count costs only the items: the fixed part is still used, and the battle
    // counts as answered.
    ASSERT_TRUE(pumpBattle([this] { return _battle->phase() == Phase::Answered; }));
    ASSERT_NE(_battle->reward(), nullptr);
    EXPECT_EQ(_battle->reward()->passId, 101u);
    EXPECT_EQ(_battle->reward()->stars, 2u);
    EXPECT_TRUE(_battle->reward()->items.empty());
    EXPECT_EQ(_battle->scene()->getCleanState(), GameScene::CleanAnswered);
}

TEST_F(HostBattleTest, AShortEntryAnUnknownStageAndABadResultGetNoBattle) {
    logInRunning();
    loopservers::Bytes shortEntry = loopservers::reqIntoMapCommand(101, 5);
    // Twelve bytes cut the entry in the middle of its stage, which takes up bytes 10 to 13.
    shortEntry.resize(12);
    ASSERT_TRUE(CmdHandler::instance()->sendcmd(shortEntry.data(), static_cast<int>(shortEntry.size())));
    ASSERT_TRUE(pumpBattle([this] { return noted(*_mode, "short 2036 of 12 bytes"); }, 3000));

    // Started directly instead of through play(), because no map comes for this stage and the
    // battle has to remain in Entering.
    _battle = std::make_unique<host::HostBattle>(999);
    ASSERT_TRUE(_battle->start());
    ASSERT_TRUE(pumpBattle([this] { return noted(*_mode, "unknown stage 999"); }, 3000));
    pumpBattleFor(200);
    EXPECT_EQ(_battle->phase(), Phase::Entering);
    EXPECT_EQ(BattleControl::instance()->getGameScene(), nullptr) << "no map came";

    const char garbage[] = {'\x0a', '\x7f', '\x01'};
    ASSERT_TRUE(CmdHandler::instance()->send_protomsg("battle.ReqLeaveMap", garbage, sizeof garbage));
    ASSERT_TRUE(pumpBattle([this] { return noted(*_mode, "result does not parse"); }, 3000));
    EXPECT_EQ(received("battle.ReqLeaveMap"), 1u) << "recorded";
    const std::vector<std::string> notes = _mode->notes();
    // The short entry was built for stage 101, so this shows that it was not taken as an entry to
    // that stage.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "stage 101 entered"), 0);
}

TEST_F(HostBattleTest, AMapDuringADecidedBattleReportsItAgainThenSends2177) {
    useBattle(verdict(BattleVerdict::Silent), stage("stage101.txt"));
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Finished));
    GameScene* scene = _battle->scene();
    ASSERT_TRUE(_gateway->waitForProto("battle.ReqLeaveMap", 3000, 1));
    _gateway->send({loopservers::protoCommand(stage("stage101.txt"))});
    // The gateway is polled from inside the pump, since the client has to keep running to handle
    // the map and send its reply.
    ASSERT_TRUE(pumpBattle([this] { return _gateway->waitForCommand(2177, 1); }, 3000));
    EXPECT_EQ(received("battle.ReqLeaveMap"), 2u) << "the result again";
    const std::vector<std::string> order = receivedOrder();
    const size_t first = indexOf(order, "battle.ReqLeaveMap");
    const size_t again = indexOf(order, "battle.ReqLeaveMap", first + 1);
    // Had no second result come, again would equal order.size() and could not be less than the
    // other index, so this line also fails on a missing resend.
    EXPECT_LT(again, indexOf(order, "2177"));
    EXPECT_EQ(BattleControl::instance()->getGameScene(), scene) << "nothing built";
}

TEST_F(HostBattleTest, AMapDuringAnUndecidedBattleIsDropped) {
    logInRunning();
    // One scripted round, then the inputs run out with the battle undecided.
    HeadlessBattleDriver::Input stay;
    ASSERT_TRUE(play(101, Phase::Failed, {stay}));
    EXPECT_EQ(_battle->outcome(), Outcome::NoInput);
    GameScene* scene = _battle->scene();
    // The rest of the test rests on this: a map during a decided battle is handled differently and
    // would be answered with 2177.
    ASSERT_FALSE(scene->getAreaOver());
    _gateway->send({loopservers::protoCommand(stage("stage101.txt"))});
    pumpBattleFor(300);
    EXPECT_EQ(BattleControl::instance()->getGameScene(), scene);
    EXPECT_EQ(received("battle.ReqLeaveMap"), 0u);
    EXPECT_FALSE(_gateway->waitForCommand(2177, 1));
}

}  // namespace

namespace {

TEST_F(HostBattleTest, ScriptedRoundsFromAFilePlayTheSameBattle) {
    logInRunning();
    ASSERT_TRUE(play(101, Phase::Answered));
    // Copied by value, because the record is still needed after leaveBattle() has ended the battle
    // whose scene holds it.
    const battle::BattleData record = _battle->scene()->getStoredResult().battleinfo();
    leaveBattle();
    // The automatic battle's moves, written as an inputs file.
    TempDir dir;
    std::string text = "# the rounds of the automatic battle\n";
    for (const battle::BattleRoundAction& action : record.actiondata()) {
        text += "move=" + std::to_string(action.entryid()) + "," + std::to_string(action.posx()) + "," +
                std::to_string(action.posy()) + "\n";
    }
    dir.write("rounds.txt", text);
    std::vector<HeadlessBattleDriver::Input> inputs;
    std::string error;
    ASSERT_TRUE(host::HostBattle::readInputs(dir.path() + "rounds.txt", inputs, error)) << error;
    ASSERT_EQ(inputs.size(), static_cast<size_t>(record.actiondata_size()));
    ASSERT_TRUE(play(101, Phase::Answered, inputs));
    EXPECT_EQ(_battle->outcome(), Outcome::Won);
    // Auto mode off shows that the moves came from the file and that the battle did not simply
    // play itself again.
    EXPECT_EQ(_battle->scene()->getPlayerAutoMode(), 0u);
    EXPECT_NE(_battle->reward(), nullptr);
    const std::vector<std::string> notes = _mode->notes();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "result: pass"), 2);
}

// One line is one round: any number of skills, kept in their written order, and at most one move.
// Comments and blank lines make no round, so the seven parts of the good file give three. A move
// of 0 needs no tile, and a tile may be negative though a unit id may not.
TEST(HostBattleInputs, ReadsRoundsAndRefusesWhatIsNotOne) {
    TempDir dir;
    dir.write("good.txt",
              "# comment\n\nskill=501,2,3 skill=502,0,4 move=501,1,2\nmove=0  # stay\nmove=502,-1,7\n");
    std::vector<HeadlessBattleDriver::Input> inputs;
    std::string error;
    ASSERT_TRUE(host::HostBattle::readInputs(dir.path() + "good.txt", inputs, error)) << error;
    ASSERT_EQ(inputs.size(), 3u);
    ASSERT_EQ(inputs[0].skills.size(), 2u);
    EXPECT_EQ(inputs[0].skills[1].unitId, 502u);
    EXPECT_EQ(inputs[0].skills[1].tile.y, 4);
    EXPECT_EQ(inputs[0].unitId, 501u);
    EXPECT_EQ(inputs[0].tile.x, 1);
    EXPECT_EQ(inputs[1].unitId, 0u);
    EXPECT_EQ(inputs[2].tile.x, -1);
    // Each line breaks one rule: too few numbers, a second move, an unknown key, a unit that is
    // not a number, too many numbers, a negative unit, and a unit above 4294967295, the largest 32
    // bit value.
    const char* bad[] = {"move=501,1\n",          "move=1,2,3 move=1,2,3\n", "jump=1,2,3\n",
                         "move=x,1,2\n",          "skill=1,2,3,4\n",         "move=-5,1,2\n",
                         "move=99999999999,1,2\n"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        dir.write("bad.txt", line);
        std::vector<HeadlessBattleDriver::Input> out;
        EXPECT_FALSE(host::HostBattle::readInputs(dir.path() + "bad.txt", out, error));
        // The message has to name the file and the line, counted from 1, so that whoever wrote the
        // script can find the mistake.
        EXPECT_NE(error.find("bad.txt:1"), std::string::npos) << error;
    }
    EXPECT_FALSE(host::HostBattle::readInputs(dir.path() + "missing.txt", inputs, error));
}

}  // namespace
