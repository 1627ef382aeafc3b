// The arena's opponent list and challenge screen over loopback TCP: a
// logged-in session whose gateway receives what the screens send and sends
// the arena's replies through the real handler and opponent store, the
// game's panel registry with the layouts of assets/layout/, the robbing data,
// and the scheduler run by hand (the countdown's ticks).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CardTeamManager.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "GameMainUi.h"
#include "GameScene.h"
#include "HeroHeader.h"
#include "Package.h"
#include "PvpHintLayer.h"
#include "PvpMain.h"
#include "PvpMatchList.h"
#include "PvpMatchListBattle.h"
#include "PvpMatchListCell.h"
#include "PvpMatchManager.h"
#include "PvpReplies.h"
#include "RobData.h"
#include "RobHintLayer.h"
#include "ShellArenaScreens.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "TopUILayer.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Control.h"
#include "globalSettingSata.pb.h"
#include "itemlistdata.pb.h"
#include "massive.pb.h"
#include "support/HomeCityRows.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using loopservers::Bytes;

// Fixture for the opponent list, the challenge screen and the frame around them. Replies go
// through the real handler into the opponent store, from which the screens draw, and what the
// screens send is read back from the gateway's record. Time doesn't pass by itself: a test moves
// it with tick or advance. The store, the rob target and the bag outlive a panel, so they are
// reset around each test.
class ArenaScreensTest : public PropertyRoadTest {
  protected:
    // Resets what an earlier test may have left before the log-in: the opponent store and the rob
    // target. The target matters most, since the challenge screen goes into rob mode on it alone.
    // The arena's answers are installed after the log-in, and one frame of zero length follows.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        ZovTest::loadTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 name: "关羽" artRes: "guanyu" }
            datas { tbxid: 102 id: 102 name: "张飞" artRes: "zhangfei" })");
        PvpMatchManager::destroy();
        getRobData()->setTarCharId(0);
        // A battle started by an earlier test leaves the list as the panel to reopen.
        gamedata::instance()->setPassPanelName("");
        app::installAnimateNodes();
        logInRunning();
        app::installArenaScreens();
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    // The confirmation popup is closed first, as it sits on the top UI layer and isn't among the
    // panels removed by name. The frame goes after the panels, and the bag and a started battle
    // after the frame. The opponent store is dropped last, when the base has ended its part.
    void TearDown() override {
        closeHint();
        removePanels({"PvpMatchList", "PvpMatchListBattle", "RobHintLayer", "PvpMain"});
        if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
            frame->removeFromParent();
            GuiManager::instance()->removePanel(GameMainUi::msClassTypeName);
        }
        Package::destroy();
        // Asked first, as most tests here start no battle and have no scene to delete.
        if (BattleControl::exists()) {
            BattleControl::instance()->deleteGameScene();
        }
        getRobData()->setTarCharId(0);
        PropertyRoadTest::TearDown();
        PvpMatchManager::destroy();
    }

    // Makes sure that what was sent so far has arrived. The probe goes last over the same
    // connection, which keeps the order, so once it is in, everything before it is too. It has the
    // id 2192, so a test of this fixture can't count that command for itself. The number before is
    // needed because earlier probes stay on record: after two of them it waits for a third.
    void flush() {
        const Bytes probe = loopservers::commandBody(2192, 10);
        const size_t before = sent(2192).size();
        CmdHandler::instance()->sendcmd(probe.data(), static_cast<int>(probe.size()));
        ASSERT_TRUE(pumpUntil([&] { return sent(2192).size() > before; }, 3000));
    }
    // Gives every request of this id since the start of the test, not only the new ones, after a
    // flush. An empty result therefore means that none was sent, and a size of 1 means one in the
    // whole test so far.
    std::vector<loopservers::PvpRequest> requests(uint16_t id) {
        flush();
        std::vector<loopservers::PvpRequest> out;
        for (const Bytes& body : sent(id)) {
            out.push_back(loopservers::readPvpRequest(body));
        }
        return out;
    }

    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }
    // Moves the scheduler on by one second in a single step, which is one step of the countdown.
    // No real time passes.
    static void tick() { engine::Director::getInstance()->getScheduler()->update(1.0f); }
    // Runs the director's clock on in frames of 1/64 s: at least `seconds`.
    static void advance(float seconds) {
        // Rounds up to whole frames: 0.5 s are 32 frames, 3 s are 192. The small amount taken off
        // keeps a product just above a whole number from adding a frame.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // Searches the tree depth first for a control with this tag and fires it as a finger lifted
    // inside would. It doesn't look at visibility, so a hidden button can be pressed too, which
    // the cooldown test uses. False means there is no such control. It returns right after the
    // event, so a handler that changes the children can't disturb the walk.
    static bool press(engine::Node* node, int tag) {
        for (engine::Node* c : node->getChildren()) {
            auto* control = dynamic_cast<engine::Control*>(c);
            if (control != nullptr && control->getTag() == tag) {
                control->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
                return true;
            }
            if (press(c, tag)) {
                return true;
            }
        }
        return false;
    }
    // The confirmation popup on the top UI layer, or null.
    static PvpHintLayer* hint() {
        // The popup isn't looked up by name; it is found by its type among the layer's children,
        // the first one if there are several.
        for (engine::Node* c : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* popup = dynamic_cast<PvpHintLayer*>(c)) {
                return popup;
            }
        }
        return nullptr;
    }
    static void closeHint() {
        // Goes on until none is found, so it relies on closeLayer taking the popup off the layer
        // at once.
        while (PvpHintLayer* popup = hint()) {
            popup->closeLayer();
        }
    }

    // Given in rising order of rank, 9, 15, 21, the reverse of how the list shows them. Index 0 of
    // the sorted list is thus 400003, index 1 is 400002 and index 2 is 400001.
    static std::vector<loopservers::PvpOpponent> threeOpponents() {
        return {{400001, 101, "夏侯惇", 52000, 9},
                {400002, 102, "甘兴霸", 47000, 15},
                {400003, 101, "魏文长", 39000, 21}};
    }
};

// Opening the list sends two requests by itself, 2186 for the opponents and 2201 for the reports.
// Until a reply comes, the loading hint is shown over six rows without data.
TEST_F(ArenaScreensTest, CreationAsksForOpponentsAndReportsAndWaitsWithSixEmptyRows) {
    PvpMatchList* list = open<PvpMatchList>();
    ASSERT_NE(list, nullptr);
    const std::vector<loopservers::PvpRequest> fetch = requests(2186);
    ASSERT_EQ(fetch.size(), 1u);
    EXPECT_TRUE(fetch[0].ok);
    EXPECT_EQ(fetch[0].kind, 0);
    EXPECT_EQ(requests(2201).size(), 1u);
    EXPECT_TRUE(PvpMatchManager::instance()->getInPvpMatch());
    EXPECT_TRUE(list->getMember("loadDataTip")->isVisible());
    EXPECT_FALSE(list->getMember("matchReportLayer")->isVisible());
    ASSERT_NE(list->getTableView(), nullptr);
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 6u);
    auto* row = dynamic_cast<PvpMatchListCell*>(list->getRow(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->getMember("playerName")), "") << "an empty row";
}

// Delivers the opponents, the reports and the refresh count together and then looks at both modes
// of the list. The second half tells a still touch on a report's head from one that moved.
TEST_F(ArenaScreensTest, RepliesFillRowsHighestRankNumberFirstAndReportsWithTheirTrend) {
    PvpMatchList* list = open<PvpMatchList>();
    ASSERT_NE(list, nullptr);
    loopservers::PvpLog report;
    report.charId = 400002;
    report.name = "甘兴霸";
    // Places 0 and 2 are filled and place 1 is left empty, for the check of the hidden head
    // further down.
    report.team.baseIds[0] = 102;
    report.team.baseIds[2] = 101;
    report.team.fightPoint = 47000;
    report.reportType = 2;
    report.rank = 4;
    report.rankTrend = 0;
    // A copy with another trend and rank. With trend 0 the row says 未变 and leaves out the rank 4;
    // with trend 1 it shows the rank 3.
    loopservers::PvpLog rose = report;
    rose.rankTrend = 1;
    rose.rank = 3;
    ASSERT_TRUE(deliver({loopservers::matchPlayerCommand(5, threeOpponents()),
                         loopservers::pvpLogCommand(2, {report, rose}),
                         loopservers::matchRefreshCountCommand(0, 0, 20)}));
    EXPECT_FALSE(list->getMember("loadDataTip")->isVisible());
    EXPECT_TRUE(list->getMember("matchReportLayer")->isVisible());
    EXPECT_EQ(text(list->getMember("leftCountLabel")), "5");
    // The three opponents take the place of the six waiting rows.
    ASSERT_EQ(list->getTableView()->getNumberOfCells(), 3u);
    const char* order[] = {"魏文长", "甘兴霸", "夏侯惇"};
    for (unsigned i = 0; i < 3; ++i) {
        auto* row = dynamic_cast<PvpMatchListCell*>(list->getRow(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(text(row->getMember("playerName")), order[i]) << i;
        EXPECT_NE(row->getHead(), nullptr);
    }
    // Confirms the order by the number: 21 is on top.
    EXPECT_EQ(text(dynamic_cast<PvpMatchListCell*>(list->getRow(0))->getMember("playerRank")), "21");
    // The same table now shows the reports, with rows of another class, which is why the cast
    // below changes.
    list->click(PvpMatchList::kReports);
    EXPECT_EQ(list->getMode(), PvpMatchList::kReports);
    ASSERT_EQ(list->getTableView()->getNumberOfCells(), 2u);
    auto* unchanged = dynamic_cast<PvpMatchListCellReport*>(list->getRow(0));
    auto* up = dynamic_cast<PvpMatchListCellReport*>(list->getRow(1));
    ASSERT_TRUE(unchanged != nullptr && up != nullptr);
    EXPECT_EQ(text(unchanged->getMember("rankNum")), "未变");
    EXPECT_FALSE(unchanged->getMember("reportUpOrDown")->isVisible());
    EXPECT_EQ(text(up->getMember("rankNum")), "3");
    EXPECT_EQ(text(unchanged->getMember("playerName")), "甘兴霸");
    ASSERT_NE(unchanged->getHead(0), nullptr);
    EXPECT_TRUE(unchanged->getHead(0)->isVisible());
    EXPECT_FALSE(unchanged->getHead(1)->isVisible()) << "an empty slot hides its head";
    // A touch that moved opens no hero details; a still one does.
    const engine::Vec2 onHead = unchanged->convertToWorldSpace(unchanged->getHead(0)->getPosition());
    engine::TableViewCell* cell = list->getTableView()->cellAtIndex(0);
    list->touchBegan();
    list->touchMoved();
    list->touchEnded(cell, onHead);
    // The check after it is for something that wasn't sent, so the connection has to be flushed
    // first.
    flush();
    EXPECT_TRUE(_gateway->protoMessages("massive.GetOtherUserInfo").empty());
    // A new touchBegan clears the move of the touch before.
    list->touchBegan();
    list->touchEnded(cell, onHead);
    flush();
    const std::vector<Bytes> asked = _gateway->protoMessages("massive.GetOtherUserInfo");
    ASSERT_EQ(asked.size(), 1u) << "the hero's details asked for";
    massive::GetOtherUserInfo detail;
    ASSERT_TRUE(detail.ParseFromArray(asked[0].data(), static_cast<int>(asked[0].size())));
    EXPECT_EQ(detail.userid(), 400002u);
    EXPECT_EQ(detail.type(), 2u) << "a defence report";
    EXPECT_EQ(detail.cardtbxid(), 102u);
}

// Runs the countdown by hand and checks its three parts together: the text, the colour and the
// button's node. The button is shown only while a cooldown runs and challenges are left.
TEST_F(ArenaScreensTest, CooldownCountsDownAndItsButtonFollowsTheChallengesLeft) {
    PvpMatchList* list = open<PvpMatchList>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(deliver(
        {loopservers::matchPlayerCommand(5, threeOpponents()), loopservers::battleColdTimeCommand(3725)}));
    engine::Node* label = list->getMember("leftTimeLabel");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(text(label), "(01:02:05后可以进行挑战)");
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_TRUE(list->getMember("m_pCDBtnNode")->isVisible());
    tick();
    EXPECT_EQ(text(label), "(01:02:04后可以进行挑战)");
    // The cooldown button opens kind 4 while it runs.
    ASSERT_TRUE(press(list, PvpMatchList::kClearCooldownTag));
    ASSERT_NE(hint(), nullptr);
    EXPECT_EQ(hint()->getKind(), PvpHintLayer::kClearCooldown);
    closeHint();
    // A new time from the server replaces the running one, so the test needn't tick through an
    // hour.
    ASSERT_TRUE(deliver(loopservers::battleColdTimeCommand(1)));
    EXPECT_EQ(text(label), "(00:00:01后可以进行挑战)");
    // Two ticks take the countdown of 1 past its end, after which the label turns green.
    tick();
    tick();
    EXPECT_EQ(text(label), "(可以进行挑战)");
    EXPECT_EQ(label->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_FALSE(list->getMember("m_pCDBtnNode")->isVisible());
    // Without a cooldown the button does nothing.
    ASSERT_TRUE(press(list, PvpMatchList::kClearCooldownTag));
    // The press itself succeeds, as the control is still in the tree under its hidden node. It is
    // the screen that opens no popup.
    EXPECT_EQ(hint(), nullptr);
    // No challenges left in a cooldown: the button hides.
    ASSERT_TRUE(deliver(
        {loopservers::matchPlayerCommand(0, threeOpponents()), loopservers::battleColdTimeCommand(600)}));
    EXPECT_FALSE(list->getMember("m_pCDBtnNode")->isVisible());
}

// The number of free refreshes left decides the popup: 2 left gives the free kind, 0 the paid one.
TEST_F(ArenaScreensTest, RefreshOpensTheFreeOrThePaidKind) {
    PvpMatchList* list = open<PvpMatchList>();
    ASSERT_NE(list, nullptr);
    struct Case {
        uint32_t freeLeft;
        int kind;
    };
    for (const Case& c : {Case{2, PvpHintLayer::kFreeRefresh}, Case{0, PvpHintLayer::kPaidRefresh}}) {
        ASSERT_TRUE(deliver(loopservers::matchRefreshCountCommand(c.freeLeft, 0, 20)));
        ASSERT_TRUE(press(list, PvpMatchList::kRefreshTag));
        ASSERT_NE(hint(), nullptr);
        EXPECT_EQ(hint()->getKind(), c.kind) << c.freeLeft;
        // Closed before the next case, since hint() gives the first popup it finds and would show
        // the old one again.
        closeHint();
    }
}

// The whole arena challenge on the screen itself: the opponent's team is asked for on opening
// (2188), shown on the reply, the fight asked for by the button (2191), and the battle (2190) only
// after the server's start notification.
TEST_F(ArenaScreensTest, ChallengeInArenaModeAsksForTheTeamShowsItAndFights) {
    open<PvpMatchList>();
    ASSERT_TRUE(deliver(loopservers::matchPlayerCommand(5, threeOpponents())));
    // The index counts in the sorted list, where 1 is the opponent of rank 15, id 400002. It has
    // to be set before the screen opens, which asks for that opponent's team.
    PvpMatchManager::instance()->setCurrentPlayer(1);
    PvpMatchListBattle* screen = open<PvpMatchListBattle>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->getIsRob());
    EXPECT_EQ(text(screen->getMember("fightBtnLabel")), "开始挑战");
    const std::vector<loopservers::PvpRequest> asked = requests(2188);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].charId, 400002u) << "the opponent at the picked index (sorted)";
    // The team has its heroes at places 1 and 3, so that the place in the team and the place on
    // screen differ.
    loopservers::PvpTeam team;
    team.baseIds[1] = 101;
    team.baseIds[3] = 102;
    team.stars[3] = 4;
    team.fightPoint = 47000;
    ASSERT_TRUE(deliver(loopservers::matchPlayerInfoCommand(400002, "甘兴霸", 15, 44, team)));
    EXPECT_EQ(text(screen->getMember("enemyLabel")), "甘兴霸");
    EXPECT_EQ(text(screen->getMember("enemyPaiMing")), "第15名");
    EXPECT_EQ(text(screen->getMember("enemyLevelLabel")), "Lv.44");
    EXPECT_EQ(text(screen->getMember("enemybattleLabel")), "47000");
    EXPECT_TRUE(screen->getMember("pvpRankNode")->isVisible());
    EXPECT_FALSE(screen->getMember("robTipNode")->isVisible());
    // getEnemyHead goes by the place in the team: the empty place 0 has no head at all.
    EXPECT_EQ(screen->getEnemyHead(0), nullptr);
    ASSERT_NE(screen->getEnemyHead(1), nullptr);
    ASSERT_NE(screen->getEnemyHead(3), nullptr);
    // On screen the heads close up: the hero of place 1 stands at enemyS0, that of place 3 at
    // enemyS1.
    EXPECT_EQ(screen->getEnemyHead(1)->getPosition(), screen->getMember("enemyS0")->getPosition());
    EXPECT_EQ(screen->getEnemyHead(3)->getPosition(), screen->getMember("enemyS1")->getPosition());
    ASSERT_TRUE(press(screen, PvpMatchListBattle::kFightTag));
    const std::vector<loopservers::PvpRequest> fights = requests(2191);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].charId, 400002u);
    EXPECT_EQ(fights[0].flag, 0);
    // The server's start notification plays the interlude and asks for the battle.
    ASSERT_TRUE(deliver(loopservers::serverNotifyCommand(9, 400002, 0)));
    // The interlude runs on the director's clock, the request on the network, so frames are
    // advanced first and the connection is pumped after.
    advance(0.5f);
    ASSERT_TRUE(pumpUntil([&] { return !sent(2190).empty(); }, 5000));
    // Three more seconds and another pump give a second request the time to appear, so that the
    // count of 1 means something.
    advance(3.0f);
    pumpFor(100);
    EXPECT_EQ(sent(2190).size(), 1u) << "one battle request";
}

// The list was never opened here and no reply came, so the store is empty and the picked index
// names nobody. The button is there and can be pressed, but neither the team nor a fight is asked
// for.
TEST_F(ArenaScreensTest, ChallengeWithoutOpponentsSendsNothing) {
    PvpMatchListBattle* screen = open<PvpMatchListBattle>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, PvpMatchListBattle::kFightTag));
    EXPECT_TRUE(requests(2188).empty());
    EXPECT_TRUE(requests(2191).empty());
}

// Opponents are in the store, so an arena challenge would be possible; the rob target alone
// decides the mode. The screen then sends 2226 on opening in place of 2188, and the button sends
// 2228.
TEST_F(ArenaScreensTest, ARobTargetPutsTheScreenInRobModeWhateverOpenedIt) {
    open<PvpMatchList>();
    ASSERT_TRUE(deliver(loopservers::matchPlayerCommand(5, threeOpponents())));
    getRobData()->setTarCharId(500001);
    // Power above 0 is needed for the rob to be sent; with 0 a popup opens instead, as a later
    // test checks.
    getRobData()->setPower(3);
    PvpMatchListBattle* screen = open<PvpMatchListBattle>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getIsRob());
    EXPECT_EQ(text(screen->getMember("fightBtnLabel")), "开始抢夺");
    flush();
    EXPECT_EQ(sent(2226).size(), 1u);
    EXPECT_TRUE(requests(2188).empty());
    ASSERT_TRUE(press(screen, PvpMatchListBattle::kFightTag));
    flush();
    ASSERT_EQ(sent(2228).size(), 1u);
    EXPECT_FALSE(screen->getMember("_sameArmy")->isVisible());
}

// The target is looked up among the cities of the rob data: the city with its id says whether it
// is of the same guild. If so, the button opens a warning panel and sends no rob, even with power
// at hand.
TEST_F(ArenaScreensTest, ARobTargetOfTheOwnGuildOnlyWarns) {
    Cmd::stRetRobCityInfo info{};
    // Put at index 2 and not 0, so the target has to be found by its id.
    info.cities[2].charId = 500001;
    info.cities[2].sameGuild = 1;
    getRobData()->setRobCityInfo(info);
    getRobData()->setTarCharId(500001);
    getRobData()->setPower(3);
    PvpMatchListBattle* screen = open<PvpMatchListBattle>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getMember("_sameArmy")->isVisible());
    ASSERT_TRUE(press(screen, PvpMatchListBattle::kFightTag));
    EXPECT_NE(GuiManager::instance()->getPanel("SameArmyWarnning"), nullptr);
    flush();
    EXPECT_TRUE(sent(2228).empty());
    // This panel and the city data aren't among what TearDown removes, so the test clears them
    // itself.
    GuiManager::instance()->removePanel("SameArmyWarnning");
    getRobData()->setRobCityInfo(Cmd::stRetRobCityInfo{});
}

// The power item is the leading number of settings row 1007, read as an id:
// one past 32 bits names no item instead of wrapping onto the held 3301.
TEST_F(ArenaScreensTest, RobModeWithoutPowerOpensTheRobPopupByThePowerItemsInTheBag) {
    // The one item the cases put in the bag. It needs its row in the item table.
    ZovTest::loadTable(tbx::itemlistdata(), R"(datas { tbxid: 3301 type: 1 addMax: 999 })");
    struct Case {
        const char* setting;
        uint32_t items;
        int kind;
    };
    // Kind 4 is expected when the bag holds the item that the setting names, kind 5 when not. The
    // first case has no item, the others hold one of 3301. 4294970597 is 2^32 + 3301: cut to 32
    // bits it would be 3301 and wrongly give 4.
    const Case cases[] = {
        {"3301:1", 0, 5},       {"3301:1", 1, 4},       {" 3301", 1, 4},
        {"-3:1", 1, 5},         {"-1:1", 1, 5},         {"nan", 1, 5},
        {"inf", 1, 5},          {"1e10", 1, 5},         {"2147483648:1", 1, 5},
        {"4294967296:1", 1, 5}, {"4294970597:1", 1, 5}, {"9223372036854775808:1", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ZovTest::loadTable(tbx::globalSettingSata(),
                           std::string("datas { tbxid: 1007 id: 1007 value: \"") + c.setting + "\" }");
        // Empties the bag, as the item of the case before would otherwise still count.
        Package::destroy();
        if (c.items != 0) {
            msg::t_Object item;
            // 90 is the id of this one object, 3301 the row it belongs to. The bag is searched for
            // the second.
            item.set_thisid(90);
            item.set_baseid(3301);
            item.set_num(c.items);
            Package::instance()->updateObject(item);
        }
        // Power 0 is what sends the button to the popup and not to the rob.
        getRobData()->setTarCharId(500001);
        getRobData()->setPower(0);
        PvpMatchListBattle* screen = open<PvpMatchListBattle>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(press(screen, PvpMatchListBattle::kFightTag));
        // The popup is built for the request on the top UI layer.
        RobHintLayer* popup = nullptr;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* hint = dynamic_cast<RobHintLayer*>(child)) {
                popup = hint;
            }
        }
        ASSERT_NE(popup, nullptr) << c.items << " items";
        EXPECT_EQ(popup->getType(), static_cast<unsigned>(c.kind)) << c.items << " items";
        EXPECT_EQ(popup->getCharId(), 500001u);
        // Taken off the layer so that the next case finds its own popup there.
        popup->removeFromParent();
        flush();
        EXPECT_TRUE(sent(2228).empty()) << "no rob without power";
        // The next case then opens a new screen under its own setting.
        removePanels({"PvpMatchListBattle"});
    }
}

// Home, opponent list, challenge screen and fight in the main frame, as the
// player goes: each step sends what it should and the start notification
// leads to one battle request for the picked opponent.
TEST_F(ArenaScreensTest, FromTheHomePanelToTheBattleRequestInTheMainFrame) {
    // The panels run inside the main frame here, because the steps from one to the next are
    // switches of the frame. After each switch the test waits until the frame names the new panel,
    // then takes it from the registry.
    auto* frame = ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    ASSERT_TRUE(frame != nullptr && frame->getMainPanel() != nullptr);
    frame->mainUISwitchToWithName("PvpMain", false);
    ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMain"; }, 1000));
    auto* home = ZovGuiManager::getPanel<PvpMain>();
    ASSERT_TRUE(home != nullptr && home->isRunning());
    // Entering the home panel asks for its data once.
    EXPECT_EQ(requests(2184).size(), 1u);
    ASSERT_TRUE(press(home, PvpMain::kMatchTag));
    ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMatchList"; }, 1000));
    auto* list = ZovGuiManager::getPanel<PvpMatchList>();
    ASSERT_TRUE(list != nullptr && list->isRunning());
    EXPECT_EQ(requests(2186).size(), 1u);
    EXPECT_EQ(requests(2201).size(), 1u);
    ASSERT_TRUE(deliver(loopservers::matchPlayerCommand(5, threeOpponents())));
    // The last row: the lowest rank number, 夏侯惇.
    engine::TableViewCell* cell = list->getTableView()->cellAtIndex(2);
    // Checked before use, as the touch below is passed with this cell.
    ASSERT_NE(cell, nullptr);
    list->touchBegan();
    list->touchMoved();
    // The end point is the origin, so the pick can't come from the position. It follows from the
    // cell, unlike the heads of a report.
    list->touchEnded(cell, engine::Vec2());
    ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMatchListBattle"; }, 1000))
        << "an opponent row is picked even by a touch that moved";
    auto* screen = ZovGuiManager::getPanel<PvpMatchListBattle>();
    ASSERT_TRUE(screen != nullptr && screen->isRunning());
    const std::vector<loopservers::PvpRequest> asked = requests(2188);
    ASSERT_EQ(asked.size(), 1u);
    // Index 2 of the sorted list, rank 9.
    EXPECT_EQ(asked[0].charId, 400001u);
    loopservers::PvpTeam team;
    team.baseIds[0] = 101;
    team.fightPoint = 52000;
    ASSERT_TRUE(deliver(loopservers::matchPlayerInfoCommand(400001, "夏侯惇", 9, 50, team)));
    EXPECT_EQ(text(screen->getMember("enemyLabel")), "夏侯惇");
    ASSERT_TRUE(press(screen, PvpMatchListBattle::kFightTag));
    const std::vector<loopservers::PvpRequest> fights = requests(2191);
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_EQ(fights[0].charId, 400001u);
    EXPECT_EQ(fights[0].flag, 0);
    ASSERT_TRUE(deliver(loopservers::serverNotifyCommand(9, 400001, 0)));
    advance(0.5f);
    ASSERT_TRUE(pumpUntil([&] { return !sent(2190).empty(); }, 5000));
    advance(3.0f);
    pumpFor(100);
    const std::vector<Bytes> battles = sent(2190);
    ASSERT_EQ(battles.size(), 1u) << "one battle request";
    // The loop below reads bytes 10 to 17, so at least 18 must be there.
    ASSERT_GE(battles[0].size(), 18u);
    uint64_t opponent = 0;
    // The id is stored with its lowest byte first, so the loop starts at the highest. 400001 is
    // 0x61A81, stored as 81 1A 06 and five zeros: the value is 0 down to b = 3, then 0x6, 0x61A
    // and 0x61A81.
    for (int b = 7; b >= 0; --b) {
        opponent = opponent << 8 | battles[0][10 + b];
    }
    EXPECT_EQ(opponent, 400001u) << "for the picked opponent";
}

}  // namespace

namespace {

// A finger's touch on an opponent row, as the running scene routes it: the
// list's table takes it (the row itself takes none), and its end picks that
// opponent.
TEST_F(ArenaScreensTest, AFingerOnAnOpponentRowReachesTheListsTable) {
    // Shown in the main frame, so that the list is part of the running scene that is asked for the
    // touch, and the pick can switch the frame.
    auto* frame = ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    ASSERT_TRUE(frame != nullptr && frame->getMainPanel() != nullptr);
    frame->mainUISwitchToWithName("PvpMatchList", true);
    ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMatchList"; }, 1000));
    auto* list = ZovGuiManager::getPanel<PvpMatchList>();
    ASSERT_TRUE(list != nullptr && list->isRunning());
    ASSERT_TRUE(deliver(loopservers::matchPlayerCommand(5, threeOpponents())));
    auto* row = dynamic_cast<PvpMatchListCell*>(list->getRow(2));
    ASSERT_NE(row, nullptr);
    const engine::Node* name = row->getMember("playerName");
    ASSERT_NE(name, nullptr);
    // A point on the row's own label, where a row that took touches would be hit before the table.
    const engine::Vec2 onName = name->getParent()->convertToWorldSpace(name->getPosition());
    engine::Touch* touch = engine::Touch::create(0, onName);
    // Asks the scene which node takes the touch, by the same way a finger's touch is routed.
    engine::Node* taker = engine::Director::getInstance()->getRunningScene()->getTouchedChild(touch);
    ASSERT_EQ(taker, static_cast<engine::Node*>(list->getTableView())) << "the table takes the row's touch";
    // The end is passed to that node directly, with no move between. The table then reports the
    // touched cell to the list, which picks its opponent and switches the frame.
    taker->ccTouchEnded(touch);
    ASSERT_TRUE(pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMatchListBattle"; }, 1000));
    const std::vector<loopservers::PvpRequest> asked = requests(2188);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].charId, 400001u) << "the touched row's opponent";
}

}  // namespace
