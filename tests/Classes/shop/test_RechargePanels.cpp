// The top-up road over loopback TCP with the maker's Java class faked: the
// top-up panel built from its layout (tier table, VIP line, way back), the
// payment through the platform and its result on the data channel, the
// balance and top-up replies of the recharge handler, the membership view and
// the stamina and gift-bag purchases. Requests are read back at the gateway
// as their exact bytes.
#include <algorithm>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "CCMediaText.h"
#include "CharacterMainData.h"
#include "ChoosePasscellInLayer.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "GemPopups.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "HeroInfoPanel.h"
#include "MirraVIPView.h"
#include "MonsterCardManager.h"
#include "ObPlatform.h"
#include "QuitGameLayer.h"
#include "Recharge.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "Strengthdata.pb.h"
#include "TableCatalogue.h"
#include "chargeCell_data.pb.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "gachaHintCash.h"
#include "gamedata.h"
#include "globalSettingSata.pb.h"
#include "massive.pb.h"
#include "notifymanager.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/FakePublisherSdk.h"
#include "platform/JavaCallRecord.h"
#include "platform/JniSupport.h"
#include "support/TableLoad.h"
#include "vipRight_base.pb.h"

namespace {

using ZovTest::loadTable;

// The panels a test may leave open, closed by name. Pop-ups hung straight on the top layer are not
// reached this way; TearDown looks for those itself.
const char* const kPanels[] = {"Recharge",      "GameMainUi",    "BuyStrength",
                               "BuyVipBagTips", "gachaHintCash", "ChargeClose"};

// Tiers 1 to 6: tier 3 buys 60 gems, tier 5 300 with a bonus of 30.
const char* const kTiers = R"(
    datas { tbxid: 1 id: 1 rmb: 1 baseDiamond: 10 extraDiamond: 0 }
    datas { tbxid: 2 id: 2 rmb: 3 baseDiamond: 30 extraDiamond: 3 }
    datas { tbxid: 3 id: 3 rmb: 6 baseDiamond: 60 extraDiamond: 6 }
    datas { tbxid: 4 id: 4 rmb: 12 baseDiamond: 120 extraDiamond: 12 }
    datas { tbxid: 5 id: 5 rmb: 30 baseDiamond: 300 extraDiamond: 30 }
    datas { tbxid: 6 id: 6 rmb: 68 baseDiamond: 680 extraDiamond: 68 })";

// VIP 0 to 3: 10, 90 and 200 yuan to reach levels 1, 2 and 3.
const char* const kVipLevels = R"(
    datas { tbxid: 1 id: 1 Name: "VIP0" tilibuytimes: 2 PriceNow: "" }
    datas { tbxid: 2 id: 2 Name: "VIP1" rmb: 10 tilibuytimes: 3 PriceNow: "980" }
    datas { tbxid: 3 id: 3 Name: "VIP2" rmb: 90 tilibuytimes: 4 PriceNow: "abc" }
    datas { tbxid: 4 id: 4 Name: "VIP3" rmb: 200 tilibuytimes: 5 PriceNow: "1200" })";

// The hero information panel's button presses (sender tag, event).
struct StarUpWatch : HeroInfoPanel {
    // Replaces the panel's own handling and does not pass the press on, so nothing opens. A sender
    // that is null or no node is kept with tag -1.
    void buttonCallback(engine::Ref* sender, unsigned event) override {
        const auto* node = dynamic_cast<engine::Node*>(sender);
        presses.emplace_back(node != nullptr ? node->getTag() : -1, event);
    }
    std::vector<std::pair<int, unsigned>> presses;
};

// The suite registers the recorders once, SetUp fills the tables and attaches the faked Java
// machine, and the test logs in itself through start(), because the VIP level has to be known
// before the login.
class RechargePanels : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        MainTest::addMainRecordings(makers);
        ZovTest::addRecording<StarUpWatch>(makers);
    }
    // Takes the place of the base's suite set-up. The recorders have to be registered before any
    // panel is created, or the casts to them give null.
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        loadTable(tbx::chargeCell_data(), kTiers);
        loadTable(tbx::vipRight_base(), kVipLevels);
        loadTable(tbx::Strengthdata(), R"(
            datas { tbxid: 1 num: 1 gem: 50 strength: 120 }
            datas { tbxid: 2 num: 2 gem: 100 strength: 120 })");
        // Entries are parted by semicolons, item and number by a comma. Row 3001 has five entries,
        // more than the three places, and the last entry of row 3003 lacks its number; the
        // membership rewards test counts on both.
        loadTable(tbx::globalSettingSata(), R"(
            datas { tbxid: 3001 id: 3001 value: "1001,1;1002,2;1003,3;1004,4;1005,5" }
            datas { tbxid: 3003 id: 3003 value: "1001,5;1002" })");
        // The helper gets the Java machine before the platform starts on it. TearDown goes the
        // other way: the platform is shut down first and the machine taken out last.
        platform::JniSupport::setJavaVM(jvm.vm());
        ObPlatform::GetInstance()->init(jvm.vm());
        notifymanager::instance()->clear();
        // The remembered tier lives in a singleton, so one left by an earlier test would turn up
        // in a balance request here.
        gamedata::instance()->setRechargeId(0);
    }
    void TearDown() override {
        removePanels(kPanels);
        // Removing a child changes the list being walked, so the inner loop stops after one
        // removal and the outer one starts again on the new list. It ends with a pass that removes
        // nothing, or at once without a layer.
        for (TopUILayerBase* layer = top(); layer != nullptr;) {
            bool removed = false;
            for (engine::Node* child : layer->getChildren()) {
                if (dynamic_cast<gachaHintCash*>(child) != nullptr ||
                    dynamic_cast<BuyStrength*>(child) != nullptr ||
                    dynamic_cast<BuyVipBagTips*>(child) != nullptr) {
                    child->removeFromParent();
                    removed = true;
                    break;
                }
            }
            if (!removed) {
                break;
            }
        }
        // Both fakes finish their outstanding calls before they are destroyed, and both go while
        // the Java machine they were built on is still attached.
        maker->waitIdle();
        maker.reset();
        sdk->waitIdle();
        sdk.reset();
        ObPlatform::GetInstance()->shutdown();
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
        gamedata::instance()->setRechargeId(0);
        notifymanager::instance()->clear();
        // The director is shared, so a test that ends between a payment and its result must not
        // leave it paused for the next one.
        engine::Director::getInstance()->resume();
        PropertyRoadTest::TearDown();
    }

    void start(uint32_t vip) {
        loopservers::Config config;
        config.vipLevel = vip;
        // The servers take the VIP level from this configuration during the login, so it has to be
        // set first.
        configure(config);
        logInRunning();
        // A failure here ends only start(); the test that called it goes on.
        ASSERT_NE(nullptr, getMainCharacter());
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    // Creates the panel by its class name and enters it by hand if nothing has put it on the
    // stage. One that is already running is not entered a second time. The result is null if the
    // panel made is not a T.
    template <class T>
    static T* open() {
        T* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }

    // One frame: what the natives posted, then the session.
    static void mainFrame() {
        // The posted work runs first, so a request that a payment result causes can go out in the
        // same frame.
        engine::Director::getInstance()->getMainThreadQueue().runPending();
        frame();
    }
    // A result text on the data channel, as the Java side reports it.
    void payResult(const std::string& text) {
        maker->pushDataJavaToCPlus(100, text);
        // The result is reported on another thread. Without the wait it could be posted after the
        // frame below has emptied the queue, and the test would see nothing.
        maker->waitIdle();
        mainFrame();
    }

    std::vector<std::string> requests(const std::string& type) const {
        std::vector<std::string> found;
        for (const loopservers::Bytes& b : _gateway->protoMessages(type)) {
            found.emplace_back(b.begin(), b.end());
        }
        return found;
    }
    // The balance requests so far, after the session has had time to send.
    std::vector<std::string> goldRequests() {
        // The pause matters most where no request is expected: an empty list then means that none
        // was sent, not that it is still on its way.
        pumpFor(150);
        return requests("massive.ChargeReqGoldInfo");
    }
    static uint32_t requestedTier(const std::string& bytes) {
        massive::ChargeReqGoldInfo request;
        // Only marks the test as failed; a request that cannot be read still gives the tier it
        // holds after the attempt.
        EXPECT_TRUE(request.ParseFromString(bytes));
        return request.id();
    }

    // A cell holds a sliding wrapper under kCellTag, and the row is that wrapper's content. A
    // missing cell, wrapper or row gives null, so tests check the result before using it.
    static RechargeCell* rowAt(Recharge* panel, unsigned i) {
        engine::TableViewCell* cell = panel->getTableView()->cellAtIndex(i);
        auto* slide = cell != nullptr
                          ? dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(Recharge::kCellTag))
                          : nullptr;
        return slide != nullptr ? dynamic_cast<RechargeCell*>(slide->getContent()) : nullptr;
    }
    static float delayAt(Recharge* panel, unsigned i) {
        engine::TableViewCell* cell = panel->getTableView()->cellAtIndex(i);
        auto* slide = cell != nullptr
                          ? dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(Recharge::kCellTag))
                          : nullptr;
        // -1 marks a missing row, as 0 is a real delay: the row that does not slide in.
        return slide != nullptr ? slide->getDelay() : -1.0f;
    }
    template <class P>
    static std::string text(const P* panel, const char* member) {
        return shop::textOf(panel->getMember(member));
    }
    template <class P>
    static bool shown(const P* panel, const char* member) {
        const engine::Node* node = panel->getMember(member);
        // A member that is not there reads as hidden, so false does not tell the two apart.
        return node != nullptr && node->isVisible();
    }
    static std::vector<std::string> toasts(int type) {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            // The queue mixes the kinds of notices, so they are told apart by type; their order,
            // oldest first, is kept.
            if (info.type == type) {
                texts.push_back(info.text);
            }
        }
        return texts;
    }
    template <class T>
    static std::vector<T*> childrenOf(engine::Node* parent) {
        std::vector<T*> found;
        // Walks a copy of the direct children, and a null parent counts as having none. The
        // callers can therefore remove the panels they get while going through the result.
        for (engine::Node* child : parent != nullptr ? parent->getChildren() : std::vector<engine::Node*>{}) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                found.push_back(panel);
            }
        }
        return found;
    }
    std::vector<platform::JavaCallRecord> pays() const { return maker->calls().named("pay"); }
    // The publisher SDK's logins from the stored tokens (the token refresh).
    size_t tokenRefreshes() const { return sdk->calls().count("ObLoginWithLocalInfo"); }

    // Declared before the two fakes that are built on it: members are built in this order and
    // destroyed in reverse, so the machine outlives both.
    platform::FakeJvm jvm;
    std::unique_ptr<platform::FakeMakerPlatform> maker = std::make_unique<platform::FakeMakerPlatform>(jvm);
    std::unique_ptr<platform::FakePublisherSdk> sdk = std::make_unique<platform::FakePublisherSdk>(jvm);
};

TEST_F(RechargePanels, TheTableShowsTheTiersLargestFirstLessTheSmallest) {
    start(0);
    Recharge* panel = open<Recharge>();
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->getTableView());
    // The list of tiers holds all six; only the number of rows leaves the last one out, hence 5
    // below.
    EXPECT_EQ((std::vector<int>{6, 5, 4, 3, 2, 1}), panel->getTierIds());
    EXPECT_EQ(5u, panel->numberOfCellsInTableView(panel->getTableView()));
    // The top row waits longest, and each row below 0.05 less: 0.30 for row 0 down to 0.10 for row
    // 4.
    const float delays[] = {0.30f, 0.25f, 0.20f, 0.15f, 0.10f};
    for (unsigned i = 0; i < 5; ++i) {
        RechargeCell* row = rowAt(panel, i);
        ASSERT_NE(nullptr, row) << i;
        // Row i holds tier 6 - i, so row 0 is tier 6 and row 4 is tier 2. Later tests pick their
        // rows by this.
        EXPECT_EQ(static_cast<int>(6 - i), row->getTierId()) << i;
        EXPECT_NEAR(delays[i], delayAt(panel, i), 1e-4) << i;
    }
    EXPECT_FALSE(shown(panel, "topLayer"));
    // A later redraw slides nothing in.
    panel->ReloadTableView();
    EXPECT_NEAR(0.0f, delayAt(panel, 0), 1e-6);
    EXPECT_EQ(nullptr, rowAt(panel, 5)) << "tier 1 is never shown";
}

TEST_F(RechargePanels, AFirstPurchaseShowsTheBonusAndABoughtTierOnlyItsGems) {
    start(0);
    Recharge* panel = open<Recharge>();
    ASSERT_NE(nullptr, panel);
    // Row 1 is tier 5, 6 - 1, with 300 gems and an extra of 30.
    RechargeCell* row = rowAt(panel, 1);
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(5, row->getTierId());
    EXPECT_EQ("300", text(row, "daoJu1Num"));
    // The second figure repeats the base amount of 300; the 30 of extraDiamond is not what a first
    // purchase shows.
    EXPECT_EQ("300", text(row, "daoJu2Num")) << "the first purchase doubles the gems";
    for (const char* member : {"daoJu2Num", "extraPic", "xianGouSp", "daoJuSp2", "normalLayer"}) {
        EXPECT_TRUE(shown(row, member)) << member;
    }
    EXPECT_FALSE(shown(row, "monthLayer"));
    // The test has no price pictures: each row toasts the name it missed (the
    // queue keeps the last three, the lowest row's last).
    const std::vector<std::string> missing = toasts(notifymanager::Notify4);
    ASSERT_FALSE(missing.empty());
    // The picture is named after the price and not the tier: the lowest row shown is tier 2, which
    // costs 3.
    EXPECT_EQ("charge_3.png", missing.back());

    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.RechargeInfo", "rechargeNum: 30 itemBought: 5")));
    // The reply redraws the table, so the row is fetched again; the old pointer may belong to a
    // cell no longer in use.
    row = rowAt(panel, 1);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("300", text(row, "daoJu1Num"));
    for (const char* member : {"daoJu2Num", "extraPic", "xianGouSp", "daoJuSp2"}) {
        EXPECT_FALSE(shown(row, member)) << member;
    }
    EXPECT_TRUE(shown(rowAt(panel, 0), "xianGouSp")) << "tier 6 is not bought";
}

TEST_F(RechargePanels, TheVipLineNamesTheLevelTheAmountLeftAndTheNextLevel) {
    struct Case {
        int vip;
        int toppedUp;
        std::string want;
    };
    const std::string white = "<text color='255,255,255,255'>";
    const std::string yellow = "<text color='255,255,255,0'>";
    const std::string head = "<p>" + white + "主公当前是</text>" + yellow;
    // The steps add up: VIP 3 needs 10 + 90 + 200 = 300, and 150 already paid leaves 150. At VIP 0
    // nothing is paid and the first step is the whole 10. VIP 3 is the last row, so there is no
    // next level to name.
    const Case cases[] = {
        {2, 150,
         head + "VIP2</text>" + white + ",再充</text>" + yellow + "150</text>" + white +
             "元可以升级为</text>" + yellow + "VIP3</text></p>"},
        {0, 0,
         head + "VIP0</text>" + white + ",再充</text>" + yellow + "10</text>" + white +
             "元可以升级为</text>" + yellow + "VIP1</text></p>"},
        {3, 400, head + "VIP3</text>"},  // the top level: no amount, the paragraph left open
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, Recharge::consumeMarkup(c.vip, c.toppedUp)) << c.vip;
    }
    start(2);
    // Delivered before the panel is opened, so the line has to be built from the stored amount and
    // not from a reply that arrives later.
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.RechargeInfo", "rechargeNum: 150")));
    Recharge* panel = open<Recharge>();
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->getConsumeText());
    EXPECT_EQ(panel, panel->getConsumeText()->getParent());
}

TEST_F(RechargePanels, APaymentAsksForTheBalanceWithTheRememberedTier) {
    start(0);
    Recharge* panel = open<Recharge>();
    ASSERT_NE(nullptr, panel);
    // The token refresh that entering starts runs on another thread, so it has to finish before it
    // is counted.
    maker->waitIdle();
    EXPECT_EQ(1u, tokenRefreshes()) << "entering refreshes the tokens";
    // Row 3 is tier 3, 6 - 3, with 60 gems.
    RechargeCell* sixty = rowAt(panel, 3);
    ASSERT_NE(nullptr, sixty);
    ASSERT_EQ(3, sixty->getTierId());
    sixty->buttonCallback(nullptr, 0);
    maker->waitIdle();
    ASSERT_EQ(1u, pays().size());
    // The platform gets the kind of purchase, 1 for gems, and the amount as text. The tier is not
    // passed along but remembered in gamedata, from where the balance request takes it.
    EXPECT_EQ(1, pays()[0].integer(0));
    EXPECT_EQ("60", pays()[0].text(1));
    EXPECT_EQ(3, gamedata::instance()->getRechargeId());

    // Both forms of a good result count, with and without text behind the 0, and each asks for the
    // balance once.
    payResult("0");
    payResult("0:ok");
    EXPECT_TRUE(_gateway->waitForProto("massive.ChargeReqGoldInfo", 3000, 2));
    // Read after a further pause, so a third request would show up in the count.
    const std::vector<std::string> asked = goldRequests();
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ(3u, requestedTier(asked[0]));
    // The second request still carries tier 3, so sending a request does not forget it; only the
    // accepted balance below does.
    EXPECT_EQ(3u, requestedTier(asked[1]));

    ASSERT_TRUE(deliver(loopservers::protoTextCommand("massive.RetGoldInfo", "gold: 777 retcode: 0")));
    EXPECT_EQ(777u, getMainCharacter()->getUserGold());
    EXPECT_EQ(0, gamedata::instance()->getRechargeId()) << "the tier is forgotten";

    ASSERT_TRUE(deliver(loopservers::protoTextCommand("msg.RechargeInfo", "rechargeNum: 6 itemBought: 3")));
    EXPECT_FALSE(shown(rowAt(panel, 3), "xianGouSp")) << "the bought tier is redrawn";
    // open() entered the panel by hand, so the test also takes it off the stage.
    panel->onExit();
}

TEST_F(RechargePanels, ARefusedBalanceKeepsBalanceAndTierAndRefreshesTheTokens) {
    start(0);
    getMainCharacter()->setUserGold(40);
    gamedata::instance()->setRechargeId(5);
    // The login may refresh tokens itself. Waiting first keeps those calls out of the count taken
    // here.
    maker->waitIdle();
    const size_t before = tokenRefreshes();
    // The reply does name a balance, 500, but with a retcode other than 0 it must not be taken:
    // the 40 and tier 5 stay.
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("massive.RetGoldInfo", "gold: 500 retcode: -1")));
    maker->waitIdle();
    EXPECT_EQ(40u, getMainCharacter()->getUserGold());
    EXPECT_EQ(5, gamedata::instance()->getRechargeId());
    EXPECT_EQ(before + 1, tokenRefreshes());
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("massive.charge_success", "")));
    EXPECT_EQ(40u, getMainCharacter()->getUserGold()) << "charge_success changes nothing";
}

TEST_F(RechargePanels, AnExpiredAuthorisationLogsOutOnceASecondLater) {
    struct Case {
        const char* text;
        size_t goldRequests;
    };
    // The code is found anywhere in the text. "0 then 1018" begins like a good result, so it asks
    // for the balance once and still logs out; "1018" alone asks for nothing.
    for (const Case& c : {Case{"1018", 0}, Case{"0 then 1018", 1}}) {
        SCOPED_TRACE(c.text);
        // The first pass ends with the connection closed, so each pass logs in anew.
        start(0);
        Recharge* panel = open<Recharge>();
        ASSERT_NE(nullptr, panel);
        // The gateway may still hold requests of the pass before, so the check is for the increase
        // and not for a total.
        const size_t asked = requests("massive.ChargeReqGoldInfo").size();
        const int served = _gateway->served();
        payResult(c.text);
        EXPECT_EQ(asked + c.goldRequests, goldRequests().size());
        engine::Scheduler* timers = engine::Director::getInstance()->getScheduler();
        // 0.5 and then 0.6 make 1.1 seconds, which puts one check before and one after the
        // one-second delay.
        timers->update(0.5f);
        EXPECT_EQ(nullptr, QuitGameLayer::current()) << "not before the second";
        timers->update(0.6f);
        ASSERT_NE(nullptr, QuitGameLayer::current());
        EXPECT_EQ(7, QuitGameLayer::current()->type);
        EXPECT_TRUE(pumpUntil([&] { return _gateway->served() > served; }, 3000)) << "the connection closed";
        // Runs the clock on, so a timer that is still pending goes off in this pass and not in the
        // next.
        timers->update(2.0f);
        panel->onExit();
        removePanels(kPanels);
        // The layer has to go, or the next pass would fail its check that none is there before the
        // second is over.
        QuitGameLayer::close();
    }
}

TEST_F(RechargePanels, AResultWithThePanelClosedSendsNothing) {
    start(0);
    // No Recharge panel was opened, so nobody acts on the good result.
    payResult("0");
    EXPECT_TRUE(goldRequests().empty());
    EXPECT_FALSE(engine::Director::getInstance()->isPaused()) << "the director resumes either way";
}

TEST_F(RechargePanels, TheServerAskingForFreshTokensClosesTheLink) {
    start(0);
    // Taken before the command is sent. The growing count shows that the link was really closed
    // and not only that the quit layer appeared.
    const int served = _gateway->served();
    // The link closes under the request, so no probe may follow it.
    _gateway->send({loopservers::protoTextCommand("newmassive.ReqRefreshPayToken", "")});
    ASSERT_TRUE(pumpUntil([] { return QuitGameLayer::current() != nullptr; }, 5000));
    EXPECT_EQ(7, QuitGameLayer::current()->type);
    EXPECT_TRUE(pumpUntil([&] { return _gateway->served() > served; }, 3000));
    QuitGameLayer::close();
}

TEST_F(RechargePanels, TheBackButtonFollowsTheEntryType) {
    start(0);
    auto* frame = dynamic_cast<MainTest::RecordingGameMainUi*>(open<GameMainUi>());
    ASSERT_NE(nullptr, frame);
    struct Case {
        int enterType;
        const char* fromPanel;
        bool home;
        bool tasks;
    };
    // Type 0 goes home and type 1 to the tasks. With -1 the panel it came from decides: GameMainUi
    // leads home, RewardMainPanel to neither of the two.
    const Case cases[] = {
        {0, "", true, false},
        {-1, "GameMainUi", true, false},
        {-1, "RewardMainPanel", false, false},
        {1, "", false, true},
    };
    for (const Case& c : cases) {
        Recharge* panel = open<Recharge>();
        ASSERT_NE(nullptr, panel);
        panel->setEnterType(c.enterType);
        panel->setFromPanel(c.fromPanel);
        // The main panel stays open over all the cases, so its records are emptied before each
        // press.
        frame->clearCalls();
        frame->switches.clear();
        // The handler is told which button it was by the tag alone, so a bare node with tag 1 does
        // for the back button.
        engine::Node* button = engine::Node::create();
        button->setTag(1);
        panel->buttonCallback(button, 0);
        const std::vector<std::string> calls = frame->getCalls();
        EXPECT_EQ(c.home, std::find(calls.begin(), calls.end(), "switchToHero") != calls.end())
            << c.enterType;
        bool tasks = false;
        for (const auto& s : frame->switches) {
            tasks = tasks || s.first == "TaskPanel";
        }
        EXPECT_EQ(c.tasks, tasks) << c.enterType;
        // Going back may already have taken the panel off the stage, so it leaves by hand only if
        // it is still running.
        if (panel->isRunning()) {
            panel->onExit();
        }
        EXPECT_EQ(0, panel->getEnterType()) << "leaving the stage resets it";
        // Removed so that the next case starts with a new panel and not with the state of this
        // one.
        GuiManager::instance()->removePanel("Recharge");
    }
}

TEST_F(RechargePanels, BackToTheHeroInformationReopensOnlyTheStarUpPage) {
    start(0);
    ASSERT_NE(nullptr, open<GameMainUi>());
    auto* hero =
        dynamic_cast<StarUpWatch*>(GuiManager::instance()->createPanel(HeroInfoPanel::msClassTypeName));
    ASSERT_NE(nullptr, hero);
    for (const int page : {50, 51}) {
        // The page is remembered outside the panel, so it has to be set before the back button
        // asks for it.
        MonsterCardManager::instance()->setLastHeroInfoPanel(page);
        Recharge* panel = open<Recharge>();
        ASSERT_NE(nullptr, panel);
        panel->setEnterType(Recharge::kFromHeroInfo);
        engine::Node* button = engine::Node::create();
        button->setTag(1);
        panel->buttonCallback(button, 0);
        panel->onExit();
        GuiManager::instance()->removePanel("Recharge");
    }
    // Two rounds but a single press: page 50 reopens nothing, while page 51 is passed on as the
    // tag, with event 1.
    EXPECT_EQ((std::vector<std::pair<int, unsigned>>{{51, 1u}}), hero->presses);
}

TEST_F(RechargePanels, TopUpsSwitchedOffShowOneNotice) {
    start(0);
    auto* frame = dynamic_cast<MainTest::RecordingGameMainUi*>(open<GameMainUi>());
    ASSERT_NE(nullptr, frame);
    // Two presses, to show that the second does not stack another notice on the first.
    frame->clickBuyGem(nullptr);
    frame->clickBuyGem(nullptr);
    const std::vector<ChargeClose*> notices = childrenOf<ChargeClose>(top());
    ASSERT_EQ(1u, notices.size()) << "the sample zone file has no paymodel \"ok\"";
    // The shell's one notice: centred on the top UI layer, over its other pop-ups.
    const engine::Size layer = top()->getContentSize();
    const engine::Size size = notices[0]->getContentSize();
    // The position is that of the lower left corner: half of what the layer is larger than the
    // notice, in both directions.
    EXPECT_EQ(engine::Vec2((layer.width - size.width) / 2, (layer.height - size.height) / 2),
              notices[0]->getPosition());
    EXPECT_EQ(10, notices[0]->getZOrder());
    // Events are locked on entering, so a notice that is not yet running is entered by hand before
    // the lock is checked.
    if (!notices[0]->isRunning()) {
        notices[0]->onEnter();
    }
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, notices[0]->getEventLockMode());
    notices[0]->clickClose(nullptr, 0);
    EXPECT_TRUE(childrenOf<ChargeClose>(top()).empty());
}

TEST_F(RechargePanels, TheMembershipViewFollowsTheState) {
    start(0);
    SceneMainCharacter* player = getMainCharacter();
    struct Case {
        int state;
        bool mirra;
        const char* left;
        const char* right;
        bool buys;
    };
    // The labels and the right to buy are separate. State 8 shows the same plain labels as the
    // view that is switched off, yet both buttons still buy; state 3 offers to renew both, but its
    // presses do nothing.
    const Case cases[] = {
        {3, true, "续费会员", "续费超级会员", false}, {8, true, "会员", "超级会员", true},
        {0, true, "开通会员", "开通超级会员", true},  {2, true, "续费会员", "开通超级会员", true},
        {0, false, "会员", "超级会员", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // State and switch are set before the view is made, because the labels are checked right
        // after it is created.
        player->GetMainData()->mirraVipState = static_cast<uint32_t>(c.state);
        player->setMirraVipOn(c.mirra);
        auto* view = ZovGuiManager::createPanelOnly<MirraVIPView>();
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(c.left, text(view, "m_pLeftLabel"));
        EXPECT_EQ(c.right, text(view, "m_pRightLabel"));
        EXPECT_TRUE(shown(view, "m_pVipIosNode"));
        maker->waitIdle();
        // Drops what building the view has called, so the list holds only what the two presses
        // cause.
        maker->calls().clear();
        view->pressButton(MirraVIPView::kMemberTag);
        view->pressButton(MirraVIPView::kSuperMemberTag);
        maker->waitIdle();
        const std::vector<platform::JavaCallRecord> asked = pays();
        if (c.buys) {
            ASSERT_EQ(2u, asked.size());
            // Membership is asked for as kind 2 and super membership as kind 3, beside the 1 of a
            // gem purchase.
            EXPECT_EQ(2, asked[0].integer(0));
            EXPECT_EQ(3, asked[1].integer(0));
        } else {
            EXPECT_TRUE(asked.empty());
        }
        // A purchase without a result may leave the director paused, which would carry over into
        // the next case.
        engine::Director::getInstance()->resume();
    }
}

TEST_F(RechargePanels, TheMembershipRewardsTakeThreeWholeEntriesARow) {
    start(0);
    auto* view = ZovGuiManager::createPanelOnly<MirraVIPView>();
    ASSERT_NE(nullptr, view);
    // The reward icons hang beside the places and not on them, so they are found as children of
    // the common parent.
    engine::Node* places = view->getPlace(0, 0)->getParent();
    size_t newMember = 0;
    size_t member = 0;
    size_t memberAtFirst = 0;
    for (HeroHeader* head : childrenOf<HeroHeader>(places)) {
        for (int i = 0; i < MirraVIPView::kPlaces; ++i) {
            // An icon belongs to a place when it stands exactly where the place does. Row 0 shows
            // the entries of 3001 and row 2 those of 3003.
            newMember += head->getPosition() == view->getPlace(0, i)->getPosition() ? 1 : 0;
            member += head->getPosition() == view->getPlace(2, i)->getPosition() ? 1 : 0;
        }
        if (head->getPosition() == view->getPlace(2, 0)->getPosition()) {
            ++memberAtFirst;
            EXPECT_EQ(1001u, head->getItemId());
        }
    }
    EXPECT_EQ(3u, newMember) << "five entries: the first three";
    EXPECT_EQ(1u, member) << "\"1002\" alone has one part";
    EXPECT_EQ(1u, memberAtFirst);
}

TEST_F(RechargePanels, StaminaCostsFollowThePurchasesLeft) {
    start(0);
    SceneMainCharacter* player = getMainCharacter();
    // This field counts the purchases left, not those made: 2 of the 2 allowed at VIP 0 means none
    // has been made yet.
    player->GetMainData()->buyStrengthTimes = 2;
    auto* buy = dynamic_cast<BuyStrength*>(GuiManager::instance()->createPanel("BuyStrength", true));
    ASSERT_NE(nullptr, buy);
    buy->onEnter();
    EXPECT_EQ("2/2", text(buy, "restTime"));
    // With both purchases left the next is the first, which costs 50 gems. With one left it is the
    // second, and the price goes to 100.
    EXPECT_EQ("50", text(buy, "costGem"));
    EXPECT_EQ("120", text(buy, "gainStr"));
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, buy->getEventLockMode());
    // The open panel does not follow the record by itself here; updateBaseInfo reads it again.
    player->GetMainData()->buyStrengthTimes = 1;
    buy->updateBaseInfo();
    EXPECT_EQ("1/2", text(buy, "restTime"));
    EXPECT_EQ("100", text(buy, "costGem"));
    buy->onExit();
}

TEST_F(RechargePanels, StaminaWithJustEnoughGemsIsBoughtAtTheGateway) {
    start(0);
    SceneMainCharacter* player = getMainCharacter();
    player->GetMainData()->buyStrengthTimes = 2;
    // Exactly the price of the first purchase, the lowest balance that still buys.
    player->setUserGold(50);
    auto* buy = dynamic_cast<BuyStrength*>(GuiManager::instance()->createPanel("BuyStrength", true));
    ASSERT_NE(nullptr, buy);
    GuiManager::instance()->pushPanel(buy, true, nullptr);
    // The login has sent commands of its own; emptied here, so the search below sees only the
    // purchase.
    _gateway->received().clear();
    buy->clickSure(nullptr, 0);
    // The number holds both header bytes, low one first: 117 + 8 * 256 = 2165. The loop below
    // looks for the same two bytes.
    ASSERT_TRUE(_gateway->waitForCommand(2165, 3000));
    bool seen = false;
    for (const loopservers::Received& r : _gateway->gameCommands()) {
        // The header alone (a clear body may end in the batch pad).
        if (r.body.size() >= 10 && r.body.size() < 16 && r.body[0] == 117 && r.body[1] == 8) {
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
    EXPECT_NE(nullptr, GuiManager::instance()->getLoadingPanel()) << "the wait overlay";
}

TEST_F(RechargePanels, StaminaOneGemShortOpensTheShortagePopupInItsPlace) {
    start(0);
    SceneMainCharacter* player = getMainCharacter();
    player->GetMainData()->buyStrengthTimes = 2;
    player->setUserGold(49);
    auto* buy = dynamic_cast<BuyStrength*>(GuiManager::instance()->createPanel("BuyStrength", true));
    ASSERT_NE(nullptr, buy);
    // clickSure takes the panel off the layer, which may drop the last reference. The test holds
    // one of its own, as it still asks for the parent afterwards, and gives it back at the end.
    buy->retain();
    top()->addChild(buy);
    _gateway->received().clear();
    buy->clickSure(nullptr, 0);
    EXPECT_EQ(nullptr, buy->getParent());
    const std::vector<gachaHintCash*> hints = childrenOf<gachaHintCash>(top());
    ASSERT_EQ(1u, hints.size());
    // The popup is told GameMainUi as the panel it was opened from, not the stamina panel it
    // replaces.
    EXPECT_EQ("GameMainUi", hints[0]->getFromPanel());
    // Gives a purchase sent by mistake the time to arrive before its absence is checked.
    pumpFor(100);
    EXPECT_TRUE(_gateway->gameCommands().empty()) << "no purchase";
    buy->release();
}

TEST_F(RechargePanels, TheGiftBagPriceIsAWholeNumberOrNothing) {
    start(0);
    struct Case {
        int vip;
        uint32_t gold;
        const char* price;
        bool sent;
    };
    // The price is PriceNow in the row of the level. 979 against 980 is one gem short and 980 is
    // enough. An empty price and "abc" both count as 0, so even an empty balance passes.
    const Case cases[] = {
        {1, 979, "980", false},
        {1, 980, "980", true},
        {0, 0, "0", true},  // an empty price
        {2, 0, "0", true},  // not a number
    };
    // The gateway keeps its requests over the whole loop, so the expected number is added up as
    // well.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        getMainCharacter()->setUserGold(c.gold);
        auto* tip = ZovGuiManager::createPanelOnly<BuyVipBagTips>();
        ASSERT_NE(nullptr, tip);
        // Held over clickSure, which takes the tip off the layer in every case, bought or not.
        tip->retain();
        top()->addChild(tip);
        tip->setVipLevel(c.vip);
        tip->updateBaseInfo();
        EXPECT_EQ(c.price, text(tip, "costNum"));
        tip->clickSure(nullptr, 0);
        EXPECT_EQ(nullptr, tip->getParent());
        tip->release();
        const std::vector<gachaHintCash*> hints = childrenOf<gachaHintCash>(top());
        EXPECT_EQ(c.sent ? 0u : 1u, hints.size());
        for (gachaHintCash* hint : hints) {
            EXPECT_EQ(BuyVipBagTips::kShortageZOrder, hint->getZOrder());
            // Removed here, or the next case would count this popup too.
            hint->removeFromParent();
        }
        if (c.sent) {
            ++sent;
            // Waits for as many requests as there have been good cases, so an earlier one cannot
            // stand in for this one.
            ASSERT_TRUE(_gateway->waitForProto("massive.GetVipGiftBag", 3000, sent));
            massive::GetVipGiftBag want;
            want.set_viplv(static_cast<uint32_t>(c.vip));
            // The wanted bytes come from the message itself, so level 0 is compared in whatever
            // form the message writes a zero. The newest request is the last.
            EXPECT_EQ(want.SerializeAsString(), requests("massive.GetVipGiftBag").back());
        } else {
            pumpFor(100);
            // After a short wait the number is still that of the earlier cases: with too few gems
            // nothing is sent.
            EXPECT_EQ(sent, requests("massive.GetVipGiftBag").size());
        }
    }
}

}  // namespace
