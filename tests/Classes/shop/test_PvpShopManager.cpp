// The shop store: the three requests byte for byte with the shop type each
// panel names, the refresh lock on the server clock, the reply filter and the
// reward shops' orders, the merchants' countdowns on the device clock, the
// tab table and the countdown text.
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "shopmain.pb.h"
#include "vipRight_funcOn.pb.h"

namespace {

using namespace ShopTest;

// Taken from the generated messages rather than written out, so they match the type names under
// which the fixture records its sends.
const std::string kRefresh = msg::RefreshPvpShopInfo().GetTypeName();
const std::string kBuy = msg::BuyPvpItem().GetTypeName();
const std::string kAsk = msg::ReqPvpShopInfo().GetTypeName();

class ShopStore : public ShopFixture {
  protected:
    // The rows are loaded after the base set-up and before any reply, because the prices, numbers
    // and ranks of the goods come from them.
    void SetUp() override {
        ShopFixture::SetUp();
        loadTable(tbx::shopmain(), kShopRows);
    }
};

TEST_F(ShopStore, RequestsCarryTheShopTypeOfTheOpenPanel) {
    struct Case {
        int tab;
        bool recruit;
        std::string refresh;  // the bytes of msg::RefreshPvpShopInfo
    };
    // The first byte, 0x08, is the tag of field 1 as a varint, and the second is the shop type:
    // tab 5 sends 7 and tab 9 sends 0x0a, which is 10. The string lengths are given so that the
    // bytes are taken as they are.
    const Case cases[] = {
        {ShopListener::kNotOpen, false, ""},  // the field absent
        {0, false, std::string("\x08\x01", 2)},
        {5, false, std::string("\x08\x07", 2)},
        {6, false, std::string("\x08\x06", 2)},
        {9, false, std::string("\x08\x0a", 2)},
        {5, true, std::string("\x08\x04", 2)},  // the recruit panel's type replaces it
        {ShopListener::kNotOpen, true, std::string("\x08\x04", 2)},
    };
    for (const Case& c : cases) {
        m_sent.clear();
        m_panels.tab = c.tab;
        m_panels.recruit = c.recruit;
        // A reply between two cases clears the refresh lock. Without it the second case would be
        // refused, as the server clock does not move in this loop.
        store()->updateData(
            info("shop_type: " + std::to_string(PvpShopManager::getItemTypeByClickType(c.tab))));
        store()->sendFreshShopMsg();
        const std::vector<std::string> refreshes = sent(kRefresh);
        ASSERT_EQ(1u, refreshes.size()) << c.tab;
        EXPECT_EQ(c.refresh, refreshes[0]) << c.tab << " " << c.recruit;
    }
}

TEST_F(ShopStore, BuyNamesTheGoodsAndTheStoredShopType) {
    m_panels.tab = 5;
    store()->updateData(info("shop_type: 7 itemData { tmpid: 300 itemid: 5 }"));
    m_panels.tab = 4;  // the panel moved on; the goods stay those of type 7
    store()->sendBuyItemMsg(300);
    m_panels.tab = ShopListener::kNotOpen;
    // With no panel open the stored type 7 is not used either: the request goes out without a
    // type.
    store()->sendBuyItemMsg(1);
    m_panels.recruit = true;
    // An identifier with eight different bytes, so that a cut to 32 bits or a wrong byte order
    // would show in the request.
    store()->sendBuyItemMsg(0x0102030405060708ull);
    const std::vector<std::string> buys = sent(kBuy);
    ASSERT_EQ(3u, buys.size());
    // 0x08 opens the goods' identifier and 0xac 0x02 is 300 as a varint: 44 + 2 * 128. 0x18 opens
    // field 3, the shop type, which is the stored 7 and not the 5 of the tab now open.
    EXPECT_EQ(std::string("\x08\xac\x02\x18\x07", 5), buys[0]);
    EXPECT_EQ(std::string("\x08\x01", 2), buys[1]) << "no panel: the type absent";
    // One tag byte, nine varint bytes for the 57-bit identifier, lowest seven bits first, then
    // field 3 with 4, the recruit panel's type: 12 bytes in all.
    EXPECT_EQ(std::string("\x08\x88\x8e\x98\xa8\xc0\xe0\x80\x81\x01\x18\x04", 12), buys[2]);
    store()->sendReqShopInfoMsg();
    ASSERT_EQ(1u, sent(kAsk).size());
    EXPECT_EQ("", sent(kAsk)[0]) << "the plain request has no field";
}

TEST_F(ShopStore, ASecondRefreshWaitsForTheReplyOrFifteenSeconds) {
    store()->sendFreshShopMsg();
    // Two seconds after an unanswered send the lock still holds, so this call sends nothing and
    // leaves a toast instead.
    m_serverMs += 2000;
    store()->sendFreshShopMsg();
    EXPECT_EQ(1u, sent(kRefresh).size()) << "refused while the first is unanswered";
    EXPECT_EQ(std::vector<std::string>{"商店刷新太快了"}, toasts());
    EXPECT_TRUE(store()->getLockRefreshShop());

    store()->updateData(info("shop_type: 1"));
    EXPECT_FALSE(store()->getLockRefreshShop()) << "every reply clears it";
    // This send sets a new lock, and the fifteen seconds below are measured from it, not from the
    // first one.
    store()->sendFreshShopMsg();
    EXPECT_EQ(2u, sent(kRefresh).size());

    m_serverMs += 15000;  // exactly the limit: still held
    store()->sendFreshShopMsg();
    EXPECT_EQ(2u, sent(kRefresh).size());
    m_serverMs += 1;
    store()->sendFreshShopMsg();
    EXPECT_EQ(3u, sent(kRefresh).size()) << "15,001 ms after the last send";

    m_serverMs -= 100000;  // a clock that went back is far from the last send
    // The distance from the last send counts in either direction, here 100,000 ms. A plain "now
    // minus last" would be negative and hold the lock until the clock had caught up.
    store()->sendFreshShopMsg();
    EXPECT_EQ(4u, sent(kRefresh).size());
}

TEST_F(ShopStore, AReplyForAnotherTabIsDroppedButClearsTheLock) {
    m_panels.tab = 0;
    // Tab 0 stands for shop type 1, so this reply is taken and gives the state the dropped one
    // must leave alone.
    store()->updateData(info("shop_type: 1 cost: 20 itemData { tmpid: 11 itemid: 2 }"));
    store()->sendFreshShopMsg();
    ASSERT_TRUE(store()->getLockRefreshShop());
    int changes = 0;
    int replies = 0;
    // Connected after the first reply, so the counters cover only the two replies below.
    Zov::Connection goods = PvpShopManager::signals().goodsChanged.connect([&] { ++changes; });
    Zov::Connection arrived = PvpShopManager::signals().replyArrived.connect([&] { ++replies; });
    // Type 5 belongs to tab 4 while tab 0 is open. The lock is cleared and replyArrived fires, but
    // the goods, cost and type stay and goodsChanged is silent.
    store()->updateData(info("shop_type: 5 cost: 99 itemData { tmpid: 12 itemid: 5 }"));
    EXPECT_FALSE(store()->getLockRefreshShop());
    EXPECT_EQ(1, store()->getShopType());
    EXPECT_EQ(20, store()->getFreshCost());
    EXPECT_EQ(std::vector<int>{2}, rows());
    EXPECT_EQ(0, changes);
    EXPECT_EQ(1, replies);
    // The same reply is taken once its own tab is open, so the panel was the only reason it was
    // dropped.
    m_panels.tab = 4;
    store()->updateData(info("shop_type: 5 cost: 99 itemData { tmpid: 12 itemid: 5 }"));
    EXPECT_EQ(5, store()->getShopType());
    EXPECT_EQ(std::vector<int>{5}, rows());
    EXPECT_EQ(1, changes);
    EXPECT_EQ(2, replies);
}

TEST_F(ShopStore, AReplyReplacesEveryField) {
    // No panel is open here, so the reply is not held against a tab and type 5 is taken.
    store()->updateData(info(R"(shop_type: 5 cost: 40 next_time_id: 3 left_count: 2 jjc_rank: 37
        pass_redcliff_times: 6 random_open_shop: 3 shop_close_time: 60
        itemData { tmpid: 1 itemid: 9 selled: true } itemData { tmpid: 2 itemid: 404 })"));
    EXPECT_EQ(2, store()->getShopItemNum());
    EXPECT_EQ(40, store()->getFreshCost());
    EXPECT_EQ(3, store()->getTimeIndex());
    EXPECT_EQ(2, store()->getRestRefreshTime());
    EXPECT_EQ(37, store()->getJjcRank());
    EXPECT_EQ(6, store()->getRedCliffPassNum());
    // True means sold, whatever the name suggests: goods 1 came with selled set and goods 2
    // without.
    EXPECT_TRUE(store()->getVisibleByItemId(1));
    EXPECT_FALSE(store()->getVisibleByItemId(2));
    EXPECT_FALSE(store()->getVisibleByItemId(77)) << "unknown goods read as unsold";
    ASSERT_NE(nullptr, store()->getPvpItemByItemId(1));
    // The reply carries only the row number 9; the amount is the itemNum of that shopmain row.
    EXPECT_EQ(9, store()->getPvpItemByItemId(1)->getNum());
    ASSERT_NE(nullptr, store()->getPvpItemByItemId(2));
    EXPECT_EQ(0, store()->getPvpItemByItemId(2)->getNum()) << "a row missing from shopmain";
    EXPECT_EQ(0, PvpShopManager::getPriceByTableId(404));
    // Two goods have the indexes 0 and 1. An index outside that range gives identifier 0 and not
    // an error.
    EXPECT_EQ(0u, store()->getItemIdByIndex(2));
    EXPECT_EQ(0u, store()->getItemIdByIndex(-1));

    // Fields this reply leaves out go back to 0 and do not keep the values of the one before.
    store()->updateData(info("shop_type: 1"));
    EXPECT_EQ(0, store()->getShopItemNum()) << "an empty reply empties the list";
    EXPECT_EQ(0, store()->getJjcRank());
    EXPECT_EQ(0, store()->getRandomOpenShop());
}

TEST_F(ShopStore, DuplicateGoodsFindTheLastEntry) {
    store()->updateData(
        info("shop_type: 1 itemData { tmpid: 5 itemid: 2 } itemData { tmpid: 5 itemid: 7 selled: true }"));
    // Both entries carry identifier 5. The row, 7, and the sold mark come from the second, so the
    // two lookups agree on one entry.
    ASSERT_NE(nullptr, store()->getPvpItemByItemId(5));
    EXPECT_EQ(7, store()->getPvpItemByItemId(5)->getShopId());
    EXPECT_TRUE(store()->getVisibleByItemId(5));
}

TEST_F(ShopStore, RewardShopsOrderUnsoldFirst) {
    // Rows 9 and 7 are unsold, 5 and 2 sold, and the reply mixes them, so neither the reply order
    // nor the row number gives an expected order by chance.
    const std::string goods =
        "itemData { tmpid: 1 itemid: 5 selled: true } itemData { tmpid: 2 itemid: 9 } "
        "itemData { tmpid: 3 itemid: 2 selled: true } itemData { tmpid: 4 itemid: 7 }";
    struct Case {
        int type;
        std::vector<int> order;
    };
    // Within unsold and sold apart, type 7 goes by rankNeed upwards (9: 10, 7: 100, then 5: 30, 2:
    // 50) and type 8 by clearTimes upwards (7: 2, 9: 3, then 2: 1, 5: 4). Types 1 and 5 keep the
    // order of the reply.
    const Case cases[] = {
        {7, {9, 7, 5, 2}}, {8, {7, 9, 2, 5}}, {10, {9, 7, 5, 2}},  // ZhuLuRankNeed descending: 50, 10 | 30, 0
        {1, {5, 9, 2, 7}}, {5, {5, 9, 2, 7}},
    };
    for (const Case& c : cases) {
        store()->updateData(info("shop_type: " + std::to_string(c.type) + " " + goods));
        EXPECT_EQ(c.order, rows()) << c.type;
    }
}

TEST_F(ShopStore, TheZhuluOrderIsAStrictWeakOrder) {
    // a and same differ only in the last argument, which no order looks at, so each must come out
    // as not before the other. std::sort needs that: a comparison that is true for equal entries
    // leaves its behaviour undefined.
    const PvpBuyItemData a(false, 5, 0, 1);
    const PvpBuyItemData same(false, 5, 0, 2);
    const PvpBuyItemData sold(true, 9, 0, 3);
    EXPECT_FALSE(PvpShopManager::sortForManyServer(a, a));
    EXPECT_FALSE(PvpShopManager::sortForManyServer(a, same));
    EXPECT_FALSE(PvpShopManager::sortForManyServer(same, a));
    // The sold entry has the higher value, 9 against 5, and the order is descending, yet it goes
    // last: the sold mark is compared first.
    EXPECT_TRUE(PvpShopManager::sortForManyServer(a, sold));
    EXPECT_FALSE(PvpShopManager::sortForManyServer(sold, a));
    EXPECT_FALSE(PvpShopManager::compareListRank(a, same));
    EXPECT_FALSE(PvpShopManager::compareListPass(a, same));
}

TEST_F(ShopStore, TabsNameTheirShopTypes) {
    // Nearly every tab stands for the type one above it; tab 6 is the exception and stands for 6.
    // Tabs outside 0 to 9 give 0, the type that leaves the field out of a request.
    const int cases[][2] = {{0, 1}, {1, 2}, {2, 3},  {3, 4},  {4, 5},  {5, 7},        {6, 6},
                            {7, 8}, {8, 9}, {9, 10}, {10, 0}, {-1, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], PvpShopManager::getItemTypeByClickType(c[0])) << c[0];
    }
}

TEST_F(ShopStore, TheMerchantCountsDownOnTheDeviceClock) {
    store()->updateData(info("shop_type: 1 random_open_shop: 2 shop_close_time: 600"));
    const uint32_t start = store()->getStartTime();
    EXPECT_EQ(static_cast<uint32_t>(m_systemSeconds), start);
    const int cases[][2] = {{0, 600}, {1, 599}, {599, 1}, {600, 0}, {601, 0}, {100000, 0}};
    const uint64_t base = m_systemSeconds;
    for (const auto& c : cases) {
        // Set from the base, not added up, so every case names its seconds since the reply
        // arrived.
        m_systemSeconds = base + static_cast<uint64_t>(c[0]);
        // What is left is 600 less the seconds passed, and never below 0: 599 leaves 1, while 600
        // and 601 both leave 0. The other merchant stays at 0 because random_open_shop named only
        // number 2.
        EXPECT_EQ(c[1], store()->getHaoShangRestTime()) << c[0];
        EXPECT_EQ(0, store()->getHeiShiRestTime());
    }
    // The clock moves first, so a start that was wrongly set anew would differ from the old one.
    m_systemSeconds = base + 50;
    store()->updateData(info("shop_type: 1 random_open_shop: 2 shop_close_time: 0"));
    EXPECT_EQ(start, store()->getStartTime()) << "a reply with no time keeps the start";
    EXPECT_EQ(0, store()->getHaoShangRestTime());
    // 4294967295 read as a signed 32-bit number is -1, so it is treated like a reply without a
    // time.
    store()->updateData(info("shop_type: 1 random_open_shop: 3 shop_close_time: 4294967295"));
    EXPECT_EQ(start, store()->getStartTime()) << "a time that is negative as a signed number";
}

TEST_F(ShopStore, MerchantsUnlockByVipOrByTime) {
    loadTable(tbx::vipRight_funcOn(),
              "datas { tbxid: 2 unlockVipLevel: 5 } datas { tbxid: 3 unlockVipLevel: 8 }");
    EXPECT_EQ(5, PvpShopManager::getHaoShangVipLevel());
    EXPECT_EQ(8, PvpShopManager::getHeiShiVipLevel());
    const Cmd::CharacterMainData vip5 = GameDataTest::mainRecord(1, 30, 5);
    SceneMainCharacter::instance()->SetMainData(&vip5);
    // Level 5 is enough where 5 is asked for. No merchant has been announced yet, so both answers
    // rest on the VIP level alone.
    EXPECT_TRUE(store()->isHaoShangUnlock());
    EXPECT_FALSE(store()->isHeiShiUnlock());
    store()->updateData(info("shop_type: 1 random_open_shop: 3 shop_close_time: 125"));
    EXPECT_TRUE(store()->isHeiShiUnlock());
    // At exactly 125 seconds nothing is left, and the shop locks again for a player below level 8.
    m_systemSeconds += 125;
    EXPECT_FALSE(store()->isHeiShiUnlock());
}

TEST_F(ShopStore, CountdownText) {
    // 3725 is 1 * 3600 + 2 * 60 + 5. The hours do not wrap at 24 and take more digits when needed:
    // INT32_MAX is 596523 * 3600 + 847, and 847 is 14 * 60 + 7. Negative seconds read as zero.
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{3725, "01:02:05"},  {0, "00:00:00"},  {360000, "100:00:00"}, {59, "00:00:59"},
                 {86399, "23:59:59"}, {-5, "00:00:00"}, {125, "00:02:05"},     {INT32_MAX, "596523:14:07"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, PvpShopManager::turnSecondToStr(c.seconds)) << c.seconds;
    }
}

TEST_F(ShopStore, BalancesByCurrency) {
    Cmd::CharacterMainData record = GameDataTest::mainRecord(1, 30, 0);
    record.money = 3400;
    SceneMainCharacter::instance()->SetMainData(&record);
    SceneMainCharacter::instance()->setUserGold(120);
    EXPECT_EQ(120u, PvpShopManager::getBalance(PvpShopManager::kGems));
    EXPECT_EQ(3400u, PvpShopManager::getBalance(PvpShopManager::kCoins));
    // Numbers without a currency behind them must read as 0 and not fall back to the gems or coins
    // set above.
    for (int none : {0, 2, 8, 9998, -1}) {
        EXPECT_EQ(0u, PvpShopManager::getBalance(none)) << none;
    }
    // Medals are counted in the bag and not in the character record, so the 3400 coins do not show
    // here.
    EXPECT_EQ(0u, PvpShopManager::getBalance(PvpShopManager::kArenaMedals)) << "an empty bag";
}

}  // namespace
