#pragma once
// The solo-ride ranking, one of the per-mode data objects: created on
// first use (the shell builds them all at start-up, in a fixed order) and
// released at teardown.
//
// Construction and destruction are traced as "[data] SoloRankData built" /
// "[data] SoloRankData released" so that the build order can be checked.
// It keeps the server's ranking as it came and sends the ranking's requests.
#include <cstdint>
#include <vector>

#include "Signal.h"
#include "Singleton.h"
#include "newmassive.pb.h"

class SoloRankData : public Zov::Singleton<SoloRankData> {
  public:
    SoloRankData();
    ~SoloRankData() override;
    SoloRankData(const SoloRankData&) = delete;
    SoloRankData& operator=(const SoloRankData&) = delete;

    // The most ranked entries kept.
    static constexpr size_t kMaxRanks = 50;
    // Keeps the player's own entry and the first 50 ranked entries, in order;
    // a null message changes nothing. Raises `rankChanged` when stored.
    void initDefaultData(const newmassive::RetQianliRankList* message);
    const newmassive::QianLiRankData& getMyRank() const { return _myRank; }
    const std::vector<newmassive::QianLiRankData>& getRanks() const { return _ranks; }
    // The ranking itself; its own entry is getMyRank().
    const SoloRankData& getSoloRankInfo() const { return *this; }
    int32_t getSoloRankInfoSize() const { return static_cast<int32_t>(_ranks.size()); }
    // Defined for 0 <= index < getSoloRankInfoSize().
    const newmassive::QianLiRankData& getSoloRankInfoByIndex(int index) const {
        return _ranks[static_cast<size_t>(index)];
    }

    // newmassive.ReqQianliRankList.
    static void sendGetSoloRankData();
    // massive.GetOtherUserInfo with the three fields set.
    static void sendGetSoloCardDetail(uint64_t charid, int type, int cardtbxid);
    // A ranked player's line-ups: the arena's 2194 with the character id, as
    // the arena board asks; the arena handler takes the reply.
    static void sendGetSoloPvpTeamInfo(uint64_t charid);

    // A new ranking is stored (the rank panel redraws while it is open).
    // It belongs to the class, so a panel may connect before the data exists.
    static Zov::Signal<>& rankChanged();

  private:
    newmassive::QianLiRankData _myRank;
    std::vector<newmassive::QianLiRankData> _ranks;
};

// The one SoloRankData, created on first use.
SoloRankData* getSoloRankData();
