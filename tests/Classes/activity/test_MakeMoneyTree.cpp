// The money tree: cost and yield of the next shake from the tables, the
// residence level, the 2180 state with its success effect and the tip
// throttle, the panel's bonus line, its residence clock and the not-enough-gems
// pop-up of a shake the player cannot pay for.
#include "ActivityTestSupport.h"
#include "GachaPanels.h"
#include "GuiManager.h"
#include "MakeMoneyTreePanel.h"
#include "RecordingActivityPanels.h"
#include "ShellUiServices.h"
#include "TopUILayerBase.h"
#include "city_main.pb.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Node.h"
#include "makeMoneyTree_GuanDi.pb.h"
#include "makeMoneyTree_base.pb.h"
#include "makeMoneyTree_levelAddition.pb.h"

namespace {

using namespace ActivityTest;

std::string cityRows(const int (&levels)[5]) {
    std::string rows;
    for (int i = 0; i < 5; ++i) {
        rows += "datas { tbxid: " + std::to_string(i + 1) + " unlockLevel: " + std::to_string(levels[i]) +
                " unlockVip: 99 } ";
    }
    return rows;
}

class MoneyTree : public ActivityFixture {
  protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        loadTable(tbx::makeMoneyTree_base(), R"(
            datas { tbxid: 1 diamondCost: 10 totalMoney: 5000 }
            datas { tbxid: 2 diamondCost: 20 totalMoney: 6000 }
            datas { tbxid: 4 diamondCost: 40 totalMoney: 8000 }
            datas { tbxid: 5 diamondCost: 50 totalMoney: 9000 })");
        loadTable(tbx::makeMoneyTree_levelAddition(), "datas { tbxid: 30 levelAdditionMoney: 1200 }");
        loadTable(tbx::makeMoneyTree_GuanDi(), R"(
            datas { tbxid: 1 grow: 1.0 } datas { tbxid: 3 grow: 1.25 }
            datas { tbxid: 4 grow: 1.5 } datas { tbxid: 5 grow: 2.0 })");
        loadTable(tbx::city_main(), cityRows({1, 10, 20, 40, 50}));
        setPlayer(30, 0);
    }
    void TearDown() override {
        if (_panel != nullptr) {
            _panel->onExit();
            _panel->release();
        }
        ActivityFixture::TearDown();
    }
    static MakeMoneyTreeManager* store() { return MakeMoneyTreeManager::instance(); }
    recording::MakeMoneyTreePanel* openPanel() {
        _panel = ZovTest::make<recording::MakeMoneyTreePanel>();
        _panel->retain();
        _panel->onCreate();
        _panel->onEnter();
        return _panel;
    }

    recording::MakeMoneyTreePanel* _panel = nullptr;
};

TEST_F(MoneyTree, CostAndYieldFollowTheShakesMade) {
    EXPECT_EQ(10, store()->getCostGem()) << "made 0: row 1";
    EXPECT_EQ(3, store()->getCityLevel());
    EXPECT_EQ(7750, store()->getGainMoney()) << "(5000 + 1200) x 1.25";
    store()->receiveMsg(5, 1);
    EXPECT_EQ(20, store()->getCostGem()) << "made 1: row 2";
    EXPECT_EQ(9000, store()->getGainMoney());
    EXPECT_EQ(5, store()->getRestTime());
    store()->receiveMsg(4, 2);
    EXPECT_EQ(0, store()->getCostGem()) << "a missing row reads 0";
    EXPECT_EQ(1500, store()->getGainMoney()) << "base 0 plus the level's addition";
}

TEST_F(MoneyTree, ResidenceLevelOfTheYieldAndOfTheBonusLine) {
    auto* panel = openPanel();
    EXPECT_EQ("3级官邸加成：", panel->getGuanDiText());
    EXPECT_EQ("+25%", panel->getGuanDiNumText());
    panel->onExit();
    panel->release();
    _panel = nullptr;
    loadTable(tbx::city_main(), cityRows({1, 10, 20, 25, 28}));
    EXPECT_EQ(4, store()->getCityLevel()) << "the yield reads four rows";
    panel = openPanel();
    EXPECT_EQ("5级官邸加成：", panel->getGuanDiText()) << "the bonus line reads five";
    EXPECT_EQ("+0%", panel->getGuanDiNumText()) << "grow 2.0";
}

TEST_F(MoneyTree, OneMoreShakePlaysTheSuccessEffect) {
    store()->receiveMsg(6, 3);
    auto* panel = openPanel();
    store()->receiveMsg(5, 4);
    ASSERT_EQ(1u, panel->getSuccessTips().size());
    EXPECT_EQ("获得铜钱 " + std::to_string(static_cast<int>((8000 + 1200) * 1.25f)),
              panel->getSuccessTips()[0])
        << "the yield of row 4, the shake just made";
    EXPECT_EQ(1, panel->getRockCount());
    EXPECT_EQ("50", panel->getCostGemText()) << "then the numbers of the next shake";
    EXPECT_EQ("5", panel->getRestTimeText());
    const int cases[][2] = {{5, 4}, {4, 6}, {4, 2}};
    for (const auto& c : cases) {
        store()->receiveMsg(c[0], c[1]);
    }
    EXPECT_EQ(1u, panel->getSuccessTips().size()) << "unchanged, up by two, down: no effect";
    EXPECT_EQ(MakeMoneyTreePanel::kOkWritingZOrder, panel->getOkWritingZOrder());
}

TEST_F(MoneyTree, SixShakesWithinTheWindowShowFiveTips) {
    auto* panel = openPanel();
    for (int made = 1; made <= 6; ++made) {
        store()->receiveMsg(10 - made, made);
    }
    EXPECT_EQ(5u, panel->getSuccessTips().size());
    EXPECT_EQ(MakeMoneyTreePanel::kRaisedSureZOrder, panel->getSureZOrder())
        << "the sixth only raises the button";
    m_serverMs += MakeMoneyTreeManager::kTipWindowMs + 1;
    store()->receiveMsg(3, 7);
    EXPECT_EQ(6u, panel->getSuccessTips().size()) << "after the window a tip shows again";
}

TEST_F(MoneyTree, TheLayoutsButtonsReachThePanel) {
    auto* panel = openPanel();
    engine::Node* parent = engine::Node::create();
    parent->addChild(panel);
    EXPECT_TRUE(panel->onResolveCCBCCControlSelector(panel, "clickSure"));
    const engine::ControlHandler cancel = panel->onResolveCCBCCControlSelector(panel, "clickCancel");
    ASSERT_TRUE(cancel);
    cancel(panel, 0);
    EXPECT_EQ(nullptr, panel->getParent()) << "cancel closes the panel";
    EXPECT_FALSE(panel->onResolveCCBCCControlSelector(panel, "clickSeeVipRight"));
}

TEST_F(MoneyTree, AShakeThePlayerCannotPayForShowsTheGemsHintAndClosesThePanel) {
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);  // the hint's layout
    app::installUiServices();
    store()->receiveMsg(5, 1);  // a shake left, costing 20 gems; the player holds none
    auto* panel = openPanel();
    engine::Node* parent = engine::Node::create();
    parent->addChild(panel);
    panel->clickSure();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    ASSERT_NE(nullptr, top);
    int hints = 0;
    for (engine::Node* child : top->getChildren()) {
        auto* shown = dynamic_cast<Panel*>(child);
        hints += shown != nullptr && shown->getTypeName() == gachaHintCash::msClassTypeName ? 1 : 0;
    }
    EXPECT_EQ(1, hints) << "the shop's pop-up, built through the shell";
    EXPECT_EQ(nullptr, panel->getParent());
}

TEST_F(MoneyTree, ResidenceClock) {
    struct Case {
        int32_t seconds;
        const char* shown;
        const char* afterTick;
        bool running;
    };
    const Case cases[] = {
        {-5, "00:00:00", "00:00:00", false},
        {3725, "01:02:05", "01:02:04", true},
        {1, "00:00:01", "00:00:00", false},
        {360000, "100:00:00", "99:59:59", true},
    };
    auto* panel = openPanel();
    EXPECT_EQ("", panel->getMinjuTimeText()) << "no residents: the clock is left alone";
    for (const Case& c : cases) {
        const std::vector<gamedata::Resident> list{{2, static_cast<uint32_t>(c.seconds)}};
        gamedata::instance()->setResidentData(list);
        panel->startTimeAction();
        panel->startTimeAction();
        EXPECT_EQ(c.shown, panel->getMinjuTimeText()) << c.seconds;
        EXPECT_EQ(1u, m_director->getScheduler()->getTimerCount(panel)) << "a restart adds no timer";
        runSeconds(1);
        EXPECT_EQ(c.afterTick, panel->getMinjuTimeText()) << c.seconds;
        EXPECT_EQ(c.running, panel->isClockRunning()) << c.seconds;
        panel->unschedule(&MakeMoneyTreePanel::updataTimeLeft);
    }
}

}  // namespace
