#include "BattleVerifier.h"

#include <algorithm>

#include "GameScene.h"
#include "HeadlessBattleDriver.h"

namespace {

// Takes every message and sends none: the replay's results stay in the battle.
class NoSender : public BattleSender {
  public:
    bool send(const google::protobuf::Message& /*message*/) override { return true; }
};

BattleVerifier::Verdict differs(uint32_t round, const char* field) {
    BattleVerifier::Verdict verdict;
    verdict.pass = false;
    verdict.round = round;
    verdict.field = field;
    return verdict;
}

// The first difference of two round snapshots; pass when equal.
BattleVerifier::Verdict compareRound(const battle::BattleRoundData& played,
                                     const battle::BattleRoundData& sent, uint32_t round) {
    if (played.round() != sent.round()) {
        return differs(round, "round");
    }
    if (played.infos_size() != sent.infos_size()) {
        return differs(round, "id");
    }
    for (int i = 0; i < played.infos_size(); ++i) {
        const battle::BattleEntryInfo& a = played.infos(i);
        const battle::BattleEntryInfo& b = sent.infos(i);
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
    return {};
}

std::vector<HeadlessBattleDriver::Input> inputsOf(const battle::BattleData& record) {
    std::vector<HeadlessBattleDriver::Input> inputs;
    // One entry per snapshot: a leave's trailing entry of an unfinished
    // round is not played.
    const int rounds = std::min(record.actiondata_size(), record.data_size());
    for (int i = 0; i < rounds; ++i) {
        const battle::BattleRoundAction& action = record.actiondata(i);
        HeadlessBattleDriver::Input input;
        for (const battle::SkillReleaseData& skill : action.releaseentrys()) {
            input.skills.push_back(HeadlessBattleDriver::SkillInput{
                skill.id(), CPoint(static_cast<int32_t>(skill.posx()), static_cast<int32_t>(skill.posy()))});
        }
        input.unitId = action.entryid();
        input.tile = CPoint(static_cast<int32_t>(action.posx()), static_cast<int32_t>(action.posy()));
        inputs.push_back(std::move(input));
    }
    return inputs;
}

}  // namespace

std::string BattleVerifier::Verdict::text() const {
    if (pass) {
        return "pass";
    }
    return "round " + std::to_string(round) + ": " + field;
}

BattleVerifier::BattleVerifier(const msg::RefreshMapData& map, BattleClock* clock, BattleScripts* scripts)
    : _map(map), _clock(clock), _scripts(scripts) {}

BattleVerifier::Verdict BattleVerifier::verify(const battle::ReqLeaveMap& result,
                                               const std::vector<bool>& revives) const {
    NoSender sender;
    GameScene scene(_map.mapid(), _clock, _scripts);
    scene.setSender(&sender);
    HeadlessBattleDriver driver(scene);
    driver.setKeepRecords(false);
    scene.initWithMapData(_map);
    if (scene.getGameType() == 10) {
        return scene.verifyRewardBattleData(result) ? Verdict{} : differs(0, "pick_items");
    }
    const battle::BattleData& record = result.battleinfo();
    driver.setInputs(inputsOf(record));
    driver.setReviveAnswers(revives);
    const bool left = result.result() == kGameLoseLeft;
    if (left) {
        driver.setLeaveAtRound(static_cast<uint32_t>(record.data_size()) + 1);
    }
    const HeadlessBattleDriver::Outcome outcome = driver.run();

    const battle::BattleData& played = scene.getBattleData();
    const int common = std::min(played.data_size(), record.data_size());
    for (int i = 0; i < common; ++i) {
        const Verdict verdict = compareRound(played.data(i), record.data(i), static_cast<uint32_t>(i + 1));
        if (!verdict.pass) {
            return verdict;
        }
    }
    if (outcome == HeadlessBattleDriver::Outcome::BadMove) {
        return differs(driver.failedRound(), "move");
    }
    if (played.data_size() != record.data_size()) {
        return differs(static_cast<uint32_t>(common + 1), "rounds");
    }
    const bool ended = outcome == HeadlessBattleDriver::Outcome::Won ||
                       outcome == HeadlessBattleDriver::Outcome::Lost ||
                       outcome == HeadlessBattleDriver::Outcome::Left;
    if (!ended) {
        return differs(static_cast<uint32_t>(common + 1), "rounds");
    }
    const battle::ReqLeaveMap& replayed = scene.getStoredResult();
    const uint32_t last = static_cast<uint32_t>(record.data_size());
    if (replayed.win() != result.win()) {
        return differs(last, "win");
    }
    if (replayed.round() != result.round()) {
        return differs(last, "round");
    }
    if (replayed.boardnum() != result.boardnum()) {
        return differs(last, "boardNum");
    }
    if (replayed.currentarea() != result.currentarea()) {
        return differs(last, "currentArea");
    }
    if (replayed.deadnum() != result.deadnum()) {
        return differs(last, "deadnum");
    }
    if (!std::equal(replayed.data().begin(), replayed.data().end(), result.data().begin(),
                    result.data().end())) {
        return differs(last, "data");
    }
    if (replayed.result() != result.result()) {
        return differs(last, "result");
    }
    if (replayed.pick_items_size() != result.pick_items_size()) {
        return differs(last, "pick_items");
    }
    for (int i = 0; i < replayed.pick_items_size(); ++i) {
        if (replayed.pick_items(i).objid() != result.pick_items(i).objid() ||
            replayed.pick_items(i).objnum() != result.pick_items(i).objnum()) {
            return differs(last, "pick_items");
        }
    }
    if (replayed.chibi_res().score() != result.chibi_res().score()) {
        return differs(last, "score");
    }
    return {};
}
