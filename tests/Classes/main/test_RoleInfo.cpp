// The player's profile over the loopback gateway: the main record the gateway
// sends filled into its labels (amounts with their 万 unit, exp, stamina, the
// time until stamina is full, the VIP icon, the member tags), and each of its
// buttons: the VIP screen with its three calls, buying stamina on the main
// frame, topping up (payment off, locked, open), the money tree, and the
// super membership's purchase on the fake maker platform.
#include <cstring>
#include <string>
#include <vector>

#include "Classes/activity/RecordingActivityPanels.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "Config.h"
#include "LockedTips.h"
#include "MakeMoneyTreePanel.h"
#include "PanelMultiplex.h"
#include "RoleInfo.h"
#include "TableCatalogue.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "platform/FakeJvm.h"
#include "platform/FakeMakerPlatform.h"
#include "platform/JavaCallRecord.h"
#include "platform/JniSupport.h"
#include "support/TableLoad.h"

namespace {

// Every panel these tests can open. TearDown removes them by name, and one test does so between
// its cases to get a new profile.
const char* const kPanels[] = {"RoleInfo",    "GameMainUi",         "VipInfoMainPanel", "Recharge",
                               "ChargeClose", "MakeMoneyTreePanel", "LockedTips"};

// One configuration file read through the loader (loads merge).
void loadConfig(const char* file, const std::string& xml) {
    // The loader is asked for files by name and answers null for each one but the wanted file, so
    // a call supplies a single file. The text is captured by value and stays valid while it is
    // parsed.
    config::init([file, xml](config::Doc& doc, const char* name) -> config::Node {
        if (std::string(name) != file) {
            return nullptr;
        }
        return config::parse_document(doc, xml.data(), xml.size());
    });
}

// Payment counts as on only with the type "ok"; the tests switch it before they press the top-up
// button.
void setPayment(bool on) {
    loadConfig("zov.xml", std::string("<zov><paymodel type=\"") + (on ? "ok" : "off") + "\"/></zov>");
}

// Runs the profile on a recording main frame, with the panels it leads to recorded as well, a fake
// Java side for purchases, and small tables that give round numbers. Each test delivers a main
// record, opens the profile and presses one of its buttons.
class RoleInfoRoad : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addActivityRecordings(makers);
        recording::addShopRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Level 20: exp 400 to the next level, a cap of 100; top-ups open at 30.
        ZovTest::loadTable(tbx::characterdata(), R"(
            datas { tbxid: 20 level: 20 exp: 400 exp_sum: 0 MaxStrength: 100 leaderShip: 0 open_new: '' }
            datas { tbxid: 30 level: 30 exp: 900 exp_sum: 0 MaxStrength: 120 leaderShip: 0 open_new: '45' })");
        // One point of stamina takes 300 s, the figure behind every time checked below.
        loadConfig("globalset.xml", "<globalset tilizhiinterval=\"300\"/>");
        setPayment(true);
        // The purchase goes out through JNI, so the fake VM must be set before any button that
        // pays is pressed.
        platform::JniSupport::setJavaVM(jvm.vm());
        configure(loopservers::Config());
        logInRunning();
    }
    void TearDown() override {
        removePanels(kPanels);
        // Outstanding work is finished before the platform goes, and the platform goes before the
        // thread is detached and the VM is cleared, because it was built on that VM.
        maker->waitIdle();
        maker.reset();
        jvm.detachCurrentThread();
        platform::JniSupport::setJavaVM(nullptr);
        // The tables and the configuration outlive the test, so the rows are emptied and payment
        // is switched off for whatever runs next.
        ZovTest::loadTable(tbx::characterdata(), "");
        setPayment(false);
        PropertyRoadTest::TearDown();
    }

    // A main record of the fields the profile reads.
    static Cmd::CharacterMainData record(uint32_t level, uint32_t money, uint32_t strength) {
        Cmd::CharacterMainData data;
        // All fields start at zero, so a test depends only on those set below.
        std::memset(&data, 0, sizeof data);
        data.charid = 4242;
        std::strcpy(data.name, "赵子龙");
        data.level = level;
        data.exp = 150;
        data.money = money;
        data.strength = strength;
        // The upper half is filled with ones on purpose: a label that read all 64 bits could not
        // show 250000.
        data.exploit = 0xFFFFFFFF00000000ull + 250000;
        data.vipLevel = 4;
        data.buyStrengthTimes = 2;
        data.mirraVipState = SceneMainCharacter::kNoMirraVipInfo;
        return data;
    }
    // 2142 carrying the record, as the gateway sends it.
    static loopservers::Bytes mainCommand(const Cmd::CharacterMainData& data) {
        // The body has the full size of the command and the record is copied to its data offset,
        // so the bytes before it stay as commandBody made them.
        loopservers::Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        return body;
    }

    // The profile as the main frame's button adds it: on the frame, entered.
    RoleInfo* openProfile() {
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        EXPECT_NE(nullptr, _frame);
        auto* profile = dynamic_cast<RoleInfo*>(GuiManager::instance()->getOrCreatePanel("RoleInfo"));
        // A function that returns a value cannot use ASSERT, so failures are noted here, null is
        // returned and the callers assert on it.
        EXPECT_NE(nullptr, profile);
        if (profile == nullptr || _frame == nullptr) {
            return nullptr;
        }
        // The panel may already exist and still be attached, and a node must not be added to a
        // second parent.
        if (profile->getParent() == nullptr) {
            _frame->addChild(profile, 999);
        }
        // Called by hand, so the profile is entered whether it was added just now or was already
        // on a frame.
        profile->onEnter();
        return profile;
    }
    static std::string text(RoleInfo* profile, const char* member) {
        auto* label = dynamic_cast<engine::LabelTTF*>(profile->getMember(member));
        // The marker tells a missing label from one that is there but empty.
        return label != nullptr ? label->getString() : "<none>";
    }
    static bool shown(RoleInfo* profile, const char* member) {
        engine::Node* node = profile->getMember(member);
        return node != nullptr && node->isVisible();
    }
    // The callback reads the tag of its sender, so a bare node with the tag is enough. The buttons
    // of the layout are not involved.
    static void press(RoleInfo* profile, int tag) {
        engine::Node* button = engine::Node::create();
        button->setTag(tag);
        profile->buttonCallback(button, 0);
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text);
        }
        return texts;
    }
    std::vector<platform::JavaCallRecord> pays() {
        // Purchases are counted once the platform is idle, or a call still on its way would be
        // missed.
        maker->waitIdle();
        return maker->calls().named("pay");
    }
    // Counts instead of merely finding, so that a panel opened twice is noticed.
    static size_t onTop(const char* typeName) {
        size_t n = 0;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            n += panel != nullptr && panel->getTypeName() == typeName ? 1 : 0;
        }
        return n;
    }

    // Set anew by each openProfile(); the fixture holds no reference of its own.
    MainTest::RecordingGameMainUi* _frame = nullptr;
    // Declared before the platform built on it, since members are destroyed in reverse order.
    platform::FakeJvm jvm;
    std::unique_ptr<platform::FakeMakerPlatform> maker = std::make_unique<platform::FakeMakerPlatform>(jvm);
};

TEST(RoleInfoAmounts, TheProfileCountsInWanAboveAHundredMillionAndHasNoYi) {
    // The limit itself is still written in full, and one more switches to the unit. The division
    // cuts off: 4294967295 / 10000 is 429496.7 and shows 429496. Negative amounts stay below the
    // limit and are written out.
    const struct {
        int64_t value;
        const char* want;
    } cases[] = {{0, "0"},
                 {100000, "100000"},
                 {100000000, "100000000"},
                 {100000001, "10000万"},
                 {4294967295, "429496万"},
                 {-250000, "-250000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, RoleInfo::amountText(c.value)) << c.value;
    }
}

TEST(RoleInfoAmounts, TheFullTimeCountsTheMissingPointsAfterTheRunningOne) {
    // The arguments are the stamina now, the cap, the seconds per point and the seconds left of
    // the running point. One of the five missing points is the running one, so (100 - 95 - 1) x
    // 300 + 120 = 1320.
    EXPECT_EQ(1320, RoleInfo::secondsUntilFull(95, 100, 300, 120)) << "4 points of 300 s and 120 s";
    EXPECT_EQ(30, RoleInfo::secondsUntilFull(99, 100, 300, 30));
    EXPECT_EQ(0, RoleInfo::secondsUntilFull(100, 100, 300, 30));
    EXPECT_EQ(0, RoleInfo::secondsUntilFull(150, 100, 300, 30)) << "above the cap: nothing to count";
}

TEST_F(RoleInfoRoad, TheMainRecordFillsTheLabels) {
    // The second command reports that the running point has 120 s left.
    ASSERT_TRUE(deliver({mainCommand(record(20, 100000001, 95)), command32(2157, 120)}));
    // The gold is set on the character because it is not among the fields of the record. It lies
    // exactly on the limit and is shown in full, while the coins are one above it and get the
    // unit.
    getMainCharacter()->setUserGold(100000000);
    RoleInfo* profile = openProfile();
    ASSERT_NE(nullptr, profile);
    EXPECT_EQ("赵子龙", text(profile, "m_pNameLabel"));
    EXPECT_EQ("20", text(profile, "m_pLevelLabel"));
    EXPECT_EQ("10000万", text(profile, "m_pCoinLabel"));
    EXPECT_EQ("100000000", text(profile, "m_pDiamondLabel"));
    EXPECT_EQ("250000", text(profile, "m_pGongXunLabel")) << "merit: its low 32 bits";
    EXPECT_EQ("150/400", text(profile, "m_pExpLabel"));
    EXPECT_EQ("95/100", text(profile, "m_pTiliLabel"));
    EXPECT_EQ("00:22:00", text(profile, "m_pTimeLabel")) << "(100 - 95 - 1) x 300 s + 120 s";
    const std::vector<std::string> seen = toasts();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "VIPicon_4.png"), seen.end())
        << "the VIP icon's frame is asked for (the fixture's cache lacks it)";
    EXPECT_FALSE(shown(profile, "m_pVipTagSp"));
    EXPECT_FALSE(shown(profile, "m_pSVipTagSp"));
    EXPECT_FALSE(shown(profile, "m_pVipBtnNode")) << "no publisher-IM entry";
}

TEST_F(RoleInfoRoad, TheTimeTicksWithTheReportAndFullStaminaKeepsTheLabel) {
    ASSERT_TRUE(deliver({mainCommand(record(20, 5000, 95)), command32(2157, 120)}));
    RoleInfo* profile = openProfile();
    ASSERT_NE(nullptr, profile);
    SceneMainCharacter* player = getMainCharacter();
    // The report 60 s of server time ago: 60 s of the running point are left.
    player->setRefreshStrengthTime(GameTime::instance()->GetServerMSTime() - 60000);
    profile->refreshView();
    EXPECT_EQ("00:21:00", text(profile, "m_pTimeLabel"));
    // Long past the report: the running point is over, never negative.
    player->setRefreshStrengthTime(GameTime::instance()->GetServerMSTime() - 600000);
    profile->refreshView();
    EXPECT_EQ("00:20:00", text(profile, "m_pTimeLabel"));
    // A report "from the future" (a server clock behind it) counts no time.
    player->setRefreshStrengthTime(GameTime::instance()->GetServerMSTime() + 600000);
    profile->refreshView();
    EXPECT_EQ("00:22:00", text(profile, "m_pTimeLabel"));

    // At the cap the refresh writes the stamina but not the time, so the label still holds the
    // text of the step before.
    ASSERT_TRUE(deliver(mainCommand(record(20, 5000, 100))));
    profile->refreshView();
    EXPECT_EQ("100/100", text(profile, "m_pTiliLabel"));
    EXPECT_EQ("00:22:00", text(profile, "m_pTimeLabel")) << "full stamina leaves the time as it was";
}

TEST_F(RoleInfoRoad, TheMemberTagsFollowTheStateWithThePublisherEntryOn) {
    // State 1 shows the SVIP tag and offers a renewal, state 2 shows the VIP tag, and state 3
    // shows neither. The last two offer to open the SVIP.
    const struct {
        uint32_t state;
        bool vip;
        bool svip;
        const char* caption;
    } cases[] = {{1, false, true, "续费SVIP"}, {2, true, false, "开通SVIP"}, {3, false, false, "开通SVIP"}};
    for (const auto& c : cases) {
        Cmd::CharacterMainData data = record(20, 5000, 95);
        data.mirraVipState = c.state;
        ASSERT_TRUE(deliver(mainCommand(data)));
        // The entry's switch is kept on the character and is not a field of the record, so it is
        // set after each delivery.
        getMainCharacter()->setMirraVipOn(true);
        removePanels(kPanels);  // a new profile: its tags start hidden
        RoleInfo* profile = openProfile();
        ASSERT_NE(nullptr, profile);
        EXPECT_TRUE(shown(profile, "m_pVipBtnNode")) << c.state;
        EXPECT_EQ(c.caption, text(profile, "m_pVipBtnLabel")) << c.state;
        EXPECT_EQ(c.vip, shown(profile, "m_pVipTagSp")) << c.state;
        EXPECT_EQ(c.svip, shown(profile, "m_pSVipTagSp")) << c.state;
    }
}

TEST_F(RoleInfoRoad, TheVipButtonOpensTheVipScreenAndCallsItsThreeSteps) {
    ASSERT_TRUE(deliver(mainCommand(record(20, 5000, 95))));
    RoleInfo* profile = openProfile();
    ASSERT_NE(nullptr, profile);
    // The frame switches panels inside its main panel, so it needs a host that lists the VIP
    // screen.
    PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800),
                                                  std::vector<std::string>{"VipInfoMainPanel"});
    ASSERT_NE(nullptr, host);
    _frame->setMainPanel(host);
    _frame->addChild(host);
    press(profile, RoleInfo::kVipTag);
    ASSERT_EQ(1u, _frame->switches.size());
    EXPECT_EQ((std::pair<std::string, bool>("VipInfoMainPanel", false)), _frame->switches[0]);
    auto* vip = ZovTest::recorded<recording::VipInfoMainPanel>();
    ASSERT_NE(nullptr, vip);
    // The order is checked too: the data is refreshed before the grid, and the grid before its
    // offset is set.
    EXPECT_EQ((std::vector<std::string>{"updateBaseInfo", "refreshGridView", "initOffset"}), vip->getCalls());
    EXPECT_EQ(nullptr, profile->getParent()) << "the profile closed";
    // The frame lets go of the host here, before TearDown removes the panels.
    _frame->setMainPanel(nullptr);
}

TEST_F(RoleInfoRoad, TheStaminaButtonAsksTheMainFrame) {
    ASSERT_TRUE(deliver(mainCommand(record(20, 5000, 95))));
    RoleInfo* profile = openProfile();
    ASSERT_NE(nullptr, profile);
    press(profile, RoleInfo::kBuyStrengthTag);
    EXPECT_EQ((std::vector<std::string>{"clickBuyStrength"}), _frame->getCalls());
    EXPECT_EQ(nullptr, profile->getParent());
}

TEST_F(RoleInfoRoad, AnyOtherTagOnlyClosesTheProfile) {
    ASSERT_TRUE(deliver(mainCommand(record(20, 5000, 95))));
    // None of these tags belongs to a button. The profile is opened again each round because every
    // press takes it off its frame.
    for (int tag : {0, 6, 99}) {
        RoleInfo* profile = openProfile();
        ASSERT_NE(nullptr, profile);
        press(profile, tag);
        EXPECT_EQ(nullptr, profile->getParent()) << tag;
        EXPECT_TRUE(_frame->switches.empty()) << tag;
        EXPECT_TRUE(_frame->getCalls().empty()) << tag;
        EXPECT_EQ(0u, onTop("ChargeClose")) << tag;
        EXPECT_EQ(0u, onTop("MakeMoneyTreePanel")) << tag;
    }
}

TEST_F(RoleInfoRoad, TopUpWithPaymentOffShowsOneNoticeAndTheProfileStays) {
    // Level 30 is high enough to top up, so only the payment switch can be what stops it.
    ASSERT_TRUE(deliver(mainCommand(record(30, 5000, 95))));
    setPayment(false);
    RoleInfo* profile = openProfile();
    ASSERT_NE(nullptr, profile);
    press(profile, RoleInfo::kTopUpTag);
    ASSERT_EQ(1u, onTop("ChargeClose"));
    Panel* notice = GuiManager::instance()->getPanel("ChargeClose");
    ASSERT_NE(nullptr, notice);
    // The shell's notice: over the top UI layer's other pop-ups, centred on it.
    EXPECT_EQ(10, notice->getZOrder());
    const engine::Size layer = GuiManager::instance()->getTopUILayer()->getContentSize();
    const engine::Size size = notice->getContentSize();
    // The position is that of the lower left corner, so half of the space left over on each axis
    // puts the notice in the middle.
    EXPECT_EQ(engine::Vec2((layer.width - size.width) / 2, (layer.height - size.height) / 2),
              notice->getPosition());
    EXPECT_EQ(_frame, profile->getParent()) << "the profile stays";
    // Again while the notice is open: nothing more, the profile stays.
    press(profile, RoleInfo::kTopUpTag);
    EXPECT_EQ(1u, onTop("ChargeClose"));
    EXPECT_EQ(notice, GuiManager::instance()->getPanel("ChargeClose"));
    EXPECT_EQ(_frame, profile->getParent());
    EXPECT_TRUE(_frame->switches.empty());
}

TEST_F(RoleInfoRoad, TopUpLockedShowsTheLockTipAndOpenSwitchesToTheTopUpPanel) {
    ASSERT_TRUE(deliver(mainCommand(record(20, 5000, 95))));
    RoleInfo* profile = openProfile();
    ASSERT_NE(nullptr, profile);
    // At level 20 the press must not switch or close anything, so the same profile is used again
    // after the level rises.
    press(profile, RoleInfo::kTopUpTag);
    LockedTips* tip = GuiManager::instance()->getLockedTips();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("等级达到 30 级解锁", tip->getText()) << "top-ups open at level 30";
    EXPECT_TRUE(_frame->switches.empty());
    EXPECT_EQ(_frame, profile->getParent()) << "the profile stays";

    // Only the level changes between the two presses, from 20 to 30, so the difference in outcome
    // is due to the lock.
    ASSERT_TRUE(deliver(mainCommand(record(30, 5000, 95))));
    PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800),
                                                  std::vector<std::string>{"Recharge"});
    ASSERT_NE(nullptr, host);
    _frame->setMainPanel(host);
    _frame->addChild(host);
    press(profile, RoleInfo::kTopUpTag);
    ASSERT_EQ(1u, _frame->switches.size());
    EXPECT_EQ((std::pair<std::string, bool>("Recharge", false)), _frame->switches[0]);
    auto* topUp = ZovTest::recorded<recording::Recharge>();
    ASSERT_NE(nullptr, topUp);
    // The top-up panel is entered exactly once, with type 0.
    EXPECT_EQ((std::vector<int>{0}), topUp->getEnterTypes());
    EXPECT_EQ(nullptr, profile->getParent());
    _frame->setMainPanel(nullptr);
}

TEST_F(RoleInfoRoad, TheMoneyTreeOpensOnTheTopLayerWithoutItsShortageLine) {
    ASSERT_TRUE(deliver(mainCommand(record(20, 5000, 95))));
    auto* tree = dynamic_cast<MakeMoneyTreePanel*>(GuiManager::instance()->createPanel("MakeMoneyTreePanel"));
    ASSERT_NE(nullptr, tree);
    // The line is made visible beforehand, so finding it hidden shows that the button did it. The
    // tree made here is also the one the press must reuse.
    tree->setNotEnoughMoneyVis(true);
    RoleInfo* profile = openProfile();
    ASSERT_NE(nullptr, profile);
    press(profile, RoleInfo::kMoneyTreeTag);
    EXPECT_EQ(1u, onTop("MakeMoneyTreePanel"));
    EXPECT_EQ(GuiManager::instance()->getTopUILayer(), tree->getParent());
    engine::Node* line = tree->getMember("notEnoughMoney");
    ASSERT_NE(nullptr, line);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(nullptr, profile->getParent());
}

TEST_F(RoleInfoRoad, TheSuperMembershipIsBoughtInTheStatesThatMayBuyIt) {
    for (uint32_t state : {0u, 1u, 2u, 3u, 4u, 8u}) {
        Cmd::CharacterMainData data = record(20, 5000, 95);
        data.mirraVipState = state;
        ASSERT_TRUE(deliver(mainCommand(data)));
        getMainCharacter()->setMirraVipOn(true);
        // The record of calls grows over all the states, so each is judged by the difference: one
        // more purchase, or none in state 3.
        const size_t before = pays().size();
        RoleInfo* profile = openProfile();
        ASSERT_NE(nullptr, profile);
        press(profile, RoleInfo::kSuperVipTag);
        const std::vector<platform::JavaCallRecord> after = pays();
        if (state == 3) {
            EXPECT_EQ(before, after.size()) << "state 3 buys nothing";
        } else {
            ASSERT_EQ(before + 1, after.size()) << state;
            EXPECT_EQ(RoleInfo::kSuperVipPayKind, after.back().integer(0)) << state;
            EXPECT_EQ("", after.back().text(1)) << state;
        }
        // The profile closes in every state, also when nothing is bought.
        EXPECT_EQ(nullptr, profile->getParent()) << state;
        engine::Director::getInstance()->resume();  // the purchase paused it
    }
    // Without the publisher-IM entry nothing is bought.
    getMainCharacter()->setMirraVipOn(false);
    const size_t before = pays().size();
    RoleInfo* profile = openProfile();
    ASSERT_NE(nullptr, profile);
    press(profile, RoleInfo::kSuperVipTag);
    EXPECT_EQ(before, pays().size());
    EXPECT_EQ(nullptr, profile->getParent());
}

}  // namespace
