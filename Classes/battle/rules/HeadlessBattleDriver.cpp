/*
 * Plays a battle to an outcome without a view, by acting on the records the scene pushes. The
 * scene delivers them through pushActionCmd, and run reads them in order, answering area changes,
 * round ends and revives with the next scene call. Once they are used up, playerTurn feeds in one
 * recorded input or an automatic round, which produces more records. The driver keeps a reference
 * to the scene, so the scene must outlive it.
 */
#include "HeadlessBattleDriver.h"

#include "GameScene.h"
#include "RoundRecords.h"
#include "ScenePlayerCharacter.h"
#include "SceneUnit.h"

HeadlessBattleDriver::HeadlessBattleDriver(GameScene& scene) : _scene(scene) {
    _scene.setActionSink(this);
}

HeadlessBattleDriver::~HeadlessBattleDriver() {
    // Detaches only if this driver is still the sink, so one attached later is not cut off.
    if (_scene.getActionSink() == this) {
        _scene.setActionSink(nullptr);
    }
}

void HeadlessBattleDriver::pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) {
    _records.push_back(std::move(cmd));
}

HeadlessBattleDriver::Outcome HeadlessBattleDriver::run() {
    // A loaded battle waits for the player's first move.
    bool turn = true;
    for (;;) {
        // The size is read anew each time because the scene calls below append records while the
        // loop runs. The record reference survives growth of the vector, since each record is a
        // separate heap object.
        while (_cursor < _records.size()) {
            const BaseActionCmd& record = *_records[_cursor++];
            switch (record.getType()) {
                case ACTION_TYPE_CHANGE_AREA: {
                    const auto& change = static_cast<const stChangeAreaData&>(record);
                    if (change.gameOver != 0) {
                        return change.win != 0 ? Outcome::Won : Outcome::Lost;
                    }
                    if (!_scene.nextMapArea()) {
                        return Outcome::Stalled;
                    }
                    turn = true;
                    break;
                }
                case ACTION_TYPE_PLAYER_ROUND_END:
                    // Runs only on stages whose NPC round waits for the view.
                    _scene.npcRoundStart(false);
                    break;
                case ACTION_TYPE_NPC_ROUND_END:
                    turn = true;
                    break;
                case ACTION_TYPE_RELIVE: {
                    // Answers are used in order, and a revive beyond the end of the list is
                    // refused.
                    const bool accept = _nextRevive < _reviveAnswers.size() && _reviveAnswers[_nextRevive];
                    ++_nextRevive;
                    _scene.relive(accept);
                    turn = turn || accept;
                    break;
                }
                case ACTION_TYPE_BATTLE_VERIFY_FAIL:
                    return Outcome::Refused;
                default:
                    break;
            }
        }
        if (!_keep) {
            _records.clear();
            _cursor = 0;
        }
        // No record opened a player turn, so nothing would ever move the battle on; stopping here
        // prevents an endless loop.
        if (!turn) {
            return Outcome::Stalled;
        }
        turn = false;
        Outcome outcome = Outcome::Stalled;
        if (!playerTurn(outcome)) {
            return outcome;
        }
    }
}

bool HeadlessBattleDriver::playerTurn(Outcome& outcome) {
    const uint32_t round = _scene.getRoundCount();
    if (_leaveAt != 0 && round >= _leaveAt) {
        _scene.leaveGame();
        outcome = _scene.getCleanState() == 2 ? Outcome::Refused : Outcome::Left;
        return false;
    }
    // With a maximum of 30, round 30 is still played and round 31 is undecided.
    if (round > _maxRounds) {
        outcome = Outcome::Undecided;
        return false;
    }
    if (_scene.getPlayerAutoMode() != 0) {
        _scene.playerRoundStart();
        return true;
    }
    if (_nextInput >= _inputs.size()) {
        _failedRound = round;
        outcome = Outcome::NoInput;
        return false;
    }
    const Input& input = _inputs[_nextInput++];
    for (const SkillInput& skill : input.skills) {
        // A release that decides the fight ends the round: no move follows.
        if (_scene.executePlayerSkill(skill.unitId, skill.tile)) {
            return true;
        }
    }
    // A unit id of 0, or one not found, plays the round without a move.
    SceneUnit* unit = input.unitId != 0 ? _scene.findEntryBaseById(input.unitId) : nullptr;
    if (unit != nullptr) {
        auto* hero = dynamic_cast<ScenePlayerCharacter*>(unit);
        if (hero == nullptr || !hero->moveAction(input.tile, true)) {
            _failedRound = round;
            outcome = Outcome::BadMove;
            return false;
        }
    }
    _scene.playerRoundStart();
    return true;
}
