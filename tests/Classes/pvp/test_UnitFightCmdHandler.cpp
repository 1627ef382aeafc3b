// The cross-server season's replies over loopback TCP: the gateway sends each
// csvrBattle message as the 2134 the server sends to a logged-in client,
// which dispatches it on its frame to the real handler, the season and rank
// stores, the handbook, the battle's action queue and the panel registry; what
// the stores send is read back at the gateway byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActionSink.h"
#include "BattleControl.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "GameTime.h"
#include "HandBookManager.h"
#include "PVEList2.h"
#include "PvpResultActions.h"
#include "RecordingSeasonPanels.h"
#include "SeasonReplies.h"
#include "ServerBattleRankData.h"
#include "TableCatalogue.h"
#include "UnitFightData.h"
#include "UnitFightFinishLayer.h"
#include "engine/director/Director.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "pk_All_Servers_settings.pb.h"
#include "support/TableLoad.h"
#include "vipRight_base.pb.h"

namespace {

using loopservers::Bytes;
using loopservers::seasonBytes;
using loopservers::seasonReply;

// Drives the season's stores through a logged-in client and swaps in recording panels, whose call
// lists and update counts the tests read. The stores are singletons, so they are destroyed before
// and after each test; otherwise a latch, a rank list or a waiting season end would carry over.
class UnitFightCmdHandlerTest : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addSeasonRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    // Runs once before the first test of the suite, so the recording panels are registered before
    // a panel is created.
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadTable(tbx::errorcode(), R"(datas { tbxid: 35001 id: 35001 alertCn: "E35001" })");
        // The default prices have a row 5 but no row 3, so one purchase has a cost and the other
        // falls back to 0. Three fights may be bought at each VIP level.
        loadPrices("datas { tbxid: 5 id: 5 value1: 10 value2: 5 }", 3);
        UnitFightData::destroy();
        ServerBattleRankData::destroy();
        logInRunning();
        // Comes after the login, so that panels and notices which appeared during it are gone when
        // the test begins.
        closePanels();
        // The scene switched to runs, so panels added to the top layer enter.
        engine::Director::getInstance()->mainLoop(0.0f);
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        closePanels();
        PropertyRoadTest::TearDown();
        UnitFightData::destroy();
        ServerBattleRankData::destroy();
    }

    // The settings rows, and every VIP level's PkAllServersTimes.
    static void loadPrices(const std::string& settings, int fightsToBuy) {
        // A negative fightsToBuy leaves the VIP table empty, which is how a test gets a player
        // without a VIP row. An empty settings text likewise leaves no prices.
        ZovTest::loadTable(tbx::pk_All_Servers_settings(), settings);
        std::string vip;
        // Levels 0 to 15 get the rows 1 to 16, each with the same number, so the result does not
        // depend on the VIP level of the logged-in player.
        for (int level = 0; level <= 15; ++level) {
            vip += "datas { tbxid: " + std::to_string(level + 1) + " vipLevel: " + std::to_string(level) +
                   " PkAllServersTimes: " + std::to_string(fightsToBuy) + " } ";
        }
        ZovTest::loadTable(tbx::vipRight_base(), fightsToBuy < 0 ? "" : vip);
    }

    static void closePanels() {
        removePanels(
            {"BattleRankInfo", "BattleBetweenServerRank", "PVEList2", "GameMainUi", "UnitFightFinishLayer"});
        notifymanager::instance()->clear();
    }

    // Creates the panel under its registered name and enters it by hand, since it is not put on a
    // running layer here. The cast also checks that the registry made the class the test expects.
    // On failure the result is null after a non-fatal error, so callers that go on using it assert
    // first.
    template <class T>
    static T* open() {
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        EXPECT_NE(panel, nullptr) << T::msClassTypeName;
        if (panel != nullptr) {
            panel->onEnter();
        }
        return panel;
    }

    std::vector<std::string> toastsOf(const Bytes& reply) {
        // Clearing first ties the result to this one reply. Only notices of type Notify2 are
        // returned, in the order they wait; other types are passed over.
        notifymanager::instance()->clear();
        EXPECT_FALSE(reply.empty());
        EXPECT_TRUE(deliver(reply));
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            if (m.type == notifymanager::Notify2) {
                texts.push_back(m.text);
            }
        }
        return texts;
    }

    // Turns the messages into strings so they can be compared directly with the output of
    // seasonBytes, byte for byte and in order of arrival. It does not wait, so use nth or flush
    // before relying on it.
    std::vector<std::string> received(const std::string& type) const {
        std::vector<std::string> out;
        for (const loopservers::Bytes& bytes : _gateway->protoMessages(type)) {
            out.emplace_back(bytes.begin(), bytes.end());
        }
        return out;
    }
    // Waits for the n-th message of that type; "" when it did not come.
    std::string nth(const std::string& type, size_t n) {
        if (!_gateway->waitForProto(type, 3000, n)) {
            return "<none>";
        }
        // n counts from 1, as the gateway's wait does, so the third message is at index 2.
        return received(type).at(n - 1);
    }
    // Everything the client sent so far has reached the gateway: a probe
    // request sent after it has.
    void flush() {
        // The count is taken before sending, because an earlier flush leaves its own probe in the
        // record. The connection keeps its order, so once the new probe has arrived a missing
        // request was not sent at all.
        const size_t before = received("csvrBattle.EnterCSvrBattle").size();
        CmdHandler::instance()->send_protomsg(csvrBattle::EnterCSvrBattle());
        ASSERT_NE(nth("csvrBattle.EnterCSvrBattle", before + 1), "<none>");
    }

    // Compares the whole recorded text, arguments included: "addLoadingPanel(false)" does not
    // count a call made with true.
    static size_t guiCalled(const std::string& call) {
        size_t n = 0;
        for (const std::string& made : RecordingGuiManager::current()->calls()) {
            n += made == call ? 1 : 0;
        }
        return n;
    }

    static UnitFightData& season() { return *getUnitFightData(); }
    static ServerBattleRankData& ranks() { return *ServerBattleRankData::instance(); }
};

TEST_F(UnitFightCmdHandlerTest, RankRequestsAskRanksOneToFiftyAndEveryPastSeason) {
    ranks().sendGetCurrRankData();
    ranks().sendGetHistoryRankData();
    // nth waits for the message itself, so no flush is needed where a request is expected to come.
    EXPECT_EQ(nth("csvrBattle.GetCurRank", 1),
              seasonBytes("csvrBattle.GetCurRank", "minRank: 1 maxRank: 50"));
    EXPECT_EQ(nth("csvrBattle.GetPreviousRankInfo", 1),
              seasonBytes("csvrBattle.GetPreviousRankInfo", "startRace: 0"));
}

TEST_F(UnitFightCmdHandlerTest, RankRepliesReplaceTheirListsAndRedrawTheOpenRanking) {
    auto* panel = open<recording::BattleBetweenServerRank>();
    // Entering fills the own line once; each reply then redraws.
    const int entered = panel->getUpdateCount();
    // More than the 50 asked for: the list keeps what came, in order.
    std::string many;
    // The ranks are sent from 60 down to 1, so a store that sorted them would be caught: index 0
    // has to be rank 60, and index 59 rank 1 with id 1001.
    for (int rank = 60; rank >= 1; --rank) {
        many += "infos { charid: " + std::to_string(1000 + rank) + " rank: " + std::to_string(rank) + " } ";
    }
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetCurRank", many)));
    ASSERT_EQ(ranks().getCurrRankInfoSize(), 60);
    EXPECT_EQ(ranks().getCurrRankInfoByIndex(0).rank(), 60u);
    EXPECT_EQ(ranks().getCurrRankInfoByIndex(59).charid(), 1001u);
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetCurRank", "infos { charid: 5 rank: 1 name: \"张辽\" }")));
    ASSERT_EQ(ranks().getCurrRankInfoSize(), 1) << "replaced, not appended";
    EXPECT_EQ(ranks().getCurrRankInfoByIndex(0).name(), "张辽");

    ASSERT_TRUE(deliver(seasonReply("csvrBattle.PreviousRankInfo",
                                    "infos { race_info: \"第1赛期\" raceid: 1 infos { charid: 9 rank: 1 } } "
                                    "infos { race_info: \"第2赛期\" raceid: 2 }")));
    ASSERT_EQ(ranks().getHistoryRankInfoSize(), 2);
    EXPECT_EQ(ranks().getHistoryRankInfoByIndex(1).raceid(), 2u);
    EXPECT_EQ(ranks().getHistoryRankInfoByIndex(0).infos(0).charid(), 9u);
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.PreviousRankInfo", "")));
    EXPECT_EQ(ranks().getHistoryRankInfoSize(), 0) << "an empty reply empties the list";
    // Four replies were delivered, two of each kind, and the empty one counts as well: each causes
    // exactly one redraw.
    EXPECT_EQ(panel->getUpdateCount(), entered + 4);
}

TEST_F(UnitFightCmdHandlerTest, ObserveLatchesOnePerKindReopenedByEitherReply) {
    // Two taps on current-season rows before the reply: one request.
    EXPECT_TRUE(ranks().sendGetObserveInfo(7, 0));
    EXPECT_FALSE(ranks().sendGetObserveInfo(8, 0));
    // A current observe outstanding does not block a past one, which closes
    // its own latch.
    EXPECT_TRUE(ranks().sendGetObserveInfo(9, 3));
    EXPECT_FALSE(ranks().sendGetObserveInfo(10, 4));
    // Needed before reading the record, since the requests for 8 and 10 must be shown to be absent
    // and not merely late.
    flush();
    EXPECT_EQ(received("csvrBattle.GetObserveInfo"),
              (std::vector<std::string>{seasonBytes("csvrBattle.GetObserveInfo", "charid: 7 raceid: 0"),
                                        seasonBytes("csvrBattle.GetObserveInfo", "charid: 9 raceid: 3")}));

    // Either reply reopens both; the observed team opens on the top layer.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetObserveInfo", "platform: \"安卓\" zonenum: \"3区\"")));
    // The reply does not say which kind was asked, and both latches are open after it although two
    // requests were outstanding.
    EXPECT_TRUE(ranks().getCanSendMsg());
    EXPECT_TRUE(ranks().getCanSendHistoryMsg());
    auto* team = ZovGuiManager::getPanel<recording::BattleRankInfo>();
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(team->getUpdateCount(), 1) << "drawn once as it entered";
    EXPECT_TRUE(ranks().sendGetObserveInfo(11, 0));
    // Requests 7 and 9 were sent before, so the one for 11 is the third. Its arrival shows that
    // the reopened latch really lets a request out.
    ASSERT_NE(nth("csvrBattle.GetObserveInfo", 3), "<none>");

    // A second reply while shown redraws it in place.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetObserveInfo", "platform: \"苹果\"")));
    EXPECT_EQ(ZovGuiManager::getPanel<recording::BattleRankInfo>(), team);
    EXPECT_EQ(team->getUpdateCount(), 2);
    EXPECT_EQ(ranks().getOtherUserInfo().platform(), "苹果");
}

TEST_F(UnitFightCmdHandlerTest, ObserveWithoutProfileStoresEmptyProfileAndEmptyStars) {
    // Fills the handbook's record with one star entry first; without it, the empty record after
    // the second reply would prove nothing.
    ASSERT_TRUE(deliver(seasonReply(
        "csvrBattle.RetObserveInfo",
        "user_info { type: 1 card_star { card_star { card_id: 200 card_star: 2 } } } platform: \"安卓\"")));
    ASSERT_EQ(HandBookManager::instance()->getOthersCardStarInfo()->card_star_size(), 1);
    EXPECT_TRUE(ranks().getOtherUserInfo().has_user_info());

    ASSERT_TRUE(deliver(seasonReply("csvrBattle.RetObserveInfo", "phoneSys: \"ios\"")));
    EXPECT_FALSE(ranks().getOtherUserInfo().has_user_info()) << "the whole reply replaces the last";
    EXPECT_EQ(ranks().getOtherUserInfo().platform(), "");
    EXPECT_EQ(ranks().getOtherUserInfo().phonesys(), "ios");
    // A size of 0 bytes means that no field is set, which covers more than checking the star list
    // alone.
    EXPECT_EQ(HandBookManager::instance()->getOthersCardStarInfo()->ByteSizeLong(), 0u)
        << "the viewed stars are replaced by the empty record";
}

TEST_F(UnitFightCmdHandlerTest, SeasonStateIsCopiedWithItsPrices) {
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.BattleMainInfo", R"(
        end_time: 5000 score: 320 rank: 12 left_num: 4 refresh_num: 1 isopen: true race_id: 3
        buy_refresh_num: 2 buy_battle_num: 2 next_start_time: 9000 platform: "安卓" phoneSys: "android"
        zonenum: "7区" name: "曹操" zoneid: 2 charid: 99 level: 40 fight_capacity: 5000
        enemys { platform: "p" phoneSys: "s" zonenum: "z" charid: 123456789012 name: "吕布" zoneid: 4
                 leaderid: 11 level: 50 fight_capacity: 900 rank: 3 state: 2
                 cards { baseid: 11 level: 50 fightCapacity: 300 } cards { baseid: 12 level: 49 }
                 items { itemid: 7 num: 2 } }
        enemys { name: "貂蝉" state: 1 })")));
    // A reference to the store's own record. The values are checked before the next reply
    // overwrites them.
    const UnitFightInfo& info = *season().getUnitFightInfo();
    EXPECT_EQ(info.score, 320u);
    EXPECT_EQ(info.rank, 12u);
    EXPECT_EQ(info.left_num, 4u);
    EXPECT_EQ(info.refresh_num, 1u);
    EXPECT_EQ(info.race_id, 3u);
    EXPECT_EQ(info.end_time, 5000u);
    EXPECT_EQ(info.next_start_time, 9000u);
    EXPECT_TRUE(info.isopen);
    EXPECT_EQ(info.phoneSys, "android");
    EXPECT_EQ(info.zonenum, "7区");
    EXPECT_EQ(info.name, "曹操");
    EXPECT_EQ(info.zoneid, 2u);
    EXPECT_EQ(info.buy_battle_cost, 20u) << "row 5: 10 + 2 x 5";
    // The cost is value1 plus the number bought times value2. Two refreshes were bought, but
    // without a row for them there is no price to start from, and the cost is 0.
    EXPECT_EQ(info.buy_refresh_cost, 0u) << "row 3 is missing";
    EXPECT_EQ(info.getCanBuyFightNum(), 1u) << "3 allowed, 2 bought";

    ASSERT_EQ(season().getUnitFightTargetCount(), 2u);
    // Not to be used after the next season state is delivered, because that reply replaces the
    // list of opponents.
    const UnitFightTarget* first = season().getUnitFightTargetByIndex(0);
    ASSERT_NE(first, nullptr);
    // This id is larger than 4294967295, so it would come out changed if it passed through 32 bits
    // on the way.
    EXPECT_EQ(first->charid, 123456789012u);
    EXPECT_EQ(first->name, "吕布");
    // State 2 reads as defeated, while state 1, checked for the second opponent, does not.
    EXPECT_TRUE(first->defeated);
    ASSERT_EQ(first->cards.size(), 2u);
    EXPECT_EQ(first->cards[0].fightCapacity, 300u);
    EXPECT_EQ(first->cards[1].baseid, 12u);
    ASSERT_EQ(first->items.size(), 1u);
    EXPECT_EQ(first->items[0].num, 2u);
    EXPECT_FALSE(season().getUnitFightTargetByIndex(1)->defeated) << "state 1";
    // The index is signed and both ends are guarded: with two opponents, -1 and 2 give null
    // instead of a bad read.
    EXPECT_EQ(season().getUnitFightTargetByIndex(-1), nullptr);
    EXPECT_EQ(season().getUnitFightTargetByIndex(2), nullptr);

    // Without enemys the next state leaves the list empty.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.BattleMainInfo", "isopen: true score: 1")));
    EXPECT_EQ(season().getUnitFightTargetCount(), 0u);
    EXPECT_EQ(season().getUnitFightTargetByIndex(0), nullptr);
}

TEST_F(UnitFightCmdHandlerTest, FightsToBuyNeverGoBelowZero) {
    struct Case {
        int allowed;  // PkAllServersTimes of every VIP row; -1: no VIP rows
        uint32_t bought;
        uint32_t canBuy;
    };
    // With 3 allowed and 5 bought, a plain unsigned subtraction would give 4294967294; the result
    // has to stop at 0. The cases also cover the limit reached exactly, nothing bought yet, and no
    // VIP row, which allows nothing.
    for (const Case& c : {Case{3, 5, 0}, Case{3, 3, 0}, Case{3, 0, 3}, Case{-1, 0, 0}}) {
        loadPrices("", c.allowed);
        ASSERT_TRUE(
            deliver(seasonReply("csvrBattle.BattleMainInfo",
                                "buy_battle_num: " + std::to_string(c.bought) + " buy_refresh_num: 4")));
        EXPECT_EQ(season().getUnitFightInfo()->getCanBuyFightNum(), c.canBuy) << c.allowed << " " << c.bought;
        EXPECT_EQ(season().getUnitFightInfo()->buy_battle_cost, 0u) << "no settings rows";
    }
    // The cost is 4294967295 + 1 * 2, which is 4294967297 and wraps to 1 in 32 bits.
    loadPrices("datas { tbxid: 3 id: 3 value1: 4294967295 value2: 2 }", 3);
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.BattleMainInfo", "buy_refresh_num: 1")));
    EXPECT_EQ(season().getUnitFightInfo()->buy_refresh_cost, 1u) << "32-bit unsigned arithmetic";
}

TEST_F(UnitFightCmdHandlerTest, BattleResultPushesTheEndActionWithRewardsByItemId) {
    // Takes ownership of the pushed commands and keeps them instead of running them, so the test
    // can look into the end action afterwards.
    struct Sink : ActionSink {
        void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { taken.push_back(std::move(cmd)); }
        std::vector<std::unique_ptr<BaseActionCmd>> taken;
    } sink;
    BattleControl* control = BattleControl::instance();
    control->setActionSink(&sink);
    // The result is delivered while a battle scene exists, with the sink installed before the
    // scene is made.
    control->createSceneMap(1);
    ASSERT_TRUE(deliver(
        seasonReply("csvrBattle.BattleResult",
                    "iswin: true score: 15 current_score: 300 enemyid: 5 "
                    "items { itemid: 9 num: 1 } items { itemid: 3 num: 2 } items { itemid: 9 num: 7 }")));
    // The scene is deleted and the sink removed before the checks, so a failing check below cannot
    // leave the global control pointing at this local sink.
    control->deleteGameScene();
    control->setActionSink(nullptr);
    ASSERT_EQ(sink.taken.size(), 1u);
    const auto* end = dynamic_cast<const stUnitFightBattleEnd*>(sink.taken[0].get());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getName(), "stUnitFightBattleEnd");
    EXPECT_EQ(end->isWin, 1u);
    EXPECT_EQ(end->score, 15u);
    EXPECT_EQ(end->currentScore, 300u);
    // Item 9 comes twice, with 1 and then with 7. The first number stays: the second neither
    // replaces it nor is added, as 7 or 8 would show.
    EXPECT_EQ(end->items, (std::map<uint32_t, uint32_t>{{3, 2}, {9, 1}})) << "by id, the earlier 9 kept";
}

TEST_F(UnitFightCmdHandlerTest, RefusalsAreToasts) {
    struct Row {
        const char* type;
        int ret;
        std::vector<std::string> toasts;
    };
    // Return value 0 is silent for the two requests listed with it, and so are values without a
    // text of their own. A refused check-in differs: value 2 has its own text, while 1 and 9 both
    // fall back to the text of row 35001.
    const std::vector<Row> rows = {
        {"csvrBattle.StartBattle", 0, {}},
        {"csvrBattle.StartBattle", 1, {"这个对手已经被击败了"}},
        {"csvrBattle.StartBattle", 2, {"数据延迟，这个对手已经不存在"}},
        {"csvrBattle.StartBattle", 3, {"群雄逐鹿已经结束"}},
        {"csvrBattle.StartBattle", 4, {}},
        {"csvrBattle.StartBattle", 5, {}},
        {"csvrBattle.BuyBattleTime", 0, {}},
        {"csvrBattle.BuyBattleTime", 1, {"您的VIP等级不足，购买失败"}},
        {"csvrBattle.BuyBattleTime", 2, {"您的钻石不足"}},
        {"csvrBattle.BuyBattleTime", 3, {}},
        {"csvrBattle.CSvrCheckInSync", 2, {"当前区服不归属于任何赛区，请稍后再试"}},
        {"csvrBattle.CSvrCheckInSync", 1, {"E35001"}},
        {"csvrBattle.CSvrCheckInSync", 9, {"E35001"}},
    };
    std::vector<uint32_t> refused;
    // The connection is kept in a local variable, so the handler, which writes to the local list,
    // does not outlive this test.
    Zov::Connection c =
        UnitFightData::signals().refused.connect([&](uint32_t ret) { refused.push_back(ret); });
    for (const Row& row : rows) {
        EXPECT_EQ(toastsOf(seasonReply(row.type, "ret: " + std::to_string(row.ret))), row.toasts)
            << row.type << " " << row.ret;
    }
    // Values 4 and 5 show no toast and yet are signalled. Neither the accepted challenge nor the
    // refused purchases and check-ins appear in the list, although they went through the same
    // loop.
    EXPECT_EQ(refused, (std::vector<uint32_t>{1, 2, 3, 4, 5})) << "every refused challenge is signalled";
}

TEST_F(UnitFightCmdHandlerTest, CheckInOpensTheSeasonFromTheModeList) {
    auto* frame = open<MainTest::RecordingGameMainUi>();
    auto* list = open<PVEList2>();
    ASSERT_TRUE(frame != nullptr && list != nullptr);
    // Cleared after both panels were opened, so that calls made while they entered do not count.
    frame->clearCalls();
    RecordingGuiManager::current()->clearCalls();
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.CSvrCheckInSync", "ret: 2")));
    EXPECT_TRUE(list->getTableTouches()) << "a refusal leaves the list as it was";
    EXPECT_TRUE(frame->getCalls().empty());

    // An unset return value reads as 0, so an empty message is an accepted check-in.
    ASSERT_TRUE(deliver(seasonReply("csvrBattle.CSvrCheckInSync", "")));
    // On success the mode list stops taking touches and the main frame is told to switch to the
    // season.
    EXPECT_FALSE(list->getTableTouches());
    EXPECT_EQ(frame->getCalls(), std::vector<std::string>{"switchToUnitFight"});
    EXPECT_EQ(guiCalled("removeLoadingPanel"), 2u) << "the overlay goes with every check-in reply";
}

TEST_F(UnitFightCmdHandlerTest, ModeListSendsTheCheckIn) {
    // The device clock, in whole seconds.
    static uint64_t now = 100;
    // The clock is in milliseconds and always stands at the end of its second: 100999 has to count
    // as second 100, so a store that rounded up would be noticed.
    GameTime::setClock([] { return now * 1000 + 999; });
    auto* list = open<PVEList2>();
    ASSERT_NE(list, nullptr);
    RecordingGuiManager::current()->clearCalls();
    engine::Node* button = engine::Node::create();
    button->setTag(PVEList2::kSeasonButtonTag);
    list->buttonCallback(button, 0);
    now = 101;
    // 101 is only one second after the send at 100 and sends nothing; at 102 the gap is two
    // seconds and the button sends again.
    list->buttonCallback(button, 0);  // within a second of the last send
    now = 102;
    list->buttonCallback(button, 0);
    button->setTag(3);
    list->buttonCallback(button, 0);
    // The clock is shared by the whole program, so the test's function is removed as soon as the
    // button checks are over.
    GameTime::setClock(nullptr);
    flush();
    // Two sends out of four taps, at 100 and 102. The message has no fields, so each one arrives
    // as an empty string.
    EXPECT_EQ(received("csvrBattle.CSvrCheckInSync"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(guiCalled("addLoadingPanel(false)"), 2u);

    // The fifth row sends it too (the season is unlocked), without the
    // overlay; the other rows do not.
    list->tableCellTouched(PVEList2::kSeasonRow - 1);
    // Adds the third check-in, while the count of loading overlays stays at 2.
    list->tableCellTouched(PVEList2::kSeasonRow);
    flush();
    EXPECT_EQ(received("csvrBattle.CSvrCheckInSync").size(), 3u);
    EXPECT_EQ(guiCalled("addLoadingPanel(false)"), 2u);
}

TEST_F(UnitFightCmdHandlerTest, SeasonEndWaitsForTheMainFrameUntilShown) {
    // No main frame or season panel is open at this point, so the record is stored and flagged
    // instead of being shown.
    ASSERT_TRUE(
        deliver(seasonReply("csvrBattle.ActivityEnd", "race_id: 4 rank: 2 score: 700 name: \"曹操\"")));
    EXPECT_TRUE(season().getShowFinish());
    EXPECT_EQ(season().getFinishInfo().race_id(), 4u);
    EXPECT_EQ(season().getFinishInfo().score(), 700u);
    EXPECT_EQ(ZovGuiManager::getPanel<UnitFightFinishLayer>(), nullptr) << "the season panel is closed";
    // Each entry of the main frame shows it while it waits.
    for (int entry = 0; entry < 2; ++entry) {
        // Entering the frame is what brings up the finish panel, so each pass of the loop opens a
        // new frame.
        ASSERT_NE(open<MainTest::RecordingGameMainUi>(), nullptr);
        auto* finish = ZovGuiManager::getPanel<UnitFightFinishLayer>();
        ASSERT_NE(finish, nullptr) << "entry " << entry;
        EXPECT_EQ(finish->getParent(), GuiManager::instance()->getTopUILayer());
        EXPECT_EQ(finish->getInfo().race_id(), 4u);
        EXPECT_TRUE(season().getShowFinish()) << "still waiting at entry " << entry;
        // Both panels are taken away without close(), so the flag is still set and the second pass
        // shows the same record again.
        removePanels({"GameMainUi", "UnitFightFinishLayer"});
    }
    // Closed, it waits no more.
    ASSERT_NE(open<MainTest::RecordingGameMainUi>(), nullptr);
    ASSERT_NE(ZovGuiManager::getPanel<UnitFightFinishLayer>(), nullptr);
    // Only close() marks the season end as seen, in contrast to the removal in the loop above. The
    // next entry of the frame then shows nothing.
    ZovGuiManager::getPanel<UnitFightFinishLayer>()->close();
    EXPECT_FALSE(season().getShowFinish());
    removePanels({"GameMainUi", "UnitFightFinishLayer"});
    ASSERT_NE(open<MainTest::RecordingGameMainUi>(), nullptr);
    EXPECT_EQ(ZovGuiManager::getPanel<UnitFightFinishLayer>(), nullptr);

    ASSERT_TRUE(deliver(seasonReply("csvrBattle.ActivityEnd", "race_id: 5")));
    EXPECT_TRUE(season().getShowFinish());
    EXPECT_EQ(season().getFinishInfo().race_id(), 5u) << "a new record replaces the stored one";
    // The new message carries no score, so the 700 of the earlier record has to be gone; a merge
    // of the two would have kept it.
    EXPECT_EQ(season().getFinishInfo().score(), 0u);
}

}  // namespace
