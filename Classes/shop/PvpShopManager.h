#pragma once
// The goods of the one shop the player is looking at (merchants, hero souls,
// arena, Dav Ozedi, the cross-server season), with that shop's refresh cost,
// refreshes left, next refresh time, the randomly appearing merchant and the
// standing the reward shops check. It sends the three shop requests, keeps
// the refresh lock and takes the shop replies the arena handler routes to
// it; the panels read it and follow its signals. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "PvpBuyItemData.h"
#include "Signal.h"
#include "Singleton.h"

namespace msg {
class PvpShopInfo;
}

class PvpShopManager : public Zov::Singleton<PvpShopManager, Zov::SingletonFactory<PvpShopManager>> {
  public:
    // Currency ids (the `coinId` of a shopmain row).
    static constexpr int kGems = 1;
    static constexpr int kArenaMedals = 4;
    static constexpr int kDavOzediCoins = 7;
    static constexpr int kZhuluMedals = 11;
    static constexpr int kHeroSouls = 9997;
    static constexpr int kCoins = 9999;
    // Shop types the store orders or the recruit panel names.
    static constexpr int kHeroSoulShop = 4;
    static constexpr int kArenaRankRewards = 7;
    static constexpr int kDavOzediClearRewards = 8;
    static constexpr int kZhuluRankRewards = 10;
    // Kinds of `randomOpenShop`.
    static constexpr int kWealthyMerchant = 2;
    static constexpr int kBlackMarket = 3;
    static constexpr int kTabCount = 10;
    // A refresh unanswered for longer than this no longer holds the lock.
    static constexpr uint64_t kRefreshLockMs = 15000;

    PvpShopManager() = default;
    ~PvpShopManager() override = default;

    struct Signals {
        // A reply was accepted and replaced the goods: the multi-shop panel
        // redraws its grid, header and tabs.
        Zov::Signal<> goodsChanged;
        // Every shop reply, accepted or dropped, after goodsChanged: the
        // older arena shop panel redraws.
        Zov::Signal<> replyArrived;
        // The server refused a buy for want of currency: the older arena
        // shop panel offers its hint.
        Zov::Signal<> moneyShort;
    };
    static Signals& signals();

    virtual int getTimeIndex() const { return _timeIndex; }
    virtual void setTimeIndex(int id) { _timeIndex = id; }
    virtual int getFreshCost() const { return _freshCost; }
    virtual void setFreshCost(int cost) { _freshCost = cost; }
    virtual int getRestRefreshTime() const { return _restRefreshTime; }
    virtual void setRestRefreshTime(int left) { _restRefreshTime = left; }
    virtual uint32_t getStartTime() const { return _startTime; }
    virtual void setStartTime(uint32_t seconds) { _startTime = seconds; }
    virtual bool getLockRefreshShop() const { return _lockRefreshShop; }
    virtual void setLockRefreshShop(bool locked) { _lockRefreshShop = locked; }

    // msg::ReqPvpShopInfo with no field set (the server picks the shop).
    void sendReqShopInfoMsg();
    // msg::RefreshPvpShopInfo for the shown tab, with the wait overlay;
    // refused with a toast while an earlier refresh is unanswered and at most
    // kRefreshLockMs old.
    void sendFreshShopMsg();
    // msg::BuyPvpItem for a goods instance id.
    void sendBuyItemMsg(uint64_t itemId);

    // A shop reply: clears the lock; unless the multi-shop panel shows
    // another shop type, replaces the goods and every shop field.
    void updateData(const msg::PvpShopInfo& info);
    // A buy refused for want of currency (`moneyShort`).
    void noteMoneyShort();

    int getShopItemNum() const { return static_cast<int>(_goods.size()); }
    // The goods instance id at an index; 0 outside the list.
    uint64_t getItemIdByIndex(int index) const;
    // The last entry with this goods instance id, or null.
    const PvpBuyItemData* getPvpItemByItemId(uint64_t itemId) const;
    // Whether the goods are sold; an id not in the list reads as not sold.
    bool getVisibleByItemId(uint64_t itemId) const;
    const std::vector<PvpBuyItemData>& goods() const { return _goods; }
    int getShopType() const { return _shopType; }
    int getJjcRank() const { return _jjcRank; }
    int getRedCliffPassNum() const { return _redCliffPassNum; }
    int getRandomOpenShop() const { return _randomOpenShop; }
    int getShopCloseTime() const { return _shopCloseTime; }

    static int getPriceByTableId(int shopId);
    // The currency icon (the itemPicSPEC of the coinId's item) of a shopmain row.
    static std::string getPicResByTableId(int shopId);
    // The shop type of a tab: {1, 2, 3, 4, 5, 7, 6, 8, 9, 10} for 0..9, else 0.
    static int getItemTypeByClickType(int tab);
    // The player's balance of a currency; 0 for an id that is none.
    static uint32_t getBalance(int coinId);

    // Seconds the wealthy merchant (black market) stays open; 0 when it is
    // not the open one or its time is up.
    int getHaoShangRestTime() const { return restTime(kWealthyMerchant); }
    int getHeiShiRestTime() const { return restTime(kBlackMarket); }
    // The VIP level that opens each merchant for good (vipRight_funcOn rows 2, 3).
    static int getHaoShangVipLevel();
    static int getHeiShiVipLevel();
    bool isHaoShangUnlock() const;
    bool isHeiShiUnlock() const;

    // "hh:mm:ss", each part at least two digits, the hours not capped; a
    // negative count reads as 0.
    static std::string turnSecondToStr(int64_t seconds);

    // The orders of the reward shops: whether a goes before b.
    static bool compareListRank(const PvpBuyItemData& a, const PvpBuyItemData& b) {
        return a.getShopId() > b.getShopId();
    }
    static bool compareListPass(const PvpBuyItemData& a, const PvpBuyItemData& b) {
        return a.getShopId() < b.getShopId();
    }
    static bool sortForManyServer(const PvpBuyItemData& a, const PvpBuyItemData& b);

  private:
    int restTime(int kind) const;

    std::vector<PvpBuyItemData> _goods;
    int _timeIndex = 0;
    int _freshCost = 0;
    int _randomOpenShop = 0;
    int _shopCloseTime = 0;
    int _shopType = 0;
    int _jjcRank = 0;
    int _redCliffPassNum = 0;
    int _restRefreshTime = 0;
    uint32_t _startTime = 0;
    bool _lockRefreshShop = false;
    uint64_t _lastRefreshTime = 0;
};
