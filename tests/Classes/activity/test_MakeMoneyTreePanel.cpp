// The money tree's panel and popup over loopback TCP, built from their
// layouts by the registry: the gateway receives the state request 2179 and
// the shake 2181 byte for byte as the session sends them, and sends the
// state 2180, which the top-up handler hands to the store and the store's
// signals carry to the open panel. The server clock of the success tips'
// throttle is held still, and the engine's clock moves only when a test
// steps it, so the tips' rise and fade are measured exactly.
#include <algorithm>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "EnterBattleTips.h"
#include "GameTime.h"
#include "MakeMoneyTreeManager.h"
#include "MakeMoneyTreePanel.h"
#include "MakeMoneyTreeTips.h"
#include "MoneyTreeTestSupport.h"
#include "PanelMultiplex.h"
#include "TableCatalogue.h"
#include "VipManager.h"
#include "city_main.pb.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/ui/ControlButton.h"
#include "gachaHintCash.h"
#include "makeMoneyTree_GuanDi.pb.h"
#include "makeMoneyTree_base.pb.h"
#include "makeMoneyTree_levelAddition.pb.h"
#include "support/TableLoad.h"
#include "vipRight_base.pb.h"

namespace {

using loopservers::Bytes;
using MoneyTreeTest::shown;
using MoneyTreeTest::text;

constexpr uint16_t kStateRequest = 2179;
constexpr uint16_t kShake = 2181;

// The shell's listener with the server clock held at a value the test sets.
class StillClock : public app::ShellListener {
  public:
    uint64_t serverMsTime() override { return ms; }
    uint64_t ms = 5000000;
};

// VIP rows 0 to `highest`.
std::string vipRows(int highest) {
    std::string rows;
    for (int level = 0; level <= highest; ++level) {
        rows += "datas { tbxid: " + std::to_string(level + 1) + " vipLevel: " + std::to_string(level) + " } ";
    }
    return rows;
}

class MoneyTreeRoad : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // The gateway's player is level 12 at VIP 3: residence level 3 (grow
        // 1.25) and 1200 copper for the level.
        ZovTest::loadTable(tbx::makeMoneyTree_base(), R"(
            datas { tbxid: 1 diamondCost: 10 totalMoney: 5000 }
            datas { tbxid: 2 diamondCost: 20 totalMoney: 6000 }
            datas { tbxid: 3 diamondCost: 30 totalMoney: 7000 }
            datas { tbxid: 4 diamondCost: 40 totalMoney: 8000 }
            datas { tbxid: 5 diamondCost: 50 totalMoney: 9000 }
            datas { tbxid: 6 diamondCost: 60 totalMoney: 10000 }
            datas { tbxid: 7 diamondCost: 70 totalMoney: 11000 }
            datas { tbxid: 8 diamondCost: 80 totalMoney: 12000 }
            datas { tbxid: 9 diamondCost: 90 totalMoney: 13000 }
            datas { tbxid: 10 diamondCost: 100 totalMoney: 14000 })");
        ZovTest::loadTable(tbx::makeMoneyTree_levelAddition(),
                           "datas { tbxid: 12 levelAdditionMoney: 1200 }");
        ZovTest::loadTable(tbx::makeMoneyTree_GuanDi(), R"(
            datas { tbxid: 1 grow: 1.0 } datas { tbxid: 2 grow: 1.1 } datas { tbxid: 3 grow: 1.25 })");
        ZovTest::loadTable(tbx::city_main(), R"(
            datas { tbxid: 1 unlockLevel: 1 unlockVip: 99 } datas { tbxid: 2 unlockLevel: 5 unlockVip: 99 }
            datas { tbxid: 3 unlockLevel: 10 unlockVip: 99 } datas { tbxid: 4 unlockLevel: 20 unlockVip: 99 }
            datas { tbxid: 5 unlockLevel: 30 unlockVip: 99 })");
        ZovTest::loadTable(tbx::vipRight_base(), vipRows(15));
        MakeMoneyTreeManager::destroy();
        VipManager::destroy();
        setGameDataListener(&_clock);
        configure(loopservers::Config());
        logInRunning();
        // The scene the registry switched to, with the top UI layer in it,
        // takes the stage as the director's next frame would make it.
        engine::Director* director = engine::Director::getInstance();
        if (director->getNextScene() != nullptr) {
            director->mainLoop(0.0f);
        }
        ASSERT_NE(nullptr, top());
        ASSERT_TRUE(top()->isRunning());
    }
    void TearDown() override {
        static const char* const kPanels[] = {"MakeMoneyTreePanel", "MakeMoneyTreeTips", "GameMainUi",
                                              "VipInfoMainPanel", "EnterBattleTips"};
        removePanels(kPanels);
        app::installGameDataListener();
        MakeMoneyTreeManager::destroy();
        VipManager::destroy();
        PropertyRoadTest::TearDown();
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    // Opened as its openers open it: from the registry, centred on the top
    // UI layer, its short-money line hidden.
    static MakeMoneyTreePanel* openTree() {
        auto* tree = dynamic_cast<MakeMoneyTreePanel*>(
            GuiManager::instance()->createPanel(MakeMoneyTreePanel::msClassTypeName, false));
        if (tree == nullptr || top() == nullptr) {
            return nullptr;
        }
        const engine::Size& room = top()->getContentSize();
        const engine::Size& own = tree->getContentSize();
        tree->setPosition((room.width - own.width) / 2, (room.height - own.height) / 2);
        tree->setNotEnoughMoneyVis(false);
        top()->addChild(tree);
        return tree;
    }

    // The first child of class T of the top UI layer, or null.
    template <class T>
    static T* onTop() {
        for (engine::Node* child : top()->getChildren()) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                return panel;
            }
        }
        return nullptr;
    }

    // The requests of this id the gateway received so far.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(r.body);
            }
        }
        return found;
    }

    // A header-only request exactly as the session sends it: the id, the
    // send order one past the command the gateway received before it, the
    // time stamp of the moment it was sent, nothing else (the zeros a
    // batch is padded with at most).
    void expectHeaderOnly(uint16_t id, uint32_t stampFrom, uint32_t stampTo) const {
        const std::vector<loopservers::Received> all = _gateway->received().all();
        const auto at = std::find_if(all.begin(), all.end(), [id](const loopservers::Received& r) {
            return loopservers::commandId(r.body) == id;
        });
        ASSERT_NE(all.end(), at) << id;
        ASSERT_NE(all.begin(), at);
        const Bytes& body = at->body;
        ASSERT_GE(body.size(), 10u);
        ASSERT_LE(body.size(), 17u);
        EXPECT_EQ(id & 0xFF, body[0]);
        EXPECT_EQ(id >> 8, body[1]);
        EXPECT_EQ(le32(std::prev(at)->body, 2) + 1, le32(body, 2)) << "the send order";
        EXPECT_GE(le32(body, 6), stampFrom) << "the time stamp";
        EXPECT_LE(le32(body, 6), stampTo);
        EXPECT_TRUE(std::all_of(body.begin() + 10, body.end(), [](uint8_t b) { return b == 0; }));
    }
    static uint32_t le32(const Bytes& body, size_t at) {
        return static_cast<uint32_t>(body[at]) | static_cast<uint32_t>(body[at + 1]) << 8 |
               static_cast<uint32_t>(body[at + 2]) << 16 | static_cast<uint32_t>(body[at + 3]) << 24;
    }
    static uint32_t stampNow() { return static_cast<uint32_t>(GameTime::instance()->getTimestamp()); }

    static void stepEngine(float seconds) {
        engine::Director::getInstance()->getScheduler()->update(seconds);
    }

    StillClock _clock;
};

TEST_F(MoneyTreeRoad, OpeningAsksForTheStateOnceAndShowsWhatIsHeld) {
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(5, 0)));
    const uint32_t before = stampNow();
    MakeMoneyTreePanel* tree = openTree();
    ASSERT_NE(nullptr, tree);
    ASSERT_TRUE(tree->isRunning());
    ASSERT_TRUE(_gateway->waitForCommand(kStateRequest, 3000));
    const uint32_t after = stampNow();
    pumpFor(100);
    EXPECT_EQ(1u, sent(kStateRequest).size()) << "one request per entering";
    expectHeaderOnly(kStateRequest, before, after);
    // Held so far: made 0, so row 1.
    EXPECT_EQ("10", text(tree, "costGem"));
    EXPECT_EQ("7750", text(tree, "gainMoney")) << "(5000 + 1200) x 1.25";
    EXPECT_EQ("5", text(tree, "restTime"));
    EXPECT_EQ(MakeMoneyTreePanel::kOkWritingZOrder, tree->getMember("OKWriting")->getZOrder());
    EXPECT_FALSE(shown(tree, "notEnoughMoney"));
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, tree->getEventLockMode()) << "every touch kept";
    // The server's answer: made 1, so row 2.
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(4, 1)));
    EXPECT_EQ("20", text(tree, "costGem"));
    EXPECT_EQ("9000", text(tree, "gainMoney"));
    EXPECT_EQ("4", text(tree, "restTime"));
    // Off the stage it follows the store no more, and takes no touches.
    tree->removeFromParent();
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, tree->getEventLockMode());
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(3, 2)));
    EXPECT_EQ("4", text(tree, "restTime"));
    EXPECT_EQ(1u, sent(kStateRequest).size());
}

// One more shake shows one tip with the yield of the shake just made, under
// the sure button; any other change of made only redraws the numbers.
TEST_F(MoneyTreeRoad, OneMoreShakeShowsOneTipThatRisesAndFades) {
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(6, 3)));
    MakeMoneyTreePanel* tree = openTree();
    ASSERT_NE(nullptr, tree);
    auto* sure = dynamic_cast<engine::ControlButton*>(tree->getMember("sureBtn"));
    ASSERT_NE(nullptr, sure);
    const int sureZ = sure->getZOrder();
    EXPECT_NE(MakeMoneyTreePanel::kRaisedSureZOrder, sureZ);

    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(5, 4)));
    std::vector<engine::LabelTTF*> tips = MoneyTreeTest::successTips(tree);
    ASSERT_EQ(1u, tips.size());
    engine::LabelTTF* tip = tips[0];
    EXPECT_EQ("获得铜钱 11500", tip->getString())
        << "row 4's yield, the shake just made: (8000 + 1200) x 1.25";
    EXPECT_EQ("HYb9gj.ttf", tip->getFontName());
    EXPECT_EQ(27.0f, tip->getFontSize());
    EXPECT_EQ(engine::Color3B(0, 216, 20), tip->getColor());
    EXPECT_TRUE(tip->isStrokeEnabled());
    EXPECT_EQ(engine::Color3B(0, 0, 0), tip->getStrokeColor());
    EXPECT_EQ(1.0f, tip->getStrokeSize());
    EXPECT_EQ(sure->getAnchorPoint(), tip->getAnchorPoint());
    const engine::Vec2 start(sure->getContentSize().width / 2, sure->getContentSize().height / 2);
    EXPECT_EQ(start, tip->getPosition()) << "the button's centre";
    EXPECT_EQ(MakeMoneyTreePanel::kRaisedSureZOrder, sure->getZOrder());
    EXPECT_EQ("rock", MoneyTreeTest::playing(tree));
    EXPECT_EQ("50", text(tree, "costGem")) << "then the numbers of the next shake";
    EXPECT_EQ("5", text(tree, "restTime"));
    // (0, 100) in 2 s, then a fade of 1 s; it stays, invisible.
    stepEngine(1.0f);
    EXPECT_FLOAT_EQ(start.y + 50, tip->getPosition().y);
    stepEngine(0.9f);
    EXPECT_NEAR(start.y + 95, tip->getPosition().y, 0.01);
    EXPECT_EQ(255, tip->getOpacity()) << "no fade while it rises";
    stepEngine(0.1f);
    EXPECT_FLOAT_EQ(start.x, tip->getPosition().x);
    EXPECT_NEAR(start.y + 100, tip->getPosition().y, 0.01);
    stepEngine(0.5f);
    EXPECT_NEAR(127, tip->getOpacity(), 2) << "half faded";
    EXPECT_NEAR(start.y + 100, tip->getPosition().y, 0.01);
    stepEngine(0.5f);
    EXPECT_EQ(0, tip->getOpacity());
    EXPECT_EQ(sure, tip->getParent());
    EXPECT_EQ("", MoneyTreeTest::playing(tree)) << "the rock has ended";

    struct Case {
        int left;
        int made;
        const char* cost;
    };
    const Case others[] = {{5, 4, "50"}, {4, 6, "70"}, {4, 2, "30"}};  // unchanged, up by two, lowered
    for (const Case& c : others) {
        _clock.ms += 10;  // the throttle is not what keeps these tips away
        ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(c.left, c.made)));
        EXPECT_EQ(c.cost, text(tree, "costGem")) << c.made;
        EXPECT_EQ(std::to_string(c.left), text(tree, "restTime")) << c.made;
        EXPECT_EQ(1u, MoneyTreeTest::successTips(tree).size()) << c.made;
        EXPECT_EQ("", MoneyTreeTest::playing(tree)) << c.made;
    }
}

// Six replies one shake apart within the throttle's 3 ms: five tips; the
// sixth only raises the sure button. Past the window a tip shows again.
TEST_F(MoneyTreeRoad, SixShakesWithinThreeMillisecondsShowFiveTips) {
    MakeMoneyTreePanel* tree = openTree();
    ASSERT_NE(nullptr, tree);
    std::vector<Bytes> replies;
    for (int made = 1; made <= 6; ++made) {
        replies.push_back(loopservers::moneyTreeCommand(10 - made, made));
    }
    ASSERT_TRUE(deliver(replies));
    const std::vector<engine::LabelTTF*> tips = MoneyTreeTest::successTips(tree);
    ASSERT_EQ(5u, tips.size());
    for (int i = 0; i < 5; ++i) {
        // Shake i + 1 used row i + 1.
        const int base = 5000 + 1000 * i;
        EXPECT_EQ("获得铜钱 " + std::to_string(static_cast<int>((base + 1200) * 1.25f)),
                  tips[i]->getString());
    }
    EXPECT_EQ(MakeMoneyTreePanel::kRaisedSureZOrder, tree->getMember("sureBtn")->getZOrder());
    _clock.ms += MakeMoneyTreeManager::kTipWindowMs;
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(3, 7)));
    EXPECT_EQ(5u, MoneyTreeTest::successTips(tree).size()) << "3 ms after the fifth-latest: still within";
    _clock.ms += 1;
    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(2, 8)));
    EXPECT_EQ(6u, MoneyTreeTest::successTips(tree).size());
}

// The sure button: no shake left opens the VIP popup, too few gems the
// not-enough-gems popup, each closing the panel; else the shake goes to the
// gateway and the wait overlay shows until the reply.
TEST_F(MoneyTreeRoad, SureShakesOrOpensThePopupThatSaysWhyNot) {
    struct Case {
        int left;
        uint32_t gems;
        const char* expect;
    };
    const Case cases[] = {
        {0, 1000, "vip"}, {-3, 1000, "vip"}, {2, 29, "gems"}, {2, 0, "gems"}, {2, 30, "shake"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expect) + " left " + std::to_string(c.left) + " gems " +
                     std::to_string(c.gems));
        top()->removeAllChildrenWithCleanup(true);
        GuiManager::instance()->removePanel(MakeMoneyTreeTips::msClassTypeName);
        ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(c.left, 2)));  // the next shake costs 30
        SceneMainCharacter::instance()->setUserGold(c.gems);
        MakeMoneyTreePanel* tree = openTree();
        ASSERT_NE(nullptr, tree);
        RecordingGuiManager::current()->clearCalls();
        const size_t shakes = sent(kShake).size();
        const uint32_t before = stampNow();
        tree->clickSure();
        const std::string what = c.expect;
        if (what == "vip") {
            auto* tips = onTop<MakeMoneyTreeTips>();
            ASSERT_NE(nullptr, tips);
            EXPECT_EQ(tips, GuiManager::instance()->getPanel(MakeMoneyTreeTips::msClassTypeName))
                << "from the registry";
            EXPECT_EQ(MakeMoneyTreePanel::kPopupZOrder, tips->getZOrder());
            const engine::Size& room = top()->getContentSize();
            EXPECT_EQ(engine::Vec2((room.width - tips->getContentSize().width) / 2,
                                   (room.height - tips->getContentSize().height) / 2),
                      tips->getPosition());
            EXPECT_EQ(nullptr, tree->getParent()) << "the panel closed";
        } else if (what == "gems") {
            EXPECT_NE(nullptr, onTop<gachaHintCash>()) << "the shop's pop-up, built by its name";
            EXPECT_EQ(nullptr, onTop<MakeMoneyTreeTips>());
            EXPECT_EQ(nullptr, tree->getParent()) << "the panel closed";
        } else {
            ASSERT_TRUE(pumpUntil([&] { return sent(kShake).size() == shakes + 1; }));
            expectHeaderOnly(kShake, before, stampNow());
            EXPECT_TRUE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
            EXPECT_EQ(top(), tree->getParent()) << "the panel stays";
            ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(c.left - 1, 3)));
            EXPECT_TRUE(RecordingGuiManager::current()->called("removeLoadingPanel"));
            EXPECT_EQ("1", text(tree, "restTime")) << "the reply redraws it";
        }
        if (what != "shake") {
            pumpFor(50);
            EXPECT_EQ(shakes, sent(kShake).size()) << "no shake sent";
            EXPECT_FALSE(RecordingGuiManager::current()->called("addLoadingPanel(false)"));
        }
    }
}

// Below the highest VIP level the popup offers the privileges page; at it
// the popup only closes. The offer switches the main frame to the VIP page
// and sets it up; the stage entry popup and the popup itself close.
TEST_F(MoneyTreeRoad, TheVipPopupOffersThePrivilegesBelowTheHighestLevel) {
    struct Case {
        int highest;
        bool offer;
    };
    for (const Case c : {Case{15, true}, Case{4, true}, Case{3, false}, Case{2, false}}) {
        ZovTest::loadTable(tbx::vipRight_base(), vipRows(c.highest));
        VipManager::destroy();
        EXPECT_EQ(c.highest, VipManager::instance()->getMaxVip());
        GuiManager::instance()->removePanel(MakeMoneyTreeTips::msClassTypeName);
        auto* tips = dynamic_cast<MakeMoneyTreeTips*>(
            GuiManager::instance()->createPanel(MakeMoneyTreeTips::msClassTypeName, false));
        ASSERT_NE(nullptr, tips);
        top()->addChild(tips, MakeMoneyTreePanel::kPopupZOrder);
        ASSERT_TRUE(tips->isRunning());
        EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, tips->getEventLockMode());
        for (const char* member : {"btnWriting1", "btnWriting3", "getMoreVip", "btn1", "btn3"}) {
            EXPECT_EQ(c.offer, shown(tips, member)) << member << " at VIP 3 of " << c.highest;
        }
        for (const char* member : {"btnWriting2", "btn2"}) {
            EXPECT_EQ(!c.offer, shown(tips, member)) << member << " at VIP 3 of " << c.highest;
        }
        const engine::ControlHandler close = tips->onResolveCCBCCControlSelector(tips, "clickClose");
        ASSERT_TRUE(close);
        close(tips, 0);
        EXPECT_EQ(nullptr, tips->getParent()) << "closed";
        EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, tips->getEventLockMode());
    }

    // The offer, with the main frame open on another page and a stage entry popup up.
    auto* frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
        GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
    ASSERT_NE(nullptr, frame);
    PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800),
                                                  std::vector<std::string>{"VipInfoMainPanel"});
    ASSERT_NE(nullptr, host);
    frame->setMainPanel(host);
    frame->addChild(host);
    Panel* stage = GuiManager::instance()->createPanel(EnterBattleTips::msClassTypeName, false);
    ASSERT_NE(nullptr, stage);
    top()->addChild(stage);
    auto* tips = dynamic_cast<MakeMoneyTreeTips*>(
        GuiManager::instance()->createPanel(MakeMoneyTreeTips::msClassTypeName, true));
    ASSERT_NE(nullptr, tips);
    top()->addChild(tips, MakeMoneyTreePanel::kPopupZOrder);
    const engine::ControlHandler see = tips->onResolveCCBCCControlSelector(tips, "clickSeeVipRight");
    ASSERT_TRUE(see);
    see(tips, 0);
    EXPECT_EQ(nullptr, stage->getParent()) << "the stage entry popup closed";
    ASSERT_EQ(1u, frame->switches.size());
    EXPECT_EQ((std::pair<std::string, bool>("VipInfoMainPanel", false)), frame->switches[0]);
    auto* vip = ZovTest::recorded<recording::VipInfoMainPanel>();
    ASSERT_NE(nullptr, vip);
    EXPECT_EQ((std::vector<std::string>{"updateBaseInfo", "refreshGridView", "initOffset"}), vip->getCalls());
    EXPECT_EQ(3, vip->getHeaderVipLevel());
    EXPECT_EQ(2, VipManager::instance()->getCurrentPage()) << "the page of VIP 3";
    EXPECT_EQ(nullptr, tips->getParent()) << "the popup closed";
    frame->setMainPanel(nullptr);
}

// Hostile states: counts whose difference or successor leaves the int range
// are handled in 64 bits (clean under UBSan), and a 2180 shorter than its
// 18 bytes is refused by the dispatcher's size table and changes nothing.
TEST_F(MoneyTreeRoad, StatesPastTheIntRangeAndShortRecordsChangeNothingTheyShouldNot) {
    MakeMoneyTreePanel* tree = openTree();
    ASSERT_NE(nullptr, tree);
    ASSERT_TRUE(deliver(
        {loopservers::moneyTreeCommand(0, -875836469), loopservers::moneyTreeCommand(0, 1952804973)}));
    EXPECT_EQ(1952804973, MakeMoneyTreeManager::instance()->getHaveMakeTime());
    EXPECT_TRUE(MoneyTreeTest::successTips(tree).empty());
    ASSERT_TRUE(deliver(
        {loopservers::moneyTreeCommand(1, 2147483646), loopservers::moneyTreeCommand(1, 2147483647)}));
    EXPECT_EQ(1u, MoneyTreeTest::successTips(tree).size()) << "one more shake, at the top of the range";
    EXPECT_EQ("0", text(tree, "costGem")) << "no row after the largest count";
    EXPECT_EQ("1500", text(tree, "gainMoney")) << "base 0: the level's addition alone";

    ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(5, 3)));
    for (size_t cut = 1; cut <= 8; ++cut) {
        ASSERT_TRUE(deliver(loopservers::moneyTreeCommand(9, 4, cut)));
        EXPECT_EQ(3, MakeMoneyTreeManager::instance()->getHaveMakeTime()) << 18 - cut << " bytes";
        EXPECT_EQ(5, MakeMoneyTreeManager::instance()->getRestTime()) << 18 - cut << " bytes";
        EXPECT_EQ("5", text(tree, "restTime"));
    }
    EXPECT_EQ(1u, MoneyTreeTest::successTips(tree).size());
}

}  // namespace
