// The task panel and its task cells over loopback TCP, built from their
// layouts by the registry: the gateway delivers the tasks as the server would
// and receives the requests the panel sends; the tables are set per case.
#include <ctime>
#include <string>

#include "ActivityReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "CoverBtn.h"
#include "GetItemPanel.h"
#include "HeaderItemSmall.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "message.pb.h"
#include "mission_data.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::protoTextCommand;
using ZovTest::loadWholeTable;

bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

class TaskPanels : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        configure(loopservers::Config());
        logInRunning();
        engine::Director* director = engine::Director::getInstance();
        if (director->getNextScene() != nullptr) {
            director->mainLoop(0.0f);
        }
        ASSERT_NE(nullptr, top());
    }
    void TearDown() override {
        for (const char* name : {"GetItemPanel", "TaskPanel"}) {
            if (Panel* panel = ZovGuiManager::registry()->getPanel(name)) {
                panel->removeFromParent();
            }
            GuiManager::instance()->removePanel(name);
        }
        TaskManager::destroy();
        PropertyRoadTest::TearDown();
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    // A player of level 20 with the daily missions opening at `dailyLevel`.
    static void playerWithDailyAt(uint32_t dailyLevel) {
        loadWholeTable(tbx::characterdata(), "datas { tbxid: " + std::to_string(dailyLevel) + " level: " +
                                                 std::to_string(dailyLevel) + " open_new: \"12\" }");
        SceneMainCharacter::destroy();
        Cmd::CharacterMainData main{};
        main.level = 20;
        SceneMainCharacter::instance()->SetMainData(&main);
        SceneMainCharacter::instance()->initCharacterData();
    }
    bool tasks(const std::string& update) { return deliver(protoTextCommand("msg.MissionUpdate", update)); }
    // A cell bound to target task 40 (base 401) with the given mission_data row.
    TaskCell* cell(const std::string& missionRow, uint32_t state, uint32_t process) {
        loadWholeTable(tbx::mission_data(), missionRow);
        if (!tasks("infos { missionid: 40 mission_baseid: 401 mission_process: " + std::to_string(process) +
                   " mission_state: " + std::to_string(state) + " }")) {
            return nullptr;
        }
        auto* c = ZovGuiManager::createPanelOnly<TaskCell>();
        if (c != nullptr) {
            c->setTaskId(40);
            c->updateBaseInfo();
        }
        return c;
    }
    TaskPanel* open() {
        auto* panel = dynamic_cast<TaskPanel*>(GuiManager::instance()->createPanel("TaskPanel"));
        if (panel != nullptr && panel->getParent() == nullptr) {
            top()->addChild(panel);
        }
        return panel;
    }
};

TEST_F(TaskPanels, OpeningWithNothingShownAsksForTheListOnceAndSelectsNoTab) {
    TaskManager::instance()->setPanelType(1);
    TaskPanel* panel = open();
    ASSERT_NE(nullptr, panel);
    ASSERT_TRUE(_gateway->waitForProto(msg::MissionUpdate().GetTypeName(), 3000));
    pumpFor(100);
    const auto asks = loopservers::protoRequests<msg::MissionUpdate>(*_gateway);
    ASSERT_EQ(1u, asks.size());
    EXPECT_EQ(0, asks[0].infos_size());
    ASSERT_NE(nullptr, panel->getTabButton(0));
    EXPECT_TRUE(shown(panel->getTabButton(0)->getNormalSprite())) << "no tab pressed before the reply";
    EXPECT_TRUE(shown(panel->getTabButton(1)->getNormalSprite()));

    // The reply fills the table with the target tasks.
    loadWholeTable(tbx::mission_data(), R"(datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 3 name: "甲" }
                                           datas { tbxid: 402 id: 402 dailyOrTarget: 1 goalNum: 3 name: "乙" })");
    ASSERT_TRUE(tasks(R"(infos { missionid: 40 mission_baseid: 401 mission_process: 1 mission_state: 2 }
                         infos { missionid: 41 mission_baseid: 402 mission_process: 3 mission_state: 3 })"));
    panel->click(0);
    ASSERT_NE(nullptr, panel->getTable());
    EXPECT_EQ(2u, panel->numberOfCellsInTableView(panel->getTable()));
    EXPECT_EQ("成就", ui::textOf(panel->getMember("title")));
    EXPECT_TRUE(shown(panel->getMember("finishedTargetTips"))) << "task 41 waits for its claim";
    EXPECT_TRUE(shown(panel->getTabButton(0)->getPressedSprite()));
}

TEST_F(TaskPanels, ACellShowsClaimOrGoToByProgressAndItsRewardIcons) {
    const struct {
        const char* extra;  // mission_data fields
        uint32_t state, process;
        bool gain, go;
        int icons;
    } cases[] = {{"easyGo: 2 reward: \"2,300\"", 2, 3, true, false, 1},  // goal reached in state 2
                 {"easyGo: 0 reward: \"\"", 2, 1, false, false, 0},
                 {"easyGo: 2 reward: \"2,300;5,1\"", 2, 1, false, true, 2},
                 {"easyGo: 2 reward: \"2,300;0,1\"", 4, 3, true, false, 2}};
    for (const auto& c : cases) {
        TaskCell* row =
            cell(std::string("datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 3 name: \"甲\" "
                             "missionDesc: \"打怪\" ") +
                     c.extra + " }",
                 c.state, c.process);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.gain, shown(row->getMember("gainBtn"))) << c.extra;
        EXPECT_EQ(c.go, shown(row->getMember("goBtn"))) << c.extra;
        EXPECT_EQ(c.icons >= 1, shown(row->getChildByTag(TaskCell::kFirstIconTag))) << c.extra;
        EXPECT_EQ(c.icons >= 1, shown(row->getMember("firstNum"))) << c.extra;
        EXPECT_EQ(c.icons >= 2, shown(row->getChildByTag(TaskCell::kSecondIconTag))) << c.extra;
        EXPECT_EQ(c.icons >= 2, shown(row->getMember("secondNum"))) << c.extra;
        EXPECT_EQ("打怪   (" + std::to_string(c.process) + " / 3)", ui::textOf(row->getMember("desc")));
        if (c.icons >= 1) {
            EXPECT_EQ("*300", ui::textOf(row->getMember("firstNum")));
            auto* icon = dynamic_cast<HeaderItemSmall*>(row->getChildByTag(TaskCell::kFirstIconTag));
            ASSERT_NE(nullptr, icon);
            EXPECT_EQ(2u, icon->getItemId());
        }
        EXPECT_EQ(c.state == 4 ? "已领取" : "", ui::textOf(row->getMember("state")));
    }
}

TEST_F(TaskPanels, TheMonthCardTaskShowsItsDaysLeftRoundedUp) {
    const int64_t now = std::time(nullptr);
    const struct {
        int64_t left;
        uint32_t state;
        const char* desc;
    } cards[] = {{0, 3, "月卡(剩余1天)"},
                 {86400 * 5 / 2, 3, "月卡(剩余3天)"},
                 {86400 * 5 / 2, 2, "月卡   (0 / 1)"},
                 {-86400 * 2, 3, "月卡   (0 / 1)"}};
    for (const auto& c : cards) {
        SceneMainCharacter::instance()->setReceiveTime(static_cast<uint32_t>(now));
        SceneMainCharacter::instance()->setMonthCardLeft(static_cast<int>(c.left));
        TaskCell* row = cell(R"(datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 1 missionType: 15
                                        missionDesc: "月卡" })",
                             c.state, 0);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.desc, ui::textOf(row->getMember("desc"))) << c.left << " " << c.state;
    }
}

TEST_F(TaskPanels, ClaimingOpensThePopupWhoseConfirmSendsTheTaskUnlessOneIsOpen) {
    TaskPanel* panel = open();
    ASSERT_NE(nullptr, panel);
    TaskCell* row =
        cell(R"(datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 1 reward: "2,300;0,5" })", 3, 1);
    ASSERT_NE(nullptr, row);
    row->clickGain();
    auto* popup = ZovGuiManager::getPanel<GetItemPanel>();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(panel, popup->getParent());
    EXPECT_EQ(401, panel->getLastTaskId());
    // A second tap while the popup is up adds nothing.
    row->clickGain();
    int popups = 0;
    for (engine::Node* child : panel->getChildren()) {
        popups += dynamic_cast<GetItemPanel*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, popups);
    popup->clickSure();
    ASSERT_TRUE(_gateway->waitForProto(msg::MissionFinish().GetTypeName(), 3000));
    const auto claims = loopservers::protoRequests<msg::MissionFinish>(*_gateway);
    ASSERT_EQ(1u, claims.size());
    EXPECT_EQ(40u, claims[0].info().missionid());
}

TEST_F(TaskPanels, ALockedDailyTabIsGreyHasNoBadgeAndCannotBeChosen) {
    loadWholeTable(tbx::mission_data(), R"(datas { tbxid: 401 id: 401 dailyOrTarget: 2 goalNum: 1 }
                                           datas { tbxid: 402 id: 402 dailyOrTarget: 1 goalNum: 1 })");
    for (const uint32_t dailyAt : {30u, 10u}) {
        playerWithDailyAt(dailyAt);
        const bool locked = dailyAt > 20;
        TaskManager::destroy();
        TaskManager::instance()->setPanelType(1);
        ASSERT_TRUE(tasks(R"(infos { missionid: 40 mission_baseid: 401 mission_process: 1 mission_state: 3 }
                             infos { missionid: 41 mission_baseid: 402 mission_process: 0 mission_state: 2 })"));
        TaskPanel* panel = open();
        ASSERT_NE(nullptr, panel);
        panel->click(1);
        EXPECT_EQ(locked ? 0 : 1, panel->getTab()) << dailyAt;
        EXPECT_EQ(locked, panel->getDailyLayer() == nullptr) << dailyAt;
        EXPECT_EQ(!locked, shown(panel->getMember("finishedDailyTips"))) << dailyAt;
        ASSERT_NE(nullptr, panel->getTabButton(1));
        if (!locked) {
            EXPECT_EQ("日常", ui::textOf(panel->getMember("title")));
            EXPECT_TRUE(shown(panel->getDailyLayer()));
        }
        panel->removeFromParent();
        GuiManager::instance()->removePanel("TaskPanel");
    }
}

}  // namespace
