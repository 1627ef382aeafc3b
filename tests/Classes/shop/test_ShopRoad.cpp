// The arena handler's three shop rows over loopback TCP: the gateway sends
// each reply as the exact bytes of a command 2134, and receives each shop
// request as the session sends it (the 10-byte header, the type name in 33
// bytes, the length and the message bytes). The shell's listeners answer the
// store, so which shop panel is open is read from the panel registry.
#include <string>
#include <vector>

#include "Classes/app/PropertyRoadFixture.h"
#include "GameMainUi.h"
#include "PvpShopManager.h"
#include "TableCatalogue.h"
#include "errorcode.pb.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "shopmain.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;

constexpr uint16_t kProto = 2134;

Bytes hex(const std::string& text) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// A 2134 as the gateway writes it: id, eight zero bytes, the type name in 33
// bytes, the message's length and its bytes.
Bytes protoBody(const std::string& type, const Bytes& message) {
    Bytes body = loopservers::commandBody(kProto, 47);
    std::copy(type.begin(), type.end(), body.begin() + 10);
    loopservers::putLE32(body, 43, static_cast<uint32_t>(message.size()));
    body.insert(body.end(), message.begin(), message.end());
    return body;
}

class ShopRoad : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadTable(tbx::shopmain(), R"(
            datas { tbxid: 5 itemId: "1005" itemNum: 3 price: 50 coinId: 4 }
            datas { tbxid: 9 itemId: "1009" itemNum: 1 price: 90 coinId: 4 })");
        ZovTest::loadTable(tbx::errorcode(), R"(
            datas { tbxid: 11001 alertCn: "商品已售出" }
            datas { tbxid: 11002 alertCn: "商品不存在" }
            datas { tbxid: 11003 alertCn: "购买成功" })");
        PvpShopManager::destroy();
        configure(loopservers::Config());
        logInRunning();
    }
    void TearDown() override {
        PvpShopManager::destroy();
        gamedata::instance()->setOpenShopEntrance(false);
        gamedata::instance()->setopenType(0);
        PropertyRoadTest::TearDown();
    }

    static PvpShopManager* store() { return PvpShopManager::instance(); }

    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text);
        }
        return texts;
    }

    // The 2134 bodies of this type the gateway received, the batch pad cut.
    std::vector<Bytes> requests(const std::string& type) const {
        std::vector<Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == kProto && loopservers::protoTypeOf(r.body) == type) {
                const uint32_t length = static_cast<uint32_t>(r.body[43]) | r.body[44] << 8 |
                                        r.body[45] << 16 | static_cast<uint32_t>(r.body[46]) << 24;
                found.emplace_back(r.body.begin(), r.body.begin() + 47 + length);
            }
        }
        return found;
    }

    // Expects the body to be a 2134 of this type carrying exactly `message`.
    static void expectProto(const Bytes& body, const std::string& type, const Bytes& message) {
        ASSERT_GE(body.size(), 47u);
        EXPECT_EQ(0x56, body[0]);
        EXPECT_EQ(0x08, body[1]);
        Bytes name(33, 0);
        std::copy(type.begin(), type.end(), name.begin());
        EXPECT_EQ(name, Bytes(body.begin() + 10, body.begin() + 43)) << "the type name in 33 bytes";
        EXPECT_EQ(Bytes({static_cast<uint8_t>(message.size()), 0, 0, 0}),
                  Bytes(body.begin() + 43, body.begin() + 47));
        EXPECT_EQ(message, Bytes(body.begin() + 47, body.end()));
    }
};

TEST_F(ShopRoad, AShopReplyFillsTheStore) {
    // itemData {tmpid 1 itemid 5 selled} itemData {tmpid 2 itemid 9}, cost 20,
    // next_time_id 3, shop_type 7, left_count 2, jjc_rank 37
    const Bytes reply = hex("0a06 0801 1005 1801 0a04 0802 1009 1014 1803 2007 3802 4025");
    int changes = 0;
    Zov::Connection goods = PvpShopManager::signals().goodsChanged.connect([&] { ++changes; });
    ASSERT_TRUE(deliver(protoBody("msg.PvpShopInfo", reply)));
    EXPECT_EQ(1, changes);
    ASSERT_EQ(2, store()->getShopItemNum());
    EXPECT_EQ(2u, store()->getItemIdByIndex(0)) << "unsold first";
    EXPECT_EQ(1u, store()->getItemIdByIndex(1));
    EXPECT_EQ(3, store()->getPvpItemByItemId(1)->getNum());
    EXPECT_EQ(20, store()->getFreshCost());
    EXPECT_EQ(3, store()->getTimeIndex());
    EXPECT_EQ(2, store()->getRestRefreshTime());
    EXPECT_EQ(37, store()->getJjcRank());

    ASSERT_TRUE(deliver(protoBody("msg.PvpShopInfo", {})));
    EXPECT_EQ(0, store()->getShopItemNum()) << "an empty reply";
}

TEST_F(ShopRoad, RequestsLeaveAsTheirExactBytes) {
    store()->sendReqShopInfoMsg();
    store()->sendFreshShopMsg();
    store()->sendFreshShopMsg();  // refused: the first is unanswered
    store()->sendBuyItemMsg(300);
    ASSERT_TRUE(_gateway->waitForProto("msg.BuyPvpItem", 3000));
    pumpFor(100);
    const std::vector<Bytes> asks = requests("msg.ReqPvpShopInfo");
    ASSERT_EQ(1u, asks.size());
    expectProto(asks[0], "msg.ReqPvpShopInfo", {});
    const std::vector<Bytes> refreshes = requests("msg.RefreshPvpShopInfo");
    ASSERT_EQ(1u, refreshes.size());
    expectProto(refreshes[0], "msg.RefreshPvpShopInfo", {});  // no shop panel open: no type
    EXPECT_EQ(std::vector<std::string>{"商店刷新太快了"}, toasts());
    const std::vector<Bytes> buys = requests("msg.BuyPvpItem");
    ASSERT_EQ(1u, buys.size());
    expectProto(buys[0], "msg.BuyPvpItem", hex("08ac02"));

    // The reply frees the lock.
    ASSERT_TRUE(deliver(protoBody("msg.PvpShopInfo", hex("2001"))));
    store()->sendFreshShopMsg();
    ASSERT_TRUE(_gateway->waitForProto("msg.RefreshPvpShopInfo", 3000, 2));
}

TEST_F(ShopRoad, BuyResultsByErrorCode) {
    struct Case {
        const char* reply;  // msg::BuyPvpItem's bytes
        std::vector<std::string> toasts;
        int moneyShort;
    };
    const Case cases[] = {
        {"08011000", {"购买成功"}, 0},        // errcode 0
        {"08011001", {"商品已售出"}, 0},      // 1
        {"08011002", {}, 1},                  // 2: the arena shop panel's hint, when open
        {"08011003", {"商品不存在"}, 0},      // 3
        {"08011004", {"排名不满足要求"}, 0},  // 4
        {"08011005", {}, 0},                  // any other
        {"0801", {"购买成功"}, 0},            // absent reads as 0
    };
    for (const Case& c : cases) {
        notifymanager::instance()->clear();
        int shortfalls = 0;
        Zov::Connection money = PvpShopManager::signals().moneyShort.connect([&] { ++shortfalls; });
        ASSERT_TRUE(deliver(protoBody("msg.BuyPvpItem", hex(c.reply))));
        EXPECT_EQ(c.toasts, toasts()) << c.reply;
        EXPECT_EQ(c.moneyShort, shortfalls) << c.reply;
    }
}

TEST_F(ShopRoad, AMerchantNoticeSetsTheFlagAndKind) {
    ASSERT_TRUE(deliver(protoBody("msg.CopyOpenShop", hex("0803"))));
    EXPECT_TRUE(gamedata::instance()->getOpenShopEntrance());
    EXPECT_EQ(3, gamedata::instance()->getopenType());
    ASSERT_TRUE(deliver(protoBody("msg.CopyOpenShop", {})));
    EXPECT_EQ(0, gamedata::instance()->getopenType());
}

}  // namespace
