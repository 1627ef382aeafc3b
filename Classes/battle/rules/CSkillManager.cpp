/*
 * Turns skill table rows into elements held per skill and unit, and works out which tiles and
 * units their effects would reach. insertSkillElment parses the offset and effect texts once, so
 * later lookups and area computations read the stored element, not the tables. An area query runs
 * as one chain: getEffectEntrys collects tiles, getEffectEntrys2 orders and cuts them,
 * getEffectEntrys3 marks the units that would change, and the result is read from those marks. The
 * element map is the state that the inserts, lookups and area queries share, so an element must be
 * inserted before any of them can use it.
 */
#include "CSkillManager.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "BattleDamage.h"
#include "GameGlobalConfig.h"
#include "GameSceneData.h"
#include "SceneUnit.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "TableLists.h"
#include "buffdata.pb.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"

namespace {

// Reads one decimal int as "%d" does (leading blanks, a sign, digits), clamped
// to the int range; false when no digit follows.
bool readInt(const char*& p, int32_t& out) {
    // The cast matters because isspace is undefined for a negative char, which any byte above 127
    // may be.
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    errno = 0;
    char* end = nullptr;
    // strtoll stops at its own limits on overflow, so even a very long digit run is clamped:
    // "99999999999" reads 2147483647.
    const long long v = std::strtoll(p, &end, 10);
    // Without a digit, out keeps the value the caller gave it.
    if (end == p) {
        return false;
    }
    p = end;
    out = static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    return true;
}

// A JSON member read as an integer; anything that is not a number reads 0.
int64_t jsonInt(const Json::Value& object, const char* name) {
    // A missing member yields a null value here, which matches none of the cases below and so
    // reads 0. The object itself must be a JSON object or null, as jsoncpp refuses to index other
    // kinds by name.
    const Json::Value& v = object[name];
    if (const std::optional<int64_t> whole = tbx::jsonNumber<int64_t>(v)) {
        return *whole;
    }
    if (const std::optional<uint64_t> large = tbx::jsonNumber<uint64_t>(v)) {
        // Values above the signed 64-bit maximum stop there instead of turning negative.
        return static_cast<int64_t>(std::min<uint64_t>(*large, INT64_MAX));
    }
    if (const std::optional<double> d = tbx::jsonNumber<double>(v)) {
        // The bounds lie just inside the signed 64-bit range, since casting a double outside it is
        // undefined. A fraction is cut toward zero, so 2.9 reads 2.
        return static_cast<int64_t>(std::clamp(*d, -9.2e18, 9.2e18));
    }
    if (v.isBool()) {
        return v.asBool() ? 1 : 0;
    }
    return 0;
}

// The 32-bit word of a member: signed members keep their value within the
// int range, unsigned ones (buff ids, clean values) their low 32 bits.
int32_t signedParam(const Json::Value& object, const char* name) {
    return static_cast<int32_t>(std::clamp<int64_t>(jsonInt(object, name), INT32_MIN, INT32_MAX));
}

int32_t unsignedParam(const Json::Value& object, const char* name) {
    // Wraps instead of clamping so that large ids survive the trip through a signed field:
    // 4294967295 is stored as -1 and casts back to 4294967295.
    return static_cast<int32_t>(static_cast<uint32_t>(jsonInt(object, name)));
}

}  // namespace

// Splits on "|" and keeps one offset per piece, so "1,0|2|x" gives (1,0), (2,0) and (0,0). An
// empty text gives an empty list, and the effect then reaches no tile.
PosList CSkillManager::parseOffsets(const std::string& text) {
    PosList offsets;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, '|')) {
        CPoint offset;
        const char* p = piece.c_str();
        // The comma must follow the first number directly: "1, 2" reads (1,2) because blanks
        // before a number are skipped, but "1 ,2" reads (1,0).
        if (readInt(p, offset.x) && *p == ',') {
            ++p;
            // The result can be ignored because a failed read leaves y as it was, so "3," gives
            // (3,0).
            readInt(p, offset.y);
        }
        offsets.push_back(offset);
    }
    return offsets;
}

// Keeps the array's order and drops entries it can't use, so positions in the result may differ
// from those in the JSON. What param1 to param5 hold depends on the type; readers must check type
// first.
std::vector<SkillEffectData> CSkillManager::parseEffectData(const std::string& json) {
    std::vector<SkillEffectData> datas;
    Json::Value root;
    if (!tbx::parseJson(json, &root) || !root.isArray()) {
        return datas;
    }
    for (const Json::Value& item : root) {
        // The object test has to come first, because indexing a number or string by name is an
        // error in jsoncpp.
        if (!item.isObject() || !item["type"].isString()) {
            continue;
        }
        const std::string type = item["type"].asString();
        SkillEffectData d;
        if (type == "damage") {
            d.type = SkillEffectData::kDamage;
            d.param1 = signedParam(item, "percent");
            d.param2 = signedParam(item, "value");
            d.param3 = signedParam(item, "lostPercent");
            d.param4 = signedParam(item, "leftPercent");
            d.param5 = signedParam(item, "times");
        } else if (type == "buff") {
            // A buff without an id is dropped whole, while a missing number in the other types
            // just reads 0 and the entry stays.
            if (!item.isMember("id") || item["id"].isNull()) {
                continue;
            }
            const uint32_t id = static_cast<uint32_t>(unsignedParam(item, "id"));
            // The buff row's values are copied into the entry here, so the entry carries them
            // without another table lookup.
            const pb::buffdata_data& row = tbx::buffdata(id);
            d.type = SkillEffectData::kBuff;
            d.param1 = static_cast<int32_t>(id);
            d.param2 = static_cast<int32_t>(row.type());
            d.param3 = static_cast<int32_t>(row.percent());
            d.param4 = static_cast<int32_t>(row.value());
            d.param5 = static_cast<int32_t>(row.faction());
        } else if (type == "recover") {
            d.type = SkillEffectData::kRecover;
            d.param1 = signedParam(item, "percent");
            d.param2 = signedParam(item, "value");
            d.param3 = signedParam(item, "lostPercent");
            d.param4 = signedParam(item, "leftPercent");
            d.param5 = signedParam(item, "atkpercent");
        } else if (type == "push") {
            d.type = SkillEffectData::kPush;
        } else if (type == "clean") {
            d.type = SkillEffectData::kClean;
            d.param1 = unsignedParam(item, "effect");
            d.param2 = unsignedParam(item, "value");
        } else if (type == "getAnger") {
            d.type = SkillEffectData::kGetAnger;
            d.param1 = signedParam(item, "value");
        } else if (type == "loseAnger") {
            d.type = SkillEffectData::kLoseAnger;
            d.param1 = signedParam(item, "value");
        } else if (type == "summon") {
            d.type = SkillEffectData::kSummon;
            d.param1 = signedParam(item, "id");
        } else {
            continue;
        }
        datas.push_back(d);
    }
    return datas;
}

// Whether offsets are turned follows the side argument, not the side set on the manager.
void CSkillManager::insertSkillElment(uint32_t skillId, uint32_t unitId, uint32_t kind, uint32_t side) {
    if (skillId == 0) {
        return;
    }
    const pb::skillbody_body& body = tbx::skillbody(skillId);
    if (body.id() == 0) {
        return;
    }
    auto element = std::make_unique<SkillElement>();
    element->unitId = unitId;
    element->skillId = skillId;
    element->key = SkillKey{skillId, unitId};
    element->name = body.name();
    element->kind = kind;
    element->angerCost = body.angercost();
    for (const std::string& idText : tbx::listItems(body.effect(), ",")) {
        const pb::skilleffect_effect& row = tbx::skilleffect(tbx::itemUnsigned(idText));
        SkillEffect effect;
        // The id the skill body names (and `warningAreaID` compares with); a
        // listed id without a row reads 0, as missing rows do.
        effect.effectId = row.tbxid();
        effect.center = row.center();
        effect.offsets = parseOffsets(row.targetposition());
        // Center 1 counts its offsets from the map origin, so they name fixed tiles and must not
        // be turned. For other centers (1,-2) becomes (-1,2).
        if (side == kSceneUnitPlayer && effect.center != 1) {
            // Player-side patterns are the enemy's turned by half a turn.
            for (CPoint& offset : effect.offsets) {
                // Negating the lowest int would overflow, so it is done in 64 bits and clamped to
                // the highest int.
                offset.x =
                    static_cast<int32_t>(std::clamp<int64_t>(-int64_t{offset.x}, INT32_MIN, INT32_MAX));
                offset.y =
                    static_cast<int32_t>(std::clamp<int64_t>(-int64_t{offset.y}, INT32_MIN, INT32_MAX));
            }
        }
        effect.targetFaction = row.targetfaction();
        effect.targetType = row.targettype();
        effect.targetNumber = row.targetnumber();
        effect.datas = parseEffectData(row.effect());
        element->effects.push_back(std::move(effect));
    }
    insertSkillElement(std::move(element));
}

// Takes ownership. Replacing or removing an element destroys it, so pointers obtained earlier from
// the find functions must not be kept across either.
void CSkillManager::insertSkillElement(std::unique_ptr<SkillElement> element) {
    if (!element) {
        return;
    }
    const SkillKey key = element->key;
    _elements[key] = std::move(element);
}

SkillElement* CSkillManager::findSkillElement(const SkillKey& key) const {
    const auto it = _elements.find(key);
    return it == _elements.end() ? nullptr : it->second.get();
}

SkillElement* CSkillManager::findActiveSkillElement(uint32_t unitId) const {
    for (const auto& [key, element] : _elements) {
        if (element->kind == SkillElement::kInitiative && element->unitId == unitId) {
            return element.get();
        }
    }
    return nullptr;
}

// Gathers the kind 0 elements in key order, the one list behind both the count and the index
// lookup. includeBoss has an effect only on the enemy side.
std::vector<const SkillElement*> CSkillManager::initiativeList(bool includeBoss) const {
    std::vector<const SkillElement*> list;
    for (const auto& [key, element] : _elements) {
        if (element->kind != SkillElement::kInitiative) {
            continue;
        }
        if (_side == kSceneUnitNpc) {
            // Enemy skills stay after their unit's death; the HUD sees only the living.
            const SceneUnit* unit = _scene.findEntryBaseById(element->unitId);
            if (unit == nullptr || (!includeBoss && unit->getIsBoss())) {
                continue;
            }
        }
        list.push_back(element.get());
    }
    return list;
}

// An index is valid only against a count taken with the same includeBoss, and enemy indexes shift
// when a unit drops out of the list. The const_cast is sound because the map holds the elements as
// non-const.
SkillElement* CSkillManager::findSkillElementByIndex(uint32_t index, bool includeBoss) const {
    const std::vector<const SkillElement*> list = initiativeList(includeBoss);
    return index < list.size() ? const_cast<SkillElement*>(list[index]) : nullptr;
}

uint32_t CSkillManager::getInitiativeSkillNum(bool includeBoss) const {
    return static_cast<uint32_t>(initiativeList(includeBoss).size());
}

bool CSkillManager::removeSkillElment(const SkillKey& key) {
    return _elements.erase(key) != 0;
}

// Draws without replacement, one random call per element kept. From {5,6,7} with n 2, draws of 3
// and then 1 give {7,5}. An n of 0 empties the list; an n at or above its size keeps all elements,
// reshuffled.
void CSkillManager::randomSelect(std::vector<uint32_t>& list, uint32_t n) const {
    std::vector<uint32_t> drawn;
    const size_t k = std::min<size_t>(n, list.size());
    for (size_t i = 0; i < k; ++i) {
        const uint32_t r = _scene.random(static_cast<uint32_t>(list.size()));
        // The draw is read as 1-based; a value outside 1 to the list size takes the first element,
        // so the index stays in range.
        const size_t at = r >= 1 && r <= list.size() ? r - 1 : 0;
        drawn.push_back(list[at]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    }
    list = std::move(drawn);
}

// --- target areas ---

namespace {

// The index is the direction code, used both ways by directCode and directStep, so changing the
// order changes every code.
const CPoint kDirectSteps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// HP share in per mille as the ordering reads it: 64-bit unsigned, then
// truncated to a signed 32-bit value; no maximum gives 0.
int32_t hpShare(const SceneUnit& unit) {
    const uint64_t max = unit.getMaxHp();
    // Multiplying before dividing keeps the fraction: 1 HP of 3 gives 333, where dividing first
    // would give 0.
    return max == 0 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(unit.getCurrentHp() * 1000 / max));
}

}  // namespace

// Needs an exact match: (2,0) is not reduced to (1,0) and gives kNoDirect, as does (0,0).
uint32_t CSkillManager::directCode(int32_t dx, int32_t dy) {
    for (uint32_t code = 0; code < 8; ++code) {
        if (kDirectSteps[code].x == dx && kDirectSteps[code].y == dy) {
            return code;
        }
    }
    return kNoDirect;
}

CPoint CSkillManager::directStep(uint32_t code) {
    return code < 8 ? kDirectSteps[code] : CPoint();
}

bool CSkillManager::getEffectEntryMap(uint32_t skillId, uint32_t unitId, _stPosEntryMap& entries,
                                      const CPoint& point) {
    const SkillElement* element = findSkillElement(SkillKey{skillId, unitId});
    if (element == nullptr) {
        return false;
    }
    _scene.setActionDead(0);
    bool affected = false;
    // Indexing the map creates a list even for an effect that reaches nothing. Existing lists are
    // appended to, so when two effects share an id, the second one orders and cuts the first one's
    // entries by its own target type and number.
    for (const SkillEffect& effect : element->effects) {
        // Every effect is collected, also after one already reached a unit.
        if (getEffectEntrys(effect, unitId, entries[effect.effectId], point)) {
            affected = true;
        }
    }
    return affected;
}

bool CSkillManager::getEffectEntrys(const SkillEffect& effect, uint32_t casterId,
                                    std::vector<_stPosEntry>& entries, const CPoint& point) {
    _scene.setActionDead(0);
    const SceneUnit* caster = _scene.findEntryBaseById(casterId);
    if (caster == nullptr) {
        return false;
    }
    // Center 0 starts from the caster, 1 from the map origin, and any other value from the given
    // point.
    const CPoint origin = effect.center == 0 ? caster->getPos() : effect.center == 1 ? CPoint() : point;
    for (const CPoint& offset : effect.offsets) {
        // Table offsets may be any int: a sum outside the int range is off the map.
        const int64_t x = int64_t{origin.x} + offset.x;
        const int64_t y = int64_t{origin.y} + offset.y;
        if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
            continue;
        }
        const CPoint tile(static_cast<int32_t>(x), static_cast<int32_t>(y));
        if (!_scene.checkBlockValid(tile)) {
            continue;
        }
        SceneUnit* unit = _scene.findEntryBaseByPos(tile);
        // A unit without HP leaves its tile counting as empty, so the tile can still be entered
        // without a unit.
        if (unit != nullptr && unit->getCurrentHp() == 0) {
            unit = nullptr;
        }
        // Sides are judged relative to the caster: 1 takes non-friends, 2 friends, 3 both, and all
        // three take empty tiles too. A tile held by a unit of the wrong side yields no entry at
        // all, not an empty one.
        switch (effect.targetFaction) {
            case 1:
                if (unit == nullptr || !caster->isFriend(unit)) {
                    entries.push_back({tile, unit, false});
                }
                break;
            case 2:
                if (unit == nullptr || caster->isFriend(unit)) {
                    entries.push_back({tile, unit, false});
                }
                break;
            case 3:
                entries.push_back({tile, unit, false});
                break;
            case 4:
                // The unit is left out on purpose of the entry, so entries of this faction are
                // never marked as affected.
                entries.push_back({tile, nullptr, false});
                break;
            default:
                break;
        }
    }
    // Has to run before the check below, which reads the marks it sets. That check covers the
    // whole list, including entries present before this call.
    getEffectEntrys2(effect, casterId, entries);
    return std::any_of(entries.begin(), entries.end(),
                       [](const _stPosEntry& e) { return e.unit != nullptr && e.affected; });
}

// Equal shares and two empty tiles both compare false, which keeps this the strict ordering
// std::stable_sort requires.
bool CSkillManager::sorEffectEntrys(const _stPosEntry& a, const _stPosEntry& b, uint32_t targetType) {
    if (a.unit == nullptr) {
        return false;
    }
    if (b.unit == nullptr) {
        return true;
    }
    if (targetType == 101) {
        return hpShare(*a.unit) > hpShare(*b.unit);
    }
    if (targetType == 102) {
        return hpShare(*a.unit) < hpShare(*b.unit);
    }
    return false;
}

void CSkillManager::getEffectEntrys2(const SkillEffect& effect, uint32_t casterId,
                                     std::vector<_stPosEntry>& entries) {
    if (_scene.findEntryBaseById(casterId) == nullptr) {
        return;
    }
    // The sort is stable, so units with equal shares stay in collection order.
    if (effect.targetType == 101 || effect.targetType == 102) {
        std::stable_sort(entries.begin(), entries.end(),
                         [&effect](const _stPosEntry& a, const _stPosEntry& b) {
                             return sorEffectEntrys(a, b, effect.targetType);
                         });
    } else {
        // Any other type puts the units first, the last collected first, then
        // the empty tiles in collection order.
        std::vector<_stPosEntry> ordered;
        ordered.reserve(entries.size());
        // Units A and B collected around an empty tile, as A, empty, B, end up as B, A, empty.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->unit != nullptr) {
                ordered.push_back(*it);
            }
        }
        for (const _stPosEntry& e : entries) {
            if (e.unit == nullptr) {
                ordered.push_back(e);
            }
        }
        entries = std::move(ordered);
    }
    // The cut must follow the ordering, since it decides who is kept: type 102 with a number of 1
    // keeps the unit with the lowest HP share. Empty tiles use up places as well, and a number of
    // 0 clears the list.
    if (entries.size() > effect.targetNumber) {
        entries.resize(effect.targetNumber);
    }
    getEffectEntrys3(effect, casterId, entries);
}

// One data entry that would change the unit is enough to mark it. Marks are only ever set here,
// never cleared.
void CSkillManager::getEffectEntrys3(const SkillEffect& effect, uint32_t /*casterId*/,
                                     std::vector<_stPosEntry>& entries) {
    for (_stPosEntry& entry : entries) {
        SceneUnit* unit = entry.unit;
        if (unit == nullptr) {
            continue;
        }
        for (const SkillEffectData& data : effect.datas) {
            bool affects = false;
            switch (data.type) {
                case SkillEffectData::kDamage:
                    affects = unit->getCurrentHp() != 0;
                    break;
                case SkillEffectData::kRecover:
                    affects = unit->getCurrentHp() < unit->getMaxHp();
                    break;
                case SkillEffectData::kBuff:
                case SkillEffectData::kPush:
                case SkillEffectData::kSummon:
                    affects = true;
                    break;
                case SkillEffectData::kClean:
                    affects =
                        !unit->getBufferStatus().getBufferByType(static_cast<uint32_t>(data.param1)).empty();
                    break;
                case SkillEffectData::kGetAnger:
                case SkillEffectData::kLoseAnger: {
                    const uint32_t side = unit->getType() == kSceneUnitNpc ? kSceneUnitNpc : kSceneUnitPlayer;
                    // The skill is looked up in the manager of the target's own side, which need
                    // not be this one. A unit without an active skill is not affected by either
                    // anger effect.
                    const SkillElement* skill =
                        _scene.getSkillManager(side).findActiveSkillElement(unit->getId());
                    if (skill != nullptr) {
                        // Gaining counts only below the skill's cost, losing only above zero: with
                        // a cost of 100 and 100 energy, a gain does nothing but a loss does.
                        affects = data.type == SkillEffectData::kGetAnger
                                      ? static_cast<uint32_t>(unit->getEnergyPoint()) < skill->angerCost
                                      : unit->getEnergyPoint() > 0;
                    }
                    break;
                }
                default:
                    break;
            }
            if (affects) {
                entry.affected = true;
            }
        }
    }
}

// Compares every tile pair, as a unit may cover several tiles. For a caster on (3,3) and (4,3) and
// a target on (5,4), the nearest pair is (4,3) to (5,4), a step of (1,1), which is code 3.
uint32_t CSkillManager::calcDirect(const SceneUnit* caster, const SceneUnit* target) {
    if (caster == nullptr || target == nullptr) {
        return kNoDirect;
    }
    // Starting at 999 ignores distant pairs without changing the result, since neighbours have a
    // squared distance of at most 2.
    int64_t best = 999;
    bool found = false;
    CPoint from, to;
    for (const CPoint& a : caster->getPosList()) {
        for (const CPoint& b : target->getPosList()) {
            const int64_t dx = int64_t{b.x} - a.x;
            const int64_t dy = int64_t{b.y} - a.y;
            const int64_t d = dx * dx + dy * dy;
            // The strict comparison lets the first of several equally near pairs win, so the order
            // of the tile lists can decide the direction.
            if (d < best) {
                best = d;
                from = a;
                to = b;
                found = true;
            }
        }
    }
    if (!found) {
        return kNoDirect;
    }
    // A pair found above has a squared distance below 999, so both differences fit an int easily.
    return directCode(static_cast<int32_t>(int64_t{to.x} - from.x),
                      static_cast<int32_t>(int64_t{to.y} - from.y));
}

uint64_t CSkillManager::calcSkillHurtValue(uint64_t attack, uint64_t defence, int32_t percent,
                                           int64_t extra) {
    const uint64_t base = BattleDamage::defenceBase(attack, defence, GameGlobalConfig::value(12));
    // Multiplies before dividing to keep precision: base 2000, percent 1500 and extra 100 give
    // 3100. A negative extra subtracts through unsigned wraparound, which holds while the total
    // stays at or above zero.
    return base * BattleDamage::widen(percent) / 1000 + static_cast<uint64_t>(extra);
}
