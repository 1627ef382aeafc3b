/*
 * Loads the hero and treasure bonds from the design tables and computes what they give a line-up.
 * Loading fills two maps that own the bonds, then builds indexes of plain pointers into them by
 * bond, hero and treasure id. The line-up methods start from each main card, walk the bonds of its
 * hero and look up the other members in the cards passed in. The ratio between the weakest and
 * strongest member then scales the bond's bonus, which the fight point methods turn into a single
 * number.
 */
#include "RelationData.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "MonsterCardManager.h"
#include "NumberCast.h"
#include "RelationBattleQueries.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "TableLists.h"
#include "Trace.h"
#include "battleconfigdata.pb.h"
#include "jiBanTreasure_data.pb.h"
#include "jiBan_data.pb.h"
#include "lieutenantGenerals_data.pb.h"
#include "lieutenantGenerals_settings.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

// Callers copy the result into fixed arrays, so the limit is what keeps those copies in bounds.
// With a limit of 3, a text of four items yields the first three and the rest are ignored.
std::vector<uint32_t> idsOf(const std::string& text, size_t limit) {
    std::vector<uint32_t> ids;
    for (const std::string& piece : tbx::listItems(text, ";")) {
        if (ids.size() == limit) {
            break;
        }
        ids.push_back(tbx::itemUnsigned(piece));
    }
    return ids;
}

// The cast makes this a floating-point division. With value 50, initial 200, a battle factor of 4
// and a quality factor of 1.5, the result is 0.25 * 4 * 1.5 = 1.5.
double fightPoint(uint32_t value, uint32_t initial, uint32_t factorRow, const pb::unitdata_data& hero) {
    if (initial == 0) {
        return 0;  // a hero without a row (or with a zero stat) gives no points
    }
    return double(value) / initial * tbx::itemDouble(tbx::battleconfigdata(factorRow).value()) *
           tbx::unitquality(hero.quality()).factor();
}

using CardIndex = std::unordered_map<uint32_t, const card::CardBaseInfo*>;

// The index points into the caller's vector, so that list must stay alive and unchanged while the
// index is used.
CardIndex indexByBaseId(const RelationData::CardList& cards) {
    CardIndex index;
    for (const card::CardBaseInfo& c : cards) {
        index[c.baseid()] = &c;  // a later card of the same hero replaces the earlier
    }
    return index;
}

const card::CardBaseInfo* find(const CardIndex& index, uint32_t baseId) {
    const auto it = index.find(baseId);
    return it == index.end() ? nullptr : it->second;
}

// Tracks the strongest and weakest card seen so far. The start values make the first card with a
// capacity above 0 set both ends, so a single card is its own strongest and weakest. Capacities
// 300, 500, 400 end with 500 and 300. Comparisons are strict, so on a tie the earlier card keeps
// its place.
struct Extremes {
    uint32_t strongest = 0;
    uint32_t weakest = UINT32_MAX;
    uint32_t strongestId = 0;
    uint32_t weakestId = 0;

    void compare(const card::CardBaseInfo& c) {
        if (c.fightcapacity() > strongest) {
            strongest = c.fightcapacity();
            strongestId = c.baseid();
        }
        if (c.fightcapacity() < weakest) {
            weakest = c.fightcapacity();
            weakestId = c.baseid();
        }
    }
};

}  // namespace

const char* BaseRelation::getRelationDscp() const {
    if (type == kHeroRelation) {
        return tbx::jiBan_data(id).deswords().c_str();
    }
    if (type == kItemRelation) {
        return tbx::jiBanTreasure_data(id).jibandesc().c_str();
    }
    return nullptr;
}

const char* BaseRelation::getRelationName() const {
    if (type == kHeroRelation) {
        return tbx::jiBan_data(id).jibanname().c_str();
    }
    if (type == kItemRelation) {
        return tbx::jiBanTreasure_data(id).jibanname().c_str();
    }
    return nullptr;
}

bool HeroBaseRelation::checkRelationActive(uint32_t, int) const {
    return false;
}

bool HeroBaseRelation::checkRelationActive(const std::vector<uint32_t>& heroes) const {
    // The loop stops at heroCount because the unused slots hold 0, which would be looked up as if
    // it were a member.
    for (uint32_t i = 0; i < heroCount; ++i) {
        if (std::find(heroes.begin(), heroes.end(), heroIds[i]) == heroes.end()) {
            return false;
        }
    }
    return true;
}

bool ItemBaseRelation::checkRelationActive(uint32_t, int) const {
    return false;
}

// Sort order of the detail list: active bonds first, then bonds whose members are all present,
// then bonds with more members, then the lower id. An inactive bond can still have every member
// present, when one of them is an assistant card that is not among the valid assists.
bool RelationDetailInfo::operator<(const RelationDetailInfo& other) const {
    if (active != other.active) {
        return active;
    }
    const auto allPresent = [](const RelationDetailInfo& line) {
        return std::all_of(line.memberPresent.begin(), line.memberPresent.end(),
                           [](const auto& member) { return member.second; });
    };
    const bool mine = allPresent(*this);
    const bool theirs = allPresent(other);
    if (mine != theirs) {
        return mine;
    }
    if (memberPresent.size() != other.memberPresent.size()) {
        return memberPresent.size() > other.memberPresent.size();
    }
    return relationId < other.relationId;
}

RelationData::RelationData() {
    TRACE("[data] %s built", "RelationData");
    initRelationData();
}

RelationData::~RelationData() {
    // The indexes hold pointers into the two owning maps, so they are emptied before the bonds go.
    _relationsByItem.clear();
    _relationsByHero.clear();
    _heroBondsByHero.clear();
    _allRelations.clear();
    _itemRelations.clear();
    _heroRelations.clear();
    TRACE("[data] %s released", "RelationData");
}

// Both tables are loaded before any index is built, and a bond added to the owning maps later
// would not be found through the indexes. The pointers stay valid because std::map does not move
// its elements on insertion. Running this a second time would append every bond to the hero and
// treasure lists again.
void RelationData::initRelationData() {
    tbx::jiBan_data().for_each([this](const pb::jiBan_data_data& row) { return loadRelationInfo(row); });
    tbx::jiBanTreasure_data().for_each(
        [this](const pb::jiBanTreasure_data_data& row) { return loadRelationEquipInfo(row); });
    // Hero bonds are indexed before treasure bonds, so in a hero's mixed list they come first,
    // each kind in ascending id order as the maps iterate.
    for (auto& [id, bond] : _heroRelations) {
        _allRelations.emplace(id, &bond);
        for (uint32_t i = 0; i < bond.heroCount; ++i) {
            _relationsByHero[bond.heroIds[i]].push_back(&bond);
            _heroBondsByHero[bond.heroIds[i]].push_back(&bond);
        }
    }
    for (auto& [id, bond] : _itemRelations) {
        _allRelations.emplace(id, &bond);  // a hero bond of the same id keeps its place
        for (uint32_t hero : bond.heroIds) {
            _relationsByHero[hero].push_back(&bond);
        }
        for (uint32_t i = 0; i < bond.treasureCount; ++i) {
            _relationsByItem[bond.treasureIds[i]].push_back(&bond);
        }
    }
}

bool RelationData::loadRelationInfo(const pb::jiBan_data_data& row) {
    HeroBaseRelation bond;
    bond.id = row.jibanid();
    bond.type = kHeroRelation;
    const std::vector<uint32_t> heroes = idsOf(row.wujiangincluding(), HeroBaseRelation::kMaxHeroes);
    std::copy(heroes.begin(), heroes.end(), bond.heroIds);
    bond.heroCount = static_cast<uint32_t>(heroes.size());

    Json::Value effects;
    // A text that does not parse, or is not an array, leaves the bond without effects; it is still
    // stored and can still be active.
    if (tbx::parseJson(row.effect(), &effects) && effects.isArray()) {
        for (const Json::Value& item : effects) {
            // JsonCpp allows lookup by key only on an object or a null value, so other entries are
            // skipped before the lookups below.
            if (!item.isObject()) {
                continue;
            }
            HeroBaseRelation::EffectData effect;
            const Json::Value& kind = item["effect"];
            const std::string name = kind.isString() ? kind.asString() : std::string();
            // Any name other than "attack" and "life", including a missing one, counts as defence.
            effect.type = name == "attack" ? 1 : name == "life" ? 3 : 2;
            const Json::Value& base = item["basevalue"];
            const Json::Value& add = item["addvalue"];
            // A missing or non-numeric value counts as 0, so the effect is kept but adds nothing
            // for that part.
            effect.baseValue = tbx::jsonNumber<float>(base).value_or(0.f);
            effect.addValue = tbx::jsonNumber<float>(add).value_or(0.f);
            bond.effects.push_back(effect);
        }
    }
    _heroRelations.emplace(bond.id, std::move(bond));  // the earliest row of an id wins
    return true;
}

bool RelationData::loadRelationEquipInfo(const pb::jiBanTreasure_data_data& row) {
    ItemBaseRelation bond;
    bond.id = row.id();
    bond.type = kItemRelation;
    const std::vector<uint32_t> treasures = idsOf(row.treasureid(), ItemBaseRelation::kMaxTreasures);
    std::copy(treasures.begin(), treasures.end(), bond.treasureIds);
    bond.treasureCount = static_cast<uint32_t>(treasures.size());
    // The heroes of a treasure bond share the limit of 8 that hero bonds have.
    bond.heroIds = idsOf(row.heroid(), HeroBaseRelation::kMaxHeroes);
    _itemRelations.emplace(bond.id, std::move(bond));
    return true;
}

const BaseRelation* RelationData::getRebationByBaseID(uint32_t id) const {
    const auto it = _allRelations.find(id);
    return it == _allRelations.end() ? nullptr : it->second;
}

const HeroBaseRelation* RelationData::getHeroRelation(uint32_t id) const {
    const auto it = _heroRelations.find(id);
    return it == _heroRelations.end() ? nullptr : &it->second;
}

const std::vector<const HeroBaseRelation*>& RelationData::heroBondsOf(uint32_t heroId) const {
    // The shared empty list lets the method return a reference for an unknown hero without adding
    // an entry to the index.
    static const std::vector<const HeroBaseRelation*> none;
    const auto it = _heroBondsByHero.find(heroId);
    return it == _heroBondsByHero.end() ? none : it->second;
}

// Appends to the list without clearing it, and the result tells whether the list holds anything at
// the end, so entries the caller left in it count too. The mask is tested against the bond's kind
// bit: 1 keeps hero bonds, 16 keeps treasure bonds, 17 or -1 keeps both.
bool RelationData::getBaseRelationByHeroID(uint32_t heroId, std::vector<const BaseRelation*>& out, int mask,
                                           bool check, int number) const {
    const auto it = _relationsByHero.find(heroId);
    if (it != _relationsByHero.end()) {
        for (const BaseRelation* bond : it->second) {
            if ((bond->type & static_cast<uint32_t>(mask)) == 0) {
                continue;
            }
            if (check && !bond->checkRelationActive(heroId, number)) {
                continue;
            }
            out.push_back(bond);
        }
    }
    return !out.empty();
}

bool RelationData::getBaseRelationByItemID(uint32_t itemId, std::vector<const BaseRelation*>& out) const {
    const auto it = _relationsByItem.find(itemId);
    if (it != _relationsByItem.end()) {
        out.insert(out.end(), it->second.begin(), it->second.end());
    }
    return !out.empty();
}

bool RelationData::getBaseRelationByHeros(uint32_t heroId, const std::vector<uint32_t>& heroes,
                                          std::vector<const HeroBaseRelation*>& out) const {
    for (const HeroBaseRelation* hero : heroBondsOf(heroId)) {
        if (hero->checkRelationActive(heroes)) {
            out.push_back(hero);
        }
    }
    return !out.empty();
}

int RelationData::getRelationNumByHeroId(uint32_t heroId, int mask) const {
    // Starting from an empty list makes its size the exact number of matching bonds.
    std::vector<const BaseRelation*> bonds;
    getBaseRelationByHeroID(heroId, bonds, mask);
    return static_cast<int>(bonds.size());
}

void RelationData::getActivedRelation(uint32_t heroId, std::vector<uint32_t>& out) const {
    const std::vector<const HeroBaseRelation*>& bonds = heroBondsOf(heroId);
    if (bonds.empty()) {
        return;
    }
    MonsterCardManager* cards = MonsterCardManager::instance();
    for (const HeroBaseRelation* hero : bonds) {
        bool owned = true;
        // Stops at the first member the player has no card of.
        for (uint32_t i = 0; i < hero->heroCount && owned; ++i) {
            owned = cards->getCardNumByBaseId(hero->heroIds[i]) != 0;
        }
        if (!owned) {
            continue;
        }
        for (uint32_t i = 0; i < hero->heroCount; ++i) {
            // Members already in the list are not added again, so a caller can gather several
            // heroes into one list and each new id appears once.
            if (std::find(out.begin(), out.end(), hero->heroIds[i]) == out.end()) {
                out.push_back(hero->heroIds[i]);
            }
        }
    }
}

// Takes the largest number among the rows whose level has been reached, so the order of the rows
// does not matter. Below the lowest level the answer is 0.
int RelationData::getMaxAssistNum(uint32_t level) const {
    int best = 0;
    for (const auto& row : tbx::lieutenantGenerals_data().datas()) {
        if (row.level() <= level && static_cast<int>(row.number()) > best) {
            best = static_cast<int>(row.number());
        }
    }
    return best;
}

// Finds the rows that give the current maximum and reads the row with the following id. With row 1
// (level 10, number 1) and row 2 (level 20, number 2), level 15 has a maximum of 1, so the outputs
// become 2 and 20. When no such next row is found the outputs are left as they were, so the caller
// should set them beforehand.
void RelationData::getNextMaxAssist(uint32_t level, int& nextNumber, int& nextLevel) const {
    const int current = getMaxAssistNum(level);
    // Rows in table order; with several rows at the current maximum the last
    // one visited decides.
    for (const auto& row : tbx::lieutenantGenerals_data().datas()) {
        if (static_cast<int>(row.number()) != current) {
            continue;
        }
        const auto& next = tbx::lieutenantGenerals_data(row.id() + 1);
        if (next.id() != 0) {
            nextNumber = static_cast<int>(next.number());
            nextLevel = static_cast<int>(next.level());
        }
    }
}

// Narrows the candidates to the heroes that would complete a bond of the main line-up. A bond
// counts when each member outside the line-up is a candidate and there are no more of them than
// the budget. With main heroes 1 and 2, candidates 8 and 9 and a bond of 1, 2 and 8, hero 8 is
// kept for a budget of 1 and dropped for a budget of 0.
void RelationData::getValidAssist(const std::vector<uint32_t>& mainHeroes, std::vector<uint32_t>& candidates,
                                  uint32_t budget) const {
    const auto contains = [](const std::vector<uint32_t>& list, uint32_t id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    // Collected apart from the candidates, which are still being searched for the later bonds and
    // are replaced only at the end.
    std::vector<uint32_t> result;
    for (uint32_t mainHero : mainHeroes) {
        for (const HeroBaseRelation* hero : heroBondsOf(mainHero)) {
            uint32_t outsiders = 0;
            bool usable = true;
            for (uint32_t i = 0; i < hero->heroCount && usable; ++i) {
                if (contains(mainHeroes, hero->heroIds[i])) {
                    continue;
                }
                ++outsiders;
                usable = contains(candidates, hero->heroIds[i]);
            }
            if (!usable || outsiders > budget) {
                continue;
            }
            for (uint32_t i = 0; i < hero->heroCount; ++i) {
                if (contains(candidates, hero->heroIds[i])) {
                    result.push_back(hero->heroIds[i]);
                }
            }
        }
    }
    result.erase(std::unique(result.begin(), result.end()), result.end());
    candidates = std::move(result);
}

// The operands are converted before dividing, as integer division would give 0 whenever the
// weakest is below the strongest. Capacities 300 and 400 with a divisor of 1 give 0.75; with a
// divisor of 0.5 they give 1.5, which is capped at 1.
float RelationData::capacityRatio(uint32_t weakest, uint32_t strongest) {
    const float divisor = tbx::itemFloat(tbx::lieutenantGenerals_settings(1).jibanname());
    if (strongest == 0 || divisor == 0) {
        return 0;  // no finite ratio to give
    }
    const float ratio = float(weakest) / float(strongest) / divisor;
    return ratio > 1 ? 1.f : ratio;
}

// Adds one entry per main card and complete bond, so a bond shared by two main cards appears
// twice, each time with its own card. This is what getTotalFightCapacity expects, since the rates
// are applied to the stats of the card in the entry.
void RelationData::getRelationEffect(const CardList& mainCards, const CardList& presentCards,
                                     std::vector<RelationEffect>& out) const {
    const CardIndex mains = indexByBaseId(mainCards);
    const CardIndex present = indexByBaseId(presentCards);
    for (const card::CardBaseInfo& mainCard : mainCards) {
        for (const HeroBaseRelation* hero : heroBondsOf(mainCard.baseid())) {
            Extremes extremes;
            bool complete = true;
            for (uint32_t i = 0; i < hero->heroCount && complete; ++i) {
                // A main card takes precedence over a present card of the same hero, so its
                // capacity is the one compared.
                const card::CardBaseInfo* member = find(mains, hero->heroIds[i]);
                if (member == nullptr) {
                    member = find(present, hero->heroIds[i]);
                }
                if (member == nullptr) {
                    complete = false;
                } else {
                    extremes.compare(*member);
                }
            }
            if (!complete) {
                continue;
            }
            const float ratio = capacityRatio(extremes.weakest, extremes.strongest);
            RelationEffect effect;
            effect.relationId = hero->id;
            effect.card = mainCard;
            for (const HeroBaseRelation::EffectData& data : hero->effects) {
                // The base value is given in full and the added value is scaled by the ratio: 0.1
                // + 0.75 * 0.2 = 0.25. Several effects of one type add up.
                const float value = data.baseValue + ratio * data.addValue;
                if (data.type == 1) {
                    effect.attackRate += value;
                } else if (data.type == 2) {
                    effect.defenceRate += value;
                } else if (data.type == 3) {
                    effect.hpRate += value;
                }
            }
            out.push_back(std::move(effect));
        }
    }
}

// Describes every bond of the main cards, including the incomplete ones that getRelationEffect
// leaves out. New lines are appended, then the whole list is sorted and reduced to one line per
// bond.
void RelationData::fillRelationDetailInfo(const CardList& mainCards, const CardList& presentCards,
                                          const std::vector<uint32_t>& validAssists,
                                          std::vector<RelationDetailInfo>& out) const {
    const CardIndex mains = indexByBaseId(mainCards);
    const CardIndex present = indexByBaseId(presentCards);
    for (const card::CardBaseInfo& mainCard : mainCards) {
        for (const HeroBaseRelation* hero : heroBondsOf(mainCard.baseid())) {
            RelationDetailInfo line;
            line.relationId = hero->id;
            line.active = true;
            Extremes extremes;
            // Does not stop at a missing member, because memberPresent needs an entry for each
            // one.
            for (uint32_t i = 0; i < hero->heroCount; ++i) {
                const uint32_t memberId = hero->heroIds[i];
                line.memberPresent[memberId] = true;
                if (const card::CardBaseInfo* member = find(mains, memberId)) {
                    extremes.compare(*member);
                } else if (const card::CardBaseInfo* assistant = find(present, memberId)) {
                    extremes.compare(*assistant);
                    // An assistant the player has but who is not a valid assist is marked present,
                    // yet keeps the bond inactive.
                    if (std::find(validAssists.begin(), validAssists.end(), memberId) == validAssists.end()) {
                        line.active = false;
                    }
                } else {
                    line.active = false;
                    line.memberPresent[memberId] = false;
                }
            }
            // Stays 0 for an inactive bond, whose current values then show the base part alone.
            // With base 0.1 and added 0.2, an inactive line shows 0.1 against a maximum of 0.3,
            // and a ratio of 0.5 shows 0.2.
            float ratio = 0;
            if (line.active) {
                line.strongestBaseId = extremes.strongestId;
                line.weakestBaseId = extremes.weakestId;
                ratio = capacityRatio(extremes.weakest, extremes.strongest);
                line.capacityRatio = ratio;
            }
            for (const HeroBaseRelation::EffectData& data : hero->effects) {
                const float current = data.baseValue + ratio * data.addValue;
                const float full = data.baseValue + data.addValue;
                if (data.type == 1) {
                    line.attack += current;
                    line.attackMax += full;
                } else if (data.type == 2) {
                    line.defence += current;
                    line.defenceMax += full;
                } else if (data.type == 3) {
                    line.hp += current;
                    line.hpMax += full;
                }
            }
            out.push_back(std::move(line));
        }
    }
    std::sort(out.begin(), out.end());
    // std::unique removes only neighbouring repeats, so the sort has to come first. Lines made
    // here for the same bond are computed from the same lists and compare equal, which brings them
    // together.
    out.erase(std::unique(out.begin(), out.end(),
                          [](const RelationDetailInfo& a, const RelationDetailInfo& b) {
                              return a.relationId == b.relationId;
                          }),
              out.end());
}

uint32_t RelationData::getTotalFightCapacity(const std::vector<RelationEffect>& effects) const {
    // Truncating after each addition differs from truncating once: 10 plus 2.7 gives 12, and
    // another 2.7 gives 14, while the plain sum 15.4 would give 15.
    uint32_t total = 0;
    for (const RelationEffect& effect : effects) {
        // The rates come from tables: a negative, not-a-number or too large
        // product or sum holds at 0 or the largest value.
        const uint32_t hp = Zov::truncatedTo<uint32_t>(float(effect.card.hp()) * effect.hpRate);
        const uint32_t attack = Zov::truncatedTo<uint32_t>(float(effect.card.attack()) * effect.attackRate);
        const uint32_t defence =
            Zov::truncatedTo<uint32_t>(float(effect.card.defence()) * effect.defenceRate);
        const pb::unitdata_data& row = tbx::unitdata(effect.card.baseid());
        // Truncated after each addition, as the server counts them.
        total = Zov::truncatedTo<uint32_t>(total + getHpFightPoint(hp, row));
        total = Zov::truncatedTo<uint32_t>(total + getAttackFightPoint(attack, row));
        total = Zov::truncatedTo<uint32_t>(total + getDefFightPoint(defence, row));
    }
    return total;
}

bool RelationData::getFightRelationInfo(bool playerSide, std::vector<uint32_t>& heroes,
                                        uint32_t& count) const {
    std::vector<uint32_t> relationIds;
    if (!relationBattleQueries().getBattleRelationIds(playerSide, relationIds)) {
        return false;
    }
    // Sets remove the repeats, and the member set also yields the ascending order of the result.
    std::set<uint32_t> bonds;
    std::set<uint32_t> members;
    for (const uint32_t id : relationIds) {
        if (!bonds.insert(id).second) {
            continue;  // the same bond on another main card
        }
        // An id without a hero bond adds no members but has already been counted: ids 7, 7 and 9
        // give a count of 2 even if 9 is unknown.
        if (const HeroBaseRelation* bond = getHeroRelation(id)) {
            members.insert(bond->heroIds, bond->heroIds + bond->heroCount);
        }
    }
    heroes.assign(members.begin(), members.end());
    count = static_cast<uint32_t>(bonds.size());
    return true;
}

// The three stat methods differ only in the initial stat they divide by and the battleconfigdata
// row that holds the factor: 4 for attack, 5 for defence, 6 for hp.
double RelationData::getAttackFightPoint(uint32_t value, const pb::unitdata_data& hero) {
    return fightPoint(value, hero.initattack(), 4, hero);
}

double RelationData::getDefFightPoint(uint32_t value, const pb::unitdata_data& hero) {
    return fightPoint(value, hero.initdefence(), 5, hero);
}

double RelationData::getHpFightPoint(uint32_t value, const pb::unitdata_data& hero) {
    return fightPoint(value, hero.initmaxhp(), 6, hero);
}

RelationData* getRelationData() {
    return RelationData::instance();
}
