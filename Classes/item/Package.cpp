// The bag's store: filing records, counts, display lists, tabs, fragments and
// selections. The game rules on the items are in PackageRules.cpp.
#include "Package.h"

#include <algorithm>

#include "NewEquipManager.h"
#include "TableCatalogue.h"
#include "itemlistdata.pb.h"
#include "unithandbook.pb.h"

// Static, so one selection is shared by all code that uses the class. The order of the ids
// matters: getMaterialIndexById numbers them by it.
std::vector<uint64_t> Package::selectedMaterials;

namespace {

// Items with this label are left out of both tab 0 and shownList.
constexpr int kHiddenTab = 0;
constexpr int kOwnTab = 999;  // listed on its own tab only

bool worn(const zObject* object) {
    return object->info.ownerid() != 0;
}

// Orders present entries with `before` and puts null ones after them, all
// null ones equivalent, so that every comparator stays a strict weak order.
template <class Before>
bool presentFirst(const zObject* a, const zObject* b, Before before) {
    if (a == nullptr || b == nullptr) {
        return a != nullptr && b == nullptr;
    }
    return before(a, b);
}

}  // namespace

// Adds up stack sizes, not records, and leaves out worn items. Returning true keeps execEvery
// going through the whole bag.
bool checkItemNumCallback::exec(zObject* object) {
    if (object->baseid() == baseId && !worn(object)) {
        total += object->info.num();
    }
    return true;
}

bool checkItemCapacityCallback::exec(zObject* object) {
    if (object->baseid() == baseId) {
        const uint32_t most = object->base().addmax();
        const uint32_t num = object->info.num();
        // The numbers are unsigned, so a stack at or over its limit must be skipped or the
        // subtraction would wrap. With a limit of 99, a stack of 90 adds 9 and one of 120 adds
        // nothing.
        if (num < most) {
            room += most - num;
        }
    }
    return true;
}

Package::Package() {
    _items.max_load_factor(1.0f);
    _items.reserve(10);
    _itemsByBase.max_load_factor(1.0f);
    _itemsByBase.reserve(10);
}

Package::~Package() {
    // _items owns the objects. The other containers only point to the same objects or hold their
    // ids, so nothing is deleted through them.
    for (auto& entry : _items) {
        delete entry.second;
    }
    _items.clear();
    _itemsByBase.clear();
    _showItems.clear();
    _wornEquip.clear();
    _chipsOnSale.clear();
    _allChips.clear();
    selectedMaterials.clear();
}

PackageSignals& Package::signals() {
    static PackageSignals s;
    return s;
}

Package* getPackage() {
    return Package::instance();
}

// ---------------------------------------------------------------- updates

void Package::updateObject(const msg::t_Object& record) {
    // One record either updates the object already stored under its id, keeping the pointer that
    // other lists hold, or creates a new one. Filing under the owner and the new-equipment refresh
    // come last, when the store already has the new data.
    showChanged();
    const auto found = _items.find(record.thisid());
    if (found != _items.end()) {
        zObject* object = found->second;
        // Must run before updateInfo, because the old kind is found through the object's present
        // base id. A kind left without entries is dropped from the index.
        if (object->baseid() != record.baseid()) {
            const auto oldKind = _itemsByBase.find(object->baseid());
            if (oldKind != _itemsByBase.end()) {
                oldKind->second.erase(object->thisid());
                if (oldKind->second.empty()) {
                    _itemsByBase.erase(oldKind);
                }
            }
            _itemsByBase[record.baseid()].emplace(object->thisid(), object);
        }
        // Tests the old owner, so it also has to precede updateInfo. If the record names no owner,
        // the treasure then stays out of _wornEquip; otherwise equipItem files it again.
        if (worn(object)) {
            unfileWorn(object);
        }
        object->updateInfo(record);
    } else {
        zObject* object = new zObject(record, tbx::itemlistdata(record.baseid()));
        if (!add(object)) {
            delete object;
            return;
        }
    }
    if (record.ownerid() != 0) {
        equipItem(record.thisid(), record.ownerid());
    }
    if (tbx::itemlistdata(record.baseid()).type() == kNewEquipType) {
        NewEquipManager::instance()->updateNewEquipIds();
    }
}

// Takes the object out of every container that holds its pointer and deletes it last, since the
// manager call and the lookup by base id still read it. An unknown id changes nothing and returns
// false.
bool Package::remove(uint64_t id) {
    const auto found = _items.find(id);
    if (found == _items.end()) {
        return false;
    }
    zObject* object = found->second;
    showChanged();
    NewEquipManager::instance()->removeOneItem(object);
    const auto shown = std::find(_showItems.begin(), _showItems.end(), object);
    if (shown != _showItems.end()) {
        _showItems.erase(shown);
    }
    unfileWorn(object);
    _items.erase(found);
    const auto kind = _itemsByBase.find(object->baseid());
    if (kind != _itemsByBase.end()) {
        kind->second.erase(id);
        if (kind->second.empty()) {
            _itemsByBase.erase(kind);
        }
    }
    delete object;
    return true;
}

// Takes ownership only when it returns true. On null or an id already filed the caller keeps the
// object, which is why updateObject deletes it then.
bool Package::add(zObject* object) {
    if (object == nullptr || _items.count(object->thisid()) != 0) {
        return false;
    }
    _items.emplace(object->thisid(), object);
    _itemsByBase[object->baseid()].emplace(object->thisid(), object);
    return true;
}

void Package::equipItem(uint64_t itemId, uint64_t cardId) {
    zObject* object = getItemById(itemId);
    if (object == nullptr || object->base().type() != kTreasureType) {
        return;
    }
    // One entry per worn treasure, under its present owner.
    unfileWorn(object);
    _wornEquip.emplace(cardId, object);
}

// Removes only an entry filed under this very card; the item's own owner id is not touched.
void Package::unequipItem(uint64_t itemId, uint64_t cardId) {
    const auto range = _wornEquip.equal_range(cardId);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->thisid() == itemId) {
            _wornEquip.erase(it);
            return;
        }
    }
}

// The map is keyed by card, and the object may be filed under an earlier owner, so all entries are
// compared by pointer. erase returns the next iterator, so the loop advances by hand.
void Package::unfileWorn(const zObject* object) {
    for (auto it = _wornEquip.begin(); it != _wornEquip.end();) {
        it = it->second == object ? _wornEquip.erase(it) : std::next(it);
    }
}

// ---------------------------------------------------------------- lookups

zObject* Package::getItemById(uint64_t id) const {
    const auto found = _items.find(id);
    return found == _items.end() ? nullptr : found->second;
}

// Appends to out without clearing it, and the result tells whether out holds anything at all. Pass
// an empty vector to learn whether this kind has an unworn item.
bool Package::get_object(uint32_t baseId, std::vector<zObject*>& out) const {
    const auto kind = _itemsByBase.find(baseId);
    if (kind != _itemsByBase.end()) {
        for (const auto& entry : kind->second) {
            if (!worn(entry.second)) {
                out.push_back(entry.second);
            }
        }
    }
    return !out.empty();
}

// Counts records, worn ones included, not stack sizes: three unworn stacks of 50 give 3 here and
// 150 from checkItemNum.
uint64_t Package::getOneKindItemNum(uint64_t baseId) const {
    const auto kind = _itemsByBase.find(baseId);
    return kind == _itemsByBase.end() ? 0 : kind->second.size();
}

uint32_t Package::checkItemNum(uint32_t baseId) {
    checkItemNumCallback count(baseId);
    execEvery(count);
    return count.total;
}

// Room in started stacks plus full stacks in free slots. With a limit of 99, one stack of 90 and
// two free slots, that is 9 + 2 * 99 = 207. An id without a table row has no room.
uint32_t Package::checkItemCapacity(uint32_t baseId) {
    const pb::itemlistdata_data& row = tbx::itemlistdata(baseId);
    if (row.tbxid() == 0) {
        return 0;
    }
    checkItemCapacityCallback room(baseId);
    execEvery(room);
    return room.room + space() * row.addmax();
}

// Worn items take no slot. The comparison guards the unsigned subtraction when the bag is full or
// over its capacity.
uint32_t Package::space() const {
    uint32_t inBag = 0;
    for (const auto& entry : _items) {
        if (!worn(entry.second)) {
            ++inBag;
        }
    }
    return inBag >= _capacity ? 0 : _capacity - inBag;
}

// The capacity never shrinks, and it may not fall below the number of records, worn ones included.
// Setting the present value again succeeds.
bool Package::set_size(uint32_t capacity) {
    if (capacity < _items.size() || capacity < _capacity) {
        return false;
    }
    _capacity = capacity;
    return true;
}

// Stops at the first callback that returns false. A callback must not add or remove items, because
// the loop is walking _items itself.
void Package::execEvery(PackageCallback& callback) {
    for (const auto& entry : _items) {
        if (!callback.exec(entry.second)) {
            return;
        }
    }
}

// ---------------------------------------------------------------- display lists

void Package::refreshIfStale() {
    // The display getters call this before reading, so the lists are rebuilt on demand and a run
    // of reads with the flag down costs nothing.
    if (_needUpdateShowItems) {
        updateShowItems();
        _needUpdateShowItems = false;
    }
}

// Gives every record its own line, even in kinds that stack. updateAllChips reads _showItems, so
// it has to follow the fill.
void Package::updateShowItems() {
    showChanged();
    _showItems.clear();
    for (const auto& kind : _itemsByBase) {
        for (const auto& entry : kind.second) {
            _showItems.push_back(entry.second);
        }
    }
    std::sort(_showItems.begin(), _showItems.end(), sortShowItems);
    updateAllChips();
    NewEquipManager::instance()->updateNewEquipList();
}

// Unlike updateShowItems, this folds a stacking kind into one line, represented by the first entry
// of its index: three stacks of one material show once. It neither sorts nor touches the fragment
// list; the sorts that call it order the result.
void Package::updateShowItemsData() {
    showChanged();
    _showItems.clear();
    for (const auto& kind : _itemsByBase) {
        const bool stacks = tbx::itemlistdata(static_cast<uint32_t>(kind.first)).addmax() > 1;
        for (const auto& entry : kind.second) {
            _showItems.push_back(entry.second);
            if (stacks) {
                break;  // one line for a kind that stacks
            }
        }
    }
}

// Reorders the list as it stands, whereas the equipment sorts below rebuild it first.
void Package::sortForBag() {
    showChanged();
    std::sort(_showItems.begin(), _showItems.end(), sortShowItems);
}

void Package::sortEquipmentByOwner() {
    showChanged();
    updateShowItemsData();
    std::sort(_showItems.begin(), _showItems.end(), sortEquipment);
}

void Package::sortForShowEquip() {
    showChanged();
    updateShowItemsData();
    std::sort(_showItems.begin(), _showItems.end(), sortEquip2);
}

void Package::sortForStrengthEquip() {
    showChanged();
    updateShowItemsData();
    std::sort(_showItems.begin(), _showItems.end(), sortEquip3);
}

// The cached lists belong to one version of _showItems and are dropped together. _lastTabList
// points into _tabLists, so it must be reset whenever that is cleared.
void Package::dropStaleFilters() {
    if (_filterVersion != _showVersion) {
        _tabLists.clear();
        _lastTabList = nullptr;
        _typeLists.clear();
        _shownList.clear();
        _shownListBuilt = false;
        _filterVersion = _showVersion;
    }
}

// Tab 0 lists all labels but the hidden one and 999; another tab lists exactly its own label. The
// returned reference lasts only until dropStaleFilters clears the lists, so don't keep it across
// changes to the bag.
const std::vector<zObject*>& Package::tabList(int tab) {
    dropStaleFilters();
    if (_lastTabList != nullptr && _lastTab == tab) {
        return *_lastTabList;  // a table read entry by entry asks for one tab
    }
    const auto cached = _tabLists.find(tab);
    if (cached != _tabLists.end()) {
        _lastTab = tab;
        _lastTabList = &cached->second;
        return cached->second;
    }
    std::vector<zObject*>& list = _tabLists[tab];
    _lastTab = tab;
    _lastTabList = &list;
    for (zObject* object : _showItems) {
        const int label = static_cast<int>(object->base().biaoqian());
        const bool listed = tab == 0 ? label != kHiddenTab && label != kOwnTab : label == tab;
        if (listed) {
            list.push_back(object);
        }
    }
    return list;
}

// Differs from tab 0 in that label 999 stays in. The separate flag lets an empty result count as
// built.
const std::vector<zObject*>& Package::shownList() {
    dropStaleFilters();
    if (!_shownListBuilt) {
        for (zObject* object : _showItems) {
            if (object->base().biaoqian() != kHiddenTab) {
                _shownList.push_back(object);
            }
        }
        _shownListBuilt = true;
    }
    return _shownList;
}

int Package::getItemNumByPage(int tab) {
    refreshIfStale();
    return static_cast<int>(tabList(tab).size());
}

// An index past the end of a tab falls back to the same index in tab 0: with 3 items on tab 2,
// index 5 gives the sixth item of tab 0. Null comes back only for a negative index or one past
// both lists.
zObject* Package::showItemByPageAndIndex(int tab, int index) {
    refreshIfStale();
    if (index < 0) {
        return nullptr;
    }
    const size_t at = static_cast<size_t>(index);
    const std::vector<zObject*>& list = tabList(tab);
    if (at < list.size()) {
        return list[at];
    }
    if (tab != 0) {
        const std::vector<zObject*>& all = tabList(0);
        if (at < all.size()) {
            return all[at];
        }
    }
    return nullptr;
}

namespace {

// Type 0 accepts everything, 6 and 9 accept only themselves, and any other value accepts whatever
// is neither 6 nor 9, so types 1 and 2 give the same list.
bool ofType(const zObject* object, int type) {
    const int kind = static_cast<int>(object->base().type());
    if (type == 0) {
        return true;
    }
    if (type == 6 || type == 9) {
        return kind == type;
    }
    return kind != 6 && kind != 9;
}

}  // namespace

const std::vector<zObject*>& Package::typeList(int type) {
    const std::vector<zObject*>& shown = shownList();  // drops stale filters first
    const auto cached = _typeLists.find(type);
    if (cached != _typeLists.end()) {
        return cached->second;
    }
    std::vector<zObject*>& list = _typeLists[type];
    for (zObject* object : shown) {
        if (ofType(object, type)) {
            list.push_back(object);
        }
    }
    return list;
}

int Package::getShowItemNum(int type) {
    refreshIfStale();
    return static_cast<int>(typeList(type).size());
}

zObject* Package::getShowItemByIndex(int index, int type) {
    refreshIfStale();
    if (index < 0) {
        return nullptr;
    }
    const size_t at = static_cast<size_t>(index);
    const std::vector<zObject*>& filtered = typeList(type);
    if (at < filtered.size()) {
        return filtered[at];
    }
    // Past the end of the filtered list, the same index is tried in the unfiltered one.
    const std::vector<zObject*>& shown = shownList();
    return at < shown.size() ? shown[at] : nullptr;
}

std::vector<bool> Package::getItemRedPoint() {
    refreshIfStale();
    std::vector<bool> flags(3, false);
    for (const zObject* object : _showItems) {
        const pb::itemlistdata_data& row = object->base();
        // Labels 2 to 4 map to flags 0 to 2, so a marked item with label 3 sets flags[1]. The
        // range check also keeps the index inside the vector.
        if (row.redpointitem() != 0 && row.biaoqian() >= 2 && row.biaoqian() <= 4) {
            flags[row.biaoqian() - 2] = true;
        }
    }
    return flags;
}

// ---------------------------------------------------------------- comparators

bool Package::sortShowItems(const zObject* a, const zObject* b) {
    return presentFirst(a, b, [](const zObject* x, const zObject* y) {
        return x->base().sortvalue() > y->base().sortvalue();
    });
}

bool Package::sortEquipment(const zObject* a, const zObject* b) {
    return presentFirst(a, b, [](const zObject* x, const zObject* y) {
        // Unworn pieces come first; the sort value decides only within each group, higher first.
        if (worn(x) != worn(y)) {
            return !worn(x);
        }
        // The values themselves: the sign of their 32-bit difference wraps
        // into a circle that no sort allows.
        return x->base().sortvalue() > y->base().sortvalue();
    });
}

// ---------------------------------------------------------------- hero fragments

bool Package::isChip(uint32_t itemId) {
    // The ids are read from the handbook on the first call and kept. A flag marks this rather than
    // an empty list, so an empty table is not read again.
    if (!_chipItemIdsFilled) {
        for (const pb::unithandbook_handbook& row : tbx::unithandbook().datas()) {
            _chipItemIds.push_back(row.id());
        }
        _chipItemIdsFilled = true;
    }
    return std::find(_chipItemIds.begin(), _chipItemIds.end(), itemId) != _chipItemIds.end();
}

// Keeps ids instead of pointers, so an entry whose item has since been removed is looked up as
// null rather than left dangling.
void Package::updateAllChips() {
    _allChips.clear();
    for (const zObject* object : _showItems) {
        if (isChip(object->baseid())) {
            _allChips.push_back(object->thisid());
        }
    }
    sortAllChips();
}

void Package::fillCardChipIds() {
    if (_cardChipIdsFilled) {
        return;
    }
    for (const pb::unithandbook_handbook& row : tbx::unithandbook().datas()) {
        _cardChipIds.emplace(row.baseid(), row.id());  // the first row of a hero wins
    }
    _cardChipIdsFilled = true;
}

// Fragments of heroes not owned come first, then those with enough for the exchange, then larger
// counts, then lower base ids. So 5 of 30 for a missing hero precedes 30 of 30 for an owned one.
// Ids no longer in the bag go last.
bool sortChip(uint64_t a, uint64_t b) {
    const Package& bag = *Package::instance();
    const zObject* x = bag.getItemById(a);
    const zObject* y = bag.getItemById(b);
    if (x == nullptr || y == nullptr) {
        return x != nullptr && y == nullptr;
    }
    const pb::unithandbook_handbook& rx = tbx::unithandbook(x->baseid());
    const pb::unithandbook_handbook& ry = tbx::unithandbook(y->baseid());
    const item::CardQueries& cards = item::cardQueries();
    const bool ownedX = cards.ownsHero(rx.baseid());
    const bool ownedY = cards.ownsHero(ry.baseid());
    if (ownedX != ownedY) {
        return !ownedX;
    }
    const bool fullX = x->info.num() >= rx.exchange();
    const bool fullY = y->info.num() >= ry.exchange();
    if (fullX != fullY) {
        return fullX;
    }
    if (x->info.num() != y->info.num()) {
        return x->info.num() > y->info.num();
    }
    if (x->baseid() != y->baseid()) {
        return x->baseid() < y->baseid();
    }
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)) > 0;
}

void Package::sortAllChips() {
    fillCardChipIds();
    std::sort(_allChips.begin(), _allChips.end(), sortChip);
}

int Package::getChipsNum() {
    refreshIfStale();
    // An empty list triggers a full rebuild, which fills _allChips. A bag without fragments
    // therefore rebuilds on each call.
    if (_allChips.empty()) {
        updateShowItems();
    }
    return static_cast<int>(_allChips.size());
}

uint64_t Package::getChipIdByIndex(int index) {
    refreshIfStale();
    if (_allChips.empty()) {
        updateShowItems();
    }
    return index >= 0 && static_cast<size_t>(index) < _allChips.size() ? _allChips[static_cast<size_t>(index)]
                                                                       : 0;
}

// Returns 0 for a hero without a handbook row.
uint32_t Package::getChipIdByCardId(uint32_t heroId) {
    fillCardChipIds();
    const auto found = _cardChipIds.find(heroId);
    return found == _cardChipIds.end() ? 0 : found->second;
}

// ---------------------------------------------------------------- selections

void Package::updateSelectedMaterials(uint64_t id) {
    // Toggles: a selected id is taken out, another is appended and so gets the highest number.
    if (isMaterialsSelected(id)) {
        selectedMaterials.erase(std::remove(selectedMaterials.begin(), selectedMaterials.end(), id),
                                selectedMaterials.end());
    } else {
        selectedMaterials.push_back(id);
    }
}

bool Package::isMaterialsSelected(uint64_t id) {
    return std::find(selectedMaterials.begin(), selectedMaterials.end(), id) != selectedMaterials.end();
}

// Numbers count from 1, and 0 means not selected. Taking out the first of three moves the others
// from 2 and 3 to 1 and 2.
int Package::getMaterialIndexById(uint64_t id) {
    const auto found = std::find(selectedMaterials.begin(), selectedMaterials.end(), id);
    return found == selectedMaterials.end() ? 0 : static_cast<int>(found - selectedMaterials.begin()) + 1;
}

// Toggles like the material selection, but the list belongs to this package object instead of
// being static.
void Package::updateChipOnSale(uint64_t id) {
    const auto found = std::find(_chipsOnSale.begin(), _chipsOnSale.end(), id);
    if (found == _chipsOnSale.end()) {
        _chipsOnSale.push_back(id);
    } else {
        _chipsOnSale.erase(found);
    }
}

bool Package::chipIsSelected(uint64_t id) const {
    return std::find(_chipsOnSale.begin(), _chipsOnSale.end(), id) != _chipsOnSale.end();
}
