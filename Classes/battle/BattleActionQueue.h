#pragma once
// The battle controller's action queue. At push time it splits an attack
// (1002) into the timed steps that play it (1037-1044) and puts the scripts'
// death call (1050) before a death whose unit is shown; it runs those steps
// itself and hands every other type to the base queue.
//
// An attack's steps, each taking its lock for a fixed time of queue time:
// one attacker jumps with its attack shown (1037, 0.45 s), rushes (1038,
// 0.06 s), the strike lands (1039), the attacker rests (1044), the target is
// hurt (1043, 0.3 s) and a pause ends it (1040, 0.3 s). A combined attack
// grows its attack numbers hit by hit (1041, 1037 each), then all rush, rest
// and land, its combo shows (1042; knocked flying: the flight, 0.5 s, and no
// hurt) and a 0.7 s pause ends it. A step whose unit is not shown is skipped,
// but 1037, 1038, 1040 and 1043 keep their locks, so the pace stays.
#include <memory>

#include "GameActionQueue.h"

class BaseUnit;
struct stAttackData;
struct stBattleAttackPrepare;
struct stRushUnit;
struct stBattleDemage;
struct stUnitAttackFinish;
struct stAttackRatio;
struct stBattleMultipleAttack;
struct stHitUnit;
struct stResetUnit;

class BattleActionQueue : public GameActionQueue {
  public:
    explicit BattleActionQueue(BattleControl& control) : GameActionQueue(control) {}
    ~BattleActionQueue() override;

    void HandleActionQueue(BaseActionCmd* cmd) override;
    bool pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override;

    // The split of an attack into its steps, pushed after it.
    void parseAttackAction(const stAttackData& attack);
    void parseSingleTagert(const stAttackData& attack);
    void parseMultipleTagert(const stAttackData& attack);

    void executeAttackAction(const stAttackData& cmd);
    void executeBattleAttackPrepare(const stBattleAttackPrepare& cmd);
    void executeRushUnit(const stRushUnit& cmd);
    void executeAttackDemage(const stBattleDemage& cmd);
    void executeAttackFinishAction(const stUnitAttackFinish& cmd);
    void executeAttackRatio(const stAttackRatio& cmd);
    void executeMultipleAttack(const stBattleMultipleAttack& cmd);
    void executeHitAction(const stHitUnit& cmd);
    void executeResetAction(const stResetUnit& cmd);

  private:
    // The shown unit of an id, or null.
    BaseUnit* unit(uint32_t id) const;
    // LockActionByType now and its timed unlock at once.
    void lockFor(int type, float seconds);
};
