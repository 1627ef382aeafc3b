/*
 * Replays a submitted battle on a new GameScene and names the first place where replay and
 * submission part. The result code decides how the battle is taken to have ended; the recorded
 * inputs then go through a HeadlessBattleDriver, and the unfinished last round of a battle that
 * was left or timed out is played by hand. The comparison runs from the round snapshots over the
 * round actions to the result fields, so the order of the checks decides which difference is
 * reported. Clock, sender and script attachment belong to a single replay.
 */
#include "BattleVerifier.h"

#include <algorithm>

#include "BattleScripts.h"
#include "GameScene.h"
#include "HeadlessBattleDriver.h"

namespace {

using Outcome = HeadlessBattleDriver::Outcome;

// Takes every message and sends none: the replay's results stay in the battle.
class NoSender : public BattleSender {
  public:
    // True is the answer of a connection that took the message; the base class's false would tell
    // the battle that it did not leave.
    bool send(const google::protobuf::Message& /*message*/) override { return true; }
};

// The replay's time: it stands where the record says the battle started and
// moves only when the replay ends a round by the time limit.
class ReplayClock : public BattleClock {
  public:
    explicit ReplayClock(uint32_t startSeconds) : _at(std::chrono::seconds(startSeconds)) {}
    time_point now() const override { return _at; }
    // Until this is called now() keeps giving the same instant, so the real time a replay takes
    // does not count against a time limit.
    void advance(int64_t seconds) { _at += std::chrono::seconds(seconds); }

  private:
    time_point _at;
};

// The scripts serve the replayed battle while it lives.
class Attached {
  public:
    Attached(BattleScripts& scripts, GameScene& battle) : _scripts(scripts) {
        _scripts.attachBattle(&battle);
    }
    // The guard is declared after the scene in replay, so on every return it detaches the scripts
    // before the scene is destroyed.
    ~Attached() { _scripts.attachBattle(nullptr); }
    // A copy would detach the battle on its own destruction while the first guard is still in use.
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

  private:
    BattleScripts& _scripts;
};

// Leaves gameType at its default; the lambda in replay fills it in.
BattleVerifier::Verdict differs(uint32_t round, const char* field) {
    BattleVerifier::Verdict verdict;
    verdict.pass = false;
    verdict.round = round;
    verdict.field = field;
    return verdict;
}

// Compares the serialized bytes, so field presence counts too: an optional field explicitly set to
// its default differs from one left out.
bool same(const google::protobuf::Message& a, const google::protobuf::Message& b) {
    return a.SerializeAsString() == b.SerializeAsString();
}

// The first difference of two round snapshots; pass when equal.
BattleVerifier::Verdict compareRound(const battle::BattleRoundData& played,
                                     const battle::BattleRoundData& sent, uint32_t round) {
    if (played.round() != sent.round()) {
        return differs(round, "round");
    }
    // A missing or surplus unit is reported as "id". The equal count also keeps infos(i) in range
    // for both messages below.
    if (played.infos_size() != sent.infos_size()) {
        return differs(round, "id");
    }
    for (int i = 0; i < played.infos_size(); ++i) {
        const battle::BattleEntryInfo& a = played.infos(i);
        const battle::BattleEntryInfo& b = sent.infos(i);
        // Units are paired by position, so the same units in another order fail here.
        if (a.entryid() != b.entryid()) {
            return differs(round, "id");
        }
        if (a.pos_size() != b.pos_size()) {
            return differs(round, "tile");
        }
        for (int t = 0; t < a.pos_size(); ++t) {
            if (a.pos(t).posx() != b.pos(t).posx() || a.pos(t).posy() != b.pos(t).posy()) {
                return differs(round, "tile");
            }
        }
        if (a.hp() != b.hp()) {
            return differs(round, "hp");
        }
    }
    // Catches the fields of the snapshot that have no name of their own above.
    if (!same(played, sent)) {
        return differs(round, "snapshot");
    }
    return {};
}

CPoint tileOf(uint32_t x, uint32_t y) {
    return CPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// The player's inputs of the first `rounds` recorded rounds.
std::vector<HeadlessBattleDriver::Input> inputsOf(const battle::BattleData& record, int rounds) {
    std::vector<HeadlessBattleDriver::Input> inputs;
    // The caller must keep rounds within actiondata_size(), as the index is not checked here; 0
    // rounds give an empty list.
    for (int i = 0; i < rounds; ++i) {
        const battle::BattleRoundAction& action = record.actiondata(i);
        HeadlessBattleDriver::Input input;
        for (const battle::SkillReleaseData& skill : action.releaseentrys()) {
            input.skills.push_back(
                HeadlessBattleDriver::SkillInput{skill.id(), tileOf(skill.posx(), skill.posy())});
        }
        input.unitId = action.entryid();
        input.tile = tileOf(action.posx(), action.posy());
        inputs.push_back(std::move(input));
    }
    return inputs;
}

// The result's fields the replay compares one by one, in order, before the
// rest as a whole; pass when every one agrees.
BattleVerifier::Verdict compareResult(const battle::ReqLeaveMap& replayed, const battle::ReqLeaveMap& sent,
                                      uint32_t last) {
    if (replayed.win() != sent.win()) {
        return differs(last, "win");
    }
    if (replayed.round() != sent.round()) {
        return differs(last, "round");
    }
    if (replayed.boardnum() != sent.boardnum()) {
        return differs(last, "boardNum");
    }
    if (replayed.currentarea() != sent.currentarea()) {
        return differs(last, "currentArea");
    }
    if (replayed.deadnum() != sent.deadnum()) {
        return differs(last, "deadnum");
    }
    // The four-iterator form also returns false when the two lists differ in length.
    if (!std::equal(replayed.data().begin(), replayed.data().end(), sent.data().begin(), sent.data().end())) {
        return differs(last, "data");
    }
    if (replayed.result() != sent.result()) {
        return differs(last, "result");
    }
    if (replayed.pick_items_size() != sent.pick_items_size()) {
        return differs(last, "pick_items");
    }
    for (int i = 0; i < replayed.pick_items_size(); ++i) {
        if (!same(replayed.pick_items(i), sent.pick_items(i))) {
            return differs(last, "pick_items");
        }
    }
    // An absent chibi_res reads as an empty default message, so the score and the units can be
    // compared first; whether it is present at all is checked after them.
    const battle::ChibiBattleClientRes& units = replayed.chibi_res();
    if (units.score() != sent.chibi_res().score()) {
        return differs(last, "score");
    }
    if (units.infos_size() != sent.chibi_res().infos_size()) {
        return differs(last, "chibi_res.infos");
    }
    for (int i = 0; i < units.infos_size(); ++i) {
        if (!same(units.infos(i), sent.chibi_res().infos(i))) {
            return differs(last, "chibi_res.infos");
        }
    }
    if (replayed.has_chibi_res() != sent.has_chibi_res() || !same(units, sent.chibi_res())) {
        return differs(last, "chibi_res");
    }
    if (replayed.has_battle_log_info() != sent.has_battle_log_info() ||
        !same(replayed.battle_log_info(), sent.battle_log_info())) {
        return differs(last, "battle_log_info");
    }
    if (replayed.has_scene_id() != sent.has_scene_id() || replayed.scene_id() != sent.scene_id()) {
        return differs(last, "scene_id");
    }
    // Any field not named above must agree as well, so a field added to the message later is
    // covered without a new check.
    if (!same(replayed, sent)) {
        return differs(last, "fields");
    }
    return {};
}

// The replayed battle against the one sent: each round's snapshot, how it
// ended, the rounds' actions and the result.
BattleVerifier::Verdict compareReplay(GameScene& scene, const battle::ReqLeaveMap& result, Outcome outcome,
                                      uint32_t failedRound) {
    const battle::BattleData& record = result.battleinfo();
    const int snapshots = record.data_size();
    const battle::BattleData& played = scene.getBattleData();
    const int common = std::min(played.data_size(), snapshots);
    // The shared snapshots come first, so the round where the battles really part is named and not
    // a later consequence such as a move that had become impossible.
    for (int i = 0; i < common; ++i) {
        const BattleVerifier::Verdict round =
            compareRound(played.data(i), record.data(i), static_cast<uint32_t>(i + 1));
        if (!round.pass) {
            return round;
        }
    }
    if (outcome == Outcome::BadMove) {
        return differs(failedRound, "move");
    }
    // With 5 snapshots sent and 4 played, the 4 common ones have agreed and the verdict is round
    // 5, "rounds".
    if (played.data_size() != snapshots) {
        return differs(static_cast<uint32_t>(common + 1), "rounds");
    }
    // Outcomes such as NoInput or Refused mean that the replay reached no end, even though all
    // snapshots agree.
    const bool ended = outcome == Outcome::Won || outcome == Outcome::Lost || outcome == Outcome::Left;
    if (!ended) {
        return differs(static_cast<uint32_t>(common + 1), "rounds");
    }
    // With 3 actions played and 5 recorded, the verdict names round 4, the first without a
    // counterpart.
    if (played.actiondata_size() != record.actiondata_size()) {
        return differs(
            static_cast<uint32_t>(std::min(played.actiondata_size(), record.actiondata_size()) + 1),
            "actionData");
    }
    for (int i = 0; i < played.actiondata_size(); ++i) {
        if (!same(played.actiondata(i), record.actiondata(i))) {
            return differs(static_cast<uint32_t>(i + 1), "actionData");
        }
    }
    // The times are the client's: the end is taken as sent when it does not
    // come before the start.
    battle::ReqLeaveMap replayed = scene.getStoredResult();
    const battle::OstraBattleInfo& sentLog = result.battle_log_info();
    // With a start of 100 and an end of 160 the replay takes over 160. With an end of 90 it keeps
    // its own end time, which then has to match in the comparison.
    if (sentLog.has_end_time() && sentLog.end_time() >= sentLog.start_time()) {
        replayed.mutable_battle_log_info()->set_end_time(sentLog.end_time());
    }
    return compareResult(replayed, result, static_cast<uint32_t>(snapshots));
}

}  // namespace

std::string BattleVerifier::Verdict::text() const {
    if (pass) {
        return "pass";
    }
    return "round " + std::to_string(round) + ": " + field;
}

// The map message is copied, so the caller's may go away; the scripts are only pointed to and must
// live as long as verify is used.
BattleVerifier::BattleVerifier(const msg::RefreshMapData& map, BattleScripts* scripts)
    : _pvp(false), _map(map), _scripts(scripts) {}

BattleVerifier::BattleVerifier(const msg::RefreshPvpMapData& map, BattleScripts* scripts)
    : _pvp(true), _pvpMap(map), _scripts(scripts) {}

BattleVerifier::Verdict BattleVerifier::verify(const battle::ReqLeaveMap& result,
                                               const std::vector<bool>& revives) const {
    // replay comes back empty only for Ending::TimeLimit, so the results for the other two endings
    // are dereferenced directly.
    if (result.result() == kGameLoseLeft) {
        return *replay(result, revives, Ending::Left);
    }
    if (result.result() != kGameLoseLimit) {
        return *replay(result, revives, Ending::Played);
    }
    // A limit loss: the time limit if the mode has one; a round limit (the
    // timed arena map has both) plays to its end by itself.
    const std::optional<Verdict> timed = replay(result, revives, Ending::TimeLimit);
    if (timed && timed->pass) {
        return *timed;
    }
    const Verdict played = *replay(result, revives, Ending::Played);
    // When both replays fail in a mode with a time limit, the difference found by the timed one is
    // reported. Without a time limit the played verdict is the only one.
    return played.pass || !timed ? played : *timed;
}

std::optional<BattleVerifier::Verdict> BattleVerifier::replay(const battle::ReqLeaveMap& result,
                                                              const std::vector<bool>& revives,
                                                              Ending ending) const {
    // The scene is given the addresses of the sender and the clock, so both are declared before it
    // and outlive it.
    NoSender sender;
    ReplayClock clock(result.battle_log_info().start_time());
    BattleScripts& scripts = _scripts != nullptr ? *_scripts : BattleScripts::current();
    GameScene scene(_pvp ? _pvpMap.mapid() : _map.mapid(), &clock, &scripts);
    scene.setSender(&sender);
    HeadlessBattleDriver driver(scene);
    driver.setKeepRecords(false);
    const Attached attached(scripts, scene);
    if (_pvp) {
        scene.initWithMapData(_pvpMap);
    } else {
        scene.initWithMapData(_map);
    }
    const GameType gameType = scene.getGameType();
    // Every verdict returned from here on passes through this, so it carries the game type of the
    // replayed battle even when it fails early.
    const auto verdict = [gameType](Verdict v) {
        v.gameType = gameType;
        return v;
    };
    const std::optional<int64_t> timeLimit = scene.timeLimit();
    if (ending == Ending::TimeLimit && !timeLimit) {
        return std::nullopt;
    }
    // A reward battle is not played round by round: the scene checks the result itself, and a
    // refusal is reported as "pick_items" with round 0.
    if (gameType == kGameTypeRewardBattle) {
        return verdict(scene.verifyRewardBattleData(result) ? Verdict{} : differs(0, "pick_items"));
    }

    const battle::BattleData& record = result.battleinfo();
    const int snapshots = record.data_size();
    // The rounds the driver plays from their inputs; the round after them
    // (left, or cut by the time limit) only releases its skills.
    const int inputs =
        std::min(ending == Ending::TimeLimit ? snapshots - 1 : snapshots, record.actiondata_size());
    // Only a time limit ending without any snapshot gets here, with 0 - 1 = -1.
    if (inputs < 0) {
        return verdict(differs(1, "rounds"));
    }
    // With 5 snapshots and 5 actions, Played and Left feed all 5 rounds, while TimeLimit feeds 4
    // and leaves the fifth to the code below.
    driver.setInputs(inputsOf(record, inputs));
    driver.setReviveAnswers(revives);
    Outcome outcome = driver.run();
    const uint32_t cut = static_cast<uint32_t>(inputs) + 1;
    // The last round is finished by hand only if the driver ran out of inputs exactly there with
    // the area still undecided. Any other outcome goes straight to the comparison.
    if (ending != Ending::Played && outcome == Outcome::NoInput && driver.failedRound() == cut &&
        !scene.getAreaOver()) {
        // Null when the record holds no action for this round, which then releases no skills.
        const battle::BattleRoundAction* action =
            inputs < record.actiondata_size() ? &record.actiondata(inputs) : nullptr;
        bool decided = false;
        if (action != nullptr) {
            for (const battle::SkillReleaseData& skill : action->releaseentrys()) {
                // A true answer ends the releases: the round's remaining skills are skipped and
                // the driver runs on to the outcome.
                if (scene.executePlayerSkill(skill.id(), tileOf(skill.posx(), skill.posy()))) {
                    decided = true;
                    break;
                }
            }
        }
        if (decided) {
            outcome = driver.run();
        } else if (ending == Ending::Left) {
            scene.leaveGame();
            // CleanAnswered after leaving counts as Refused, which compareReplay does not accept
            // as an end and reports as "rounds".
            outcome = scene.getCleanState() == GameScene::CleanAnswered ? Outcome::Refused : Outcome::Left;
        } else {
            // The limit passed while the player chose: no move was played.
            if (action != nullptr && action->has_entryid()) {
                return verdict(differs(cut, "move"));
            }
            // The clock has to pass the limit before timer() looks at it, and the driver runs
            // again to pick up the outcome. Only Ending::TimeLimit reaches this branch, so
            // timeLimit holds a value.
            clock.advance(*timeLimit);
            scene.timer();
            outcome = driver.run();
        }
    }

    return verdict(compareReplay(scene, result, outcome, driver.failedRound()));
}
