// The innate skill effects of a unit: the damage, resistance and cure sums
// the combat rules ask for, and the passives that cast a skill.
#include <algorithm>
#include <cmath>

#include "GameSceneData.h"
#include "InnateSkillData.h"
#include "SceneUnit.h"
#include "TeamManager.h"

namespace {

// Adds one effect: the per-mille sum goes through a double and back, so
// fractions are lost effect by effect; out-of-range sums clamp.
void addEffect(const InnateSkillEffect& effect, int32_t& sum, int64_t& flat) {
    // Truncation runs at each step. With sum at 10, an effect of 0.6 gives 10.6 and stores 10, and
    // a second 0.6 gives 10 again, where adding both first would give 11.
    const double total = std::trunc(static_cast<double>(sum) + effect.percent);
    // NaN has to be caught before the clamp: fmin and fmax return their other operand for it, so
    // the clamp would turn NaN into 2147483647. Here it resets the sum, dropping what earlier
    // effects added.
    if (std::isnan(total)) {
        sum = 0;
    } else {
        sum = static_cast<int32_t>(std::fmax(std::fmin(total, 2147483647.0), -2147483648.0));
    }
    // Added as unsigned because signed overflow is undefined, while this wraps modulo 2^64. The
    // value is widened with its sign first, so -5 still takes 5 off.
    flat = static_cast<int64_t>(static_cast<uint64_t>(flat) + static_cast<uint64_t>(int64_t{effect.value}));
}

// Adds every effect of the given skills of that kind that `counts` takes.
template <class Counts>
void addSkillEffects(const std::vector<uint32_t>& skills, InnateSkillUnit::Kind kind, Counts&& counts,
                     int32_t& sum, int64_t& flat) {
    InnateSkillData& data = *InnateSkillData::instance();
    // An id listed twice adds its effects twice, as nothing here removes duplicates.
    for (uint32_t id : skills) {
        const InnateSkillUnit* skill = data.findInnateSkillUnit(id);
        if (skill == nullptr || skill->kind != kind) {
            continue;
        }
        for (const InnateSkillEffect& e : skill->effects) {
            if (counts(e)) {
                addEffect(e, sum, flat);
            }
        }
    }
}

}  // namespace

// Joins the three lists in a fixed order and keeps duplicates. The result is a separate vector, so
// a loop over it stays valid even if a skill cast inside that loop changes the lists.
std::vector<uint32_t> SceneUnit::getPassiveSkills() const {
    std::vector<uint32_t> skills = _starSkills;
    skills.insert(skills.end(), _equipSkills.begin(), _equipSkills.end());
    skills.insert(skills.end(), _thirdSkills.begin(), _thirdSkills.end());
    return skills;
}

// Serves for both target and source conditions. A null unit fails each condition, kInnateAnyone
// included, and an unknown condition refuses, so an effect with one never counts.
bool SceneUnit::checkTargetValid(int32_t condition, const SceneUnit* unit) {
    if (unit == nullptr) {
        return false;
    }
    switch (condition) {
        case kInnateMan:
            return unit->getSex() == 1;
        case kInnateWoman:
            return unit->getSex() == 0;
        case kInnateWei:
            return unit->getCountry() == 1;
        case kInnateShu:
            return unit->getCountry() == 3;
        case kInnateWu:
            return unit->getCountry() == 2;
        case kInnateQun:
            return unit->getCountry() == 0;
        case kInnateAnyone:
            return true;
        default:
            return false;
    }
}

// Overwrites both outputs, then sums in two passes: this unit's own skills, then the ring effects
// its team provides. The second pass goes on from the first one's totals, so the clamp in
// addEffect applies to the running sum.
void SceneUnit::getExtraDamageRatio(const SceneUnit* target, int32_t& sum, int64_t& flat) const {
    sum = 0;
    flat = 0;
    addSkillEffects(
        getPassiveSkills(), InnateSkillUnit::kOwn,
        [&](const InnateSkillEffect& e) {
            return e.type == kInnateExtraDamage && checkTargetValid(e.targetCondition, target) &&
                   checkTargetValid(e.sourceCondition, this);
        },
        sum, flat);
    const TeamManager* team = getTeam();
    // Without a team the sums of the unit's own skills stand as the result.
    if (team == nullptr) {
        return;
    }
    for (const auto& [unitId, skills] : team->getPassiveSkills()) {
        const SceneUnit* mate = _scene->findEntryBaseById(unitId);
        // A mate's skills count only while it is found in the scene and not invalid, so its bonus
        // ends with it.
        if (mate == nullptr || mate->isInvalid()) {
            continue;
        }
        addSkillEffects(
            skills, InnateSkillUnit::kTeam,
            [&](const InnateSkillEffect& e) {
                // The source condition is tested on this unit, which deals the damage, and not on
                // the mate that owns the skill.
                return e.type == kInnateRingLightBuff && checkTargetValid(e.targetCondition, target) &&
                       checkTargetValid(e.sourceCondition, this);
            },
            sum, flat);
    }
}

void SceneUnit::getAntiDamageRatio(const SceneUnit* attacker, int32_t& sum, int64_t& flat) const {
    sum = 0;
    flat = 0;
    addSkillEffects(
        getPassiveSkills(), InnateSkillUnit::kOwn,
        [&](const InnateSkillEffect& e) {
            // The first-attack resistance counts only while this unit's own attack count is 0; the
            // attacker's count plays no part.
            const bool counts = e.type == kInnateAntiDamage ||
                                (e.type == kInnateFirstAttackAntiDamage && getAttackCount() == 0);
            return counts && checkTargetValid(e.targetCondition, attacker);
        },
        sum, flat);
}

void SceneUnit::getSkillDamageRatio(const SceneUnit* target, int32_t& sum, int64_t& flat) const {
    sum = 0;
    flat = 0;
    addSkillEffects(
        getPassiveSkills(), InnateSkillUnit::kOwn,
        [&](const InnateSkillEffect& e) {
            return e.type == kInnateSkillDamage && checkTargetValid(e.targetCondition, target);
        },
        sum, flat);
}

void SceneUnit::getAntiSkillDamageRatio(const SceneUnit* attacker, int32_t& sum, int64_t& flat) const {
    sum = 0;
    flat = 0;
    addSkillEffects(
        getPassiveSkills(), InnateSkillUnit::kOwn,
        [&](const InnateSkillEffect& e) {
            return e.type == kInnateAntiSkillDamage && checkTargetValid(e.targetCondition, attacker);
        },
        sum, flat);
}

// Takes no unit and tests no condition, so each cure effect of the unit's own skills counts.
void SceneUnit::getExtraCureRatio(int32_t& sum, int64_t& flat) const {
    sum = 0;
    flat = 0;
    addSkillEffects(
        getPassiveSkills(), InnateSkillUnit::kOwn,
        [](const InnateSkillEffect& e) { return e.type == kInnateCureBuff; }, sum, flat);
}

// Registers the skills that castPassiveSkill later releases, under the same skill id and unit id.
// It has to run before the first kill, wound or death that should trigger one.
void SceneUnit::initPassiveTriggerSkill() {
    if (_scene == nullptr) {
        return;
    }
    // Types other than the player share the NPC manager. castPassiveSkill chooses the same way,
    // and the two must agree or the release would look in the wrong manager.
    CSkillManager& skills =
        _scene->getSkillManager(getType() == kSceneUnitPlayer ? kSceneUnitPlayer : kSceneUnitNpc);
    InnateSkillData& data = *InnateSkillData::instance();
    for (uint32_t id : getPassiveSkills()) {
        const InnateSkillUnit* skill = data.findInnateSkillUnit(id);
        if (skill == nullptr) {
            continue;
        }
        for (const InnateSkillEffect& e : skill->effects) {
            // For these three types the effect's value is a skill id, not flat points.
            if (e.type == kInnateKillCast || e.type == kInnateDeathCast || e.type == kInnateWoundedCast) {
                skills.insertSkillElment(static_cast<uint32_t>(e.value), getId(), SkillElement::kPassive,
                                         getType());
            }
        }
    }
}

// Fires each passive skill id at most once while it is in _castPassives. The mark is by id and not
// by trigger, so a skill with both a kill and a death effect that fired on a kill stays silent on
// death.
void SceneUnit::castPassiveSkill(SceneUnit* /*unit*/, int32_t type) {
    if (_scene == nullptr) {
        return;
    }
    CSkillManager& skills =
        _scene->getSkillManager(getType() == kSceneUnitPlayer ? kSceneUnitPlayer : kSceneUnitNpc);
    InnateSkillData& data = *InnateSkillData::instance();
    for (uint32_t id : getPassiveSkills()) {
        const InnateSkillUnit* skill = data.findInnateSkillUnit(id);
        if (skill == nullptr ||
            std::find(_castPassives.begin(), _castPassives.end(), id) != _castPassives.end()) {
            continue;
        }
        // Marked before its skills run: a skill that wounds or kills again
        // within this cast must not fire the same passive once more.
        bool fired = false;
        // A copy, so the loop doesn't depend on the skill table staying unchanged while
        // releaseSkill runs.
        const std::vector<InnateSkillEffect> effects = skill->effects;
        for (const InnateSkillEffect& e : effects) {
            if (e.type != type) {
                continue;
            }
            // Marked at the first matching effect only, so a skill without an effect for this
            // trigger stays free for another one. Further matching effects of the same skill are
            // still released in this cast.
            if (!fired) {
                _castPassives.push_back(id);
                fired = true;
            }
            // Released with no target unit and the tile (-1, -1); the victim or attacker given to
            // the caller isn't passed on.
            skills.releaseSkill(static_cast<uint32_t>(e.value), getId(), nullptr, CPoint(-1, -1), false);
        }
    }
}

void SceneUnit::killCast(SceneUnit* victim) {
    castPassiveSkill(victim, kInnateKillCast);
}

void SceneUnit::hurtCast(SceneUnit* attacker) {
    castPassiveSkill(attacker, kInnateWoundedCast);
}

void SceneUnit::deadCast(SceneUnit* killer) {
    castPassiveSkill(killer, kInnateDeathCast);
}
