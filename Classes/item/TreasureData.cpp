/*
 * Tracks which sherds each treasure needs, which ones the player holds, and the treasures sorted
 * within each place. The constructor reads the needs from the item table, while each accepted
 * initTreasureData block replaces the holdings, rebuilds the sorted lists and then signals the
 * change. Those lists hold ids only, which the index and total queries resolve through
 * _treasureInfos. A TreasureInfo knows just its own sherds and asks the shared store for the
 * needed ones when it counts.
 */
#include "TreasureData.h"

#include <algorithm>

#include "RecordReader.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"

int TreasureInfo::getComposeNum() const {
    const std::vector<uint32_t>* list = getTreasureData()->getCacheTreasure(id);
    if (list == nullptr) {
        return -1;
    }
    // One missing kind is enough for 0. With all kinds present the scarcest decides: counts of 4,
    // 2 and 7 make 2 treasures.
    if (sherds.size() != list->size() || sherds.empty()) {
        return 0;
    }
    uint32_t least = sherds.begin()->second;
    for (const auto& entry : sherds) {
        least = std::min(least, entry.second);
    }
    return static_cast<int>(least);
}

int TreasureInfo::getUnEnoughKind() const {
    const std::vector<uint32_t>* list = getTreasureData()->getCacheTreasure(id);
    if (list == nullptr) {
        return 0;
    }
    // Kinds count by their presence, not by amount: 4 needed and 3 listed give 1.
    return static_cast<int>(list->size()) - static_cast<int>(sherds.size());
}

// Puts the higher level first, then the treasure with fewer missing kinds, then the higher id. The
// last step means two different ids never tie.
bool sortTreasure(uint32_t a, uint32_t b) {
    const uint32_t levelA = tbx::itemlistdata(a).level();
    const uint32_t levelB = tbx::itemlistdata(b).level();
    if (levelA != levelB) {
        return levelA > levelB;
    }
    const TreasureData* store = getTreasureData();
    const TreasureInfo* infoA = store->getTreasureInfoById(a);
    const TreasureInfo* infoB = store->getTreasureInfoById(b);
    if (infoA != nullptr && infoB != nullptr) {
        const int missingA = infoA->getUnEnoughKind();
        const int missingB = infoB->getUnEnoughKind();
        if (missingA != missingB) {
            return missingA < missingB;
        }
    }
    return a > b;
}

TreasureData::TreasureData() {
    TRACE("[data] %s built", "TreasureData");
    tbx::itemlistdata().for_each([this](const pb::itemlistdata_data& row) { return loadTreasureData(row); });
    // Creates the empty lists for places 1 to 3. reloadTreasureType fills only lists that exist,
    // so a treasure of another place is left out.
    for (uint32_t type = 1; type <= 3; ++type) {
        _typeTreasures[type];
    }
    // Nothing above adds to _treasureInfos, so the sorts have no pair to compare here. That
    // matters because sortTreasure calls getTreasureData, which would ask for the store while it
    // is still being built.
    reloadTreasureType();
}

TreasureData::~TreasureData() {
    TRACE("[data] %s released", "TreasureData");
}

bool TreasureData::loadTreasureData(const pb::itemlistdata_data& row) {
    if (row.type() == kSherdType) {
        // In a sherd row, id names the treasure and item_id the sherd. initTreasureData follows
        // the same link.
        _cacheTreasures[row.id()].push_back(row.item_id());
    }
    return true;
}

bool TreasureData::loadCacheData(const pb::itemlistdata_data& row) {
    // Treasures marked alwaysshow get an entry without sherds, so they are listed before the
    // player holds a piece of them.
    if (row.type() == kTreasureType && tbx::equipmentdata(row.item_id()).alwaysshow() != 0) {
        TreasureInfo info;
        info.id = row.item_id();
        _treasureInfos.emplace(info.id, info);
    }
    return true;
}

bool TreasureData::initTreasureData(const void* data, size_t length) {
    Zov::RecordReader reader(data, length);
    reader.skip(10);
    const uint16_t num = reader.u16();
    // The length is checked for all entries before any stored data changes, so a refused block
    // leaves the old holdings in place and emits no signal.
    if (!reader.ok() || reader.remaining() < size_t(num) * kEntrySize) {
        TRACE("[data] 2235 of %u bytes refused (%u entries)", static_cast<unsigned>(length),
              static_cast<unsigned>(num));
        return false;
    }
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    entries.reserve(num);
    for (uint16_t i = 0; i < num; ++i) {
        const uint32_t sherdId = reader.u32();
        const uint32_t count = reader.u32();
        entries.emplace_back(sherdId, count);
    }

    _sherdNums.clear();
    // This destroys the TreasureInfo objects, so pointers from getTreasureInfoById or
    // getTreasureByIndex must not be kept across a call.
    _treasureInfos.clear();
    tbx::itemlistdata().for_each([this](const pb::itemlistdata_data& row) { return loadCacheData(row); });
    for (const auto& entry : entries) {
        _sherdNums.emplace(entry.first, entry.second);
        const uint32_t treasureId = tbx::itemlistdata(entry.first).id();
        TreasureInfo& info = _treasureInfos[treasureId];
        info.id = treasureId;
        info.sherds.emplace(entry.first, entry.second);  // the earliest entry of an id wins
    }
    reloadTreasureType();
    // Emitted last, so listeners that query the store see the rebuilt lists.
    signals().treasureChanged.emit();
    return true;
}

TreasureData::Signals& TreasureData::signals() {
    static Signals s;
    return s;
}

void TreasureData::reloadTreasureType() {
    for (auto& type : _typeTreasures) {
        type.second.clear();
    }
    for (const auto& entry : _treasureInfos) {
        const auto type = _typeTreasures.find(tbx::equipmentdata(entry.first).equip_place());
        if (type != _typeTreasures.end()) {
            type->second.push_back(entry.first);
        }
    }
    for (auto& type : _typeTreasures) {
        std::sort(type.second.begin(), type.second.end(), sortTreasure);
    }
}

uint32_t TreasureData::getTreaSherdNum(uint32_t sherdId) const {
    const auto found = _sherdNums.find(sherdId);
    return found == _sherdNums.end() ? 0 : found->second;
}

const std::vector<uint32_t>* TreasureData::getCacheTreasure(uint32_t treasureId) const {
    const auto found = _cacheTreasures.find(treasureId);
    return found == _cacheTreasures.end() ? nullptr : &found->second;
}

const TreasureInfo* TreasureData::getTreasureInfoById(uint32_t treasureId) const {
    const auto found = _treasureInfos.find(treasureId);
    return found == _treasureInfos.end() ? nullptr : &found->second;
}

int TreasureData::getTreasureTypeNum(int type) const {
    const auto found = _typeTreasures.find(static_cast<uint32_t>(type));
    return found == _typeTreasures.end() || type < 1 ? 0 : static_cast<int>(found->second.size());
}

const TreasureInfo* TreasureData::getTreasureByIndex(int index, int type) const {
    if (type < 1) {
        return nullptr;
    }
    const auto found = _typeTreasures.find(static_cast<uint32_t>(type));
    // A negative index becomes a huge unsigned one, -1 turning into 4294967295, so one comparison
    // rejects both ends.
    if (found == _typeTreasures.end() ||
        static_cast<size_t>(static_cast<unsigned>(index)) >= found->second.size()) {
        return nullptr;
    }
    return getTreasureInfoById(found->second[static_cast<size_t>(index)]);
}

int TreasureData::getTreasureNum(uint32_t treasureId) const {
    const TreasureInfo* info = getTreasureInfoById(treasureId);
    return info == nullptr ? 0 : info->getComposeNum();
}

int TreasureData::getAllComponeNum(int type) const {
    if (type < 1) {
        return 0;
    }
    const auto found = _typeTreasures.find(static_cast<uint32_t>(type));
    if (found == _typeTreasures.end()) {
        return 0;
    }
    int total = 0;
    for (uint32_t id : found->second) {
        if (const TreasureInfo* info = getTreasureInfoById(id)) {
            total += info->getComposeNum();
        }
    }
    return total;
}

int TreasureData::getAllComponeNum() const {
    return getAllComponeNum(1) + getAllComponeNum(2) + getAllComponeNum(3);
}

TreasureData* getTreasureData() {
    return TreasureData::instance();
}
