// The numbers of the new equipment: a piece's stat, the bonus of a hero's
// set of four (base values, the level bonus, suit bonuses, the refine
// percentage), the line-up bonus the fighting capacity adds, the change a
// swap would make, the strengthening cap and the next level's or star's
// materials. Nothing is cached: the panels ask on each redraw. The float
// steps are the design's own (p / 100 in double, then float; the set bonus
// scaled in float; costs rounded up in float), so the figures shown match
// the server's. The tables are downloaded: a float becomes an integer only
// through the checked conversions (NaN reads 0, a value out of range the
// type's bound), and sums of table values are taken wide.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CardQueries.h"
#include "NewEquipLookups.h"
#include "NewEquipManager.h"
#include "NumberCast.h"
#include "SceneMainCharacter.h"
#include "TableLists.h"
#include "globalSettingSata.pb.h"
#include "itemlistNewEquipGroup.pb.h"
#include "itemlistNewEquipJingLian.pb.h"
#include "itemlistNewEquipStar.pb.h"
#include "itemlistNewEquipUpgrade.pb.h"
#include "unitNewEquip.pb.h"

using newequip::bagItem;
using newequip::row;

namespace {

constexpr uint32_t kStart = 1000;  // the minimum walks start above any level or star

// The comma lists of these tables keep their own rule: an empty text is one
// empty item, read as 0 (otherwise the common cut).
std::vector<std::string> items(const std::string& text, const char* separator) {
    return tbx::listItemsOrOneEmpty(text, separator);
}

// The items of a comma list in order, cut as items() cuts it, each handed to
// `visit` until it returns false. The line-up's capacity reads the hero's
// lists on every call: a list of texts built per call was most of its cost,
// so these walks build no list and read only the items they need.
template <class Visit>
void forEachItem(const std::string& text, Visit visit) {
    tbx::forEachItemOrOneEmpty(text, ",", visit);
}

// An item read as a number, as tbx::itemInt reads it.
int32_t number(const char* begin, const char* end) {
    return tbx::itemInt(std::string(begin, end));
}

int32_t itemCount(const std::string& text) {
    int32_t count = 0;
    forEachItem(text, [&](const char*, const char*) { return ++count, true; });
    return count;
}

// How many leading thresholds of a comma list are at most `level`.
int32_t leadingAtMost(const std::string& text, int64_t level) {
    int32_t reached = 0;
    forEachItem(text, [&](const char* begin, const char* end) {
        if (number(begin, end) > level) {
            return false;
        }
        ++reached;
        return true;
    });
    return reached;
}

// Item `index` of a comma list as a number, 0 past its end.
int32_t intAt(const std::string& text, int32_t index) {
    int32_t found = 0;
    int32_t position = 0;
    forEachItem(text, [&](const char* begin, const char* end) {
        if (position++ != index) {
            return position <= index;
        }
        found = number(begin, end);
        return false;
    });
    return found;
}

// 1 attack, 2 defence, 3 life: the first non-zero base; 0 for none.
int statOf(const pb::itemlistNewEquip_NewEquip& equip) {
    return equip.ne_atk() != 0 ? 1 : equip.ne_def() != 0 ? 2 : equip.ne_hp() != 0 ? 3 : 0;
}

uint32_t baseOf(const pb::itemlistNewEquip_NewEquip& equip, int stat) {
    return stat == 1 ? equip.ne_atk() : stat == 2 ? equip.ne_def() : stat == 3 ? equip.ne_hp() : 0;
}

float growthOf(const pb::itemlistNewEquip_NewEquip& equip, int stat) {
    return stat == 1   ? equip.ne_atkgrowth()
           : stat == 2 ? equip.ne_defgrowth()
           : stat == 3 ? equip.ne_hpgrowth()
                       : 0.f;
}

// An unstarred piece (star 0) has no row and no star part.
uint32_t starFactor(uint32_t star, int stat) {
    // No star (or an empty place) has no row and no factor: not looked up, so
    // a line-up's capacity logs no missing row.
    if (star == 0) {
        return 0;
    }
    const pb::itemlistNewEquipStar_NewEquipStar& row = tbx::itemlistNewEquipStar(star);
    return stat == 1 ? row.atk_factor() : stat == 2 ? row.def_factor() : stat == 3 ? row.hp_factor() : 0;
}

uint32_t upgradeKey(const pb::itemlistNewEquip_NewEquip& equip, int64_t level) {
    return static_cast<uint32_t>(int64_t(equip.planid()) * 10000 + level);
}

// B + factor x g in float, the upgrade row at the level given.
float grownBase(const zObject* object, const pb::itemlistNewEquip_NewEquip& equip, int stat,
                int32_t extraLevels) {
    const pb::itemlistNewEquipUpgrade_NewEquipUpgrade& upgrade =
        tbx::itemlistNewEquipUpgrade(upgradeKey(equip, int64_t(object->info.newequiplv()) + extraLevels));
    return static_cast<float>(baseOf(equip, stat)) +
           static_cast<float>(upgrade.factor()) * growthOf(equip, stat);
}

const std::string& heroList(const pb::unitNewEquip_NewEquip& hero, int stat) {
    static const std::string none;
    return stat == 1   ? hero.ne_initatk()
           : stat == 2 ? hero.ne_initdef()
           : stat == 3 ? hero.ne_inithp()
                       : none;
}

// A material list "id,count;id,count"; the first entry of an id counts.
std::map<uint32_t, uint32_t> materials(const std::string& text) {
    std::map<uint32_t, uint32_t> out;
    for (const std::string& entry : items(text, ";")) {
        const std::vector<std::string> parts = items(entry, ",");
        if (parts.size() == 2) {
            out.emplace(tbx::itemUnsigned(parts[0]), tbx::itemUnsigned(parts[1]));
        }
    }
    return out;
}

// A set's pieces looked up once: the bag item (null for an empty slot or a
// gone piece) and its equipment row.
struct Piece {
    const zObject* object = nullptr;
    const pb::itemlistNewEquip_NewEquip* equip = nullptr;
};
using Pieces = std::array<Piece, 4>;

Pieces resolve(const NewEquipManager::EquipSet& set) {
    Pieces pieces;
    for (size_t i = 0; i < set.size(); ++i) {
        if (const zObject* object = bagItem(set[i])) {
            pieces[i].object = object;
            pieces[i].equip = &row(object);
        }
    }
    return pieces;
}

// One piece's stat value with its own star percentage, truncated.
int32_t pieceValue(const Piece& piece, int stat, int32_t extraLevels) {
    const float percent = static_cast<float>(starFactor(piece.object->info.newequipstar(), stat) / 100.0);
    return Zov::truncatedTo<int32_t>(grownBase(piece.object, *piece.equip, stat, extraLevels) *
                                     (1.0f + percent));
}

// The parts of a set are summed wide: four pieces' values, or three suit
// rows, can pass int32. The answers clamp them where they are shown.
int64_t basePart(const Pieces& pieces, int stat) {
    int64_t total = 0;
    for (const Piece& piece : pieces) {
        if (piece.object != nullptr && statOf(*piece.equip) == stat) {
            total += pieceValue(piece, stat, 0);
        }
    }
    return total;
}

// The leading thresholds of the hero's list reached by the set's weakest level.
int32_t reachedOf(const Pieces& pieces, const std::string& thresholds) {
    int64_t least = kStart;
    for (const Piece& piece : pieces) {
        least = std::min<int64_t>(least, piece.object == nullptr ? 0 : piece.object->info.newequiplv());
    }
    return leadingAtMost(thresholds, least);
}

int32_t levelPart(const Pieces& pieces, int stat, uint64_t cardId) {
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    if (!card) {
        return 0;
    }
    const pb::unitNewEquip_NewEquip& hero = tbx::unitNewEquip(card->baseId);
    const int32_t reached = reachedOf(pieces, hero.level());
    return reached == 0 ? 0 : intAt(heroList(hero, stat), reached - 1);
}

int64_t suitPart(const Pieces& pieces, int stat) {
    // At most four groups: a small array, in ascending group order.
    std::array<std::pair<uint32_t, uint32_t>, 4> groups{};
    size_t used = 0;
    for (const Piece& piece : pieces) {
        if (piece.object == nullptr) {
            continue;
        }
        const uint32_t group = piece.equip->ne_group();
        size_t i = 0;
        while (i < used && groups[i].first != group) {
            ++i;
        }
        if (i == used) {
            groups[used++] = {group, 0};
        }
        ++groups[i].second;
    }
    std::sort(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(used));
    int64_t total = 0;
    for (size_t g = 0; g < used; ++g) {
        const auto& group = groups[g];
        for (uint32_t count = 2; count <= group.second; ++count) {
            const pb::itemlistNewEquipGroup_NewEquipGroup& suit =
                tbx::itemlistNewEquipGroup(group.first * 1000 + count);
            total += stat == 1 ? suit.ne_atk() : stat == 2 ? suit.ne_def() : stat == 3 ? suit.ne_hp() : 0;
        }
    }
    return total;
}

uint32_t refinePart(const Pieces& pieces, int stat) {
    uint32_t least = kStart;
    for (const Piece& piece : pieces) {
        least = std::min(least, piece.object == nullptr ? 0u : piece.object->info.newequipstar());
    }
    return starFactor(least, stat);
}

int64_t bonusPart(const Pieces& pieces, int stat, uint64_t cardId) {
    return basePart(pieces, stat) + levelPart(pieces, stat, cardId) + suitPart(pieces, stat);
}

}  // namespace

std::string NewEquipManager::getEquipProp(uint64_t id) const {
    const zObject* object = bagItem(id);
    static const char* const names[] = {"", "攻击", "防御", "生命"};
    return object == nullptr ? std::string() : names[statOf(row(object))];
}

int32_t NewEquipManager::getEquipPropValue(uint64_t id, int32_t extraLevels) const {
    const zObject* object = bagItem(id);
    if (object == nullptr) {
        return 0;
    }
    Piece piece;
    piece.object = object;
    piece.equip = &row(object);
    return pieceValue(piece, statOf(*piece.equip), extraLevels);
}

int32_t NewEquipManager::getEquipPropValueCooki(const zObject* object, int32_t extraLevels) const {
    if (object == nullptr) {
        return 0;
    }
    const pb::itemlistNewEquip_NewEquip& equip = row(object);
    return Zov::truncatedTo<int32_t>(grownBase(object, equip, statOf(equip), extraLevels));
}

int32_t NewEquipManager::getAllEquipBaseProp(const EquipSet& set, int32_t stat) const {
    return Zov::clampedTo<int32_t>(basePart(resolve(set), stat));
}

uint64_t NewEquipManager::bonusCard(uint64_t cardId) const {
    return cardId != 0 ? cardId : getCardIdByIndexInTeam(_heroIndex);
}

int32_t NewEquipManager::levelsReached(const EquipSet& set, uint64_t cardId) const {
    const std::optional<item::CardFacts> card = item::cardQueries().card(bonusCard(cardId));
    return card ? reachedOf(resolve(set), tbx::unitNewEquip(card->baseId).level()) : 0;
}

int32_t NewEquipManager::getEquipLevelAddProp(const EquipSet& set, int32_t stat, uint64_t cardId) const {
    return levelPart(resolve(set), stat, bonusCard(cardId));
}

int32_t NewEquipManager::getEquipSuitAddProp(const EquipSet& set, int32_t stat) const {
    return Zov::clampedTo<int32_t>(suitPart(resolve(set), stat));
}

int32_t NewEquipManager::getAllEquipAddProp(const EquipSet& set, int32_t stat, uint64_t cardId) const {
    return Zov::clampedTo<int32_t>(bonusPart(resolve(set), stat, bonusCard(cardId)));
}

int32_t NewEquipManager::getRefinePropFactor(const EquipSet& set, int32_t stat) const {
    return Zov::clampedTo<int32_t>(refinePart(resolve(set), stat));
}

int32_t NewEquipManager::getCurrentEquipAddProp(int32_t stat) const {
    return getAllEquipAddProp(storedSet(_heroIndex), stat, 0);
}

float NewEquipManager::scaledBonus(const EquipSet& set, int32_t stat, uint64_t cardId) const {
    const Pieces pieces = resolve(set);
    const float bonus = static_cast<float>(bonusPart(pieces, stat, bonusCard(cardId)));
    return bonus * (1.0f + static_cast<float>(refinePart(pieces, stat)) / 100.0f);
}

int32_t NewEquipManager::getEquipPropForTeam(int32_t position, bool attackTeam, int32_t stat) const {
    if (attackTeam) {
        return Zov::truncatedTo<int32_t>(
            scaledBonus(storedSet(position), stat, getCardIdByIndexInTeam(position)));
    }
    int hero = -1;
    const int heroes = std::min(_data.defendindex_size(), kHeroes);
    for (int h = 0; h < heroes; ++h) {
        if (static_cast<int64_t>(_data.defendindex(h)) == position) {
            hero = h;  // the last match counts
        }
    }
    if (hero < 0) {
        return 0;
    }
    return Zov::truncatedTo<int32_t>(scaledBonus(storedSet(hero), stat, getCardIdByIndexInDefTeam(position)));
}

std::array<int32_t, 3> NewEquipManager::changeEquipVector(uint64_t candidate) const {
    int hero = _heroIndex;
    uint64_t cardId = 0;
    if (const zObject* replaced = bagItem(_oriEquipId)) {
        hero = 0;
        for (int p = 0; p < kHeroes; ++p) {
            const uint64_t id = getCardIdByIndexInTeam(p);
            if (id != 0 && id == replaced->info.ne_ownerid()) {
                hero = p;
                cardId = id;
            }
        }
    }
    const EquipSet before = storedSet(hero);
    EquipSet after = before;
    if (_position >= 0 && _position < kSlots) {
        after[static_cast<size_t>(_position)] = candidate;
    }
    std::array<int32_t, 3> change{};
    for (int stat = 1; stat <= 3; ++stat) {
        const int32_t old = Zov::truncatedTo<int32_t>(scaledBonus(before, stat, cardId));
        change[static_cast<size_t>(stat - 1)] =
            Zov::truncatedTo<int32_t>(scaledBonus(after, stat, cardId) - static_cast<float>(old));
    }
    return change;
}

int32_t NewEquipManager::getLevelNum() const {
    const std::optional<item::CardFacts> card = item::cardQueries().card(getCardIdByIndexInTeam(_heroIndex));
    return card ? itemCount(tbx::unitNewEquip(card->baseId).level()) : 0;
}

int32_t NewEquipManager::getLevelByIndex(int32_t index) const {
    const std::optional<item::CardFacts> card = item::cardQueries().card(getCardIdByIndexInTeam(_heroIndex));
    return card ? intAt(tbx::unitNewEquip(card->baseId).level(), index) : 0;
}

int32_t NewEquipManager::getFourEquipPropValue(int32_t stat, int32_t index) const {
    const std::optional<item::CardFacts> card = item::cardQueries().card(getCardIdByIndexInTeam(_heroIndex));
    return card ? intAt(heroList(tbx::unitNewEquip(card->baseId), stat), index) : 0;
}

int32_t NewEquipManager::getActiveMaxNum() const {
    return levelsReached(storedSet(_heroIndex), 0);
}

int32_t NewEquipManager::getActiveSuitNum(uint64_t id) const {
    const zObject* object = bagItem(id);
    if (object == nullptr || !newequip::worn(object) ||
        !item::cardQueries().card(object->info.ne_ownerid())) {
        return 0;
    }
    for (int p = 0; p < kHeroes; ++p) {
        if (getCardIdByIndexInTeam(p) != object->info.ne_ownerid()) {
            continue;
        }
        int32_t others = 0;
        for (uint64_t other : storedSet(p)) {
            const zObject* piece = bagItem(other);
            others +=
                piece != nullptr && other != id && row(piece).ne_group() == row(object).ne_group() ? 1 : 0;
        }
        return others;
    }
    return 0;
}

int32_t NewEquipManager::getSuitProp(uint64_t id, int32_t pieces, int32_t stat) const {
    const zObject* object = bagItem(id);
    if (object == nullptr) {
        return 0;
    }
    const pb::itemlistNewEquipGroup_NewEquipGroup& suit =
        tbx::itemlistNewEquipGroup(static_cast<uint32_t>(int64_t(row(object).ne_group()) * 1000 + pieces));
    return Zov::clampedTo<int32_t>(stat == 1   ? suit.ne_atk()
                                   : stat == 2 ? suit.ne_def()
                                   : stat == 3 ? suit.ne_hp()
                                               : 0u);
}

int32_t NewEquipManager::getRefineMaxLevel() const {
    // The rows are few; the walk stops past the table's row count at the latest.
    const size_t rows = tbx::itemlistNewEquipStar().count();
    int32_t last = 0;
    for (size_t n = 1; n <= rows && tbx::itemlistNewEquipStar(static_cast<unsigned>(n)).tbxid() != 0; ++n) {
        last = static_cast<int32_t>(n);
    }
    return last;
}

int32_t NewEquipManager::getEquipMinRefineLevel() const {
    if (_heroIndex < 0 || _heroIndex >= _data.data_size()) {
        return static_cast<int32_t>(kStart);
    }
    uint32_t least = kStart;
    for (const equip::NewEquipItemData& slot : _data.data(_heroIndex).index()) {
        const zObject* object = bagItem(slot.itemid());
        least = std::min(least, object == nullptr ? 0u : object->info.newequipstar());
    }
    return static_cast<int32_t>(least);
}

std::map<uint32_t, uint32_t> NewEquipManager::getStrMaterialByThisId(uint64_t id) const {
    std::map<uint32_t, uint32_t> out;
    const zObject* object = bagItem(id);
    if (object == nullptr) {
        return out;
    }
    const pb::itemlistNewEquip_NewEquip& equip = row(object);
    const pb::itemlistNewEquipUpgrade_NewEquipUpgrade& next =
        tbx::itemlistNewEquipUpgrade(upgradeKey(equip, int64_t(object->info.newequiplv()) + 1));
    const std::vector<std::string> factors = items(equip.costfactor(), ",");
    const std::vector<std::string> entries = items(next.ne_item(), ";");
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string> parts = items(entries[i], ",");
        if (parts.size() != 2) {
            continue;
        }
        const uint32_t material = tbx::itemUnsigned(parts[0]);
        const float count = tbx::itemFloat(parts[1]);
        const float factor = i < factors.size() ? tbx::itemFloat(factors[i]) : 0.f;
        const float product = count * factor;
        out.emplace(material, Zov::truncatedTo<uint32_t>(std::ceil(product)));
    }
    return out;
}

std::map<uint32_t, uint32_t> NewEquipManager::getRefineCostMasterialById(uint64_t id) const {
    const zObject* object = bagItem(id);
    if (object == nullptr) {
        return {};
    }
    const uint32_t key =
        static_cast<uint32_t>(int64_t(object->baseid()) * 100 + object->info.newequipstar() + 1);
    return materials(tbx::itemlistNewEquipJingLian(key).cost());
}

int32_t NewEquipManager::getMaxStrLevel() const {
    const SceneMainCharacter* player = getMainCharacter();
    const int64_t level = player == nullptr ? 0 : player->getUserLevel();
    const int64_t less = tbx::itemInt(tbx::globalSettingSata(kCapSettingId).value());
    return Zov::clampedTo<int32_t>(level * 2 - less);
}
