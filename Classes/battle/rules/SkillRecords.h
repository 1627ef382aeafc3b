#pragma once
// The records of one skill release: what every effect did to every target,
// computed against one HP snapshot, then shown by the view (action 1010),
// applied to the battle and copied into the round log. Value types: copying
// a record copies its lists.
#include <cstdint>
#include <vector>

#include "BaseActionCmd.h"
#include "BattleTypes.h"
#include "SkillElement.h"

constexpr uint32_t ACTION_TYPE_SKILL_EFFECT = 1010;

// One target entry of one effect: a result per datum of the effect, in data
// order. An entry without unit (an empty tile) has unitId 0.
struct stEffectSingleData {
    CPoint pos;
    uint32_t unitId = 0;
    uint8_t valid = 1;
    std::vector<stSkillEffectData> results;
};

// One effect of the skill: the caster's tiles at release and every target
// entry, those without unit included.
struct stEffectData {
    uint32_t effectId = 0;
    uint32_t casterId = 0;
    PosList casterTiles;
    std::vector<stEffectSingleData> targets;
};

struct stClientSkillEffect : BaseActionCmd {
    stClientSkillEffect() : BaseActionCmd(ACTION_TYPE_SKILL_EFFECT, "stClientSkillEffect") {}
    // A copy to apply and log while the queue owns the original.
    stClientSkillEffect(const stClientSkillEffect& o)
        : BaseActionCmd(o.getType(), o.getName()),
          casterId(o.casterId),
          skillId(o.skillId),
          targetPoint(o.targetPoint),
          extraResults(o.extraResults),
          effects(o.effects) {
        setSceneType(o.getSceneType());
    }
    stClientSkillEffect& operator=(const stClientSkillEffect&) = delete;
    ~stClientSkillEffect() override = default;

    uint32_t casterId = 0;
    uint32_t skillId = 0;
    CPoint targetPoint;
    // Left empty by the skill code; released with the record.
    std::vector<std::vector<stSkillEffectData>> extraResults;
    std::vector<stEffectData> effects;  // in element order; a release into a record appends
};
