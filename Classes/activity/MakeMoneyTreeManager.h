#pragma once
// The money tree, which trades gems for copper: the shakes left and made that
// the server reports, the next shake's cost and yield from the tables, and the
// throttle of the success tips. It asks for the state and sends the shakes;
// the trade itself is the server's. Main thread only.
#include <cstdint>
#include <vector>

#include "DataProperty.h"
#include "Signal.h"
#include "Singleton.h"

namespace pb {
class makeMoneyTree_base_base;
}

class MakeMoneyTreeManager
    : public Zov::Singleton<MakeMoneyTreeManager, Zov::SingletonFactory<MakeMoneyTreeManager>> {
  public:
    // At most this many tips within kTipWindowMs of each other.
    static constexpr size_t kTipBurst = 5;
    static constexpr uint64_t kTipWindowMs = 3;
    static constexpr int kResidenceRows = 4;

    MakeMoneyTreeManager() = default;
    ~MakeMoneyTreeManager() override = default;

    ZOV_DATA_PROPERTY(int, LeftTime)
    ZOV_DATA_PROPERTY(int, HaveMakeTime)

    void sendMakeMoneyReqInfo();
    void sendBuyMsg();
    // Applies command 2180: `shakeMade` with the yield of the shake just made
    // when made rose by exactly one (computed before the counters change),
    // then the counters, then `stateChanged`. Both values are the server's:
    // they are compared in 64 bits.
    void receiveMsg(int left, int made);
    int getRestTime() const { return mLeftTime; }
    // The next shake's row of makeMoneyTree_base is (shakes made + 1); one
    // past the table's 32-bit keys reads as a missing row (cost and base 0).
    int getCostGem() const;
    // The residence level of the yield: the highest of rows 1 to `rows` of
    // city_main that the player's level or VIP level reaches; 1 when none.
    static int residenceLevel(int rows);
    int getCityLevel() const { return residenceLevel(kResidenceRows); }
    // (base + level addition) as a float times the residence's grow, cut to
    // an int; a product past the int range is held at the range's end, and
    // one that is no number gives 0.
    int getGainMoney() const;
    // Whether a success tip may show now; records it when it may.
    bool isShowNewSeccuessTip();

    struct Signals {
        // One more shake was made; its yield, computed before the counters change.
        Zov::Signal<int> shakeMade;
        // The counters changed (the panel and the city redraw).
        Zov::Signal<> stateChanged;
    };
    static Signals& signals();

  private:
    const pb::makeMoneyTree_base_base& nextShakeRow() const;

    std::vector<uint64_t> _tipTimes;
    int mLeftTime = 0;
    int mHaveMakeTime = 0;
};
