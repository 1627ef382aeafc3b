#pragma once
// The solo challenge's stages and counters: the best stars and the
// three-star flag of each stage, and the fights left, the total and the
// fights bought. It shows nothing; the solo panels follow its signals.
//
// Least form: it keeps what the server sends; the totals and unlocks that
// follow from the stage table grow with the mode.
#include <cstdint>
#include <map>

#include "Signal.h"
#include "Singleton.h"

namespace copy {
class QianLiPassList;
class QianLiPassData;
}  // namespace copy

class SoloPassData : public Zov::Singleton<SoloPassData> {
  public:
    struct PassInfo {
        uint32_t star = 0;
        bool getThree = false;
    };

    SoloPassData();
    ~SoloPassData() override;
    SoloPassData(const SoloPassData&) = delete;
    SoloPassData& operator=(const SoloPassData&) = delete;

    // Every stage result replaced by the list.
    void refreshPassInfo(const copy::QianLiPassList& list);
    // One stage: the best stars kept, its three-star flag stored.
    void refreshPassInfo(const copy::QianLiPassData& stage);
    const PassInfo* getPassInfo(uint32_t mapId) const;
    const std::map<uint32_t, PassInfo>& getAllPassInfo() const { return _passInfos; }

    void setFightNum(uint32_t value);
    void setTotalNum(uint32_t value);
    void setBuyNum(uint32_t value);
    uint32_t getFightNum() const { return _fightNum; }
    uint32_t getTotalNum() const { return _totalNum; }
    uint32_t getBuyNum() const { return _buyNum; }

    struct Signals {
        // Stage results changed (the stage entry refreshes).
        Zov::Signal<> passInfoChanged;
        // A counter changed (the stage list refreshes).
        Zov::Signal<> countsChanged;
    };
    static Signals& signals();

  private:
    std::map<uint32_t, PassInfo> _passInfos;
    uint32_t _fightNum = 0;
    uint32_t _totalNum = 0;
    uint32_t _buyNum = 0;
};

// The one SoloPassData, created on first use.
SoloPassData* getSoloPassData();
