#pragma once
// The logged-in player's own data: the main record the gateway sends after
// login with the balances taken from it, the stamina countdown, the top-up and
// month-card state, the free-recruit countdown, the zero-reward period, the
// hero-recruit event mission states and the two feature-unlock maps. It also
// asks for the diamond balance, filters names and chat text, and schedules the
// stamina-full reminder. Created on first use, it lives until teardown and
// keeps its contents across a return to the login screen. Main thread only.
//
// It knows no screen: it says what changed through its signals (a new main
// record, a new VIP level, the popups and reminders it wants), and the screens
// that care connect while they are open.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CharacterMainData.h"
#include "DataProperty.h"
#include "LocalReminder.h"
#include "Signal.h"
#include "Singleton.h"
#include "UnLockFunType.h"

namespace msg {
class RechargeInfo;
}
namespace pb {
class characterdata_data;
class mapdata_data;
}  // namespace pb

class SceneMainCharacter : public Zov::Singleton<SceneMainCharacter> {
  public:
    static constexpr uint32_t kNoMirraVipInfo = 16;

    SceneMainCharacter();
    ~SceneMainCharacter() override;

    ZOV_DATA_PROPERTY(uint32_t, ZeroInfo)
    ZOV_DATA_PROPERTY(uint64_t, LoadTime)
    ZOV_DATA_PROPERTY(int, LoadCount)
    ZOV_DATA_PROPERTY(bool, VnGoldInfo)
    ZOV_DATA_PROPERTY(int, VnGoldInfoType)
    ZOV_DATA_PROPERTY(float, VnGoldInfoDelay)
    ZOV_DATA_PROPERTY(bool, MirraVipOn)
    ZOV_DATA_PROPERTY(int, Rank)
    ZOV_DATA_PROPERTY(uint64_t, RefreshStrengthTime)
    ZOV_DATA_PROPERTY(int, RechargeNum)
    ZOV_DATA_PROPERTY(int, Canbuy)
    ZOV_DATA_PROPERTY(int, MonthCardLeft)
    ZOV_DATA_PROPERTY(uint32_t, ReceiveTime)
    ZOV_DATA_PROPERTY(uint32_t, FreeGachaLeftTime)
    ZOV_DATA_PROPERTY(uint32_t, GachaPurpleOrOrange)

    // Stores a new main record (the VIP check, the balances), then emits
    // mainDataChanged. A null record changes nothing.
    void SetMainData(const Cmd::CharacterMainData* data);
    // The stored record, or null before the first main-data command.
    Cmd::CharacterMainData* GetMainData() const { return mMainData.get(); }

    uint32_t getUserMoney() const { return mUserMoney; }
    uint32_t getUserGold() const { return mUserGold; }
    uint64_t getUserExploit() const { return mUserExploit; }
    uint32_t getUserLevel() const { return mUserLevel; }
    uint32_t getUserVipLevel() const { return mUserVipLevel; }
    void setUserMoney(uint32_t value) { mUserMoney = value; }
    void setUserGold(uint32_t value) { mUserGold = value; }
    void setUserExploit(uint64_t value) { mUserExploit = value; }
    // The balance a top-up's balance reply confirms; raises goldChanged.
    void setChargedGold(uint32_t value) {
        mUserGold = value;
        signals().goldChanged.emit();
    }

    // `recruitNum` of the stored record; 0, and no effect, without a record.
    uint32_t getUserRecruitNum() const;
    void setUserRecruitNum(uint32_t value);

    // The stamina countdown in seconds, as received.
    void setCountDown(uint32_t seconds) { mCountDown = seconds; }
    uint32_t getCountDown() const { return mCountDown; }

    // Columns of the `characterdata` row of the current level (0 when missing).
    uint32_t getNextLevelExp() const;
    uint32_t getNextLevelTiLiZhi() const;

    // Stores the tiers bought, the total topped up, the month card and the
    // can-buy flag, then raises rechargeChanged.
    void setRechargeData(const msg::RechargeInfo& info);
    bool hasBuyWithId(int tierId) const;

    void setZhaoyunMissState(const std::vector<std::pair<uint32_t, uint32_t>>& states) {
        mZhaoyunStates = states;
        signals().zhaoyunMissionsChanged.emit();
    }
    uint32_t getZhaoyunMissStateById(uint32_t missionBaseId) const;

    // True while the zero-reward period runs, after asking for its notice
    // (noRewardViewWanted).
    bool checkZeroInfo();
    // Asks for the VIP level-up popup for a level (vipLevelUpWanted).
    void showVipLevelUp(int vipLevel);

    // The player data's signals. They belong to the class, not to the
    // instance, so a screen may connect before the first record arrives and
    // stays connected when the instance is rebuilt.
    struct Signals {
        // A new main record is stored (every SetMainData).
        Zov::Signal<> mainDataChanged;
        // The recruit values (free-recruit time, recruit count, next
        // guaranteed quality) were stored by a recruit reply.
        Zov::Signal<> recruitChanged;
        // The server's recruit counters arrived: the free recruit's seconds
        // left and the draws left to the guaranteed hero (before they are stored).
        Zov::Signal<int, int> recruitCountdownArrived;
        // A later record brought a new, non-zero VIP level (before it is stored).
        Zov::Signal<int> vipLevelChanged;
        // The VIP level-up popup is wanted for a level.
        Zov::Signal<int> vipLevelUpWanted;
        // The zero-reward countdown notice is wanted.
        Zov::Signal<> noRewardViewWanted;
        // A local reminder is wanted (the stamina-full one).
        Zov::Signal<const LocalReminder&> reminderWanted;
        // The hero-recruit event's mission states were stored.
        Zov::Signal<> zhaoyunMissionsChanged;
        // The top-up record (tiers bought, total topped up) was stored.
        Zov::Signal<> rechargeChanged;
        // A balance reply set the gem balance.
        Zov::Signal<> goldChanged;
    };
    static Signals& signals();
    // Schedules the stamina-full reminder (id 1) when stamina is below the cap.
    void pushStrengthMsg();
    // Kind 0: asks for the diamond balance; kind 1: reports a pay-token
    // refresh; other kinds send nothing. Returns whether a message went out.
    bool reqGoldInfo(int kind);
    // The text after a round trip through GBK: unchanged when every character
    // exists in GBK, empty otherwise (callers refuse an empty result).
    std::string AfilterString(const std::string& text);

    // Feature unlock rules.
    void initCharacterData();
    bool funIsUnlock(UnLockFunType id);
    bool funUnlockWithNotice(UnLockFunType id);
    uint32_t getUnlockLevel(UnLockFunType id) const;
    uint32_t getUnlockPass(UnLockFunType id) const;
    bool CharacterInfo(const pb::characterdata_data& row);
    bool copyInfo(const pb::mapdata_data& row);

  private:
    uint32_t mZeroInfo = 0;
    uint64_t mLoadTime = 0;
    int mLoadCount = 0;
    bool mVnGoldInfo = false;
    int mVnGoldInfoType = 0;
    float mVnGoldInfoDelay = 0.0f;
    bool mMirraVipOn = false;
    std::unique_ptr<Cmd::CharacterMainData> mMainData;
    uint32_t mCountDown = 0;
    std::map<uint32_t, uint32_t> mUnlockLevels;  // function id -> player level
    std::map<uint32_t, uint32_t> mUnlockPasses;  // function id -> stage id
    int mRank = 0;
    uint64_t mRefreshStrengthTime = 0;
    int mRechargeNum = 0;
    int mCanbuy = 0;
    std::vector<int> mBoughtTiers;
    int mMonthCardLeft = 0;
    uint32_t mReceiveTime = 0;
    uint32_t mFreeGachaLeftTime = 0;
    uint32_t mGachaPurpleOrOrange = 1;
    std::vector<std::pair<uint32_t, uint32_t>> mZhaoyunStates;
    bool mUnlockBuilt = false;
    uint32_t mUserMoney = 0;
    uint32_t mUserGold = 0;
    uint64_t mUserExploit = 0;
    uint32_t mUserLevel = 0;
    uint32_t mUserVipLevel = 0;
};

// The player-data instance, or null; never creates it.
SceneMainCharacter* getMainCharacter();
// The stored main record of that instance, or null.
Cmd::CharacterMainData* getMainData();

// Converts a NUL-terminated text between two character sets (iconv names) into
// one static buffer of 102,400 bytes and returns it. Either name null: the
// input unchanged. Any failure: the empty text, never a partial one. The result
// stays valid until the next call; not reentrant.
const char* stringConv(const char* input, const char* fromSet, const char* toSet);
