#pragma once
// Plays a battle without a view: it takes the records the battle pushes, in
// push order, and answers those the view would answer (the area change, the
// ends of the player's and the NPC round, the revive offer), with automatic
// play or with scripted player inputs. The replay runs on it too.
#include <cstdint>
#include <memory>
#include <vector>

#include "ActionSink.h"
#include "BaseActionCmd.h"
#include "BattleTypes.h"

class GameScene;

class HeadlessBattleDriver : public ActionSink {
  public:
    // One skill release of the player: the unit and the aimed tile.
    struct SkillInput {
        uint32_t unitId = 0;
        CPoint tile;
    };
    // One round of the player: skill releases, then the move of one unit
    // (unit 0 or a unit no longer there: the round is played without a move).
    struct Input {
        std::vector<SkillInput> skills;
        uint32_t unitId = 0;
        CPoint tile;
    };
    enum class Outcome {
        Won,
        Lost,
        Left,       // left at the round asked for
        Undecided,  // no end after the round limit
        Refused,    // the result could not be sent (1034)
        NoInput,    // the scripted inputs ran out
        BadMove,    // a scripted move the rules refused
        Stalled,    // nothing to answer and no player turn
    };

    // Becomes the battle's action sink. Not owned; the battle outlives it.
    explicit HeadlessBattleDriver(GameScene& scene);
    ~HeadlessBattleDriver() override;

    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override;

    void setInputs(std::vector<Input> inputs) { _inputs = std::move(inputs); }
    // Answers to the revive offers, in order; an offer past the list is
    // declined.
    void setReviveAnswers(std::vector<bool> answers) { _reviveAnswers = std::move(answers); }
    // Leaves the battle when the player's turn of round k comes (0: never).
    void setLeaveAtRound(uint32_t round) { _leaveAt = round; }
    void setMaxRounds(uint32_t rounds) { _maxRounds = rounds; }
    // Keep the records after they were answered (the default); a replay
    // drops them.
    void setKeepRecords(bool keep) { _keep = keep; }

    // Plays until the battle ends or cannot go on.
    Outcome run();

    // The round whose input was refused or missing (BadMove, NoInput).
    uint32_t failedRound() const { return _failedRound; }
    size_t inputsUsed() const { return _nextInput; }
    // The revives the battle offered, each taking the next answer.
    uint32_t revivesOffered() const { return static_cast<uint32_t>(_nextRevive); }
    const std::vector<std::unique_ptr<BaseActionCmd>>& records() const { return _records; }

    static constexpr uint32_t kMaxRounds = 500;

  private:
    // One turn of the player; false with the outcome set when it ends the run.
    bool playerTurn(Outcome& outcome);

    GameScene& _scene;
    std::vector<std::unique_ptr<BaseActionCmd>> _records;
    size_t _cursor = 0;
    std::vector<Input> _inputs;
    size_t _nextInput = 0;
    std::vector<bool> _reviveAnswers;
    size_t _nextRevive = 0;
    uint32_t _leaveAt = 0;
    uint32_t _maxRounds = kMaxRounds;
    uint32_t _failedRound = 0;
    bool _keep = true;
};
