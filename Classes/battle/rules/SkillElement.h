#pragma once
// One skill of one unit as the battle uses it: the `skillbody` row with one
// effect per `skilleffect` row named in its `effect` column. Built by
// CSkillManager::insertSkillElment.
#include <cstdint>
#include <string>
#include <vector>

#include "BattleTypes.h"

// One entry of a skill effect's JSON `effect` column (or a buff built from a
// `buffdata` row): the type and six parameters, 0 when unset. Percent values
// are per mille; flat HP values whole points.
struct SkillEffectData {
    enum Type : uint32_t {
        kDamage = 1,   // percent, value, lostPercent, leftPercent, times
        kRecover = 2,  // percent, value, lostPercent, leftPercent, atkpercent
        kBuff = 3,     // buff id, buff effect type, percent, value, rounds, extra
        kPush = 4,
        kClean = 5,      // buff class, number of buffs
        kGetAnger = 6,   // value
        kLoseAnger = 7,  // value
        kSummon = 8,     // unitdata id
    };
    uint32_t type = 0;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
    int32_t param4 = 0;
    int32_t param5 = 0;
    int32_t param6 = 0;

    bool operator==(const SkillEffectData& o) const {
        return type == o.type && param1 == o.param1 && param2 == o.param2 && param3 == o.param3 &&
               param4 == o.param4 && param5 == o.param5 && param6 == o.param6;
    }
};

// One effect of a skill computed on one target: the data type, six payload
// slots (slots 1-2 and 3-4 also form two 64-bit values, low half first) and
// the buff groups of a clean result.
struct stSkillEffectData {
    uint32_t type = 0;
    uint32_t slots[7] = {};  // slots[1]..slots[6]; slots[0] unused
    std::vector<uint32_t> buffGroups;

    // Damage or heal of one hit (slots 1-2) and the HP predicted after it
    // (slots 3-4), whole points.
    uint64_t amount() const { return pair(1); }
    void setAmount(uint64_t v) { setPair(1, v); }
    uint64_t hpAfter() const { return pair(3); }
    void setHpAfter(uint64_t v) { setPair(3, v); }

  private:
    uint64_t pair(int low) const { return uint64_t{slots[low]} | uint64_t{slots[low + 1]} << 32; }
    void setPair(int low, uint64_t v) {
        slots[low] = static_cast<uint32_t>(v);
        slots[low + 1] = static_cast<uint32_t>(v >> 32);
    }
};

struct SkillEffect {
    uint32_t effectId = 0;
    uint32_t center = 0;  // 0 the caster, 1 the map origin, other the aimed tile
    uint32_t targetType = 0;
    uint32_t targetNumber = 0;
    uint32_t targetFaction = 0;
    PosList offsets;  // from the centre, in text order
    std::vector<SkillEffectData> datas;
};

// Skills are keyed by (skill id, unit id), ordered by skill id then unit id.
struct SkillKey {
    uint32_t skillId = 0;
    uint32_t unitId = 0;
    bool operator<(const SkillKey& o) const {
        return skillId != o.skillId ? skillId < o.skillId : unitId < o.unitId;
    }
    bool operator==(const SkillKey& o) const { return skillId == o.skillId && unitId == o.unitId; }
};

struct SkillElement {
    enum Kind : uint32_t {
        kInitiative = 0,  // released by the player or the AI
        kPassive = 1,
        kLeader = 2,
    };
    uint32_t unitId = 0;
    uint32_t skillId = 0;
    SkillKey key;
    std::string name;
    uint32_t kind = 0;
    uint32_t angerCost = 0;
    std::vector<SkillEffect> effects;
};
