// The Dav Ozedi and solo-challenge rows of the dungeon handler, and the
// Dav Ozedi rank reply of the player-property handler, over loopback TCP: the
// gateway sends each command byte for byte to a logged-in client, which
// dispatches it on its frame to the real handlers, stores, panels and toasts.
#include "BattleControl.h"
#include "CampaignTestSupport.h"
#include "Classes/card/CardTestSupport.h"
#include "Classes/event/RecordingEventPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/net/LoginRoadFixture.h"
#include "Classes/pvp/RecordingPvpPanels.h"
#include "EventResultActions.h"
#include "FeatureCmds.h"
#include "GameMainUi.h"
#include "GamePassInfo.h"
#include "GameScene.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "Panel.h"
#include "PvpPanelClasses.h"
#include "QianLi_data.pb.h"
#include "RedBattleData.h"
#include "RedBattleReplies.h"
#include "RedCliffMapLayer.h"
#include "RedCliffRank.h"
#include "ShellUiServices.h"
#include "SoloBattleEnd.h"
#include "SoloBattleEnter.h"
#include "SoloBattleLayer.h"
#include "SoloPassData.h"
#include "SoloReliveLayer.h"
#include "TopUILayer.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "red_cliff_map.pb.h"

namespace {

using loopservers::Bytes;

// A test opens the panels it wants to watch, sends commands through deliverAll, and then compares
// the stores and the panels' counters with values read beforehand. Panels follow their store from
// onEnter to onExit, so tests call these two by hand to put a panel on or off screen. The stores
// are singletons; SetUp destroys them after loading the tables and TearDown destroys them again,
// so a test builds its own from the rows given here.
class RedBattleRowsTest : public LoginRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addEventRecordings(makers);
        recording::addPvpRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() {
        LoginRoadTest::setUpSuite(&addRecordings);
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    void SetUp() override {
        LoginRoadTest::SetUp();
        CampaignTest::loadDungeonTables();
        // The rows make a small fork: 101 and 102 name each other as the same level, and both lead
        // on to 201. That is enough to see a passed node open the way to the next one.
        ZovTest::loadTable(tbx::red_cliff_map(), R"(
            datas { tbxid: 1 id: 101 name: "" artIcon: "" sameLevel: "102" way: "201" buff: "" buffWeight: "" drop: "" changeDrop: "" Lv: 1 enemyLevel: "" buffTarget: 0 }
            datas { tbxid: 2 id: 102 name: "" artIcon: "" sameLevel: "101" way: "201" buff: "" buffWeight: "" drop: "" changeDrop: "" Lv: 1 enemyLevel: "" buffTarget: 0 }
            datas { tbxid: 3 id: 201 name: "" artIcon: "" sameLevel: "" way: "" buff: "" buffWeight: "" drop: "" changeDrop: "" Lv: 11 enemyLevel: "" buffTarget: 0 }
        )");
        ZovTest::loadTable(tbx::errorcode(), R"(
            datas { tbxid: 22003 id: 22003 alertCn: "revived" }
            datas { tbxid: 22004 id: 22004 alertCn: "not enough" }
            datas { tbxid: 22005 id: 22005 alertCn: "revive failed" }
        )");
        // The solo stages 1, 2 and 7; the store reads them when it is next built.
        ZovTest::loadTable(tbx::QianLi_data(), R"(
            datas { tbxid: 1 MapId: 1 name: "" UnlockStarNum: 0 NextLevelId: 0 First3Stars: "" cellArt: "" }
            datas { tbxid: 2 MapId: 2 name: "" UnlockStarNum: 0 NextLevelId: 0 First3Stars: "" cellArt: "" }
            datas { tbxid: 7 MapId: 7 name: "" UnlockStarNum: 0 NextLevelId: 0 First3Stars: "" cellArt: "" }
        )");
        RedBattleData::destroy();
        SoloPassData::destroy();
        GamePassInfo::destroy();
        useSignIn(SignIn::Platform);
        // The signal is reached through a static accessor, not through the store that was just
        // destroyed. The count it feeds is what deliverAll waits on.
        _progress = GamePassInfo::signals().progressChanged.connect([this] { ++_progressSignals; });
        ASSERT_TRUE(logIn());
        GuiManager::instance()->clearPanelQueue();
        // The login can leave panels open. These are the ones the tests look for or open
        // themselves, so they are closed to keep an old one from being mistaken for the result of
        // a test's command.
        for (const char* name : {"RedCliffMapLayer", "SoloReliveLayer", "SoloBattleLayer", "SoloBattleEnter",
                                 "SoloBattleEnd", "RedCliffRank", "GameMainUi"}) {
            GuiManager::instance()->closePanel(name);
        }
        RecordingGuiManager::current()->clearCalls();
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        LoginRoadTest::TearDown();
        RedBattleData::destroy();
        SoloPassData::destroy();
        GamePassInfo::destroy();
    }

    // Sends the commands and a stage list of none behind them, whose signal
    // marks that all of them have been handled.
    bool deliverAll(std::vector<Bytes> commands) {
        // The count is read before sending, so a quick answer cannot be missed. The commands are
        // handled in order, so the signal of the trailing list comes after their effects. A
        // command that raised progressChanged itself would end the wait early, before those behind
        // it were handled.
        const int before = _progressSignals;
        commands.push_back(loopservers::passMapList({}, 0));
        _gateway->send(commands);
        return pumpUntil([&] { return _progressSignals > before; });
    }

    template <class T>
    T* open(const char* name) {
        // A panel that creation has already given a parent is not pushed a second time. The result
        // is null when the name gives no panel or one of another type.
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(name));
        if (panel != nullptr && panel->getParent() == nullptr) {
            GuiManager::instance()->pushPanel(panel, false, nullptr);
        }
        return panel;
    }
    MainTest::RecordingTopUILayer* top() { return recordingTop(); }
    RedBattleData& red() { return *RedBattleData::instance(); }
    SoloPassData& solo() { return *SoloPassData::instance(); }

    // It is compared only with an earlier reading, so the signals raised by the login do no harm.
    int _progressSignals = 0;
    Zov::Connection _progress;
};

// Follows one map through three replies. The full one ends the running transition and draws with
// the flag true, the partial one draws with the flag false, and the last comes after onExit and
// reaches the store only.
TEST_F(RedBattleRowsTest, FullMapWhileTheTransitionRunsFinishesIt) {
    ASSERT_NE(top(), nullptr);
    auto* map = open<recording::RedCliffMapLayer>("RedCliffMapLayer");
    ASSERT_NE(map, nullptr);
    map->onEnter();
    // Entering draws the map once; the counts below follow the replies.
    const int drawn = map->getUpdateCount();
    top()->enterRedBattleScene();
    const int finishes = top()->redBattleAniFinishes;
    // The numbers after the full-map flag are the score, the refreshes left and the nodes passed;
    // the store is checked for 40, 2 and 3 below.
    ASSERT_TRUE(deliverAll({loopservers::chibiMapCommand({{101, 0}, {102, 0}, {201, 0}}, true, 40, 2, 3)}));
    EXPECT_TRUE(red().getInitData());
    EXPECT_EQ(red().getScore(), 40u);
    EXPECT_EQ(red().getLeftRefreshNum(), 2u);
    EXPECT_EQ(red().getPassNum(), 3);
    EXPECT_EQ(red().getFightNodeID(), 101);
    EXPECT_EQ(top()->redBattleAniFinishes, finishes + 1);
    EXPECT_FALSE(top()->isRedBattleAniRunning());
    EXPECT_EQ(map->getUpdateCount(), drawn + 1);
    EXPECT_TRUE(map->getLastUpdateFlag());
    // A partial map redraws the open map too; off screen it follows nothing.
    ASSERT_TRUE(deliverAll({loopservers::chibiMapCommand({{102, 1}}, false, 45, 2, 3)}));
    EXPECT_EQ(map->getUpdateCount(), drawn + 2);
    EXPECT_FALSE(map->getLastUpdateFlag());
    map->onExit();
    ASSERT_TRUE(deliverAll({loopservers::chibiMapCommand({{102, 2}}, false, 50, 2, 3)}));
    EXPECT_EQ(map->getUpdateCount(), drawn + 2);
    EXPECT_EQ(red().getScore(), 50u);
}

// With no transition running there is nothing to finish, so the full map must switch the main
// frame itself. The finish count staying unchanged shows that only one of the two ways is taken.
TEST_F(RedBattleRowsTest, FullMapWithoutTheTransitionSwitchesTheMainFrame) {
    ASSERT_NE(top(), nullptr);
    top()->clearSceneReplace(true);
    auto* frame = open<MainTest::RecordingGameMainUi>("GameMainUi");
    ASSERT_NE(frame, nullptr);
    const int finishes = top()->redBattleAniFinishes;
    ASSERT_TRUE(deliverAll({loopservers::chibiMapCommand({{101, 0}}, true)}));
    EXPECT_EQ(frame->redBattleSwitches, 1);
    EXPECT_EQ(top()->redBattleAniFinishes, finishes);
}

TEST_F(RedBattleRowsTest, PartialMapWithTheMapClosedOnlyStoresTheState) {
    auto* frame = open<MainTest::RecordingGameMainUi>("GameMainUi");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(deliverAll({loopservers::chibiMapCommand({{101, 1}, {102, 0}, {201, 0}}, true)}));
    const int switches = frame->redBattleSwitches;
    // The full map before may have opened the map panel. It is closed here so that the partial map
    // meets the store alone, and the switch count is read ahead of it to show that nothing is
    // entered.
    GuiManager::instance()->closePanel("RedCliffMapLayer");
    ASSERT_TRUE(deliverAll({loopservers::chibiMapCommand({{101, 2}}, false, 55)}));
    EXPECT_EQ(red().getRedInfoById(101)->state, 2);
    // The partial map names only node 101. Node 201 moves from 0 to 3 because 101 has reached
    // state 2 and its way leads there, so the store works this out by itself.
    EXPECT_EQ(red().getRedInfoById(201)->state, 3);
    EXPECT_EQ(red().getNewPassNode(), 101);
    EXPECT_EQ(red().getScore(), 55u);
    EXPECT_EQ(frame->redBattleSwitches, switches) << "a partial map enters nothing";
}

// A stage detail carries hit points and anger for the player's cards. They are written into the
// card manager, and then the open map shows the view of that stage.
TEST_F(RedBattleRowsTest, StageDetailSetsTheCardsAndOpensTheStageView) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    CardTest::Card a{5};
    CardTest::Card b{6};
    const std::vector<uint8_t> list = CardTest::cardList(50, {a, b});
    ASSERT_TRUE(cards->initData(list.data(), list.size()));
    cards->updataZhuzhenCard(std::make_unique<MonsterCard>());
    auto* map = open<recording::RedCliffMapLayer>("RedCliffMapLayer");
    ASSERT_NE(map, nullptr);
    map->onEnter();
    // An entry holds an id, a flag for the zhuzhen card, hit points and anger. The third has id 0
    // and goes by its flag to the zhuzhen card. No card has id 77, so that entry changes no card,
    // yet the stored detail still counts four players.
    ASSERT_TRUE(deliverAll({loopservers::chibiDetailCommand(
        102, {{5, false, 400, 30}, {6, false, 1000, 0}, {0, true, 250, 80}, {77, false, 1, 1}})}));
    EXPECT_EQ(cards->getCardById(5)->getCurrentHp(), 400);
    EXPECT_EQ(cards->getCardById(5)->getCurrentAnger(), 30);
    EXPECT_EQ(cards->getCardById(6)->getCurrentHp(), 1000);
    EXPECT_EQ(cards->getZhuzhenCard()->getCurrentHp(), 250);
    EXPECT_EQ(cards->getZhuzhenCard()->getCurrentAnger(), 80);
    EXPECT_EQ(red().getDetailInfo().mapid(), 102u);
    EXPECT_EQ(red().getDetailInfo().players_size(), 4);
    EXPECT_EQ(map->getBattleViewCount(), 1);
    EXPECT_EQ(map->getLastViewNode(), 102u);
    // Off stage the map no longer shows the stage's view; the store still takes it.
    map->onExit();
    ASSERT_TRUE(deliverAll({loopservers::chibiDetailCommand(103, {{5, false, 300, 10}})}));
    EXPECT_EQ(map->getBattleViewCount(), 1);
    EXPECT_EQ(red().getDetailInfo().mapid(), 103u);
    // The fixture does not reset the card manager, so the test destroys it to keep its cards from
    // the tests that follow.
    MonsterCardManager::destroy();
}

// A result normally goes to the battle scene. With no scene to take it, the handler must neither
// create one nor open the result panel.
TEST_F(RedBattleRowsTest, BattleResultWithoutABattleIsReleased) {
    ASSERT_EQ(BattleControl::instance()->getGameScene(), nullptr);
    ASSERT_TRUE(deliverAll({loopservers::chibiResultCommand(12, 300, true, {{900, 2}, {900, 7}})}));
    EXPECT_EQ(BattleControl::instance()->getGameScene(), nullptr);
    EXPECT_FALSE(GuiManager::instance()->getPanel("RedBattleEndLayer")) << "no result panel";
}

// Needs no client, so it runs outside the fixture. Both result types keep the first amount given
// for an item: 900 with 2 and then 900 with 7 leaves 2, so a repeated item is neither summed nor
// overwritten.
TEST(EventResultActions, EarlierPairOfAnItemWins) {
    std::unique_ptr<stRedBattleReward> reward = stRedBattleReward::create();
    EXPECT_EQ(reward->getType(), 1035u);
    EXPECT_EQ(reward->getName(), "stRedBattleReward");
    EXPECT_EQ(reward->getSceneType(), 0u);
    EXPECT_EQ(reward->score + reward->totalScore + reward->isWin, 0u);
    reward->addReward(900, 2);
    reward->addReward(900, 7);
    EXPECT_EQ(reward->rewards, (std::map<uint32_t, uint32_t>{{900, 2}}));
    std::unique_ptr<stSoloEnd> end = stSoloEnd::create();
    EXPECT_EQ(end->getType(), 1048u);
    EXPECT_EQ(end->getName(), "stSoloEnd");
    end->addItem(1, 1);
    end->addItem(1, 3);
    EXPECT_EQ(end->items, (std::map<uint32_t, uint32_t>{{1, 1}}));
}

// Goes through a successful revive without a battle scene, then with one, and then through the
// answer codes. The revive is counted in both situations, but the scene is marked as revived only
// when it exists.
TEST_F(RedBattleRowsTest, ReviveAnswersToastAndCountOrEndTheRevive) {
    BattleControl* control = BattleControl::instance();
    auto* popup = open<SoloReliveLayer>("SoloReliveLayer");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getParent(), nullptr);
    control->setReliveNum(0);
    ASSERT_TRUE(deliverAll({loopservers::cardReliveCommand(0)}));
    EXPECT_EQ(popup->getParent(), nullptr) << "the popup is taken off";
    EXPECT_EQ(control->getReliveNum(), 1) << "counted even without a battle scene";
    // With a battle scene the revive animation revives at once: the lost fight goes on.
    control->createSceneMap(3);
    GameScene* scene = control->getGameScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getRevived());
    ASSERT_TRUE(deliverAll({loopservers::cardReliveCommand(0)}));
    ASSERT_EQ(control->getGameScene(), scene);
    EXPECT_TRUE(scene->getRevived()) << "the revive animation ran";
    // The scene is removed so that the cases below check just the toasts and the counter, with no
    // revive animation in play.
    control->deleteGameScene();
    control->setReliveNum(1);

    struct Case {
        uint32_t ret;
        // Code 9 is not among the known answers and must give the same text as 2, so an unknown
        // code reads as a failed revive. Only code 0 raises the counter.
        const char* text;
    } cases[] = {{0, "revived"}, {1, "not enough"}, {2, "revive failed"}, {9, "revive failed"}};
    for (const Case& c : cases) {
        notifymanager::instance()->clear();
        const int before = control->getReliveNum();
        ASSERT_TRUE(deliverAll({loopservers::cardReliveCommand(c.ret)}));
        const std::vector<notifymanager::MessageInfo> queued = notifymanager::instance()->waiting();
        ASSERT_EQ(queued.size(), 1u) << c.ret;
        EXPECT_EQ(queued[0].text, c.text);
        EXPECT_EQ(queued[0].type, notifymanager::Notify2);
        EXPECT_EQ(queued[0].delay, 0.0f);
        EXPECT_EQ(control->getReliveNum(), before + (c.ret == 0 ? 1 : 0)) << c.ret;
    }
}

// Covers the stage list, the counters and the three-star answer, with both panels first on screen
// and then off it.
TEST_F(RedBattleRowsTest, SoloStagesAndCounters) {
    auto* list = open<recording::SoloBattleLayer>("SoloBattleLayer");
    auto* enter = open<recording::SoloBattleEnter>("SoloBattleEnter");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(enter, nullptr);
    // On screen: they follow the store from here on.
    list->onEnter();
    enter->onEnter();
    std::vector<std::string> order;
    Zov::Connection c = SoloPassData::signals().countsChanged.connect([&] {
        order.push_back(std::to_string(solo().getFightNum()) + "/" + std::to_string(solo().getTotalNum()) +
                        "/" + std::to_string(solo().getBuyNum()));
    });
    ASSERT_TRUE(deliverAll({loopservers::qianLiPassListCommand({{1, 2, false}, {2, 3, true}}),
                            loopservers::qianLiInfoCommand(4, 10, 1)}));
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    // The three counters are stored one after another and each change signals at once, so a
    // listener sees the values in between: first 4 fights with a total of 0, then the total of 10,
    // and last the bought count of 1.
    EXPECT_EQ(order, (std::vector<std::string>{"4/0/0", "4/10/0", "4/10/1"}));
    EXPECT_GE(list->getRefreshCount(), 1);
    ASSERT_NE(solo().getMapInfoById(2), nullptr);
    EXPECT_TRUE(solo().getMapInfoById(2)->getThree);

    const int updates = enter->getUpdateCount();
    // Stage 1 holds 2 stars and the answer brings 1, so the larger value, 2, is kept. The reward
    // flag is taken from the answer all the same.
    ASSERT_TRUE(deliverAll({loopservers::qianLiGetThreeCommand({1, 1, true})}));
    EXPECT_EQ(solo().getMapInfoById(1)->star, 2u) << "the best stars stay";
    EXPECT_TRUE(solo().getMapInfoById(1)->getThree);
    EXPECT_EQ(enter->getUpdateCount(), updates + 1);
    list->onExit();
    enter->onExit();
    ASSERT_TRUE(deliverAll({loopservers::qianLiGetThreeCommand({2, 3, true})}));
    EXPECT_EQ(enter->getUpdateCount(), updates + 1) << "off screen: no refresh";
}

TEST_F(RedBattleRowsTest, SoloResultWithoutAStageAndTheSweepKeepingTheStars) {
    ASSERT_TRUE(deliverAll({loopservers::qianLiPassListCommand({{7, 3, false}})}));
    ASSERT_EQ(solo().getStarCount(), 3u);
    // The null pointer leaves the stage out of the message. An absent stage would read as id 0, so
    // the test checks that no stage 0 appears and that the star total of 3 does not move.
    ASSERT_TRUE(deliverAll({loopservers::qianLiRewardCommand(nullptr, {{300, 1}}, true)}));
    EXPECT_EQ(solo().getMapInfoById(0), nullptr) << "an absent stage names no stage";
    EXPECT_EQ(solo().getStarCount(), 3u);
    EXPECT_EQ(GuiManager::instance()->getPanel("SoloBattleEnd"), nullptr) << "released with no battle";

    // The sweep reports 1 star for stage 7, where 3 are stored. The end panel shows the reported 1
    // and is marked as not fought, while the store keeps its 3.
    const loopservers::SoloStage raided{7, 1, false};
    ASSERT_TRUE(deliverAll({loopservers::qianLiRaidCommand(&raided, {{300, 2}, {301, 1}}, true)}));
    auto* end = dynamic_cast<SoloBattleEnd*>(GuiManager::instance()->getPanel("SoloBattleEnd"));
    ASSERT_NE(end, nullptr);
    EXPECT_NE(end->getParent(), nullptr);
    EXPECT_EQ(end->getMapId(), 7u);
    EXPECT_EQ(end->getStars(), 1);
    EXPECT_FALSE(end->isFought());
    EXPECT_EQ(solo().getMapInfoById(7)->star, 3u) << "a sweep leaves the stored stars";
}

// The last argument cuts the message short, to check that the reader goes by the bytes received
// and not by the promised number of entries.
TEST_F(RedBattleRowsTest, RankReplyIsStoredAndRefreshesTheOpenPage) {
    auto* page = open<recording::RedCliffRank>("RedCliffRank");
    ASSERT_NE(page, nullptr);
    page->onEnter();
    const int refreshes = page->getRefreshCount();
    const loopservers::ChibiRankEntry own{"me", 0, 15, 3, 1};
    ASSERT_TRUE(deliverAll({loopservers::chibiRankCommand(0, own, {})}));
    ASSERT_NE(red().getMyChibiRank(), nullptr);
    EXPECT_STREQ(red().getMyChibiRank()->name, "me");
    EXPECT_EQ(uint32_t(red().getMyChibiRank()->rank), 0u);
    EXPECT_EQ(uint32_t(red().getMyChibiRank()->vipKind), 1u);
    EXPECT_TRUE(red().getChibiRank().empty());

    // Three promised, one and a bit sent.
    ASSERT_TRUE(deliverAll({loopservers::chibiRankCommand(
        3, {"me", 8, 15, 3, 0}, {{"a", 1, 90, 1, 2}, {"b", 2, 80, 1, 0}}, 69 + 57 + 20)}));
    // Of the 146 bytes, 69 reach to the end of the own entry and 57 hold "a". The 20 left are too
    // few for "b", so it is dropped, and the third promised entry is not there at all.
    ASSERT_EQ(red().getChibiRank().size(), 1u);
    EXPECT_STREQ(red().getChibiRank()[0].name, "a");
    EXPECT_EQ(uint32_t(red().getMyChibiRank()->rank), 8u);
    EXPECT_EQ(page->getRefreshCount(), refreshes + 2);

    // Cut inside the own entry: the list empties, the own entry stays.
    ASSERT_TRUE(
        deliverAll({loopservers::chibiRankCommand(1, {"other", 1, 1, 1, 1}, {{"c", 1, 1, 1, 1}}, 68)}));
    // At 68 bytes the own entry is one byte short, so it is not taken over: the rank stays 8 and
    // does not become 1. The list was emptied before the entries were read, so no old rows remain
    // beside it.
    EXPECT_TRUE(red().getChibiRank().empty());
    EXPECT_EQ(uint32_t(red().getMyChibiRank()->rank), 8u);
    page->onExit();
}

// The map belongs to one character. A main record that repeats the same character must keep it,
// and one for another character must drop it, or the new character would see the old one's
// progress.
TEST_F(RedBattleRowsTest, AnotherCharactersMainRecordDropsTheMap) {
    ASSERT_TRUE(deliverAll({loopservers::chibiMapCommand({{101, 1}}, true)}));
    ASSERT_TRUE(red().getInitData());
    Bytes same = loopservers::mainRecordCommand(_config);
    ASSERT_TRUE(deliverAll({same}));
    EXPECT_TRUE(red().getInitData()) << "the same character keeps its map";
    EXPECT_NE(red().getRedInfoById(101), nullptr);

    Bytes other = loopservers::mainRecordCommand(_config);
    // The record is the same as before except for the value 777 written at byte 10, so the changed
    // character is the one difference that can make the store drop its map.
    loopservers::putLE32(other, 10, 777);
    ASSERT_TRUE(deliverAll({other}));
    EXPECT_FALSE(red().getInitData());
    EXPECT_EQ(red().getRedInfoById(101), nullptr);
}

}  // namespace
