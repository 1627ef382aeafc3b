// The battle AI: which order a side plays by, the one move of an automatic
// round, the scores of a candidate position (a simulated joint attack of both
// sides, drawing nothing) and the automatic skills with their warnings.
#include <algorithm>

#include "GameScene.h"
#include "NumberCast.h"
#include "RoundRecords.h"
#include "ScenePlayerCharacter.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "unitdata.pb.h"

// Decides whether the side fights or stays. Outside PvP and chibi battles the scan is never
// reached. Within them the NPC side stays until one of its units is hurt or has a foe next to it.
// _aiFlag then latches: this method never clears it, so later calls answer 1 without scanning.
uint32_t GameScene::getAiID(uint32_t side) {
    if (side == kSceneUnitPlayer) {
        return 1;
    }
    if (!getIsPvp() && !getIsChibi()) {
        battleLog("非pvp，直接行动");
        return 1;
    }
    if (_aiFlag) {
        return 1;
    }
    for (const auto& [id, unit] : getEntryMap()) {
        if (unit->isInvalid() || unit->getType() != side) {
            continue;
        }
        // Covers the 3x3 block around the unit, diagonals included: a unit at (4,4) looks at (3,3)
        // to (5,5).
        for (int32_t dx = -1; dx <= 1; ++dx) {
            for (int32_t dy = -1; dy <= 1; ++dy) {
                const CPoint base = unit->getPos();
                const CPoint tile(base.x + dx, base.y + dy);
                const SceneUnit* other = findEntryBaseByPos(tile);
                if (other != nullptr && !unit->isFriend(other)) {
                    battleLog("查找到周围玩家,x:%d,y:%d,%u", tile.x, tile.y, getTag(tile));
                    unit->debugMsg();
                    other->debugMsg();
                    _aiFlag = true;
                    return 1;
                }
                // Does not depend on the tile, so a hurt unit wakes the side even with no foe near
                // it.
                if (unit->getHurt()) {
                    battleLog("单位受伤反击");
                    unit->debugMsg();
                    _aiFlag = true;
                    return 1;
                }
            }
        }
    }
    battleLog("原地停留，不行动");
    return 3;
}

// Gathers at most one candidate per living unit of the side and then moves a single unit, however
// many could move.
void GameScene::autoMove(uint32_t side) {
    std::vector<SceneEntryAiPosInfo> candidates;
    loopUnits([&](SceneUnit* unit) {
        if (!unit->isInvalid() && unit->getType() == side) {
            SceneEntryAiPosInfo info;
            if (unit->selectWalkPos(info)) {
                candidates.push_back(std::move(info));
            }
        }
        return true;
    });
    // Asked even when nobody can move: it wakes the NPC side of a PvP battle
    // and writes the round's line.
    const uint32_t aiId = getAiID(side);
    if (candidates.empty()) {
        battleLog("空的可移动集合");
        return;
    }
    // A scan, not a sort: the stay order is no strict weak ordering, and the
    // scan gives the highest unit id's stay candidate.
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i) {
        // A later candidate replaces the best one only when sortPosInfo puts it ahead under this
        // aiId, so the aiId from getAiID changes which unit moves.
        if (SceneEntryAi::sortPosInfo(candidates[i], candidates[best], aiId)) {
            best = i;
        }
    }
    const SceneEntryAiPosInfo& chosen = candidates[best];
    SceneUnit* unit = findEntryBaseById(chosen.unitId);
    // A candidate may carry no tiles. Stopping here also keeps the front() call below from reading
    // an empty list.
    if (unit == nullptr || chosen.tiles.empty()) {
        return;
    }
    if (unit->getType() == kSceneUnitNpc) {
        // An NPC is given the whole tile list, while a hero gets just the first tile.
        unit->moveEntry(chosen.tiles, true, true);
    } else if (auto* hero = dynamic_cast<ScenePlayerCharacter*>(unit)) {
        hero->moveAction(chosen.tiles.front(), true);
    }
}

// Scores the unit's situation with everyone where they stand at the call. The first pass takes the
// unit's friends as targets and adds up damage taken, the second takes its foes and adds up damage
// dealt. Both passes add to info, so the caller must hand in a fresh one, as autoMove does.
bool GameScene::getEntryposAi(SceneUnit* unit, SceneEntryAiPosInfo& info) {
    std::vector<uint32_t> killed;
    const auto isKilled = [&killed](uint32_t id) {
        return std::find(killed.begin(), killed.end(), id) != killed.end();
    };
    for (int pass = 0; pass < 2; ++pass) {
        const bool friends = pass == 0;
        for (const auto& [id, target] : getEntryMap()) {
            if (target->isInvalid() || isKilled(id) || unit->isFriend(target) != friends) {
                continue;
            }
            std::vector<SceneUnit*> attackers;
            if (!getEntryAttackList(target, attackers)) {
                continue;
            }
            // Set when the unit itself is among the strikers of at least one target, and never
            // reset here.
            if (std::find(attackers.begin(), attackers.end(), unit) != attackers.end()) {
                info.canAttack = 1;
            }
            if (!calcAttackEntryData(attackers, target, info, friends)) {
                killed.push_back(id);
            }
        }
    }
    return true;
}

uint64_t GameScene::addLossScore(uint64_t lossScore, uint64_t hp, float weight, uint64_t maxHp) {
    // A 32-bit float holds 24 significant bits, so regrouping these steps can change the score.
    // With lossScore 0, hp 5000, weight 1 and maxHp 20000 the steps give 5000, 50000000, 2500 and
    // the result 2500. maxHp must not be 0, which the caller ensures.
    const float product = static_cast<float>(hp) * weight;
    const float scaled = product * 10000.0f;
    const float share = scaled / static_cast<float>(maxHp);
    const float sum = static_cast<float>(lossScore) + share;
    // A weight from the table may be negative, NaN or huge: the plain cast
    // would be undefined there and differ between processors.
    return Zov::truncatedTo<uint64_t>(sum);
}

bool GameScene::calcAttackEntryData(const std::vector<SceneUnit*>& attackers, SceneUnit* target,
                                    SceneEntryAiPosInfo& info, bool targetIsFriend) const {
    // The strikes are taken off this local copy, so the target's real HP stays as it is.
    uint64_t hp = target->getCurrentHp();
    // Keeps the divisions below defined for a target whose maximum HP is 0.
    const uint64_t maxHp = std::max<uint64_t>(target->getMaxHp(), 1);
    const float weight = tbx::unitdata(target->getBaseId()).selfprotectweight();
    uint32_t total = 0;
    for (const SceneUnit* attacker : attackers) {
        std::map<int32_t, CombPos> strikes;
        attacker->getInRangePos(target, strikes);
        for (size_t s = 0; s < strikes.size(); ++s) {
            // Runs on across attackers and strikes, so later strikes earn a larger combo. With
            // attack time 1 and extra ratio 0, the first strike has total 1, bonus 0 and combo
            // 1000; the second has total 2, bonus 500 and combo 1500.
            total += static_cast<uint32_t>(attacker->getAttackTime());
            // Signed 32-bit arithmetic with its wrap, as the verifier's.
            const uint32_t bonus = total > 1 ? 250u * total : 0u;
            const auto factor = static_cast<uint32_t>(1000 + int64_t{target->getCombExtraRatio()});
            // The multiplication wraps as unsigned and is then read as signed. With extra ratio 0
            // it turns negative from total 8590 on (250 x 8590 x 1000 exceeds 2147483647), and the
            // floor of 1000 below catches the negative combo.
            const auto product = static_cast<int32_t>(factor * bonus);
            int32_t combo = static_cast<int32_t>(static_cast<uint32_t>(product / 1000) + 1000u);
            combo = std::max(combo, 1000);
            int32_t extraRatio = 0;
            int64_t extraValue = 0;
            int32_t antiRatio = 0;
            int64_t antiValue = 0;
            attacker->getExtraDamageRatio(target, extraRatio, extraValue);
            target->getAntiDamageRatio(attacker, antiRatio, antiValue);
            // Critical is fixed at false and the element factor at 1000, so the forecast is made
            // of plain hits and depends on no roll.
            const uint64_t damage = calcHurtValue(
                false, combo, 1000, attacker->getAttack(), target->getDef(), attacker->getAttackTime(),
                static_cast<int32_t>(attacker->getExtraDamage()), extraRatio, extraValue, antiRatio);
            // Damage equal to the HP left counts as a kill. The lethal strike scores only that HP,
            // so overkill adds nothing, and the remaining attackers are not simulated.
            if (damage >= hp) {
                if (targetIsFriend) {
                    info.damageTaken = addLossScore(info.damageTaken, hp, weight, maxHp);
                } else {
                    // Weighs a kill by the victim's strength: attack 100, attack time 2, defence
                    // 50 and maximum HP 1000 add (200 + 50) x 1000 = 250000.
                    info.killValue +=
                        (target->getAttack() *
                             static_cast<uint64_t>(static_cast<int64_t>(target->getAttackTime())) +
                         target->getDef()) *
                        target->getMaxHp();
                    info.damageDealt += hp * 10000000 / maxHp;
                }
                return false;
            }
            hp -= damage;
            if (targetIsFriend) {
                info.damageTaken = addLossScore(info.damageTaken, damage, weight, maxHp);
            } else {
                // Integer share of maximum HP in ten-millionths: 5000 of 20000 adds 2500000. The
                // friend's score uses a factor of 10000 instead, so the two sums are on different
                // scales.
                info.damageDealt += damage * 10000000 / maxHp;
            }
        }
    }
    return true;
}

void GameScene::autoReleaseSkill(SceneUnit* unit) {
    if (unit == nullptr || unit->isInvalid() || unit->getIsBoss()) {
        return;
    }
    CSkillManager& manager =
        getSkillManager(unit->getType() == kSceneUnitPlayer ? kSceneUnitPlayer : kSceneUnitNpc);
    const SkillElement* element = manager.findActiveSkillElement(unit->getId());
    if (element == nullptr || int64_t{unit->getEnergyPoint()} < int64_t{element->angerCost}) {
        return;
    }
    // Stays (0, 0) for a skill that is not aimed, because selectAutoReleasePos writes the point
    // only for aimed ones.
    CPoint point(0, 0);
    if (!selectAutoReleasePos(unit, element, &manager, point)) {
        return;
    }
    const uint32_t skillId = element->skillId;
    auto show = std::make_unique<stClientShowSkillEffect>();
    // The show effect is filled and queued before the real release below, so it is built while the
    // skill has not yet changed any unit.
    manager.releaseSkill(skillId, unit->getId(), &show->effect, point, true);
    pushActionCmd(std::move(show));
    // The player side goes through releasePlayerSkill so that the release is kept in the round's
    // action for the replay; the NPC side releases directly.
    if (unit->getType() == kSceneUnitPlayer) {
        releasePlayerSkill(unit->getId(), skillId, point);
    } else {
        manager.releaseSkill(skillId, unit->getId(), point);
    }
}

bool GameScene::selectAutoReleasePos(SceneUnit* unit, const SkillElement* element, CSkillManager* manager,
                                     CPoint& point) {
    if (unit == nullptr || element == nullptr || manager == nullptr) {
        return false;
    }
    bool aimed = false;
    // One effect with center 2 is enough to make the whole skill aimed.
    for (const SkillEffect& effect : element->effects) {
        aimed = aimed || effect.center == 2;
    }
    CSkillManager::_stPosEntryMap entries;
    if (!aimed) {
        return manager->getEffectEntryMap(element->skillId, unit->getId(), entries, CPoint(-1, -1));
    }
    point = CPoint(-1, -1);
    size_t best = 0;
    // Tries each tile of the grid as the centre and keeps the one with the most affected entries.
    for (uint32_t x = 0; x < getWidth(); ++x) {
        for (uint32_t y = 0; y < getHeight(); ++y) {
            const CPoint centre(static_cast<int32_t>(x), static_cast<int32_t>(y));
            entries.clear();
            manager->getEffectEntryMap(element->skillId, unit->getId(), entries, centre);
            size_t count = 0;
            for (const auto& [effectId, list] : entries) {
                for (const CSkillManager::_stPosEntry& e : list) {
                    // Counts entries, not distinct units: three units affected by two effects each
                    // count as 6.
                    if (e.unit != nullptr && e.affected) {
                        ++count;
                    }
                }
            }
            // Strictly greater, so a tie keeps the earlier tile, the one with the lower x and then
            // the lower y. If no tile affects a unit, the point stays (-1, -1) and the answer is
            // false.
            if (count > best) {
                best = count;
                point = centre;
            }
        }
    }
    return best > 0;
}

// Queues at most one warning per call, for the first non-boss unit off the player side whose
// energy equals its skill's cost and whose skill has an effect area.
void GameScene::showWarningSkillArea() {
    CSkillManager& manager = getSkillManager(kSceneUnitNpc);
    for (const auto& [id, unit] : getEntryMap()) {
        if (unit->isInvalid() || unit->getIsBoss() || unit->getType() == kSceneUnitPlayer) {
            continue;
        }
        const SkillElement* element = manager.findActiveSkillElement(id);
        if (element == nullptr || int64_t{unit->getEnergyPoint()} != int64_t{element->angerCost}) {
            continue;
        }
        CSkillManager::_stPosEntryMap entries;
        if (!manager.getEffectEntryMap(element->skillId, id, entries, CPoint(-1, -1))) {
            continue;
        }
        auto warning = std::make_unique<stClientSkillAreaWarning>();
        manager.releaseSkill(element->skillId, id, &warning->effect, CPoint(-1, -1), true);
        pushActionCmd(std::move(warning));
        return;
    }
}

// Works for either side and takes the skill from the caller, without looking at energy. It only
// fills and queues the warning; no real release follows here.
void GameScene::bossSkillWarning(uint32_t skillId, uint32_t unitId, const CPoint& point) {
    SceneUnit* unit = findEntryBaseById(unitId);
    if (unit == nullptr) {
        return;
    }
    CSkillManager& manager =
        getSkillManager(unit->getType() == kSceneUnitNpc ? kSceneUnitNpc : kSceneUnitPlayer);
    auto warning = std::make_unique<stSkillWarning>();
    manager.releaseSkill(skillId, unitId, &warning->effect, point, true);
    pushActionCmd(std::move(warning));
}
