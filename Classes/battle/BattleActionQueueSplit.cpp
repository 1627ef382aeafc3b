// The split of an attack into its steps, at push time: each step goes
// through the queue's own push, so it follows the attack and the steps
// before it.
#include <algorithm>

#include "BaseUnit.h"
#include "BattleActionQueue.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleStepRecords.h"
#include "NumberCast.h"

namespace {

constexpr float kSingleFinishSeconds = 0.3f;
constexpr float kMultipleFinishSeconds = 0.7f;
// These two unit types stand for the enemies' side in parseAttackAction; a target of another type
// adds nothing to the combo count.
constexpr int kEnemyView = 2;
constexpr int kBossView = 3;

// An attack value grown by a ratio, truncated to whole points; a product past
// the unsigned range shows its bound.
uint32_t scaled(uint32_t attack, float ratio) {
    // The product is taken in float: 33 at ratio 1.5 is 49.5 and shows as 49. A float holds whole
    // numbers exactly only up to 16777216, so larger attacks may be rounded before they are
    // scaled.
    return Zov::truncatedTo<uint32_t>(static_cast<float>(attack) * ratio);
}

}  // namespace

// Chooses the split by the number of strikes: none pushes no step, one takes the short sequence,
// two or more the combined one. Without a scene nothing is split, even a single strike.
void BattleActionQueue::parseAttackAction(const stAttackData& attack) {
    BattleScene* scene = control().getBattleScene();
    if (scene == nullptr || attack.m_dataArray.empty()) {
        return;
    }
    if (attack.m_dataArray.size() == 1) {
        parseSingleTagert(attack);
        return;
    }
    // Combined attacks on the enemies' side feed the scripts' combo statistics.
    if (BaseUnit* target = scene->getBaseUnitByID(attack.m_dataArray.front().m_enemyID)) {
        // The side is judged by the first strike's target. What is added is the number of strikes,
        // not of attackers: three strikes by two attackers add 3. A target without a shown unit
        // adds nothing, yet the attack is still split.
        if (target->getUnitType() == kEnemyView || target->getUnitType() == kBossView) {
            control().addComboCount(static_cast<int>(attack.m_dataArray.size()));
        }
    }
    parseMultipleTagert(attack);
}

// Needs at least one strike, since front() on an empty list is undefined; parseAttackAction sees
// to that.
void BattleActionQueue::parseSingleTagert(const stAttackData& attack) {
    const stAttackSingleData& strike = attack.m_dataArray.front();

    std::unique_ptr<stBattleAttackPrepare> prepare = stBattleAttackPrepare::create();
    prepare->unitId = strike.m_selfID;
    prepare->attack = strike.m_attack;
    prepare->showNumber = 1;
    pushActionCmd(std::move(prepare));

    std::unique_ptr<stRushUnit> rush = stRushUnit::create();
    // The stored direction is the recorded one plus one, so 0 becomes 1; parseMultipleTagert
    // stores it the same way.
    rush->units[strike.m_selfID] = strike.m_direction + 1;
    rush->targetId = attack.m_id;
    pushActionCmd(std::move(rush));

    std::unique_ptr<stBattleDemage> damage = stBattleDemage::create();
    damage->strikes.push_back(strike);
    pushActionCmd(std::move(damage));

    std::unique_ptr<stResetUnit> reset = stResetUnit::create();
    reset->units.push_back(strike.m_selfID);
    pushActionCmd(std::move(reset));

    std::unique_ptr<stHitUnit> hit = stHitUnit::create();
    hit->unitId = strike.m_enemyID;
    pushActionCmd(std::move(hit));

    std::unique_ptr<stUnitAttackFinish> finish = stUnitAttackFinish::create();
    finish->delay = kSingleFinishSeconds;
    finish->unitId = strike.m_selfID;
    pushActionCmd(std::move(finish));
}

void BattleActionQueue::parseMultipleTagert(const stAttackData& attack) {
    const std::vector<stAttackSingleData>& strikes = attack.m_dataArray;
    // One attacker per run of its consecutive strikes; the target is the one
    // of the last run's first strike.
    std::vector<uint32_t> attackers;
    // These point into the attack's own list and are read between the pushes below, so the attack
    // must stay alive and unchanged until the last ratio step is built.
    std::vector<const stAttackSingleData*> runStarts;
    uint32_t targetId = 0;
    for (size_t i = 0; i < strikes.size(); ++i) {
        // Only neighbours are compared: attackers 7, 7, 9 give the runs 7 and 9, while 7, 9, 7
        // give three runs and list 7 twice. Each new run overwrites targetId, so the last one
        // decides it.
        if (i == 0 || strikes[i].m_selfID != strikes[i - 1].m_selfID) {
            attackers.push_back(strikes[i].m_selfID);
            runStarts.push_back(&strikes[i]);
            targetId = strikes[i].m_enemyID;
        }
    }

    std::map<uint32_t, uint32_t> rushes;  // attacker -> direction, the first one recorded
    // The cap keeps strikes[i] in range: 5 ratios for 3 strikes give 3 hits. With no ratios the
    // loop pushes nothing, but the rush, rest, damage, combo and pause still follow.
    const size_t hits = std::min<size_t>(attack.m_attackRatioCount, strikes.size());
    float lastRatio = 1.0f;
    for (size_t i = 0; i < hits; ++i) {
        const stAttackSingleData& strike = strikes[i];
        std::unique_ptr<stAttackRatio> ratio = stAttackRatio::create();
        ratio->ratio = strike.m_combRatio;
        ratio->unitId = targetId;
        // Every hit lists all runs, not just the one striking, so all numbers grow together. Both
        // ends are scaled from the base attack, so truncation does not add up: attack 100 with
        // ratios 1.25 and 1.5 goes 100 to 125, then 125 to 150.
        for (const stAttackSingleData* first : runStarts) {
            ratio->items.push_back(stAttackRatio::Item{first->m_selfID, scaled(first->m_attack, lastRatio),
                                                       scaled(first->m_attack, strike.m_combRatio)});
        }
        lastRatio = strike.m_combRatio;
        pushActionCmd(std::move(ratio));

        // emplace ignores an attacker already present, which keeps its first direction. An
        // attacker whose strikes all lie past the capped hits gets no entry here, though it is
        // still in attackers.
        rushes.emplace(strike.m_selfID, strike.m_direction + 1);

        std::unique_ptr<stBattleAttackPrepare> prepare = stBattleAttackPrepare::create();
        prepare->unitId = strike.m_selfID;
        prepare->attack = strike.m_attack;
        // The ratio step just pushed carries the numbers, so this jump shows none; the single
        // attack sets 1.
        prepare->showNumber = 0;
        pushActionCmd(std::move(prepare));
    }

    std::unique_ptr<stRushUnit> rush = stRushUnit::create();
    rush->units = rushes;
    rush->targetId = targetId;
    pushActionCmd(std::move(rush));

    std::unique_ptr<stResetUnit> reset = stResetUnit::create();
    reset->units = attackers;
    pushActionCmd(std::move(reset));

    std::unique_ptr<stBattleDemage> damage = stBattleDemage::create();
    // The whole list goes in, strikes past the capped hits included, so the results do not depend
    // on how many ratio steps were pushed.
    damage->strikes = strikes;
    pushActionCmd(std::move(damage));

    std::unique_ptr<stBattleMultipleAttack> combo = stBattleMultipleAttack::create();
    // This is the recorded count, not the capped one, so it can exceed the number of ratio steps.
    combo->hitCount = attack.m_attackRatioCount;
    combo->totalTimes = attack.m_combCount;
    combo->targetId = targetId;
    combo->knockX = attack.m_offsetx;
    combo->knockY = attack.m_offsety;
    combo->knockFlying = attack.m_jifei ? 1 : 0;
    combo->attackers = attackers;
    pushActionCmd(std::move(combo));

    if (!attack.m_jifei) {
        std::unique_ptr<stHitUnit> hit = stHitUnit::create();
        hit->unitId = targetId;
        pushActionCmd(std::move(hit));
    }

    std::unique_ptr<stUnitAttackFinish> finish = stUnitAttackFinish::create();
    finish->delay = kMultipleFinishSeconds;
    // The closing pause names the target here, but the attacker in parseSingleTagert.
    finish->unitId = targetId;
    pushActionCmd(std::move(finish));
}
