#pragma once
// What the client knows about assembling treasures from fragments: which
// fragments make up each treasure (from the item table, fixed once built),
// how many of each the player holds and, per treasure type 1..3, the sorted
// list of treasures to offer. The server replaces the held fragments whole
// with each 2235; nothing edits them locally. Built after the tables are
// loaded (the shell builds the data objects in a fixed order, each traced as
// "[data] TreasureData built" / "[data] TreasureData released"). Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Signal.h"
#include "Singleton.h"

namespace pb {
class itemlistdata_data;
}

class TreasureData;

// One treasure and the fragments of it the last 2235 listed.
struct TreasureInfo {
    uint32_t id = 0;
    std::map<uint32_t, uint32_t> sherds;  // fragment item id -> count held

    // How many of this treasure the held fragments assemble; -1 when the item
    // table gives it no fragments, 0 while a kind is missing.
    int getComposeNum() const;
    // The fragment kinds of this treasure not held (0 without a fragment list).
    int getUnEnoughKind() const;
};

// True when treasure a is listed before treasure b: higher item level, then
// fewer missing fragment kinds, then the larger id.
bool sortTreasure(uint32_t a, uint32_t b);

class TreasureData : public Zov::Singleton<TreasureData> {
  public:
    static constexpr uint16_t kComposeDataId = 2235;
    static constexpr size_t kHeaderSize = 12;  // the 10-byte header and the count
    static constexpr size_t kEntrySize = 8;    // fragment id, count
    static constexpr uint32_t kTreasureType = 9;
    static constexpr uint32_t kSherdType = 15;

    TreasureData();
    ~TreasureData() override;
    TreasureData(const TreasureData&) = delete;
    TreasureData& operator=(const TreasureData&) = delete;

    // Replaces the held fragments and treasures with a received 2235 and
    // rebuilds the type lists. A record shorter than its count says is
    // refused whole (false) and the store keeps what it held: a partial list
    // would drop fragments the player has.
    bool initTreasureData(const void* data, size_t length);

    uint32_t getTreaSherdNum(uint32_t sherdId) const;
    const std::vector<uint32_t>* getCacheTreasure(uint32_t treasureId) const;
    const TreasureInfo* getTreasureInfoById(uint32_t treasureId) const;
    int getTreasureTypeNum(int type) const;
    const TreasureInfo* getTreasureByIndex(int index, int type) const;
    int getTreasureNum(uint32_t treasureId) const;
    int getAllComponeNum(int type) const;
    int getAllComponeNum() const;

    struct Signals {
        // The held fragments were replaced by a 2235 (panels on screen redraw).
        Zov::Signal<> treasureChanged;
        // A treasure was composed (its new item id): the combine panel shows its success.
        Zov::Signal<uint64_t> treasureComposed;
    };
    static Signals& signals();

    // The per-row steps of the two item-table walks; both keep the walk going.
    bool loadTreasureData(const pb::itemlistdata_data& row);
    bool loadCacheData(const pb::itemlistdata_data& row);
    void reloadTreasureType();

  private:
    std::map<uint32_t, uint32_t> _sherdNums;
    std::map<uint32_t, TreasureInfo> _treasureInfos;
    std::map<uint32_t, std::vector<uint32_t>> _cacheTreasures;
    std::map<uint32_t, std::vector<uint32_t>> _typeTreasures;
};

// The one TreasureData, created on first use.
TreasureData* getTreasureData();
