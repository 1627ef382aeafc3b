#pragma once
// The solo ride's stages and counters: one stage per row of QianLi_data (by
// map id), its best stars, three-star flag and reward, the unlocks that follow
// from the stars collected, the fights left, the allowance and the fights
// bought, and which stages drop each material. It shows nothing; the solo
// panels follow its signals.
#include <cstdint>
#include <list>
#include <map>

#include "Signal.h"
#include "Singleton.h"

namespace copy {
class QianLiPassList;
class QianLiPassData;
}  // namespace copy

namespace pb {
class QianLi_data_data;
}

// One stage of the solo ride.
struct SoloMapInfo {
    uint32_t mapId = 0;
    uint32_t star = 0;  // best stars reached, 0 to 3
    bool getThree = false;
    bool unlocked = false;
    // Unlocked with at least one star: never recomputed once set.
    bool cleared = false;
    // A single-stage result came since the stage's row last showed it.
    bool starChanged = false;
    std::map<uint32_t, uint32_t> threeStarReward;  // item id -> count
};

class SoloPassData : public Zov::Singleton<SoloPassData> {
  public:
    // Reads every stage from the table store, which must be loaded by then.
    SoloPassData();
    ~SoloPassData() override;
    SoloPassData(const SoloPassData&) = delete;
    SoloPassData& operator=(const SoloPassData&) = delete;

    void initSoloPassData();
    bool loadBaseSoloPass(const pb::QianLi_data_data& row);
    void initCaiLiaoMap(uint32_t mapId);

    // Recomputes the unlocks.
    void refreshPassInfo();
    // One stage result: the best stars kept, its three-star flag stored.
    void refreshPassInfo(const copy::QianLiPassData& stage);
    // The full list: the stars counted again from its entries.
    void refreshPassInfo(const copy::QianLiPassList& list);

    int32_t getMapUnLockSize() const { return _mapUnLockSize; }
    // The stage at that position in ascending map id, or null.
    SoloMapInfo* getMapInfoByIndex(unsigned index);
    SoloMapInfo* getMapInfoById(unsigned mapId);
    size_t getMapCount() const { return _mapInfos.size(); }
    // The stages (by map id) whose drops include the item; empty when none.
    std::list<uint32_t> getPassListInfoById(uint64_t itemId) const;

    virtual uint32_t getFightNum() const { return _fightNum; }
    virtual void setFightNum(uint32_t value);
    virtual uint32_t getTotalNum() const { return _totalNum; }
    virtual void setTotalNum(uint32_t value);
    virtual uint32_t getBuyNum() const { return _buyNum; }
    virtual void setBuyNum(uint32_t value);
    virtual uint32_t getTotalStar() const { return _totalStar; }
    virtual void setTotalStar(uint32_t value) { _totalStar = value; }
    virtual uint32_t getStarCount() const { return _starCount; }
    virtual void setStarCount(uint32_t value) { _starCount = value; }
    // Where the open stage entry came from: 1 the stage list, 2 a material
    // source list.
    virtual int32_t getEnterSoloBatterType() const { return _enterSoloBatterType; }
    virtual void setEnterSoloBatterType(int32_t value) { _enterSoloBatterType = value; }

    struct Signals {
        // Stage results or unlocks changed (the stage list and entry redraw).
        Zov::Signal<> passInfoChanged;
        // A counter changed (the stage list redraws).
        Zov::Signal<> countsChanged;
    };
    static Signals& signals();

  private:
    uint32_t _fightNum = 0;
    uint32_t _totalNum = 0;
    uint32_t _buyNum = 0;
    uint32_t _totalStar = 0;
    uint32_t _starCount = 0;
    int32_t _enterSoloBatterType = 0;
    std::map<uint32_t, std::list<uint32_t>> _caiLiaoMap;
    std::map<uint32_t, SoloMapInfo> _mapInfos;
    int32_t _mapUnLockSize = 0;
};

// The one SoloPassData, created on first use.
SoloPassData* getSoloPassData();
