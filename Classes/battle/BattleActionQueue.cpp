/*
 * Takes battle records into the action queue and, when their turn comes, turns each into calls on
 * the unit views. An attack record is stored first and then parsed into the steps that follow it,
 * from prepare and rush through damage to the reset. Steps that need time on screen lock their own
 * action type and schedule its unlock, which paces the queue; types that aren't handled here go to
 * GameActionQueue. Views are looked up by id at the moment of use and not kept, because a unit may
 * have died in between.
 */
#include "BattleActionQueue.h"

#include "BaseUnit.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleStepRecords.h"
#include "engine/core/EngineLog.h"

namespace {

constexpr float kPrepareSeconds = 0.45f;
constexpr float kRushSeconds = 0.06f;
constexpr float kKnockFlyingSeconds = 0.5f;
constexpr float kHurtSeconds = 0.3f;
constexpr float kKnockDistance = 160.0f;  // one base cell

}  // namespace

BattleActionQueue::~BattleActionQueue() = default;

// Returns null when there is no scene, so a caller's one null test covers both a missing scene and
// a missing view.
BaseUnit* BattleActionQueue::unit(uint32_t id) const {
    BattleScene* scene = control().getBattleScene();
    return scene != nullptr ? scene->getBaseUnitByID(id) : nullptr;
}

// Pairs the lock with its timed release, so no step can take one and forget the other.
void BattleActionQueue::lockFor(int type, float seconds) {
    LockActionByType(type);
    delayUnLockActionByType(type, seconds);
}

// Returns false for a null record, with no battle or scene, or while pushing is locked; a refused
// record is destroyed, since the queue was handed its ownership. The reference in the attack case
// is taken before the move and stays valid, because moving a unique_ptr doesn't move the object it
// points to.
bool BattleActionQueue::pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) {
    if (!cmd || !hasBattleAndScene() || getLockPush()) {
        return false;
    }
    switch (cmd->getType()) {
        case ACTION_TYPE_ATTACK: {
            const auto& attack = static_cast<const stAttackData&>(*cmd);
            append(std::move(cmd));
            // The record is kept by the queue until it has run; its steps follow it.
            parseAttackAction(attack);
            return true;
        }
        case ACTION_TYPE_DEAD: {
            const auto& dead = static_cast<const stDeadData&>(*cmd);
            // The script call is queued ahead of the death record, and the base id is copied now,
            // while the view can still be found. If the view is already gone, only the death
            // record is queued.
            if (BaseUnit* view = unit(dead.unitId)) {
                std::unique_ptr<stDeadLuaCall> call = stDeadLuaCall::create();
                call->baseUnitId = static_cast<uint32_t>(view->getBaseUnitId());
                append(std::move(call));
            }
            append(std::move(cmd));
            return true;
        }
        default:
            return GameActionQueue::pushActionCmd(std::move(cmd));
    }
}

void BattleActionQueue::HandleActionQueue(BaseActionCmd* cmd) {
    if (cmd == nullptr) {
        return;
    }
    const uint32_t type = cmd->getType();
    // The range test relies on the step types from ATTACK_PREPARE to RESET_UNIT being consecutive
    // values. A type added inside that range without a case below does nothing and never reaches
    // the base class.
    const bool own =
        type == ACTION_TYPE_ATTACK || (type >= ACTION_TYPE_ATTACK_PREPARE && type <= ACTION_TYPE_RESET_UNIT);
    if (!own) {
        GameActionQueue::HandleActionQueue(cmd);
        return;
    }
    engine::EngineLog::log("ActionQueue:%s", cmd->getName().c_str());
    switch (type) {
        case ACTION_TYPE_ATTACK:
            executeAttackAction(static_cast<const stAttackData&>(*cmd));
            break;
        case ACTION_TYPE_ATTACK_PREPARE:
            executeBattleAttackPrepare(static_cast<const stBattleAttackPrepare&>(*cmd));
            break;
        case ACTION_TYPE_ATTACK_RUSH:
            executeRushUnit(static_cast<const stRushUnit&>(*cmd));
            break;
        case ACTION_TYPE_BATTLE_DEMAGE:
            executeAttackDemage(static_cast<const stBattleDemage&>(*cmd));
            break;
        case ACTION_TYPE_UNIT_ATTACK_FINISH:
            executeAttackFinishAction(static_cast<const stUnitAttackFinish&>(*cmd));
            break;
        case ACTION_TYPE_ATTACK_RATIO:
            executeAttackRatio(static_cast<const stAttackRatio&>(*cmd));
            break;
        case ACTION_TYPE_BATTLE_MULTIPLE_ATTACK:
            executeMultipleAttack(static_cast<const stBattleMultipleAttack&>(*cmd));
            break;
        case ACTION_TYPE_HIT_UNIT:
            executeHitAction(static_cast<const stHitUnit&>(*cmd));
            break;
        case ACTION_TYPE_RESET_UNIT:
            executeResetAction(static_cast<const stResetUnit&>(*cmd));
            break;
        default:
            break;
    }
}

void BattleActionQueue::executeAttackAction(const stAttackData& /*cmd*/) {
    if (BattleScene* scene = control().getBattleScene()) {
        scene->hidenComboInfo();
    }
}

void BattleActionQueue::executeBattleAttackPrepare(const stBattleAttackPrepare& cmd) {
    // The lock comes before the lookup, so the step takes its 0.45 seconds even if the attacker
    // has no view.
    lockFor(ACTION_TYPE_ATTACK_PREPARE, kPrepareSeconds);
    if (BaseUnit* attacker = unit(cmd.unitId)) {
        attacker->jump();
        if (cmd.showNumber != 0) {
            attacker->showAttack(cmd.attack);
        }
    }
}

void BattleActionQueue::executeRushUnit(const stRushUnit& cmd) {
    lockFor(ACTION_TYPE_ATTACK_RUSH, kRushSeconds);
    // One lock of 0.06 seconds covers the whole rush, as all the attackers start together.
    for (const auto& [id, direction] : cmd.units) {
        if (BaseUnit* attacker = unit(id)) {
            attacker->attack(static_cast<int>(direction));
        }
    }
}

void BattleActionQueue::executeAttackDemage(const stBattleDemage& cmd) {
    for (const stAttackSingleData& strike : cmd.strikes) {
        if (BaseUnit* target = unit(strike.m_enemyID)) {
            target->demage(strike);
        }
    }
    if (cmd.strikes.empty()) {
        return;
    }
    // The strikes are treated as one target's: the first names the unit and the last holds its
    // final blood. With 700 left after the first strike and 400 after the second, the bar is set
    // once, to 400.
    if (BaseUnit* target = unit(cmd.strikes.front().m_enemyID)) {
        target->setUnitBlood(cmd.strikes.back().m_leftHp);
        target->showAttackLight();
    }
}

void BattleActionQueue::executeAttackFinishAction(const stUnitAttackFinish& cmd) {
    // A pure pause: nothing is drawn, and the record itself says how long the queue waits.
    lockFor(ACTION_TYPE_UNIT_ATTACK_FINISH, cmd.delay);
}

void BattleActionQueue::executeAttackRatio(const stAttackRatio& cmd) {
    for (const stAttackRatio::Item& item : cmd.items) {
        if (BaseUnit* attacker = unit(item.attackerId)) {
            attacker->showAttackRatio(item.oldValue, item.newValue, cmd.ratio);
        }
    }
    if (BaseUnit* target = unit(cmd.unitId)) {
        target->showRatio(cmd.ratio);
    }
}

void BattleActionQueue::executeMultipleAttack(const stBattleMultipleAttack& cmd) {
    if (BaseUnit* target = unit(cmd.targetId)) {
        target->hideRatio();
        target->showMultipleCombo(cmd.totalTimes, cmd.hitCount);
        if (cmd.knockFlying != 0) {
            // Neither part of the direction may become zero, as the flight finds no wall without a
            // horizontal part. The record's y is negated: (1, 1) becomes (160, -160), and (0, 0)
            // gives the same through the defaults.
            const float x = cmd.knockX != 0 ? static_cast<float>(cmd.knockX) : 1.0f;
            const float y = cmd.knockY != 0 ? -static_cast<float>(cmd.knockY) : -1.0f;
            target->death(true, engine::Vec2(x * kKnockDistance, y * kKnockDistance));
            // This lock of 0.5 seconds stands beside the one death takes under ACTION_TYPE_DEAD,
            // and each is released on its own.
            lockFor(ACTION_TYPE_BATTLE_MULTIPLE_ATTACK, kKnockFlyingSeconds);
        }
    }
    for (uint32_t id : cmd.attackers) {
        if (BaseUnit* attacker = unit(id)) {
            attacker->hideFire();
            attacker->hideAttackRatio();
        }
    }
}

void BattleActionQueue::executeHitAction(const stHitUnit& cmd) {
    lockFor(ACTION_TYPE_HIT_UNIT, kHurtSeconds);
    if (BaseUnit* target = unit(cmd.unitId)) {
        target->hurt();
    }
}

void BattleActionQueue::executeResetAction(const stResetUnit& cmd) {
    // Clears the same marks as a finished multiple attack and also puts the body's scale back. No
    // lock is taken.
    for (uint32_t id : cmd.units) {
        if (BaseUnit* attacker = unit(id)) {
            attacker->hideFire();
            attacker->hideAttackRatio();
            attacker->bodyScaleNormal();
        }
    }
}
