// The guild shop and its purchase confirmation over loopback TCP, on the
// layouts of assets/layout/: the grid of Guild_shop's rows, the header, the
// cells' lock by guild level and their heads' counts; the confirmation's
// attribute and description pages, its details routes, and the purchase's
// checks and request, byte for byte; the purchase answer's redraw.
#include <cstdint>
#include <string>
#include <vector>

#include "ArmyShopCellUI.h"
#include "ArmyShopUi.h"
#include "ArmyShopVerifyUI.h"
#include "BagReplies.h"
#include "CardInfoLayer.h"
#include "GameMainUi.h"
#include "GuildPanelFixture.h"
#include "Guild_shop.pb.h"
#include "HeroHeader.h"
#include "Package.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "union.pb.h"
#include "unithandbook.pb.h"

namespace {

using loopservers::guildReply;

// Taken from the generated message, so the name used to look up received requests cannot drift
// from the protocol.
const std::string kBuy = Union::union_buy_good().GetTypeName();

// Grid indices start at 0 and shop ids at 1, so the goods at index i are row i + 1 of the shop
// table. The helpers and the tables of expected values below all rely on this, which needs the
// rows to be numbered without gaps.
class ArmyShopTest : public GuildPanelTest {
  protected:
    void SetUp() override {
        GuildPanelTest::SetUp();
        // Rows 1 to 7; row 4 a hero fragment, 5 and 6 treasures, 7 an artifact
        // fragment (type 15); row 3 unlocks at level 4.
        ZovTest::loadWholeTable(tbx::Guild_shop(), R"(
            datas { tbxid: 1 id: 1 itemID: 900 name: "经验丹" num: 1 price: 20 unlockLevel: 1 }
            datas { tbxid: 2 id: 2 itemID: 901 name: "体力丹" num: 2 price: 30 unlockLevel: 3 }
            datas { tbxid: 3 id: 3 itemID: 902 name: "招贤令" num: 1 price: 60 unlockLevel: 4 }
            datas { tbxid: 4 id: 4 itemID: 1101 name: "苍岚碎片" num: 5 price: 40 unlockLevel: 1 }
            datas { tbxid: 5 id: 5 itemID: 7001 name: "饕餮鼎" num: 1 price: 300 unlockLevel: 1 }
            datas { tbxid: 6 id: 6 itemID: 7002 name: "镇山印" num: 1 price: 300 unlockLevel: 1 }
            datas { tbxid: 7 id: 7 itemID: 7101 name: "碎片" num: 1 price: 10 unlockLevel: 1 })");
        // The item type decides what the confirmation offers: type 9 gets the attribute page and a
        // details button, types 3 and 15 a description with the button, and type 1 a description
        // alone. The hero fragment's id, 101, differs from its item_id, 1101, so a mix-up of the
        // two shows in the details test.
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 8 item_id: 8 id: 8 name: "军团奖章" type: 1 level: 1 itemPicSPEC: "junxiang_s.png" }
            datas { tbxid: 900 item_id: 900 id: 900 name: "经验丹" type: 1 level: 2 description: "经验" }
            datas { tbxid: 901 item_id: 901 id: 901 name: "体力丹" type: 1 level: 1 }
            datas { tbxid: 902 item_id: 902 id: 902 name: "招贤令" type: 1 level: 1 }
            datas { tbxid: 1101 item_id: 1101 id: 101 name: "苍岚碎片" type: 3 level: 1 }
            datas { tbxid: 7001 item_id: 7001 id: 7001 name: "饕餮鼎" type: 9 level: 1 }
            datas { tbxid: 7002 item_id: 7002 id: 7002 name: "镇山印" type: 9 level: 1 }
            datas { tbxid: 7101 item_id: 7101 id: 7001 name: "碎片" type: 15 level: 1 })");
        // Quality 2 is malformed on purpose, with colour parts outside 0 to 255 and an outline of
        // two parts. Item 900 has level 2, so the first goods cell is the one that uses it.
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 id: 1 txtColour: "255:255:255" miaoBianColour: "0:0:0" }
            datas { tbxid: 2 id: 2 txtColour: "300:-5:90" miaoBianColour: "12:34" })");
        // Treasure 7001 has a defence of 0 and 7002 leaves most fields out. Both forms must be
        // skipped when the attribute slots are filled.
        ZovTest::loadWholeTable(tbx::equipmentdata(), R"(
            datas { tbxid: 7001 equip_hp: 12.5 equip_atk: 12 equip_def: 0 equip_cri: 3.5 equip_criDef: 4 }
            datas { tbxid: 7002 equip_atk: 7 equip_hit: 2.25 })");
        ZovTest::loadWholeTable(tbx::unithandbook(), "datas { tbxid: 1 id: 1101 baseid: 101 }");
        std::string codes;
        for (int code : {32001, 32002, 32003, 32004}) {
            const std::string n = std::to_string(code);
            codes += "datas { tbxid: " + n + " id: " + n + " alertCn: \"E" + n + "\" }\n";
        }
        ZovTest::loadWholeTable(tbx::errorcode(), codes);
        Package::destroy();  // the hero fragments are read on first use
    }
    void TearDown() override {
        // The confirmation is a child of the shop, so the names run from the inner panels to the
        // outer ones and each is detached before the panel that may hold it. Names that are not
        // open are passed over.
        for (const char* name : {"CardInfoLayer", "ArmyShopVerifyUI", "ArmyShopUi", "GameMainUi"}) {
            if (Panel* panel = GuiManager::instance()->getPanel(name)) {
                panel->removeFromParent();
            }
        }
        removePanels({"CardInfoLayer", "ArmyShopVerifyUI", "ArmyShopUi", "TreasureInfoPanel", "GameMainUi"});
        GuildPanelTest::TearDown();
        // The bag is dropped again so that medals delivered here do not carry over into another
        // test.
        Package::destroy();
    }

    void deliverGuild(uint32_t level) {
        ASSERT_TRUE(
            deliver(guildReply("Union.union_info", "union_id: 77 union_level: " + std::to_string(level))));
    }
    // The medals are item 8 in the bag. Each call uses the same thisid, so a new count replaces
    // the old one instead of adding to it; the check on the bag confirms this before a test relies
    // on the number.
    void deliverMedals(uint32_t n) {
        ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=6 baseid=8 num=" + std::to_string(n))));
        ASSERT_EQ(Package::instance()->checkItemNum(8), n);
    }
    ArmyShopUi* openShop() {
        // The loading overlay is taken down first, so a test that checks it later starts from a
        // known state.
        GuiManager::instance()->removeLoadingPanel(true);
        return openCentred<ArmyShopUi>();
    }
    // Returns null when the shop has no grid, when the grid holds no cell at that index, or when
    // the cell's tagged child is of another type. Callers assert on the result before using it.
    static ArmyShopCellUI* cell(ArmyShopUi* shop, unsigned i) {
        CCGridViewCell* grid = shop->getGrid() != nullptr ? shop->getGrid()->gridCellAtIndex(i) : nullptr;
        return grid != nullptr ? dynamic_cast<ArmyShopCellUI*>(grid->getChildByTag(ArmyShopUi::kCellTag))
                               : nullptr;
    }
    // The confirmation for goods cell i, as a touch on it opens it.
    static ArmyShopVerifyUI* touch(ArmyShopUi* shop, unsigned i) {
        // The fatal assertions of the test framework need a function that returns void, so this
        // helper records a failure with EXPECT and then returns null by hand.
        CCGridViewCell* grid = shop->getGrid() != nullptr ? shop->getGrid()->gridCellAtIndex(i) : nullptr;
        EXPECT_NE(grid, nullptr) << i;
        if (grid == nullptr) {
            return nullptr;
        }
        // The touch handler is called directly, without a real touch event. The confirmation it
        // opens is then fetched from the panel registry, since the handler's result is not used.
        shop->gridCellTouched(shop->getGrid(), grid);
        auto* verify = ZovGuiManager::getPanel<ArmyShopVerifyUI>();
        EXPECT_NE(verify, nullptr);
        if (verify != nullptr) {
            EXPECT_EQ(verify->getParent(), shop);
            EXPECT_EQ(verify->getZOrder(), ArmyShopUi::kVerifyZOrder);
            EXPECT_EQ(verify->getShopId(), i + 1);
            EXPECT_EQ(verify->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
        }
        return verify;
    }
    // Gives null for a member that is missing or is not a label.
    static engine::LabelTTF* label(ArmyShopVerifyUI* panel, const std::string& member) {
        return dynamic_cast<engine::LabelTTF*>(panel->getMember(member));
    }
};

TEST_F(ArmyShopTest, SevenGoodsFillThreeRowsAndTheHeaderReadsTheGuildAndTheMedals) {
    deliverGuild(3);
    deliverMedals(350);
    ArmyShopUi* shop = openShop();
    ASSERT_NE(shop, nullptr);
    CCGridView* grid = shop->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getCellCount(), 7u);
    EXPECT_EQ(grid->getColumn(), 3) << "three cells a row";
    EXPECT_EQ(grid->getRow(), 3) << "3, 3 and 1";
    // The table view counts rows, not goods: 7 goods at 3 a row need 3 rows, the last holding one.
    EXPECT_EQ(grid->numberOfCellsInTableView(grid), 3u);
    ArmyShopCellUI* first = cell(shop, 0);
    ASSERT_NE(first, nullptr);
    // The cell's own index starts at 1, unlike the grid's, so grid index 0 reads 1 here and grid
    // index 6 reads 7 below.
    EXPECT_EQ(first->getCellIndex(), 1);
    EXPECT_TRUE(shows(first, "经验丹"));
    ArmyShopCellUI* last = cell(shop, 6);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getCellIndex(), 7);
    EXPECT_TRUE(shows(shop, "军团等级：3级"));
    EXPECT_TRUE(shows(shop, "350"));

    // A new guild record redraws the open shop.
    deliverGuild(4);
    EXPECT_TRUE(shows(shop, "军团等级：4级"));
}

TEST_F(ArmyShopTest, CellsLockAboveTheGuildLevelAndShowCountsAboveOne) {
    deliverGuild(3);
    ArmyShopUi* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // The guild is at level 3 and the unlock levels are 1, 3, 4 and 1, so a level equal to the
    // guild's is open and only index 2 is locked. The quantities are 1, 2, 1 and 5, and a count is
    // drawn for 2 and 5.
    const struct {
        unsigned index;
        bool locked;
        bool count;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, false, true}};
    for (const auto& c : cases) {
        ArmyShopCellUI* goods = cell(shop, c.index);
        ASSERT_NE(goods, nullptr);
        EXPECT_EQ(shows(goods, "(军团4级解锁)"), c.locked) << c.index;
        const pb::Guild_shop_shop& row = tbx::Guild_shop().get(c.index + 1);
        // A locked cell shows the unlock text in place of its price, so exactly one of the two is
        // expected.
        EXPECT_EQ(shows(goods, std::to_string(row.price())), !c.locked) << c.index;
        ASSERT_NE(goods->getHead(), nullptr);
        EXPECT_EQ(shows(goods->getHead(), std::to_string(row.num())), c.count) << c.index;
    }
    // The name in its quality's colours, each part taken modulo 256
    // ("300:-5:90" is 44, 251, 90); an outline text of two parts is not applied.
    engine::LabelTTF* name = dynamic_cast<engine::LabelTTF*>(cell(shop, 0)->getMember("itemName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getColor().r, 44);
    EXPECT_EQ(name->getColor().g, 251);
    EXPECT_EQ(name->getColor().b, 90);
    EXPECT_FALSE(name->isStrokeEnabled());
}

TEST_F(ArmyShopTest, ThePurchaseChecksTheLevelThenTheMedalsThenSends) {
    deliverGuild(3);
    ArmyShopUi* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // Index 2 is refused for its level although 1000 medals would cover its price of 60. Index 1
    // costs 30 and unlocks at level 3, so it is tried with one medal too few and then with the
    // exact price at the exact level.
    const struct {
        unsigned index;
        uint32_t medals;
        std::vector<std::string> toasts;
        bool sent;
    } cases[] = {
        {2, 1000, {"E32003"}, false},      // level 4 needed
        {1, 29, {"军团奖章不足"}, false},  // 30 needed
        {1, 30, {}, true},                 // level 3 of 3, exactly the price
    };
    size_t sent = 0;
    for (const auto& c : cases) {
        deliverMedals(c.medals);
        // The confirmation closes on every attempt, so each case has to open a new one. The medals
        // are delivered before that, while no confirmation is open.
        ArmyShopVerifyUI* verify = touch(shop, c.index);
        ASSERT_NE(verify, nullptr);
        clearToasts();
        verify->clickSure(nullptr, 0);
        EXPECT_EQ(toasts(), c.toasts) << c.index << " " << c.medals;
        EXPECT_EQ(verify->getParent(), nullptr) << "closed in every case";
        // The loading overlay goes up only with a request that was sent, and it stays until the
        // answer arrives.
        EXPECT_EQ(GuiManager::instance()->isLoadingShown(), c.sent);
        if (c.sent) {
            Union::union_buy_good expected;
            expected.set_good_id(c.index + 1);
            EXPECT_EQ(nth(kBuy, ++sent), expected.SerializeAsString());
        }
    }
    // Gives a stray request from a refused purchase time to arrive, so the total also proves that
    // refusals send nothing.
    pumpFor(100);
    EXPECT_EQ(received(kBuy).size(), sent);

    // The answer: the overlay goes, the shop redraws with the bag as it is
    // now, and its toast shows whatever the result.
    ASSERT_TRUE(deliver(loopservers::refreshObjectCommand("thisid=6 baseid=8 num=4")));
    clearToasts();
    ASSERT_TRUE(deliver(guildReply("Union.union_buy_good", "ret: 7")));
    EXPECT_FALSE(GuiManager::instance()->isLoadingShown());
    EXPECT_TRUE(shows(shop, "4"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"E32004"});
}

TEST_F(ArmyShopTest, TheConfirmationShowsATreasuresAttributesOrADescription) {
    deliverGuild(3);
    ArmyShopUi* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // Attributes fill the slots from the first without gaps. Treasure 7001 gives 12.5 and 12,
    // skips its defence of 0, and goes on with 3.5% and 4% in slots 3 and 4; the last two slots
    // are hidden. Treasure 7002 has only attack and hit, and its 2.25 is cut to 2.2%. An empty
    // list means that the slots are not checked.
    const struct {
        unsigned index;
        std::vector<const char*> values;  // slots 1 to 6, null hidden
        bool attributes;
        bool details;
    } cases[] = {
        {4, {"12.5", "12", "3.5%", "4%", nullptr, nullptr}, true, true},
        {5, {"7", "2.2%", nullptr, nullptr, nullptr, nullptr}, true, true},  // attack and hit
        {0, {}, false, false},
        {3, {}, false, true},  // a hero fragment
        {6, {}, false, true},  // type 15
    };
    for (const auto& c : cases) {
        ArmyShopVerifyUI* verify = touch(shop, c.index);
        ASSERT_NE(verify, nullptr);
        EXPECT_EQ(verify->getMember("equipLayer")->isVisible(), c.attributes) << c.index;
        EXPECT_EQ(verify->getMember("otherLayer")->isVisible(), !c.attributes) << c.index;
        EXPECT_EQ(verify->getMember("lookTre")->isVisible(), c.details) << c.index;
        // The lookHero button stays hidden even for a hero fragment, whose details are reached
        // through lookTre.
        EXPECT_FALSE(verify->getMember("lookHero")->isVisible());
        for (size_t slot = 0; slot < c.values.size(); ++slot) {
            engine::LabelTTF* num = label(verify, "num" + std::to_string(slot + 1));
            ASSERT_NE(num, nullptr);
            EXPECT_EQ(num->isVisible(), c.values[slot] != nullptr) << c.index << " slot " << slot + 1;
            EXPECT_EQ(label(verify, "name" + std::to_string(slot + 1))->isVisible(),
                      c.values[slot] != nullptr);
            if (c.values[slot] != nullptr) {
                EXPECT_EQ(num->getString(), c.values[slot]) << c.index << " slot " << slot + 1;
            }
        }
        // Among the goods tried here, only item 900 has a description in the table, so its text is
        // looked for in that case alone.
        if (!c.attributes && c.index == 0) {
            EXPECT_TRUE(shows(verify, "经验"));
        }
        EXPECT_NE(verify->getIcon(), nullptr);
        EXPECT_TRUE(shows(verify, std::to_string(tbx::Guild_shop().get(c.index + 1).price())));
        // Cancelling detaches the confirmation, so the next case starts without one left over from
        // this case.
        verify->clickCancel(nullptr, 0);
        EXPECT_EQ(verify->getParent(), nullptr);
    }
}

TEST_F(ArmyShopTest, AttributeTexts) {
    // Keys 3 to 6 get a percent sign, keys 0 and 1 do not. The value is cut to tenths, not
    // rounded: 99.99 becomes 999 tenths and reads 99.9, and 0.05 becomes 0 tenths and reads 0%. A
    // tenth of 0 is left out, so 12.0 reads 12. The float 2.3 lies just below 2.3: times 10 in
    // float it rounds to 23, while in double it would stay below 23 and be cut to 2.2.
    const struct {
        int key;
        float value;
        const char* text;
    } cases[] = {
        {0, 12.5f, "12.5"},
        {0, 12.0f, "12"},
        {3, 3.5f, "3.5%"},
        {3, 4.0f, "4%"},
        {6, 0.1f, "0.1%"},
        {1, 99.99f, "99.9"},
        {5, 10.0f, "10%"},
        {4, 0.05f, "0%"},
        // Not exact in binary: the table's float times 10 in its own precision.
        {3, 2.3f, "2.3%"},
        {0, 0.7f, "0.7"},
        {1, 1.3f, "1.3"},
        {6, 4.6f, "4.6%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArmyShopVerifyUI::attributeText(c.key, c.value), c.text) << c.key << " " << c.value;
    }
    // A value past what 64 bits of tenths hold is held to the end, not cast
    // (the sanitizer run would report the cast).
    EXPECT_EQ(ArmyShopVerifyUI::attributeText(1, 1e30f).substr(0, 15), "922337203685477");
    EXPECT_EQ(ArmyShopVerifyUI::attributeText(1, -1e30f).substr(0, 16), "-922337203685477");
}

TEST_F(ArmyShopTest, DetailsOpenTheHeroOfAFragmentOrTheTreasurePage) {
    deliverGuild(3);
    // The main frame has to be open before the treasure case, because the treasure page is shown
    // as the frame's current panel and not as a child of the shop.
    auto* frame = ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    ASSERT_NE(frame, nullptr);
    ArmyShopUi* shop = openShop();
    ASSERT_NE(shop, nullptr);

    // A hero fragment: the hero of its id, from the shop (kind 1).
    ArmyShopVerifyUI* verify = touch(shop, 3);
    ASSERT_NE(verify, nullptr);
    // The callback is given no sender: the route depends on the item of the confirmation, not on
    // which button was pressed.
    verify->buttonCallback(nullptr, 0);
    auto* card = ZovGuiManager::getPanel<CardInfoLayer>();
    ASSERT_NE(card, nullptr);
    // This is the id of the fragment's item row, not its item_id of 1101.
    EXPECT_EQ(card->getBaseId(), 101u);
    EXPECT_EQ(card->getKind(), 1);
    EXPECT_EQ(card->getZOrder(), ArmyShopVerifyUI::kCardInfoZOrder);

    // Any other item than a treasure or a fragment: nothing.
    verify = touch(shop, 0);
    ASSERT_NE(verify, nullptr);
    verify->buttonCallback(nullptr, 0);
    // This check has to come before the treasure case, which makes the treasure page the frame's
    // current panel.
    EXPECT_NE(frame->getCurGameMainUiPanel(), "TreasureInfoPanel");

    // A treasure: the main frame shows its details page.
    verify = touch(shop, 4);
    ASSERT_NE(verify, nullptr);
    verify->buttonCallback(nullptr, 0);
    // The frame may need several turns of the loop to change its panel, so the test pumps until
    // the name matches or the limit runs out.
    EXPECT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "TreasureInfoPanel"; }, 1000));
}

}  // namespace
