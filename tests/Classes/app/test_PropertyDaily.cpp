// The daily-play rows over loopback: the gateway sends each reply as the
// server would, with the panels closed and open, and the session data, the
// activity stores, the open panels, the top UI layer, the toasts and the
// reminders show what the handlers did; the requests the panels and stores
// send are seen at the gateway.
#include <memory>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "CCNotificationManager.h"
#include "CampPanel.h"
#include "CheckinBox.h"
#include "CheckinLayer.h"
#include "CheckinManager.h"
#include "CheckinTipD.h"
#include "CheicinVIP.h"
#include "Classes/activity/MoneyTreeTestSupport.h"
#include "Classes/activity/RecordingActivityPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/pvp/RecordingPvpPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "EatBunsGetLayer.h"
#include "EatBunsLayer.h"
#include "GameCity.h"
#include "GameMainUi.h"
#include "GiftPanels.h"
#include "HandBookManager.h"
#include "MakeMoneyTreeManager.h"
#include "MakeMoneyTreePanel.h"
#include "MakeMoneyTreeTips.h"
#include "MissionDailyHuoYue.h"
#include "PropertyRoadFixture.h"
#include "RewardMainPanel.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ViewMain.h"
#include "XunBaoDoing.h"
#include "XunBaoMain.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "checkin_box.pb.h"
#include "daily_mission_main.pb.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "errorcode.pb.h"
#include "mission_data.pb.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/JavaCallRecord.h"
#include "platform/JniSupport.h"
#include "push_main.pb.h"
#include "searching_main.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::protoTextCommand;
using ZovTest::loadTable;

// TearDown passes these names to removePanels before it destroys the stores, so a test that opens
// a further panel by name needs that name added here. Popups that the handlers put on the top UI
// layer are not in the list.
const char* const kPanels[] = {"GameCity",          "CampPanel",       "EatBunsLayer",   "MakeMoneyTreePanel",
                               "XunBaoDoing",       "XunBaoMain",      "TaskPanel",      "GameMainUi",
                               "CheckinLayer",      "GiveRewardPanel", "GetZhaoYunView", "CheckinBox",
                               "MakeMoneyTreeTips", "RewardMainPanel", "GetItemPanel"};

// Each test runs logged in, with a fake JVM under the platform calls, and follows one pattern:
// deliver a reply, then compare stores, panels and counters. Refresh counters are either compared
// with a value read just before the reply or counted from the panel's entering.
class PropertyDaily : public PropertyRoadTest {
  protected:
    // open() casts the created panel to the class it was asked for, so a recording class has to be
    // registered as the maker behind its panel name; otherwise the cast gives null and the test
    // stops at its first assertion.
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addActivityRecordings(makers);
        recording::addShopRecordings(makers);
        recording::addPvpRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    // The order matters: the base fixture comes first, and the tables and the Java VM are in place
    // before the login, so whatever the login sets off already finds them.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Row 2 is the text expected when a tribute falls due. Row 8 has two %s marks so that the
        // treasure hunt test can tell a single replacement from a replacement of both.
        loadTable(tbx::push_main(), R"(
            datas { tbxid: 2 id: 2 pushTxt: "民居可以征收了" }
            datas { tbxid: 8 id: 8 pushTxt: "%s%n%s" })");
        // Row 4 matches the searchid 4 of the treasure hunt reply, and its place is what replaces
        // the first %s of push text 8.
        loadTable(tbx::searching_main(), R"(datas { tbxid: 4 id: 4 place: "洛阳" })");
        // The text expected as the toast of a growth fund purchase that went through.
        loadTable(tbx::errorcode(), R"(datas { tbxid: 19001 id: 19001 alertCn: "成长基金购买成功" })");
        // Box 1 carries VIP level 4, the level the sign-in test first stays below and then
        // reaches.
        loadTable(tbx::checkin_box(), "datas { tbxid: 1 id: 1 day: 3 vip: 4 }");
        // Base id 101 is the one the mission updates name; the vitality test loads a larger table
        // of its own.
        loadTable(tbx::mission_data(), "datas { tbxid: 101 id: 101 dailyOrTarget: 1 }");
        platform::JniSupport::setJavaVM(jvm.vm());
        configure(loopservers::Config());
        logInRunning();
    }
    // Teardown runs from the users to the used: panels go while their stores still exist, the
    // platform fake finishes and goes before its VM is withdrawn, and the base fixture comes last.
    void TearDown() override {
        removePanels(kPanels);
        // Calls to the fake may still be under way, so they are waited for before the object that
        // records them is released.
        maker->waitIdle();
        maker.reset();
        CCNotificationManager::destroyNotificationManager();
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
        // The stores are singletons that would outlive the test; destroying them keeps counts and
        // lists stored here from showing up in the next one.
        CheckinManager::destroy();
        TaskManager::destroy();
        XunBaoManager::destroy();
        MakeMoneyTreeManager::destroy();
        HandBookManager::destroy();
        PropertyRoadTest::TearDown();
    }

    // Creates the panel by the class name that T carries and returns null when the created object
    // is not a T. The panel is not attached to any layer here, so a test that checks for closing
    // by the parent adds it to one itself.
    template <class T>
    static T* open() {
        T* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        // onEnter is called by hand for a panel that nothing has put on stage. The isRunning check
        // prevents a second entering, which would upset the refresh counts that start with one for
        // entering.
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }
    template <class T>
    static T* onTop() {
        return childOf<T>(GuiManager::instance()->getTopUILayer());
    }
    // The last child of class T of the node, or null.
    template <class T>
    static T* childOf(engine::Node* parent) {
        T* found = nullptr;
        // A null parent gives null, so a layer lookup can be passed in unchecked and the caller's
        // own assertion reports the miss.
        if (parent == nullptr) {
            return nullptr;
        }
        // The walk does not stop at the first match, so of several popups the one added last is
        // returned. It looks at direct children and does not descend further.
        for (engine::Node* child : parent->getChildren()) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                found = panel;
            }
        }
        return found;
    }
    // Reads the waiting texts in queue order without taking them off, so a test compares
    // everything queued so far, and an unexpected toast fails the comparison too.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text);
        }
        return texts;
    }
    // Waiting for the fake first makes the count final; without it, a check that no further push
    // was made could pass merely because the call had not yet been recorded.
    std::vector<platform::JavaCallRecord> pushes() {
        maker->waitIdle();
        return maker->calls().named("pushMessage");
    }
    // Advances the scheduler by hand in steps of one second, so countdowns run without real
    // waiting and see each second separately instead of one jump of n.
    static void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance()->getScheduler()->update(1.0f);
        }
    }

    // Declared before maker because members are built in declaration order and maker's initializer
    // takes the VM.
    platform::FakeJvm jvm;
    // Held by pointer so that TearDown can end it while the VM is still there.
    std::unique_ptr<platform::FakeMakerPlatform> maker = std::make_unique<platform::FakeMakerPlatform>(jvm);
};

TEST_F(PropertyDaily, ResidentListReplacesTheStoredOne) {
    // Of the times 300, 0 and 120 the zero is passed over and 120 is the smallest left, so three
    // residents give one push with 120.
    ASSERT_TRUE(deliver(loopservers::residentListCommand({{2, 300}, {1, 0}, {2, 120}})));
    ASSERT_EQ(3u, gamedata::instance()->getResidentData().size());
    ASSERT_EQ(1u, pushes().size());
    EXPECT_EQ("民居可以征收了", pushes()[0].text(0));
    EXPECT_EQ(120, pushes()[0].integer(1)) << "the earliest nonzero time";

    MainTest::RecordingGameCity* city = open<MainTest::RecordingGameCity>();
    auto* tree = open<MakeMoneyTreePanel>();
    ASSERT_NE(nullptr, city);
    ASSERT_NE(nullptr, tree);
    // Read after both panels are open, so the check below counts the empty list's update and not
    // what opening did.
    const int markers = city->housesMarkers;
    ASSERT_TRUE(deliver(loopservers::residentListCommand({})));
    EXPECT_TRUE(gamedata::instance()->getResidentData().empty());
    EXPECT_EQ(1u, pushes().size()) << "count 0: no tribute notification";
    EXPECT_EQ(markers + 1, city->housesMarkers) << "the houses' marker follows the list";
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, hence 01:02:05.
    ASSERT_TRUE(deliver(loopservers::residentListCommand({{2, 3725}})));
    EXPECT_EQ("01:02:05", MoneyTreeTest::text(tree, "m_pMinjuTimeLabel"))
        << "the open money tree's residence clock";
}

TEST_F(PropertyDaily, OneResidentsTributeOnTheOpenCity) {
    // Two blank residents give the list the slots 0 and 1, which the single records below address
    // by index.
    ASSERT_TRUE(deliver(loopservers::residentListCommand({{0, 0}, {0, 0}})));
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(1, 2, 600, {50})));
    EXPECT_EQ(600u, gamedata::instance()->getResidentData()[1].leftTime) << "stored with the city closed";
    MainTest::RecordingGameCity* city = open<MainTest::RecordingGameCity>();
    ASSERT_NE(nullptr, city);
    // With a single entry its amount counts as gold and the gems are zero; with two entries the
    // first is gems and the second gold.
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(0, 2, 30, {50})));
    EXPECT_EQ(0, city->rewardIndex());
    EXPECT_EQ(50u, city->rewardGold());
    EXPECT_EQ(0u, city->rewardGems());
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(1, 2, 30, {7, 900})));
    EXPECT_EQ(900u, city->rewardGold()) << "gold from the second entry";
    EXPECT_EQ(7u, city->rewardGems()) << "gems from the first";
    // A count past the record loses the missing entry; shorter than 20 is refused.
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(1, 2, 40, {7, 900}, 8)));
    // With the second entry cut off, the 7 that was gems a moment ago is read as the single entry
    // and therefore as gold. The time of 40 is still stored.
    EXPECT_EQ(7u, city->rewardGold());
    EXPECT_EQ(40u, gamedata::instance()->getResidentData()[1].leftTime);
    // Taken after the accepted records, so that the refused record, the one for index 5 and the
    // one sent off stage can all be held against the same number.
    const int acts = city->rewardActs;
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(1, 1, 99, {}, 1)));
    EXPECT_EQ(40u, gamedata::instance()->getResidentData()[1].leftTime);
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(5, 1, 99, {1})));
    EXPECT_EQ(acts, city->rewardActs) << "no resident 5 to animate";
    // Off stage the city no longer listens; the list still takes the record.
    city->onExit();
    ASSERT_TRUE(deliver(loopservers::residentOneCommand(0, 2, 20, {60})));
    EXPECT_EQ(acts, city->rewardActs);
    // The unary plus hands EXPECT_EQ a temporary copy of the value instead of a reference to the
    // record's field.
    EXPECT_EQ(20u, +gamedata::instance()->getResidentData()[0].leftTime);
}

TEST_F(PropertyDaily, BunEatingReplies) {
    gamedata* session = gamedata::instance();
    // The same command is sent twice, first with the panels closed and then open, so the
    // difference in the session comes from the open camp panel alone.
    ASSERT_TRUE(deliver(loopservers::chiBaoZiTimeCommand(true, 80, 4321)));
    EXPECT_FALSE(session->getCanEat()) << "the camp hub is closed: unchanged";
    auto* camp = open<recording::CampPanel>();
    auto* meal = open<recording::EatBunsLayer>();
    MainTest::RecordingGameCity* city = open<MainTest::RecordingGameCity>();
    ASSERT_NE(nullptr, camp);
    ASSERT_NE(nullptr, meal);
    // Both counters are read once all three panels are open, since entering may have raised them
    // already.
    const int refreshes = city->refreshes;
    const int updates = camp->getRewardBtnUpdates();
    ASSERT_TRUE(deliver(loopservers::chiBaoZiTimeCommand(true, 80, 4321)));
    EXPECT_TRUE(session->getCanEat());
    EXPECT_EQ(updates + 1, camp->getRewardBtnUpdates());
    EXPECT_TRUE(meal->isEatEnabled());
    // The share is sent in hundredths of a percent: 4321 reads as 43.21%, and the 5 further down
    // as 0.05%.
    EXPECT_EQ("43.21%", meal->getShareText());
    EXPECT_EQ(80, session->getSelfMaxEat());
    EXPECT_EQ(refreshes + 1, city->refreshes);
    ASSERT_TRUE(deliver(loopservers::chiBaoZiInfoCommand()));
    EXPECT_EQ(refreshes + 2, city->refreshes);
    // Off stage the meal screen keeps what it showed.
    meal->onExit();
    // Both values differ from what the screen shows, so an update that still reached it would fail
    // one of the two checks below.
    ASSERT_TRUE(deliver(loopservers::chiBaoZiTimeCommand(false, 80, 1000)));
    EXPECT_TRUE(meal->isEatEnabled());
    EXPECT_EQ("43.21%", meal->getShareText());

    ASSERT_TRUE(deliver(loopservers::chiBaoZiTiLiCommand(30, true, 12, 5)));
    // The result may sit under the current scene panel or on the top UI layer, so both places are
    // searched before it counts as missing.
    auto* result = childOf<recording::EatBunsGetLayer>(GuiManager::instance()->getCurScenePanel());
    if (result == nullptr) {
        result = onTop<recording::EatBunsGetLayer>();
    }
    ASSERT_NE(nullptr, result) << "pushed on the panel stack";
    EXPECT_EQ("0.05%", result->getShareText());
    EXPECT_EQ("总共获得30点体力", result->getTiliText());
    EXPECT_TRUE(result->isTopIconShown());
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), result->getAnchorPoint());
    // The reply's last two numbers go to the session as count and rank; the 5 stored as rank is
    // also the number shown as the share.
    EXPECT_EQ(12u, session->getEatBunsNum());
    EXPECT_EQ(5u, session->getEatBunsRank());
}

TEST_F(PropertyDaily, BadgesGrowthFundAndAward) {
    MainTest::RecordingGameCity* city = open<MainTest::RecordingGameCity>();
    ASSERT_NE(nullptr, city);
    // Three different messages lead to the same badge update, one each, which is why the city's
    // count is 3 with no starting value taken off.
    ASSERT_TRUE(deliver({protoTextCommand("activity.ActivityInfo", ""),
                         protoTextCommand("activity.ActivityInfoSend", ""),
                         protoTextCommand("activitynew.MoneyTree", "")}));
    EXPECT_EQ(3, city->activityBadges);
    // Each refusal stands before its success. Exactly two toasts in this order therefore show that
    // a false ret raises none.
    ASSERT_TRUE(deliver({protoTextCommand("massive.BuyGrowthFund", "ret: false"),
                         protoTextCommand("massive.BuyGrowthFund", "ret: true"),
                         protoTextCommand("massive.GetActivityAward", "ret: false act_id: 3"),
                         protoTextCommand("massive.GetActivityAward", "ret: true")}));
    EXPECT_EQ(toasts(), (std::vector<std::string>{"成长基金购买成功", "奖励领取成功"}));
}

TEST_F(PropertyDaily, SignInRepliesAndTheBoxPurchase) {
    auto* calendar = open<recording::CheckinLayer>();
    MainTest::RecordingGameCity* city = open<MainTest::RecordingGameCity>();
    auto* hall = open<recording::RewardMainPanel>();
    ASSERT_NE(nullptr, calendar);
    ASSERT_NE(nullptr, hall);
    ASSERT_TRUE(_gateway->waitForProto(massive::RequestSignInInfoCmd().GetTypeName(), 3000))
        << "the calendar asks for the month when it is created";
    const int redPoints = city->redPoints;
    // The two replies set up all that follows: three make-up times, one purchase of box 1, and a
    // month of one day that is not yet signed.
    ASSERT_TRUE(deliver({protoTextCommand("massive.ResponseSignInDataCmd",
                                          "sign_in_data { id: 1 item_id: 5 number: 2 } times: 3 "
                                          "box_times { id: 1 times: 1 }"),
                         protoTextCommand("massive.RefreshSignInCmd", "days: 0 amount: 1")}));
    CheckinManager* store = CheckinManager::instance();
    EXPECT_EQ(1, store->getSignInBoxSize());
    EXPECT_EQ(3, store->getBuQianNum());
    EXPECT_EQ(CheckinManager::kSignToday, store->dayState(1));
    EXPECT_TRUE(store->checkRedPointShow());
    EXPECT_EQ(3, calendar->getRefreshCount()) << "entering, then each reply";
    EXPECT_EQ(2, hall->getTableCount()) << "the reward hall's sign-in page";
    EXPECT_EQ(redPoints + 1, city->redPoints);
    EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
    // The numbers are the same as before and just the signed flag is new, so the change of day 1
    // from sign-today to make-up comes from that flag.
    ASSERT_TRUE(deliver(protoTextCommand("massive.RefreshSignInCmd", "days: 0 amount: 1 is_sign_in: true")));
    EXPECT_EQ(CheckinManager::kMakeUp, store->dayState(1));

    // Bought once: below the box's VIP level the VIP popup opens and nothing goes out.
    CheckinBox* box = open<CheckinBox>();
    ASSERT_NE(nullptr, box);
    box->setBoxId(1);
    box->clickBuy();
    auto* vip = onTop<recording::CheicinVIP>();
    ASSERT_NE(nullptr, vip);
    EXPECT_EQ("升级到VIP4可以额外购买一次", vip->getText());
    // The current record is copied and the VIP level alone changed, so the player keeps the rest
    // of the data when the record is set again.
    Cmd::CharacterMainData record = *getMainData();
    record.vipLevel = 4;
    SceneMainCharacter::instance()->SetMainData(&record);
    box->clickBuy();
    ASSERT_TRUE(_gateway->waitForProto(massive::RequestGetBoxCmd().GetTypeName(), 3000));
    // All purchase requests are fetched, not just the newest, so one wrongly sent by the first
    // click would make the count two.
    const std::vector<massive::RequestGetBoxCmd> sent =
        loopservers::protoRequests<massive::RequestGetBoxCmd>(*_gateway);
    ASSERT_EQ(1u, sent.size()) << "only the purchase at the level was sent";
    EXPECT_EQ(1, sent[0].id());
}

TEST_F(PropertyDaily, MakeUpTimesAndVipPopups) {
    ASSERT_TRUE(
        deliver(protoTextCommand("massive.ResponseSignInTimesCmd", "times: 2 money: 50 vipLevel: 6")));
    auto* tip = onTop<recording::CheckinTipD>();
    ASSERT_NE(nullptr, tip);
    // The popup keeps the offer from the reply, while the number of times also goes to the store,
    // where it can be read without the popup.
    EXPECT_EQ(50u, tip->getOffer().money());
    EXPECT_EQ(2, CheckinManager::instance()->getBuQianNum());
    // Without its layout the popup cannot be built; the count is stored anyway.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files->getSearchPaths();
    files->setSearchPaths({});
    // The result is kept in a variable and asserted after the search paths are back: a failing
    // ASSERT leaves the test at once and would leave later tests without their files.
    const bool delivered = deliver(protoTextCommand("massive.ResponseSignInTimesCmd", "times: 1"));
    files->setSearchPaths(paths);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(1, CheckinManager::instance()->getBuQianNum());
    ASSERT_TRUE(deliver(protoTextCommand("massive.ResponseVipGetRewardCmd", "vip_level: 7")));
    auto* vip = onTop<recording::CheicinVIP>();
    ASSERT_NE(nullptr, vip);
    EXPECT_EQ(7, vip->getVipLevel());
}

TEST_F(PropertyDaily, OtherPlayersProfileKeepsTheirStars) {
    ASSERT_TRUE(deliver(protoTextCommand(
        "massive.RetOtherUserInfo", "cardtbxid: 501 card_star { card_star { card_id: 501 card_star: 3 } }")));
    auto* view = onTop<recording::ViewMain>();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(501u, view->getInfo().cardtbxid());
    EXPECT_EQ(0, view->getSelectedTab());
    EXPECT_EQ(1, view->getRefreshCount());
    // The other player's stars are read back from the handbook store, apart from the view that
    // shows the profile.
    const card::ResponseCardStar* stars = HandBookManager::instance()->getOthersCardStarInfo();
    ASSERT_EQ(1, stars->card_star_size());
    EXPECT_EQ(3u, stars->card_star(0).card_star());
}

TEST_F(PropertyDaily, RecruitEventMissionsAndTheTimedGift) {
    auto* missions = open<recording::GetZhaoYunView>();
    ASSERT_NE(nullptr, missions);
    ASSERT_TRUE(deliver(protoTextCommand("newmassive.ZhaoyunMissionState",
                                         "missions { mission_baseid: 11 mission_state: 3 } "
                                         "missions { mission_baseid: 12 mission_state: 2 }")));
    EXPECT_EQ(3u, getMainCharacter()->getZhaoyunMissStateById(11));
    EXPECT_EQ(2u, getMainCharacter()->getZhaoyunMissStateById(12));
    // Two missions in one message make one refresh, so the count is entering plus one.
    EXPECT_EQ(2, missions->getRefreshCount()) << "entering, then the stored states";

    MainTest::RecordingGameCity* city = open<MainTest::RecordingGameCity>();
    auto* gift = open<recording::GiveRewardPanel>();
    ASSERT_NE(nullptr, gift);
    const int cityGifts = city->giftButtons;
    // The gift starts at step 1 and each result 0 moves it on by one, 1 to 2 to 3; the result 1
    // leaves it at 3.
    ASSERT_TRUE(deliver(protoTextCommand("newmassive.CaiwenjiInfo", "onoff: 1 step: 1")));
    ASSERT_TRUE(deliver({protoTextCommand("newmassive.ResResult", "result: 0"),
                         protoTextCommand("newmassive.ResResult", "result: 0"),
                         protoTextCommand("newmassive.ResResult", "result: 1")}));
    EXPECT_EQ(3u, gamedata::instance()->getCaiwenjiInfo().step())
        << "two collections; a refusal changes nothing";
    // Entering, the info message and the two collections make four. The refusal adds none, neither
    // here nor to the city's button below.
    EXPECT_EQ(4, gift->getRefreshCount()) << "entering, then each stored state";
    EXPECT_EQ(cityGifts + 3, city->giftButtons) << "the city's gift button follows the state";
}

TEST_F(PropertyDaily, ArenaRowsReachTheTaskStore) {
    auto* tasks = open<recording::TaskPanel>();
    MainTest::RecordingGameMainUi* frame = open<MainTest::RecordingGameMainUi>();
    ASSERT_NE(nullptr, tasks);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(deliver(
        protoTextCommand("msg.MissionUpdate",
                         "infos { missionid: 9 mission_baseid: 101 mission_process: 1 mission_state: 2 }")));
    ASSERT_NE(nullptr, TaskManager::instance()->getTaskById(9));
    EXPECT_EQ(2, tasks->getRefreshCount()) << "entering, then the update";
    EXPECT_EQ(1, tasks->getBaseInfoUpdates());
    EXPECT_EQ(1, frame->taskRedTipUpdates);
    // The same mission moves from process 1 to 2, and this change is what brings up the tip; when
    // the mission first arrived there was just the refresh.
    ASSERT_TRUE(deliver(
        protoTextCommand("msg.MissionUpdate",
                         "infos { missionid: 9 mission_baseid: 101 mission_process: 2 mission_state: 3 }")));
    auto* tip = onTop<recording::TaskTips>();
    ASSERT_NE(nullptr, tip) << "the progress tip on the top UI layer";
    EXPECT_EQ(9u, tip->getTaskId());
    EXPECT_EQ(TaskTips::kTag, tip->getTag());
    EXPECT_EQ(TaskTips::kZOrder, tip->getZOrder());
    // Two tasks moved by one update: the second tip replaces the first.
    ASSERT_TRUE(deliver(protoTextCommand("msg.MissionUpdate",
                                         "infos { missionid: 10 mission_baseid: 101 mission_state: 2 }")));
    ASSERT_TRUE(deliver(
        protoTextCommand("msg.MissionUpdate",
                         "infos { missionid: 9 mission_baseid: 101 mission_process: 3 mission_state: 3 } "
                         "infos { missionid: 10 mission_baseid: 101 mission_process: 1 mission_state: 2 }")));
    // onTop would return the newest tip even if the older one were still there, so the tips are
    // counted as well.
    int tipsShown = 0;
    for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
        tipsShown += dynamic_cast<recording::TaskTips*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, tipsShown);
    ASSERT_NE(nullptr, onTop<recording::TaskTips>());
    EXPECT_EQ(10u, onTop<recording::TaskTips>()->getTaskId());

    // The daily page is made directly and handed to the task panel, through which the countdown
    // reply then reaches it.
    auto* daily = ZovTest::make<recording::MissionDaily>();
    tasks->setDailyLayer(daily);
    ASSERT_TRUE(deliver({protoTextCommand("massive.RefreshDailyMissionCold", "countdown: 600 coldnum: 2"),
                         protoTextCommand("massive.RefreshDailyMissionLeft", "left: 4")}));
    TaskManager* store = TaskManager::instance();
    EXPECT_EQ(600, store->getDailyFreeTimeLeft());
    EXPECT_EQ(2, store->getDailyFreeTimeNum());
    EXPECT_EQ(4, store->getDailyLeftNum());
    EXPECT_EQ(599, daily->getTimeLeft()) << "one tick at once";
    // Entering gives 1, the four mission updates bring it to 5, and the two daily replies to 7.
    EXPECT_EQ(7, tasks->getRefreshCount());
    // Four mission updates account for four, so the two daily replies together add one.
    EXPECT_EQ(5, frame->taskRedTipUpdates);
}

TEST_F(PropertyDaily, ArenaRowsClaimFillTheVitalityAndRemoveMissions) {
    // Row 101 is listed again beside the two daily missions. The reward of 201 has two entries and
    // that of 202 one, which gives the popup a case with experience and one without.
    ZovTest::loadWholeTable(tbx::mission_data(), R"(
        datas { tbxid: 101 id: 101 dailyOrTarget: 1 }
        datas { tbxid: 201 id: 201 dailyOrTarget: 2 reward: "2,150;9986,20" }
        datas { tbxid: 202 id: 202 dailyOrTarget: 2 reward: "9986,20" })");
    // Two groups, so that the second daily mission does not replace the first.
    ZovTest::loadWholeTable(tbx::daily_mission_main(),
                            "datas { tbxid: 201 group: 1 } datas { tbxid: 202 group: 2 }");
    // The task panel closed: the store is filled all the same.
    ASSERT_TRUE(deliver(protoTextCommand("massive.RefreshVitalityInfo", "have: 40 haveget: [6]")));
    // The claimed ids map to chest indexes by taking off 5: id 6 sets index 1, and the later 5 and
    // 7 set indexes 0 and 2.
    EXPECT_EQ(40, TaskManager::instance()->getDailyVitality());
    EXPECT_EQ(1, TaskManager::instance()->getDailyStatus(1));
    auto* tasks = open<recording::TaskPanel>();
    ASSERT_NE(nullptr, tasks);
    ASSERT_TRUE(deliver(protoTextCommand("msg.MissionUpdate",
                                         "infos { missionid: 9 mission_baseid: 201 } "
                                         "infos { missionid: 11 mission_baseid: 202 }")));
    int refreshes = tasks->getRefreshCount();
    ASSERT_TRUE(deliver(protoTextCommand("massive.RefreshVitalityInfo", "have: 119 haveget: [5, 7]")));
    TaskManager* store = TaskManager::instance();
    EXPECT_EQ(119, store->getDailyVitality());
    EXPECT_EQ(1, store->getDailyStatus(0));
    EXPECT_EQ(0, store->getDailyStatus(1)) << "the claimed chests are replaced";
    EXPECT_EQ(1, store->getDailyStatus(2));
    EXPECT_EQ(refreshes + 1, tasks->getRefreshCount());
    refreshes = tasks->getRefreshCount();
    ASSERT_NE(nullptr, store->getTaskById(9));
    // Id 9 is in the store and 12 is not; the unknown id is passed over without stopping the
    // removal and without a refresh of its own.
    ASSERT_TRUE(deliver(protoTextCommand("massive.RemoveMission", "id: [9, 12]")));
    EXPECT_EQ(nullptr, store->getTaskById(9));
    EXPECT_NE(nullptr, store->getTaskById(11));
    EXPECT_EQ(refreshes + 1, tasks->getRefreshCount()) << "one removal held, one unknown";

    // A refused claim closes an open reward grid.
    auto* grid = dynamic_cast<recording::GetItemPanel*>(GuiManager::instance()->createPanel("GetItemPanel"));
    ASSERT_NE(nullptr, grid);
    // The grid is attached just when createPanel has not done so, because a node must not be added
    // to a second parent. It needs one here, since closing shows as the parent becoming null.
    if (grid->getParent() == nullptr) {
        GuiManager::instance()->getTopUILayer()->addChild(grid);
    }
    ASSERT_TRUE(deliver(protoTextCommand("msg.MissionFinishRes", "res: 0 missionbaseid: 201")));
    EXPECT_EQ(nullptr, grid->getParent());
    EXPECT_EQ(nullptr, onTop<MissionDailyHuoYue>());
    // A given daily claim: the vitality popup with the first two entries' vitality and experience.
    const struct {
        uint32_t baseId;
        int vitality;
        int experience;
        const char* text;
    } cases[] = {{201, 20, 150, "您获得了20点活跃度、150点经验值"},
                 {202, 20, 0, "您获得了20点活跃度、0点经验值"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(deliver(
            protoTextCommand("msg.MissionFinishRes", "res: 1 missionbaseid: " + std::to_string(c.baseId))));
        auto* popup = onTop<MissionDailyHuoYue>();
        ASSERT_NE(nullptr, popup) << c.baseId;
        EXPECT_EQ(c.vitality, popup->getHuoYueNum());
        EXPECT_EQ(c.experience, popup->getExpNum());
        EXPECT_EQ(c.text, popup->titleText());
        // Removed before the next round, so that the popup of 201 cannot be mistaken for that of
        // 202.
        popup->removeFromParent();
    }
}

TEST_F(PropertyDaily, ArenaRowsReachTheTreasureHunt) {
    auto* main = open<recording::XunBaoMain>();
    auto* doing = open<recording::XunBaoDoing>();
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, doing);
    // Attached so that its closing can be seen by the lost parent. The counters are read after
    // this, which keeps any redraw caused by attaching out of the comparison.
    GuiManager::instance()->getTopUILayer()->addChild(doing);
    // Built, the main panel asked for the state once; entering, each drew once.
    ASSERT_TRUE(_gateway->waitForProto(massive::ReqSearchData().GetTypeName(), 3000));
    const int mainRefreshes = main->getRefreshCount();
    const int doingRefreshes = doing->getRefreshCount();
    // Set beforehand so that the cleared lock below is visibly the work of the replies.
    gamedata::instance()->setRefreshXunLock(true);
    ASSERT_TRUE(
        deliver({protoTextCommand("massive.SearchDataInfo", "id: [4, 5] state: 2 colddown: 2 searchid: 4"),
                 protoTextCommand("massive.SearchNotify", "ids: [7, 8]"),
                 protoTextCommand("massive.RetSearchReward", "objs { id: 930 num: 2 }")}));
    XunBaoManager* store = XunBaoManager::instance();
    EXPECT_FALSE(gamedata::instance()->getRefreshXunLock());
    EXPECT_EQ(4, store->getSearchDataByIndex(0));
    EXPECT_EQ(2, store->getSearchColdDown());
    EXPECT_EQ(store->getSearchStrData(), (std::vector<int>{7, 8}));
    EXPECT_EQ(1u, store->getSearchRewardData().size());
    // Three replies arrive, yet each panel is drawn once more and not three times.
    EXPECT_EQ(mainRefreshes + 1, main->getRefreshCount());
    EXPECT_EQ(doingRefreshes + 1, doing->getRefreshCount());
    ASSERT_EQ(1u, pushes().size());
    EXPECT_EQ("洛阳%n%s", pushes()[0].text(0)) << "the place once, the rest as written";
    EXPECT_EQ(13, pushes()[0].integer(2));
    // The cooldown in the reply is 2, so two steps of one second bring it to its end.
    seconds(2);
    EXPECT_EQ(nullptr, doing->getParent()) << "closed at the end of the countdown";
    // The last argument waits for two requests in all: the one sent when the main panel was built
    // and the one at the end of the countdown.
    ASSERT_TRUE(_gateway->waitForProto(massive::ReqSearchData().GetTypeName(), 3000, 2));
    // Further steps and a short pump give a repeated request time to arrive; without them the
    // exact count of two would prove little.
    seconds(2);
    pumpFor(50);
    EXPECT_EQ(2u, _gateway->protoMessages(massive::ReqSearchData().GetTypeName()).size())
        << "the store's one request at the end";
}

TEST_F(PropertyDaily, MoneyTreeState) {
    auto* tree = open<MakeMoneyTreePanel>();
    MainTest::RecordingGameCity* city = open<MainTest::RecordingGameCity>();
    ASSERT_NE(nullptr, tree);
    ASSERT_TRUE(_gateway->waitForCommand(2179, 3000)) << "the panel asks for the state";
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(5, 3)));
    // The second number is the shakes made and the first those left. Going from 3 to 4 raises the
    // success tip, while the first reply, with nothing earlier to compare, raised none.
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(4, 4)));
    EXPECT_EQ(1u, MoneyTreeTest::successTips(tree).size());
    EXPECT_EQ("rock", MoneyTreeTest::playing(tree));
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(4, 4)));
    EXPECT_EQ(1u, MoneyTreeTest::successTips(tree).size()) << "unchanged made raises none";
    EXPECT_EQ(3, city->makeMoneys);
    // The last argument takes one byte off the message, so neither the 9 nor the 5 may reach the
    // store.
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(9, 5, 1)));
    EXPECT_EQ(4, MakeMoneyTreeManager::instance()->getHaveMakeTime()) << "17 bytes change nothing";
    EXPECT_EQ(4, MakeMoneyTreeManager::instance()->getRestTime());
    // Shaking sends 2181 and waits; with no shake left the VIP popup replaces the panel.
    tree->clickSure();
    ASSERT_TRUE(_gateway->waitForCommand(2181, 3000));
    EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(0, 5)));
    // The panel was opened without a parent, so it is attached first; otherwise the null parent
    // checked at the end would hold even if the panel had not been replaced.
    GuiManager::instance()->getTopUILayer()->addChild(tree);
    tree->clickSure();
    EXPECT_NE(nullptr, onTop<MakeMoneyTreeTips>());
    EXPECT_EQ(nullptr, tree->getParent());
}

}  // namespace
