/*
 * Holds the goods of one shop at a time and turns server replies into that list. A refresh request
 * sets a lock; updateData clears it when a reply comes, then either drops the reply or replaces
 * the list, the costs and the merchant times, and emits the signals last so that panels redraw
 * from finished state. For a refresh or a purchase, the ShopListener tells which panels are open,
 * and that decides whether a shop type is sent and which one.
 */
#include "PvpShopManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "GameDataListener.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "SessionListener.h"
#include "ShopListener.h"
#include "ShopRows.h"
#include "TableCatalogue.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "shopmain.pb.h"
#include "vipRight_funcOn.pb.h"

namespace {

ShopListener g_defaultListener;
ShopListener* g_listener = &g_defaultListener;

// vipRight_funcOn rows of the two merchants.
constexpr unsigned kWealthyMerchantRow = 2;
constexpr unsigned kBlackMarketRow = 3;

uint32_t playerVip() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
}

const pb::shopmain_main& row(int shopId) {
    return shop::rowOf(tbx::shopmain(), static_cast<unsigned>(shopId));
}

}  // namespace

ShopListener& shopListener() {
    return *g_listener;
}

// Null restores the default listener, so g_listener is never null and shopListener can dereference
// it. The caller keeps ownership, and the object must stay alive while it is set.
void setShopListener(ShopListener* listener) {
    g_listener = listener != nullptr ? listener : &g_defaultListener;
}

PvpShopManager::Signals& PvpShopManager::signals() {
    static Signals s;
    return s;
}

void PvpShopManager::sendReqShopInfoMsg() {
    gameDataListener().sendProto(msg::ReqPvpShopInfo());
}

void PvpShopManager::sendFreshShopMsg() {
    msg::RefreshPvpShopInfo request;
    const int tab = shopListener().multiShopTab();
    if (tab != ShopListener::kNotOpen) {
        request.set_shop_type(static_cast<uint32_t>(getItemTypeByClickType(tab)));
    }
    // Tested after the tab, so an open recruit panel wins. With neither open the field stays
    // unset.
    if (shopListener().recruitPanelOpen()) {
        request.set_shop_type(kHeroSoulShop);
    }
    // Unsigned, so a clock that went back reads as long ago and frees the lock.
    const uint64_t now = gameDataListener().serverMsTime();
    // The wait must be longer than the limit: after a refresh at 100000 another is still refused
    // at 115000 and goes through at 115001.
    if (now - _lastRefreshTime > kRefreshLockMs) {
        _lockRefreshShop = false;
    }
    if (_lockRefreshShop) {
        net::sessionListener().showmsg("商店刷新太快了", 2, 0.0f);
        return;
    }
    gameDataListener().sendProto(request);
    net::sessionListener().addLoadingPanel(false);
    _lockRefreshShop = true;
    _lastRefreshTime = now;
}

void PvpShopManager::sendBuyItemMsg(uint64_t itemId) {
    msg::BuyPvpItem request;
    request.set_tmpid(itemId);
    if (shopListener().multiShopTab() != ShopListener::kNotOpen) {
        // Uses the type of the last accepted reply and not the tab, since the goods in the list
        // came from that reply.
        request.set_shop_type(static_cast<uint32_t>(_shopType));
    }
    if (shopListener().recruitPanelOpen()) {
        request.set_shop_type(kHeroSoulShop);
    }
    gameDataListener().sendProto(request);
}

void PvpShopManager::updateData(const msg::PvpShopInfo& info) {
    // Cleared before the type check, since a dropped reply also answers the refresh; otherwise the
    // lock would hold until it timed out.
    _lockRefreshShop = false;
    const int tab = shopListener().multiShopTab();
    // The tab may have changed during the wait: with tab 5 open, which means type 7, a reply of
    // type 6 is dropped and the old goods stay.
    if (tab != ShopListener::kNotOpen &&
        static_cast<uint32_t>(getItemTypeByClickType(tab)) != info.shop_type()) {
        signals().replyArrived.emit();
        return;
    }
    _shopType = static_cast<int>(info.shop_type());
    std::vector<PvpBuyItemData> goods;
    goods.reserve(static_cast<size_t>(info.itemdata_size()));
    for (const msg::ShopGoods& sent : info.itemdata()) {
        const int shopId = static_cast<int>(sent.itemid());
        goods.emplace_back(sent.selled(), shopId, static_cast<int>(row(shopId).itemnum()), sent.tmpid());
    }
    // Shop ids 5, 7 (sold) and 6 become 6, 5, 7 for kArenaRankRewards and 5, 6, 7 for
    // kDavOzediClearRewards. Types not sorted here keep the order of the reply.
    if (_shopType == kArenaRankRewards || _shopType == kDavOzediClearRewards) {
        // Unsold first, each part in its own order (not kept stable).
        const auto sold = std::partition(goods.begin(), goods.end(),
                                         [](const PvpBuyItemData& g) { return !g.getHasSold(); });
        // Lambdas, so the orders are inlined into the sorts.
        if (_shopType == kArenaRankRewards) {
            const auto order = [](const PvpBuyItemData& a, const PvpBuyItemData& b) {
                return compareListRank(a, b);
            };
            std::sort(goods.begin(), sold, order);
            std::sort(sold, goods.end(), order);
        } else {
            const auto order = [](const PvpBuyItemData& a, const PvpBuyItemData& b) {
                return compareListPass(a, b);
            };
            std::sort(goods.begin(), sold, order);
            std::sort(sold, goods.end(), order);
        }
    } else if (_shopType == kZhuluRankRewards) {
        std::sort(goods.begin(), goods.end(), &sortForManyServer);
    }
    _goods = std::move(goods);
    _timeIndex = static_cast<int>(info.next_time_id());
    _freshCost = static_cast<int>(info.cost());
    _randomOpenShop = static_cast<int>(info.random_open_shop());
    _shopCloseTime = static_cast<int>(info.shop_close_time());
    _restRefreshTime = static_cast<int>(info.left_count());
    _redCliffPassNum = static_cast<int>(info.pass_redcliff_times());
    _jjcRank = static_cast<int>(info.jjc_rank());
    // Stamped on arrival, because restTime counts the seconds from here with the same clock.
    if (_shopCloseTime > 0) {
        _startTime = static_cast<uint32_t>(gameDataListener().systemTime());
    }
    signals().goodsChanged.emit();
    signals().replyArrived.emit();
}

void PvpShopManager::noteMoneyShort() {
    signals().moneyShort.emit();
}

uint64_t PvpShopManager::getItemIdByIndex(int index) const {
    if (index < 0 || index >= getShopItemNum()) {
        return 0;
    }
    return _goods[static_cast<size_t>(index)].getItemId();
}

// The pointer leads into _goods and holds only until the next accepted reply replaces the list.
const PvpBuyItemData* PvpShopManager::getPvpItemByItemId(uint64_t itemId) const {
    const auto found = std::find_if(_goods.rbegin(), _goods.rend(),
                                    [itemId](const PvpBuyItemData& g) { return g.getItemId() == itemId; });
    return found != _goods.rend() ? &*found : nullptr;
}

bool PvpShopManager::getVisibleByItemId(uint64_t itemId) const {
    const PvpBuyItemData* goods = getPvpItemByItemId(itemId);
    return goods != nullptr && goods->getHasSold();
}

int PvpShopManager::getPriceByTableId(int shopId) {
    return static_cast<int>(row(shopId).price());
}

std::string PvpShopManager::getPicResByTableId(int shopId) {
    return shop::rowOf(tbx::itemlistdata(), row(shopId).coinid()).itempicspec();
}

int PvpShopManager::getItemTypeByClickType(int tab) {
    static constexpr int kTypes[kTabCount] = {1, 2, 3, 4, 5, 7, 6, 8, 9, 10};
    return tab >= 0 && tab < kTabCount ? kTypes[tab] : 0;
}

// Gems and coins are read from the character; the other currencies are items counted in the
// package, with the currency id serving as item id.
uint32_t PvpShopManager::getBalance(int coinId) {
    switch (coinId) {
        case kGems:
            return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
        case kCoins:
            return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserMoney() : 0;
        case kArenaMedals:
        case kHeroSouls:
        case kDavOzediCoins:
        case kZhuluMedals:
            return Package::instance()->checkItemNum(static_cast<uint32_t>(coinId));
        default:
            return 0;
    }
}

int PvpShopManager::restTime(int kind) const {
    if (_randomOpenShop != kind) {
        return 0;
    }
    const int64_t now = static_cast<int64_t>(gameDataListener().systemTime());
    // With a start of 1000 and 600 seconds open, this gives 150 at 1450 and 0 from 1600 on. The
    // sum is 64 bit so that it can't wrap, and the cap keeps a clock set far back from overflowing
    // int.
    const int64_t left = static_cast<int64_t>(_startTime) + _shopCloseTime - now;
    return left > 0 ? static_cast<int>(std::min<int64_t>(left, INT32_MAX)) : 0;
}

int PvpShopManager::getHaoShangVipLevel() {
    return static_cast<int>(tbx::vipRight_funcOn(kWealthyMerchantRow).unlockviplevel());
}

int PvpShopManager::getHeiShiVipLevel() {
    return static_cast<int>(tbx::vipRight_funcOn(kBlackMarketRow).unlockviplevel());
}

bool PvpShopManager::isHaoShangUnlock() const {
    // The VIP level opens the merchant for good; below it, the shop is open only while its random
    // visit lasts.
    return static_cast<int64_t>(playerVip()) >= getHaoShangVipLevel() || getHaoShangRestTime() > 0;
}

bool PvpShopManager::isHeiShiUnlock() const {
    return static_cast<int64_t>(playerVip()) >= getHeiShiVipLevel() || getHeiShiRestTime() > 0;
}

std::string PvpShopManager::turnSecondToStr(int64_t seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    char text[64];
    // 3661 gives 01:01:01 and 360000 gives 100:00:00.
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

bool PvpShopManager::sortForManyServer(const PvpBuyItemData& a, const PvpBuyItemData& b) {
    // Differing sold states decide alone; otherwise the higher zhulurankneed goes first. Equal
    // needs compare false both ways, as the strict order of std::sort requires.
    if (a.getHasSold() != b.getHasSold()) {
        return !a.getHasSold();
    }
    return row(a.getShopId()).zhulurankneed() > row(b.getShopId()).zhulurankneed();
}
