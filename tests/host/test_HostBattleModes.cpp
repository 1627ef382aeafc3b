// Every mode the gateway verifies, end to end over 127.0.0.1: each fixture
// stage played by the client and passed with its mode's answer; a record of
// another random list refused at the round it first differs; an arena battle
// over a PvP map passed and a forged one refused; a guild-dungeon battle lost
// by its time limit passed; a scripted stage passed with its scripts and
// refused without its script file; a record changed in one result field
// refused; and `logs_first` answering within its bound, each battle with its
// own logs.
#include <algorithm>
#include <filesystem>
#include <random>

#include "CmdHandler.h"
#include "HostBattleFixture.h"
#include "HostBattleNotes.h"
#include "LegionBattleEnd.h"
#include "SessionBattleSender.h"
#include "support/TempDir.h"

namespace {

using hostbattle::noted;
using hostbattle::verdict;

using Phase = host::HostBattle::Phase;
using Outcome = HeadlessBattleDriver::Outcome;
using loopservers::BattleSettings;
using loopservers::BattleVerdict;

// The first note that starts with the text; empty for none.
std::string notedStarting(const loopservers::BattleMode& mode, const std::string& start) {
    for (const std::string& line : mode.notes()) {
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a prefix test: "result" finds "result: pass" but not a line that has the word
        // further in.
        if (line.rfind(start, 0) == 0) {
            return line;
        }
    }
    return std::string();
}

// Sends every result the client sends changed by `change`.
class ChangingSender : public BattleSender {
  public:
    // The change is called on each result sent, so one that is sent again is changed again. It
    // starts from the client's own message each time, so a change such as adding 1 to a field does
    // not add up over the sends.
    explicit ChangingSender(std::function<void(battle::ReqLeaveMap&)> change) : _change(std::move(change)) {}
    bool send(const google::protobuf::Message& message) override {
        if (const auto* result = dynamic_cast<const battle::ReqLeaveMap*>(&message)) {
            // The message is const and belongs to the caller, so the change goes to a copy. The
            // battle's stored result stays as the client made it, and the tests can compare
            // against it.
            battle::ReqLeaveMap changed = *result;
            _change(changed);
            return SessionBattleSender::shared().send(changed);
        }
        // Messages of other types, such as the round logs, go out as they are.
        return SessionBattleSender::shared().send(message);
    }

  private:
    std::function<void(battle::ReqLeaveMap&)> _change;
};

// The client's results go through the sender while it lives.
class SenderInstalled {
  public:
    // The pointer to the sender is kept as the current one, so the sender must outlive this
    // object. The tests declare the sender first; locals are destroyed in reverse order, which
    // takes it out of use before it dies.
    explicit SenderInstalled(BattleSender& sender) { BattleSender::setCurrent(&sender); }
    // Puts back the session's shared sender, not whichever one was current before, so two of these
    // must not be nested.
    ~SenderInstalled() { BattleSender::setCurrent(&SessionBattleSender::shared()); }
};

TEST_F(HostBattleTest, EveryStagePassesWithItsModesAnswer) {
    struct Case {
        uint32_t stage;
        const char* file;
        bool pvp;
        const char* answer;
        bool clientSees;  // the client has a handler for the answer
    };
    const Case cases[] = {
        {102, "stage102.txt", false, "answer: 2042", true},
        {103, "stage103.txt", false, "answer: 2042", true},
        {108, "stage108.txt", false, "answer: union_fb.union_battle_res", true},
        {999997, "stage999997.txt", true, "answer: battle.ChibiBattleResult", true},
        {301, "arena301.txt", true, "answer: 2200", false},
    };
    logInRunning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.pvp) {
            useBattle(BattleSettings(), pvpStage(c.file));
        } else {
            useBattle(BattleSettings(), stage(c.file));
        }
        // Without a handler for the answer the client cannot leave Finished: stage 301 would run
        // into the timeout if it waited for Answered.
        ASSERT_TRUE(play(c.stage, c.clientSees ? Phase::Answered : Phase::Finished));
        // At Finished the gateway may still be replaying the result, so the answer's note is
        // waited for before the verdict is read.
        ASSERT_TRUE(pumpBattle([&] { return noted(*_mode, c.answer); }, 5000))
            << notedStarting(*_mode, "result");
        EXPECT_TRUE(noted(*_mode, "result: pass"));
        EXPECT_FALSE(_battle->refused());
        // A pvpStage map may show as either kind: one of the two flags is enough for stages 999997
        // and 301, and the others must have neither.
        EXPECT_EQ(_battle->scene()->getIsPvp() || _battle->scene()->getIsChibi(), c.pvp);
        leaveBattle();
    }
}

TEST_F(HostBattleTest, AnotherRandomListsRecordIsRefusedAtItsFirstDifferentRound) {
    const msg::RefreshMapData honest = stage("stage102.txt");
    logInRunning();
    useBattle(BattleSettings(), honest);
    ASSERT_TRUE(play(102, Phase::Answered));
    ASSERT_NE(_battle->reward(), nullptr);
    // A copy, since the scene it comes from is left on the next line while the seeds below still
    // compare against it.
    const battle::BattleData played = _battle->scene()->getStoredResult().battleinfo();
    leaveBattle();
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        msg::RefreshMapData other = honest;
        other.clear_random_value();
        // The standard fixes the numbers mt19937 gives for a seed, and the plain remainder keeps
        // them the same with any library, which a distribution would not. Each seed thus gives one
        // fixed list of values from 1 to 1000, as long as the honest one.
        std::mt19937 draws(seed);
        for (int i = 0; i < honest.random_value_size(); ++i) {
            other.add_random_value(static_cast<uint32_t>(draws() % 1000 + 1));
        }
        // The client is sent the other list; the server that keeps the
        // stage's own list replays the result.
        useBattle(BattleSettings(), other);
        // The battle is started by hand because play() would run it to its end, and the gateway's
        // stage has to be exchanged between the map's arrival and the result.
        _battle = std::make_unique<host::HostBattle>(102);
        {
            std::lock_guard<std::mutex> lock(_world);
            ASSERT_TRUE(_battle->start());
        }
        // Frames without the battle's step: the map arrives, nothing plays.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const GameScene* built = nullptr;
        while (built == nullptr && std::chrono::steady_clock::now() < until) {
            // The lock is taken anew for each frame and released at the end of the pass, so it is
            // not held over the whole wait.
            std::lock_guard<std::mutex> lock(_world);
            frame();
            const GameScene* scene = BattleControl::instance()->getGameScene();
            built = scene != nullptr && scene->getMapId() == 102 ? scene : nullptr;
        }
        ASSERT_NE(built, nullptr);
        // Exchanged before the first step is played. The client already holds the other list, so
        // the result it sends is replayed against the honest one, and the notes read below are
        // those of this second mode.
        useBattle(BattleSettings(), honest);
        ASSERT_TRUE(pumpBattle([this] { return _battle->phase() == Phase::Answered; }));
        const battle::BattleData sent = _battle->scene()->getStoredResult().battleinfo();
        // Counts the leading rounds whose serialized records are equal. If the records at 0 and 1
        // agree and those at 2 differ, first is 2 and the gateway must name round 3, as its rounds
        // count from 1.
        int first = 0;
        while (first < sent.data_size() && first < played.data_size() &&
               sent.data(first).SerializeAsString() == played.data(first).SerializeAsString()) {
            ++first;
        }
        // If the sent rounds all equal the played ones, first reaches the end and there is no
        // difference to refuse, so the seed would prove nothing.
        ASSERT_LT(first, sent.data_size()) << "the other list changed the battle";
        const std::string note = notedStarting(*_mode, "result: ");
        // The colon after the number matters: without it "round 1" would also accept a note about
        // round 12.
        EXPECT_EQ(0u, note.rfind("result: round " + std::to_string(first + 1) + ": ", 0)) << note;
        EXPECT_TRUE(_battle->refused());
        leaveBattle();
    }
}

TEST_F(HostBattleTest, AnArenaResultPassesAndAForgedOneIsRefused) {
    struct Case {
        const char* name;
        bool forge;
        const char* note;
        const char* answer;
    };
    const Case cases[] = {
        {"honest", false, "result: pass", "answer: 2200"},
        {"one HP thousandth off", true, "result: round 2: hp", "answer: battle.BattleVerifyFail"}};
    logInRunning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useBattle(BattleSettings(), pvpStage("arena301.txt"));
        ChangingSender forging([&c](battle::ReqLeaveMap& result) {
            // The record at index 1 is the second round, which is why the refusal names round 2.
            // The size is checked first because mutable_data(1) needs that record to exist.
            if (c.forge && result.battleinfo().data_size() > 1) {
                battle::BattleEntryInfo* unit =
                    result.mutable_battleinfo()->mutable_data(1)->mutable_infos(0);
                unit->set_hp(unit->hp() - 1);
            }
        });
        const SenderInstalled installed(forging);
        // The refusal has a handler in the client and brings it to Answered; the honest 2200 has
        // none and leaves it at Finished.
        ASSERT_TRUE(play(301, c.forge ? Phase::Answered : Phase::Finished));
        ASSERT_TRUE(pumpBattle([&] { return noted(*_mode, c.answer); }, 5000));
        EXPECT_TRUE(noted(*_mode, c.note)) << notedStarting(*_mode, "result");
        EXPECT_TRUE(_battle->scene()->getIsPvp());
        // Shows that there was a second round, so the forging above was not skipped for want of
        // one.
        EXPECT_GT(_battle->scene()->getStoredResult().battleinfo().data_size(), 1);
        EXPECT_EQ(_battle->refused(), c.forge);
        leaveBattle();
    }
}

TEST_F(HostBattleTest, AGuildDungeonLostByItsTimeLimitPasses) {
    logInRunning();
    useBattle(BattleSettings(), stage("stage108.txt"));
    for (size_t rounds = 1; rounds <= 5; ++rounds) {
        // One default input stands for a round without a move, so the vector's length is the
        // number of rounds played before the client is left waiting.
        SCOPED_TRACE(rounds);
        // The player plays some rounds without moving, then lets the minute pass.
        ASSERT_TRUE(play(108, Phase::Waiting, std::vector<HeadlessBattleDriver::Input>(rounds)));
        advanceClock(59, std::chrono::seconds(1));
        EXPECT_EQ(_battle->phase(), Phase::Waiting) << "not before 60 s";
        advanceClock(1, std::chrono::seconds(1));
        ASSERT_TRUE(pumpBattle([this] { return _battle->phase() == Phase::Answered; }));
        const battle::ReqLeaveMap& result = _battle->scene()->getStoredResult();
        EXPECT_EQ(result.result(), kGameLoseLimit);
        // The record holds one entry more than the rounds played: 2 after one round, 6 after five.
        EXPECT_EQ(result.battleinfo().data_size(), static_cast<int>(rounds) + 1);
        // A pass means that the replay agrees with the record, not that the battle was won; the
        // mode's result below carries the loss.
        EXPECT_EQ(notedStarting(*_mode, "result: "), "result: pass");
        EXPECT_TRUE(noted(*_mode, "answer: union_fb.union_battle_res"));
        ASSERT_NE(_battle->modeResult(), nullptr);
        ASSERT_EQ(_battle->modeResult()->getType(), stLegionBattleEnd::kType);
        // The cast is unchecked and relies on the type asserted just before.
        EXPECT_EQ(static_cast<const stLegionBattleEnd*>(_battle->modeResult())->isWin, 0);
        leaveBattle();
        useBattle(BattleSettings(), stage("stage108.txt"));  // fresh notes for the next case
    }
}

TEST_F(HostBattleTest, AScriptedStagePassesWithItsScriptsAndIsRefusedWithoutThem) {
    TempDir copy;
    std::filesystem::copy(ZOV_BATTLE_DATA, copy.str(), std::filesystem::copy_options::recursive);
    // The script is taken out of the copy alone, and the copy is given to the gateway's settings,
    // so the client still runs the script in both cases.
    std::filesystem::remove(copy.str("data/script/guide.lua"));
    struct Case {
        const char* name;
        std::string dataDir;
        std::string note;
    };
    const Case cases[] = {
        {"with its scripts", ZOV_BATTLE_DATA, "result: pass"},
        {"without its script file", copy.str(),
         "result: scripts do not load: lua require [script.guide.lua] error"},
    };
    logInRunning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSettings settings;
        settings.dataDir = c.dataDir;
        useBattle(settings, stage("stage103.txt"));
        ASSERT_TRUE(play(103, Phase::Answered));
        // The client's boss ran its script.
        bool widened = false;
        for (const battle::BattleRoundLog& log : _battle->scene()->getRoundLogs()) {
            for (const std::string& line : log.infos()) {
                widened = widened || line.find("reaches 3") != std::string::npos;
            }
        }
        EXPECT_TRUE(widened);
        // Compared as a prefix, so text after the expected error does not matter.
        EXPECT_EQ(0u, notedStarting(*_mode, "result: ").rfind(c.note, 0))
            << notedStarting(*_mode, "result: ");
        EXPECT_EQ(_battle->reward() != nullptr, c.note == "result: pass");
        leaveBattle();
    }
}

TEST_F(HostBattleTest, ARecordChangedInOneResultFieldIsRefused) {
    struct Case {
        const char* note;
        std::function<void(battle::ReqLeaveMap&)> change;
    };
    // Each change touches a field outside the per-round battle info, and the refusal still carries
    // a round number, here 5, before the field's name.
    const std::vector<Case> cases = {
        {"result: round 5: chibi_res.infos",
         [](battle::ReqLeaveMap& r) { r.mutable_chibi_res()->mutable_infos(0)->set_lefthp_pct(7); }},
        {"result: round 5: battle_log_info",
         [](battle::ReqLeaveMap& r) { r.mutable_battle_log_info()->set_boss_count(1); }},
        {"result: round 5: scene_id", [](battle::ReqLeaveMap& r) { r.set_scene_id(r.scene_id() + 1); }},
    };
    logInRunning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        useBattle(BattleSettings(), stage("stage101.txt"));
        ChangingSender changing(c.change);
        const SenderInstalled installed(changing);
        ASSERT_TRUE(play(101, Phase::Answered));
        EXPECT_TRUE(noted(*_mode, c.note)) << notedStarting(*_mode, "result");
        EXPECT_TRUE(_battle->refused());
        leaveBattle();
    }
}

TEST_F(HostBattleTest, LogsFirstAnswersAHugeRoundClaimWithinItsBound) {
    BattleSettings settings = verdict(BattleVerdict::LogsFirst);
    settings.logsWaitMs = 300;
    useBattle(settings, stage("stage101.txt"));
    logInRunning();
    // The claim of 1000000 rounds comes back in the note below as 500, the most logs the gateway
    // waits for. Those never arrive, so it is the 300 ms wait that ends it.
    ChangingSender claiming([](battle::ReqLeaveMap& result) { result.set_round(1000000); });
    const SenderInstalled installed(claiming);
    // Taken before the battle starts, so the 3300 ms limit covers playing the stage as well as the
    // gateway's wait.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(play(101, Phase::Answered));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(300 + 3000));
    EXPECT_TRUE(_battle->refused());
    const size_t logs = _battle->scene()->getRoundLogs().size();
    EXPECT_TRUE(noted(*_mode, "logs: " + std::to_string(logs) + " of 500 in, answered"))
        << notedStarting(*_mode, "logs");
}

TEST_F(HostBattleTest, TwoBattlesInOneSessionDoNotShareLogs) {
    // Set once, outside the loop, so that one mode object takes both battles; a fresh one for each
    // would have no earlier logs to mix in.
    useBattle(verdict(BattleVerdict::LogsFirst), stage("stage101.txt"));
    logInRunning();
    for (int battle = 0; battle < 2; ++battle) {
        SCOPED_TRACE(battle);
        ASSERT_TRUE(play(101, Phase::Answered));
        ASSERT_NE(_battle->reward(), nullptr);
        const std::vector<battle::BattleRoundLog> logs = _mode->roundLogs();
        // A reference into the battle's scene, to be used before leaveBattle().
        const auto& own = _battle->scene()->getRoundLogs();
        ASSERT_EQ(logs.size(), own.size()) << "this battle's logs only";
        for (size_t i = 0; i < logs.size(); ++i) {
            EXPECT_EQ(logs[i].SerializeAsString(), own[i].SerializeAsString()) << i;
        }
        leaveBattle();
    }
    const std::vector<std::string> notes = _mode->notes();
    // The notes span both battles, and this one differs from the note of a wait that ran out, so
    // two of them mean that each battle was answered with its logs complete.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "logs in, answered"), 2);
}

}  // namespace
