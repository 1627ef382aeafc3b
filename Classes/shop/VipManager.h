#pragma once
// Everything VIP that is not in the player's main record: the highest level
// the table knows, the gift bags the player has bought, today's daily benefit,
// the reward hall's tabs and current tab, the VIP information panel's page,
// each level's privilege lines and the red points of waiting rewards. The
// table-derived values are read once per run. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"
#include "Singleton.h"

namespace massive {
class VipGiftBagInfo;
}

class VipManager : public Zov::Singleton<VipManager, Zov::SingletonFactory<VipManager>> {
  public:
    // The reward hall's pages.
    enum RewardType { kCheckin = 1, kVipBags = 2, kDailyBenefit = 3, kRedeemCode = 4 };

    struct Rgb {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    };

    struct Signals {
        // The server's list of bought gift bags replaced the old one: the city
        // redraws its reward-hall red point.
        Zov::Signal<> vipBagsChanged;
        // Today's daily benefit was set (the server's answer to collecting it).
        Zov::Signal<> benefitChanged;
    };
    static Signals& signals();

    VipManager();
    ~VipManager() override = default;

    virtual int getCurrentPage() const { return _currentPage; }
    virtual void setCurrentPage(int page) { _currentPage = page; }
    virtual bool getGainedBenefit() const { return _gainedBenefit; }
    // Stores the flag and raises benefitChanged.
    virtual void setGainedBenefit(bool gained);
    virtual RewardType getCurrentRewardType() const { return _currentRewardType; }
    virtual void setCurrentRewardType(RewardType type) { _currentRewardType = type; }

    // The highest VIP level (the rows of vipRight_base less one).
    int getMaxVip();
    // Rows above VIP 0 without a gift bag, and without a daily benefit.
    int getHaveNoRewardNum();
    int getHaveNoVipBenefitNum();
    void initMaxVipNum();

    // 0 locked (the player is below the level), 2 bought, 1 buyable.
    int getVipBagRewState(int vipLevel) const;
    void updateVipBagReward(const massive::VipGiftBagInfo& info);

    // The reward hall's tabs: sign-in, gift bags, redeem code (the last not in review mode).
    int getRewardTypesNum() const;
    RewardType getRewardTypeByIndex(int index) const;

    bool haveRedPointByType(int type);
    // The city's reward-hall red point: a buyable gift bag, else the sign-in.
    virtual bool haveRewardToGain() const;

    // The privilege lines of a level: its ordinary lines (white), then its
    // highlighted lines (green).
    int getVipRightDescNum(int vipLevel) const;
    std::string getVipRightDescByIndex(int vipLevel, int index) const;
    Rgb getVipRightColorByIndex(int vipLevel, int index) const;

    static bool sortVipLevel(int a, int b) { return a > b; }

    const std::vector<int>& vipBagTbxIds() const { return _vipBagTbxIds; }
    const std::vector<int>& gainedVipBags() const { return _gainedVipBags; }

  private:
    bool bagToBuy() const;
    static bool checkinToTake();

    std::vector<int> _vipBagTbxIds;
    int _currentPage = 0;
    int _maxVip = 0;            // 0: not computed yet
    int _haveNoRewardNum = -1;  // -1: not computed yet
    int _haveNoVipBenefitNum = -1;
    bool _gainedBenefit = false;
    std::vector<int> _gainedVipBags;
    std::vector<RewardType> _rewardTypes{kCheckin, kVipBags, kRedeemCode};
    RewardType _currentRewardType = kCheckin;
};
