#pragma once
// The cross-server season rankings: the current season's top list, the top
// lists of the past seasons and the player observed last, as the server sent
// them (no sorting, filtering or bounds: a list position is its display row).
// It owns the two ranking requests and the observe request with its two
// latches, one per kind of list, so that a second tap never sends while an
// observe of its kind is unanswered; an observe reply of either kind reopens
// both. Nothing of it is stored on the device; it shows nothing: the ranking
// panel and the observed team follow its signals.
#include <cstdint>
#include <vector>

#include "CrossServerBattle.pb.h"
#include "Signal.h"
#include "Singleton.h"

class ServerBattleRankData : public Zov::Singleton<ServerBattleRankData> {
  public:
    // The current season's ranks asked for.
    static constexpr uint32_t kFirstRank = 1;
    static constexpr uint32_t kLastRank = 50;

    ServerBattleRankData() = default;
    ~ServerBattleRankData() override = default;
    ServerBattleRankData(const ServerBattleRankData&) = delete;
    ServerBattleRankData& operator=(const ServerBattleRankData&) = delete;

    // GetCurRank for ranks 1 to 50; GetPreviousRankInfo from the first season.
    void sendGetCurrRankData();
    void sendGetHistoryRankData();
    // GetObserveInfo for a list entry: raceid 0 for the current season, else
    // the past season's. Sent only while the latch of its kind is open, which
    // it then closes; answers whether it was sent.
    bool sendGetObserveInfo(uint64_t charid, uint32_t raceid);

    // Each replaces its list by the reply's, in order; raises ranksChanged.
    void initCurrRankData(const csvrBattle::RetCurRank& message);
    void initHistoryRankData(const csvrBattle::PreviousRankInfo& message);
    // Hands the observed player's general stars (the empty record without
    // them) to the handbook, then keeps the whole reply; raises observed.
    void initOtherUserData(const csvrBattle::RetObserveInfo& message);
    const csvrBattle::RetObserveInfo& getOtherUserInfo() const { return _otherUserInfo; }

    int getCurrRankInfoSize() const { return static_cast<int>(_currRankInfo.size()); }
    const csvrBattle::UserRankInfo& getCurrRankInfoByIndex(int index) const;
    int getHistoryRankInfoSize() const { return static_cast<int>(_historyRankInfo.size()); }
    const csvrBattle::OnceRaceInfo& getHistoryRankInfoByIndex(int index) const;
    void clearCurrRankInfo() { _currRankInfo.clear(); }

    virtual bool getCanSendMsg() const { return _canSendMsg; }
    virtual void setCanSendMsg(bool can) { _canSendMsg = can; }
    virtual bool getCanSendHistoryMsg() const { return _canSendHistoryMsg; }
    virtual void setCanSendHistoryMsg(bool can) { _canSendHistoryMsg = can; }

    struct Signals {
        // A list was replaced (the ranking panel redraws its own line and tab).
        Zov::Signal<> ranksChanged;
        // A new observed player (the observed team redraws).
        Zov::Signal<> observed;
    };
    // They belong to the class, so a panel may connect before the data exists.
    static Signals& signals();

  private:
    csvrBattle::RetObserveInfo _otherUserInfo;
    std::vector<csvrBattle::UserRankInfo> _currRankInfo;
    std::vector<csvrBattle::OnceRaceInfo> _historyRankInfo;
    bool _canSendMsg = true;
    bool _canSendHistoryMsg = true;
};
