/*
 * Parses the JSON effect text of each table row into typed effects and keeps the resulting units
 * in a map by id. One reader serves both the table load and the static parse calls; its member
 * helpers replace a value of the wrong kind with a default, so only text that is no array fails.
 * The first lookup triggers the load, and the accessor at the end forces one, so the unit count is
 * already filled in on the pointer it returns.
 */
#include "InnateSkillData.h"

#include <json/json.h>

#include <cmath>
#include <optional>

#include "TableCatalogue.h"
#include "TableJson.h"
#include "star_effect_data.pb.h"

namespace {

// A name's index is its InnateEffectType value: "attack" gives 0 and "skillDamage" gives 19. The
// order must therefore match the enum, and kInnateOther must stay outside the table's index range.
const char* const kTypeNames[] = {
    "attack",         "defense",
    "maxHp",          "critical",
    "tough",          "hit",
    "dodge",          "mp",
    "extraDamage",    "antiDamage",
    "cureBuff",       "antiSkillDamage",
    "ringLightBuff",  "firstAttackAntiDamage",
    "attackTimesAdd", "killCast",
    "deathCast",      "woundedCast",
    "upgradeSkill",   "skillDamage",
};

// A member read as an int: numbers truncate toward zero and clamp to the int
// range; any other kind reads 0.
int32_t intMember(const Json::Value& v) {
    if (const std::optional<int32_t> whole = tbx::jsonNumber<int32_t>(v)) {
        return *whole;
    }
    if (const std::optional<double> d = tbx::jsonNumber<double>(v)) {
        // Clamped before the cast, because converting a double outside the int range is undefined:
        // 3e9 becomes 2147483647, while -2.7 truncates to -2.
        return static_cast<int32_t>(std::fmax(std::fmin(*d, 2147483647.0), -2147483648.0));
    }
    return 0;
}

double doubleMember(const Json::Value& v) {
    return tbx::jsonNumber<double>(v).value_or(0.0);
}

std::string textMember(const Json::Value& v) {
    return v.isString() ? v.asString() : std::string();
}

// Builds into a local list and swaps it in only at the end, so a failure leaves the caller's list
// alone. An empty array succeeds with no effects.
bool readWith(const std::string& json, std::vector<InnateSkillEffect>& out) {
    std::vector<InnateSkillEffect> effects;
    Json::Value root;
    if (!tbx::parseJson(json, &root) || !root.isArray()) {
        return false;
    }
    // Walked by iterator, never by a narrow index, so any length ends.
    for (const Json::Value& item : root) {
        // JsonCpp's lookup by member name needs an object, so other elements are skipped before
        // the reads below.
        if (!item.isObject()) {
            continue;
        }
        InnateSkillEffect e;
        e.type = InnateSkillData::effectType(textMember(item["type"]));
        e.percent = doubleMember(item["percent"]);
        e.value = intMember(item["value"]);
        // When both members are present "id" wins: value 5 with id 7 stores 7. An id of the wrong
        // kind still replaces the value, with 0.
        if (item.isMember("id")) {
            e.value = intMember(item["id"]);
        }
        // A missing member reads as a null value, which matches no name, so the effect applies to
        // anyone.
        e.targetCondition = InnateSkillData::condition(textMember(item["target"]));
        e.sourceCondition = InnateSkillData::condition(textMember(item["source"]));
        effects.push_back(e);
    }
    out.swap(effects);
    return true;
}

}  // namespace

int32_t InnateSkillData::effectType(const std::string& text) {
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof(kTypeNames) / sizeof(kTypeNames[0])); ++i) {
        if (text == kTypeNames[i]) {
            return i;
        }
    }
    return kInnateOther;
}

int32_t InnateSkillData::condition(const std::string& text) {
    static const std::map<std::string, int32_t> kConditions = {
        {"man", kInnateMan}, {"woman", kInnateWoman}, {"wei", kInnateWei},
        {"shu", kInnateShu}, {"wu", kInnateWu},       {"qun", kInnateQun},
    };
    const auto it = kConditions.find(text);
    return it == kConditions.end() ? kInnateAnyone : it->second;
}

std::vector<InnateSkillEffect> InnateSkillData::parseEffects(const std::string& json) {
    std::vector<InnateSkillEffect> effects;
    readEffects(json, effects);
    return effects;
}

bool InnateSkillData::readEffects(const std::string& json, std::vector<InnateSkillEffect>& out) {
    return readWith(json, out);
}

bool InnateSkillData::initDataBase() {
    _units.clear();
    // Set whatever the rows hold, so a table without a usable row is not parsed again at each
    // lookup.
    _loaded = true;
    for (const pb::star_effect_data_data& row : tbx::star_effect_data().datas()) {
        std::vector<InnateSkillEffect> effects;
        // Skipped before the map is touched, so an unreadable later row leaves an earlier unit of
        // the same id in place.
        if (!readWith(row.effect(), effects)) {
            continue;
        }
        InnateSkillUnit& unit = _units[row.id()];
        unit.id = row.id();
        unit.kind = row.target();
        unit.effects.swap(effects);
    }
    return true;
}

// The pointer refers into the map and holds until initDataBase runs again, which clears every
// unit.
const InnateSkillUnit* InnateSkillData::findInnateSkillUnit(uint32_t id) {
    if (!_loaded) {
        initDataBase();
    }
    const auto it = _units.find(id);
    return it == _units.end() ? nullptr : &it->second;
}

InnateSkillData* getInnateSkillData() {
    InnateSkillData* data = InnateSkillData::instance();
    data->findInnateSkillUnit(0);  // parses the table on the first use
    return data;
}
