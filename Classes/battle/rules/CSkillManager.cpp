#include "CSkillManager.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "GameSceneData.h"
#include "SceneUnit.h"
#include "StringUtil.h"
#include "TableCatalogue.h"
#include "buffdata.pb.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"

namespace {

// Reads one decimal int as "%d" does (leading blanks, a sign, digits), clamped
// to the int range; false when no digit follows.
bool readInt(const char*& p, int32_t& out) {
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(p, &end, 10);
    if (end == p) {
        return false;
    }
    p = end;
    out = static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    return true;
}

// A JSON member read as an integer; anything that is not a number reads 0.
int64_t jsonInt(const Json::Value& object, const char* name) {
    const Json::Value& v = object[name];
    if (v.isInt64()) {
        return v.asInt64();
    }
    if (v.isUInt64()) {
        return static_cast<int64_t>(std::min<Json::UInt64>(v.asUInt64(), INT64_MAX));
    }
    if (v.isDouble()) {
        const double d = v.asDouble();
        if (!(d == d)) {
            return 0;
        }
        return static_cast<int64_t>(std::clamp(d, -9.2e18, 9.2e18));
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
    return static_cast<int32_t>(static_cast<uint32_t>(jsonInt(object, name)));
}

}  // namespace

PosList CSkillManager::parseOffsets(const std::string& text) {
    PosList offsets;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, '|')) {
        CPoint offset;
        const char* p = piece.c_str();
        if (readInt(p, offset.x) && *p == ',') {
            ++p;
            readInt(p, offset.y);
        }
        offsets.push_back(offset);
    }
    return offsets;
}

std::vector<SkillEffectData> CSkillManager::parseEffectData(const std::string& json) {
    std::vector<SkillEffectData> datas;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isArray()) {
        return datas;
    }
    for (const Json::Value& item : root) {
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
            if (!item.isMember("id") || item["id"].isNull()) {
                continue;
            }
            const uint32_t id = static_cast<uint32_t>(unsignedParam(item, "id"));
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
    for (const std::string& idText : StringUtil::split(body.effect(), ",")) {
        const pb::skilleffect_effect& row =
            tbx::skilleffect(static_cast<uint32_t>(std::atoi(idText.c_str())));
        SkillEffect effect;
        effect.effectId = row.id();
        effect.center = row.center();
        effect.offsets = parseOffsets(row.targetposition());
        if (side == kSceneUnitPlayer && effect.center != 1) {
            // Player-side patterns are the enemy's turned by half a turn.
            for (CPoint& offset : effect.offsets) {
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

void CSkillManager::randomSelect(std::vector<uint32_t>& list, uint32_t n) const {
    std::vector<uint32_t> drawn;
    const size_t k = std::min<size_t>(n, list.size());
    for (size_t i = 0; i < k; ++i) {
        const uint32_t r = _scene.random(static_cast<uint32_t>(list.size()));
        const size_t at = r >= 1 && r <= list.size() ? r - 1 : 0;
        drawn.push_back(list[at]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    }
    list = std::move(drawn);
}
