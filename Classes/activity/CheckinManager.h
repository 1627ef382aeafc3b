#pragma once
// The monthly sign-in as the server last reported it: how many days are signed
// and may be signed, whether today's sign-in is made, the make-up purchases
// left, the reward of each sign-in day and the purchases of the four gift
// boxes. The calendar derives each day's state from these figures; every
// outcome is the server's, so the store only keeps and merges what arrives and
// sends the player's choices. Main thread only.
#include <cstdint>
#include <map>

#include "DataProperty.h"
#include "Signal.h"
#include "Singleton.h"
#include "massive.pb.h"

class CheckinManager : public Zov::Singleton<CheckinManager, Zov::SingletonFactory<CheckinManager>> {
  public:
    // The state of one calendar day (Checkincell's).
    enum DayState {
        kPlain = 0,      // a day after the first unsigned one, or nothing to do
        kSignToday = 1,  // the first unsigned day, today's sign-in not made
        kMakeUp = 2,     // the first unsigned day after today's sign-in: a make-up
        kSigned = 3,     // signed this month
    };

    CheckinManager() = default;
    ~CheckinManager() override = default;

    ZOV_DATA_PROPERTY(int32_t, BuQianNum)
    ZOV_DATA_PROPERTY(int32_t, SignDay)
    ZOV_DATA_PROPERTY(int32_t, AmountDay)
    ZOV_DATA_PROPERTY(bool, CanSignIn)

    // Merges the day and box records (a known key is changed in place, a new
    // one inserted, none removed) and takes the make-up count.
    void initSignInDatas(const massive::ResponseSignInDataCmd& message);
    // Takes the signed and available days and today's flag.
    void initRefreshSignInCmd(const massive::RefreshSignInCmd& message);
    void sendRequestInfo();

    // Days left to sign this month and today's sign-in not made.
    bool checkRedPointShow() const;
    const massive::SignInData* getSignInDataByIndex(int day) const;
    const massive::BoxTimes* getSignInBoxByIndex(int box) const;
    // The number of day records: the calendar's cell count.
    int getSignInBoxSize() const { return static_cast<int>(_days.size()); }
    // The state of calendar day `day` (1-based).
    DayState dayState(int day) const;

    // The box popup's buy of box 1 to 4: a second purchase below the box's VIP
    // level is not sent and gives that level (the VIP popup shows it); every
    // other case sends the purchase and gives 0.
    uint32_t buyBox(int box, uint32_t vipLevel);

    struct Signals {
        // The day and box records and the make-up count were replaced (the
        // calendar and the reward hall redraw).
        Zov::Signal<> signInDataChanged;
        // The sign-in summary changed (also the city's reward red point).
        Zov::Signal<> summaryChanged;
    };
    static Signals& signals();

  private:
    int32_t mBuQianNum = 0;
    int32_t mSignDay = 0;
    int32_t mAmountDay = 0;
    bool mCanSignIn = false;
    std::map<uint32_t, massive::SignInData> _days;
    std::map<uint32_t, massive::BoxTimes> _boxes;
};
