// The season's purchase popup, its result and season-end panels, the
// cross-server ranking with its rows and the observed team over loopback
// TCP: a logged-in session whose gateway receives what the screens send and
// sends the season's and the rankings' replies, the real handler and stores,
// the shell's result services, and the game's panel registry with the
// layouts of assets/layout/.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BattleBetweenServerRank.h"
#include "BattleControl.h"
#include "BattleHistoryRankICell.h"
#include "BattleRankBigCell.h"
#include "BattleRankInfo.h"
#include "BattleRankRewardCell.h"
#include "BattleRankRow.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "GameMainUi.h"
#include "HeroHeader.h"
#include "PvpResultActions.h"
#include "SceneMainCharacter.h"
#include "SeasonReplies.h"
#include "ServerBattleRankData.h"
#include "ShellBattleServices.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "UnitFightBattleEnd.h"
#include "UnitFightData.h"
#include "UnitFightFinishLayer.h"
#include "UnitFightHintLayer.h"
#include "ViewHero.h"
#include "ViewMain.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/Control.h"
#include "pk_All_Servers_rank_reward.pb.h"
#include "pk_All_Servers_settings.pb.h"
#include "support/HomeCityRows.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "vipRight_base.pb.h"

namespace {

using loopservers::seasonBytes;
using loopservers::seasonReply;

// Fixture for the season, ranking and observed-team screens. A test first delivers replies through
// season() or deliver(), which fill the stores, then opens a panel and reads it with text(),
// shown() and getRewardHead(). Buttons are driven by press(), and what they send is read back from
// the gateway with nth() and received(). The stores and the panel registry are shared singletons,
// so SetUp, TearDown and the multi-case tests all clear them; a panel left open would change what
// the next show call does.
class UnitFightScreensTest : public PropertyRoadTest {
  protected:
    // The tables are loaded and both stores dropped before logInRunning(), so the session starts
    // on this test's rows and on empty stores. Panels that the log-in put up are closed
    // afterwards, so countOnTop() starts from a bare top layer.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        ZovTest::loadTable(tbx::unitdata(), R"(
            datas { tbxid: 11 id: 11 name: "吕布" artRes: "lvbu" }
            datas { tbxid: 12 id: 12 name: "貂蝉" artRes: "diaochan" }
        )");
        // Fights cost 10 + 5 per fight bought, paid refreshes 8 + 4 per refresh.
        ZovTest::loadTable(tbx::pk_All_Servers_settings(),
                           "datas { tbxid: 3 id: 3 words: \"\" value1: 8 value2: 4 value3: \"\" }"
                           "datas { tbxid: 5 id: 5 words: \"\" value1: 10 value2: 5 value3: \"\" }");
        // Each rank_reward is a list split by ";", each entry being an item id and a count split
        // by ",". The first row has four entries, and the second row's "900" has no count on
        // purpose: the reward-row test relies on both shapes.
        ZovTest::loadTable(tbx::pk_All_Servers_rank_reward(), R"(
            datas { tbxid: 1 id: 1 rank: "1" rank_txt: "第1名" rank_reward: "900,50;901,10;902,5;903,1" }
            datas { tbxid: 2 id: 2 rank: "2-3" rank_txt: "第2-3名" rank_reward: "900;901,6" }
        )");
        // The default limit of three fights. The purchase test overrides it for each of its cases.
        loadFightsToBuy(3);
        UnitFightData::destroy();
        ServerBattleRankData::destroy();
        logInRunning();
        closePanels();
        engine::Director::getInstance()->mainLoop(0.0f);
        engine::Director::getInstance()->mainLoop(0.0f);
        // Level 0 matches the vipLevel of the one row loadFightsToBuy() writes. With another level
        // here the row would not be the player's.
        SceneMainCharacter::instance()->GetMainData()->vipLevel = 0;
    }
    // Panels are closed while the session of the base fixture is still up. The two stores go last,
    // so nothing from this test reaches the next one.
    void TearDown() override {
        closePanels();
        PropertyRoadTest::TearDown();
        UnitFightData::destroy();
        ServerBattleRankData::destroy();
    }

    // Writes the VIP table as a single level-0 row. It can be called again in the middle of a
    // test: the purchase test goes from 3 to 2 and expects the popup to follow without a new
    // log-in.
    static void loadFightsToBuy(int fights) {
        ZovTest::loadTable(tbx::vipRight_base(), "datas { tbxid: 1 vipLevel: 0 PkAllServersTimes: " +
                                                     std::to_string(fights) + " }");
    }

    // Clears the places a panel can linger in: the children of the top layer, the panel queue and
    // the named panels, and then the notices. The null check covers a call made when there is no
    // top layer.
    static void closePanels() {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->removeAllChildrenWithCleanup(true);
        }
        GuiManager::instance()->clearPanelQueue();
        // Popups that are not named here, such as gachaHintCash, leave with the top layer's
        // children above. A test that opens a further panel and looks it up by type should see
        // that it is gone between cases.
        removePanels({"UnitFightHintLayer", "UnitFightRuleLayer", "UnitFightBattleEndLayer",
                      "UnitFightBattleLoseLayer", "UnitFightFinishLayer", "BattleBetweenServerRank",
                      "BattleRankInfo", "MakeMoneyTreeTips", "GameMainUi"});
        notifymanager::instance()->clear();
    }

    // --- the gateway ----------------------------------------------------------
    std::vector<std::string> received(const std::string& type) const {
        // The payloads are copied by range into strings, so zero bytes survive and the result
        // compares directly with seasonBytes().
        std::vector<std::string> out;
        for (const loopservers::Bytes& bytes : _gateway->protoMessages(type)) {
            out.emplace_back(bytes.begin(), bytes.end());
        }
        return out;
    }
    std::string nth(const std::string& type, size_t n) {
        return _gateway->waitForProto(type, 3000, n) ? received(type).at(n - 1) : "<none>";
    }
    // What the client sent so far has arrived: a probe sent after it has.
    void flush() {
        // The count is taken before sending, because an earlier flush may already have left probes
        // of this type; the wait is then for one more than that. Over a single TCP connection
        // bytes arrive in order, so once the probe is in, everything sent before it is in too.
        // That is what gives a check for "nothing was sent" its meaning.
        const size_t before = received("csvrBattle.EnterCSvrBattle").size();
        CmdHandler::instance()->send_protomsg(csvrBattle::EnterCSvrBattle());
        ASSERT_NE(nth("csvrBattle.EnterCSvrBattle", before + 1), "<none>");
    }
    // Feeds the season's main record through the real handler. Tests call it before opening a
    // panel, since the panels fill their labels from the store.
    bool season(const std::string& text) { return deliver(seasonReply("csvrBattle.BattleMainInfo", text)); }

    // --- the screens ----------------------------------------------------------
    static std::vector<std::string> onTop() {
        // Names are kept in child order and duplicates are kept as well, so countOnTop() can
        // notice a panel that was added twice. A child that is not a Panel is listed as "node".
        std::vector<std::string> names;
        for (engine::Node* c : GuiManager::instance()->getTopUILayer()->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(c);
            names.push_back(panel != nullptr ? panel->getTypeName() : "node");
        }
        return names;
    }
    static int countOnTop(const std::string& name) {
        int n = 0;
        for (const std::string& s : onTop()) {
            n += s == name ? 1 : 0;
        }
        return n;
    }
    template <class P>
    static std::string text(P* panel, const std::string& name) {
        auto* label = panel != nullptr ? dynamic_cast<engine::LabelTTF*>(panel->getMember(name)) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    // A null panel or an unknown member counts as hidden, so a false result alone does not show
    // that the member exists.
    template <class P>
    static bool shown(P* panel, const std::string& name) {
        engine::Node* node = panel != nullptr ? panel->getMember(name) : nullptr;
        return node != nullptr && node->isVisible();
    }
    // Every label text under a node.
    static void texts(engine::Node* node, std::vector<std::string>& out) {
        // The node itself is read before its children, depth first, so a label passed in directly
        // is found too.
        if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
            out.push_back(label->getString());
        }
        for (engine::Node* c : node->getChildren()) {
            texts(c, out);
        }
    }
    // Compares whole strings: "3" does not match a label reading "30". A null node gives false, so
    // a missing reward head fails the expectation instead of crashing the test.
    static bool holdsText(engine::Node* node, const std::string& wanted) {
        std::vector<std::string> all;
        if (node != nullptr) {
            texts(node, all);
        }
        return std::find(all.begin(), all.end(), wanted) != all.end();
    }
    // Searches depth first below the node, not the node itself, and returns the first control with
    // the tag. It does not look at visibility, which the past-season test uses to reach a hidden
    // button. Tags repeat between panels, so pass the panel or row meant and not the whole layer.
    static engine::Control* button(engine::Node* node, int tag) {
        for (engine::Node* c : node->getChildren()) {
            auto* control = dynamic_cast<engine::Control*>(c);
            if (control != nullptr && control->getTag() == tag) {
                return control;
            }
            if (engine::Control* found = button(c, tag)) {
                return found;
            }
        }
        return nullptr;
    }
    // Fires the release event straight at the control, without any touch position. It returns
    // false when the node is null or the tag is not found, so callers wrap it in ASSERT_TRUE to
    // keep a missing button from passing as a press without effect.
    static bool press(engine::Node* node, int tag) {
        engine::Control* control = node != nullptr ? button(node, tag) : nullptr;
        if (control == nullptr) {
            return false;
        }
        control->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
        return true;
    }
    // The first control under a node, whatever its tag (a head's button).
    static engine::Control* anyControl(engine::Node* node) {
        for (engine::Node* c : node->getChildren()) {
            if (auto* control = dynamic_cast<engine::Control*>(c)) {
                return control;
            }
            if (engine::Control* found = anyControl(c)) {
                return found;
            }
        }
        return nullptr;
    }

    // The result action the gateway's BattleResult makes, as the queue hands it on.
    std::unique_ptr<stUnitFightBattleEnd> result(const std::string& text) {
        // Stands in for the action queue and takes ownership of each command pushed, so the test
        // can inspect the action and hand it to the services itself.
        struct Sink : ActionSink {
            void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override {
                taken.push_back(std::move(cmd));
            }
            std::vector<std::unique_ptr<BaseActionCmd>> taken;
        } sink;
        // The sink is a local object, so it is set before the reply and taken off again before
        // returning; otherwise BattleControl would keep a pointer to a dead object. The scene
        // likewise exists just for the delivery. Both are undone before the result is checked, so
        // the early return leaves nothing behind.
        BattleControl* control = BattleControl::instance();
        control->setActionSink(&sink);
        control->createSceneMap(1);
        const bool delivered = deliver(seasonReply("csvrBattle.BattleResult", text));
        control->deleteGameScene();
        control->setActionSink(nullptr);
        // Exactly one action is expected per BattleResult. None, several or an undelivered reply
        // give null, which each caller asserts against.
        if (!delivered || sink.taken.size() != 1) {
            return nullptr;
        }
        // Ownership moves from the sink to the caller. An action of another type turns into null
        // through the cast.
        return std::unique_ptr<stUnitFightBattleEnd>(
            dynamic_cast<stUnitFightBattleEnd*>(sink.taken[0].release()));
    }

    // The ranking panel as the season panel's rankings button puts it up.
    static BattleBetweenServerRank* openRanking() {
        return ZovGuiManager::registry()->showCentredOnTopLayer<BattleBetweenServerRank>();
    }
    // Tabs count from 0: current ranking, past seasons, rewards. A tab without a container gives
    // null.
    static engine::TableView* table(BattleBetweenServerRank* panel, int tab) {
        BattleBetweenServerContainer* container = panel->getContainer(tab);
        return container != nullptr ? container->getTableView() : nullptr;
    }
    // Asks the data source, so the count covers rows that are scrolled out of view. 9999 marks a
    // missing table, which must not look like an empty list of 0 rows.
    static unsigned rows(BattleBetweenServerRank* panel, int tab) {
        engine::TableView* t = table(panel, tab);
        return t != nullptr ? t->getDataSource()->numberOfCellsInTableView(t) : 9999;
    }
    // Builds n ranked players in text format, with ids from 5001 and scores falling from 999. For
    // example, ranked(2) gives 5001 "P1" with 999 and 5002 "P2" with 998. The same text serves as
    // a whole RetCurRank and, nested, as the players of one past season.
    static std::string ranked(int n) {
        std::string text;
        for (int i = 1; i <= n; ++i) {
            text += "infos { charid: " + std::to_string(5000 + i) + " rank: " + std::to_string(i) +
                    " score: " + std::to_string(1000 - i) + " leaderid: 11 name: \"P" + std::to_string(i) +
                    "\" } ";
        }
        return text;
    }
};

// --- the purchase popup -----------------------------------------------------

TEST_F(UnitFightScreensTest, BuyingFightsChecksTheVipLimitThenTheDiamonds) {
    // Two fights bought: the next costs 10 + 2 x 5 = 20.
    ASSERT_TRUE(season("isopen: true buy_battle_num: 2"));
    struct Case {
        int fightsAllowed;
        uint32_t gold;
        bool sent;
        const char* popup;
    };
    // Running total of purchases over all cases, since the gateway keeps every message it has
    // received during the test.
    size_t sent = 0;
    // With two fights bought, a limit of 3 leaves one: 20 diamonds just cover the cost of 20, and
    // 19 are one short. A limit of 2 leaves none, and the VIP popup appears with 500 diamonds as
    // well as with 0, which shows that the limit is checked before the money.
    for (const Case& c : {Case{3, 20, true, ""}, Case{3, 19, false, "gachaHintCash"},
                          Case{2, 500, false, "MakeMoneyTreeTips"}, Case{2, 0, false, "MakeMoneyTreeTips"}}) {
        loadFightsToBuy(c.fightsAllowed);
        SceneMainCharacter::instance()->setUserGold(c.gold);
        UnitFightHintLayer* hint = UnitFightHintLayer::showUnitFightHintLayer(UnitFightHintLayer::kBuyFights);
        ASSERT_NE(hint, nullptr);
        // The label shows what is left of the limit: 3 - 2 = 1 or 2 - 2 = 0.
        EXPECT_EQ(text(hint, "canBuyNum"), std::to_string(c.fightsAllowed - 2));
        EXPECT_EQ(text(hint, "fightCastNum"), "20");
        EXPECT_EQ(text(hint, "fightTotalMoney"), std::to_string(c.gold));
        ASSERT_TRUE(press(hint, UnitFightHintLayer::kBuyFightsTag));
        EXPECT_EQ(countOnTop("UnitFightHintLayer"), 0) << "it closes after every button";
        if (c.sent) {
            // The total grows here alone, so in a refused case the count below still has to equal
            // the old total.
            EXPECT_EQ(nth("csvrBattle.BuyBattleTime", ++sent), "") << "an empty BuyBattleTime";
        }
        flush();
        EXPECT_EQ(received("csvrBattle.BuyBattleTime").size(), sent) << c.gold << " diamonds";
        EXPECT_EQ(countOnTop("gachaHintCash"), std::string(c.popup) == "gachaHintCash" ? 1 : 0) << c.gold;
        EXPECT_EQ(countOnTop("MakeMoneyTreeTips"), std::string(c.popup) == "MakeMoneyTreeTips" ? 1 : 0)
            << c.gold;
        // Removes the refusal popup as well, or the next case would count it as its own.
        closePanels();
    }
}

TEST_F(UnitFightScreensTest, RefreshesSendTheirTypeThePaidOneOnlyWithTheDiamonds) {
    // One paid refresh done: the next costs 8 + 4 = 12; no free one left.
    ASSERT_TRUE(season("isopen: true buy_refresh_num: 1 refresh_num: 0"));
    // One diamond short of the price. The second half of the test repeats the press with exactly
    // 12, so both sides of the limit are covered.
    SceneMainCharacter::instance()->setUserGold(11);
    UnitFightHintLayer* hint = UnitFightHintLayer::showUnitFightHintLayer(UnitFightHintLayer::kPaidRefresh);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(text(hint, "refreshCast"), "12");
    EXPECT_EQ(text(hint, "totalMoney"), "11");
    ASSERT_TRUE(press(hint, UnitFightHintLayer::kPaidRefreshTag));
    flush();
    EXPECT_TRUE(received("csvrBattle.RefreshEnemy").empty());
    EXPECT_EQ(countOnTop("gachaHintCash"), 1);
    closePanels();

    SceneMainCharacter::instance()->setUserGold(12);
    ASSERT_TRUE(press(UnitFightHintLayer::showUnitFightHintLayer(UnitFightHintLayer::kPaidRefresh),
                      UnitFightHintLayer::kPaidRefreshTag));
    // The paid refresh goes out as type 2 and the free one as type 1. The paid press that was
    // refused above sent nothing, so this is message number one.
    EXPECT_EQ(nth("csvrBattle.RefreshEnemy", 1), seasonBytes("csvrBattle.RefreshEnemy", "type: 2"));
    // The free refresh is sent as it is, with none left.
    hint = UnitFightHintLayer::showUnitFightHintLayer(UnitFightHintLayer::kFreeRefresh);
    EXPECT_EQ(text(hint, "freeRefreshNum"), "0");
    ASSERT_TRUE(press(hint, UnitFightHintLayer::kFreeRefreshTag));
    EXPECT_EQ(nth("csvrBattle.RefreshEnemy", 2), seasonBytes("csvrBattle.RefreshEnemy", "type: 1"));
    // Pins the wire form itself, so that the comparison does not rest on seasonBytes() alone: 0x08
    // is field 1 as a varint, 0x01 its value. The explicit length keeps the string at two bytes.
    EXPECT_EQ(std::string("\x08\x01", 2), seasonBytes("csvrBattle.RefreshEnemy", "type: 1"));
}

TEST_F(UnitFightScreensTest, ShowingAnotherKindSwitchesTheBlockInPlace) {
    ASSERT_TRUE(season("isopen: true refresh_num: 2 buy_battle_num: 0"));
    UnitFightHintLayer* hint = UnitFightHintLayer::showUnitFightHintLayer(UnitFightHintLayer::kFreeRefresh);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(shown(hint, "refreshLayer"));
    EXPECT_FALSE(shown(hint, "buyFightLayer"));
    EXPECT_EQ(text(hint, "freeRefreshNum"), "2");
    // The same pointer comes back: a popup already on screen is switched to the new kind instead
    // of a second one being stacked on it.
    EXPECT_EQ(UnitFightHintLayer::showUnitFightHintLayer(UnitFightHintLayer::kBuyFights), hint);
    EXPECT_EQ(countOnTop("UnitFightHintLayer"), 1);
    EXPECT_EQ(hint->getKind(), UnitFightHintLayer::kBuyFights);
    EXPECT_TRUE(shown(hint, "buyFightLayer"));
    EXPECT_FALSE(shown(hint, "refreshLayer"));
    EXPECT_FALSE(shown(hint, "payRefreshLayer"));
    // No fight bought yet, so the price is the base alone: 10 + 0 x 5.
    EXPECT_EQ(text(hint, "fightCastNum"), "10");
    // Close sends nothing.
    ASSERT_TRUE(press(hint, -1));
    // Without the flush, the empty check below could pass merely because a message was still on
    // its way.
    flush();
    EXPECT_TRUE(received("csvrBattle.BuyBattleTime").empty());
    EXPECT_EQ(countOnTop("UnitFightHintLayer"), 0);
}

// --- the result and season-end panels --------------------------------------

TEST_F(UnitFightScreensTest, AVictoryShowsTheScoresAndTheLowestItemsFirst) {
    std::unique_ptr<stUnitFightBattleEnd> won = result(
        "iswin: true score: 30 current_score: 1200 items { itemid: 500 num: 3 } items { itemid: 20 num: 7 }");
    ASSERT_NE(won, nullptr);
    app::ShellBattleServices services;
    // The action is passed on by hand, because the sink in result() took it out of the normal
    // queue.
    services.showUnitFightBattleEnd(*won);
    auto* end = ZovGuiManager::getPanel<UnitFightBattleEndLayer>();
    ASSERT_NE(end, nullptr);
    ASSERT_FALSE(GuiManager::instance()->getPanelStack().empty());
    EXPECT_EQ(GuiManager::instance()->getPanelStack().back(), end) << "pushed on the stack";
    EXPECT_EQ(text(end, "awardScore"), "30");
    EXPECT_EQ(text(end, "curScore"), "1200");
    // current_score is the score before this fight's award, so the new one is 1200 + 30.
    EXPECT_EQ(text(end, "newScore"), "1230");
    ASSERT_NE(end->getRewardHead(0), nullptr);
    // The reward head hangs under the layout's own node. Those nodes are numbered from 1 while
    // getRewardHead() counts from 0.
    EXPECT_EQ(end->getRewardHead(0)->getParent(), end->getMember("awardItem1"));
    // Item 500 came first in the reply, yet item 20 with its count of 7 takes the first place, so
    // the order is by id and not by arrival.
    EXPECT_TRUE(holdsText(end->getRewardHead(0), "7")) << "item 20 first";
    EXPECT_TRUE(holdsText(end->getRewardHead(1), "3"));
    EXPECT_EQ(end->getRewardHead(2), nullptr);

    // A second result while it shows leaves it as it is.
    std::unique_ptr<stUnitFightBattleEnd> again = result("iswin: true score: 1 current_score: 1");
    ASSERT_NE(again, nullptr);
    services.showUnitFightBattleEnd(*again);
    EXPECT_EQ(text(end, "newScore"), "1230");

    // Six rewards: the four of lowest id.
    closePanels();
    // The items arrive from highest to lowest id, and each count equals its id, so the number on a
    // head tells which item it is. Heads 0 to 3 must read 10, 20, 30 and 40; items 50 and 60 find
    // no place.
    std::unique_ptr<stUnitFightBattleEnd> many = result(
        "iswin: true score: 1 current_score: 1 items { itemid: 60 num: 60 } items { itemid: 50 num: 50 } "
        "items { itemid: 40 num: 40 } items { itemid: 30 num: 30 } items { itemid: 20 num: 20 } "
        "items { itemid: 10 num: 10 }");
    ASSERT_NE(many, nullptr);
    services.showUnitFightBattleEnd(*many);
    end = ZovGuiManager::getPanel<UnitFightBattleEndLayer>();
    ASSERT_NE(end, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(holdsText(end->getRewardHead(i), std::to_string(10 * (i + 1)))) << i;
    }
}

// The new score is the true sum of two 32-bit scores, however large.
TEST_F(UnitFightScreensTest, TheNewScoreIsTheWholeSumOfLargeScores) {
    // The first two cases pass the 32-bit limit: 4294967295 + 1 would wrap to 0, and twice
    // 4294967295 would wrap to 4294967294. The last one checks that a zero sum is still written
    // out.
    struct Case {
        const char* result;
        const char* newScore;
    };
    const Case cases[] = {
        {"iswin: true score: 1 current_score: 4294967295", "4294967296"},
        {"iswin: true score: 4294967295 current_score: 4294967295", "8589934590"},
        {"iswin: true score: 0 current_score: 0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Needed in every round: a result panel that is still showing ignores a further result, so
        // the old sum would stay on screen.
        closePanels();
        std::unique_ptr<stUnitFightBattleEnd> won = result(c.result);
        ASSERT_NE(won, nullptr);
        app::ShellBattleServices services;
        services.showUnitFightBattleEnd(*won);
        auto* end = ZovGuiManager::getPanel<UnitFightBattleEndLayer>();
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(text(end, "newScore"), c.newScore);
    }
}

TEST_F(UnitFightScreensTest, ALossShowsTheLoseLayerWhichTakesItselfOff) {
    std::unique_ptr<stUnitFightBattleEnd> lost = result("iswin: false score: 0 current_score: 1200");
    ASSERT_NE(lost, nullptr);
    app::ShellBattleServices services;
    services.showUnitFightBattleEnd(*lost);
    EXPECT_EQ(ZovGuiManager::getPanel<UnitFightBattleEndLayer>(), nullptr);
    auto* lose = ZovGuiManager::getPanel<UnitFightBattleLoseLayer>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(countOnTop("UnitFightBattleLoseLayer"), 1);
    // The same action is shown again while the layer is up; the count must stay at 1.
    services.showUnitFightBattleEnd(*lost);
    EXPECT_EQ(countOnTop("UnitFightBattleLoseLayer"), 1) << "not added twice";
    ASSERT_TRUE(press(lose, -1));
    EXPECT_EQ(countOnTop("UnitFightBattleLoseLayer"), 0);
}

TEST_F(UnitFightScreensTest, TheSeasonEndKeepsWhatItShowsAndGoesOnceClosed) {
    ZovTest::loadTable(tbx::unitdata(), R"(datas { tbxid: 11 id: 11 name: "吕布" artRes: "lvbu" })");
    // The main frame's entry shows the waiting record.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.ActivityEnd", "race_id: 3 rank: 7 score: 640 leaderid: 11")));
    // The reply merely records that a season end is waiting. The screen appears when the main
    // frame is entered on the next line.
    ASSERT_TRUE(getUnitFightData()->getShowFinish());
    ASSERT_NE(ZovGuiManager::registry()->showCentredPanel<GameMainUi>(), nullptr);
    UnitFightFinishLayer* finish = ZovGuiManager::getPanel<UnitFightFinishLayer>();
    ASSERT_NE(finish, nullptr) << "the main frame's entry shows it";
    EXPECT_EQ(finish->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(finish->getZOrder(), UnitFightFinishLayer::kZOrder);
    EXPECT_EQ(text(finish, "raceInfo"), "第3赛期结束");
    EXPECT_EQ(text(finish, "rank"), "7");
    EXPECT_EQ(text(finish, "score"), "640");

    // A second end while it shows: the store keeps the new record, the screen the old.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.ActivityEnd", "race_id: 4 rank: 1 score: 9")));
    EXPECT_EQ(getUnitFightData()->getFinishInfo().race_id(), 4u);
    // Called directly because the main frame is already up and is not entered a second time here.
    // The call carries the record of race 4, and the open screen must still show race 3.
    UnitFightFinishLayer::showUnitFightFinishLayer(getUnitFightData()->getFinishInfo());
    EXPECT_EQ(text(finish, "raceInfo"), "第3赛期结束");
    EXPECT_EQ(countOnTop("UnitFightFinishLayer"), 1);

    ASSERT_TRUE(press(finish, 1));
    // Closing clears the waiting flag in the store as well as removing the layer. If the flag
    // stayed set, entering the main frame would bring the screen back.
    EXPECT_FALSE(getUnitFightData()->getShowFinish());
    EXPECT_EQ(countOnTop("UnitFightFinishLayer"), 0);
    // Entering the main frame again shows nothing.
    removePanels({"UnitFightFinishLayer", "GameMainUi"});
    // The old frame was removed just before, so this builds a new one and runs its entry again,
    // now with the flag cleared.
    GameMainUi* frame = ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(countOnTop("UnitFightFinishLayer"), 0);
    EXPECT_EQ(ZovGuiManager::getPanel<UnitFightFinishLayer>(), nullptr);
}

// --- the ranking ------------------------------------------------------------

TEST_F(UnitFightScreensTest, AClosedSeasonEmptiesTheCurrentTabTheOthersWork) {
    // Rank, score and zone are filled in and three players are delivered below, so the "无" labels
    // and the empty list come from isopen being false and not from missing data.
    ASSERT_TRUE(season("isopen: false rank: 4 score: 90 zoneid: 2"));
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetCurRank", ranked(3))));
    BattleBetweenServerRank* panel = openRanking();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSelectedTab(), BattleBetweenServerRank::kCurrentTab);
    EXPECT_TRUE(shown(panel, "notOpenTips"));
    EXPECT_FALSE(shown(panel, "haveNoDataTips"));
    // The three players were in the store before the panel opened; opening it on a closed season
    // empties the store's list too, not just the table.
    EXPECT_EQ(ServerBattleRankData::instance()->getCurrRankInfoSize(), 0) << "the list emptied";
    EXPECT_EQ(rows(panel, 0), 0u);
    EXPECT_EQ(text(panel, "myRank"), "无");
    EXPECT_EQ(text(panel, "score"), "无");
    EXPECT_EQ(text(panel, "serverMsg"), "无");

    ASSERT_TRUE(deliver(seasonReply("csvrBattle.PreviousRankInfo",
                                    "infos { race_info: \"第1赛期\" raceid: 1 " + ranked(2) + "}")));
    panel->click(BattleBetweenServerRank::kHistoryTab);
    EXPECT_FALSE(shown(panel, "notOpenTips"));
    EXPECT_FALSE(shown(panel, "haveNoDataTips"));
    EXPECT_TRUE(shown(panel, "historyNode"));
    EXPECT_FALSE(shown(panel, "currentNode"));
    // A row stands for a season, not a player: one season with two players makes one row.
    EXPECT_EQ(rows(panel, 1), 1u);
    panel->click(BattleBetweenServerRank::kRewardTab);
    EXPECT_EQ(rows(panel, 2), 2u) << "the reward table's rows";
    EXPECT_TRUE(shown(panel, "RewardNode"));
}

TEST_F(UnitFightScreensTest, EmptyListsShowTheNoDataTipButNeverOnRewards) {
    // The season is open but no ranking has been delivered, so the current and history lists are
    // empty. The reward tab still has rows, since those come from the table loaded in SetUp.
    ASSERT_TRUE(
        season("isopen: true rank: 4 score: 90 zoneid: 2 phoneSys: \"android\" platform: \"安卓\" "
               "zonenum: \"1区\""));
    BattleBetweenServerRank* panel = openRanking();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "myRank"), "4");
    EXPECT_EQ(text(panel, "score"), "90");
    // Built from zoneid, then phoneSys and platform joined without a space, then zonenum. The runs
    // of spaces are part of the expected text.
    EXPECT_EQ(text(panel, "serverMsg"), "第2赛区   (android安卓  1区)");
    struct Case {
        int tab;
        bool tip;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        panel->click(c.tab);
        EXPECT_EQ(shown(panel, "haveNoDataTips"), c.tip) << "tab " << c.tab;
        EXPECT_FALSE(shown(panel, "notOpenTips")) << "tab " << c.tab;
    }
    // A reply redraws the tab on screen.
    panel->click(0);
    // No click follows the reply, so the handler's update itself must refill the table and take
    // the tip down.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetCurRank", ranked(3))));
    EXPECT_FALSE(shown(panel, "haveNoDataTips"));
    EXPECT_EQ(rows(panel, 0), 3u);
}

TEST_F(UnitFightScreensTest, CurrentRowsAreTwoBigThenSmallAndObserveOnceUntilTheReply) {
    ASSERT_TRUE(season("isopen: true"));
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetCurRank", ranked(3))));
    BattleBetweenServerRank* panel = openRanking();
    ASSERT_NE(panel, nullptr);
    engine::TableView* t = table(panel, 0);
    ASSERT_NE(t, nullptr);
    struct Row {
        unsigned index;
        float height;
        int tag;
    };
    // Rows 0 and 1 use the big cell, 140 high with tag 11; later ones use the small cell, 100 high
    // with tag 12. Row index 2 is "P3" with rank 3 and score 999 - 2 = 997, matching ranked(3).
    for (const Row& r : {Row{0, 140.0f, 11}, Row{1, 140.0f, 11}, Row{2, 100.0f, 12}}) {
        EXPECT_EQ(t->getDataSource()->tableCellSizeForIndex(t, r.index).height, r.height) << r.index;
        EXPECT_EQ(t->getDataSource()->tableCellSizeForIndex(t, r.index).width, 589.0f) << r.index;
        engine::TableViewCell* cell = t->cellAtIndex(r.index);
        ASSERT_NE(cell, nullptr) << r.index;
        auto* row = dynamic_cast<BattleRankRow*>(cell->getChildByTag(r.tag));
        ASSERT_NE(row, nullptr) << r.index;
        EXPECT_EQ(row->getCurrentindex(), static_cast<int>(r.index));
        EXPECT_EQ(text(row, "userName"), "P" + std::to_string(r.index + 1));
        EXPECT_EQ(text(row, "score"), "积分: " + std::to_string(999 - r.index));
        EXPECT_EQ(text(row, "rankNum"), std::to_string(r.index + 1));
        // The type must agree with the tag: a big cell under tag 11, and not one under tag 12.
        EXPECT_EQ(dynamic_cast<BattleRankBigCell*>(row) != nullptr, r.tag == 11);
    }

    // Two touches before the reply send one request; the big row's head asks the same.
    t->getTableDelegate()->tableCellTouched(t, t->cellAtIndex(2));
    auto* big = dynamic_cast<BattleRankBigCell*>(t->cellAtIndex(1)->getChildByTag(11));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(big->getHead(), nullptr);
    // This head belongs to row 1, player 5002. The one request that arrives must carry 5003 from
    // the first touch, so the second is dropped and does not replace it. raceid 0 is what the
    // current ranking sends.
    big->teamCellCallBack(0);
    EXPECT_EQ(nth("csvrBattle.GetObserveInfo", 1),
              seasonBytes("csvrBattle.GetObserveInfo", "charid: 5003 raceid: 0"));
    flush();
    EXPECT_EQ(received("csvrBattle.GetObserveInfo").size(), 1u);

    // The reply opens the team; a touch while it is open sends nothing.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetObserveInfo", "platform: \"安卓\"")));
    ASSERT_EQ(countOnTop("BattleRankInfo"), 1);
    // Touches another row while the team panel is open; the flush below makes the unchanged count
    // reliable.
    t->getTableDelegate()->tableCellTouched(t, t->cellAtIndex(0));
    flush();
    EXPECT_EQ(received("csvrBattle.GetObserveInfo").size(), 1u);
    // The reply has already lifted the wait for an answer, so it is the open team panel that holds
    // the touch back here, not the pending flag.
    EXPECT_TRUE(ServerBattleRankData::instance()->getCanSendMsg());
    // Closed, a touch observes again.
    ASSERT_TRUE(press(ZovGuiManager::getPanel<BattleRankInfo>(), BattleRankInfo::kCloseTag));
    t->getTableDelegate()->tableCellTouched(t, t->cellAtIndex(0));
    EXPECT_EQ(nth("csvrBattle.GetObserveInfo", 2),
              seasonBytes("csvrBattle.GetObserveInfo", "charid: 5001 raceid: 0"));
}

TEST_F(UnitFightScreensTest, APastSeasonOfThreeShowsNoneAndNoButtonBeyond) {
    ASSERT_TRUE(season("isopen: true"));
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.PreviousRankInfo",
                                    "infos { race_info: \"第2赛期\" raceid: 2 " + ranked(3) + "}")));
    BattleBetweenServerRank* panel = openRanking();
    ASSERT_NE(panel, nullptr);
    panel->click(BattleBetweenServerRank::kHistoryTab);
    engine::TableView* t = table(panel, 1);
    ASSERT_NE(t, nullptr);
    // One cell holds a whole season with ten player places, hence a height far above that of the
    // current tab's rows.
    EXPECT_EQ(t->getDataSource()->tableCellSizeForIndex(t, 0).height, 1100.0f);
    engine::TableViewCell* cell = t->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    auto* row = dynamic_cast<BattleHistoryRankICell*>(cell->getChildByTag(13));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row, "gameTimeInfo"), "第2赛期");
    for (int k = 1; k <= 10; ++k) {
        const std::string n = std::to_string(k);
        // Three players were sent, so places 1 to 3 carry data and 4 to 10 fall back to "无" with
        // button and label hidden. Member names count from 1, and the score of place k is 1000 -
        // k.
        if (k <= 3) {
            EXPECT_EQ(text(row, "userName" + n), "P" + n);
            EXPECT_EQ(text(row, "score" + n), "积分: " + std::to_string(1000 - k));
            EXPECT_TRUE(shown(row, "checkBtn" + n));
        } else {
            EXPECT_EQ(text(row, "userName" + n), "无") << k;
            EXPECT_EQ(text(row, "score" + n), "无") << k;
            EXPECT_FALSE(shown(row, "checkBtn" + n)) << k;
            EXPECT_FALSE(shown(row, "checkLabel" + n)) << k;
        }
    }
    // Player 3's button observes with the season's id, once until a reply.
    ASSERT_TRUE(press(row, 3));
    // Pressed before any reply to the request for player 3, so it must not send; the single
    // message keeps charid 5003. Its raceid is 2, the id of this season, unlike the 0 of the
    // current tab.
    ASSERT_TRUE(press(row, 2));
    EXPECT_EQ(nth("csvrBattle.GetObserveInfo", 1),
              seasonBytes("csvrBattle.GetObserveInfo", "charid: 5003 raceid: 2"));
    flush();
    EXPECT_EQ(received("csvrBattle.GetObserveInfo").size(), 1u);
    // A hidden button's player is none: "暂无信息".
    ASSERT_TRUE(press(row, 7));
    // The press itself succeeds because button() finds controls whether they are visible or not.
    flush();
    EXPECT_EQ(received("csvrBattle.GetObserveInfo").size(), 1u);
}

TEST_F(UnitFightScreensTest, LayoutTabButtonsSwitchTheAreaButNotTheTabButtons) {
    ASSERT_TRUE(season("isopen: true"));
    BattleBetweenServerRank* panel = openRanking();
    ASSERT_NE(panel, nullptr);
    for (int tab = 0; tab < 3; ++tab) {
        ASSERT_NE(panel->getTabButton(tab), nullptr) << tab;
        EXPECT_FALSE(shown(panel, "adjust" + std::to_string(tab + 1))) << "the placeholder hides";
    }
    // The first tab starts pressed. This is the state the loop below expects to stay unchanged.
    EXPECT_TRUE(panel->getTabButton(0)->getPressedSprite()->isVisible());
    struct Case {
        int tag;
        const char* area;
    };
    // Layout tags run from 1 to 3 and tabs from 0 to 2, so tag 2 selects tab 1. Starting with 2
    // and ending with 1 makes every press change the area, including the way back to the first.
    for (const Case& c : {Case{2, "historyNode"}, Case{3, "RewardNode"}, Case{1, "currentNode"}}) {
        ASSERT_TRUE(press(panel, c.tag));
        EXPECT_EQ(panel->getSelectedTab(), c.tag - 1);
        // All three areas are checked each time, so an old area left visible under the new one is
        // caught.
        for (const char* area : {"currentNode", "historyNode", "RewardNode"}) {
            EXPECT_EQ(shown(panel, area), std::string(area) == c.area) << c.tag << " " << area;
        }
        for (int tab = 0; tab < 3; ++tab) {
            EXPECT_EQ(panel->getTabButton(tab)->getPressedSprite()->isVisible(), tab == 0)
                << "the tab buttons keep their states: tag " << c.tag << " tab " << tab;
        }
    }
    // The tab buttons themselves switch both.
    panel->getTabButton(2)->ccTouchEnded(nullptr);
    // Unlike the layout's buttons, releasing a tab button moves the selection and the pressed
    // sprite together.
    EXPECT_EQ(panel->getSelectedTab(), 2);
    EXPECT_TRUE(panel->getTabButton(2)->getPressedSprite()->isVisible());
    EXPECT_FALSE(panel->getTabButton(0)->getPressedSprite()->isVisible());
    ASSERT_TRUE(press(panel, BattleBetweenServerRank::kCloseTag));
    EXPECT_EQ(countOnTop("BattleBetweenServerRank"), 0);
}

TEST_F(UnitFightScreensTest, RewardRowsShowTheirItemsAndAnEntryWithoutCountLeavesAnEmptyHead) {
    ASSERT_TRUE(season("isopen: true"));
    BattleBetweenServerRank* panel = openRanking();
    ASSERT_NE(panel, nullptr);
    panel->click(BattleBetweenServerRank::kRewardTab);
    engine::TableView* t = table(panel, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDataSource()->tableCellSizeForIndex(t, 0).height, 104.0f);
    auto* first = dynamic_cast<BattleRankRewardCell*>(t->cellAtIndex(0)->getChildByTag(14));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first, "rankInfo"), "第1名");
    // The first reward row lists items 900 to 903 in order, so head k must hold 900 + k for the
    // first three.
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(first->getRewardHead(k), nullptr) << "three of four";
        EXPECT_EQ(first->getRewardHead(k)->getItemId(), 900u + static_cast<unsigned>(k));
    }
    auto* second = dynamic_cast<BattleRankRewardCell*>(t->cellAtIndex(1)->getChildByTag(14));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->getRewardHead(0), nullptr) << "made";
    // The table entry is "900" with no count. Its head still takes the first place with item id 0,
    // so the next entry, 901, stays in the second place instead of moving up.
    EXPECT_EQ(second->getRewardHead(0)->getItemId(), 0u) << "but empty";
    EXPECT_EQ(second->getRewardHead(1)->getItemId(), 901u);
    EXPECT_EQ(second->getRewardHead(2), nullptr);
    // The row has just two entries, so there is no third head and the layout's place for it is
    // hidden.
    EXPECT_FALSE(shown(second, "item3"));
}

// --- the observed team ------------------------------------------------------

TEST_F(UnitFightScreensTest, TheObservedTeamShowsItsHeadsAndOpensTheProfileOnTheTappedHero) {
    ASSERT_TRUE(
        deliver(seasonReply("csvrBattle.RetObserveInfo",
                            "platform: \"安卓\" user_info { main { name: \"吕奉先\" fightpoint: 98000 } "
                            "atk { data { thisid: 1 baseid: 11 } data { thisid: 2 baseid: 12 } } }")));
    // No show call is made: the reply alone opens the panel.
    auto* team = ZovGuiManager::getPanel<BattleRankInfo>();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(text(team, "userName"), "吕奉先");
    EXPECT_EQ(text(team, "figntPoint"), "98000");
    ASSERT_NE(team->getHead(0), nullptr);
    ASSERT_NE(team->getHead(1), nullptr);
    EXPECT_EQ(team->getHead(2), nullptr);
    EXPECT_EQ(team->getHead(3), nullptr);
    // Head 1 sits at the layout's "head2", as the layout counts from 1. The two heroes sent leave
    // heads 2 and 3 unmade.
    EXPECT_EQ(team->getHead(1)->getPosition(), team->getMember("head2")->getPosition());

    // The head's button is found without knowing its tag; firing its release event is the tap on
    // the second hero.
    engine::Control* second = anyControl(team->getHead(1));
    ASSERT_NE(second, nullptr);
    second->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    ViewMain* view = nullptr;
    for (engine::Node* c : GuiManager::instance()->getTopUILayer()->getChildren()) {
        // Keeps the first ViewMain found among the top layer's children and ignores later ones.
        view = view != nullptr ? view : dynamic_cast<ViewMain*>(c);
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getSelectedTab(), ViewMain::kAttackTab);
    EXPECT_EQ(view->getInfo().main().name(), "吕奉先");
    ASSERT_NE(view->getAttackView(), nullptr);
    // Positions count from 0, so 1 is baseid 12. The default hero would not prove that the tapped
    // one was passed on, which is why the second head is tapped.
    EXPECT_EQ(view->getAttackView()->getChosen(), 1) << "hero 12, the second";

    // A reply without a profile: empty name, power 0, no heads (the old ones go).
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetObserveInfo", "platform: \"安卓\"")));
    // The same panel is refilled and not replaced, so whatever the former team left in it has to
    // be cleared.
    EXPECT_EQ(ZovGuiManager::getPanel<BattleRankInfo>(), team);
    EXPECT_EQ(text(team, "userName"), "");
    EXPECT_EQ(text(team, "figntPoint"), "0");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(team->getHead(k), nullptr) << k;
    }
    // Counts the real children too: getHead() being null shows that the panel forgot its heads,
    // not that the nodes have left the screen.
    int heads = 0;
    for (engine::Node* c : team->getMember("teamInfo")->getChildren()) {
        heads += dynamic_cast<HeroHeader*>(c) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(heads, 0);
}

}  // namespace
