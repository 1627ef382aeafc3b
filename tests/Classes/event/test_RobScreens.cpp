// The city-robbing screens in a session against the loopback gateway: the
// main panel, the confirmations, the result with its card flip and the
// reports, built from their layouts in assets/layout over table fixtures.
// The gateway sends the rob commands byte for byte and reads back what the
// panels send; timers run on the director's clock.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "BattleControl.h"
#include "BattleViewServices.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "EventAnimateKinds.h"
#include "EventResultActions.h"
#include "GameScene.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "Package.h"
#include "RobCityCell.h"
#include "RobCmds.h"
#include "RobData.h"
#include "RobFightEnd.h"
#include "RobHintLayer.h"
#include "RobInfoLayer.h"
#include "RobReplies.h"
#include "RobReportCell.h"
#include "RobReportLayer.h"
#include "SameArmyWarnning.h"
#include "SceneMainCharacter.h"
#include "ShellBattleServices.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "TreasureData.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "globalSettingSata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "sounddata.pb.h"
#include "support/TableLoad.h"
#include "vipRight_base.pb.h"
#include "vipRight_funcOn.pb.h"

namespace {

using loopservers::Bytes;

// These ids are written again as text in the settings rows of SetUp, and kPrice as buyPrice in the
// item rows, so a change here needs the same change there.
constexpr uint32_t kScoutItem = 5001;
constexpr uint32_t kHighItem = 5003;
constexpr uint32_t kPursuitItem = 5006;
constexpr uint32_t kRobItem = 5007;
constexpr uint32_t kProtectItem = 5008;
constexpr uint32_t kPrice = 20;

class RobScreensTest : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() {
        setUpSuite(nullptr);
        // Every area's panels (the top-up prompt is the shop's) and the
        // battle's presentation as the shell installs them.
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
        app::installBattleServices();
    }
    static void TearDownTestSuite() {
        // The services were installed after the base suite was set up, so they are taken out
        // before it is torn down.
        BattleControl::setServices(nullptr);
        PropertyRoadTest::TearDownTestSuite();
    }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // The base set-up runs first, then the three data singletons are dropped, so each test
        // starts without the targets, flags and items of the one before.
        RobData::destroy();
        TreasureData::destroy();
        Package::destroy();
        // Row 1005 is the step by which a pursuit grows dearer. The need is 1 + step * (againNum -
        // 1), so with step 2 it is 1, 3 and 5 items for againNum 1, 2 and 3.
        ZovTest::loadWholeTable(tbx::globalSettingSata(), R"(
            datas { tbxid: 1001 id: 1001 value: "5001" }
            datas { tbxid: 1003 id: 1003 value: "5003:1" }
            datas { tbxid: 1005 id: 1005 value: "2" }
            datas { tbxid: 1006 id: 1006 value: "5006" }
            datas { tbxid: 1007 id: 1007 value: "5007" }
            datas { tbxid: 1008 id: 1008 value: "5008" }
        )");
        // Feature 4 opens at VIP 3. The high-scouting test stands on both sides of this level.
        ZovTest::loadWholeTable(tbx::vipRight_funcOn(), R"(datas { tbxid: 4 id: 4 unlockVipLevel: 3 })");
        // The row id is the VIP level plus one: VIP 0 reads row 1 with 2 pursuits, VIP 1 reads row
        // 2 with 999.
        ZovTest::loadWholeTable(tbx::vipRight_base(), R"(
            datas { tbxid: 1 id: 1 runAfterTimes: 2 }
            datas { tbxid: 2 id: 2 runAfterTimes: 999 }
            datas { tbxid: 4 id: 4 runAfterTimes: 5 }
        )");
        std::string items;
        for (uint32_t id : {kScoutItem, kHighItem, kPursuitItem, kRobItem, kProtectItem}) {
            items += "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
                     " type: 1 addMax: 999 buyPrice: 20 }";
        }
        // The type decides the marks drawn on a result card, and the level of a robbed fragment
        // decides the pursuit need: level 4 doubles it, level 3 does not.
        items += R"(
            datas { tbxid: 7101 id: 7101 type: 15 level: 3 itemPic: "f7101.png" }
            datas { tbxid: 7104 id: 7104 type: 12 level: 4 itemPic: "f7104.png" }
            datas { tbxid: 7105 id: 7105 type: 3 level: 1 itemPic: "f7105.png" }
        )";
        ZovTest::loadWholeTable(tbx::itemlistdata(), items);
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 id: 1 frameBig: "q1.png" }
            datas { tbxid: 3 id: 3 frameBig: "q3.png" }
            datas { tbxid: 4 id: 4 frameBig: "q4.png" }
        )");
        ZovTest::loadWholeTable(tbx::sounddata(), R"(
            datas { tbxid: 3 id: 3 filename: "pursue" }
            datas { tbxid: 4 id: 4 filename: "result" }
        )");
        // The %s of 16002 takes the unlock level, giving "VIP3开启".
        ZovTest::loadWholeTable(tbx::errorcode(), R"(
            datas { tbxid: 16002 id: 16002 alertCn: "VIP%s开启" }
            datas { tbxid: 16004 id: 16004 alertCn: "追击次数已用完" }
        )");
        logInRunning();
        // The scene the fixture switched to is running from the next frame.
        advance(2.0f / 64.0f);
        // Set after the login, so whatever it left in VIP level, gold or waiting toasts does not
        // reach the test.
        setVip(0);
        setGold(0);
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        // popups() returns its own vector, so removing a node does not disturb the list being
        // walked.
        for (Panel* popup : popups<Panel>()) {
            popup->removeFromParent();
        }
        // These panels are registered under their names and are removed by name. The hint popups
        // are not registered, which is why the top layer is swept first.
        removePanels({"RobInfoLayer", "RobFightEnd", "SameArmyWarnning", "MakeMoneyTreeTips"});
        PropertyRoadTest::TearDown();
        // The data is dropped last, after the panels that show it are gone.
        RobData::destroy();
        TreasureData::destroy();
        Package::destroy();
    }

    // Runs whole frames of 1/64 s, a step that binary floats hold exactly, so 64 frames make
    // exactly one second. Part frames round up: 2.2 s is 140.8, so 141 frames. The 0.001 keeps a
    // rounding error in the product from adding a frame.
    static void advance(float seconds) {
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    static void setVip(uint32_t level) { SceneMainCharacter::instance()->GetMainData()->vipLevel = level; }
    static void setGold(uint32_t gold) { SceneMainCharacter::instance()->setUserGold(gold); }
    // The object id is derived from the item id, so different items get different stacks and a
    // repeated call for one item names the same stack.
    static void hold(uint32_t itemId, uint32_t count) {
        msg::t_Object item;
        item.set_thisid(itemId * 10);
        item.set_baseid(itemId);
        item.set_num(count);
        Package::instance()->updateObject(item);
    }
    // The accessor shares its name with the namespace rob. Before :: the compiler looks for
    // namespaces and types and passes over functions, so rob::kReqRobLog and rob().getPower() can
    // stand side by side.
    static RobData& rob() { return *getRobData(); }

    // The nodes of that class on the top UI layer, in order.
    template <class T>
    static std::vector<T*> popups() {
        std::vector<T*> found;
        // Without a top UI layer the result is empty, the same as when no such popup is open.
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            for (engine::Node* child : top->getChildren()) {
                if (auto* typed = dynamic_cast<T*>(child)) {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }
    // The newest hint popup, or null when none is open. Popups can stack, so a test that opens a
    // second one without closing the first gets the second here.
    static RobHintLayer* lastHint() {
        const std::vector<RobHintLayer*> shown = popups<RobHintLayer>();
        return shown.empty() ? nullptr : shown.back();
    }

    // The rob requests of that id the gateway has read, after a flush.
    std::vector<loopservers::RobRequest> sent(uint16_t id) {
        // A marker request after everything sent so far.
        const std::vector<uint8_t> marker = rob::composeTreasure(0xfeed);
        // Markers from earlier calls are still in the gateway's list, so the wait is for one more
        // than those. When this marker has been read, the commands sent before it on the same
        // connection have been read too.
        const size_t markers = countOf(rob::kComposeTreasure) + 1;
        CmdHandler::instance()->sendcmd(marker.data(), static_cast<int>(marker.size()));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(_gateway->waitForCommand(rob::kComposeTreasure, 3000, markers));
        std::vector<loopservers::RobRequest> found;
        // The list covers the whole session and is not consumed, so sizes in the tests are running
        // totals: a second scouting gives 2, not 1.
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(loopservers::readRobRequest(r.body));
            }
        }
        return found;
    }
    // Counts what the gateway has read up to now, with no flush. Calling sent() first makes the
    // number complete.
    size_t countOf(uint16_t id) const {
        size_t n = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            n += loopservers::commandId(r.body) == id ? 1 : 0;
        }
        return n;
    }

    RobInfoLayer* openMain() {
        auto* panel = dynamic_cast<RobInfoLayer*>(GuiManager::instance()->createPanel("RobInfoLayer"));
        // The panel is pushed only when it has no parent yet, so one already on screen is not
        // added again. A failed creation returns null, which the tests check.
        if (panel != nullptr && panel->getParent() == nullptr) {
            GuiManager::instance()->pushPanel(panel, false, nullptr);
        }
        return panel;
    }
    // The position is the place on the screen after sorting, not the index in the server's list.
    // Null when the holder is absent or holds no city cell yet.
    static RobCityCell* city(RobInfoLayer* panel, int position) {
        engine::Node* holder = panel->getCityHolder(position);
        return holder != nullptr ? dynamic_cast<RobCityCell*>(holder->getChildByTag(RobInfoLayer::kCellTag))
                                 : nullptr;
    }
    // The error toasts (kind 2) waiting; a missing picture's toasts are of kind 4.
    static std::vector<std::string> toasts() {
        // Reading empties the queue, toasts of other kinds included, so a second call returns what
        // came after the first.
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            if (info.type == notifymanager::Notify2) {
                out.push_back(info.text);
            }
        }
        notifymanager::instance()->clear();
        return out;
    }
    // A null node counts as hidden, so EXPECT_FALSE also passes for a member the layout lacks.
    // EXPECT_TRUE proves both that it exists and that it shows.
    static bool visible(const engine::Node* node) { return node != nullptr && node->isVisible(); }
};

// --- the main panel ----------------------------------------------------------

TEST_F(RobScreensTest, CreationAsksForCitiesThenReportsAndShowsThemWeakestFirstInTheServersOrder) {
    RobInfoLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    const std::vector<loopservers::RobRequest> cities = sent(rob::kReqRobCityInfo);
    const std::vector<loopservers::RobRequest> logs = sent(rob::kReqRobLog);
    ASSERT_EQ(cities.size(), 1u);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(cities[0].ok && cities[0].restZero);
    EXPECT_EQ(cities[0].size, 10u);
    EXPECT_EQ(logs[0].size, 10u);
    // sent() filters by one id and loses the order between two, so the order is read from the
    // gateway's full list.
    std::vector<uint16_t> order;
    for (const loopservers::Received& r : _gateway->gameCommands()) {
        const uint16_t id = loopservers::commandId(r.body);
        if (id == rob::kReqRobCityInfo || id == rob::kReqRobLog) {
            order.push_back(id);
        }
    }
    EXPECT_EQ(order, (std::vector<uint16_t>{rob::kReqRobCityInfo, rob::kReqRobLog}));
    // Until a city list arrives the four places stay hidden and the loading tip stands in for
    // them.
    for (int i = 0; i < RobInfoLayer::kCities; ++i) {
        EXPECT_FALSE(visible(panel->getCityHolder(i))) << i;
    }
    EXPECT_TRUE(visible(panel->getMember("loadDataTip")));

    // Four equal capacities: the server's order.
    ASSERT_TRUE(deliver(loopservers::robCityInfoCommand(
        {{11, "甲", 500, 7101}, {12, "乙", 500, 7101}, {13, "丙", 500, 7101}, {14, "丁", 500, 7101}})));
    for (int i = 0; i < RobInfoLayer::kCities; ++i) {
        ASSERT_NE(city(panel, i), nullptr);
        EXPECT_EQ(city(panel, i)->getCharId(), static_cast<uint64_t>(11 + i)) << i;
        EXPECT_TRUE(visible(panel->getCityHolder(i)));
    }
    EXPECT_FALSE(visible(panel->getMember("loadDataTip")));
    EXPECT_EQ(rob().getRobCityInfo().cities[3].charId, 14u);

    // Weakest first; an empty name keeps the name shown before; equal ones
    // keep their order.
    ASSERT_TRUE(deliver(loopservers::robCityInfoCommand(
        {{21, "", 900, 7101}, {22, "B", 100, 7101}, {23, "C", 400, 7101}, {0, "D", 400, 7101}})));
    // Capacities 900, 100, 400 and 400 sort to 22, 23, 0, 21. The two of 400 keep the server's
    // order, so 23 stands before 0.
    EXPECT_EQ(city(panel, 0)->getCharId(), 22u);
    EXPECT_EQ(city(panel, 1)->getCharId(), 23u);
    EXPECT_EQ(city(panel, 2)->getCharId(), 0u);
    EXPECT_EQ(city(panel, 3)->getCharId(), 21u);
    // City 21 comes without a name and lands in place 3, where 14 with the name "丁" stood. The old
    // text therefore belongs to the place on the screen, not to the player.
    EXPECT_EQ(ui::textOf(city(panel, 3)->getMember("targetName")), "丁") << "an empty name keeps the old one";
    EXPECT_EQ(ui::textOf(city(panel, 0)->getMember("fightPoint")), "100");
    // City 21 was first in the server's list, so the index a cell reports is its place after
    // sorting.
    EXPECT_EQ(city(panel, 3)->getRobCityIndex(), 3);

    // A city without a player ignores taps; another asks for its target.
    city(panel, 2)->chooseCity();
    // A charId of 0 means nobody lives there: the tap sends no request, and the later total of one
    // proves it too.
    EXPECT_TRUE(sent(rob::kReqRobCityPlayer).empty());
    city(panel, 1)->chooseCity();
    const std::vector<loopservers::RobRequest> chosen = sent(rob::kReqRobCityPlayer);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].tarCharId, 23u);
    // A tap also records the target and the place in the shared data. The guild-mate warning takes
    // its target from there.
    EXPECT_EQ(rob().getTarCharId(), 23u);
    EXPECT_EQ(rob().getClickIndex(), 1);
}

TEST_F(RobScreensTest, CountdownsTickOnceASecondAndStopAtZero) {
    // Protected before the panel exists: its own countdown starts at 0.
    ASSERT_TRUE(deliver(loopservers::robCityTimeCommand(3600)));
    // The arguments are the maximum, the current power and the seconds of the power countdown,
    // read here as "7/10" with 2 seconds to go.
    ASSERT_TRUE(deliver(loopservers::robCityBattleDataCommand(10, 7, 2)));
    RobInfoLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ui::textOf(panel->getMember("tiliNumLabel")), "7/10");
    EXPECT_FALSE(visible(panel->getMember("protectButton"))) << "hidden until the first tick";
    advance(1.0f);
    EXPECT_EQ(panel->getFreeSecs(), 1u);
    EXPECT_TRUE(visible(panel->getMember("timeLabel")));
    EXPECT_EQ(ui::textOf(panel->getMember("timeLabel")), "00:00:01");
    // The panel's own protection countdown is 0 although the shared data says protected, so the
    // openProtect mark shows and the remaining time does not.
    EXPECT_TRUE(visible(panel->getMember("protectButton"))) << "created while protected";
    EXPECT_TRUE(visible(panel->getMember("openProtect")));
    EXPECT_FALSE(visible(panel->getMember("protectTime")));
    panel->showProtectHint();
    EXPECT_EQ(lastHint(), nullptr) << "protected: the button does nothing";

    advance(1.0f);
    EXPECT_EQ(panel->getFreeSecs(), 0u);
    EXPECT_FALSE(visible(panel->getMember("timeLabel")));
    EXPECT_EQ(ui::textOf(panel->getMember("timeLabel")), "--:--");
    // One tick more with the countdown already at 0. It has to stay there, as a further
    // subtraction would leave the range.
    advance(1.0f);
    EXPECT_EQ(panel->getFreeSecs(), 0u) << "never below 0";
    EXPECT_EQ(ui::textOf(panel->getMember("tiliNumLabel")), "7/10") << "the client adds no power";

    // At the maximum the power countdown hides whatever the seconds say.
    ASSERT_TRUE(deliver(loopservers::robCityBattleDataCommand(10, 10, 500)));
    advance(1.0f);
    // The seconds go on counting, 500 to 499, while the label is hidden, so full power affects the
    // display and not the countdown.
    EXPECT_EQ(panel->getFreeSecs(), 499u);
    EXPECT_FALSE(visible(panel->getMember("timeLabel")));

    // 2232 sets the protection countdown.
    ASSERT_TRUE(deliver(loopservers::robCityTimeCommand(5)));
    advance(1.0f);
    EXPECT_EQ(ui::textOf(panel->getMember("protectTime")), "00:00:04");
    EXPECT_TRUE(visible(panel->getMember("protectTime")));
    EXPECT_TRUE(visible(panel->getMember("protectLabel")));
    EXPECT_FALSE(visible(panel->getMember("protectButton")));
    // Four seconds were left and five ticks run, so the last one meets a countdown that has
    // already ended.
    advance(5.0f);
    EXPECT_EQ(panel->getProtectSecs(), 0u);
    EXPECT_TRUE(visible(panel->getMember("protectButton")));
}

TEST_F(RobScreensTest, ScoutingAsksFirstOrSendsAtOnceWithItsFlagOn) {
    RobInfoLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    hold(kScoutItem, 2);
    // Called by hand because the items were put into the package after the panel was built.
    panel->updateItemInfo();
    EXPECT_TRUE(visible(panel->getMember("normalFindTip")));
    EXPECT_EQ(ui::textOf(panel->getMember("normalFindTipLabel")), "2");
    EXPECT_FALSE(visible(panel->getMember("highFindTip"))) << "VIP below the unlock level";

    panel->pressButton(RobInfoLayer::kNormalScout);
    RobHintLayer* popup = lastHint();
    ASSERT_NE(popup, nullptr);
    // Normal scouting has two kinds: 0 pays with the scout item and 1 with gold. Two items are
    // held, so the popup is of kind 0.
    EXPECT_EQ(popup->getType(), 0u);
    EXPECT_EQ(popup->getZOrder(), RobHintLayer::kZOrder);
    // Pressing the button asks and sends nothing. Closing the popup sends nothing either, as the
    // single request counted further down shows.
    EXPECT_TRUE(sent(rob::kRobCityNormalRefresh).empty());
    popup->clickClose(nullptr, 0);
    EXPECT_EQ(lastHint(), nullptr);

    rob().setRobHintSkip(0, true);
    panel->pressButton(RobInfoLayer::kNormalScout);
    EXPECT_EQ(lastHint(), nullptr) << "skipped: no popup";
    const std::vector<loopservers::RobRequest> scouts = sent(rob::kRobCityNormalRefresh);
    ASSERT_EQ(scouts.size(), 1u);
    EXPECT_EQ(scouts[0].useGold, 0);

    // Gold kind skipped without gold: the not-enough-gold popup, nothing sent.
    Package::destroy();
    // With the package empty the same button picks kind 1. Its flag is separate from that of kind
    // 0, so it has to be set as well for the popup to be skipped.
    rob().setRobHintSkip(1, true);
    panel->pressButton(RobInfoLayer::kNormalScout);
    Panel* prompt = nullptr;
    for (Panel* shown : popups<Panel>()) {
        // Other panels may lie on the top layer too, so the prompt is found by its type name.
        prompt = shown->getTypeName() == "gachaHintCash" ? shown : prompt;
    }
    ASSERT_NE(prompt, nullptr);
    prompt->removeFromParent();
    // The one request is the earlier scouting with an item. The attempt without gold added none.
    EXPECT_EQ(sent(rob::kRobCityNormalRefresh).size(), 1u);
    // Exactly the price is enough.
    setGold(kPrice);
    panel->pressButton(RobInfoLayer::kNormalScout);
    ASSERT_EQ(sent(rob::kRobCityNormalRefresh).size(), 2u);
    EXPECT_EQ(sent(rob::kRobCityNormalRefresh)[1].useGold, 1);
}

TEST_F(RobScreensTest, HighScoutingNeedsTheVipLevelAndScoutsLeft) {
    RobInfoLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    // One level below the unlock: the toast names the level needed and no popup opens.
    setVip(2);
    panel->pressButton(RobInfoLayer::kHighScout);
    const std::vector<std::string> shown = toasts();
    EXPECT_EQ(shown, (std::vector<std::string>{"VIP3开启"}));
    EXPECT_EQ(lastHint(), nullptr);

    setVip(3);
    // The counter holds the scouts left today. At 0 the tips panel opens inside the main panel, in
    // place of a confirmation.
    rob().setRefreshCounter(0);
    panel->pressButton(RobInfoLayer::kHighScout);
    Panel* tips = GuiManager::instance()->getPanel("MakeMoneyTreeTips");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getParent(), panel);
    EXPECT_EQ(lastHint(), nullptr);

    // With the level reached, two scouts left and no item held, the choice falls to the gold page.
    // Its limit line repeats the counter and its price comes from the item table.
    rob().setRefreshCounter(2);
    panel->pressButton(RobInfoLayer::kHighScout);
    RobHintLayer* popup = lastHint();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getType(), 12u) << "no high-scout item: the gold page";
    engine::Node* page = popup->getPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ui::textOf(page->getChildByTag(RobHintLayer::kLimitTag)), "（今日还可进行 2 次高级侦查）");
    EXPECT_EQ(ui::textOf(page->getChildByTag(RobHintLayer::kPriceTag)), "20");
    EXPECT_EQ(popup->getKindItemId(12), kHighItem) << "the leading number of \"5003:1\"";
}

TEST_F(RobScreensTest, TheNewFeatureMarkIsClearedOnTheFirstEntryOnly) {
    // Feature 4 is set to 0, its new state. The states are read back as a list that starts at 0,
    // so the same feature is element 3 below.
    gamedata::instance()->updateFunEffectState(4, 0);
    RobInfoLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    // Called for its flush and not for its result: after it the gateway has read the message that
    // the entry sent.
    sent(rob::kReqRobLog);
    ASSERT_EQ(_gateway->protoMessages("newmassive.UnderCoverNew").size(), 1u);
    EXPECT_EQ(gamedata::instance()->getFunEffectState()[3], 2u);
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "RobInfoLayer");
    // Leaving and entering again runs the same entry code. The state is now 2, so no second
    // message goes out.
    panel->onExit();
    panel->onEnter();
    sent(rob::kReqRobLog);
    EXPECT_EQ(_gateway->protoMessages("newmassive.UnderCoverNew").size(), 1u);
}

// --- the confirmations ---------------------------------------------------------

TEST_F(RobScreensTest, TheSkipTickIsKeptOnlyWhenTheActionIsConfirmed) {
    hold(kScoutItem, 1);
    // Before and after are the stored flag, ticks the taps on the box. Turning the box on is
    // stored when the action is confirmed. The fourth row starts on, is tapped twice and closed,
    // and ends off: the untick already cleared the flag, and the tick put back was never
    // confirmed.
    struct Case {
        int ticks;
        bool confirm;
        bool before;
        bool after;
    } cases[] = {{1, false, false, false},
                 {1, true, false, true},
                 {2, true, false, false},
                 {2, false, true, false},
                 {0, false, true, true}};
    for (const Case& c : cases) {
        rob().setRobHintSkip(0, c.before);
        RobHintLayer* popup = RobHintLayer::showRobHintLayer(0, 0);
        ASSERT_NE(popup, nullptr);
        for (int i = 0; i < c.ticks; ++i) {
            popup->checkEventCallBack(nullptr, 0);
        }
        // An odd number of taps shows the opposite of the flag the popup started with, an even
        // number shows the same.
        EXPECT_EQ(visible(popup->getPage()->getChildByTag(RobHintLayer::kTickTag)),
                  c.ticks % 2 == 1 ? !c.before : c.before);
        if (c.confirm) {
            popup->normalFindCall(nullptr, 0);
        } else {
            popup->clickClose(nullptr, 0);
        }
        EXPECT_EQ(rob().getRobHintSkip(0), c.after) << c.ticks << " ticks, confirm " << c.confirm;
        // Both ways out close the popup, so each row starts with none open.
        EXPECT_EQ(lastHint(), nullptr);
    }
    // Kept: the next scouting runs without a popup.
    rob().setRobHintSkip(0, false);
    RobHintLayer* popup = RobHintLayer::showRobHintLayer(0, 0);
    popup->checkEventCallBack(nullptr, 0);
    popup->normalFindCall(nullptr, 0);
    RobInfoLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    // The confirmations above have sent scouting requests of their own, so the check is for one
    // more than before and not for a fixed total.
    const size_t before = sent(rob::kRobCityNormalRefresh).size();
    panel->normalRobCall();
    EXPECT_EQ(lastHint(), nullptr);
    EXPECT_EQ(sent(rob::kRobCityNormalRefresh).size(), before + 1);
}

TEST_F(RobScreensTest, EachPopupIsItsOwnAndKnowsOnlyKindsZeroToTwelve) {
    // The first argument is the kind, the second the player the action is aimed at.
    RobHintLayer* first = RobHintLayer::showRobHintLayer(9, 0);
    RobHintLayer* second = RobHintLayer::showRobHintLayer(4, 77);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "a second request builds a second popup";
    EXPECT_EQ(first->getType(), 9u) << "the first keeps its kind";
    EXPECT_EQ(second->getCharId(), 77u);
    // A lookup by name cannot find these popups, so the tests reach them through the top UI layer.
    EXPECT_EQ(GuiManager::instance()->getPanel("RobHintLayer"), nullptr) << "never registered as open";
    // A direct call with an unknown kind still builds a popup, but without a page and with each
    // page of the layout hidden.
    RobHintLayer* unknown = RobHintLayer::showRobHintLayer(-1, 5);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getPage(), nullptr);
    for (engine::Node* page : unknown->getMember("bkgNode")->getChildren()) {
        EXPECT_FALSE(page->isVisible()) << page->getTag();
    }
    // The notices show item 0 in their head.
    for (int kind : {2, 3, 6}) {
        RobHintLayer* notice = RobHintLayer::showRobHintLayer(kind, 0);
        EXPECT_EQ(notice->getKindItemId(kind), 0u);
        EXPECT_TRUE(visible(notice->getPage()));
    }
}

TEST_F(RobScreensTest, PursuitPagesCountTheNeedAndTheLimit) {
    setGold(0);
    // againNum 3, step 2: need 5; 7 held: the gold total is 0 and enough.
    rob().setAgainNum(3);
    hold(kPursuitItem, 7);
    // The need is 1 + 2 * (3 - 1) = 5. Seven are held, so nothing has to be bought, and a gold
    // balance of 0 counts as enough.
    RobHintLayer* gold = RobHintLayer::showRobHintLayer(8, 40);
    engine::Node* page = gold->getPage();
    EXPECT_EQ(ui::textOf(page->getChildByTag(RobHintLayer::kGoldTotalTag)), "0");
    EXPECT_TRUE(gold->isGoldEnough());
    EXPECT_EQ(ui::textOf(page->getChildByTag(RobHintLayer::kLimitTag)), "当前还可追击 0 次")
        << "limit 2 + 1 - 3";

    // 3 held, need 5 doubled by an orange fragment: 7 to buy at 20.
    Package::destroy();
    hold(kPursuitItem, 3);
    // Level 4 doubles the need from 5 to 10. Three are held, so seven are missing: 7 * 20 = 140.
    rob().setRobAgainItemLevel(4);
    RobHintLayer* doubled = RobHintLayer::showRobHintLayer(8, 40);
    // The need is computed from the shared data and not from a popup, so it follows each change of
    // againNum and item level.
    EXPECT_EQ(RobHintLayer::pursuitNeed(), 10);
    EXPECT_EQ(ui::textOf(doubled->getPage()->getChildByTag(RobHintLayer::kGoldTotalTag)), "140");
    EXPECT_FALSE(doubled->isGoldEnough());
    // A pursuit that cannot be paid changes the text of its button and disables it.
    EXPECT_EQ(ui::textOf(doubled->getMember("fightAgainLabel")), "钻石不足");
    EXPECT_FALSE(dynamic_cast<engine::ControlButton*>(doubled->getMember("fightAgainBtn"))->isEnabled());

    // With againNum 0 the need would be 1 - step: it reads 0.
    rob().setAgainNum(0);
    rob().setRobAgainItemLevel(0);
    // 1 + 2 * (0 - 1) = -1, held at 0 so that no negative number of items is asked for.
    EXPECT_EQ(RobHintLayer::pursuitNeed(), 0);

    // VIP 1: no limit shown, but 999 is still compared.
    setVip(1);
    rob().setAgainNum(2);
    RobHintLayer* items = RobHintLayer::showRobHintLayer(7, 40);
    EXPECT_FALSE(visible(items->getPage()->getChildByTag(RobHintLayer::kLimitTag)));
    // againNum 2 and the level back at 0: 1 + 2 * 1 = 3, just what is held.
    EXPECT_EQ(ui::textOf(items->getPage()->getChildByTag(RobHintLayer::kNeedTag)), "3个");
    items->fightAgainCallBack(nullptr, 0);
    ASSERT_EQ(sent(rob::kRobCityContinue).size(), 1u);
    EXPECT_EQ(sent(rob::kRobCityContinue)[0].tarCharId, 40u);
    EXPECT_EQ(sent(rob::kRobCityContinue)[0].useGold, 0);
    EXPECT_EQ(pending(MessageInfo::Rob_City_Continue), 1u);
    // 999 + 1 - 1000 = 0 pursuits left. The toast appears and the total of requests stays at 1.
    rob().setAgainNum(1000);
    RobHintLayer* over = RobHintLayer::showRobHintLayer(7, 40);
    over->fightAgainCallBack(nullptr, 0);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"追击次数已用完"}));
    EXPECT_EQ(sent(rob::kRobCityContinue).size(), 1u);
    EXPECT_EQ(over->getParent(), nullptr) << "the item page closes";

    // The same refusal on the gold page: one toast again, but this page does not close itself.
    RobHintLayer* overGold = RobHintLayer::showRobHintLayer(8, 40);
    overGold->goldAgainCallBack(nullptr, 0);
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_NE(overGold->getParent(), nullptr) << "the gold page stays";
}

TEST_F(RobScreensTest, GoldPagesWithoutGoldOpenTheTopUpPromptAndSendNothing) {
    // One below the price of a single item. Kinds 1, 5, 10 and 12 cost 20, and kind 8 costs three
    // items, 60, as no pursuit item is held.
    setGold(kPrice - 1);
    rob().setAgainNum(2);  // a pursuit needs 3
    for (int kind : {1, 5, 8, 10, 12}) {
        RobHintLayer* popup = RobHintLayer::showRobHintLayer(kind, 9);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->isGoldEnough()) << kind;
        // Each gold page has its own confirm function. The default branch is kind 12, so a kind
        // added to the list above needs its own case.
        switch (kind) {
            case 1:
                popup->goldFindCallBack(nullptr, 0);
                break;
            case 5:
                popup->goldRobCallback(nullptr, 0);
                break;
            case 8:
                popup->goldAgainCallBack(nullptr, 0);
                break;
            case 10:
                popup->goldProtectCallBack(nullptr, 0);
                break;
            default:
                popup->GoldhighFindCallBack(nullptr, 0);
                break;
        }
        EXPECT_EQ(popup->getParent(), nullptr) << kind;
        const std::vector<Panel*> shown = popups<Panel>();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back()->getTypeName(), "gachaHintCash") << kind;
        EXPECT_EQ(shown.back()->getZOrder(), RobHintLayer::kZOrder);
        // The prompt is removed in each round, so the one found in the next round belongs to the
        // next kind.
        shown.back()->removeFromParent();
    }
    for (uint16_t id : {rob::kRobCityNormalRefresh, rob::kCheckRobCityBattle, rob::kRobCityContinue,
                        rob::kRobCityFreeWar, rob::kRobCityImportantRefresh}) {
        EXPECT_TRUE(sent(id).empty()) << id;
    }
    // With the gold the item and gold confirmations send their requests.
    setGold(kPrice);
    // The balance stays at 20 after this confirmation, because sending does not deduct the gold on
    // the client. That is why kind 5 below can still be paid.
    RobHintLayer::showRobHintLayer(10, 0)->goldProtectCallBack(nullptr, 0);
    RobHintLayer::showRobHintLayer(9, 0)->protectCallBack(nullptr, 0);
    RobHintLayer::showRobHintLayer(4, 31)->itemRobCallBack(nullptr, 0);
    RobHintLayer::showRobHintLayer(5, 32)->goldRobCallback(nullptr, 0);
    const std::vector<loopservers::RobRequest> protect = sent(rob::kRobCityFreeWar);
    ASSERT_EQ(protect.size(), 2u);
    EXPECT_EQ(protect[0].useGold, 1);
    EXPECT_EQ(protect[1].useGold, 0);
    // The single request to add an attempt comes from kind 4, which pays with the item. Kind 5
    // sends none and carries the gold in the goldFight flag of its check.
    ASSERT_EQ(sent(rob::kAddBattleNum).size(), 1u);
    EXPECT_EQ(sent(rob::kAddBattleNum)[0].useGold, 0);
    const std::vector<loopservers::RobRequest> checks = sent(rob::kCheckRobCityBattle);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].tarCharId, 31u);
    EXPECT_EQ(checks[0].goldFight, 0);
    EXPECT_EQ(checks[1].tarCharId, 32u);
    EXPECT_EQ(checks[1].goldFight, 1);
    EXPECT_TRUE(popups<RobHintLayer>().empty());
}

TEST_F(RobScreensTest, AServerNoticeOfKindSixGoesOnIntoTheRobWithTheRepliesFlags) {
    // A pursuit paid with gold: the transition's end sends 2231 with gold.
    ASSERT_TRUE(deliver(loopservers::checkRobCityBattleCommand(601, 6, 1, 1)));
    RobHintLayer* popup = lastHint();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getType(), 6u);
    // Both flags of the reply are kept on the popup, because the request that follows depends on
    // them: the first makes it a pursuit, the second pays with gold.
    EXPECT_TRUE(popup->getFightAgain());
    EXPECT_TRUE(popup->getGoldFight());
    popup->cancleProtectCallBack(nullptr, 0);
    EXPECT_EQ(lastHint(), nullptr);
    // The request leaves when the transition ends and not when the popup closes, so the clock has
    // to run first.
    advance(3.0f);
    const std::vector<loopservers::RobRequest> pursued = sent(rob::kRobCityContinue);
    ASSERT_EQ(pursued.size(), 1u);
    EXPECT_EQ(pursued[0].tarCharId, 601u);
    EXPECT_EQ(pursued[0].useGold, 1);
    // A kind with no page opens no popup: an empty one would take every touch.
    ASSERT_TRUE(deliver(loopservers::checkRobCityBattleCommand(602, 40, 0, 0)));
    // A server reply with an unknown kind is stopped before a popup is built, unlike the direct
    // call with -1, which yields one without a page.
    EXPECT_EQ(lastHint(), nullptr);
}

TEST_F(RobScreensTest, TheGuildMateWarningGoesOnWithPowerOrOffersAnAttempt) {
    // The warning has no target of its own and reads it from the shared data when its button is
    // pressed.
    rob().setTarCharId(700);
    auto* warning =
        dynamic_cast<SameArmyWarnning*>(GuiManager::instance()->getOrCreatePanel("SameArmyWarnning"));
    ASSERT_NE(warning, nullptr);
    GuiManager::instance()->pushPanel(warning, false, nullptr);
    rob().setPower(1);
    warning->pressButton(SameArmyWarnning::kContinue);
    const std::vector<loopservers::RobRequest> checks = sent(rob::kCheckRobCityBattle);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].tarCharId, 700u);
    EXPECT_EQ(checks[0].goldFight, 0);
    EXPECT_EQ(lastHint(), nullptr);
    // Without power an attempt has to be bought: kind 5 for gold when no rob item is held, kind 4
    // when there is one.
    rob().setPower(0);
    warning->pressButton(SameArmyWarnning::kContinue);
    ASSERT_NE(lastHint(), nullptr);
    EXPECT_EQ(lastHint()->getType(), 5u);
    EXPECT_EQ(lastHint()->getCharId(), 700u);
    hold(kRobItem, 1);
    warning->pressButton(SameArmyWarnning::kContinue);
    // The popup of kind 5 is still open beneath. lastHint() returns the newer one.
    EXPECT_EQ(lastHint()->getType(), 4u);
    EXPECT_NE(warning->getParent(), nullptr) << "the warning stays open";
    warning->pressButton(SameArmyWarnning::kClose);
    EXPECT_EQ(warning->getParent(), nullptr);
}

// --- the result ------------------------------------------------------------------

class RobResultTest : public RobScreensTest {
  protected:
    // The action the handler makes of a won 2230, shown as the battle's
    // action queue shows a won 1032 (its routing is the battle's tests').
    RobFightEnd* result(uint8_t canRobAgain, std::vector<uint32_t> againItems, uint32_t robItem = 7101) {
        // Filled as for a won rob: one reward for the card the player turns, three for the others.
        // 7105 has a count of 0 on purpose, to see its number hidden.
        std::unique_ptr<stRobReward> r = stRobReward::create();
        r->isWin = 1;
        r->canRobAgain = canRobAgain;
        r->robItemId = robItem;
        r->cardItemId = 7101;
        r->cardItemNum = 2;
        const uint32_t others[3][2] = {{7104, 1}, {7105, 0}, {kScoutItem, 3}};
        for (int i = 0; i < 3; ++i) {
            r->otherItemIds[i] = others[i][0];
            r->otherItemNums[i] = others[i][1];
        }
        r->tarCharId = 88;
        r->againItems = std::move(againItems);
        // The result is shown through the installed services and then looked up by name. The
        // return value is null when no such panel was opened, so callers check it first.
        BattleControl::services().showRobReward(*r);
        return dynamic_cast<RobFightEnd*>(GuiManager::instance()->getPanel("RobFightEnd"));
    }
    // A touch at the middle of the card's "itemLevel" (autoreleased).
    static engine::Touch* touchOn(OpenCardAnimate* card) {
        // The middle of the frame is converted to world coordinates, so the touch hits wherever
        // the layout or a running animation has put the card.
        engine::Node* frame = card->getMember("itemLevel");
        const engine::Size size = frame->getContentSize();
        return engine::Touch::create(
            0, frame->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
};

TEST_F(RobResultTest, OneCardFlipsOnceUnlockedAndTheOthersShowTheirRewardsAfter) {
    RobFightEnd* end = result(1, {7101, 7101, 7101, 7101, 7101, 7101, 7101});
    ASSERT_NE(end, nullptr);
    for (int i = 0; i < RobFightEnd::kCards; ++i) {
        ASSERT_NE(end->getCard(i), nullptr) << i;
    }
    // The level of the robbed item, 7101 at level 3, goes into the shared data, where the pursuit
    // need reads it.
    EXPECT_EQ(rob().getRobAgainItemLevel(), 3u);
    EXPECT_TRUE(end->isEventLocked());
    // A touch during the opening animation is refused and leaves the choice at -1, so it does not
    // use up the one card allowed.
    EXPECT_FALSE(end->ccTouchBegan(touchOn(end->getCard(1)))) << "before firstArrow";
    EXPECT_EQ(end->getSelectIndex(), -1);

    advance(2.5f);
    EXPECT_FALSE(end->isEventLocked());
    for (int i = 0; i < RobFightEnd::kCards; ++i) {
        EXPECT_TRUE(end->getCard(i)->isVisible()) << i;
    }
    EXPECT_TRUE(end->ccTouchBegan(touchOn(end->getCard(1))));
    EXPECT_EQ(end->getSelectIndex(), 1);
    EXPECT_FALSE(end->ccTouchBegan(touchOn(end->getCard(2)))) << "one card per opening";
    EXPECT_EQ(end->getSelectIndex(), 1);
    // The turned card takes the player's reward whichever card it is. The others take the
    // remaining three from left to right, skipping the chosen one: cards 0, 2 and 3 get 7104, 7105
    // and 5001.
    EXPECT_EQ(end->getCard(1)->getItemId(), 7101u);
    EXPECT_EQ(end->getCard(0)->getItemId(), 7104u);
    EXPECT_EQ(end->getCard(2)->getItemId(), 7105u);
    EXPECT_EQ(end->getCard(3)->getItemId(), kScoutItem);

    // myselect 0.5 s + 1.0 s, then unselect 0.5 s: the others drawn, the
    // pursuit list shown.
    EXPECT_FALSE(visible(end->getMember("robAgainLayer")));
    // 0.5 + 1.0 + 0.5 = 2.0 s of animation, with 0.2 s to spare.
    advance(2.2f);
    EXPECT_EQ(ui::textOf(end->getCard(1)->getMember("itemNum")), "2");
    EXPECT_EQ(ui::textOf(end->getCard(0)->getMember("itemNum")), "1");
    EXPECT_FALSE(visible(end->getCard(2)->getMember("itemNum"))) << "a count of 0 hides";
    EXPECT_TRUE(visible(end->getCard(0)->getMember("iconTip"))) << "type 12";
    EXPECT_FALSE(visible(end->getCard(1)->getMember("iconTip")));
    EXPECT_TRUE(visible(end->getCard(0)->getMember("lieWenIcon"))) << "type 12 cracks";
    EXPECT_TRUE(visible(end->getCard(1)->getMember("lieWenIcon"))) << "type 15 cracks";
    EXPECT_FALSE(visible(end->getCard(2)->getMember("lieWenIcon"))) << "type 3: no crack art";
    EXPECT_TRUE(visible(end->getMember("robAgainLayer")));
    EXPECT_FALSE(visible(end->getMember("noRobTipLayer")));

    // Five of seven pursuit items, laid out from the middle.
    engine::Node* list = end->getMember("robAgainLayer");
    int shown = 0;
    for (int slot = 1; slot <= RobFightEnd::kAgainSlots; ++slot) {
        // The slots carry the tags 1 to kAgainSlots and stay in the layout. Whether a slot is used
        // shows in its head alone.
        engine::Node* head = list->getChildByTag(slot)->getChildByTag(RobFightEnd::kHeadTag);
        shown += visible(head) ? 1 : 0;
    }
    EXPECT_EQ(shown, 5);
    // The width is 85 * 7 - 10 = 585, half of it rounded down is 292, so the start is 300 - 292 +
    // 37.5 = 45.5, cut to 45. All seven items count for the centring although five are drawn. Slot
    // 5 stands at 45 + 340 = 385.
    const float start = std::trunc(600.0f * 0.5f - std::floor((85.0f * 7 - 10.0f) / 2.0f) + 37.5f);
    EXPECT_FLOAT_EQ(list->getChildByTag(1)->getPosition().x, start);
    EXPECT_FLOAT_EQ(list->getChildByTag(5)->getPosition().x, start + 85.0f * 4);
}

TEST_F(RobResultTest, ThePursueButtonOpensTheItemOrGoldPageByTheNeed) {
    // againNum 0 in the result: the rob state counts 1; step 2: need 1.
    struct Case {
        // The need is 1, or 2 with the level 4 fragment 7104. The item page opens when more is
        // held than needed: 2 over 1 and 3 over 2. Holding exactly the need, 1 over 1, leads to
        // the gold page, and so does 1 against 2.
        uint32_t held;
        uint32_t robItem;
        unsigned kind;
    } cases[] = {{2, 7101, 7}, {1, 7101, 8}, {1, 7104, 8}, {3, 7104, 7}};
    for (const Case& c : cases) {
        Package::destroy();
        hold(kPursuitItem, c.held);
        rob().setAgainNum(1);  // as the handler counts a first rob
        RobFightEnd* end = result(1, {7101}, c.robItem);
        ASSERT_NE(end, nullptr);
        end->fightAgain(nullptr, 0);
        RobHintLayer* popup = lastHint();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getType(), c.kind) << c.held << " held, fragment " << c.robItem;
        EXPECT_EQ(popup->getCharId(), 88u);
        if (c.kind == 8 && c.robItem == 7101) {
            // One held and one needed leaves nothing to buy, so this gold page asks for 0.
            EXPECT_EQ(ui::textOf(popup->getPage()->getChildByTag(RobHintLayer::kGoldTotalTag)), "0")
                << "h = n: nothing to buy";
        }
        // Removed so that lastHint() in the next round cannot return this popup.
        popup->removeFromParent();
    }
}

TEST_F(RobResultTest, NoPursuitShowsTheTipAndCloseLeavesTheBattle) {
    RobFightEnd* end = result(0, {});
    ASSERT_NE(end, nullptr);
    // Laying out the list moves its slots, so the first one's place is taken before the flip and
    // compared afterwards. With no pursuit items no layout runs.
    const float x = end->getMember("robAgainLayer")->getChildByTag(1)->getPosition().x;
    advance(2.5f);
    ASSERT_TRUE(end->ccTouchBegan(touchOn(end->getCard(0))));
    advance(2.2f);
    EXPECT_TRUE(visible(end->getMember("noRobTipLayer")));
    EXPECT_FALSE(visible(end->getMember("robAgainLayer")));
    EXPECT_FLOAT_EQ(end->getMember("robAgainLayer")->getChildByTag(1)->getPosition().x, x) << "nothing moves";
    // Closing the result also ends the battle behind it, so no game scene is left.
    end->clickClose(nullptr, 0);
    EXPECT_EQ(end->getParent(), nullptr);
    EXPECT_EQ(BattleControl::instance()->getGameScene(), nullptr);
}

// --- the reports -----------------------------------------------------------------

class RobReportsTest : public RobScreensTest {
  protected:
    void SetUp() override {
        RobScreensTest::SetUp();
        const char* zone = std::getenv("TZ");
        // Copied at once, since the pointer from getenv may no longer hold after setenv. The flag
        // tells an unset zone from one set to an empty string, and the two are restored
        // differently.
        _zone = zone != nullptr ? zone : "";
        _hadZone = zone != nullptr;
        // The sign in TZ is reversed: CST-8 lies eight hours ahead of UTC. The C library takes up
        // the change at tzset().
        setenv("TZ", "CST-8", 1);
        tzset();
    }
    void TearDown() override {
        // The zone belongs to the whole process, so it is put back for the tests that follow.
        if (_hadZone) {
            setenv("TZ", _zone.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        RobScreensTest::TearDown();
    }
    // The table wraps each report in a cell of its own, and the report node is its child under
    // kCellTag. Null when there is no table or no cell at that index.
    static RobReportCell* row(RobReportLayer* list, unsigned i) {
        engine::TableViewCell* cell =
            list->getTable() != nullptr ? list->getTable()->cellAtIndex(i) : nullptr;
        return cell != nullptr ? dynamic_cast<RobReportCell*>(cell->getChildByTag(RobReportLayer::kCellTag))
                               : nullptr;
    }
    static RobReportLayer* shownList() {
        const std::vector<RobReportLayer*> shown = popups<RobReportLayer>();
        return shown.empty() ? nullptr : shown.back();
    }

  private:
    std::string _zone;
    bool _hadZone = false;
};

TEST_F(RobReportsTest, NoReportsNoRowsAndClosingLeavesNothingUnread) {
    RobInfoLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    panel->pressButton(RobInfoLayer::kReports);
    RobReportLayer* list = shownList();
    ASSERT_NE(list, nullptr);
    // Pressing the button opens the list even without reports, with 0 rows.
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 0u);
    list->clickClose(nullptr, 0);
    EXPECT_EQ(rob().getUnReadLogInfoSize(), 0);
    // Closing the list also refreshes the number and the mark on the main panel behind it, here
    // with nothing to mark.
    EXPECT_EQ(ui::textOf(panel->getMember("msgNumLabel")), "0");
    EXPECT_FALSE(visible(panel->getMember("tipSprite")));
    EXPECT_EQ(shownList(), nullptr);
}

TEST_F(RobReportsTest, OnlyClosingMarksTheReportsReadAndRowsShowEachReport) {
    // An unread report of a pursuit with one hero in the first place, an item won, and a time of 0
    // to give a date that is easy to check.
    loopservers::RobLog robbed;
    robbed.charId = 1;
    robbed.name = "霍川";
    robbed.heroIds[0] = 101;
    robbed.fightPoint = 8200;
    robbed.time = 0;
    robbed.result = 1;
    robbed.isAgain = 1;
    robbed.itemId = 7101;
    // A copy, so the fields not set below stay as in the first report. The hero moves from index 0
    // to index 2, and isRead leaves one unread report of two.
    loopservers::RobLog defended = robbed;
    defended.name = "严锋";
    defended.heroIds[0] = 0;
    defended.heroIds[2] = 102;
    defended.result = 2;
    defended.isAgain = 0;
    defended.itemId = 0;
    defended.isRead = 1;
    RobInfoLayer* panel = openMain();
    ASSERT_NE(panel, nullptr);
    // Delivered while the main panel is open, so its number and mark must follow the new list
    // without the panel being opened again.
    ASSERT_TRUE(deliver(loopservers::robLogCommand(2, {robbed, defended})));
    EXPECT_EQ(ui::textOf(panel->getMember("msgNumLabel")), "1");
    EXPECT_TRUE(visible(panel->getMember("tipSprite")));

    panel->pressButton(RobInfoLayer::kReports);
    RobReportLayer* list = shownList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTable()), 2u);
    EXPECT_EQ(rob().getUnReadLogInfoSize(), 1) << "opening reads nothing";
    RobReportCell* first = row(list, 0);
    RobReportCell* second = row(list, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ui::textOf(first->getMember("playerName")), "霍川");
    EXPECT_EQ(ui::textOf(first->getMember("fightPoint")), "8200");
    // Time 0 is midnight UTC on 1 January 1970, shown eight hours later in the zone set by the
    // fixture.
    EXPECT_EQ(ui::textOf(first->getMember("reportTimeLabel")), "1970/01/01   08:00:00");
    EXPECT_TRUE(visible(first->getMember("againSprite")));
    EXPECT_FALSE(visible(second->getMember("againSprite")));
    EXPECT_TRUE(visible(first->getItemHead()));
    EXPECT_FALSE(visible(second->getItemHead())) << "item 0 hides the head";
    // Slots count from 1 and heroIds from 0: index 0 fills slot 1 and index 2 fills slot 3. An id
    // of 0 hides its slot.
    EXPECT_TRUE(visible(first->getSlotHead(1)));
    EXPECT_FALSE(visible(first->getSlotHead(2)));
    EXPECT_FALSE(visible(second->getSlotHead(1)));
    EXPECT_TRUE(visible(second->getSlotHead(3)));
    EXPECT_STREQ(RobReportCell::outcomeFrame(2), "jjcTZ_fangshoushengli.png");
    // A result without a picture gives null, so a caller has to check before using the name.
    EXPECT_EQ(RobReportCell::outcomeFrame(4), nullptr);

    list->clickClose(nullptr, 0);
    // Opening left one report unread. Closing brings it to 0, and the number on the main panel
    // follows.
    EXPECT_EQ(rob().getUnReadLogInfoSize(), 0);
    EXPECT_EQ(ui::textOf(panel->getMember("msgNumLabel")), "0");
    EXPECT_FALSE(visible(panel->getMember("tipSprite")));
}

}  // namespace
