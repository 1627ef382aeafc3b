// The game rules the bag applies to its items, and the item requests it
// sends: treasures worn by heroes, forging and strengthening, selling and
// using, hero fragments, gear slots and item properties.
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "CmdHandler.h"
#include "Config.h"
#include "NetErrorManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "SessionListener.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "TableLists.h"
#include "equipmentdata.pb.h"
#include "itemlistNewZb.pb.h"
#include "itemlistZbType.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistupgrade.pb.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"
#include "unitzb.pb.h"

namespace {

constexpr uint32_t kAnyHero = 4;  // `equip_type` of a treasure any hero wears, or of a hero who wears any
// getAllCanEquipItem leaves out rows whose `equip_levelneed` is above this. The bound is fixed and
// does not look at the card's star.
constexpr uint32_t kMaxLevelNeed = 999;
// The most materials getOneKeyMaterials returns.
constexpr size_t kOneKeyMaterials = 5;
// The number of steps calcEquipLevel reads from one growth plan, and so the highest level it can
// return.
constexpr uint32_t kUpgradeSteps = 99;
// The highest item level autoSelectBlueChips touches, itself included.
constexpr uint32_t kBlueLevel = 3;
// A hero has to be above this quality to count in enoughChipToPurpleCard: 4 counts, 3 does not.
constexpr uint32_t kPurpleQuality = 3;

// An owner id of 0 marks an item that lies in the bag. Any other id is a wearer's, whichever hero
// it is.
bool worn(const zObject* object) {
    return object->info.ownerid() != 0;
}

bool isTreasure(const zObject* object) {
    return object->base().type() == Package::kTreasureType;
}

// The item's own `equipmentdata` row, by its item id.
const pb::equipmentdata_equipment& equipRow(const zObject* object) {
    return tbx::equipmentdata(object->baseid());
}

// The strengthening level from the server's record, which differs from item to item. itemLevel
// below comes from the table row and is the same for a whole kind.
uint32_t enhanceLevel(const zObject* object) {
    return object->info.equipdata().equiplevel();
}

uint32_t itemLevel(const zObject* object) {
    return object->base().level();
}

// The any-hero value matches from either side: hero 2 takes treasure 2 and treasure 4, hero 4
// takes treasure 1, but hero 2 does not take treasure 1.
bool equipTypeFits(const item::CardFacts& card, const zObject* object) {
    const uint32_t hero = tbx::unitdata(card.baseId).equip_type();
    const uint32_t treasure = equipRow(object).equip_type();
    return hero == treasure || hero == kAnyHero || treasure == kAnyHero;
}

// The row's `equip_levelneed` is measured against the card's star, not its level, and an equal
// star is enough.
bool starReaches(const item::CardFacts& card, const zObject* object) {
    return card.star >= equipRow(object).equip_levelneed();
}

// The (type, level) groups of an `activate_nature` text; none when it holds
// fewer than two groups.
std::vector<std::pair<int, int>> activeGroups(uint32_t equipId) {
    std::vector<std::pair<int, int>> groups;
    const std::vector<std::string> parts = tbx::listItems(tbx::equipmentdata(equipId).activate_nature(), ";");
    if (parts.size() < 2) {
        return groups;
    }
    for (const std::string& part : parts) {
        const std::vector<std::string> fields = tbx::listItems(part, ",");
        // A group without both numbers is dropped, so the result can be shorter than the text's
        // list. Fields after the second are ignored.
        if (fields.size() >= 2) {
            groups.emplace_back(tbx::itemInt(fields[0]), tbx::itemInt(fields[1]));
        }
    }
    return groups;
}

// Runs right after send_protomsg with the type of the request just sent. The requests that put
// treasures on or take them off use it; forging, selling and using do not.
void startWait(MessageType type) {
    NetErrorManager::instance()->sendMsg(type);
}

}  // namespace

// ---------------------------------------------------------------- treasures worn by heroes

bool Package::checkCanEquip(uint64_t cardId, const zObject* object) const {
    if (object == nullptr) {
        return false;
    }
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    // A worn treasure is refused whoever wears it, this card included, so the answer covers only
    // what can be put on straight from the bag.
    if (!card || worn(object) || !isTreasure(object)) {
        return false;
    }
    // The three table rules come last because they need the card found above and a treasure's row.
    // A row with `isjingyanshu` set is never wearable, even when type and star fit.
    return equipTypeFits(*card, object) && starReaches(*card, object) && equipRow(object).isjingyanshu() == 0;
}

// Places count from 1, as in `equip_place`. The search walks all held items rather than the
// display list, so it needs no refresh and does not depend on how that list is sorted.
bool Package::checkHaveEquip(uint64_t cardId, uint32_t position) const {
    if (!item::cardQueries().card(cardId)) {
        return false;
    }
    for (const auto& entry : _items) {
        // The place is compared first, so checkCanEquip, which looks the card up again, runs only
        // for items of this place.
        if (equipRow(entry.second).equip_place() == position && checkCanEquip(cardId, entry.second)) {
            return true;
        }
    }
    return false;
}

// Returns four entries whatever the card wears, entry i standing for place i + 1. `canLevelup` is
// set only for a filled place and `haveCanEquip` only for an empty one, so callers can read either
// flag as also telling which case holds.
std::vector<stObjectData> Package::getCardInfo(uint64_t cardId) {
    std::vector<stObjectData> positions(kTreasurePositions);
    const auto range = _wornEquip.equal_range(cardId);
    for (auto it = range.first; it != range.second; ++it) {
        const uint32_t place = equipRow(it->second).equip_place();
        // The lower bound matters as much as the upper one: the place is unsigned, so a 0 would
        // wrap in `place - 1` and index far outside the four entries.
        if (place >= 1 && place <= static_cast<uint32_t>(kTreasurePositions)) {
            positions[place - 1].equip = it->second;
            positions[place - 1].canLevelup = checkCanLevelup(it->second);
        }
    }
    // A second pass, because a place is known to be empty only after every worn treasure has been
    // filed.
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i].equip == nullptr) {
            positions[i].haveCanEquip = checkHaveEquip(cardId, static_cast<uint32_t>(i + 1));
        }
    }
    return positions;
}

bool Package::checkHeroHaveCanEquip(uint64_t cardId) {
    for (const stObjectData& position : getCardInfo(cardId)) {
        // One empty place with a fitting treasure in the bag is enough. A better treasure for a
        // filled place does not count here.
        if (position.equip == nullptr && position.haveCanEquip) {
            return true;
        }
    }
    return false;
}

namespace {

// The eight places of the attack line-up; places past its list are empty (0).
std::vector<uint64_t> attackLineUp() {
    std::vector<uint64_t> ids = item::cardQueries().lineUpCardIds(0);
    // resize pads a short list with zeros and also cuts one longer than eight, so callers can
    // count on exactly eight ids.
    ids.resize(Package::kLineUpPlaces, 0);
    return ids;
}

}  // namespace

// Looks only at treasures already worn by the line-up, since getCardInfo sets `canLevelup` for
// filled places alone. Stops at the first hit.
bool Package::checkHeroInTeamHaveLevelupEquip() {
    for (uint64_t cardId : attackLineUp()) {
        for (const stObjectData& position : getCardInfo(cardId)) {
            if (position.canLevelup) {
                return true;
            }
        }
    }
    return false;
}

// The same question as checkHeroHaveCanEquip, asked of each line-up place until one says yes.
bool Package::checkHeroInTeamHaveCanEquip() {
    for (uint64_t cardId : attackLineUp()) {
        for (const stObjectData& position : getCardInfo(cardId)) {
            if (position.equip == nullptr && position.haveCanEquip) {
                return true;
            }
        }
    }
    return false;
}

std::vector<zObject*> Package::getAllCanEquipItem(uint64_t cardId, uint32_t position, int /*unused*/,
                                                  uint64_t leaveOut) const {
    // The result keeps the display list's current order, so the last sort decides which index a
    // treasure gets. This method is const and does not refresh a stale list; getEquipNumByPosition
    // and getEquipByIndexAndPosition do that before calling it.
    std::vector<zObject*> offered;
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    if (!card) {
        return offered;
    }
    for (zObject* object : _showItems) {
        const pb::equipmentdata_equipment& row = equipRow(object);
        // Type, place and owner are tested here, but not the card's star. The list can therefore
        // offer a treasure that the hero's star does not reach yet, which ptEquipItem then
        // declines to send.
        if (isTreasure(object) && equipTypeFits(*card, object) && row.equip_place() == position &&
            row.equip_levelneed() <= kMaxLevelNeed && object->thisid() != leaveOut && !worn(object) &&
            row.isjingyanshu() != 1) {
            offered.push_back(object);
        }
    }
    return offered;
}

// Pairs with getEquipByIndexAndPosition: both refresh first and filter the same way, so with equal
// arguments and an unchanged bag the valid indexes run from 0 to this count minus 1.
int Package::getEquipNumByPosition(uint32_t position, uint64_t cardId, int unused, uint64_t leaveOut) {
    refreshIfStale();
    return static_cast<int>(getAllCanEquipItem(cardId, position, unused, leaveOut).size());
}

zObject* Package::getEquipByIndexAndPosition(int index, uint32_t position, uint64_t cardId, int unused,
                                             uint64_t leaveOut) {
    refreshIfStale();
    // The list is filtered afresh on each call, so an index holds only until the display list is
    // sorted or refreshed again. An index outside the list gives null.
    const std::vector<zObject*> offered = getAllCanEquipItem(cardId, position, unused, leaveOut);
    return index >= 0 && static_cast<size_t>(index) < offered.size() ? offered[static_cast<size_t>(index)]
                                                                     : nullptr;
}

// Puts the strongest wearable treasure at the back: first what the card cannot wear, then what it
// can, and within that the lower item level and lower strengthening level first. Two wearable
// treasures of item levels 2 and 5 come out as 2, 5.
bool Package::sortEquip1(const zObject* a, const zObject* b, uint64_t cardId) {
    if (a == nullptr || b == nullptr) {
        return a != nullptr && b == nullptr;
    }
    Package* bag = Package::instance();
    const bool wearA = bag->checkCanEquip(cardId, a);
    const bool wearB = bag->checkCanEquip(cardId, b);
    if (wearA != wearB) {
        return !wearA;
    }
    // Wearable items are unworn by definition, so this step separates only those the card cannot
    // wear.
    if (worn(a) != worn(b)) {
        return !worn(a);
    }
    const bool bookA = equipRow(a).isjingyanshu() != 0;
    const bool bookB = equipRow(b).isjingyanshu() != 0;
    if (bookA != bookB) {
        return bookA;
    }
    if (itemLevel(a) != itemLevel(b)) {
        return itemLevel(a) < itemLevel(b);
    }
    if (enhanceLevel(a) != enhanceLevel(b)) {
        return enhanceLevel(a) < enhanceLevel(b);
    }
    // Ids are unique in the bag, so this last step leaves no two different items equal and the
    // order is the same on every sort.
    return a->thisid() > b->thisid();
}

void Package::sortForWearEquip(uint64_t cardId) {
    // The kept tab and type lists hold the order from before this sort. Raising the version makes
    // them be filtered again instead of answering with the old order.
    showChanged();
    updateShowItemsData();
    std::sort(_showItems.begin(), _showItems.end(),
              [cardId](const zObject* a, const zObject* b) { return sortEquip1(a, b, cardId); });
}

// The order of sortEquip1 without its card step: unworn first, then rows with `isjingyanshu` set,
// then lower item level, lower strengthening level and larger id.
bool Package::sortEquip2(const zObject* a, const zObject* b) {
    if (a == nullptr || b == nullptr) {
        return a != nullptr && b == nullptr;
    }
    if (worn(a) != worn(b)) {
        return !worn(a);
    }
    const bool bookA = equipRow(a).isjingyanshu() != 0;
    const bool bookB = equipRow(b).isjingyanshu() != 0;
    if (bookA != bookB) {
        return bookA;
    }
    if (itemLevel(a) != itemLevel(b)) {
        return itemLevel(a) < itemLevel(b);
    }
    if (enhanceLevel(a) != enhanceLevel(b)) {
        return enhanceLevel(a) < enhanceLevel(b);
    }
    return a->thisid() > b->thisid();
}

// Materials already picked go to the back, then the lower strengthening level and the higher item
// level come first. It reads the shared selection during the sort, so the selection must not
// change meanwhile, and a list sorted before a pick keeps its old order.
bool Package::sortEquip3(const zObject* a, const zObject* b) {
    if (a == nullptr || b == nullptr) {
        return a != nullptr && b == nullptr;
    }
    const bool pickedA = isMaterialsSelected(a->thisid());
    const bool pickedB = isMaterialsSelected(b->thisid());
    if (pickedA != pickedB) {
        return !pickedA;
    }
    if (enhanceLevel(a) != enhanceLevel(b)) {
        return enhanceLevel(a) < enhanceLevel(b);
    }
    if (itemLevel(a) != itemLevel(b)) {
        return itemLevel(a) > itemLevel(b);
    }
    return a->thisid() > b->thisid();
}

// The order getOneKeyMaterials picks by: higher item level, then more `equip_exp`, then larger id.
// With levels 3, 5, 5 and experience 90, 10, 40 the picks go third, second, first.
bool Package::sortEquip4(const zObject* a, const zObject* b) {
    if (a == nullptr || b == nullptr) {
        return a != nullptr && b == nullptr;
    }
    if (itemLevel(a) != itemLevel(b)) {
        return itemLevel(a) > itemLevel(b);
    }
    const int32_t expA = static_cast<int32_t>(tbx::equipmentdata(a->base().item_id()).equip_exp());
    const int32_t expB = static_cast<int32_t>(tbx::equipmentdata(b->base().item_id()).equip_exp());
    if (expA != expB) {
        return expA > expB;
    }
    return a->thisid() > b->thisid();
}

bool Package::ptEquipItem(uint64_t itemId, uint64_t cardId) {
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    const zObject* object = getItemById(itemId);
    // The two existence tests must stay in front, since the rule checks after them dereference
    // both the card and the object. The owner is not tested, so a treasure another hero wears can
    // be requested as well.
    if (!card || object == nullptr || !equipTypeFits(*card, object) || !starReaches(*card, object)) {
        return false;
    }
    // This only asks the server. The bag stays as it is until the server's update comes in, so
    // true means sent, not worn.
    msg::EquipItem request;
    request.set_cardid(cardId);
    request.set_equipid(itemId);
    CmdHandler::instance()->send_protomsg(request);
    startWait(MessageInfo::Equip_Item);
    return true;
}

// The card id only has to name a known card; it is not part of the request.
bool Package::ptUnequipItem(uint64_t itemId, uint64_t cardId) {
    if (getItemById(itemId) == nullptr || !item::cardQueries().card(cardId)) {
        return false;
    }
    msg::UnequipItem request;
    request.set_equipid(itemId);  // the server knows the wearer
    CmdHandler::instance()->send_protomsg(request);
    startWait(MessageInfo::Unequip_Item);
    return true;
}

bool Package::equipItemAuto(uint64_t cardId) {
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    if (!card) {
        return false;
    }
    // Each pick starts as the treasure now worn at that place, so a bag item must beat it and not
    // merely fill the slot.
    std::array<zObject*, kTreasurePositions> picks{};
    const auto range = _wornEquip.equal_range(cardId);
    for (auto it = range.first; it != range.second; ++it) {
        const uint32_t place = equipRow(it->second).equip_place();
        if (place >= 1 && place <= static_cast<uint32_t>(kTreasurePositions)) {
            picks[place - 1] = it->second;
        }
    }
    // Kept to tell changed places from unchanged ones once the bag has been searched.
    const std::array<zObject*, kTreasurePositions> before = picks;
    for (const auto& entry : _items) {
        zObject* object = entry.second;
        if (worn(object) || !isTreasure(object) || !equipTypeFits(*card, object) ||
            !starReaches(*card, object)) {
            continue;
        }
        const uint32_t place = equipRow(object).equip_place();
        if (place < 1 || place > static_cast<uint32_t>(kTreasurePositions)) {
            continue;
        }
        zObject*& pick = picks[place - 1];
        // Item level decides before strengthening level, and both comparisons are strict, so a tie
        // keeps the present pick. Against a worn treasure of item level 3, strengthened to 5, one
        // of level 4 and 0 wins, while one of level 3 and 5 does not cause a pointless swap.
        if (pick == nullptr || itemLevel(pick) < itemLevel(object) ||
            (itemLevel(pick) == itemLevel(object) && enhanceLevel(pick) < enhanceLevel(object))) {
            pick = object;
        }
    }
    msg::EquipItemAuto request;
    for (size_t i = 0; i < picks.size(); ++i) {
        // Only places whose pick differs from the worn treasure go into the request, each as its
        // own entry for the same card.
        if (picks[i] != nullptr && picks[i] != before[i]) {
            msg::EquipItem* change = request.add_equip_data();
            change->set_cardid(cardId);
            change->set_equipid(picks[i]->thisid());
        }
    }
    // With nothing better in the bag no message is sent and no wait is started.
    if (request.equip_data_size() == 0) {
        return false;
    }
    CmdHandler::instance()->send_protomsg(request);
    startWait(MessageInfo::Equip_Item_Auto);
    return true;
}

// ---------------------------------------------------------------- forging and strengthening

bool Package::checkCanLevelup(const zObject* object) {
    if (object == nullptr) {
        return false;
    }
    const std::string& text = equipRow(object).equip_part();
    Json::Value parts;
    // Text that does not parse, or is not an array, counts as not forgeable. An empty array asks
    // for nothing and passes.
    if (!tbx::parseJson(text, &parts) || !parts.isArray()) {
        return false;
    }
    for (const Json::Value& part : parts) {
        // A material that names no whole id and count cannot be checked, so it is not met.
        const std::optional<uint32_t> id =
            part.isObject() ? tbx::jsonNumber<uint32_t>(part["id"]) : std::nullopt;
        const std::optional<uint32_t> num =
            part.isObject() ? tbx::jsonNumber<uint32_t>(part["num"]) : std::nullopt;
        // checkItemNum counts unworn items only, so a worn treasure does not serve as material.
        // With 3 unworn items of kind 101, an entry asking for 2 is met and one asking for 4 ends
        // the check with false.
        if (!id || !num || *num > checkItemNum(*id)) {
            return false;
        }
    }
    return true;
}

bool Package::ptEquipLevelup(uint64_t itemId) {
    const zObject* object = getItemById(itemId);
    // The materials are counted again at the moment of sending, because the flag a panel read
    // earlier from getCardInfo may be out of date.
    if (object == nullptr || !checkCanLevelup(object)) {
        return false;
    }
    msg::EquipLevelup request;
    request.set_equipid(itemId);
    CmdHandler::instance()->send_protomsg(request);
    return true;
}

std::vector<uint64_t> Package::getEnhanceMaterialIds() {
    refreshIfStale();
    std::vector<uint64_t> ids;
    for (const zObject* object : _showItems) {
        // The treasure being strengthened is left out by `_strengthId`, so that id has to be set
        // before the list is read; otherwise the target could be offered as its own material.
        if (object->base().biaoqian() != 0 && isTreasure(object) && !worn(object) &&
            object->thisid() != _strengthId) {
            ids.push_back(object->thisid());
        }
    }
    return ids;
}

zObject* Package::getEnhanceMaterialByIndex(int index) {
    // Follows the order of getEnhanceMaterialIds, which is rebuilt per call, so an index is good
    // only while the display list and `_strengthId` stay the same.
    const std::vector<uint64_t> ids = getEnhanceMaterialIds();
    return index >= 0 && static_cast<size_t>(index) < ids.size()
               ? getItemById(ids[static_cast<size_t>(index)])
               : nullptr;
}

std::vector<uint64_t> Package::getOneKeyMaterials() {
    std::vector<zObject*> kept;
    for (uint64_t id : getEnhanceMaterialIds()) {
        zObject* object = getItemById(id);
        // One-key picking spares everything already strengthened and takes only rows marked
        // `easypick`.
        if (object != nullptr && enhanceLevel(object) == 0 && equipRow(object).easypick() != 0) {
            kept.push_back(object);
        }
    }
    // The picks are pointers to the bag's own objects, not positions in the display list, so
    // updating that list here leaves them as they are.
    updateShowItemsData();
    std::sort(kept.begin(), kept.end(), sortEquip4);
    std::vector<uint64_t> ids;
    // Stops at the shorter of the two limits: seven candidates give five ids, three give three.
    for (size_t i = 0; i < kept.size() && i < kOneKeyMaterials; ++i) {
        ids.push_back(kept[i]->thisid());
    }
    return ids;
}

void Package::getEquipExp(uint64_t targetId, const std::vector<uint64_t>& materials, uint32_t& levelBonus,
                          uint32_t& experience) const {
    // Both results are added to, not set, so the caller must start them at 0. An unknown target
    // leaves them untouched.
    const zObject* target = getItemById(targetId);
    if (target == nullptr) {
        return;
    }
    const uint32_t bonus = static_cast<uint32_t>(config::globalset()->baowuup);
    for (uint64_t id : materials) {
        const zObject* material = getItemById(id);
        // Ids that are gone, worn or no treasure are passed over without an error, so an outdated
        // selection merely counts for less.
        if (material == nullptr || worn(material) || !isTreasure(material)) {
            continue;
        }
        // Each material of the target's own kind raises the maximum level as well as giving
        // experience. With a `baowuup` of 10, two such materials add 20.
        if (material->info.equipdata().equipid() == target->info.equipdata().equipid()) {
            levelBonus += bonus;
        }
        // A material gives its row's base experience plus what was already put into it, so
        // experience 50 in the row and 30 in the record count as 80.
        experience += equipRow(material).equip_exp() + material->info.equipdata().equipexp();
    }
}

uint32_t Package::calcEquipLevel(uint32_t equipId, uint32_t total) {
    const uint32_t plan = tbx::equipmentdata(equipId).equip_grow_id();
    // Pays for one step after another until the rest is too small. With steps costing 100 and 200,
    // a total of 250 pays the first, leaves 150 and ends at level 1, while 300 reaches level 2.
    uint32_t left = total;
    for (uint32_t step = 1; step <= kUpgradeSteps; ++step) {
        // The row id joins plan and step: plan 3, step 7 reads row 30007.
        const uint32_t cost = tbx::itemlistupgrade(plan * 10000u + step).exp();
        // This test also keeps the unsigned subtraction below from wrapping. Experience equal to
        // the cost buys the step.
        if (left < cost) {
            return step - 1;
        }
        left -= cost;
    }
    return kUpgradeSteps;
}

void Package::equipEnhance(uint64_t targetId, const std::vector<uint64_t>& materials, uint32_t& newLevel,
                           uint32_t& newMaxLevel) const {
    // Only a forecast for the screen: the method is const and the target's record stays unchanged.
    // For an unknown target neither result is written, so callers should set them beforehand.
    const zObject* target = getItemById(targetId);
    if (target == nullptr) {
        return;
    }
    uint32_t bonus = 0;
    uint32_t experience = 0;
    getEquipExp(targetId, materials, bonus, experience);
    const msg::EquipPtData& data = target->info.equipdata();
    newMaxLevel = data.equipmaxlevel();
    // The row's cap applies only when a same-kind material raises the limit; without one the
    // record's own maximum is kept as it stands. A maximum of 20 with a bonus of 10 and a cap of
    // 25 becomes 25.
    if (bonus != 0) {
        newMaxLevel = std::min(data.equipmaxlevel() + bonus, equipRow(target).equip_level_max());
    }
    // The level is worked out from the whole experience, the target's own included, not added to
    // the present level. A computed 27 under a maximum of 25 gives 25.
    newLevel = std::min(calcEquipLevel(target->baseid(), experience + data.equipexp()), newMaxLevel);
}

bool Package::overLimit() const {
    const zObject* target = getItemById(_strengthId);
    if (target == nullptr) {
        return false;
    }
    // Counts only selected materials of the target's kind, since others do not raise its maximum
    // level.
    int32_t sameKind = 0;
    for (uint64_t id : selectedMaterials) {
        const zObject* material = getItemById(id);
        if (material != nullptr && material->baseid() == target->baseid()) {
            ++sameKind;
        }
    }
    // Both sides are made signed first, so a maximum already above the row's cap gives a negative
    // room rather than a huge unsigned one.
    const int32_t room = static_cast<int32_t>(equipRow(target).equip_level_max()) -
                         static_cast<int32_t>(target->info.equipdata().equipmaxlevel());
    // One same-kind material is reckoned as ten levels, and the division drops the remainder. A
    // cap of 50 and a maximum of 30 leave room for 2, so a third one is over the limit; a room of
    // 19 takes only 1.
    return room / 10 < sameKind;
}

// ---------------------------------------------------------------- selling and using

void Package::saleItem(const msg::t_Object& record) {
    // The record goes out as the caller filled it. Nothing is taken from the bag here; that
    // follows from the server's update.
    msg::SaleItem request;
    *request.mutable_itemdata() = record;
    CmdHandler::instance()->send_protomsg(request);
}

void Package::useItem(const msg::t_Object& record) {
    msg::UseItem request;
    *request.mutable_itemdata() = record;
    CmdHandler::instance()->send_protomsg(request);
    net::sessionListener().addLoadingPanel(false);
}

// ---------------------------------------------------------------- hero fragments

bool Package::enoughChipToPurpleCard() {
    updateShowItemsData();
    // Rebuilds the fragment list as a side effect, in display-list order. An order made earlier by
    // sortAllChips is lost, and autoSelectBlueChips works on what is left here.
    _allChips.clear();
    for (const zObject* object : _showItems) {
        if (isChip(object->baseid())) {
            _allChips.push_back(object->thisid());
        }
    }
    const item::CardQueries& cards = item::cardQueries();
    for (uint64_t id : _allChips) {
        const zObject* chip = getItemById(id);
        const pb::unithandbook_handbook& row = tbx::unithandbook(chip->baseid());
        // All three must hold for one fragment: the hero is not owned, this single stack reaches
        // the `exchange` number, and the hero's quality is above 3. A stack of 30 is enough for an
        // exchange of 30.
        if (!cards.ownsHero(row.baseid()) && chip->info.num() >= row.exchange() &&
            tbx::unitdata(row.baseid()).quality() > kPurpleQuality) {
            return true;
        }
    }
    return false;
}

bool Package::hasBlueSelected() const {
    for (uint64_t id : _chipsOnSale) {
        const zObject* chip = getItemById(id);
        if (chip != nullptr && itemLevel(chip) > kBlueLevel) {
            return true;
        }
    }
    return false;
}

void Package::autoSelectBlueChips() {
    for (uint64_t id : _allChips) {
        const zObject* chip = getItemById(id);
        // Fragments above the blue level are left alone both ways, so those picked by hand stay
        // picked when the one-key state is turned off.
        if (chip == nullptr || itemLevel(chip) > kBlueLevel) {
            continue;
        }
        // `_isOneKeyBlueState` must be set before the call: on adds each missing id once, off
        // removes the ids. Searching first prevents duplicates, and erasing does not disturb the
        // loop, which walks `_allChips`.
        const auto found = std::find(_chipsOnSale.begin(), _chipsOnSale.end(), id);
        if (_isOneKeyBlueState && found == _chipsOnSale.end()) {
            _chipsOnSale.push_back(id);
        } else if (!_isOneKeyBlueState && found != _chipsOnSale.end()) {
            _chipsOnSale.erase(found);
        }
    }
}

// ---------------------------------------------------------------- gear slots

std::vector<uint32_t> Package::getXZBAllPos(const item::CardFacts* card) const {
    if (card == nullptr) {
        return {};
    }
    // `zb_type` lists one `itemlistZbType` id per gear rank, and the card's `equipLevel` is the
    // index. With "11:12:13" a card of rank 1 reads row 12.
    const std::vector<std::string> ranks = tbx::listItems(tbx::unitzb(card->baseId).zb_type(), ":");
    // A rank past the end of the list gives no slots at all, so callers must cope with an empty
    // result as well as with six entries.
    if (ranks.size() <= card->equipLevel) {
        return {};
    }
    const pb::itemlistZbType_ZbType& slots = tbx::itemlistZbType(tbx::itemUnsigned(ranks[card->equipLevel]));
    return {slots.zb_1(), slots.zb_2(), slots.zb_3(), slots.zb_4(), slots.zb_5(), slots.zb_6()};
}

uint32_t Package::getXZBByPos(uint32_t slot, const item::CardFacts* card) const {
    const std::vector<uint32_t> slots = getXZBAllPos(card);
    // 0 stands for no item, whether the slot is out of range or the table leaves it empty.
    return slot < slots.size() ? slots[slot] : 0;
}

stGridXZBData Package::getXZBOnePosData(uint64_t cardId, uint32_t slot) {
    stGridXZBData data;
    const std::optional<item::CardFacts> card = item::cardQueries().card(cardId);
    // The slot is checked before `gearWorn` is indexed with it. A blank record comes back for an
    // unknown card or a slot above 5.
    if (!card || slot >= static_cast<uint32_t>(kGearSlots)) {
        return data;
    }
    data.worn = card->gearWorn[slot] != 0 ? 1 : 0;
    // Filled in before the early return, so a worn slot also tells which item it takes.
    data.itemId = getXZBByPos(slot, &*card);
    if (data.worn != 0) {
        return data;
    }
    const uint32_t needs = tbx::itemlistNewZb(data.itemId).zb_level();
    // An item in the bag that the hero is too low for sets only `needLevel`, not `held`, and
    // combining is not looked at. With `zb_level` 30 and a hero of level 25 the record holds
    // needLevel 30 and getXZBStatus gives 3.
    if (checkItemNum(data.itemId) != 0) {
        if (card->level >= needs) {
            data.held = 1;
        } else {
            data.needLevel = needs;
        }
    } else {
        // Here both marks can be set together: the item can be combined, yet the hero is too low
        // to wear it. getXZBStatus lets the level win in that case.
        data.combinable = checkCompositeXZB(data.itemId) ? 1 : 0;
        if (card->level < needs) {
            data.needLevel = needs;
        }
    }
    return data;
}

std::vector<stGridXZBData> Package::getXZBAllPosData(uint64_t cardId) {
    std::vector<stGridXZBData> slots;
    for (uint32_t slot = 0; slot < static_cast<uint32_t>(kGearSlots); ++slot) {
        slots.push_back(getXZBOnePosData(cardId, slot));
    }
    return slots;
}

// The first match decides: 0 worn, 1 can be worn now, 2 can be combined and the level is reached,
// 3 the hero's level is too low, 4 neither held nor combinable. A blank record gives 4.
int Package::getXZBStatus(const stGridXZBData& data) {
    if (data.worn != 0) {
        return 0;
    }
    if (data.held != 0) {
        return 1;
    }
    if (data.combinable != 0) {
        return data.needLevel != 0 ? 3 : 2;
    }
    return data.needLevel != 0 ? 3 : 4;
}

bool Package::checkCompositeXZB(uint32_t itemId) {
    // The path is the chain from the asked item down to the one being examined, not a list of
    // everything seen. It starts empty for each question.
    std::vector<uint32_t> path;
    return compositeOnPath(itemId, path);
}

// A recipe that leads back to an item already on the path is not combinable,
// so a cyclic table ends instead of recursing for ever.
bool Package::compositeOnPath(uint32_t itemId, std::vector<uint32_t>& path) {
    if (std::find(path.begin(), path.end(), itemId) != path.end()) {
        return false;
    }
    const pb::itemlistNewZb_NewZb& row = tbx::itemlistNewZb(itemId);
    if (row.tbxid() == 0 || row.iscombine() == 0) {
        return false;
    }
    path.push_back(itemId);
    bool ok = true;
    for (const std::vector<std::string>& fields : tbx::listEntries(row.zb_part(), ";", ",")) {
        if (fields.size() < 2) {
            continue;
        }
        const uint32_t material = tbx::itemUnsigned(fields[0]);
        // A material passes when enough unworn ones are held, and only otherwise is its own recipe
        // tried. For "201,2;202,1" with three of 201 and none of 202, the first is met at once and
        // the second depends on whether 202 can be combined.
        if (checkItemNum(material) < tbx::itemUnsigned(fields[1]) && !compositeOnPath(material, path)) {
            ok = false;
            // Leaves the loop instead of returning, so the pop below runs on failure too and the
            // caller's path stays correct.
            break;
        }
    }
    // Taking the item off again lets two branches of one recipe use the same material. Left on,
    // the second use would look like a cycle.
    path.pop_back();
    return ok && SceneMainCharacter::instance()->getUserMoney() >= row.money();
}

bool Package::levelupXZB(const item::CardFacts* card) const {
    // At the last rank there is nothing to advance to, whatever is worn.
    if (card == nullptr || card->equipLevel >= tbx::unitzb(card->baseId).max()) {
        return false;
    }
    const std::vector<uint32_t> slots = getXZBAllPos(card);
    for (size_t slot = 0; slot < slots.size() && slot < card->gearWorn.size(); ++slot) {
        // Only slots that name an item must be filled; a slot with id 0 does not hold the hero
        // back.
        if (slots[slot] != 0 && card->gearWorn[slot] == 0) {
            return false;
        }
    }
    return true;
}

bool Package::checkHeroInTeamHaveCanHeCheng() {
    for (uint64_t cardId : attackLineUp()) {
        // Line-up places without a known card are skipped before their six slots are worked out.
        if (!item::cardQueries().card(cardId)) {
            continue;
        }
        for (const stGridXZBData& slot : getXZBAllPosData(cardId)) {
            const int status = getXZBStatus(slot);
            // Only what can be done at once counts: wearing a held piece or combining one. A level
            // that is too low (3) or missing materials (4) do not.
            if (status == 1 || status == 2) {
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- properties

std::string Package::getPropNameByType(PROPERTY_TYPE type) {
    // The names are found by the numeric value of PROPERTY_TYPE, so their order must follow that
    // enum. A value outside the eight gives an empty text.
    static const char* const kNames[] = {"生命", "攻击", "防御", "暴击", "韧性", "命中", "闪避", "士气"};
    const int index = static_cast<int>(type);
    return index >= 0 && index < 8 ? kNames[index] : "";
}

PROPERTY_TYPE Package::getMainProp(uint32_t equipId) {
    const pb::equipmentdata_equipment& row = tbx::equipmentdata(equipId);
    // The order of these tests is the priority when a row fills several columns: one with both
    // attack and life counts as attack. The integer columns are tried last, and a row with none of
    // them falls back to life.
    if (row.equip_atk() > 0)
        return PROPERTY_ATTACK;
    if (row.equip_def() > 0)
        return PROPERTY_DEFENCE;
    if (row.equip_hp() > 0)
        return PROPERTY_LIFE;
    if (row.equip_cri() > 0)
        return PROPERTY_CRITICAL;
    if (row.equip_cridef() > 0)
        return PROPERTY_CRITICAL_DEFENCE;
    if (row.equip_hit() > 0)
        return PROPERTY_HIT;
    if (row.equip_dodge() > 0)
        return PROPERTY_DODGE;
    if (row.equip_sp() != 0)
        return PROPERTY_SKILL_POINTS;
    if (row.equip_atk_int() != 0)
        return PROPERTY_ATTACK;
    if (row.equip_def_int() != 0)
        return PROPERTY_DEFENCE;
    return PROPERTY_LIFE;
}

std::map<PROPERTY_TYPE, float> Package::equipInfo(uint64_t itemId) const {
    const zObject* object = getItemById(itemId);
    if (object == nullptr) {
        return {};
    }
    return equipInfoByBaseId(object->info.equipdata().equipid());
}

std::map<PROPERTY_TYPE, float> Package::equipInfoByBaseId(uint32_t equipId) {
    const pb::equipmentdata_equipment& row = tbx::equipmentdata(equipId);
    // Only these seven columns are read. `equip_sp` and the integer attack and defence columns,
    // which getMainProp does test, are not, so a row with only those gives an empty map.
    const std::pair<PROPERTY_TYPE, float> values[] = {
        {PROPERTY_LIFE, row.equip_hp()},
        {PROPERTY_ATTACK, row.equip_atk()},
        {PROPERTY_DEFENCE, row.equip_def()},
        {PROPERTY_CRITICAL, row.equip_cri()},
        {PROPERTY_CRITICAL_DEFENCE, row.equip_cridef()},
        {PROPERTY_HIT, row.equip_hit()},
        {PROPERTY_DODGE, row.equip_dodge()},
    };
    std::map<PROPERTY_TYPE, float> info;
    for (const auto& value : values) {
        // Columns of zero or less are left out, so a caller must treat a missing key as no bonus.
        if (value.second > 0) {
            info.emplace(value.first, value.second);
        }
    }
    return info;
}

// Keeps the order of the table text, as getAllActiveLevel does. Entry i here and entry i there
// belong to the same group, and that holds only while both read through activeGroups.
std::vector<int> Package::getAllActiveProp(uint32_t equipId) {
    std::vector<int> types;
    for (const auto& group : activeGroups(equipId)) {
        types.push_back(group.first);
    }
    return types;
}

std::vector<int> Package::getAbleActiveProp(uint32_t equipId, int level) {
    std::vector<int> types;
    for (const auto& group : activeGroups(equipId)) {
        // Reaching the level exactly is enough: with groups (1, 10) and (2, 20), level 10 gives
        // type 1 alone and level 20 gives both.
        if (group.second <= level) {
            types.push_back(group.first);
        }
    }
    return types;
}

std::vector<int> Package::getAllActiveLevel(uint32_t equipId) {
    std::vector<int> levels;
    for (const auto& group : activeGroups(equipId)) {
        levels.push_back(group.second);
    }
    return levels;
}

bool Package::tableDataIsInt(int baseId) {
    return zObject::tableDataIsInt(baseId);
}

std::string Package::getTreSecondPropStr(int equipId) {
    const pb::equipmentdata_equipment& row = tbx::equipmentdata(static_cast<unsigned int>(equipId));
    const char* label = "";
    // Any other type keeps the empty label, so the result is then the bare number. Type 10 with
    // value 120 gives "攻击 +120".
    switch (row.second_ability_type()) {
        case 10:
            label = "攻击 +";
            break;
        case 11:
            label = "防御 +";
            break;
        case 12:
            label = "生命 +";
            break;
        default:
            break;
    }
    // A 32-bit int needs at most 11 characters and the closing zero, so 16 hold any value. The
    // cast drops any fraction.
    char value[16];
    std::snprintf(value, sizeof value, "%d", static_cast<int>(row.second_ability_value()));
    return std::string(label) + value;
}
