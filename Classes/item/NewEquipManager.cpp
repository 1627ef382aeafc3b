/*
 * Answers what the heroes wear, which bag pieces fit or beat it, and what the equipment lists
 * show, from the last server messages and the bag's items. A new assignment or red-point message
 * replaces the stored copy whole and a signal follows, so listeners read the new state. Equipment
 * ids are cached and rebuilt on the first read after being marked stale; the sorts reorder that
 * cache in place, so a rebuild loses the order. Panel usage, position and hero index are read from
 * the store, so callers set them before asking for a count, an item by index or one-key wearing.
 */
#include "NewEquipManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "CardQueries.h"
#include "CmdHandler.h"
#include "NewEquipLookups.h"
#include "SessionListener.h"
#include "TableLists.h"

using newequip::bagItem;
using newequip::row;
using newequip::worn;

namespace {

// The id key of the sorts: the larger low 32 bits of the id first. Compared
// as they are: the sign of their 32-bit difference wraps, and ids such as 0,
// 0x60000000 and 0xC0000000 would then go round a circle no sort allows.
bool idBefore(uint64_t a, uint64_t b) {
    // Ids that differ only in their high half tie here: 0x100000005 and 0x200000005 both compare
    // as 5. sortHeld sorts stably, so such a pair keeps its incoming order.
    return static_cast<uint32_t>(a) > static_cast<uint32_t>(b);
}

// Null counts as class 0, so an empty slot ranks below a piece of class 1 or more and callers need
// no separate test for it.
uint32_t classOf(const zObject* object) {
    return object == nullptr ? 0 : row(object).ne_class();
}

// The fragment's target piece row and whether enough fragments are held to
// compose it (the second field of NE_part).
bool composable(const zObject* chip) {
    // The chip's own base id is the key into the equipment table, so a fragment and its target
    // share one row.
    const pb::itemlistNewEquip_NewEquip& target = tbx::itemlistNewEquip(chip->base().id());
    const std::vector<std::string> part = tbx::listItemsOrOneEmpty(target.ne_part(), ",");
    if (part.size() < 2) {
        return false;
    }
    // With a second field of 30, 29 fragments answer false and 30 answer true.
    return chip->info.num() >= tbx::itemUnsigned(part[1]);
}

const char* const kStatNames[] = {"攻击", "防御", "生命"};

}  // namespace

// The signals live in a function-local static, built on the first call, so a listener can connect
// without creating the manager.
NewEquipSignals& NewEquipManager::signals() {
    static NewEquipSignals all;
    return all;
}

// --- server updates --------------------------------------------------------

void NewEquipManager::updateNewEquipData(const equip::NewEquipData& data) {
    // The old bonuses must be taken before _data is overwritten, because getCurrentEquipAddProp
    // takes no set and answers for the current state. Stats run from 1 to 3 and sit at index stat
    // - 1.
    std::array<int32_t, 3> before{};
    for (int stat = 1; stat <= 3; ++stat) {
        before[stat - 1] = getCurrentEquipAddProp(stat);
    }
    _data = data;
    NewEquipPropChange change;
    for (int stat = 1; stat <= 3; ++stat) {
        const int32_t after = getCurrentEquipAddProp(stat);
        const int32_t old = before[stat - 1];
        if (after < old) {
            // The subtraction is done in 64 bits, since the difference of two int32 values may not
            // fit in 32. A drop from 120 to 115 gives "-5" with marker -1; an unchanged stat adds
            // neither text nor marker, so the two lists stay the same length.
            change.texts.push_back(std::string(kStatNames[stat - 1]) + "  -" +
                                   std::to_string(int64_t(old) - after));
            change.markers.push_back(-1);
        } else if (after > old) {
            change.texts.push_back(std::string(kStatNames[stat - 1]) + "  +" +
                                   std::to_string(int64_t(after) - old));
            change.markers.push_back(1);
        }
    }
    // Emitted even when no stat changed, with empty lists, because the worn pieces may differ all
    // the same. _data is already the new assignment when the listeners run.
    signals().assignmentStored.emit(change);
    updateFightPoint();
}

void NewEquipManager::enhanceAnswered(bool res, uint32_t critnum, bool oneKey) {
    signals().enhanced.emit(res, critnum, oneKey);
}

void NewEquipManager::composeAnswered(uint32_t baseId, bool res) {
    signals().composed.emit(baseId, res);
}

void NewEquipManager::refineAnswered(uint32_t ret) {
    signals().refined.emit(ret);
}

void NewEquipManager::updateEquipRedP(const card::EquipRedPoint& redPoints) {
    // The whole message is replaced, including flags that resetTodayRedPointInfo had changed
    // locally.
    _redPoints = redPoints;
    updateNewEquipRedPoint();
}

void NewEquipManager::gainNewEquipResetTodayRed(const zObject* object) {
    if (object == nullptr) {
        return;
    }
    const pb::itemlistNewEquip_NewEquip& gained = row(object);
    for (int hero = 0; hero < _data.data_size(); ++hero) {
        const int slots = _data.data(hero).index_size();
        for (int slot = 0; slot < slots; ++slot) {
            // A filled slot is matched by the type of the piece in it and needs a lower class than
            // the gained one. An empty slot, or one whose item has left the bag, has no row to
            // compare, so the slot number itself is matched against the gained type.
            if (const zObject* held = bagItem(_data.data(hero).index(slot).itemid())) {
                const pb::itemlistNewEquip_NewEquip& heldRow = row(held);
                if (heldRow.ne_type() == gained.ne_type() && heldRow.ne_class() < gained.ne_class()) {
                    resetTodayRedPointInfo(hero, slot, true);
                }
            } else if (static_cast<uint32_t>(slot) == gained.ne_type()) {
                resetTodayRedPointInfo(hero, slot, true);
            }
        }
    }
}

void NewEquipManager::updateNewEquipChipIds() {
    // Rebuilt at once, unlike the equipment ids, which wait for the next read. The result is in
    // bag order until sortForChips runs.
    _chipIds.clear();
    for (const auto& entry : Package::instance()->getItems()) {
        if (entry.second->base().type() == kChipType) {
            _chipIds.push_back(entry.first);
        }
    }
}

// --- lists -------------------------------------------------------------------

const std::vector<uint64_t>& NewEquipManager::getEquipIds() {
    // Until updateNewEquipIds has been called once the flag is false and the list is empty. The
    // returned reference is to the cache itself, so a later rebuild or sort changes what the
    // caller sees.
    if (_equipIdsStale) {
        _equipIdsStale = false;
        _equipIds.clear();
        // With no bag the list stays empty, and as the flag is already cleared it is not retried
        // until the ids are marked stale again.
        if (Package::exists()) {
            for (const auto& entry : Package::instance()->getItems()) {
                if (entry.second->base().type() == kEquipType) {
                    _equipIds.push_back(entry.first);
                }
            }
        }
    }
    return _equipIds;
}

// Order for one-key wearing: class, then level, both highest first. Worn pieces are not ranked
// apart, because sendOnekeyWearMsg skips them itself.
bool NewEquipManager::sort1(uint64_t a, uint64_t b) {
    const zObject* x = bagItem(a);
    const zObject* y = bagItem(b);
    if (x == nullptr || y == nullptr) {
        return false;
    }
    if (classOf(x) != classOf(y)) {
        return classOf(x) > classOf(y);
    }
    if (x->info.newequiplv() != y->info.newequiplv()) {
        return x->info.newequiplv() > y->info.newequiplv();
    }
    return idBefore(a, b);
}

bool NewEquipManager::sort2(uint64_t a, uint64_t b) {
    const zObject* x = bagItem(a);
    const zObject* y = bagItem(b);
    if (x == nullptr || y == nullptr) {
        return false;
    }
    if (classOf(x) != classOf(y)) {
        return classOf(x) > classOf(y);
    }
    if (x->info.newequiplv() != y->info.newequiplv()) {
        return x->info.newequiplv() > y->info.newequiplv();
    }
    // Worn breaks a tie only after class and level, so a spare of a higher level still stands
    // before a worn piece of the same class.
    if (worn(x) != worn(y)) {
        return worn(x);
    }
    return idBefore(a, b);
}

bool NewEquipManager::sort3(uint64_t a, uint64_t b) {
    const zObject* x = bagItem(a);
    const zObject* y = bagItem(b);
    if (x == nullptr || y == nullptr) {
        return false;
    }
    if (classOf(x) != classOf(y)) {
        return classOf(x) > classOf(y);
    }
    // Here worn comes before type and level: within a class the worn pieces lead, then types
    // ascend, and level decides only inside one type.
    if (worn(x) != worn(y)) {
        return worn(x);
    }
    if (row(x).ne_type() != row(y).ne_type()) {
        return row(x).ne_type() < row(y).ne_type();
    }
    if (x->info.newequiplv() != y->info.newequiplv()) {
        return x->info.newequiplv() > y->info.newequiplv();
    }
    return idBefore(a, b);
}

bool NewEquipManager::sort4(uint64_t a, uint64_t b) {
    const zObject* x = bagItem(a);
    const zObject* y = bagItem(b);
    if (x == nullptr || y == nullptr) {
        return false;
    }
    // Fragments that can be composed now lead the list whatever their grade; grade, type and class
    // order the two groups within themselves.
    if (composable(x) != composable(y)) {
        return composable(x);
    }
    if (x->base().level() != y->base().level()) {
        return x->base().level() > y->base().level();
    }
    const pb::itemlistNewEquip_NewEquip& tx = tbx::itemlistNewEquip(x->base().id());
    const pb::itemlistNewEquip_NewEquip& ty = tbx::itemlistNewEquip(y->base().id());
    if (tx.ne_type() != ty.ne_type()) {
        return tx.ne_type() < ty.ne_type();
    }
    if (tx.ne_class() != ty.ne_class()) {
        return tx.ne_class() > ty.ne_class();
    }
    return idBefore(a, b);
}

// The comparators answer false for a gone id, which orders nothing; the gone
// ids are moved behind the pieces still held (in their order) so that the
// sort sees a proper order over what it compares.
static void sortHeld(std::vector<uint64_t>& ids, bool (*before)(uint64_t, uint64_t)) {
    const auto gone =
        std::stable_partition(ids.begin(), ids.end(), [](uint64_t id) { return bagItem(id) != nullptr; });
    std::stable_sort(ids.begin(), gone, before);
}

void NewEquipManager::sortForOneKeyWear() {
    // Called for its side effect: a pending rebuild must happen before the sort, or the next read
    // would rebuild the list and drop the order.
    getEquipIds();
    sortHeld(_equipIds, sort1);
}

void NewEquipManager::sortForWearList() {
    getEquipIds();
    sortHeld(_equipIds, sort2);
}

void NewEquipManager::sortForShowList() {
    getEquipIds();
    sortHeld(_equipIds, sort3);
}

void NewEquipManager::sortForChips() {
    sortHeld(_chipIds, sort4);
}

void NewEquipManager::refreshShowItemsIfAsked() {
    Package* bag = Package::instance();
    // The flag is cleared after the update, so repeated calls rebuild the display list once per
    // request.
    if (bag->getNeedUpdateShowItems()) {
        bag->updateShowItems();
        bag->setNeedUpdateShowItems(false);
    }
}

std::vector<uint64_t> NewEquipManager::wearList() {
    std::vector<uint64_t> ids;
    for (uint64_t id : getEquipIds()) {
        const zObject* object = bagItem(id);
        if (object != nullptr && row(object).ne_type() == static_cast<uint32_t>(_position) &&
            id != _oriEquipId) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<uint64_t> NewEquipManager::recoverList() {
    std::vector<uint64_t> ids;
    for (uint64_t id : getEquipIds()) {
        const zObject* object = bagItem(id);
        if (object != nullptr && !worn(object)) {
            ids.push_back(id);
        }
    }
    return ids;
}

int32_t NewEquipManager::getNumInList() {
    refreshShowItemsIfAsked();
    switch (_panelUsage) {
        case NEWEQUIP_WEAR: {
            // The matching pieces less the one being replaced.
            size_t matching = 0;
            for (uint64_t id : getEquipIds()) {
                const zObject* object = bagItem(id);
                matching +=
                    object != nullptr && row(object).ne_type() == static_cast<uint32_t>(_position) ? 1 : 0;
            }
            // With five matching pieces and one being replaced the count is 4. The guard below
            // keeps 0 matching less 1 from wrapping, as size_t is unsigned.
            const size_t less = _oriEquipId != 0 ? 1 : 0;
            return static_cast<int32_t>(matching < less ? 0 : matching - less);
        }
        case NEWEQUIP_SHOW:
            return static_cast<int32_t>(getEquipIds().size());
        case NEWEQUIP_CHIPS:
            return static_cast<int32_t>(_chipIds.size());
        case NEWEQUIP_RECOVER:
            return static_cast<int32_t>(recoverList().size());
        default:
            return 0;
    }
}

uint64_t NewEquipManager::getItemIdByIndex(int32_t index) {
    if (index < 0) {
        return 0;
    }
    // The index refers to the list of the current panel usage in its present order, so a sort or a
    // change of usage between two calls can give another id. An index past the end gives 0.
    const size_t at = static_cast<size_t>(index);
    auto pick = [at](const std::vector<uint64_t>& ids) { return at < ids.size() ? ids[at] : 0; };
    switch (_panelUsage) {
        case NEWEQUIP_WEAR:
            return pick(wearList());
        case NEWEQUIP_SHOW:
            return pick(getEquipIds());
        case NEWEQUIP_CHIPS:
            return pick(_chipIds);
        case NEWEQUIP_RECOVER:
            return pick(recoverList());
        default:
            return 0;
    }
}

std::vector<uint64_t> NewEquipManager::getEquipRecoverList() {
    return recoverList();
}

// Gives 0 when no spare fits the slot, the same value classOf gives for an empty slot, so
// comparing the two with > then shows nothing.
uint32_t NewEquipManager::getMaxTalentOfUnwaerEquip(int32_t slot) {
    uint32_t best = 0;
    for (uint64_t id : getEquipIds()) {
        const zObject* object = bagItem(id);
        if (object != nullptr && !worn(object) && row(object).ne_type() == static_cast<uint32_t>(slot)) {
            best = std::max(best, row(object).ne_class());
        }
    }
    return best;
}

// --- hero, slots, line-ups ---------------------------------------------------

uint64_t NewEquipManager::slotItemId(int hero, int slot) const {
    if (hero < 0 || hero >= _data.data_size()) {
        return 0;
    }
    const equip::NewEquipIndexData& set = _data.data(hero);
    return slot < 0 || slot >= set.index_size() ? 0 : set.index(slot).itemid();
}

NewEquipManager::EquipSet NewEquipManager::storedSet(int hero) const {
    EquipSet set{};
    for (int slot = 0; slot < kSlots; ++slot) {
        set[static_cast<size_t>(slot)] = slotItemId(hero, slot);
    }
    return set;
}

uint64_t NewEquipManager::getCardIdByIndexInTeam(int32_t position) const {
    return item::cardQueries().currentLineUpCardId(position);
}

uint64_t NewEquipManager::getCardIdByIndexInDefTeam(int32_t position) const {
    const std::vector<uint64_t> ids = item::cardQueries().lineUpCardIds(1);
    return position < 0 || static_cast<size_t>(position) >= ids.size() ? 0
                                                                       : ids[static_cast<size_t>(position)];
}

uint32_t NewEquipManager::getCurrentDefId() const {
    return _heroIndex < 0 || _heroIndex >= _data.defendindex_size() ? 0 : _data.defendindex(_heroIndex);
}

// Finds the n-th defence card, counted from 0, passing over the current defence position and the
// positions without a card. With position 1 current and cards at 0, 2 and 3, n = 1 gives the card
// at position 2.
uint64_t NewEquipManager::getItemIdByDefIndex(int32_t n) const {
    const uint32_t skipped = getCurrentDefId();
    int32_t seen = 0;
    for (int position = 0; position < kHeroes; ++position) {
        if (static_cast<uint32_t>(position) == skipped) {
            continue;
        }
        const uint64_t id = getCardIdByIndexInDefTeam(position);
        if (id == 0 || !item::cardQueries().card(id)) {
            continue;
        }
        if (seen++ == n) {
            return id;
        }
    }
    return 0;
}

uint64_t NewEquipManager::getNextEquipId(bool forward, uint64_t current) const {
    const EquipSet set = storedSet(_heroIndex);
    int k = kSlots;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (set[static_cast<size_t>(slot)] == current) {
            k = slot;
            break;
        }
    }
    const int step = forward ? 1 : -1;
    // Walks from the current piece and skips empty slots. In a set of 11, 0, 13, 0, forward from
    // 11 gives 13, and forward from 13 gives 0. There is no wrap-around at either end.
    for (k += step; k >= 0 && k < kSlots; k += step) {
        if (set[static_cast<size_t>(k)] != 0) {
            return set[static_cast<size_t>(k)];
        }
    }
    return 0;
}

// --- recycling selection ---------------------------------------------------------

void NewEquipManager::selectItemWithId(uint64_t id) {
    // A toggle: erase reports 0 when the id was not selected, and it is then added. Being in the
    // map is what marks a piece as selected; the stored bool is not consulted.
    if (_selected.erase(id) == 0) {
        _selected[id] = true;
    }
}

bool NewEquipManager::hasBlueEquipWithSelected() const {
    for (const auto& entry : _selected) {
        const zObject* object = bagItem(entry.first);
        if (object == nullptr) {
            return false;
        }
        // Grade 3, the one oneKeyBlueEquip picks, and anything above it count.
        if (object->base().level() > 2) {
            return true;
        }
    }
    return false;
}

void NewEquipManager::oneKeyGrade(uint32_t grade, bool select) {
    // Works on the list of the current panel usage. Selecting does not alter that list, so the
    // count and indices hold through the loop.
    const int32_t count = getNumInList();
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t id = getItemIdByIndex(i);
        const zObject* object = bagItem(id);
        if (object == nullptr) {
            return;
        }
        if (object->base().level() != grade) {
            continue;
        }
        if (select) {
            _selected[id] = true;
        } else {
            _selected.erase(id);
        }
    }
}

void NewEquipManager::recoverEquip() {
    equip::DecomposeEquipCmd request;
    // The selection is sent but not emptied here; it stays until clearSelectedMap or
    // resetSelectedMap is called.
    for (const auto& entry : _selected) {
        request.add_this_id(entry.first);
    }
    CmdHandler::instance()->send_protomsg(request);
    net::sessionListener().addLoadingPanel(false);
}

// Sends the same ids as recoverEquip in a different request, without the loading panel.
void NewEquipManager::checkEquipRecover() {
    equip::RequestPreEquipCmd request;
    for (const auto& entry : _selected) {
        request.add_this_id(entry.first);
    }
    CmdHandler::instance()->send_protomsg(request);
}

// --- red points ----------------------------------------------------------------------

bool NewEquipManager::todayRedVis(uint64_t cardId, int32_t slot) const {
    for (const card::EquipRed& record : _redPoints.show_equip_red()) {
        if (record.cardid() == cardId) {
            // A slot the record does not cover may show, as with no record.
            return slot < 0 || slot >= record.position_size() ? true : record.position(slot);
        }
    }
    return true;
}

bool NewEquipManager::haveRedPointForPosition(int32_t slot, int32_t hero) {
    const uint32_t held = classOf(bagItem(slotItemId(hero, slot)));
    // Compares class alone: with class 3 worn, a spare of class 4 shows the point, while a spare
    // of class 3 and a higher level does not, though one-key wearing would take it.
    return getMaxTalentOfUnwaerEquip(slot) > held && todayRedVis(getCardIdByIndexInTeam(hero), slot);
}

bool NewEquipManager::haveRedPointForCard(int32_t hero) {
    // A position without a card is ruled out first, as its empty slots would otherwise count as
    // beaten by a fitting spare.
    if (getCardIdByIndexInTeam(hero) == 0) {
        return false;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (haveRedPointForPosition(slot, hero)) {
            return true;
        }
    }
    return false;
}

bool NewEquipManager::haveRedPointForTeam() {
    for (int hero = 0; hero < kHeroes; ++hero) {
        if (haveRedPointForCard(hero)) {
            return true;
        }
    }
    return false;
}

void NewEquipManager::resetTodayRedPointInfo(int32_t hero, int32_t slot, bool flag) {
    const uint64_t cardId = getCardIdByIndexInTeam(hero);
    bool changed = false;
    for (card::EquipRed& record : *_redPoints.mutable_show_equip_red()) {
        if (record.cardid() == cardId && slot >= 0 && slot < record.position_size()) {
            // Compared before the write, so the server hears of it only when a flag really flips.
            // A card without a record changes nothing.
            changed = changed || record.position(slot) != flag;
            record.set_position(slot, flag);
        }
    }
    if (changed) {
        // Status 2 is set on a copy, so the stored message keeps the status the server gave it.
        card::EquipRedPoint copy = _redPoints;
        copy.set_status(2);
        CmdHandler::instance()->send_protomsg(copy);
    }
    updateNewEquipRedPoint();
}

void NewEquipManager::updateNewEquipRedPoint() {
    signals().redPointsChanged.emit();
}

// --- requests and refreshes ---------------------------------------------------------

void NewEquipManager::sendOnekeyWearMsg() {
    refreshShowItemsIfAsked();
    // The sort is what makes the search below right: the first spare that beats the held piece is
    // also the best one, so the loop can stop there.
    sortForOneKeyWear();
    std::vector<uint64_t> taken;
    for (int slot = 0; slot < kSlots; ++slot) {
        const zObject* held = bagItem(slotItemId(_heroIndex, slot));
        const uint32_t grade = classOf(held);
        for (uint64_t id : _equipIds) {
            const zObject* object = bagItem(id);
            if (object == nullptr || worn(object) || row(object).ne_type() != static_cast<uint32_t>(slot)) {
                continue;
            }
            const uint32_t candidate = row(object).ne_class();
            // An empty slot takes the first fitting spare. Against a held piece of class 3, level
            // 10, a class 4 piece of level 1 wins, and so does class 3 at level 12, but class 3 at
            // level 10 does not. Slots ask for different types, so no piece is taken twice.
            if (held == nullptr || candidate > grade ||
                (candidate == grade && object->info.newequiplv() > held->info.newequiplv())) {
                taken.push_back(id);
                break;
            }
        }
    }
    if (taken.empty()) {
        signals().refused.emit(kNothingBetterCode);
        return;
    }
    equip::NewEquipAutoWear request;
    // The request names the card and the chosen pieces, not the slots. The stored assignment is
    // untouched here and changes when updateNewEquipData runs.
    request.set_cardid(getCardIdByIndexInTeam(_heroIndex));
    for (uint64_t id : taken) {
        request.add_itemid(id);
    }
    CmdHandler::instance()->send_protomsg(request);
}

void NewEquipManager::updateFightPoint() {
    signals().fightPointChanged.emit();
}
