#pragma once
// The innate (passive) skills of heroes and monsters: one unit per row of
// `star_effect_data`, with the effects its JSON `effect` text lists. Read by
// the battle units for their extra and anti damage, skill damage, cure
// bonus, team passives and the skills they cast on a kill, a wound or
// their death.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Singleton.h"

enum InnateEffectType : int32_t {
    kInnateAttack = 0,
    kInnateDefense = 1,
    kInnateMaxHp = 2,
    kInnateCritical = 3,
    kInnateTough = 4,
    kInnateHit = 5,
    kInnateDodge = 6,
    kInnateMp = 7,
    kInnateExtraDamage = 8,
    kInnateAntiDamage = 9,
    kInnateCureBuff = 10,
    kInnateAntiSkillDamage = 11,
    kInnateRingLightBuff = 12,  // a team passive's extra damage
    kInnateFirstAttackAntiDamage = 13,
    kInnateAttackTimesAdd = 14,
    kInnateKillCast = 15,
    kInnateDeathCast = 16,
    kInnateWoundedCast = 17,
    kInnateUpgradeSkill = 18,
    kInnateSkillDamage = 19,
    kInnateOther = 20,
};

// Conditions on the unit an effect meets (its "target"/"source" text).
enum InnateCondition : int32_t {
    kInnateMan = 3,
    kInnateWoman = 4,
    kInnateWei = 5,
    kInnateShu = 6,
    kInnateWu = 7,
    kInnateQun = 8,
    kInnateAnyone = 9,
};

struct InnateSkillEffect {
    int32_t type = kInnateOther;
    int32_t targetCondition = kInnateAnyone;
    int32_t sourceCondition = kInnateAnyone;
    int32_t value = 0;  // a skill id for the cast effects
    double percent = 0.0;
};

struct InnateSkillUnit {
    enum Kind : uint32_t {
        kOwn = 1,   // acts on the unit that has it
        kTeam = 2,  // its owner lends it to its whole side
    };
    uint32_t id = 0;
    uint32_t kind = 0;
    std::vector<InnateSkillEffect> effects;
};

class InnateSkillData : public Zov::Singleton<InnateSkillData> {
  public:
    // Fills the map from every `star_effect_data` row, replacing what it held;
    // a later row with an id already read replaces the earlier one, and a row
    // whose text is not a JSON array gets no unit. Runs by itself at the first
    // lookup; true.
    bool initDataBase();
    // The unit of a passive skill id, or null.
    const InnateSkillUnit* findInnateSkillUnit(uint32_t id);

    // One row's `effect` text: a JSON array of objects; anything else gives
    // no effects, a member of the wrong kind its default.
    static std::vector<InnateSkillEffect> parseEffects(const std::string& json);
    // The same, false (and `effects` untouched) when the text is not a JSON array.
    static bool readEffects(const std::string& json, std::vector<InnateSkillEffect>& effects);
    static int32_t effectType(const std::string& text);
    static int32_t condition(const std::string& text);

    size_t getUnitCount() const { return _units.size(); }

  private:
    std::map<uint32_t, InnateSkillUnit> _units;
    bool _loaded = false;
};

// The one table, parsed on first use.
InnateSkillData* getInnateSkillData();
