// The city-robbing handler over loopback TCP: the gateway sends each rob
// command byte for byte to a logged-in client, which dispatches it on its
// frame to the real handler, the rob state, the treasure store, the panels
// and the top layer; and the rob requests built by the client arrive at the
// gateway byte for byte. Every received command is also sent one byte short
// and with a count past its bytes: nothing is applied.
#include <cstring>
#include <string>
#include <vector>

#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/item/RecordingItemPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/net/SessionLogCapture.h"
#include "Classes/pvp/RecordingPvpPanels.h"
#include "CmdHandlerMgr.h"
#include "EventPanelClasses.h"
#include "EventResultActions.h"
#include "GameMainUi.h"
#include "GameScene.h"
#include "ItemPanels.h"
#include "MainCmdHandlerRegisterMgr.h"
#include "PanelMultiplex.h"
#include "PvpMatchListBattle.h"
#include "RecordingEventPanels.h"
#include "RobCmds.h"
#include "RobData.h"
#include "RobHintLayer.h"
#include "RobInfoLayer.h"
#include "RobReplies.h"
#include "RobUserCmdHandler.h"
#include "SameArmyWarnning.h"
#include "TopUILayer.h"
#include "TreasureData.h"

namespace {

using loopservers::Bytes;

// Gives one constant as the device time, so a request that carries the clock can be compared byte
// for byte. SetUp installs it and TearDown takes it out;
// TransitionEndSendsTheBattleWithTheDeviceSeconds reads the same number back from the wire as
// clientTime.
uint32_t fixedClock() {
    return 1712345678u;
}

// Fixture for the rob commands. A test either delivers a gateway command and looks at the store
// and the recording panels, or lets the client send and reads the gateway's list of received
// requests. The stores and the panel manager are process-wide, so SetUp and TearDown reset what
// the tests share.
class RobUserCmdHandlerTest : public PropertyRoadTest {
  protected:
    // The tests need these recording panels to be what createPanel builds:
    // open<recording::RobInfoLayer>() casts to the recording type and would give null for a plain
    // panel.
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addEventRecordings(makers);
        recording::addPvpRecordings(makers);
        ItemTest::addItemRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() {
        setUpSuite(&addRecordings);
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    // Order matters here: the stores are dropped before the login so that the session starts on
    // fresh ones, and the recorded calls are cleared after the login and the closing of panels, so
    // that called("removeLoadingPanel") can only come from the test's own commands.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        RobData::destroy();
        TreasureData::destroy();
        logInRunning();
        GuiManager::instance()->clearPanelQueue();
        // Panels outlive a test because the manager is set up once per suite. A RobInfoLayer left
        // open would, for example, take the city list that
        // CitiesAreStoredOnlyThroughTheOpenMainPanel expects to be dropped.
        for (const char* name : {"RobInfoLayer", "RobHintLayer", "ArtifactsCombine", "GameMainUi",
                                 "PvpMatchListBattle", "SameArmyWarnning"}) {
            GuiManager::instance()->closePanel(name);
        }
        RecordingGuiManager::current()->clearCalls();
        rob::setDeviceClock(fixedClock);
    }
    void TearDown() override {
        rob::setDeviceClock(nullptr);
        // Stopped for all tests, though just two start it: a failed ASSERT leaves the test body
        // early, so a stop at the end of the body could be skipped.
        SessionLogCapture::stop();
        PropertyRoadTest::TearDown();
        // Dropped again after the base teardown, so the stores filled here do not reach the next
        // test or suite.
        RobData::destroy();
        TreasureData::destroy();
    }

    // Builds the panel by its class name and puts it on stage unless it already has a parent.
    // Gives null when the panel built is not a T, so callers assert on the result. The tests that
    // need a panel on screen call onEnter() themselves afterwards.
    template <class T>
    T* open() {
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        if (panel != nullptr && panel->getParent() == nullptr) {
            GuiManager::instance()->pushPanel(panel, false, nullptr);
        }
        return panel;
    }
    TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    // Looked up on each call because the store is destroyed between tests; a reference kept across
    // destroy() would dangle.
    RobData& rob() { return *getRobData(); }

    // The rob requests of this id the gateway received so far.
    std::vector<loopservers::Received> sent(uint16_t id) const {
        // Filters the gateway's whole list anew on each call and returns copies, keeping the
        // list's order. Index 0 is therefore the first request of this id since the list began,
        // not the latest one.
        std::vector<loopservers::Received> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(r);
            }
        }
        return found;
    }
    // Waits for the n-th request of this id and gives it, or an empty body.
    Bytes waitForSent(uint16_t id, size_t n = 1) {
        // n counts from 1, hence the n - 1 below. On a timeout the empty body makes the size check
        // in expectSameRecord fail, so a request that never came is reported there.
        if (!pumpUntil([&] { return sent(id).size() >= n; })) {
            return Bytes();
        }
        return sent(id)[n - 1].body;
    }
    // The last confirmation popup on the top UI layer: one is built per request.
    static recording::RobHintLayer* lastPopup() {
        // Walks all the children and keeps the last match, because earlier popups stay on the
        // layer while new ones are added. Null means that no popup has been built yet.
        recording::RobHintLayer* last = nullptr;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            if (auto* popup = dynamic_cast<recording::RobHintLayer*>(child)) {
                last = popup;
            }
        }
        return last;
    }
    // A running total, not a count for one step: take it before the step and compare the
    // difference.
    size_t expeditionRequests() const {
        return _gateway->protoMessages("newmassive.ReqExpeditionPoint").size();
    }
};

// The record as sent matches the built one byte for byte, but for the
// header's order and time that the send path writes.
void expectSameRecord(const Bytes& sent, const std::vector<uint8_t>& built, const char* what) {
    // Must come first, since it keeps both comparisons inside the sent bytes. An ASSERT in a
    // helper ends just the helper, so the calling test goes on after a failure here.
    ASSERT_GE(sent.size(), built.size()) << what;
    EXPECT_EQ(0, std::memcmp(sent.data(), built.data(), 2)) << what;
    // Bytes 0 and 1 hold the command id, bytes 2 to 9 are rewritten on sending and skipped, and
    // the rest must be equal. An 11-byte request thus compares one byte here and a 10-byte one
    // none. The built record must have at least 10 bytes, or the unsigned subtraction would wrap.
    EXPECT_EQ(0, std::memcmp(sent.data() + 10, built.data() + 10, built.size() - 10)) << what;
}

TEST_F(RobUserCmdHandlerTest, RegisteredLastWithItsTenCommands) {
    const std::vector<CmdHandlerMgr::Entry>& handlers = CmdHandlerMgr::instance()->handlers();
    ASSERT_FALSE(handlers.empty());
    EXPECT_STREQ(handlers.back().name, "RobUserCmdHandler");
    EXPECT_NE(dynamic_cast<RobUserCmdHandler*>(handlers.back().handler), nullptr);
    // The registry's last entry and the handler kept by the register manager must be one object,
    // not two of the same class.
    EXPECT_EQ(handlers.back().handler, MainCmdHandlerRegisterMgr::instance()->robHandler());
    // Each id with the least length its record is read at.
    const std::pair<uint32_t, uint32_t> rows[] = {{2220, 214}, {2232, 14}, {2233, 22},  {2235, 12},
                                                  {2236, 22},  {2222, 12}, {2227, 131}, {2230, 63},
                                                  {2228, 24},  {2182, 14}};
    const CmdHandler::CmdDispatcher& dispatcher = CmdHandler::instance()->cmd_dispatcher();
    // The least length covers just the fixed part of a command with a list: 12 for 2222, whose
    // reports add 127 bytes each, and 63 for 2230, whose items add 4 each. The handler has to
    // check the count against the remaining bytes itself, which the tests below exercise.
    for (const auto& row : rows) {
        EXPECT_TRUE(dispatcher.has(row.first)) << row.first;
        EXPECT_EQ(dispatcher.minSize(row.first), row.second) << row.first;
    }
    for (uint32_t id : {2219u, 2221u, 2223u, 2226u, 2229u, 2231u, 2234u, 2237u}) {
        EXPECT_FALSE(dispatcher.has(id)) << id << " is never received";
    }
}

TEST_F(RobUserCmdHandlerTest, RequestsArriveAsBuilt) {
    struct Case {
        const char* what;
        std::vector<uint8_t> built;
        size_t size;
        uint8_t useGold;
        uint64_t target;
    };
    // Eight different bytes, so a swapped order or a value cut to 32 bits would show.
    const uint64_t target = 0x1122334455667788ull;
    const Case cases[] = {
        {"2219", rob::reqRobCityInfo(), 10, 0, 0},
        {"2221", rob::reqRobLog(), 10, 0, 0},
        {"2223 item", rob::robCityNormalRefresh(false), 11, 0, 0},
        {"2223 gold", rob::robCityNormalRefresh(true), 11, 1, 0},
        {"2224 item", rob::robCityImportantRefresh(false), 11, 0, 0},
        {"2224 gold", rob::robCityImportantRefresh(true), 11, 1, 0},
        {"2225 item", rob::robCityFreeWar(false), 11, 0, 0},
        {"2225 gold", rob::robCityFreeWar(true), 11, 1, 0},
        {"2234 item", rob::addBattleNum(false), 11, 0, 0},
        {"2234 gold", rob::addBattleNum(true), 11, 1, 0},
        {"2226", rob::reqRobCityPlayer(target), 18, 0, target},
        {"2228", rob::checkRobCityBattle(target, true), 24, 0, target},
        {"2236", rob::composeTreasure(601001), 22, 0, 0},
    };
    // Counts the requests per id, because the item and gold forms share one. For "2223 gold" it
    // asks for the second 2223; without it the wait would return at once with the item form and
    // compare the wrong record.
    std::map<uint16_t, size_t> seen;
    for (const Case& c : cases) {
        ASSERT_EQ(c.built.size(), c.size) << c.what;
        ASSERT_TRUE(CmdHandler::instance()->sendcmd(c.built.data(), static_cast<int>(c.built.size())))
            << c.what;
        // The id is stored low byte first: 2223 is 0x08AF, sent as AF 08.
        const uint16_t id = static_cast<uint16_t>(c.built[0] | c.built[1] << 8);
        const Bytes body = waitForSent(id, ++seen[id]);
        expectSameRecord(body, c.built, c.what);
        const loopservers::RobRequest request = loopservers::readRobRequest(body);
        ASSERT_TRUE(request.ok) << c.what;
        EXPECT_TRUE(request.restZero) << c.what;
        EXPECT_EQ(request.useGold, c.useGold) << c.what;
        EXPECT_EQ(request.tarCharId, c.target) << c.what;
    }
    // Indexing is valid because the loop above has already waited for this request. The flag
    // passed as true must land in goldFight, with fightAgain left at 0.
    const loopservers::RobRequest check = loopservers::readRobRequest(sent(2228)[0].body);
    EXPECT_EQ(check.result, 0u);
    EXPECT_EQ(check.goldFight, 1);
    EXPECT_EQ(check.fightAgain, 0);
    const loopservers::RobRequest combine = loopservers::readRobRequest(sent(2236)[0].body);
    EXPECT_EQ(combine.treasureId, 601001u);
    EXPECT_EQ(combine.thisId, 0u);
}

// Runs an item-paid rob from the start of the transition to its end. The battle request goes out
// at the end, and the client then counts one reply as awaited.
TEST_F(RobUserCmdHandlerTest, TransitionEndSendsTheBattleWithTheDeviceSeconds) {
    ASSERT_NE(top(), nullptr);
    top()->startRobSecneReplace(77, 0, 0);
    EXPECT_TRUE(top()->getRobGoldAddCheck()) << "an item-paid rob needs no acknowledgement";
    top()->startRobAniEnd();
    const Bytes battle = waitForSent(rob::kReqRobCityBattle);
    expectSameRecord(battle, rob::reqRobCityBattle(77, fixedClock()), "2229");
    const loopservers::RobRequest request = loopservers::readRobRequest(battle);
    EXPECT_EQ(request.tarCharId, 77u);
    EXPECT_EQ(request.clientTime, 1712345678u);
    EXPECT_TRUE(request.restZero);
    EXPECT_EQ(pending(MessageInfo::st_Req_Rob_City_Battle), 1u);
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "RobInfoLayer");
    // A gold rob sends this command at the start of its transition, ahead of the battle request.
    // As the battle request is already in, a wrongly sent one would be expected in the list by
    // now.
    EXPECT_TRUE(sent(rob::kAddBattleNum).empty());
}

// The same two calls as for a first rob, but with both later arguments set: the end of the
// transition must now send 2231 in place of 2229, and the wait is booked under the continue
// message instead of the battle one.
TEST_F(RobUserCmdHandlerTest, PursuitEndSendsTheContinueWithItsReservedWordZero) {
    ASSERT_NE(top(), nullptr);
    top()->startRobSecneReplace(0x0102030405060708ull, 1, 1);
    top()->startRobAniEnd();
    const Bytes body = waitForSent(rob::kRobCityContinue);
    expectSameRecord(body, rob::robCityContinue(0x0102030405060708ull, true), "2231");
    const loopservers::RobRequest request = loopservers::readRobRequest(body);
    EXPECT_EQ(request.size, 23u);
    EXPECT_EQ(request.useGold, 1);
    EXPECT_EQ(request.reserved, 0u);
    EXPECT_EQ(pending(MessageInfo::Rob_City_Continue), 1u);
    EXPECT_TRUE(sent(rob::kReqRobCityBattle).empty());
    EXPECT_TRUE(sent(rob::kAddBattleNum).empty()) << "a pursuit carries its own payment";
}

// Delivers the list with the main panel closed, on screen, and off screen; it may replace the
// stored one just in the second case. Storing goes through the panel, so the panel's update count
// and the store have to move together.
TEST_F(RobUserCmdHandlerTest, CitiesAreStoredOnlyThroughTheOpenMainPanel) {
    const std::vector<loopservers::RobCity> cities = {{101, "north", 9000, 601001, 1, 0},
                                                      {102, "east", 8000, 601002, 0, 1},
                                                      {103, "south", 7000, 601003, 0, 0},
                                                      {104, "west", 6000, 601004, 0, 0}};
    ASSERT_TRUE(deliver(loopservers::robCityInfoCommand(cities)));
    // The loading panel is removed even when the list itself is dropped, or the player would be
    // left waiting.
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    for (const Cmd::stRetRobCityInfo::CityData& city : rob().getRobCityInfo().cities) {
        // The unary plus turns the record's field into a plain value before EXPECT_EQ, which takes
        // its arguments by reference.
        EXPECT_EQ(+city.charId, 0u) << "no main panel: the list is dropped";
    }

    auto* panel = open<recording::RobInfoLayer>();
    ASSERT_NE(panel, nullptr);
    // Being pushed is not enough: the panel takes the list while it is on screen, and this call
    // puts it there.
    panel->onEnter();
    ASSERT_TRUE(deliver(loopservers::robCityInfoCommand(cities)));
    EXPECT_EQ(panel->getCityUpdates(), 1);
    const Cmd::stRetRobCityInfo& stored = rob().getRobCityInfo();
    EXPECT_EQ(stored.id(), 2220u);
    EXPECT_EQ(+stored.cities[0].charId, 101u);
    EXPECT_EQ(rob::fieldText(stored.cities[1].name), "east");
    EXPECT_EQ(stored.cities[1].sameGuild, 1);
    EXPECT_EQ(+stored.cities[3].fightPoint, 6000u);
    EXPECT_EQ(+stored.cities[2].itemId, 601003u);

    // One byte short: the dispatcher refuses it and the list stays.
    ASSERT_TRUE(deliver(loopservers::robCityInfoCommand({{9, "x"}}, 213)));
    EXPECT_EQ(panel->getCityUpdates(), 1);
    EXPECT_EQ(+rob().getRobCityInfo().cities[0].charId, 101u);

    // Off screen the panel takes no list, so the last one stays.
    panel->onExit();
    // City 105 must not show up anywhere: the first entry is still 101 from the list before.
    ASSERT_TRUE(deliver(loopservers::robCityInfoCommand({{105, "far", 5000, 601005, 0, 0}})));
    EXPECT_EQ(panel->getCityUpdates(), 1);
    EXPECT_EQ(+rob().getRobCityInfo().cities[0].charId, 101u);
}

TEST_F(RobUserCmdHandlerTest, ReportsReplacedAndTheTipFollowsWhileOnScreen) {
    auto* panel = open<recording::RobInfoLayer>();
    ASSERT_NE(panel, nullptr);
    panel->onEnter();
    loopservers::RobLog a;
    a.charId = 5;
    a.name = "raider";
    a.heroIds[0] = 3001;
    a.fightPoint = 4200;
    a.time = 1700000100;
    a.result = 2;
    a.itemId = 601001;
    // Starts as a copy of the first report, then gets marked as read, which is why two reports are
    // stored but one counts as unread.
    loopservers::RobLog b = a;
    b.name = std::string(40, 'q');  // fills its field with no NUL
    b.isAgain = 1;
    b.isRead = 1;
    ASSERT_TRUE(deliver(loopservers::robLogCommand(2, {a, b})));
    ASSERT_EQ(rob().getRobLogInfoSize(), 2);
    EXPECT_EQ(rob().getUnReadLogInfoSize(), 1);
    EXPECT_EQ(rob::fieldText(rob().getRobLogInfoByIndex(0)->name), "raider");
    EXPECT_EQ(+rob().getRobLogInfoByIndex(0)->result, 2u);
    EXPECT_EQ(rob().getRobLogInfoByIndex(1)->isAgain, 1);
    // The 40 letters are cut to the field's 33 bytes, which leaves no terminator. Reading must
    // stop at the field's end, or it would run on into the next field.
    EXPECT_EQ(rob::fieldText(rob().getRobLogInfoByIndex(1)->name), std::string(33, 'q'));
    EXPECT_EQ(panel->getReportTipUpdates(), 2) << "once on entering, once for the reports";

    // Short by one byte, or a count past its reports: refused whole.
    ASSERT_TRUE(deliver({loopservers::robLogCommand(2, {a, b}, 12 + 127 * 2 - 1),
                         loopservers::robLogCommand(3, {a, b}), loopservers::robLogCommand(0, {}, 11)}));
    EXPECT_EQ(rob().getRobLogInfoSize(), 2);
    EXPECT_EQ(panel->getReportTipUpdates(), 2);

    // A count of zero is a valid command, unlike the refused ones above: it empties the list and
    // still redraws the tip, so the update count goes from 2 to 3.
    ASSERT_TRUE(deliver(loopservers::robLogCommand(0, {})));
    EXPECT_EQ(rob().getRobLogInfoSize(), 0);
    EXPECT_EQ(rob().getUnReadLogInfoSize(), 0);
    EXPECT_EQ(panel->getReportTipUpdates(), 3);
    panel->onExit();
    ASSERT_TRUE(deliver(loopservers::robLogCommand(1, {a})));
    EXPECT_EQ(panel->getReportTipUpdates(), 3) << "off screen: no redraw";
}

// Builds a frame with a real multiplex holding two screens, so that going back has a history to
// work on. The reply is then delivered from the line-up screen and again from the challenge
// screen.
TEST_F(RobUserCmdHandlerTest, TargetFromTheLineUpScreenGoesBackAndRefreshesTheChallenge) {
    auto* frame = open<MainTest::RecordingGameMainUi>();
    ASSERT_NE(frame, nullptr);
    PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800),
                                                  std::vector<std::string>{"PvpMatchListBattle", "OrgTeams"});
    ASSERT_NE(host, nullptr);
    frame->setMainPanel(host);
    frame->addChild(host);
    host->onEnter();  // on stage, as in the running frame: its screens connect while shown
    // The order of the two switches makes the history: the challenge screen lies beneath OrgTeams,
    // and going back from OrgTeams must uncover it.
    ASSERT_NE(host->switchToPanel("PvpMatchListBattle", 0), nullptr);
    ASSERT_NE(host->switchToPanel("OrgTeams", 0), nullptr);
    // The current panel's name may need some frames to change. The result of the wait is ignored
    // because the next line checks the name and shows the actual one on failure.
    pumpUntil([&] { return frame->getCurGameMainUiPanel() == "OrgTeams"; }, 1000);
    ASSERT_EQ(frame->getCurGameMainUiPanel(), "OrgTeams");

    loopservers::RobTarget target;
    target.charId = 88;
    target.name = "lord";
    target.level = 40;
    target.heroIds[0] = 3001;
    target.heroStars[0] = 5;
    target.teamFightPoint = 12345;
    target.power = 3;
    ASSERT_TRUE(deliver(loopservers::robCityPlayerCommand(target)));
    EXPECT_EQ(host->getHistory().size(), 1u) << "went back";
    EXPECT_TRUE(frame->switches.empty()) << "the challenge screen is not opened again";
    // Back on the challenge screen, which shows the target.
    auto* screen = ZovTest::recorded<recording::PvpMatchListBattle>();
    ASSERT_NE(screen, nullptr);
    // One reply, one enemy: the target must reach the screen that was uncovered, not merely the
    // store.
    ASSERT_EQ(screen->getRobEnemies().size(), 1u);
    const Cmd::stRetRobCityPlayer& enemy = screen->getRobEnemies()[0];
    EXPECT_EQ(+enemy.charId, 88u);
    EXPECT_EQ(rob::fieldText(enemy.name), "lord");
    EXPECT_EQ(+enemy.level, 40u);
    EXPECT_EQ(+enemy.teamData.heroes[0].baseId, 3001u);
    EXPECT_EQ(+enemy.teamData.heroes[0].star, 5u);
    EXPECT_EQ(+enemy.teamData.fightPoint, 12345u);
    EXPECT_EQ(+enemy.power, 3u);

    // From anywhere else the challenge screen opens whole screen.
    host->switchToPanel("PvpMatchListBattle", 0);
    pumpUntil([&] { return frame->getCurGameMainUiPanel() == "PvpMatchListBattle"; }, 1000);
    ASSERT_TRUE(deliver(loopservers::robCityPlayerCommand(target)));
    ASSERT_EQ(frame->switches.size(), 1u);
    EXPECT_EQ(frame->switches[0], (std::pair<std::string, bool>("PvpMatchListBattle", true)));

    // The record has 131 bytes, so 130 is one too few; the switch made by the full reply stays the
    // sole one.
    ASSERT_TRUE(deliver(loopservers::robCityPlayerCommand(target, 130)));
    EXPECT_EQ(frame->switches.size(), 1u) << "short by one: dropped";
    // Takes the multiplex off stage and out of the frame before teardown, so the frame no longer
    // refers to it.
    host->onExit();
    frame->setMainPanel(nullptr);
}

// The kind in the reply decides: 13 starts the transition at once, 0 to 12 ask through a popup,
// and 14 or more do neither and leave a log line.
TEST_F(RobUserCmdHandlerTest, BattleCheckStartsTheTransitionOrOpensTheConfirmation) {
    ASSERT_NE(top(), nullptr);
    ASSERT_NE(open<SameArmyWarnning>(), nullptr);
    // Sets the end flag first; otherwise finding it false after the reply would not prove that a
    // new transition had reset it.
    top()->startRobAniEnd();  // a finished earlier transition
    ASSERT_TRUE(deliver(loopservers::checkRobCityBattleCommand(501, 13, 1, 0)));
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    EXPECT_EQ(lastPopup(), nullptr) << "no popup, even over the warning";
    EXPECT_FALSE(top()->isRobAniEndReached()) << "a new transition started";
    EXPECT_FALSE(top()->getRobGoldAddCheck()) << "gold-paid: waits for the acknowledgement";
    // The payment request leaves when the transition starts, without startRobAniEnd() being called
    // again.
    const Bytes add = waitForSent(rob::kAddBattleNum);
    expectSameRecord(add, rob::addBattleNum(true), "2234 at the start of a gold rob");

    // 0 and 12 are the two ends of the range that asks. No two kinds in the list are the same, so
    // a matching type also proves that lastPopup() found the new popup and not the one before.
    for (const uint32_t kind : {3u, 0u, 12u}) {
        ASSERT_TRUE(deliver(loopservers::checkRobCityBattleCommand(502, kind, 1, 1)));
        auto* popup = lastPopup();
        ASSERT_NE(popup, nullptr) << kind;
        EXPECT_EQ(popup->getType(), kind);
        EXPECT_TRUE(popup->isKnownKind()) << kind;
        EXPECT_EQ(popup->getCharId(), 502u);
        EXPECT_TRUE(popup->getFightAgain());
        EXPECT_TRUE(popup->getGoldFight());
        EXPECT_FALSE(rob().getRobHintSkip(static_cast<int>(popup->getType())));
    }
    // A kind with no page (14 and above) opens no popup and is logged.
    SessionLogCapture::start();
    // The first kind past the pages and the largest value. The latter must be logged as
    // 4294967295, so it may not pass through a signed int, where it would read -1.
    for (const uint32_t kind : {14u, 0xffffffffu}) {
        const size_t before = top()->getChildrenCount();
        recording::RobHintLayer* last = lastPopup();
        ASSERT_TRUE(deliver(loopservers::checkRobCityBattleCommand(502, kind, 1, 1)));
        EXPECT_EQ(lastPopup(), last) << kind;
        EXPECT_EQ(top()->getChildrenCount(), before) << kind;
        EXPECT_EQ(SessionLogCapture::linesWith("rob check kind " + std::to_string(kind)), 1u) << kind;
    }
    ASSERT_TRUE(deliver(loopservers::checkRobCityBattleCommand(503, 4, 0, 0, 23)));
    ASSERT_NE(lastPopup(), nullptr);
    // The full command has 24 bytes. Had the short one been applied, the last popup would carry
    // 503.
    EXPECT_EQ(lastPopup()->getCharId(), 502u) << "short by one: dropped";
}

TEST_F(RobUserCmdHandlerTest, RobResultCountsThePursuitAndEndsTheWait) {
    SessionLogCapture::start();
    // Books the wait by hand, as sending a pursuit would, so that the valid result has something
    // to end and the dropped ones can be seen to leave it alone.
    NetErrorManager::instance()->sendMsg(MessageInfo::Rob_City_Continue);
    loopservers::RobResult result;
    result.isWin = 1;
    result.canRobAgain = 1;
    result.againNum = 0;
    result.robItemId = 601001;
    result.cardItemId = 700;
    result.cardItemNum = 2;
    result.otherCards[0] = {701, 1};
    result.otherCards[1] = {702, 3};
    result.otherCards[2] = {703, 5};
    result.tarCharId = 99;
    const std::vector<uint32_t> items = {1, 2, 3, 4, 5, 6, 7};
    // Short by one, and seven items promised with six sent: both dropped.
    ASSERT_TRUE(deliver({loopservers::robResultCommand(result, 7, items, 63 + 4 * 7 - 1),
                         loopservers::robResultCommand(result, 8, items)}));
    EXPECT_EQ(rob().getAgainNum(), 0u);
    EXPECT_EQ(pending(MessageInfo::Rob_City_Continue), 1u);

    // A scene must be running for the result to move it from CleanRunning to CleanAnswered. It is
    // made after the dropped commands, and its state has to be read before deleteGameScene().
    BattleControl::instance()->createSceneMap(3);
    ASSERT_EQ(BattleControl::instance()->getGameScene()->getCleanState(), GameScene::CleanRunning);
    ASSERT_TRUE(deliver(loopservers::robResultCommand(result, 7, items)));
    EXPECT_EQ(BattleControl::instance()->getGameScene()->getCleanState(), GameScene::CleanAnswered);
    BattleControl::instance()->deleteGameScene();
    // The store keeps the received number plus one: 0 gives 1 here, and 4 gives 5 below.
    EXPECT_EQ(rob().getAgainNum(), 1u) << "the first rob of a chain";
    EXPECT_EQ(pending(MessageInfo::Rob_City_Continue), 0u);
    EXPECT_EQ(SessionLogCapture::linesWith("reward id 701 num 1"), 1u);
    EXPECT_EQ(SessionLogCapture::linesWith("reward id 703 num 5"), 1u);

    result.againNum = 4;
    // No pursuit items and no scene this time: the result is still valid and counted.
    ASSERT_TRUE(deliver(loopservers::robResultCommand(result, 0, {})));
    EXPECT_EQ(rob().getAgainNum(), 5u);
}

// Needs no fixture, since makeRobReward is static and works from its arguments alone. The record
// holds the fixed part; the pursuit items come beside it as a vector.
TEST(RobReward, KeepsEveryFieldAndAllThePursuitItems) {
    Cmd::stRobResult result{};
    result.isWin = 1;
    result.isOtherCard = 1;
    result.canRobAgain = 1;
    result.againNum = 2;
    result.robItemId = 601001;
    result.cardItemId = 700;
    result.cardItemNum = 3;
    result.otherCards[0] = {701, 1};
    result.otherCards[1] = {702, 2};
    result.otherCards[2] = {703, 4};
    result.tarCharId = 99;
    const std::vector<uint32_t> items = {11, 12, 13, 14, 15, 16, 17};
    std::unique_ptr<stRobReward> reward = RobUserCmdHandler::makeRobReward(result, items);
    EXPECT_EQ(reward->getType(), 1032u);
    EXPECT_EQ(reward->getName(), "stRobReward");
    // Adds the three flags in one check: with flags of 0 or 1, a lost one would give 2.
    EXPECT_EQ(reward->isWin + reward->isOtherCard + reward->canRobAgain, 3);
    EXPECT_EQ(reward->againNum, 2u);
    EXPECT_EQ(reward->robItemId, 601001u);
    EXPECT_EQ(reward->cardItemId, 700u);
    EXPECT_EQ(reward->cardItemNum, 3u);
    // The record's id and number pairs are split into two parallel arrays, so an id and a number
    // are taken from different cards: 703 from the third, 2 from the second.
    EXPECT_EQ(reward->otherItemIds[2], 703u);
    EXPECT_EQ(reward->otherItemNums[1], 2u);
    EXPECT_EQ(reward->tarCharId, 99u);
    EXPECT_EQ(reward->againItems, items) << "more than five are all kept";
}

// Sends all the replies in one batch to two open panels, then the same kinds cut short or
// miscounted, and compares the stores and the redraw counts after each batch.
TEST_F(RobUserCmdHandlerTest, PowerTimeCounterAndTreasureReplies) {
    auto* panel = open<recording::RobInfoLayer>();
    ASSERT_NE(panel, nullptr);
    panel->onEnter();
    auto* combine = open<ItemTest::RecordingArtifactsCombine>();
    ASSERT_NE(combine, nullptr);
    combine->onEnter();
    // Taken after both panels have entered, so requests that entering may cause stay out of the
    // difference.
    const size_t before = expeditionRequests();

    ASSERT_TRUE(
        deliver({loopservers::robCityTimeCommand(3600), loopservers::robCityBattleDataCommand(10, 4, 300),
                 loopservers::robCityBattleDataCommand(10, 5, 200), loopservers::refreshCounterDataCommand(6),
                 loopservers::composeTreasureDataCommand(2, {{601001, 3}, {601002, 1}}),
                 loopservers::composeTreasureCommand(801, 0xABCDEF0123ull)}));
    EXPECT_EQ(rob().getProtectTime(), 3600u);
    // The two power replies are applied in order, so the second one's 5 and 200 replace the first
    // one's 4 and 300, while both redraw the panel.
    EXPECT_EQ(rob().getPower(), 5u);
    EXPECT_EQ(rob().getMaxPower(), 10u);
    EXPECT_EQ(rob().getFreeTime(), 200u);
    EXPECT_EQ(rob().getRefreshCounter(), 6u);
    EXPECT_EQ(getTreasureData()->getTreaSherdNum(601001), 3u);
    EXPECT_EQ(getTreasureData()->getTreaSherdNum(601002), 1u);
    EXPECT_EQ(panel->getTimeUpdates(), 1);
    EXPECT_EQ(panel->getNumUpdates(), 3) << "once on entering, once for each power reply";
    EXPECT_EQ(panel->getTreasureUpdates(), 2) << "once on entering, once for the fragments";
    // The id needs 40 bits, so one cut to 32 bits on the way would not match.
    ASSERT_EQ(combine->madeIds, std::vector<uint64_t>{0xABCDEF0123ull});
    ASSERT_TRUE(pumpUntil([&] { return expeditionRequests() >= before + 2; }));
    // The wait above ends at two or more; this line catches a surplus request.
    EXPECT_EQ(expeditionRequests(), before + 2) << "one request after each power update";

    // Each one byte short, and the fragments with a count past their pairs:
    // nothing changes.
    ASSERT_TRUE(
        deliver({loopservers::robCityTimeCommand(1, 13), loopservers::robCityBattleDataCommand(1, 1, 1, 21),
                 loopservers::refreshCounterDataCommand(1, 13),
                 loopservers::composeTreasureDataCommand(3, {{601001, 9}, {601002, 9}}),
                 loopservers::composeTreasureDataCommand(1, {{601001, 9}}, 19),
                 loopservers::composeTreasureDataCommand(0, {}, 11),
                 loopservers::composeTreasureCommand(802, 5, 21)}));
    EXPECT_EQ(rob().getProtectTime(), 3600u);
    EXPECT_EQ(rob().getPower(), 5u);
    EXPECT_EQ(rob().getRefreshCounter(), 6u);
    EXPECT_EQ(getTreasureData()->getTreaSherdNum(601001), 3u);
    EXPECT_EQ(panel->getTimeUpdates(), 1);
    EXPECT_EQ(panel->getNumUpdates(), 3) << "once on entering, once for each power reply";
    EXPECT_EQ(panel->getTreasureUpdates(), 2) << "once on entering, once for the fragments";
    EXPECT_EQ(combine->madeIds.size(), 1u);
    // A request that must not come cannot be waited for, so the client runs a little longer to
    // give a stray one time to arrive.
    pumpFor(50);
    EXPECT_EQ(expeditionRequests(), before + 2);
    panel->onExit();
    // Off screen the combine panel shows no composition.
    combine->onExit();
    ASSERT_TRUE(deliver(loopservers::composeTreasureCommand(803, 9)));
    EXPECT_EQ(combine->madeIds.size(), 1u);
}

// SetUp has closed the combine panel. The reply may not crash on the missing panel, nor build one
// to show the result.
TEST_F(RobUserCmdHandlerTest, CombinedTreasureWithThePanelClosedDoesNothing) {
    ASSERT_TRUE(deliver(loopservers::composeTreasureCommand(801, 7)));
    EXPECT_EQ(ZovGuiManager::getPanel<ArtifactsCombine>(), nullptr);
}

}  // namespace
