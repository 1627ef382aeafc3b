#pragma once
// The arena rank board, one of the per-mode data objects: the player's own
// board entry and the ranked entries in the server's order, and the three
// requests that look at another player (the board, a ranked player's
// line-ups, a profile or one of its heroes). Created on first use (the shell
// builds them all at start-up, in a fixed order) and released at teardown;
// construction and destruction are traced as "[data] RankData built" /
// "[data] RankData released" so that the build order can be checked. It
// shows nothing: the board panel follows `boardChanged`. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "PvpCmds.h"
#include "Signal.h"
#include "Singleton.h"

class RankData : public Zov::Singleton<RankData> {
  public:
    RankData();
    ~RankData() override;
    RankData(const RankData&) = delete;
    RankData& operator=(const RankData&) = delete;

    struct Signals {
        Zov::Signal<> boardChanged;  // a new board is stored
    };
    // Outlive the instance, so a panel may connect before it is made.
    static Signals& signals();

    // Replaces the board with a received 2193 of `length` bytes. A reply
    // shorter than its fixed part, or whose count runs past its bytes, is
    // refused whole (false) and the board stays.
    bool initDefaultData(const Cmd::stRetPvpBangInfo* reply, size_t length);
    const Cmd::PvpBangData& getRankInfo() const { return _ownEntry; }
    int getRankInfoSize() const { return static_cast<int>(_entries.size()); }
    // 0 <= index < getRankInfoSize().
    const Cmd::PvpBangData& getRankInfoByIndex(int index) const {
        return _entries[static_cast<size_t>(index)];
    }

    // 2192, the header alone.
    void sendGetRankData();
    // 2194, the ranked player's id at 10.
    void sendGetPvpTeamInfo(uint64_t charId);
    // `massive::GetOtherUserInfo` with all three fields: the profile tab
    // (0 summary, 1 attack line-up, 2 defence line-up) and the hero to select.
    void sendGetCardDetail(uint64_t userId, int type, int cardTableId);

  private:
    Cmd::PvpBangData _ownEntry{};
    std::vector<Cmd::PvpBangData> _entries;
};

// The one RankData, created on first use.
RankData* getRankData();
