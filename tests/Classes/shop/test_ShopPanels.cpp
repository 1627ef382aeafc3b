// The shop panels over loopback TCP, built from their layouts by the panel
// registry: the multi-shop panel's tabs, locks, countdowns and requirement
// lines, the older arena shop's rows, the buy confirmation's balance check
// and the merchant tip. Requests reach the gateway as the session sends them
// and are read back as their exact message bytes; replies arrive as 2134s
// and reach the panels through the store's signals. The device clock is the
// test's, so the merchants' countdowns are stepped exactly.
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "CoverBtn.h"
#include "GuiManager.h"
#include "NewPvpShopCell.h"
#include "NewPvpShopPanel.h"
#include "OpenShopTip.h"
#include "Package.h"
#include "PanelMultiplex.h"
#include "PvpHintLayer.h"
#include "PvpItemBuy.h"
#include "PvpShopCell.h"
#include "PvpShopManager.h"
#include "PvpShopPanel.h"
#include "ShopDrawing.h"
#include "SingleItemIcon.h"
#include "SingleItemPanel.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "equipmentdata.pb.h"
#include "errorcode.pb.h"
#include "gamedata.h"
#include "global_timemain.pb.h"
#include "itemlistdata.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "shopmain.pb.h"
#include "shopsettings.pb.h"
#include "support/TableLoad.h"
#include "unithandbook.pb.h"
#include "vipRight_funcOn.pb.h"

namespace {

using loopservers::Bytes;

// The shell's listener with the device clock at a value the test sets.
class TestClock : public app::ShellListener {
  public:
    // The countdowns read their present time here, so no wall-clock time leaks into them: a market
    // with 125 seconds left stays at 125 until a test adds to seconds, however long the pumping
    // takes.
    uint64_t systemTime() override { return seconds; }
    uint64_t seconds = 1767225600;
};

// The expected side of a request check. A test fills in the message it expects and compares these
// bytes with requests(), so a field set by mistake fails the check just as a wrong value does.
std::string bytes(const google::protobuf::Message& message) {
    return message.SerializeAsString();
}

// The order of a test is fixed: SetUp loads the tables and drops the old stores, start() logs in
// and brings up the top UI layer, open<T>() puts a panel on that layer, and reply() then feeds it
// goods. A test that wants other table rows at login loads them before start().
class ShopPanels : public PropertyRoadTest {
  protected:
    // The arena confirmation popup on the top UI layer, or null.
    static PvpHintLayer* shownHint() {
        // The layer may be missing, for example when login failed before TearDown runs, and the
        // loop then walks an empty list. Direct children alone are looked at, and the first popup
        // found is returned.
        TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
        for (engine::Node* c : top != nullptr ? top->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* hint = dynamic_cast<PvpHintLayer*>(c)) {
                return hint;
            }
        }
        return nullptr;
    }
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // A reply's itemid is a tbxid of this table, and itemId then names the item row: "itemData
        // { tmpid: 51 itemid: 5 }" is goods 51, shop row 5, item 601, needing rank 30. Rows 2 and
        // 3 sell the same item in the same coin and differ in price, 0 against 5, which the
        // balance test relies on.
        ZovTest::loadTable(tbx::shopmain(), R"(
            datas { tbxid: 1 itemId: "501" itemNum: 1 price: 100 coinId: 4 }
            datas { tbxid: 2 itemId: "502" itemNum: 3 price: 0 coinId: 123 }
            datas { tbxid: 3 itemId: "502" itemNum: 3 price: 5 coinId: 123 }
            datas { tbxid: 4 itemId: "503" itemNum: 1 price: 30 coinId: 11 }
            datas { tbxid: 5 itemId: "601" itemNum: 1 price: 10 coinId: 4 rankNeed: 30 ZhuLuRankNeed: 30 }
            datas { tbxid: 6 itemId: "602" itemNum: 1 price: 10 coinId: 4 rankNeed: 50 ZhuLuRankNeed: 0 }
            datas { tbxid: 7 itemId: "701" itemNum: 1 price: 10 coinId: 4 }
            datas { tbxid: 8 itemId: "702" itemNum: 1 price: 10 coinId: 4 }
            datas { tbxid: 9 itemId: "703" itemNum: 1 price: 10 coinId: 4 }
            datas { tbxid: 10 itemId: "801" itemNum: 2 price: 10 coinId: 4 }
            datas { tbxid: 11 itemId: "802" itemNum: 1 price: 10 coinId: 4 })");
        // Items 701 to 703 point through item_id at the attribute rows below. Items 801 and 802
        // have other types, so the buy confirmation shows a different link for each of them.
        ZovTest::loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 4 name: "竞技场奖章" itemPicSPEC: "icon_jjc.png" }
            datas { tbxid: 501 name: "金疮药" type: 1 description: "回复生命" }
            datas { tbxid: 502 name: "铜钱袋" type: 1 description: "铜钱" }
            datas { tbxid: 503 name: "逐鹿宝箱" type: 1 }
            datas { tbxid: 601 name: "奖励一" type: 1 }
            datas { tbxid: 602 name: "奖励二" type: 1 }
            datas { tbxid: 701 name: "青锋剑" type: 9 item_id: 701 }
            datas { tbxid: 702 name: "护心镜" type: 9 item_id: 702 }
            datas { tbxid: 703 name: "麒麟甲" type: 9 item_id: 703 }
            datas { tbxid: 801 name: "赵云魂魄" type: 2 id: 1001 }
            datas { tbxid: 802 name: "玉玺" type: 15 id: 802 })");
        // The values of row 703 run from 1 to 7 in the order the attributes are listed on screen,
        // so a swapped or skipped line shows up as a wrong number. Row 702 is written out of that
        // order on purpose of the check: its critical rate comes first here but third in the shop
        // row.
        ZovTest::loadTable(tbx::equipmentdata(), R"(
            datas { tbxid: 701 equip_atk: 12.5 equip_cri: 3 equip_type: 1 }
            datas { tbxid: 702 equip_cri: 3.5 equip_hp: 100 equip_def: 7 equip_hit: 2 equip_dodge: 1.5 equip_type: 3 }
            datas { tbxid: 703 equip_hp: 1 equip_atk: 2 equip_def: 3 equip_cri: 4 equip_criDef: 5 equip_hit: 6
                    equip_dodge: 7 })");
        ZovTest::loadTable(tbx::unithandbook(), "datas { tbxid: 1 id: 801 }");
        // Rows 2 and 3 give the VIP levels behind lock1 and lock2, 5 for the wealthy merchant and
        // 8 for the black market. The levels passed to start() are chosen around them: 0 is below
        // both, 6 lies between and 10 is above both.
        ZovTest::loadTable(tbx::vipRight_funcOn(),
                           "datas { tbxid: 2 unlockVipLevel: 5 } datas { tbxid: 3 unlockVipLevel: 8 }");
        // Row 4 switches merchant tab 1 and row 5 switches tab 2. Both are on by default, so a tab
        // hidden in a test that keeps these rows is hidden for another reason.
        ZovTest::loadTable(tbx::shopsettings(), "datas { tbxid: 4 value1: 1 } datas { tbxid: 5 value1: 1 }");
        // A reply's next_time_id picks one of these rows. The text is the hour and the minute
        // split by a comma; row 2 lacks the minute so that the incomplete case can be tried.
        ZovTest::loadTable(
            tbx::global_timemain(),
            R"(datas { tbxid: 1 time: "21,0" } datas { tbxid: 2 time: "9" } datas { tbxid: 3 time: "8,5" })");
        ZovTest::loadTable(tbx::errorcode(), R"(datas { tbxid: 15001 alertCn: "VIP%s开启" })");
        // The shop store and the bag are singletons that outlive a test. Dropping them here keeps
        // goods, ranks and medals of an earlier test out of this one, even if that test stopped
        // halfway.
        PvpShopManager::destroy();
        Package::destroy();
        setGameDataListener(&_clock);
    }
    void TearDown() override {
        static const char* const kPanels[] = {"NewPvpShopPanel", "PvpShopPanel", "PvpItemBuy",
                                              "OpenShopTip",     "PvpHintLayer", "MakeMoneyTreeTips"};
        removePanels(kPanels);
        // shownHint returns one popup per call, so the loop goes on until none is left. It ends
        // because removeFromParent takes the popup off the layer that shownHint searches.
        while (PvpHintLayer* hint = shownHint()) {
            hint->removeFromParent();
        }
        // The listener set in SetUp is the address of _clock, a member of this fixture. It has to
        // be replaced before the fixture is destroyed, or later time readings would go through a
        // dangling pointer.
        app::installGameDataListener();
        PvpShopManager::destroy();
        Package::destroy();
        // The merchant tip tests set these two values through a CopyOpenShop message, and gamedata
        // is shared by the whole process. Left set, they would carry a waiting merchant into the
        // next test.
        gamedata::instance()->setOpenShopEntrance(false);
        gamedata::instance()->setopenType(0);
        PropertyRoadTest::TearDown();
    }

    // Logs in as a player of this VIP level.
    void start(uint32_t vip) {
        // The VIP level is part of the server's configuration, so it has to be in place before the
        // login that hands it to the client.
        loopservers::Config config;
        config.vipLevel = vip;
        configure(config);
        logInRunning();
        engine::Director* director = engine::Director::getInstance();
        // Login may leave its scene queued rather than running. One pass of the main loop lets the
        // director take it over, and the zero time step keeps timers from moving on meanwhile.
        if (director->getNextScene() != nullptr) {
            director->mainLoop(0.0f);
        }
        // The panel helpers use top() without a null check, so this is their precondition. A
        // failed assertion here leaves start() but not the calling test, which goes on to its next
        // line.
        ASSERT_NE(nullptr, top());
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }
    static PvpShopManager* store() { return PvpShopManager::instance(); }

    // A panel of the registry, on the top UI layer.
    template <class T>
    static T* open() {
        // The panel is made from its registered name and comes back null if the name yields
        // another type. It is added to the top layer just when it has no parent yet, since a node
        // can have one parent at a time. Call start() first, as top() must exist.
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        if (panel != nullptr && panel->getParent() == nullptr) {
            top()->addChild(panel);
        }
        return panel;
    }

    // A shop reply as the gateway sends it, handled.
    bool reply(const std::string& text) {
        // The result says whether the message was handled, and the tests assert it: a mistyped
        // message would otherwise leave the panels as they were and could let a check for a hidden
        // node pass.
        return deliver(loopservers::protoTextCommand("msg.PvpShopInfo", text));
    }

    // The message bytes of every request of this type so far.
    std::vector<std::string> requests(const std::string& type) const {
        // The gateway's byte vectors become strings so that they compare directly with bytes().
        // The list covers the whole test so far and is not emptied by reading, so expected counts
        // must be running totals.
        std::vector<std::string> found;
        for (const Bytes& b : _gateway->protoMessages(type)) {
            found.emplace_back(b.begin(), b.end());
        }
        return found;
    }
    // Waits for the count of requests of this type, then a little more.
    void waitRequests(const std::string& type, size_t count) {
        // The wait ends as soon as the count is reached. The extra pumping gives a surplus request
        // time to arrive, so that comparing the full list afterwards also catches a panel that
        // asks twice.
        EXPECT_TRUE(_gateway->waitForProto(type, 3000, count)) << type;
        pumpFor(50);
    }

    // The feature toasts (kind 2) waiting, oldest first.
    static std::vector<std::string> toasts() {
        // The queue also carries other kinds of message, such as the one naming a lit row's frame
        // image, and those are skipped here. Texts of earlier steps stay in the queue, so tests
        // call clear() before the action whose toast they check.
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            if (info.type == notifymanager::Notify2) {
                texts.push_back(info.text);
            }
        }
        return texts;
    }

    // The member is looked up by its name in the layout. As a template this serves panels, grid
    // cells, table rows and item icons alike.
    template <class P>
    static std::string text(const P* panel, const char* member) {
        return shop::textOf(panel->getMember(member));
    }
    // A name the layout does not have counts as hidden. A check that something is hidden therefore
    // says more when the same name is also expected to be shown elsewhere, as with lock2 and
    // time2.
    template <class P>
    static bool shown(const P* panel, const char* member) {
        const engine::Node* node = panel->getMember(member);
        return node != nullptr && node->isVisible();
    }
    static bool tabShown(const NewPvpShopPanel* shop, int tab) {
        const CoverBtn* button = shop->getTabButton(tab);
        return button != nullptr && button->isVisible();
    }

    // The grid cell drawing goods index i.
    static NewPvpShopCell* cellAt(NewPvpShopPanel* shop, unsigned i) {
        // The index is the drawn position after the panel's sorting, not the position in the
        // reply. The grid's own cell is just a holder, and the shop cell sits in it under
        // kCellTag. A missing grid, holder or child gives null, which the callers assert against.
        CCGridView* grid = shop->getGridView();
        CCGridViewCell* cell = grid != nullptr ? grid->gridCellAtIndex(i) : nullptr;
        return cell != nullptr ? dynamic_cast<NewPvpShopCell*>(cell->getChildByTag(NewPvpShopPanel::kCellTag))
                               : nullptr;
    }

    // Puts a stack straight into the bag without a server message. The object id is derived from
    // the item, 9004 for item 4 and 9011 for item 11, so different items do not overwrite each
    // other.
    static void addItems(uint32_t baseId, uint32_t num) {
        msg::t_Object item;
        item.set_thisid(9000 + baseId);
        item.set_baseid(baseId);
        item.set_num(num);
        Package::instance()->updateObject(item);
    }

    // A missing node gives a default colour, so the comparison with red or green fails and reports
    // instead of crashing the run.
    static engine::Color3B colourOf(const engine::Node* node) {
        return node != nullptr ? node->getColor() : engine::Color3B();
    }

    TestClock _clock;
};

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kGreen(0, 255, 0);

TEST_F(ShopPanels, ATabClickAsksForItsShopWithTheOverlay) {
    start(0);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kArenaEntry);
    shop->click(5);
    shop->click(4);
    waitRequests("msg.ReqPvpShopInfo", 2);
    // Tab numbers and shop types are separate numberings: tab 5 asks for type 7 and tab 4 for type
    // 5. Sending the tab number itself would fail here.
    msg::ReqPvpShopInfo five;
    five.set_shop_type(7);
    msg::ReqPvpShopInfo four;
    four.set_shop_type(5);
    EXPECT_EQ((std::vector<std::string>{bytes(five), bytes(four)}), requests("msg.ReqPvpShopInfo"));
    EXPECT_EQ(4, shop->getLastClickBtn());
    // The pressed look must move with the selection. Checking both tabs shows that the second
    // click also released the first one, and the raised z order lets the chosen tab overlap its
    // neighbours.
    EXPECT_TRUE(shop->getTabButton(4)->getPressedSprite()->isVisible());
    EXPECT_FALSE(shop->getTabButton(5)->getPressedSprite()->isVisible());
    EXPECT_EQ(CoverBtn::kPressedZOrder, shop->getTabButton(4)->getZOrder());
    EXPECT_NE(nullptr, GuiManager::instance()->getLoadingPanel()) << "the wait overlay";
    ASSERT_TRUE(reply("shop_type: 5"));
    EXPECT_EQ(nullptr, GuiManager::instance()->getLoadingPanel()) << "the reply removes it";
}

TEST_F(ShopPanels, ALockedWealthyMerchantHidesTheBlackMarket) {
    start(0);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kMerchantEntry);
    // VIP 0 is below the wealthy merchant's level 5. No reply has arrived at this point, so what
    // follows comes from the tables and the player's level alone: tab 1 stays visible with its
    // lock, and tab 2 is withheld until the merchant before it is unlocked.
    shop->setEnterPanelType(1);
    shop->click(0);
    shop->startSchedule();
    EXPECT_FALSE(tabShown(shop, 2));
    EXPECT_TRUE(tabShown(shop, 1));
    EXPECT_FALSE(tabShown(shop, 3)) << "the hero-soul tab is the recruit panel's";
    EXPECT_EQ("VIP5解锁", text(shop, "lock1"));
    EXPECT_TRUE(shown(shop, "lock1"));
    EXPECT_FALSE(shown(shop, "lock2"));
    EXPECT_FALSE(shown(shop, "time1"));
    EXPECT_FALSE(shop->isScheduled()) << "no merchant open by time";
}

TEST_F(ShopPanels, TheBlackMarketCountsDownThenLocks) {
    start(6);  // between the wealthy merchant's 5 and the black market's 8
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kMerchantEntry);
    shop->click(0);
    // Shop 3 is opened by time although VIP 6 does not reach its level of 8. The 125 seconds are 2
    // minutes and 5 seconds, hence 00:02:05, and the running countdown takes the place of the
    // lock.
    ASSERT_TRUE(reply("shop_type: 1 random_open_shop: 3 shop_close_time: 125"));
    EXPECT_TRUE(shop->isScheduled());
    EXPECT_TRUE(tabShown(shop, 2));
    EXPECT_EQ("00:02:05", text(shop, "time2"));
    EXPECT_TRUE(shown(shop, "time2"));
    EXPECT_FALSE(shown(shop, "lock2"));
    engine::Scheduler* timers = engine::Director::getInstance()->getScheduler();
    const char* const expected[] = {"00:02:04", "00:02:03", "00:02:02"};
    for (const char* left : expected) {
        // Both steps are needed: the clock decides how much time is left, and the scheduler's
        // update makes the panel read it and rewrite the label.
        _clock.seconds += 1;
        timers->update(1.0f);
        EXPECT_EQ(left, text(shop, "time2"));
    }
    // Three seconds have passed, so 121 more make 124 of 125 and leave 1. A single tick covers the
    // whole jump, which shows that the time left is worked out from the clock and not by counting
    // ticks.
    _clock.seconds += 121;
    timers->update(1.0f);
    EXPECT_EQ("00:00:01", text(shop, "time2"));
    EXPECT_TRUE(shown(shop, "time2"));
    _clock.seconds += 1;
    timers->update(1.0f);
    EXPECT_FALSE(shown(shop, "time2")) << "at 0 the market closes";
    EXPECT_TRUE(shown(shop, "lock2"));
    EXPECT_EQ("VIP8解锁", text(shop, "lock2"));
}

TEST_F(ShopPanels, TheCountdownTicksAgainAfterTheShopIsShownAgain) {
    start(6);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kMerchantEntry);
    shop->click(0);
    ASSERT_TRUE(reply("shop_type: 1 random_open_shop: 3 shop_close_time: 125"));
    ASSERT_TRUE(shop->isScheduled());
    // Leaving the parent would drop the last reference and free the panel while the test still
    // uses it. The extra reference is given back once the layer holds the panel again.
    shop->retain();
    shop->removeFromParent();  // the main frame shows another feature
    EXPECT_FALSE(shop->isScheduled());
    top()->addChild(shop);
    shop->release();
    // Being added to the layer again is not relied on to restart the timer; startSchedule is
    // called for it. The closing time survives the removal, so 5 seconds later the label reads 125
    // - 5 = 120 seconds, 00:02:00.
    shop->startSchedule();
    EXPECT_TRUE(shop->isScheduled());
    _clock.seconds += 5;
    engine::Director::getInstance()->getScheduler()->update(1.0f);
    EXPECT_EQ("00:02:00", text(shop, "time2"));
}

TEST_F(ShopPanels, TheShopSettingsHideTheMerchantTabs) {
    // Row 5 is switched off before login, replacing the default from SetUp. VIP 10 is above both
    // lock levels, so the setting is what hides tab 2, and its lock label goes with it.
    ZovTest::loadTable(tbx::shopsettings(), "datas { tbxid: 4 value1: 1 } datas { tbxid: 5 value1: 0 }");
    start(10);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kMerchantEntry);
    shop->startSchedule();
    EXPECT_TRUE(tabShown(shop, 1));
    EXPECT_FALSE(tabShown(shop, 2));
    EXPECT_FALSE(shown(shop, "lock2"));
}

TEST_F(ShopPanels, ArenaRankRewardsShowTheRankAndRefuseShortRows) {
    start(0);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kArenaEntry);
    shop->setEnterPanelType(2);
    shop->click(5);
    // A smaller rank number is better, so rank 37 misses the need of 30 and meets the need of 50.
    // Goods 51 must therefore be refused and goods 52 offered.
    ASSERT_TRUE(
        reply("shop_type: 7 jjc_rank: 37 itemData { tmpid: 51 itemid: 5 } itemData { tmpid: 52 itemid: 6 }"));
    EXPECT_EQ("第37名", text(shop, "ranknum"));
    EXPECT_TRUE(shown(shop, "ranknum"));
    EXPECT_FALSE(shown(shop, "freshTime")) << "no refresh on the reward tab";
    EXPECT_FALSE(tabShown(shop, 6));
    NewPvpShopCell* need30 = cellAt(shop, 1);  // row 6 (need 50) sorts before row 5
    NewPvpShopCell* need50 = cellAt(shop, 0);
    ASSERT_NE(nullptr, need30);
    ASSERT_NE(nullptr, need50);
    EXPECT_EQ(51u, need30->getThisId());
    EXPECT_EQ("30", text(need30, "rankNum"));
    EXPECT_TRUE(shown(need30, "jjcnode"));
    EXPECT_EQ(kRed, colourOf(need30->getMember("jjcWriting1")));
    EXPECT_EQ(kRed, colourOf(need30->getMember("jjcWriting2")));
    EXPECT_EQ(kGreen, colourOf(need50->getMember("jjcWriting1")));
    notifymanager::instance()->clear();
    shop->touchGoods(51);
    EXPECT_EQ(std::vector<std::string>{"排名不满足要求"}, toasts());
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<PvpItemBuy>()) << "no confirmation";
    shop->touchGoods(52);
    PvpItemBuy* buy = ZovGuiManager::getPanel<PvpItemBuy>();
    ASSERT_NE(nullptr, buy);
    EXPECT_EQ(shop, buy->getParent());
    // The two ids come from different places: the shop id is the table row, 6, while the item id
    // is the goods' tmpid from the reply, 52. The buy request carries the second one.
    EXPECT_EQ(6u, buy->getShopId());
    EXPECT_EQ(52u, buy->getItemId());
}

TEST_F(ShopPanels, ZhuluRewardsWithoutARankRefuseEveryRow) {
    start(0);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kZhuluEntry);
    shop->click(9);
    ASSERT_TRUE(
        reply("shop_type: 10 jjc_rank: 0 itemData { tmpid: 51 itemid: 5 } itemData { tmpid: 52 itemid: 6 }"));
    EXPECT_EQ("暂无排名", text(shop, "zhuluRank"));
    NewPvpShopCell* limited = cellAt(shop, 0);
    // From here on this local hides the fixture's open<T>() helper, so the panel has to be opened
    // above it.
    NewPvpShopCell* open = cellAt(shop, 1);
    ASSERT_NE(nullptr, limited);
    ASSERT_NE(nullptr, open);
    EXPECT_EQ(51u, limited->getThisId()) << "the larger need first";
    EXPECT_TRUE(shown(limited, "zhuluNode"));
    EXPECT_EQ(kRed, colourOf(limited->getMember("zhuluWriting1")));
    EXPECT_FALSE(shown(open, "zhuluNode")) << "a row with no limit hides its line";
    // Goods 52 has no limit and shows no requirement line, yet rank 0 means the player is unranked
    // and is refused it as well. The queue is emptied on each pass so that one toast cannot stand
    // in for both.
    for (uint64_t goods : {51u, 52u}) {
        notifymanager::instance()->clear();
        shop->touchGoods(goods);
        EXPECT_EQ(std::vector<std::string>{"排名不满足要求"}, toasts()) << goods;
    }
    // Rank 12 is within the need of 30, so the same row turns green. The cell is fetched anew
    // after the reply, because a reply makes the panel redraw its grid.
    ASSERT_TRUE(reply("shop_type: 10 jjc_rank: 12 itemData { tmpid: 51 itemid: 5 }"));
    EXPECT_EQ("12名", text(shop, "zhuluRank"));
    EXPECT_EQ(kGreen, colourOf(cellAt(shop, 0)->getMember("zhuluWriting1")));
}

TEST_F(ShopPanels, TheRefreshTimeNeedsHourAndMinute) {
    start(0);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kArenaEntry);
    shop->click(4);
    ASSERT_TRUE(reply("shop_type: 5 next_time_id: 1"));
    // A minute of 0 reads as two digits, whereas the minute 5 of row 3 further down stays a single
    // one: "21,0" gives 21点00分 and "8,5" gives 8点5分.
    EXPECT_EQ("21点00分", text(shop, "freshTime"));
    ASSERT_TRUE(reply("shop_type: 5 next_time_id: 2"));
    EXPECT_EQ("21点00分", text(shop, "freshTime")) << "one part leaves the label";
    ASSERT_TRUE(reply("shop_type: 5 next_time_id: 3"));
    EXPECT_EQ("8点5分", text(shop, "freshTime"));
}

TEST_F(ShopPanels, RefreshOpensTheConfirmationOrTheLimit) {
    start(0);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kMerchantEntry);
    shop->click(0);
    // Both halves of the test send a left count of 0, so the shop type alone decides what the
    // refresh button opens.
    ASSERT_TRUE(reply("shop_type: 1 left_count: 0"));
    shop->pressButton(NewPvpShopPanel::kRefreshTag);
    PvpHintLayer* hint = shownHint();
    ASSERT_NE(nullptr, hint) << "the travelling merchant always offers it";
    EXPECT_EQ(PvpHintLayer::kRefreshShop, hint->getKind());
    // The first popup has to go before the second press, or the null check after it would find
    // this one.
    hint->removeFromParent();

    shop->click(1);
    ASSERT_TRUE(reply("shop_type: 2 left_count: 0"));
    shop->pressButton(NewPvpShopPanel::kRefreshTag);
    EXPECT_EQ(nullptr, shownHint());
    Panel* limit = GuiManager::instance()->getPanel("MakeMoneyTreeTips");
    ASSERT_NE(nullptr, limit);
    EXPECT_EQ(shop, limit->getParent());
    EXPECT_EQ(NewPvpShopPanel::kLimitZOrder, limit->getZOrder());
}

TEST_F(ShopPanels, TheArenaShopAsksWithoutATypeAndDrawsAttributes) {
    start(0);
    PvpShopPanel* arena = open<PvpShopPanel>();
    ASSERT_NE(nullptr, arena);
    waitRequests("msg.ReqPvpShopInfo", 1);
    // The request has no field set, and such a message serialises to zero bytes. One empty string
    // in the list therefore means one request without a shop type, which differs from an empty
    // list.
    EXPECT_EQ(std::vector<std::string>{""}, requests("msg.ReqPvpShopInfo")) << "no shop type";
    ASSERT_TRUE(reply(R"(shop_type: 5 itemData { tmpid: 71 itemid: 7 } itemData { tmpid: 72 itemid: 8 }
                         itemData { tmpid: 73 itemid: 1 selled: true })"));
    engine::TableView* list = arena->getTableView();
    ASSERT_NE(nullptr, list);
    // Rows are looked up through the table by drawn index, with the shop row held under kRowTag in
    // the table's own cell. Any missing step gives null.
    auto row = [list](unsigned i) {
        engine::TableViewCell* cell = list->cellAtIndex(i);
        return cell != nullptr ? dynamic_cast<PvpShopCell*>(cell->getChildByTag(PvpShopPanel::kRowTag))
                               : nullptr;
    };
    PvpShopCell* sword = row(0);
    ASSERT_NE(nullptr, sword);
    // Item 701 has two attributes, which fill the first two lines in order and leave the third
    // hidden. Attack shows 12.5 without a percent sign although it has a decimal, because the sign
    // belongs to the rates.
    EXPECT_EQ("12.5", text(sword, "num1"));
    EXPECT_EQ("3", text(sword, "num2")) << "a whole rate has no %";
    EXPECT_FALSE(shown(sword, "num3"));
    EXPECT_EQ("轻装", text(sword, "itemType"));
    PvpShopCell* mirror = row(1);
    ASSERT_NE(nullptr, mirror);
    // hp 100, def 7, cri 3.5, hit 2, dodge 1.5: the first four in index order
    EXPECT_EQ("100", text(mirror, "num1"));
    EXPECT_EQ("7", text(mirror, "num2"));
    // A rate with a decimal does get the sign. Four lines exist here, so the fifth attribute, the
    // dodge rate of 1.5, is left out.
    EXPECT_EQ("3.5%", text(mirror, "num3"));
    EXPECT_EQ("2", text(mirror, "num4"));
    EXPECT_EQ("重装", text(mirror, "itemType"));
    PvpShopCell* sold = row(2);
    ASSERT_NE(nullptr, sold);
    EXPECT_TRUE(shown(sold, "haveSold"));
    EXPECT_EQ("回复生命", text(sold, "otherDesc"));
    // Highlighting a row reports the name of its frame image through the notification queue.
    // Emptying the queue first makes its staying empty proof that the sold row did not light.
    notifymanager::instance()->clear();
    arena->tableCellHighlight(list, list->cellAtIndex(2));
    EXPECT_TRUE(notifymanager::instance()->waiting().empty()) << "a sold row does not light";
    // The sold goods are tried before the unsold ones, while no confirmation exists yet, so the
    // null check cannot be confused by a panel from the later touch.
    arena->touchGoods(73);
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<PvpItemBuy>());
    arena->tableCellHighlight(list, list->cellAtIndex(0));
    ASSERT_FALSE(notifymanager::instance()->waiting().empty());
    EXPECT_EQ("shop_kuang_anxia.png", notifymanager::instance()->waiting().back().text)
        << "the unsold row lights";
    arena->touchGoods(71);
    ASSERT_NE(nullptr, ZovGuiManager::getPanel<PvpItemBuy>());
}

// A goods row's item id is read as an id by the shop grid's cell, the arena
// shop's row and the buy confirmation alike: one past 32 bits names the item
// row of 4294967295, never the low id it would wrap onto (2^32 + 501 is not
// item 501).
TEST_F(ShopPanels, AGoodsItemIdPast32BitsNamesNoLowItem) {
    start(0);
    // This replaces the item table with a small one that has a row at 4294967295, so an id held at
    // the top of the range gives a visible name. Item 4 stays because shop row 1 is priced in it.
    ZovTest::loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 4 name: "竞技场奖章" itemPicSPEC: "icon_jjc.png" }
        datas { tbxid: 501 name: "金疮药" type: 1 description: "回复生命" }
        datas { tbxid: 4294967295 name: "无此物" type: 1 })");
    // The cell is the shop table's text and the name is what has to be drawn. The pair -1 and -3
    // tells wrapping from clamping: -1 lands on 4294967295 and finds its name, whereas -3 finds
    // nothing. 4294967797 is 4294967296 + 501 and must not read as the medicine of item 501.
    const struct {
        const char* cell;
        const char* name;
    } cases[] = {
        {"501", "金疮药"},
        {" 501", "金疮药"},
        {"-1", "无此物"},
        {"-3", ""},
        {"nan", ""},
        {"1e10", ""},
        {"2147483648", ""},
        {"4294967295", "无此物"},
        {"4294967296", "无此物"},
        {"4294967797", "无此物"},
        {"9223372036854775808", "无此物"},
    };
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    // The grid must stand on shop type 5 before the loop, because the replies below carry that
    // type and feed this panel and the arena shop together.
    shop->setEnterType(NewPvpShopPanel::kArenaEntry);
    shop->click(4);
    PvpShopPanel* arena = open<PvpShopPanel>();
    ASSERT_NE(nullptr, arena);
    auto* buy = dynamic_cast<PvpItemBuy*>(GuiManager::instance()->createPanel("PvpItemBuy"));
    ASSERT_NE(nullptr, buy);
    top()->addChild(buy);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // The table row is changed in place, and the reply that follows makes both panels read it
        // again. The confirmation is not redrawn by a reply, so it gets its own
        // updatePanelBaseInfo below.
        ZovTest::editRow(tbx::shopmain(), 1, [&](pb::shopmain_main& row) { row.set_itemid(c.cell); });
        ASSERT_TRUE(reply(R"(shop_type: 5 itemData { tmpid: 91 itemid: 1 })"));
        NewPvpShopCell* cell = cellAt(shop, 0);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.name, text(cell, "itemName"));
        engine::TableViewCell* line = arena->getTableView()->cellAtIndex(0);
        ASSERT_NE(nullptr, line);
        auto* row = dynamic_cast<PvpShopCell*>(line->getChildByTag(PvpShopPanel::kRowTag));
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.name, text(row, "itemName"));
        buy->setShopId(1);
        buy->updatePanelBaseInfo();
        EXPECT_EQ(c.name, text(buy, "itemName"));
    }
}

// The item icon a panel holds (a child of its icon place's parent), or null.
SingleItemIcon* iconIn(const engine::Node* node) {
    // The search goes depth first and returns the first icon met, so it suits panels that hold one
    // icon. The node must not be null.
    for (engine::Node* child : node->getChildren()) {
        if (auto* icon = dynamic_cast<SingleItemIcon*>(child)) {
            return icon;
        }
        if (SingleItemIcon* deeper = iconIn(child)) {
            return deeper;
        }
    }
    return nullptr;
}

// A row's icon shows its goods' item and count on every draw, and the kind
// labels take quality 6's fixed colours.
TEST_F(ShopPanels, TheArenaShopRowsFillTheirIconAndColourTheKind) {
    start(0);
    PvpShopPanel* arena = open<PvpShopPanel>();
    ASSERT_NE(nullptr, arena);
    waitRequests("msg.ReqPvpShopInfo", 1);
    ASSERT_TRUE(reply(R"(shop_type: 5 itemData { tmpid: 81 itemid: 2 })"));
    engine::TableView* list = arena->getTableView();
    ASSERT_NE(nullptr, list);
    auto row = [list]() {
        engine::TableViewCell* cell = list->cellAtIndex(0);
        return cell != nullptr ? dynamic_cast<PvpShopCell*>(cell->getChildByTag(PvpShopPanel::kRowTag))
                               : nullptr;
    };
    PvpShopCell* bag = row();
    ASSERT_NE(nullptr, bag);
    SingleItemIcon* icon = iconIn(bag);
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(shown(icon, "hasNum")) << "three of item 502";
    EXPECT_EQ("3", text(icon, "hasNum"));
    for (const char* kind : {"itemType", "typeWriting"}) {
        EXPECT_EQ(SingleItemPanel::getWritingColor(6), colourOf(bag->getMember(kind))) << kind;
        auto* label = dynamic_cast<engine::LabelTTF*>(bag->getMember(kind));
        ASSERT_NE(nullptr, label) << kind;
        EXPECT_TRUE(label->isStrokeEnabled()) << kind;
        EXPECT_EQ(SingleItemPanel::getStokeColor(6), label->getStrokeColor()) << kind;
    }
    // The row drawn again for one item 501: the same icon, no count.
    ASSERT_TRUE(reply(R"(shop_type: 5 itemData { tmpid: 82 itemid: 1 })"));
    PvpShopCell* again = row();
    ASSERT_NE(nullptr, again);
    // The pointer is compared before the next check reads through it. It also proves that a redraw
    // reuses the icon, where adding a new one would stack icons in the row.
    ASSERT_EQ(icon, iconIn(again));
    EXPECT_FALSE(shown(icon, "hasNum"));
}

TEST_F(ShopPanels, AMoneyShortBuyOffersTheHintOnlyWithTheArenaShopOpen) {
    start(0);
    // The same error reply is delivered twice, and the open arena shop is the one difference
    // between them. It is handled both times, but the first has no shop to show the hint for.
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.BuyPvpItem", "errcode: 2")));
    EXPECT_EQ(nullptr, shownHint());
    ASSERT_NE(nullptr, open<PvpShopPanel>());
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.BuyPvpItem", "errcode: 2")));
    PvpHintLayer* hint = shownHint();
    ASSERT_NE(nullptr, hint);
    EXPECT_EQ(PvpHintLayer::kMoneyShort, hint->getKind());
}

TEST_F(ShopPanels, TheBuyConfirmationChecksTheBalance) {
    start(0);
    addItems(4, 100);  // arena medals, exactly row 1's price
    addItems(11, 29);  // Zhulu medals, one short of row 4's
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    shop->setEnterType(NewPvpShopPanel::kArenaEntry);
    shop->click(4);
    ASSERT_TRUE(reply(R"(shop_type: 5 itemData { tmpid: 11 itemid: 1 } itemData { tmpid: 12 itemid: 4 }
                         itemData { tmpid: 13 itemid: 3 } itemData { tmpid: 14 itemid: 2 })"));
    struct Case {
        uint64_t goods;
        std::vector<std::string> toasts;
        bool sent;
    };
    // Goods 11 has price 100 against a balance of 100 and goes through, so the comparison allows
    // equality. Goods 12 costs 30 against 29. Goods 13 and 14 use coin 123, which the bag does not
    // hold: a price of 5 is refused without a toast, and a price of 0 is sent.
    const Case cases[] = {
        {11, {}, true},                               // price = balance buys
        {12, {"您的逐鹿奖章不足，无法购买"}, false},  // Zhulu medals short
        {13, {}, false},                              // another currency, price 5: balance 0
        {14, {}, true},                               // another currency, price 0
    };
    size_t buys = 0;
    for (const Case& c : cases) {
        notifymanager::instance()->clear();
        shop->touchGoods(c.goods);
        PvpItemBuy* buy = ZovGuiManager::getPanel<PvpItemBuy>();
        ASSERT_NE(nullptr, buy) << c.goods;
        // Confirming closes the panel whether or not the request goes out, and the panel is still
        // read afterwards. It is removed from the manager at the end of the pass, so that the next
        // getPanel finds the one opened for the next goods.
        buy->clickSure();
        EXPECT_EQ(nullptr, buy->getParent()) << "closed either way";
        EXPECT_EQ(c.toasts, toasts()) << c.goods;
        if (c.sent) {
            ++buys;
            waitRequests("msg.BuyPvpItem", buys);
            msg::BuyPvpItem request;
            // The server is told the goods' tmpid and the shop they were offered in, not the row
            // of the shop table.
            request.set_tmpid(c.goods);
            request.set_shop_type(5);
            ASSERT_EQ(buys, requests("msg.BuyPvpItem").size());
            EXPECT_EQ(bytes(request), requests("msg.BuyPvpItem").back()) << c.goods;
        }
        GuiManager::instance()->removePanel("PvpItemBuy");
    }
    // A refused purchase leaves nothing to wait for, so time is given for a stray request to
    // arrive before the total is checked. It must still be 2, from goods 11 and 14.
    pumpFor(100);
    EXPECT_EQ(buys, requests("msg.BuyPvpItem").size()) << "nothing sent for a short balance";
}

TEST_F(ShopPanels, TheBuyConfirmationShowsSixAttributesAndItsLinks) {
    start(0);
    ASSERT_TRUE(reply(R"(shop_type: 5 itemData { tmpid: 1 itemid: 9 } itemData { tmpid: 2 itemid: 10 }
                         itemData { tmpid: 3 itemid: 11 } itemData { tmpid: 4 itemid: 1 })"));
    auto* buy = dynamic_cast<PvpItemBuy*>(GuiManager::instance()->createPanel("PvpItemBuy"));
    ASSERT_NE(nullptr, buy);
    top()->addChild(buy);
    // The icon shows the goods' item and count, drawn again for each goods.
    buy->setShopId(2);
    // Row 2 is not among the goods delivered above, yet its count of 3 appears, so the basic
    // information is read from the shop table by row.
    buy->updatePanelBaseInfo();
    SingleItemIcon* icon = iconIn(buy);
    ASSERT_NE(nullptr, icon);
    EXPECT_TRUE(shown(icon, "hasNum"));
    EXPECT_EQ("3", text(icon, "hasNum"));
    buy->setShopId(9);
    buy->updatePanelBaseInfo();
    EXPECT_EQ(icon, iconIn(buy));
    EXPECT_FALSE(shown(icon, "hasNum")) << "one piece of item 703";
    const char* const names[] = {"生命", "攻击", "防御", "暴击", "韧性", "命中"};
    const char* const values[] = {"1", "2", "3", "4", "5", "6"};
    // Item 703 has seven attributes and the panel six lines, so the dodge value 7 has no place.
    // Layout names count from 1, so index 0 checks name1 and num1. The two arrays above must have
    // at least kLines entries.
    for (int i = 0; i < PvpItemBuy::kLines; ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(names[i], text(buy, ("name" + n).c_str()));
        EXPECT_EQ(values[i], text(buy, ("num" + n).c_str()));
        EXPECT_TRUE(shown(buy, ("num" + n).c_str()));
    }
    EXPECT_TRUE(shown(buy, "equipLayer"));
    EXPECT_FALSE(shown(buy, "otherLayer"));
    struct Case {
        uint32_t shopId;
        bool hero;
        bool treasure;
    };
    // Rows 10 and 11 lead to items 801 and 802, and row 9 to the equipment 703, which shares the
    // treasure link. Row 1 has to stay last, since the description and the price of 100 checked
    // after the loop are those it leaves on the panel.
    const Case cases[] = {{10, true, false}, {11, false, true}, {9, false, true}, {1, false, false}};
    for (const Case& c : cases) {
        buy->setShopId(c.shopId);
        buy->updatePanelBaseInfo();
        EXPECT_EQ(c.hero, shown(buy, "lookHero")) << c.shopId;
        EXPECT_EQ(c.treasure, shown(buy, "lookTre")) << c.shopId;
    }
    EXPECT_EQ("回复生命", text(buy, "otherDesc"));
    EXPECT_EQ("100", text(buy, "price"));
}

TEST_F(ShopPanels, TheMerchantTipNamesTheMerchantAndOpensItsTab) {
    start(0);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.CopyOpenShop", "open_shop_type: 3")));
    GuiManager* gui = GuiManager::instance();
    gui->addOpenShopPanel();
    // The second call must reuse the waiting tip. The children are counted directly because
    // getPanel returns a single panel and would not reveal a second one.
    gui->addOpenShopPanel();  // a second battle result
    int tips = 0;
    for (engine::Node* child : top()->getChildren()) {
        tips += dynamic_cast<OpenShopTip*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, tips);
    OpenShopTip* tip = ZovGuiManager::getPanel<OpenShopTip>();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("黑市商人", text(tip, "name"));
    // Going there passes the merchant on to the shop panel opened at the start: type 3 selects tab
    // 2, becomes the enter panel type and is the shop type asked for. The entrance flag is
    // cleared, so the same offer does not stay pending.
    tip->clickGo();
    EXPECT_EQ(nullptr, tip->getParent());
    EXPECT_FALSE(gamedata::instance()->getOpenShopEntrance());
    EXPECT_EQ(NewPvpShopPanel::kMerchantEntry, shop->getEnterType());
    EXPECT_EQ(2, shop->getLastClickBtn());
    EXPECT_EQ(3, shop->getEnterPanelType());
    waitRequests("msg.ReqPvpShopInfo", 1);
    msg::ReqPvpShopInfo blackMarket;
    blackMarket.set_shop_type(3);
    EXPECT_EQ(std::vector<std::string>{bytes(blackMarket)}, requests("msg.ReqPvpShopInfo"));
}

TEST_F(ShopPanels, AnUnknownMerchantSelectsNoTab) {
    start(0);
    NewPvpShopPanel* shop = open<NewPvpShopPanel>();
    ASSERT_NE(nullptr, shop);
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.CopyOpenShop", "open_shop_type: 0")));
    GuiManager::instance()->addOpenShopPanel();
    OpenShopTip* tip = ZovGuiManager::getPanel<OpenShopTip>();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("", text(tip, "name"));
    tip->clickGo();
    EXPECT_EQ(NewPvpShopPanel::kMerchantEntry, shop->getEnterType());
    // The shop is switched to the merchant entry, but type 0 has no tab to click. No tab was
    // clicked in this test, so 4 is the value the panel holds without one.
    EXPECT_EQ(4, shop->getLastClickBtn()) << "no tab selected";
    // Time has to pass before the empty list means anything, since a request still on its way
    // would not have been counted.
    pumpFor(100);
    EXPECT_TRUE(requests("msg.ReqPvpShopInfo").empty());
}

// The main frame noting its layout switch too, and the task panel its tab
// clicks (kept across the host's rebuilds of it).
struct BackFrame : MainTest::RecordingGameMainUi {
    // The text recorded here is what the back button test expects, "switchToWholeScreen 0" for
    // leaving full screen. The call is then passed on, so the frame's layout really changes.
    void switchToWholeScreen(bool full) override {
        record(std::string("switchToWholeScreen ") + (full ? "1" : "0"));
        GameMainUi::switchToWholeScreen(full);
    }
};
struct TaskTabs : TaskPanel {
    // The click is noted and not passed on to the task panel. The list is static because the host
    // may build a new panel between the click and the check; for the same reason it has to be
    // emptied before each case.
    void click(int index) override { clicks().push_back(index); }
    static std::vector<int>& clicks() {
        static std::vector<int> all;
        return all;
    }
};

class ShopBack : public ShopPanels {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        ZovTest::addRecording<BackFrame>(makers);
        ZovTest::addRecording<TaskTabs>(makers);
    }
    // The recording frame and task panel are registered for the whole suite, so these tests have a
    // suite of their own and the ones above keep the ordinary panels.
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }
    void TearDown() override {
        // The task panel type and the click list are shared by the process and would reach later
        // tests. The hosted panels and the frame go before the base class takes down the session
        // they were built in.
        TaskManager::instance()->setPanelType(0);
        TaskTabs::clicks().clear();
        static const char* const kPanels[] = {"TaskPanel", "CopyFunEnum", "GameMainUi"};
        removePanels(kPanels);
        ShopPanels::TearDown();
    }
};

TEST_F(ShopBack, TheBackButtonReturnsWhereTheShopWasOpenedFrom) {
    start(0);
    TaskManager::instance()->setPanelType(2);  // the task panel showed its daily missions
    struct Case {
        int enterPanelType;
        const char* from;  // the host's panel before the shop
        std::vector<std::string> frameCalls;
        const char* shows;  // the host's panel after the back button
        std::vector<int> taskClicks;
    };
    // Where a frame call such as switchToHero is recorded, the shop stays the current panel, as
    // the check is on the request to switch. In the third case the task type 2 set above comes
    // back as a click on tab index 1, because the tabs count from 0.
    const Case cases[] = {
        {1, "CopyFunEnum", {"switchToHero"}, "NewPvpShopPanel", {}},
        {2, "TaskPanel", {}, "TaskPanel", {}},
        {7, "TaskPanel", {"switchToWholeScreen 0"}, "TaskPanel", {1}},  // the tab it came from
        {7, "CopyFunEnum", {}, "CopyFunEnum", {}},                      // no task panel to return to
        {8, "CopyFunEnum", {"switchToUnitFight"}, "NewPvpShopPanel", {}},
        {0, "CopyFunEnum", {}, "NewPvpShopPanel", {}},
    };
    for (const Case& c : cases) {
        auto* frame =
            dynamic_cast<BackFrame*>(GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, frame);
        // The frame may still hold the host of the case before. That host and the panels in it are
        // removed so that each case begins with a history of its own.
        if (PanelMultiplex* old = frame->getMainPanel()) {
            old->removeFromParent();
        }
        static const char* const kHosted[] = {"TaskPanel", "CopyFunEnum", "NewPvpShopPanel"};
        removePanels(kHosted);
        PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800),
                                                      std::vector<std::string>{c.from});
        ASSERT_NE(nullptr, host);
        frame->setMainPanel(host);
        frame->addChild(host);
        frame->mainUISwitchToWithName(c.from, false);  // the history the back button returns along
        frame->mainUISwitchToWithName(NewPvpShopPanel::msClassTypeName, false);
        auto* shop = ZovGuiManager::getPanel<NewPvpShopPanel>();
        ASSERT_NE(nullptr, shop) << c.enterPanelType;
        // The enter type is set once the switch has made the shop. The calls and clicks are then
        // emptied, because the two switches above would otherwise count as the back button's
        // doing.
        shop->setEnterPanelType(c.enterPanelType);
        frame->clearCalls();
        TaskTabs::clicks().clear();
        // Pressing back may close the panel and drop its last reference. Holding one lets the
        // release flag be read afterwards, and the test gives it up straight away.
        shop->retain();
        shop->pressButton(NewPvpShopPanel::kBackTag);
        EXPECT_TRUE(shop->getReleaseOnClose()) << "freed once the frame closes it";
        shop->release();
        EXPECT_EQ(c.frameCalls, frame->getCalls()) << c.enterPanelType << " " << c.from;
        EXPECT_EQ(c.shows, frame->getCurGameMainUiPanel()) << c.enterPanelType << " " << c.from;
        EXPECT_EQ(c.taskClicks, TaskTabs::clicks()) << c.enterPanelType << " " << c.from;
    }
}

// An attribute's text: one decimal only when the tenths are not whole ("%"
// then after the rates 3 to 6), tenths of the table's float truncated (2.3
// reads 2.3, not 2.2); a table value too large for 64 bits of tenths is held
// to the end instead of an undefined cast.
TEST(ShopAttributeText, TenthsTruncatedAndHugeValuesHeld) {
    struct Case {
        int index;
        float value;
        const char* text;
    };
    // The index selects the kind of attribute, so 12.5 reads "12.5%" at index 3 but 0.5 stays
    // plain at index 7. 7.25 is 72.5 tenths, cut to 72, hence 7.2 and not 7.3. A whole 12.0 loses
    // both its decimal and the sign.
    for (const Case& c : {Case{1, 120.0f, "120"}, Case{3, 12.5f, "12.5%"}, Case{4, 12.0f, "12"},
                          Case{2, 7.25f, "7.2"}, Case{7, 0.5f, "0.5"}, Case{5, -1.5f, "-1.5%"},
                          Case{3, 2.3f, "2.3%"}, Case{0, 0.7f, "0.7"}, Case{1, 1.3f, "1.3"}}) {
        EXPECT_EQ(c.text, shop::attributeText(c.index, c.value)) << c.index << " " << c.value;
    }
    // 1e30 is far beyond 9223372036854775807 tenths, so the text begins with that limit divided by
    // ten. Fifteen digits are compared, which leaves the last ones open to rounding at the limit;
    // the negative case takes one character more for its minus sign.
    EXPECT_EQ("922337203685477", shop::attributeText(1, 1e30f).substr(0, 15));
    EXPECT_EQ("-922337203685477", shop::attributeText(1, -1e30f).substr(0, 16));
}

}  // namespace
