// The guild welfare packs over loopback TCP, on the layouts of
// assets/layout/: the packs' items, points and prices from Guild_receive, the
// special pack's stock and claimers from the guild record, the buttons'
// pictures by the welfare state, and the claim's checks and request, byte
// for byte; the redraw as the gateway's welfare state and guild record
// arrive; a pack of the table with too few items.
#include <cstdint>
#include <string>
#include <vector>

#include "ArmyReward.h"
#include "GuildPanelFixture.h"
#include "Guild_receive.pb.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "itemlistdata.pb.h"
#include "union.pb.h"

namespace {

using loopservers::guildReply;

// The full type name comes from the generated message, so the lookups by nth() and received()
// follow the protocol definition and not a hand-typed string.
const std::string kClaim = Union::union_get_welfare().GetTypeName();

// Tests put the server's side in place with deliverGuild and deliverWelfare, read the panel back
// through text() and buttonPicture(), and compare what was sent with claim(). The user's gold
// lives in a shared instance, so it is saved before a test and put back after it.
class ArmyRewardTest : public GuildPanelTest {
  protected:
    void SetUp() override {
        GuildPanelTest::SetUp();
        // Each entry is an item id and a count, so the special pack is expected to show 3 first
        // and 500 third. Item 904 has no row in the item table below, yet its count must still be
        // drawn.
        loadPacks("902,3;900,2;904,500");
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 item_id: 900 id: 900 name: "经验丹" itemPicSPEC: "item_900_s.png" }
            datas { tbxid: 902 item_id: 902 id: 902 name: "招贤令" itemPicSPEC: "item_902_s.png" })");
        // Each error text is built from its own code, so a toast such as E32001 tells exactly
        // which refusal was taken.
        std::string codes;
        for (int code : {32001, 32002, 32003, 32004}) {
            const std::string n = std::to_string(code);
            codes += "datas { tbxid: " + n + " id: " + n + " alertCn: \"E" + n + "\" }\n";
        }
        ZovTest::loadWholeTable(tbx::errorcode(), codes);
        _gold = SceneMainCharacter::instance()->getUserGold();
    }
    void TearDown() override {
        SceneMainCharacter::instance()->setUserGold(_gold);
        // A test may have removed the panel already, so it is looked up first and detached only
        // when it is still registered.
        if (Panel* panel = GuiManager::instance()->getPanel("ArmyReward")) {
            panel->removeFromParent();
        }
        removePanels({"ArmyReward"});
        GuildPanelTest::TearDown();
    }

    // Packs 2 and 3 cost 50 and 200 diamonds; pack 3 has a stock of 5.
    static void loadPacks(const std::string& special) {
        // The reward of pack 3 is the last field, so the argument can be appended to the literal
        // and closed with a quote and a brace. Pack 2 has an empty entry between two semicolons,
        // which must be skipped: its three counts are still expected as 10, 1 and 20.
        ZovTest::loadWholeTable(tbx::Guild_receive(), R"(
            datas { tbxid: 1 id: 1 num: 0 price: 0 reward: "900,5;901,2;903,10" HuoYue: 10 exp: 20 }
            datas { tbxid: 2 id: 2 num: 0 price: 50 reward: "900,10;;902,1;903,20" HuoYue: 30 exp: 60 }
            datas { tbxid: 3 id: 3 num: 5 price: 200 HuoYue: 80 exp: 150 reward: ")" +
                                                          special + "\" }");
    }
    // The names argument is pasted into the message text as it is, so it must be a complete field,
    // or empty for a record without claimers.
    void deliverGuild(uint32_t used, const std::string& names = "") {
        ASSERT_TRUE(deliver(guildReply("Union.union_info", "union_id: 77 union_special_welfare_num: " +
                                                               std::to_string(used) + " " + names)));
    }
    // Pack 1 stays unclaimed in both cases and only pack 2 carries the flag. One claimed pack must
    // therefore be enough to make the whole panel count as claimed.
    void deliverWelfare(bool claimed) {
        ASSERT_TRUE(deliver(guildReply("Union.union_welfare_info_get",
                                       std::string("infos { id: 1 is_got: false } infos { id: 2 is_got: ") +
                                           (claimed ? "true" : "false") + " }")));
    }
    ArmyReward* open() { return openCentred<ArmyReward>(); }
    // A member that is missing or is not a label gives "(none)", which keeps it apart from a label
    // that exists but was never filled and reads as empty.
    static std::string text(ArmyReward* panel, const std::string& member) {
        auto* label = dynamic_cast<engine::LabelTTF*>(panel->getMember(member));
        return label != nullptr ? label->getString() : "(none)";
    }
    static std::string claim(uint32_t type) {
        Union::union_get_welfare request;
        request.set_type(type);
        return request.SerializeAsString();
    }
    uint32_t _gold = 0;
};

// Slots 1 to 3 are the counts from the reward text, slot 4 is HuoYue and slot 5 is exp: pack 1
// gives 5, 2, 10, 10 and 20. With none used, the stock reads 5 of 5.
TEST_F(ArmyRewardTest, ThePacksShowTheirItemsPointsAndPrices) {
    deliverGuild(0);
    ArmyReward* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    const struct {
        const char* member;
        const char* shown;
    } cases[] = {
        {"putong_value1", "5"},   {"putong_value2", "2"},
        {"putong_value3", "10"},  {"putong_value4", "10"},
        {"putong_value5", "20"},  {"gaoji_value1", "10"},
        {"gaoji_value2", "1"},    {"gaoji_value3", "20"},
        {"gaoji_value4", "30"},   {"gaoji_value5", "60"},
        {"tegong_value1", "3"},   {"tegong_value3", "500"},
        {"tegong_value5", "150"}, {"gaoji_need", "50"},
        {"tegong_need", "200"},   {"tegong_kucun", "(库存：5 / 5)"},
        {"haobang_1", "1. 暂缺"}, {"haobang_2", "2. 暂缺"},
        {"haobang_3", "3. 暂缺"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(panel, c.member), c.shown) << c.member;
    }
    // The pictures are not loaded here: each is named in a kind-4 toast.
    bool named = false;
    for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
        named = named || (m.type == notifymanager::Notify4 && m.text == "item_902_s.png");
    }
    EXPECT_TRUE(named);
    // Pack 1 is the one with a price of 0, so it alone gets the free picture.
    for (int pack = 1; pack <= 3; ++pack) {
        EXPECT_EQ(panel->buttonPicture(pack), pack == 1 ? ArmyReward::kFree : ArmyReward::kDiamond) << pack;
    }
    panel->removeFromParent();
    EXPECT_EQ(panel->getEventLockMode(), engine::Node::EVENT_LOCK_NORMAL);
}

// The panel is opened before any case is delivered and stays open, so each row tests a redraw that
// must also overwrite the texts and pictures of the row before.
TEST_F(ArmyRewardTest, TheStockTheClaimersAndTheButtonsFollowTheStore) {
    ArmyReward* panel = open();
    ASSERT_NE(panel, nullptr);
    const struct {
        // Seven used out of five must read as 0 left, not wrap around as an unsigned difference
        // would. Used up stock greys pack 3 alone, while a claim greys all three even with 4 left.
        // Of four names the first three are shown.
        uint32_t used;
        const char* names;
        bool claimed;
        const char* stock;
        std::vector<const char*> claimers;
        std::vector<std::string> pictures;
    } cases[] = {
        {5,
         "",
         false,
         "(库存：0 / 5)",
         {"1. 暂缺", "2. 暂缺", "3. 暂缺"},
         {ArmyReward::kFree, ArmyReward::kDiamond, ArmyReward::kDiamondGrey}},
        {7,
         "special_welfare_get_name: [\"苏清\"]",
         false,
         "(库存：0 / 5)",
         {"1. 苏清", "2. 暂缺", "3. 暂缺"},
         {ArmyReward::kFree, ArmyReward::kDiamond, ArmyReward::kDiamondGrey}},
        {1,
         "special_welfare_get_name: [\"a\", \"b\", \"c\", \"d\"]",
         true,
         "(库存：4 / 5)",
         {"1. a", "2. b", "3. c"},
         {ArmyReward::kFreeGrey, ArmyReward::kDiamondGrey, ArmyReward::kDiamondGrey}},
    };
    for (const auto& c : cases) {
        deliverWelfare(c.claimed);
        deliverGuild(c.used, c.names);
        EXPECT_EQ(panel->isClaimed(), c.claimed);
        EXPECT_EQ(text(panel, "tegong_kucun"), c.stock) << c.used;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(text(panel, "haobang_" + std::to_string(i + 1)), c.claimers[i]) << c.used;
            EXPECT_EQ(panel->buttonPicture(static_cast<int>(i) + 1), c.pictures[i])
                << c.used << " pack " << i + 1;
        }
    }
}

TEST_F(ArmyRewardTest, AClaimIsCheckedThenSent) {
    ArmyReward* panel = open();
    ASSERT_NE(panel, nullptr);
    // An empty toast list goes with a request that is sent. The gold values sit on both sides of
    // each price: 49 and 50 for pack 2, 199 and 200 for pack 3 with its last piece in stock. Pack
    // 1 costs nothing, so it passes with no gold at all.
    const struct {
        int pack;
        uint32_t used;
        bool claimed;
        uint32_t gold;
        std::vector<std::string> toasts;
        bool sent;
    } cases[] = {
        {1, 0, false, 0, {}, true},
        {2, 0, false, 49, {"钻石不足"}, false},
        {2, 0, false, 50, {}, true},  // exactly the price
        {3, 5, false, 1000, {"E32001"}, false},
        {3, 4, false, 199, {"钻石不足"}, false},
        {3, 4, false, 200, {}, true},
        {3, 0, true, 1000, {"E32002"}, false},  // after any claim, even with stock
        {1, 0, true, 1000, {"E32002"}, false},
    };
    // Counts the requests expected so far. It is raised before each lookup because nth() counts
    // from 1.
    size_t sent = 0;
    for (const auto& c : cases) {
        deliverWelfare(c.claimed);
        deliverGuild(c.used);
        SceneMainCharacter::instance()->setUserGold(c.gold);
        clearToasts();
        engine::Node* button = panel->getMember(c.pack == 1   ? "putongBtn"
                                                : c.pack == 2 ? "gaojiBtn"
                                                              : "tegongBtn");
        ASSERT_NE(button, nullptr);
        panel->buttonCallback(button, 0);
        EXPECT_EQ(toasts(), c.toasts) << c.pack << " " << c.used << " " << c.gold;
        if (c.sent) {
            EXPECT_EQ(nth(kClaim, ++sent), claim(static_cast<uint32_t>(c.pack))) << c.pack;
        }
        EXPECT_EQ(SceneMainCharacter::instance()->getUserGold(), c.gold) << "nothing deducted";
    }
    // Pumping a little longer gives a request wrongly sent by a refused case time to arrive before
    // the totals are compared.
    pumpFor(100);
    EXPECT_EQ(received(kClaim).size(), sent);
}

// The special pack has two entries where three are needed. The guild record is delivered
// beforehand, so the empty stock label cannot be put down to missing data. The button pictures are
// set after the packs, so even pack 1 has none.
TEST_F(ArmyRewardTest, APackWithTooFewItemsStopsTheDrawing) {
    loadPacks("902,3;900,2");
    deliverGuild(5);
    clearToasts();
    ArmyReward* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{"策划逗逼 又配错表了 :902,3;900,2"});
    EXPECT_EQ(text(panel, "gaoji_need"), "50") << "the packs before are drawn";
    EXPECT_EQ(text(panel, "tegong_value1"), "") << "the pack itself is not";
    EXPECT_EQ(text(panel, "tegong_kucun"), "") << "nor the status";
    EXPECT_EQ(panel->buttonPicture(1), "");

    // A designer's text is shown, never used as a format.
    loadPacks("%s%n;%d");
    // This text also splits into two entries and takes the same path. The open panel reads the
    // table again on refreshView(), and the earlier toast is cleared so that only the new one is
    // compared.
    clearToasts();
    panel->refreshView();
    EXPECT_EQ(toasts(), std::vector<std::string>{"策划逗逼 又配错表了 :%s%n;%d"});
}

}  // namespace
