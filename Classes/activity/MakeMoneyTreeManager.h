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
    // Applies command 2180: `shakeMade` when made rose by exactly one (the
    // open panel plays its success effect with the yield still computed from
    // the old count), then the counters, then `stateChanged`.
    void receiveMsg(int left, int made);
    int getRestTime() const { return mLeftTime; }
    int getCostGem() const;
    // The residence level of the yield: the highest of rows 1 to `rows` of
    // city_main that the player's level or VIP level reaches; 1 when none.
    static int residenceLevel(int rows);
    int getCityLevel() const { return residenceLevel(kResidenceRows); }
    int getGainMoney() const;
    // Whether a success tip may show now; records it when it may.
    bool isShowNewSeccuessTip();

    struct Signals {
        // One more shake was made (before the counters change).
        Zov::Signal<> shakeMade;
        // The counters changed (the panel and the city redraw).
        Zov::Signal<> stateChanged;
    };
    static Signals& signals();

  private:
    std::vector<uint64_t> _tipTimes;
    int mLeftTime = 0;
    int mHaveMakeTime = 0;
};
