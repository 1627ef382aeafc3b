// The money tree's store and the panel built from its layout, on fixed
// clocks: cost and yield of the next shake from the tables, the counts
// compared and looked up in 64 bits, a yield past the int range, the
// residence level of the yield and of the panel's bonus line, and the
// residence clock on the engine's timer. Over the gateway:
// test_MakeMoneyTreePanel.
#include <cmath>
#include <limits>

#include "ActivityTestSupport.h"
#include "GuiManager.h"
#include "MakeMoneyTreePanel.h"
#include "MoneyTreeTestSupport.h"
#include "ShellUiServices.h"
#include "city_main.pb.h"
#include "engine/files/FileUtils.h"
#include "makeMoneyTree_GuanDi.pb.h"
#include "makeMoneyTree_base.pb.h"
#include "makeMoneyTree_levelAddition.pb.h"

namespace {

using namespace ActivityTest;
using MoneyTreeTest::text;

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
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);  // the panel's layout
        app::installUiServices();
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
        closePanel();
        ActivityFixture::TearDown();
    }
    static MakeMoneyTreeManager* store() { return MakeMoneyTreeManager::instance(); }
    // Built from its layout through the registry, as its openers build it, and entered.
    MakeMoneyTreePanel* openPanel() {
        closePanel();
        _panel = dynamic_cast<MakeMoneyTreePanel*>(
            GuiManager::instance()->createPanel(MakeMoneyTreePanel::msClassTypeName, true));
        if (_panel != nullptr) {
            _panel->onEnter();
        }
        return _panel;
    }
    void closePanel() {
        if (_panel != nullptr) {
            _panel->onExit();
            GuiManager::instance()->removePanel(MakeMoneyTreePanel::msClassTypeName);
            _panel = nullptr;
        }
    }

    MakeMoneyTreePanel* _panel = nullptr;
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

// Both counts are the server's: "one more shake" and the next row's key are
// worked out in 64 bits, so no pair of values overflows; the key after the
// largest count is no row, and a negative key is found by its bit pattern
// as every signed key of the tables is.
TEST_F(MoneyTree, TheCountsAreComparedAndLookedUpIn64Bits) {
    loadTable(tbx::makeMoneyTree_base(), R"(
        datas { tbxid: 1 diamondCost: 10 totalMoney: 5000 }
        datas { tbxid: -4 diamondCost: 44 totalMoney: 0 }
        datas { tbxid: -2147483648 diamondCost: 99 totalMoney: 0 })");
    struct Case {
        int held;
        int made;
        bool shake;
        int cost;  // of the next shake, after the reply
    };
    const int kMax = std::numeric_limits<int>::max();
    const int kMin = std::numeric_limits<int>::min();
    const Case cases[] = {
        {-875836469, 1952804973, false, 0},  // a difference past the int range
        {1952804973, -875836469, false, 0},
        {kMax - 1, kMax, true, 0},  // the next key would be 2^31: no row, not row INT_MIN
        {kMax, kMin, false, 0},
        {kMin, kMin + 1, true, 0},
        {-6, -5, true, 44},  // row -4
        {-1, 0, true, 10},
        {0, 0, false, 10},
    };
    std::vector<int> shakes;
    Zov::Connection seen =
        MakeMoneyTreeManager::signals().shakeMade.connect([&](int gain) { shakes.push_back(gain); });
    for (const Case& c : cases) {
        store()->setHaveMakeTime(c.held);
        shakes.clear();
        store()->receiveMsg(3, c.made);
        EXPECT_EQ(c.shake ? 1u : 0u, shakes.size()) << c.held << " -> " << c.made;
        EXPECT_EQ(c.made, store()->getHaveMakeTime());
        EXPECT_EQ(c.cost, store()->getCostGem()) << c.made;
    }
}

// The yield is a float times the residence's grow: a table whose numbers
// leave the int range gives the range's end, and no number at all gives 0.
// The bonus line shows the grow's fraction, the grow held the same way: one
// past int (whose fraction is 0) and no number show "+0%", never "+nan%".
TEST_F(MoneyTree, AYieldPastTheIntRangeIsHeldAtItsEnd) {
    struct Case {
        const char* base;
        const char* grow;
        int yield;
        const char* bonus;
    };
    const Case cases[] = {
        {"totalMoney: 5000", "grow: 1.25", 7750, "+25%"},
        {"totalMoney: 2147483647", "grow: 1.0", std::numeric_limits<int>::max(),
         "+0%"},  // base + add past the range
        {"totalMoney: 5000", "grow: 1e30", std::numeric_limits<int>::max(), "+0%"},
        {"totalMoney: 5000", "grow: -1e30", std::numeric_limits<int>::min(), "+0%"},
        {"totalMoney: 5000", "grow: 1e10", std::numeric_limits<int>::max(), "+0%"},
        {"totalMoney: 5000", "grow: 2147483648", std::numeric_limits<int>::max(), "+0%"},
        {"totalMoney: 5000", "grow: 4294967296", std::numeric_limits<int>::max(), "+0%"},
        {"totalMoney: 5000", "grow: 9223372036854775808", std::numeric_limits<int>::max(), "+0%"},
        {"totalMoney: 5000", "grow: inf", std::numeric_limits<int>::max(), "+0%"},
        {"totalMoney: 5000", "grow: nan", 0, "+0%"},
        {"totalMoney: -9200", "grow: 1.5", -12000, "+50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + ", " + c.grow);
        loadTable(tbx::makeMoneyTree_base(), std::string("datas { tbxid: 1 diamondCost: 1 ") + c.base + " }");
        loadTable(tbx::makeMoneyTree_GuanDi(), std::string("datas { tbxid: 3 ") + c.grow + " }");
        EXPECT_EQ(c.yield, store()->getGainMoney());
        MakeMoneyTreePanel* panel = openPanel();
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ("3级官邸加成：", text(panel, "m_pGuanDiLabel"));
        EXPECT_EQ(c.bonus, text(panel, "m_pGuanDiNumLabel"));
    }
}

TEST_F(MoneyTree, ResidenceLevelOfTheYieldAndOfTheBonusLine) {
    struct Case {
        int levels[5];
        int yieldLevel;
        int yield;
        const char* bonusLine;
        const char* bonus;
    };
    const Case cases[] = {
        {{1, 10, 20, 40, 50}, 3, 7750, "3级官邸加成：", "+25%"},
        {{1, 10, 20, 25, 28}, 4, 9300, "5级官邸加成：", "+0%"},   // grow 1.5 for the yield, 2.0 on the line
        {{1, 40, 20, 45, 50}, 3, 7750, "3级官邸加成：", "+25%"},  // a failing row does not end the search
        {{50, 50, 50, 50, 50}, 1, 6200, "1级官邸加成：", "+0%"},
    };
    for (const Case& c : cases) {
        loadTable(tbx::city_main(), cityRows(c.levels));
        EXPECT_EQ(c.yieldLevel, store()->getCityLevel()) << c.bonusLine;
        EXPECT_EQ(c.yield, store()->getGainMoney()) << c.bonusLine;
        MakeMoneyTreePanel* panel = openPanel();
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(c.bonusLine, text(panel, "m_pGuanDiLabel"));
        EXPECT_EQ(c.bonus, text(panel, "m_pGuanDiNumLabel"));
    }
    loadTable(tbx::city_main(), cityRows({1, 10, 20, 40, 50}));
    loadTable(tbx::makeMoneyTree_GuanDi(), "datas { tbxid: 3 grow: 1.256 }");
    EXPECT_EQ("+26%", text(openPanel(), "m_pGuanDiNumLabel")) << "the fraction as printed with two decimals";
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
        {std::numeric_limits<int32_t>::min(), "00:00:00", "00:00:00", false},
    };
    MakeMoneyTreePanel* panel = openPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("00:00:00", text(panel, "m_pMinjuTimeLabel")) << "no residents: the layout's text stays";
    EXPECT_FALSE(panel->isClockRunning());
    for (const Case& c : cases) {
        const std::vector<gamedata::Resident> list{{2, static_cast<uint32_t>(c.seconds)}};
        gamedata::instance()->setResidentData(list);
        panel->startTimeAction();
        panel->startTimeAction();
        EXPECT_EQ(c.shown, text(panel, "m_pMinjuTimeLabel")) << c.seconds;
        EXPECT_EQ(1u, m_director->getScheduler()->getTimerCount(panel)) << "a restart adds no timer";
        runSeconds(1);
        EXPECT_EQ(c.afterTick, text(panel, "m_pMinjuTimeLabel")) << c.seconds;
        EXPECT_EQ(c.running, panel->isClockRunning()) << c.seconds;
        panel->unschedule(&MakeMoneyTreePanel::updataTimeLeft);
    }
    // The clock also starts with the panel; started again while it runs it
    // takes the new seconds and stays one timer.
    gamedata::instance()->setResidentData({{2, 7200}});
    panel = openPanel();
    EXPECT_EQ("02:00:00", text(panel, "m_pMinjuTimeLabel"));
    runSeconds(3);
    EXPECT_EQ("01:59:57", text(panel, "m_pMinjuTimeLabel"));
    gamedata::instance()->setResidentData({{2, 60}});
    panel->startTimeAction();
    runSeconds(1);
    EXPECT_EQ("00:00:59", text(panel, "m_pMinjuTimeLabel"));
    EXPECT_EQ(1u, m_director->getScheduler()->getTimerCount(panel));
}

// The timer is the panel's: when the panel goes, so does its timer, and the
// scheduler never calls into the freed panel.
TEST_F(MoneyTree, TheClockStopsWhenThePanelIsDestroyed) {
    gamedata::instance()->setResidentData({{2, 600}});
    MakeMoneyTreePanel* panel = openPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(panel->isClockRunning());
    const void* gone = panel;
    closePanel();  // the registry held the last reference
    engine::AutoreleasePool::getCurrent()->clear();
    EXPECT_EQ(0u, m_director->getScheduler()->getTimerCount(static_cast<const engine::Ref*>(gone)));
    runSeconds(2);
}

}  // namespace
