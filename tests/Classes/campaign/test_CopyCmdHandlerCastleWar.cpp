// The castle-war rows of the dungeon handler over loopback TCP: the gateway
// sends each message byte for byte to a logged-in client, which dispatches it
// on its frame to the real handlers, the war data, the popup queue, the
// panels and the toasts; what the client sends back is read at the gateway.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "CastleRankList.h"
#include "CastleWarBattleLayer.h"
#include "CastleWarCarCreatedTips.h"
#include "CastleWarControl.h"
#include "CastleWarData.h"
#include "CastleWarDeadLayer.h"
#include "CastleWarEndLayer.h"
#include "CastleWarEnterLayer.h"
#include "CastleWarEnterTipLayer.h"
#include "CastleWarFarm.h"
#include "CastleWarFarmLose.h"
#include "CastleWarFarmPlay.h"
#include "CastleWarMapLayer.h"
#include "CastleWarPopups.h"
#include "CastleWarReplies.h"
#include "CastleWarTown.h"
#include "CastleWarTownShop.h"
#include "CastleWarWaitLayer.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/event/RecordingCastleWarData.h"
#include "Classes/event/RecordingEventPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "EventPanelClasses.h"
#include "GameCity.h"
#include "TableCatalogue.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "errorcode.pb.h"
#include "newmassive.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;
using loopservers::castleWarReply;

// Each test starts from a logged-in client whose war data and popup queue are built anew, so
// counters, stored places and queued popups begin empty. A test builds a reply from protobuf text,
// hands it to deliver, and then reads what the handlers left in the war data, the queue, the toast
// list and the recording panels. Requests going the other way are read at the gateway, and
// flushClient must run before such a read, as the bytes travel over a real socket. Tests that need
// the war scene call enterWar first.
class CastleWarRowsTest : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addEventRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() {
        setUpSuite(&addRecordings);
        // The layout directory lasts for the whole suite. The file written below gives the defence
        // message a LabelAnimateNode with one label inside, which is the label
        // ADefenceShowsTheAttackersNameOverTheScreen reads back with getLabelTTF(0).
        s_layouts = new TempDir();
        std::filesystem::create_directories(s_layouts->path() + "layout");
        // The stream is a temporary, so it is flushed and closed at the end of this statement, and
        // the layout is complete on disk before the directory joins the search path.
        std::ofstream(s_layouts->path() + "layout/UI_Castlepain.ccbi") << R"(<layout>
  <node class="CCNode" customClass="LabelAnimateNode">
    <node class="CCLabelTTF" memberName="_LabelTTF" string=""/>
  </node>
</layout>)";
        engine::FileUtils::getInstance()->addSearchPath(s_layouts->path());
    }
    static void TearDownTestSuite() {
        // The base tears down first, while the layout files still exist; the directory goes after
        // it. The pointer is then nulled so that it does not dangle once the suite is over.
        PropertyRoadTest::TearDownTestSuite();
        delete s_layouts;
        s_layouts = nullptr;
    }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // The singletons are replaced before the login, so the handlers find the recording war
        // data from the first message on. A queue or a stored place left by the previous test
        // would change what the next reply opens or sends.
        CastleWarControl::destroy();
        CastleWarData::destroy();
        new recording::CastleWarData();  // the instance from here, its ticks counted
        // The three texts all differ, so a toast tells which code the handler looked up: a vehicle
        // answer of 2 must give the text of 31001 and one of 3 that of 31003.
        ZovTest::loadTable(tbx::errorcode(), R"(
            datas { tbxid: 31001 id: 31001 alertCn: "not enough wood" }
            datas { tbxid: 31002 id: 31002 alertCn: "buff bought" }
            datas { tbxid: 31003 id: 31003 alertCn: "vehicle limit" }
        )");
        configure(loopservers::Config());
        logInRunning();
        settleScene();
        // The login makes panel calls and may raise toasts of its own. Both records are emptied
        // last, so what a test reads comes from its own messages.
        RecordingGuiManager::current()->clearCalls();
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        CastleWarControl::destroy();
        CastleWarData::destroy();
        PropertyRoadTest::TearDown();
    }

    // The director makes the last switched-to scene the running one, so the
    // panels put up on it come on screen.
    static void settleScene() {
        engine::Director::getInstance()->mainLoop(1.0f / 30.0f);
        engine::Director::getInstance()->mainLoop(1.0f / 30.0f);
    }
    // Everything the client sent before has reached the gateway.
    void flushClient() {
        // The wait is for one GetRank more than the gateway already holds, so an earlier marker
        // cannot satisfy it. With two received before, it waits for the third. TCP keeps the
        // order, so whatever was sent ahead of the marker has arrived by then.
        const size_t markers = _gateway->protoMessages("battle.GetRank").size() + 1;
        CmdHandler::instance()->send_protomsg(battle::GetRank());
        ASSERT_TRUE(_gateway->waitForProto("battle.GetRank", 3000, markers));
    }
    std::vector<uint32_t> placesSent() const { return loopservers::enterScenePlaces(*_gateway); }
    // The places other than the refresh tick's (frames run fast here, so the
    // tick may send while a test delivers).
    std::vector<uint32_t> placesAsked() const {
        std::vector<uint32_t> places;
        for (uint32_t place : placesSent()) {
            if (place != CastleWarData::kRefreshPlace) {
                places.push_back(place);
            }
        }
        return places;
    }

    // The open panel of T's type name on stage, as a T (a recording here).
    template <class T>
    static T* shown() {
        // A closed panel can stay registered until the next frame, so being recorded is not
        // enough. The parent check is what tells a panel on stage from one already taken off.
        T* panel = ZovTest::recorded<T>();
        return panel != nullptr && panel->getParent() != nullptr ? panel : nullptr;
    }
    template <class T>
    static T* putUp() {
        // The cast yields null when the panel made under this name is not a T, for instance when
        // its recording was not registered, so callers check the result before using it.
        return dynamic_cast<T*>(GuiManager::instance()->showCentredOnTopLayer(T::msClassTypeName));
    }
    // The answers' toasts (type 2); the pictures this suite leaves out are
    // named by toasts of type 4, which are not counted here.
    static std::vector<std::string> toasts() {
        // Reading also empties the queue, the uncounted types included. A second call straight
        // after returns nothing, which lets a loop over cases compare each case with its own
        // toasts.
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            if (info.type == notifymanager::Notify2) {
                texts.push_back(info.text);
            }
        }
        notifymanager::instance()->clear();
        return texts;
    }
    static recording::CastleWarData& war() {
        // The cast is to a reference, so it throws std::bad_cast if the war data is not the
        // recording one that SetUp installed, instead of handing back a null to be followed.
        return dynamic_cast<recording::CastleWarData&>(*getCastleWarData());
    }
    static engine::Node* top() { return GuiManager::instance()->getTopUILayer(); }
    static CastleWarControl& queue() { return *CastleWarControl::instance(); }

    // The reply is written in protobuf text form: userData(3, 0) becomes "place: 3 team: 0". The
    // pair decides which panel opens and whether the place counts as the player's own.
    static Bytes userData(uint32_t place, uint32_t team) {
        return castleWarReply<battle::CityBattleUserData>("place: " + std::to_string(place) +
                                                          " team: " + std::to_string(team));
    }
    // attOrDef is true when the player attacked and false when he defended. A win of 0 means the
    // attacker won and 1 that he lost, so attackRet(true, 1) is a lost attack of the player's own.
    static Bytes attackRet(bool attOrDef, uint32_t win, const std::string& myName = "me") {
        return castleWarReply<battle::CityBattleAttackRet>(
            std::string("att_or_def: ") + (attOrDef ? "true" : "false") +
            " win_result: " + std::to_string(win) + " my_name: \"" + myName + "\" enemy_name: \"them\"");
    }
    // Entering switches the scene, so the director has to run before panels can come on stage;
    // settleScene does that. The flag is checked first because the refresh tick depends on it.
    void enterWar() {
        ASSERT_TRUE(deliver(castleWarReply<battle::EnterCityBattle>("ret: 0")));
        ASSERT_TRUE(war().isInCastleWar());
        settleScene();
    }

    // Owned by the suite, not by a test: made in SetUpTestSuite and deleted in TearDownTestSuite.
    static TempDir* s_layouts;
};

TempDir* CastleWarRowsTest::s_layouts = nullptr;

// Counts the ticks between two refresh requests, then checks that leaving the war stops them. A
// refresh is recognised by the elapsed time falling back to zero.
TEST_F(CastleWarRowsTest, InsideTheWarARefreshLeavesEvery151Frames) {
    // The count is taken before the delivery because deliver runs frames itself, and the ticks in
    // those frames belong to the first period. Read after it, the difference would come out below
    // 151.
    const unsigned before = war().updates();
    ASSERT_TRUE(deliver(castleWarReply<battle::EnterCityBattle>("ret: 0")));
    // The bound of 400 frames is well over two periods, so a timer that never returns to zero
    // fails the count below instead of hanging the test.
    for (int i = 0; i < 400 && war().getRefreshElapsed() != 0.0f; ++i) {
        frame();
    }
    EXPECT_EQ(151u, war().updates() - before) << "1/30 s frames summed in single precision";
    flushClient();
    EXPECT_EQ((std::vector<uint32_t>{99}), placesSent());

    const unsigned first = war().updates();
    // The elapsed time is zero here, as a request has just left. The body must therefore run once
    // before the condition is read; a plain while loop would stop without a single frame.
    do {
        frame();
    } while (war().getRefreshElapsed() != 0.0f && war().updates() - first < 400);
    EXPECT_EQ(151u, war().updates() - first);
    flushClient();
    EXPECT_EQ((std::vector<uint32_t>{99, 99}), placesSent());

    war().setInCastleWar(false);
    const unsigned out = war().updates();
    // 200 frames are more than one period of 151, so a timer still running would have added a
    // third request to the two already counted.
    for (int i = 0; i < 200; ++i) {
        frame();
    }
    flushClient();
    EXPECT_EQ(out, war().updates()) << "no tick outside the war";
    EXPECT_EQ(2u, placesSent().size());
}

// Being kicked off must clear the war flag, since the tick runs on it. The 400 frames afterwards
// cover two whole periods (2 x 151 = 302), so a tick that survived would show in both counts.
TEST_F(CastleWarRowsTest, BackAtTheLoginScreensTheRefreshStops) {
    enterWar();
    // Kicked off: the client goes back to the game-enter screen and drops the link.
    _gateway->send({loopservers::protoCommand(newmassive::KickUserOff())});
    ASSERT_TRUE(pumpUntil([] { return GuiManager::instance()->getCurSceneName() == "EnterGame"; }));
    EXPECT_FALSE(war().isInCastleWar());
    const unsigned ticks = war().updates();
    const size_t sent = placesSent().size();
    for (int i = 0; i < 400; ++i) {
        frame();
    }
    EXPECT_EQ(ticks, war().updates()) << "no tick, so no request and no reconnect for one";
    EXPECT_EQ(sent, placesSent().size());
}

// Each answer code leads to one outcome at most: 0 opens the entry panel with the message's data,
// 1 and 2 open the tip with different pictures, 3 gives a toast, and 4 does nothing visible.
TEST_F(CastleWarRowsTest, WarInformationOpensTheEntryPanelOrATip) {
    struct Case {
        uint32_t ret;
        bool entry;
        const char* tipImage;  // null: no tip
        std::vector<std::string> toasts;
    };
    const std::vector<Case> cases = {
        {0, true, nullptr, {}},
        {1, false, CastleWarEnterTipLayer::kTimeImage, {}},
        {2, false, CastleWarEnterTipLayer::kNotOpenImage, {}},
        {3, false, nullptr, {"攻城战目前暂不开放"}},
        {4, false, nullptr, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(deliver(castleWarReply<battle::GetCityBattleInfo>(
            "ret: " + std::to_string(c.ret) + " first_name: \"Wei\" second_name: \"Wu\"")));
        auto* entry = shown<recording::CastleWarEnterLayer>();
        EXPECT_EQ(c.entry, entry != nullptr) << c.ret;
        if (entry != nullptr) {
            EXPECT_EQ("Wei", entry->getInfo().first_name());
            EXPECT_EQ(top(), entry->getParent());
            // The panel is taken off and a frame is run so that the registry lets it go. Without
            // this the next case could find this panel and take it for its own.
            entry->removeFromParent();
            frame();
        }
        auto* tip = shown<recording::CastleWarEnterTipLayer>();
        EXPECT_EQ(c.tipImage != nullptr, tip != nullptr) << c.ret;
        if (tip != nullptr) {
            EXPECT_EQ(c.tipImage, tip->getImage()) << c.ret;
            tip->removeFromParent();
            frame();
        }
        EXPECT_EQ(c.toasts, toasts()) << c.ret;
    }
}

// On an accepted entry the handler asks for the place held in the user data. The test follows that
// place from 0, where no request is sent, to 3, where one is, and then checks that refusals leave
// the count at one.
TEST_F(CastleWarRowsTest, AcceptedEntryGoesIntoTheWarAndBackToTheStoredPlace) {
    ASSERT_TRUE(deliver(castleWarReply<battle::GetCityBattleInfo>("ret: 0")));
    ASSERT_NE(nullptr, shown<CastleWarEnterLayer>());
    enterWar();
    EXPECT_EQ(nullptr, shown<CastleWarEnterLayer>()) << "the entry panel goes";
    EXPECT_EQ("CastleWar", GuiManager::instance()->getCurSceneName());
    auto* map = ZovTest::recorded<recording::CastleWarMapLayer>();
    ASSERT_NE(nullptr, map);
    flushClient();
    // placesAsked leaves the refresh tick's place out, so a tick that fires while the test
    // delivers cannot make this list look filled.
    EXPECT_TRUE(placesAsked().empty()) << "stored place 0: nothing sent";

    // This record stores place 3. The accepted entry below then has a place to go back to, and the
    // gateway must see exactly one request, for 3.
    ASSERT_TRUE(deliver(userData(3, 0)));
    ASSERT_TRUE(deliver(castleWarReply<battle::EnterCityBattle>("ret: 0")));
    flushClient();
    EXPECT_EQ((std::vector<uint32_t>{3}), placesAsked());
    EXPECT_TRUE(war().isInCastleWar());

    for (uint32_t ret : {1u, 2u}) {
        ASSERT_TRUE(deliver(castleWarReply<battle::EnterCityBattle>("ret: " + std::to_string(ret))));
        auto* tip = shown<recording::CastleWarEnterTipLayer>();
        ASSERT_NE(nullptr, tip) << ret;
        EXPECT_EQ(ret == 2 ? CastleWarEnterTipLayer::kNotOpenImage : CastleWarEnterTipLayer::kTimeImage,
                  tip->getImage());
        tip->removeFromParent();
    }
    flushClient();
    EXPECT_EQ(1u, placesAsked().size()) << "a refused entry sends nothing";
}

TEST_F(CastleWarRowsTest, CityAndUserDataRedrawTheOpenMap) {
    enterWar();
    auto* map = ZovTest::recorded<recording::CastleWarMapLayer>();
    ASSERT_NE(nullptr, map);
    ASSERT_NE(nullptr, map->getParent());
    // Entering the war has drawn the map already, so the counts are compared with these starting
    // values. City data adds one update and one time reset; the user data after it adds one more
    // update and no reset.
    const int updates = map->getUpdateCount();
    const int resets = map->getTimeResetCount();
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleCityData>(
        "city_data { place: 2 city_name: \"Xuchang\" } left_refresh_vehicle_time: 30")));
    EXPECT_EQ(updates + 1, map->getUpdateCount());
    EXPECT_EQ(resets + 1, map->getTimeResetCount());
    EXPECT_EQ("Xuchang", war().getCityInfo().city_data(0).city_name());
    ASSERT_TRUE(deliver(userData(9, 1)));
    EXPECT_EQ(updates + 2, map->getUpdateCount()) << "a place of no yard or town redraws the map only";
    EXPECT_EQ(resets + 1, map->getTimeResetCount());
    EXPECT_EQ(9u, war().getUserInfo().place());
    EXPECT_EQ(nullptr, shown<CastleWarFarm>());
    EXPECT_EQ(nullptr, shown<CastleWarTown>());
}

// Place 1 is the yard of team 1 and place 3 that of team 0. The panel's mode is true when the
// record's team owns the yard: place 1 with team 1 gives true, place 1 with team 0 gives false.
TEST_F(CastleWarRowsTest, UserDataAtAYardOpensTheYardPanelInItsModeOnce) {
    struct Case {
        uint32_t place;
        uint32_t team;
        bool ownYard;
    };
    for (const Case& c : {Case{1, 1, true}, Case{1, 0, false}, Case{3, 0, true}, Case{3, 1, false}}) {
        ASSERT_TRUE(deliver(userData(c.place, c.team)));
        auto* farm = shown<recording::CastleWarFarm>();
        ASSERT_NE(nullptr, farm) << c.place << " " << c.team;
        EXPECT_EQ(c.ownYard, farm->getLayerMode()) << c.place << " " << c.team;
        EXPECT_EQ(top(), farm->getParent());
        // The panel is new in each round, so one refresh means that opening drew it once and the
        // record did not draw it a second time.
        EXPECT_EQ(1, farm->getRefreshCount()) << "drawn as it came on screen";
        farm->removeFromParent();
        frame();  // the registry lets the closed panel go
    }
    ASSERT_TRUE(deliver(userData(1, 1)));
    auto* farm = shown<recording::CastleWarFarm>();
    ASSERT_NE(nullptr, farm);
    const int modes = farm->getModeSetCount();
    const int refreshes = farm->getRefreshCount();
    // Team 0 at place 1 would open a new panel in the other mode. With the panel already up, the
    // record only redraws it: the refresh count goes up by one, while the mode and the count of
    // mode settings stay.
    ASSERT_TRUE(deliver(userData(1, 0)));
    EXPECT_EQ(farm, shown<CastleWarFarm>());
    EXPECT_TRUE(farm->getLayerMode()) << "an open yard panel keeps its mode";
    EXPECT_EQ(modes, farm->getModeSetCount());
    EXPECT_EQ(refreshes + 1, farm->getRefreshCount());
    // Records of the towns or of no place leave the open yard panel as it is;
    // the other yard's record redraws it.
    for (uint32_t place : {2u, 4u, 9u}) {
        ASSERT_TRUE(deliver(userData(place, 1)));
        EXPECT_EQ(refreshes + 1, farm->getRefreshCount()) << place;
    }
    ASSERT_TRUE(deliver(userData(3, 1)));
    EXPECT_EQ(refreshes + 2, farm->getRefreshCount());
}

// Place 2 is the town of team 1 and place 4 that of team 0. A record at the enemy's town selects
// tab 1, while one at the player's own town leaves the tab as it was. In both cases the open panel
// is used again.
TEST_F(CastleWarRowsTest, UserDataAtATownKeepsTheTabAtHomeAndShowsTheEnemiesAbroad) {
    ASSERT_TRUE(deliver(userData(4, 1)));
    auto* town = shown<recording::CastleWarTown>();
    ASSERT_NE(nullptr, town);
    EXPECT_EQ(1, town->getCurrentPage()) << "the enemy's town: tab 1";
    // Tab 0 is set by hand so that keeping the tab can be told from choosing tab 1. The first
    // case, team 1 at its own place 2, must leave it at 0.
    town->setCurrentPage(0);
    struct Case {
        uint32_t place;
        uint32_t team;
        int page;
    };
    // The order matters, as the tab carries over from case to case. The second case moves it to 1
    // at the enemy's town, so the third, team 0 at home in place 4, expects 1 because the tab is
    // kept, not because it is chosen.
    for (const Case& c : {Case{2, 1, 0}, Case{4, 1, 1}, Case{4, 0, 1}, Case{2, 0, 1}}) {
        const int clicks = town->getClickCount();
        ASSERT_TRUE(deliver(userData(c.place, c.team)));
        EXPECT_EQ(town, shown<CastleWarTown>());
        EXPECT_EQ(clicks + 1, town->getClickCount());
        EXPECT_EQ(c.page, town->getCurrentPage()) << c.place << " " << c.team;
    }
}

// The list is put up before the reply, because this checks two effects of one message: the open
// panel redraws once, and both the rows and the player's own entry can be read from the war data.
TEST_F(CastleWarRowsTest, RankingIsStoredAndRedrawsTheOpenList) {
    auto* ranks = putUp<recording::CastleRankList>();
    ASSERT_NE(nullptr, ranks);
    const int refreshes = ranks->getRefreshCount();
    ASSERT_TRUE(deliver(castleWarReply<battle::RankRet>(
        "infos { rank: 1 name: \"Cao\" score: 90 team: 0 } my_info { rank: 7 name: \"me\" score: 12 }")));
    EXPECT_EQ(refreshes + 1, ranks->getRefreshCount());
    EXPECT_EQ("Cao", war().getRankInfo().infos(0).name());
    EXPECT_EQ(7u, war().getRankInfo().my_info().rank());
}

// The queue is emptied whether or not the player is inside the war; the end panel needs the war
// flag as well. The same message is therefore delivered once before enterWar and once after it.
TEST_F(CastleWarRowsTest, TheEndEmptiesTheQueueAndShowsTheEndPanelOnlyInsideTheWar) {
    const Bytes end =
        castleWarReply<battle::CityBattleEnd>("win_team: \"A\" score: 30 rank: 4 win_result: true");
    // Of the two results the first is shown at once and makes the queue run, while the second
    // waits. The queued count is 1 because the popup on screen is not part of it.
    ASSERT_TRUE(deliver({attackRet(true, 0), attackRet(true, 0)}));
    ASSERT_TRUE(queue().getIsRunning());
    ASSERT_EQ(1u, queue().getQueuedCount());
    ASSERT_TRUE(deliver(end));
    EXPECT_FALSE(queue().getIsRunning());
    EXPECT_EQ(0u, queue().getQueuedCount());
    EXPECT_EQ(nullptr, shown<CastleWarEndLayer>()) << "outside the war nothing is shown";

    enterWar();
    ASSERT_TRUE(deliver(attackRet(true, 0)));
    ASSERT_TRUE(deliver(end));
    EXPECT_FALSE(queue().getIsRunning());
    auto* panel = shown<recording::CastleWarEndLayer>();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("A", panel->getEnd().win_team());
    EXPECT_EQ(30u, panel->getEnd().score());
    EXPECT_EQ(4u, panel->getEnd().rank());
    EXPECT_TRUE(panel->getEnd().win_result());
}

// The city panel refreshes and an expedition point request leaves for each open or close message,
// even when the flag does not change. Two opens and one close therefore make three of both.
TEST_F(CastleWarRowsTest, OpenAndCloseSetTheFlagRefreshTheCityAndAskForPoints) {
    MainTest::RecordingGameCity* city = putUp<MainTest::RecordingGameCity>();
    ASSERT_NE(nullptr, city);
    const int refreshes = city->refreshes;
    const Bytes open = castleWarReply<battle::CityBattleOpen>();
    // The second open arrives with the flag already on. It still has to refresh and ask again, so
    // the handler may not skip a repeated message.
    ASSERT_TRUE(deliver({open, open}));
    EXPECT_TRUE(DataPool::instance()->getCastleWarOn());
    EXPECT_EQ(refreshes + 2, city->refreshes);
    flushClient();
    EXPECT_EQ(2u, loopservers::expeditionPointRequests(*_gateway));
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleClose>()));
    EXPECT_FALSE(DataPool::instance()->getCastleWarOn());
    EXPECT_EQ(refreshes + 3, city->refreshes);
    flushClient();
    EXPECT_EQ(3u, loopservers::expeditionPointRequests(*_gateway));
    ASSERT_TRUE(deliver(castleWarReply<battle::EnterScene>("place: 4 ret: 0")));
    flushClient();
    EXPECT_TRUE(placesAsked().empty()) << "the answer to a scene request does nothing";
}

// While the wood game is open, the result of the player's own attack is filtered. A win is dropped
// without entering the queue, so the game is not covered; a loss closes the game and puts the
// popup up.
TEST_F(CastleWarRowsTest, AFightLostDuringTheWoodGameEndsItAndQueuesItsPopup) {
    auto* game = putUp<recording::CastleWarFarmPlay>();
    ASSERT_NE(nullptr, game);
    ASSERT_TRUE(deliver(attackRet(true, 0)));  // the attacker won: the game goes on
    EXPECT_EQ(game, shown<CastleWarFarmPlay>());
    EXPECT_FALSE(queue().getIsRunning());
    EXPECT_EQ(nullptr, shown<CastleWarBattleLayer>());

    ASSERT_TRUE(deliver(attackRet(true, 1)));  // the attacker lost
    EXPECT_EQ(nullptr, shown<CastleWarFarmPlay>());
    auto* popup = shown<recording::CastleWarBattleLayer>();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(1u, popup->getAttackRet().win_result());
    EXPECT_EQ("them", popup->getAttackRet().enemy_name());
}

TEST_F(CastleWarRowsTest, ADefenceShowsTheAttackersNameOverTheScreen) {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    // The name to appear is the message's my_name. The enemy_name is "them", so showing the wrong
    // field would fail the text check.
    ASSERT_TRUE(deliver(attackRet(false, 0, "Lu Bu")));
    LabelAnimateNode* pain = nullptr;
    // The node is looked for by its type among the children of the top layer. If several are
    // there, the last one in child order is taken.
    for (engine::Node* child : top->getChildren()) {
        if (auto* label = dynamic_cast<LabelAnimateNode*>(child)) {
            pain = label;
        }
    }
    ASSERT_NE(nullptr, pain);
    ASSERT_NE(nullptr, pain->getLabelTTF(0));
    EXPECT_EQ("Lu Bu", pain->getLabelTTF(0)->getString());
    EXPECT_EQ(999, pain->getZOrder());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The node is centred across the visible area and sits 100 below its top edge: at a visible
    // height of 640 its y would be 540.
    EXPECT_FLOAT_EQ(visible.width * 0.5f, pain->getPosition().x);
    EXPECT_FLOAT_EQ(visible.height - 100.0f, pain->getPosition().y);
    EXPECT_NE(nullptr, shown<CastleWarBattleLayer>()) << "the defence's popup is queued too";
}

// A second cooldown neither updates the open popup nor waits behind it. Were it queued, timeUp
// would bring up another popup and the queue would still be running at the end.
TEST_F(CastleWarRowsTest, ACooldownWhileItsPopupIsUpIsDropped) {
    ASSERT_TRUE(deliver(castleWarReply<battle::AttackCD>("left_atk_time: 20")));
    auto* popup = shown<recording::CastleWarWaitLayer>();
    ASSERT_NE(nullptr, popup);
    const int updates = popup->getUpdateCount();
    ASSERT_TRUE(deliver(castleWarReply<battle::AttackCD>("left_atk_time: 19")));
    EXPECT_EQ(updates, popup->getUpdateCount());
    EXPECT_EQ(0u, queue().getQueuedCount());
    popup->timeUp();
    EXPECT_FALSE(queue().getIsRunning());
}

// Both halves store the message, but the result code decides what opens. Code 2 queues the
// lost-yard popup with no game open, and code 0 ends the running game without that popup.
TEST_F(CastleWarRowsTest, StopFarmStoresTheResultEndsTheGameAndALostYardQueuesItsPopup) {
    GuiManager::instance()->addLoadingPanel(true);
    ASSERT_TRUE(deliver(castleWarReply<battle::StopFarm>("ret: 2 wood_num: 40 maxhit: 15 rank: 3")));
    EXPECT_FALSE(GuiManager::instance()->isLoadingShown());
    EXPECT_EQ(15, war().getUserMaxFarm());
    EXPECT_EQ(3, war().getUserMaxFarmRank());
    auto* lost = shown<recording::CastleWarFarmLose>();
    ASSERT_NE(nullptr, lost) << "even with the game closed";
    EXPECT_EQ(40, lost->getWoodNum());
    // The popup is closed so that the second half starts with none on stage; otherwise the later
    // check for no lost-yard popup would find this one.
    lost->closeLoseLayer();

    auto* game = putUp<recording::CastleWarFarmPlay>();
    ASSERT_NE(nullptr, game);
    ASSERT_TRUE(deliver(castleWarReply<battle::StopFarm>("ret: 0 wood_num: 12 maxhit: 20 rank: 1")));
    EXPECT_EQ(1, game->getEndCount());
    EXPECT_EQ(nullptr, shown<CastleWarFarmLose>());
    EXPECT_EQ(12u, war().getFarmInfo().wood_num());
}

// A refusal must leave the war data untouched: farm type 1 and a best of 0 are what it held
// before, not the 3 and 9 in the message. The same values sent with code 0 are then stored and the
// game opens.
TEST_F(CastleWarRowsTest, StartFarmOpensTheGameUnlessRefused) {
    ASSERT_TRUE(deliver(castleWarReply<battle::StartFarm>("ret: 1 farm_id: 3 maxhit: 9 rank: 2")));
    EXPECT_EQ(nullptr, shown<CastleWarFarmPlay>());
    EXPECT_EQ(1, war().getFarmType());
    EXPECT_EQ(0, war().getUserMaxFarm());
    ASSERT_TRUE(deliver(castleWarReply<battle::StartFarm>("ret: 0 farm_id: 3 maxhit: 9 rank: 2")));
    EXPECT_NE(nullptr, shown<CastleWarFarmPlay>());
    EXPECT_EQ(3, war().getFarmType());
    EXPECT_EQ(9, war().getUserMaxFarm());
    EXPECT_EQ(2, war().getUserMaxFarmRank());
}

// A made vehicle is shown by a tip placed on the open shop, so without the shop there is nothing
// to show. The other codes are either looked up in the error table or pass without a toast.
TEST_F(CastleWarRowsTest, VehicleAndBuffAnswersShowTheTipOrTheirCodes) {
    ASSERT_TRUE(deliver(castleWarReply<battle::MakeVehicle>("ret: 0 id: 4")));
    EXPECT_EQ(nullptr, shown<CastleWarCarCreatedTips>()) << "no shop open: nothing";
    CastleWarTownShop* shop = putUp<CastleWarTownShop>();
    ASSERT_NE(nullptr, shop);
    ASSERT_TRUE(deliver(castleWarReply<battle::MakeVehicle>("ret: 0 id: 4")));
    auto* tips = shown<recording::CastleWarCarCreatedTips>();
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(static_cast<engine::Node*>(shop), tips->getParent());
    EXPECT_EQ(10, tips->getZOrder());
    EXPECT_EQ(4, tips->getItemId());
    EXPECT_EQ(1, tips->getUpdateCount());
    // The second vehicle must reuse the tip on stage. The pointer stays the same and only the item
    // id moves from 4 to 6, so tips do not pile up on the shop.
    ASSERT_TRUE(deliver(castleWarReply<battle::MakeVehicle>("ret: 0 id: 6")));
    EXPECT_EQ(tips, shown<CastleWarCarCreatedTips>()) << "the open tip is taken";
    EXPECT_EQ(6, tips->getItemId());
    EXPECT_TRUE(toasts().empty());

    struct Case {
        Bytes reply;
        std::vector<std::string> toasts;
    };
    const std::vector<Case> cases = {
        {castleWarReply<battle::MakeVehicle>("ret: 1"), {}},
        {castleWarReply<battle::MakeVehicle>("ret: 2"), {"not enough wood"}},
        {castleWarReply<battle::MakeVehicle>("ret: 3"), {"vehicle limit"}},
        {castleWarReply<battle::MakeVehicle>("ret: 4"), {}},
        {castleWarReply<battle::BuyBuff>("ret: 0"), {"buff bought"}},
        {castleWarReply<battle::BuyBuff>("ret: 1"), {}},
        {castleWarReply<battle::BuyBuff>("ret: 2"), {"not enough wood"}},
    };
    // A loading panel is put up ahead of each reply. The check after the loop sees the state left
    // by the last one, a buff answer, and that answer has to take the panel down even though it is
    // a refusal.
    for (size_t i = 0; i < cases.size(); ++i) {
        GuiManager::instance()->addLoadingPanel(true);
        ASSERT_TRUE(deliver(cases[i].reply));
        EXPECT_EQ(cases[i].toasts, toasts()) << i;
    }
    EXPECT_FALSE(GuiManager::instance()->isLoadingShown()) << "a buff answer ends the wait";
}

TEST_F(CastleWarRowsTest, RefusedAttacksTellWhy) {
    // The index is the answer code. Codes 0 and 13 have no text, so an accepted attack and the
    // code past the last text must both stay silent. Codes 1 and 3 share a text, as do 2 and 4,
    // while 12 is worded slightly differently from 1.
    const std::vector<const char*> texts = {
        nullptr,
        "对手正在忙碌中，请稍后再试",
        "对手已经死亡",
        "对手正在忙碌中，请稍后再试",
        "对手已经死亡",
        "您已经死亡了呢！",
        "对手已经离开此处，信息已经更新",
        "活动已经结束了",
        "您正忙碌中，请稍等片刻",
        "您正在复活中！",
        "您正在进攻冷却中，请稍等片刻",
        "这个并不是敌方阵营的玩家",
        "对手正在忙碌中，请稍等片刻",
        nullptr,
    };
    for (size_t ret = 0; ret < texts.size(); ++ret) {
        ASSERT_TRUE(deliver(
            castleWarReply<battle::AttackEnemy>("ret: " + std::to_string(ret) + " enemy { enemyid: 5 }")));
        // A null entry becomes an empty list here, since a std::string may not be built from a
        // null pointer.
        const std::vector<std::string> want =
            texts[ret] != nullptr ? std::vector<std::string>{texts[ret]} : std::vector<std::string>{};
        EXPECT_EQ(want, toasts()) << ret;
    }
}

// The wood offer has a redraw of its own in the yard panel, counted apart from the general refresh
// that the user data causes. The field baseid repeats, so the two values in the text make a list
// of two.
TEST_F(CastleWarRowsTest, WoodOfferIsStoredAndRedrawsTheOpenYardList) {
    ASSERT_TRUE(deliver(userData(1, 1)));
    auto* farm = shown<recording::CastleWarFarm>();
    ASSERT_NE(nullptr, farm);
    ASSERT_TRUE(
        deliver(castleWarReply<battle::CityBattleWood>("baseid: 31 baseid: 32 left_refresh_time: 60")));
    EXPECT_EQ(1, farm->getFarmRefreshCount());
    EXPECT_EQ(2, war().getCityBattleWood().baseid_size());
    EXPECT_EQ(60u, war().getCityBattleWood().left_refresh_time());
}

// Messages handled in one frame must not overwrite each other's popup. With three deaths the first
// is shown and two wait; each closing brings up the next at once, so the queued count runs 2, 1, 0
// without a frame in between.
TEST_F(CastleWarRowsTest, ThreeDeathsInOneFrameShowThreePopupsInTurn) {
    const Bytes dead = castleWarReply<battle::CityBattlePlayerDead>();
    ASSERT_TRUE(deliver({dead, dead, dead}));
    for (int shownSoFar = 1; shownSoFar <= 3; ++shownSoFar) {
        auto* popup = shown<recording::CastleWarDeadLayer>();
        ASSERT_NE(nullptr, popup) << shownSoFar;
        EXPECT_EQ(static_cast<size_t>(3 - shownSoFar), queue().getQueuedCount());
        popup->closeDeadLayer();
    }
    EXPECT_EQ(nullptr, shown<CastleWarDeadLayer>());
    EXPECT_FALSE(queue().getIsRunning());
}

TEST_F(CastleWarRowsTest, ARefusedReviveToastsAndAnAcceptedOneClosesTheDeathPopup) {
    // The cooldown is sent together with the death so that it waits behind the death popup. Its
    // appearance later proves that the revive closed the popup through the queue and did not just
    // take it off the stage.
    ASSERT_TRUE(deliver({castleWarReply<battle::CityBattlePlayerDead>(),
                         castleWarReply<battle::AttackCD>("left_atk_time: 9")}));
    ASSERT_NE(nullptr, shown<CastleWarDeadLayer>());
    // Both answers carry the same relive_type, so the code alone decides between the toast with
    // the popup kept and the popup closed.
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattlePlayerRelive>("ret: 1 relive_type: 2")));
    EXPECT_EQ((std::vector<std::string>{"钻石不足"}), toasts());
    EXPECT_NE(nullptr, shown<CastleWarDeadLayer>());
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattlePlayerRelive>("ret: 0 relive_type: 2")));
    EXPECT_EQ(nullptr, shown<CastleWarDeadLayer>());
    EXPECT_NE(nullptr, shown<CastleWarWaitLayer>()) << "the next popup runs at once";
}

}  // namespace
