// The task panel and its task cells over loopback TCP, built from their
// layouts by the registry: the gateway delivers the tasks as the server would
// and receives the requests the panel sends; the tables are set per case.
#include <ctime>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "ChoosePasscellInLayer.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/campaign/RecordingCampaignPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "CmdHandler.h"
#include "Config.h"
#include "CopyMainFun.h"
#include "CoverBtn.h"
#include "EatBunsLayer.h"
#include "GachaPanel.h"
#include "GamePassInfo.h"
#include "GetItemPanel.h"
#include "HeaderItemSmall.h"
#include "LabelDrawing.h"
#include "LockedTips.h"
#include "MakeMoneyTreePanel.h"
#include "PanelCacheData.h"
#include "PvpMain.h"
#include "Recharge.h"
#include "RobInfoLayer.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "mapcopydata.pb.h"
#include "message.pb.h"
#include "mission_data.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "taskControlManager.h"

namespace {

using loopservers::protoTextCommand;
using ZovTest::loadWholeTable;

// A missing node counts as hidden, so a case that expects something hidden also accepts that it
// was never built. Cases that need the node to exist assert that separately.
bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

void setPayment(bool on) {
    // The switch is the type attribute: "ok" turns payment on, and "off" is used here for the
    // closed state.
    const std::string xml = std::string("<zov><paymodel type=\"") + (on ? "ok" : "off") + "\"/></zov>";
    // The text is captured by value because the loader can be called after this function has
    // returned, when the local string is gone.
    config::init([xml](config::Doc& doc, const char* name) -> config::Node {
        // Only zov.xml is answered; any other configuration name gets a null node.
        if (std::string(name) != "zov.xml") {
            return nullptr;
        }
        return config::parse_document(doc, xml.data(), xml.size());
    });
}

// The waiting toasts of type 2 (a missing picture's name comes as type 4).
std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    // Reads the queue without emptying it, so toasts pile up over several actions until a case
    // calls clear() on the notifymanager.
    for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
        if (m.type == notifymanager::Notify2) {
            texts.push_back(m.text);
        }
    }
    return texts;
}

// Fixture with a logged-in player on a running stage. The panels come from the real registry, with
// recording versions put in for the shop, main and campaign panels, so a case can check which
// switch was asked for without building the target.
class TaskPanels : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        MainTest::addMainRecordings(makers);
        CampaignTest::addCampaignRecordings(makers);
    }
    // Runs once for the suite: the makers are registered before the first case, and each case then
    // creates its panels through them.
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        logInOnStage();
        // A fatal failure in SetUp keeps the case body from running, so the cases may use top()
        // without a check of their own.
        ASSERT_NE(nullptr, top());
    }
    void TearDown() override {
        // The locked tip is reached through its own getter and not by a panel name, so it needs
        // its own removal; a tip left over would be mistaken for one raised by the next case.
        if (LockedTips* tips = GuiManager::instance()->getLockedTips()) {
            tips->removeFromParent();
        }
        for (const char* name : {"GetItemPanel", "TaskPanel", "MakeMoneyTreePanel", "ChargeClose",
                                 "RobInfoLayer", "ElitePassLayer"}) {
            // Each panel leaves both the scene and the manager. With only the first step, the next
            // createPanel could be given the old panel and its state.
            if (Panel* panel = ZovGuiManager::registry()->getPanel(name)) {
                panel->removeFromParent();
            }
            GuiManager::instance()->removePanel(name);
        }
        // The singletons go after the panels that read them, and each following case builds them
        // afresh. Tables and queues filled by a case are emptied here for the same reason.
        TaskManager::destroy();
        taskControlManager::destroy();
        notifymanager::instance()->clear();
        ZovTest::loadTable(tbx::mapcopydata(), "");
        GamePassInfo::destroy();
        PropertyRoadTest::TearDown();
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    // A player of level 20 with the daily missions opening at `dailyLevel`.
    static void playerWithDailyAt(uint32_t dailyLevel) {
        // One unlock row, with its id equal to its level. Against the player's level 20, a
        // dailyLevel of 30 leaves the daily missions locked and 10 leaves them open.
        playerOfLevel20("datas { tbxid: " + std::to_string(dailyLevel) +
                        " level: " + std::to_string(dailyLevel) + " open_new: \"12\" }");
    }
    // A player of level 20 over these unlock rows.
    static void playerOfLevel20(const std::string& unlockRows) {
        // The rows are loaded first, then the character is destroyed and set up again over them,
        // so that no unlock state from earlier rows survives.
        loadWholeTable(tbx::characterdata(), unlockRows);
        SceneMainCharacter::destroy();
        // The braces zero every field, so level is the only one set to a value.
        Cmd::CharacterMainData main{};
        main.level = 20;
        SceneMainCharacter::instance()->SetMainData(&main);
        SceneMainCharacter::instance()->initCharacterData();
    }
    // Goes through the gateway and the client's command handling instead of calling the store
    // directly. The result tells whether the delivery succeeded, so callers assert on it before
    // looking at the panel.
    bool tasks(const std::string& update) { return deliver(protoTextCommand("msg.MissionUpdate", update)); }
    // A cell bound to target task 40 (base 401) with the given mission_data row.
    TaskCell* cell(const std::string& missionRow, uint32_t state, uint32_t process) {
        // The row must be in place before the update arrives, because the store looks up the base
        // id while applying it.
        loadWholeTable(tbx::mission_data(), missionRow);
        if (!tasks("infos { missionid: 40 mission_baseid: 401 mission_process: " + std::to_string(process) +
                   " mission_state: " + std::to_string(state) + " }")) {
            return nullptr;
        }
        // Made without a parent, so the cell is examined by itself. A null return means that the
        // delivery or the creation failed, and callers assert on it.
        auto* c = ZovGuiManager::createPanelOnly<TaskCell>();
        if (c != nullptr) {
            c->setTaskId(40);
            // Setting the id only binds the cell; this call draws the texts, buttons and icons
            // from the store and the row, so it has to come second.
            c->updateBaseInfo();
        }
        return c;
    }
    // The main frame, on screen, its calls recorded.
    static MainTest::RecordingGameMainUi* openFrame() {
        auto* frame =
            dynamic_cast<MainTest::RecordingGameMainUi*>(GuiManager::instance()->createPanel("GameMainUi"));
        // createPanel may return a frame that is not on a running scene; onEnter is then called by
        // hand so that the frame counts as running.
        if (frame != nullptr && !frame->isRunning()) {
            frame->onEnter();
        }
        return frame;
    }
    // The server's forbid list closing every function, as the gateway sends it.
    bool forbidEverything() {
        newmassive::FuncAllForbidInfo all;
        newmassive::FuncData* entry = all.add_info();
        // A single entry with the id that stands for every function is enough; no list of
        // functions is needed.
        entry->set_funcid(taskControlManager::kEveryFunction);
        entry->set_funcmark(taskControlManager::kForbidden);
        entry->set_functip("维护中");
        return deliver(loopservers::protoCommand(all));
    }
    // Normal chapters 101 and 102 (passed) and 103 (open) and elite chapter
    // 501, the levels 103 and 501 open at given.
    static void chapters(uint32_t level103, uint32_t level501) {
        loadWholeTable(tbx::mapcopydata(),
                       "datas { tbxid: 101 id: 101 Type: 1 areaId: \"[1011]\" openId: 102 } "
                       "datas { tbxid: 102 id: 102 Type: 1 areaId: \"[1021]\" openId: 103 } "
                       "datas { tbxid: 103 id: 103 Type: 1 areaId: \"[1031]\" level: " +
                           std::to_string(level103) +
                           " } "
                           "datas { tbxid: 501 id: 501 Type: 3 areaId: \"[5011]\" level: " +
                           std::to_string(level501) + " }");
        // The old pass data is dropped once the new rows are loaded, so the next instance() starts
        // over them.
        GamePassInfo::destroy();
        // 1011 and 1021 are the areas of chapters 101 and 102. Passing them opens the chapters
        // named by openId: 102 first, then 103. Area 1031 is not passed, which leaves 103 as the
        // last open normal chapter.
        GamePassInfo::instance()->addToUnlocData(1011, 3, false);
        GamePassInfo::instance()->addToUnlocData(1021, 3, false);
    }
    // A go-to of the target cell whose row has these fields.
    void go(const std::string& fields) {
        // State 2 with 0 of 3 done is a running task, the situation in which a go-to is offered.
        TaskCell* row = cell("datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 3 " + fields + " }", 2, 0);
        // A fatal assertion ends only this helper, not the calling case, which goes on to its own
        // expectations.
        ASSERT_NE(nullptr, row);
        // Calls the handler directly, so kinds whose button is hidden, such as easyGo 0, can be
        // tried too.
        row->clickGo();
    }
    TaskPanel* open() {
        auto* panel = dynamic_cast<TaskPanel*>(GuiManager::instance()->createPanel("TaskPanel"));
        // The panel is added only when the manager has not attached it already, as a node may have
        // just one parent.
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
    // Waiting ends with the first request. The extra time lets a second one arrive, without which
    // the count of one below would prove little.
    pumpFor(100);
    const auto asks = loopservers::protoRequests<msg::MissionUpdate>(*_gateway);
    ASSERT_EQ(1u, asks.size());
    // The request and the reply share one message type; an empty infos list is what makes it a
    // request.
    EXPECT_EQ(0, asks[0].infos_size());
    ASSERT_NE(nullptr, panel->getTabButton(0));
    // Each tab shows either its normal or its pressed sprite, so a visible normal sprite means the
    // tab is not selected.
    EXPECT_TRUE(shown(panel->getTabButton(0)->getNormalSprite())) << "no tab pressed before the reply";
    EXPECT_TRUE(shown(panel->getTabButton(1)->getNormalSprite()));

    // The reply fills the table with the target tasks.
    loadWholeTable(tbx::mission_data(), R"(datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 3 name: "甲" }
                                           datas { tbxid: 402 id: 402 dailyOrTarget: 1 goalNum: 3 name: "乙" })");
    // Task 40 is still running at 1 of 3 and 41 is finished, so the list has both kinds and the
    // tips mark has a reason to show.
    ASSERT_TRUE(tasks(R"(infos { missionid: 40 mission_baseid: 401 mission_process: 1 mission_state: 2 }
                         infos { missionid: 41 mission_baseid: 402 mission_process: 3 mission_state: 3 })"));
    // Picks the target tab explicitly, so that title, table and pressed sprite are checked in a
    // known selection.
    panel->click(0);
    ASSERT_NE(nullptr, panel->getTable());
    EXPECT_EQ(2u, panel->numberOfCellsInTableView(panel->getTable()));
    EXPECT_EQ("成就", ui::textOf(panel->getMember("title")));
    EXPECT_TRUE(shown(panel->getMember("finishedTargetTips"))) << "task 41 waits for its claim";
    EXPECT_TRUE(shown(panel->getTabButton(0)->getPressedSprite()));
}

// An update while the panel is open redraws it sorted: a task finished by
// the update moves up, a new task takes its place in the order, not the end.
TEST_F(TaskPanels, TheOpenPanelRedrawsAnUpdateSorted) {
    loadWholeTable(tbx::mission_data(), R"(datas { tbxid: 400 id: 400 dailyOrTarget: 1 goalNum: 3 name: "丙" }
                                           datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 3 name: "甲" }
                                           datas { tbxid: 402 id: 402 dailyOrTarget: 1 goalNum: 3 name: "乙" })");
    // Both tasks run with equal progress, so the starting order of 40 before 41 is not due to
    // their state.
    ASSERT_TRUE(tasks(R"(infos { missionid: 40 mission_baseid: 401 mission_process: 1 mission_state: 2 }
                         infos { missionid: 41 mission_baseid: 402 mission_process: 1 mission_state: 2 })"));
    TaskManager::instance()->setPanelType(1);
    TaskPanel* panel = open();
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->getTable());
    // Reads the ids from the cells actually drawn, not from the store: table cell, then the
    // wrapper found by its tag, then its TaskCell. A link missing on the way yields 0, which is no
    // id used here, so a half-built row shows up as a mismatch.
    const auto shownIds = [panel] {
        std::vector<uint64_t> ids;
        engine::TableView* table = panel->getTable();
        for (unsigned i = 0; i < panel->numberOfCellsInTableView(table); ++i) {
            engine::TableViewCell* cell = table->cellAtIndex(i);
            auto* wrapper =
                cell != nullptr
                    ? dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(TaskPanel::kWrapperTag))
                    : nullptr;
            auto* row = wrapper != nullptr ? dynamic_cast<TaskCell*>(wrapper->getContent()) : nullptr;
            ids.push_back(row != nullptr ? row->getTaskId() : 0);
        }
        return ids;
    };
    EXPECT_EQ((std::vector<uint64_t>{40, 41}), shownIds());
    // One update both changes and adds. Task 41 reaches 3 of 3 and moves to the front; 42 arrives
    // last but, with base 400, stands ahead of 40 with base 401. Appending new rows would have
    // given 41, 40, 42.
    ASSERT_TRUE(tasks(R"(infos { missionid: 41 mission_baseid: 402 mission_process: 3 mission_state: 3 }
                         infos { missionid: 42 mission_baseid: 400 mission_process: 0 mission_state: 2 })"));
    EXPECT_EQ((std::vector<uint64_t>{41, 42, 40}), shownIds());
}

TEST_F(TaskPanels, ACellShowsClaimOrGoToByProgressAndItsRewardIcons) {
    // The claim button follows progress as well as state: 3 of 3 shows it even in state 2. Kind 0
    // has nowhere to go, so an unfinished task with it shows neither button. A claimed task keeps
    // the claim button and adds its state text. In "2,300;0,1" the second entry has item id 0 and
    // still takes an icon.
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
        // Every round delivers the same mission id 40 with new values and draws a new cell, so no
        // icon or text is carried over from the round before.
        TaskCell* row =
            cell(std::string("datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 3 name: \"甲\" "
                             "missionDesc: \"打怪\" ") +
                     c.extra + " }",
                 c.state, c.process);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.gain, shown(row->getMember("gainBtn"))) << c.extra;
        EXPECT_EQ(c.go, shown(row->getMember("goBtn"))) << c.extra;
        // The icons are looked up by tag among the children, while their counts are named members;
        // both have to appear and disappear together.
        EXPECT_EQ(c.icons >= 1, shown(row->getChildByTag(TaskCell::kFirstIconTag))) << c.extra;
        EXPECT_EQ(c.icons >= 1, shown(row->getMember("firstNum"))) << c.extra;
        EXPECT_EQ(c.icons >= 2, shown(row->getChildByTag(TaskCell::kSecondIconTag))) << c.extra;
        EXPECT_EQ(c.icons >= 2, shown(row->getMember("secondNum"))) << c.extra;
        EXPECT_EQ("打怪   (" + std::to_string(c.process) + " / 3)", ui::textOf(row->getMember("desc")));
        if (c.icons >= 1) {
            // For "2,300" the id 2 goes to the icon and the 300 to the label, with a star before
            // it.
            EXPECT_EQ("*300", ui::textOf(row->getMember("firstNum")));
            auto* icon = dynamic_cast<HeaderItemSmall*>(row->getChildByTag(TaskCell::kFirstIconTag));
            ASSERT_NE(nullptr, icon);
            EXPECT_EQ(2u, icon->getItemId());
        }
        // State 4 is the one with a text on the cell; the running and finished rows leave the
        // label empty.
        EXPECT_EQ(c.state == 4 ? "已领取" : "", ui::textOf(row->getMember("state")));
    }
}

// The progress tip: a held task's new progress puts one on the top UI layer,
// built from its layout, naming the task, its state and its progress and
// taking no room of its own; each state has its text; a task no longer held
// changes nothing; its timeline's "removeCallBack" takes it away.
TEST_F(TaskPanels, AProgressTipNamesTheTaskItsStateAndProgressUntilItsTimelineEnds) {
    loadWholeTable(
        tbx::mission_data(),
        R"(datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 3 name: "甲" missionDesc: "打怪" })");
    // The first delivery only makes the task known, as a new task gives no tip. The second one
    // moves it from 1 to 2 and thereby raises the tip.
    ASSERT_TRUE(tasks("infos { missionid: 40 mission_baseid: 401 mission_process: 1 mission_state: 2 }"));
    ASSERT_TRUE(tasks("infos { missionid: 40 mission_baseid: 401 mission_process: 2 mission_state: 2 }"));
    TaskTips* tip = nullptr;
    // The top layer has other children too, so the tip is found by its type; if there were
    // several, the last would be kept.
    for (engine::Node* child : top()->getChildren()) {
        tip = dynamic_cast<TaskTips*>(child) != nullptr ? static_cast<TaskTips*>(child) : tip;
    }
    ASSERT_NE(nullptr, tip) << "the new progress shows its tip";
    EXPECT_EQ(40u, tip->getTaskId());
    EXPECT_EQ(TaskTips::kTag, tip->getTag());
    EXPECT_EQ("甲", ui::textOf(tip->getMember("title")));
    EXPECT_EQ("进行中", ui::textOf(tip->getMember("state")));
    EXPECT_EQ("打怪   (2 / 3)", ui::textOf(tip->getMember("desc")));
    // A zero size matters on a shared layer: the tip draws its content without claiming any space
    // there.
    EXPECT_EQ(engine::Size(0.0f, 0.0f), tip->getContentSize()) << "no room of its own";

    const struct {
        uint32_t state;
        const char* text;
    } states[] = {{3, "已完成"}, {4, "已领取"}, {2, "进行中"}, {1, ""}, {5, ""}};
    // Progress stays at 2 in these updates, so no further tip is raised and the same one can be
    // redrawn state by state. States 1 and 5 must clear the label, not keep the text of the state
    // before.
    for (const auto& c : states) {
        ASSERT_TRUE(tasks("infos { missionid: 40 mission_baseid: 401 mission_process: 2 mission_state: " +
                          std::to_string(c.state) + " }"));
        tip->updateBase();
        EXPECT_EQ(c.text, ui::textOf(tip->getMember("state"))) << c.state;
    }
    // 99 is not held by the store. The redraw must cope with a null task, which can really happen
    // when a task is removed while its tip is still on screen.
    tip->setTaskId(99);
    tip->updateBase();
    EXPECT_EQ("甲", ui::textOf(tip->getMember("title"))) << "no such task: the texts stay";

    // The parent may hold the last reference. Without this extra one, reading getParent() after
    // the removal would touch a freed node.
    tip->retain();
    // Steps the main loop by 0.1 s, at most 40 times, so about 4 s of animation time; it stops as
    // soon as the tip has left its parent.
    for (int i = 0; i < 40 && tip->getParent() != nullptr; ++i) {
        engine::Director::getInstance()->mainLoop(0.1f);
    }
    EXPECT_EQ(nullptr, tip->getParent()) << "the timeline's end removes it";
    // Gives back the reference taken above, which the reference counting of the nodes requires.
    tip->release();
}

TEST_F(TaskPanels, TheMonthCardTaskShowsItsDaysLeftRoundedUp) {
    // Taken once, so every row of the table is built on the same moment.
    const int64_t now = std::time(nullptr);
    // 86400 * 5 / 2 is 216000 s, or 2.5 days, and is shown as 3. A remainder of 0 still counts as
    // 1 day. The days appear only in state 3: state 2 with the same time left, and a card two days
    // past its end, fall back to the ordinary progress text.
    const struct {
        int64_t left;
        uint32_t state;
        const char* desc;
    } cards[] = {{0, 3, "月卡(剩余1天)"},
                 {86400 * 5 / 2, 3, "月卡(剩余3天)"},
                 {86400 * 5 / 2, 2, "月卡   (0 / 1)"},
                 {-86400 * 2, 3, "月卡   (0 / 1)"}};
    for (const auto& c : cards) {
        // The receive time is set together with the time left, as the remaining days depend on
        // both.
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
    // Opened before the claim because the popup is hung on the task panel.
    TaskPanel* panel = open();
    ASSERT_NE(nullptr, panel);
    TaskCell* row =
        cell(R"(datas { tbxid: 401 id: 401 dailyOrTarget: 1 goalNum: 1 reward: "2,300;0,5" })", 3, 1);
    ASSERT_NE(nullptr, row);
    // The tap itself sends nothing; it opens the popup and leaves the sending to its confirm
    // button.
    row->clickGain();
    auto* popup = ZovGuiManager::getPanel<GetItemPanel>();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(panel, popup->getParent());
    // The panel remembers the base id 401, whereas the claim sent later carries the mission id 40.
    // The two must not be mixed up.
    EXPECT_EQ(401, panel->getLastTaskId());
    // A second tap while the popup is up adds nothing.
    row->clickGain();
    // Counts the popups among the children, since looking the panel up by type would return one
    // even if two were stacked.
    int popups = 0;
    for (engine::Node* child : panel->getChildren()) {
        popups += dynamic_cast<GetItemPanel*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, popups);
    // A single confirm has to give exactly one request, in spite of the two taps before it.
    popup->clickSure();
    ASSERT_TRUE(_gateway->waitForProto(msg::MissionFinish().GetTypeName(), 3000));
    const auto claims = loopservers::protoRequests<msg::MissionFinish>(*_gateway);
    ASSERT_EQ(1u, claims.size());
    EXPECT_EQ(40u, claims[0].info().missionid());
}

TEST_F(TaskPanels, ALockedDailyTabIsGreyHasNoBadgeAndCannotBeChosen) {
    engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_MISSION_PICTURES) + "/");
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The frames must be in the cache before the panel is built, as the checks below compare the
    // sprites with frames found by name.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("images/mission-a.plist"));
    // A frame missing from the cache gives false and not a match, so a mistyped picture name fails
    // the check.
    const auto showing = [frames](engine::Sprite* sprite, const char* name) {
        engine::SpriteFrame* frame = frames->findSpriteFrame(name);
        return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
    };
    loadWholeTable(tbx::mission_data(), R"(datas { tbxid: 401 id: 401 dailyOrTarget: 2 goalNum: 1 }
                                           datas { tbxid: 402 id: 402 dailyOrTarget: 1 goalNum: 1 })");
    // With the player at level 20, the first round (30) is locked and the second (10) open. The
    // same tasks are used in both, so any difference comes from the lock alone.
    for (const uint32_t dailyAt : {30u, 10u}) {
        playerWithDailyAt(dailyAt);
        const bool locked = dailyAt > 20;
        // The store is dropped so that the second round starts without the tasks of the first; the
        // panel type has to be set again on the new instance.
        TaskManager::destroy();
        TaskManager::instance()->setPanelType(1);
        // The daily task is finished and would light the badge, so its absence in the locked round
        // is due to the lock. The target task is still running.
        ASSERT_TRUE(tasks(R"(infos { missionid: 40 mission_baseid: 401 mission_process: 1 mission_state: 3 }
                             infos { missionid: 41 mission_baseid: 402 mission_process: 0 mission_state: 2 })"));
        TaskPanel* panel = open();
        ASSERT_NE(nullptr, panel);
        // On a locked tab the click must leave the selection at 0 and must not build the daily
        // layer; on an open one it does both.
        panel->click(1);
        EXPECT_EQ(locked ? 0 : 1, panel->getTab()) << dailyAt;
        EXPECT_EQ(locked, panel->getDailyLayer() == nullptr) << dailyAt;
        EXPECT_EQ(!locked, shown(panel->getMember("finishedDailyTips"))) << dailyAt;
        ASSERT_NE(nullptr, panel->getTabButton(1));
        CoverBtn* daily = panel->getTabButton(1);
        // The locked tab uses the same grey picture for both sprites, so pressing it does not
        // change its look.
        const char* const normal = locked ? "mission_richang_hui.png" : "mission_richang_an.png";
        const char* const pressed = locked ? "mission_richang_hui.png" : "mission_richang_liang.png";
        EXPECT_TRUE(showing(daily->getNormalSprite(), normal)) << dailyAt;
        EXPECT_TRUE(showing(daily->getPressedSprite(), pressed)) << dailyAt;
        EXPECT_TRUE(showing(panel->getTabButton(0)->getNormalSprite(), "mission_chengjiu_an.png")) << dailyAt;
        EXPECT_TRUE(showing(panel->getTabButton(0)->getPressedSprite(), "mission_chengjiu_liang.png"))
            << dailyAt;
        if (!locked) {
            EXPECT_EQ("日常", ui::textOf(panel->getMember("title")));
            EXPECT_TRUE(shown(panel->getDailyLayer()));
        }
        // Taken out of the scene and the manager, so that the next round builds a new panel that
        // reads the new lock state.
        panel->removeFromParent();
        GuiManager::instance()->removePanel("TaskPanel");
    }
    // The sprite frame cache is shared by the whole process, so the frames are removed to keep
    // them out of later cases.
    frames->removeSpriteFramesFromFile("images/mission-a.plist");
}

// Every kind of the target tasks' go-to over the main frame: the switch or
// call it makes, the panel handed the task panel's type, and nothing for the
// kinds only daily missions know. The server's forbid list, which the daily
// table asks, forbids everything here and is not asked.
TEST_F(TaskPanels, TheGoToTakesEachKindWhereItsTableSays) {
    MainTest::RecordingGameMainUi* frame = openFrame();
    ASSERT_NE(nullptr, frame);
    // With everything forbidden, a go-to that asked the list would show a toast or make no switch.
    // The cases below therefore also prove that this path does not ask it.
    ASSERT_TRUE(forbidEverything());
    setPayment(true);
    TaskPanel* panel = open();
    ASSERT_NE(nullptr, panel);
    // 1 is the value the opened panels are expected to take over as their enter type.
    TaskManager::instance()->setPanelType(1);
    // Returns -1 when the panel is missing, so that a switch that created nothing cannot be taken
    // for a handed type. EatBunsLayer and RobInfoLayer must also be marked as opened from a task,
    // or they give -1 as well.
    const auto enterTypeOf = [](const std::string& name) -> int {
        if (name == "CopyMainFun") {
            auto* p = ZovGuiManager::getPanel<CopyMainFun>();
            return p != nullptr ? p->getEnterType() : -1;
        }
        if (name == "GachaPanel") {
            auto* p = ZovGuiManager::getPanel<GachaPanel>();
            return p != nullptr ? p->getEnterType() : -1;
        }
        if (name == "PvpMain") {
            auto* p = ZovGuiManager::getPanel<PvpMain>();
            return p != nullptr ? p->getEnterType() : -1;
        }
        if (name == "Recharge") {
            auto* p = ZovGuiManager::getPanel<Recharge>();
            return p != nullptr ? p->getEnterType() : -1;
        }
        if (name == "EatBunsLayer") {
            auto* p = ZovGuiManager::getPanel<EatBunsLayer>();
            return p != nullptr && p->getFromTask() ? p->getEnterType() : -1;
        }
        if (name == "RobInfoLayer") {
            auto* p = ZovGuiManager::getPanel<RobInfoLayer>();
            return p != nullptr && p->getFromTask() ? p->getEnterType() : -1;
        }
        return -1;
    };
    // Each row gives a kind, the exact calls expected on the main frame, and the panel that must
    // have received the type. Kinds 2 and 4 both switch to GachaPanel; they differ in the handed
    // type and in the tab recorded for kind 4. From 14 on nothing may happen, and 13 opens a popup
    // without calling the frame.
    const struct {
        uint32_t easyGo;
        std::vector<std::string> calls;  // the main frame's
        const char* handed;              // the panel given the task panel's type, or null
    } cases[] = {{0, {}, nullptr},
                 {1, {"mainUISwitchToWithName CopyMainFun 1"}, "CopyMainFun"},
                 {2, {"mainUISwitchToWithName GachaPanel 0"}, "GachaPanel"},
                 {3, {"mainUISwitchToWithName MonEvoStartPanel 0"}, nullptr},
                 {4, {"mainUISwitchToWithName GachaPanel 0"}, nullptr},
                 {5, {"mainUISwitchToWithName MonDeveStartPanel 0"}, nullptr},
                 {6, {"mainUISwitchToWithName ElitePassLayer 1"}, nullptr},
                 {7, {"mainUISwitchToWithName PvpMain 0"}, "PvpMain"},
                 {8, {"mainUISwitchToWithName Recharge 0"}, "Recharge"},
                 {9, {"switchToHero"}, nullptr},
                 {10, {"switchToRob"}, "RobInfoLayer"},
                 {11, {"mainUISwitchToWithName EatBunsLayer 1"}, "EatBunsLayer"},
                 {12, {"clickBuyStrength"}, nullptr},
                 {13, {}, nullptr},
                 {14, {}, nullptr},
                 {15, {}, nullptr},
                 {16, {}, nullptr},
                 {17, {}, nullptr},
                 {18, {}, nullptr},
                 {19, {}, nullptr},
                 {20, {}, nullptr},
                 {21, {}, nullptr},
                 {22, {}, nullptr}};
    for (const auto& c : cases) {
        // Calls and toasts pile up in their recorders, so each kind starts with both empty.
        frame->clearCalls();
        notifymanager::instance()->clear();
        // The elite recorder may not exist yet, hence the null check; if it does, calls from an
        // earlier opening would spoil the exact comparison.
        if (c.easyGo == 6) {
            if (auto* elite = ZovTest::recorded<CampaignTest::RecordingElitePassLayer>()) {
                elite->clearCalls();
            }
        }
        if (c.easyGo == 10) {
            // The robbing switch (recorded here) leaves its panel open.
            auto* rob = dynamic_cast<RobInfoLayer*>(GuiManager::instance()->getOrCreatePanel("RobInfoLayer"));
            ASSERT_NE(nullptr, rob);
            // Both values are reset on purpose, so that the expected flag and type can only come
            // from the go-to itself.
            rob->setFromTask(false);
            rob->setEnterType(0);
        }
        go("easyGo: " + std::to_string(c.easyGo));
        std::vector<std::string> calls;
        for (const std::string& call : frame->getCalls()) {
            // rfind with position 0 tests for a prefix. These two calls accompany switches without
            // being the target, so they are left out of the comparison.
            if (call.rfind("setCityMode", 0) != 0 && call.rfind("updateGuideButtonAnimate", 0) != 0) {
                calls.push_back(call);
            }
        }
        EXPECT_EQ(c.calls, calls) << c.easyGo;
        if (c.handed != nullptr) {
            EXPECT_EQ(1, enterTypeOf(c.handed)) << c.easyGo;
        }
        EXPECT_TRUE(toasts().empty()) << c.easyGo;
        EXPECT_EQ(nullptr, GuiManager::instance()->getLockedTips()) << c.easyGo;
        switch (c.easyGo) {
            case 1:
                // The row names no chapter, so the go-to falls back to an open one, here 101.
                EXPECT_EQ(101u, GamePassInfo::instance()->getLastSelectChapter());
                break;
            case 4: {
                // The wanted tab travels through the panel history: the top entry names GachaPanel
                // and holds the tab index as text under the key "click".
                const PanelHisData tab = PanelCacheData::instance()->getTopPanelStack();
                EXPECT_EQ(GachaPanel::msClassTypeName, tab.panelName);
                ASSERT_EQ(1u, tab.data.count(Zov::VarType("click")));
                EXPECT_EQ("2", tab.data.at(Zov::VarType("click")).str()) << "the exchange tab";
                break;
            }
            case 6: {
                // Besides the switch, the layer must be told which chapter to show, in one single
                // update.
                auto* elite = ZovTest::recorded<CampaignTest::RecordingElitePassLayer>();
                ASSERT_NE(nullptr, elite);
                EXPECT_EQ(std::vector<std::string>{"updateLayer 501"}, elite->getCalls());
                break;
            }
            case 13: {
                auto* tree = ZovGuiManager::getPanel<MakeMoneyTreePanel>();
                ASSERT_NE(nullptr, tree);
                // The popup belongs to the task panel and sits at its popup depth, which explains
                // why the main frame has no call for this kind.
                EXPECT_EQ(panel, tree->getParent());
                EXPECT_EQ(TaskPanel::kPopupZOrder, tree->getZOrder());
                break;
            }
            default:
                break;
        }
    }
    // Nothing went out for the daily table's request kinds (14, 21): the
    // request sent last is the first to arrive.
    CmdHandler::instance()->send_protomsg(msg::MissionFinish());
    // TCP keeps the order of what is sent on one connection. Once this marker has arrived, any
    // earlier request must have arrived too, so the checks below need no waiting time.
    ASSERT_TRUE(_gateway->waitForProto(msg::MissionFinish().GetTypeName(), 3000));
    EXPECT_FALSE(_gateway->waitForCommand(2034, 0));
    EXPECT_TRUE(loopservers::protoRequests<battle::GetCityBattleInfo>(*_gateway).empty());
    setPayment(false);
}

// The chapter a kind-1 go-to picks, and a chapter the player is too low for:
// the toast with its level and no switch; the elite chapters the same.
TEST_F(TaskPanels, TheChapterGoToToastsTheLevelOfAChapterThePlayerIsTooLowFor) {
    MainTest::RecordingGameMainUi* frame = openFrame();
    ASSERT_NE(nullptr, frame);
    // No unlock rows, so a missing switch in this case can only come from the level of the
    // chapter.
    playerOfLevel20("");
    TaskManager::instance()->setPanelType(1);
    // missionTypeValue is a chapter id for type 1 and an area id for type 2: area 1021 belongs to
    // chapter 102. Chapter 104 and area 9999 have no row, so the last open chapter, 103, is taken.
    // Level 20 equals the player's and passes, while 21 gives the toast. Chapter 102 stays
    // reachable when 103 needs 21, as only the chosen chapter is tested.
    const struct {
        const char* fields;
        uint32_t level103, level501;
        const char* toast;   // or null for the switch
        uint32_t selected;   // the chapter chosen on a switch
        const char* target;  // the switch asked for
    } cases[] = {{"easyGo: 1 missionType: 1 missionTypeValue: 102", 20, 0, nullptr, 102, "CopyMainFun"},
                 {"easyGo: 1 missionType: 2 missionTypeValue: 1021", 20, 0, nullptr, 102, "CopyMainFun"},
                 {"easyGo: 1 missionType: 0", 20, 0, nullptr, 103, "CopyMainFun"},
                 // not open: the last open chapter
                 {"easyGo: 1 missionType: 1 missionTypeValue: 104", 20, 0, nullptr, 103, "CopyMainFun"},
                 {"easyGo: 1 missionType: 2 missionTypeValue: 9999", 20, 0, nullptr, 103, "CopyMainFun"},
                 // too low: the toast, not the chapter before
                 {"easyGo: 1 missionType: 0", 21, 0, "本章21级开启", 0, nullptr},
                 {"easyGo: 1 missionType: 1 missionTypeValue: 104", 21, 0, "本章21级开启", 0, nullptr},
                 {"easyGo: 1 missionType: 1 missionTypeValue: 102", 21, 0, nullptr, 102, "CopyMainFun"},
                 {"easyGo: 6", 0, 20, nullptr, 0, "ElitePassLayer"},
                 {"easyGo: 6", 0, 35, "本章35级开启", 0, nullptr}};
    for (const auto& c : cases) {
        chapters(c.level103, c.level501);
        // 7 is none of the chapters set up here, so the refused cases can show that the selection
        // was not touched.
        GamePassInfo::instance()->setLastSelectChapter(7);
        frame->switches.clear();
        notifymanager::instance()->clear();
        go(c.fields);
        if (c.toast != nullptr) {
            EXPECT_EQ(std::vector<std::string>{c.toast}, toasts()) << c.fields;
            EXPECT_TRUE(frame->switches.empty()) << c.fields;
            EXPECT_EQ(7u, GamePassInfo::instance()->getLastSelectChapter()) << c.fields;
            continue;
        }
        EXPECT_TRUE(toasts().empty()) << c.fields;
        // Checked as fatal because the next line reads the first element.
        ASSERT_EQ(1u, frame->switches.size()) << c.fields;
        EXPECT_EQ(std::make_pair(std::string(c.target), true), frame->switches[0]) << c.fields;
        // 0 marks the elite rows, for which the normal chapter selection is not examined.
        if (c.selected != 0) {
            EXPECT_EQ(c.selected, GamePassInfo::instance()->getLastSelectChapter()) << c.fields;
        }
    }
}

// The elite chapters, the arena and the top-up stop at their locks with the
// locked tip; the top-up with payment off shows the closed notice, once;
// without the main frame its kinds do nothing.
TEST_F(TaskPanels, TheGoToStopsAtLocksThePaymentSwitchAndAMissingMainFrame) {
    MainTest::RecordingGameMainUi* frame = openFrame();
    ASSERT_NE(nullptr, frame);
    // open_new ties functions 5, 7 and 45 to levels 30, 31 and 32. The levels differ so that the
    // text of the tip shows which lock stopped the go-to.
    playerOfLevel20(R"(datas { tbxid: 30 level: 30 open_new: "5" } datas { tbxid: 31 level: 31 open_new: "7" }
                       datas { tbxid: 32 level: 32 open_new: "45" })");
    setPayment(true);
    // The tip of the previous kind may still be up, but its text names another level, so the
    // comparison would not accept it.
    for (const auto& [kind, level] : {std::make_pair(6, 30), std::make_pair(7, 31), std::make_pair(8, 32)}) {
        frame->switches.clear();
        go("easyGo: " + std::to_string(kind));
        EXPECT_TRUE(frame->switches.empty()) << kind;
        ASSERT_NE(nullptr, GuiManager::instance()->getLockedTips()) << kind;
        EXPECT_EQ("等级达到 " + std::to_string(level) + " 级解锁",
                  GuiManager::instance()->getLockedTips()->getText())
            << kind;
    }

    // Payment off: the closed notice, whatever the lock, and only one.
    setPayment(false);
    // The lock at level 32 is still in force, yet the payment switch is asked first. The second
    // call must find the notice already there.
    go("easyGo: 8");
    go("easyGo: 8");
    TopUILayerBase* layer = top();
    int notices = 0;
    // Counted over the children of the top layer, since a second notice would lie exactly over the
    // first and not be noticed otherwise.
    for (engine::Node* child : layer->getChildren()) {
        if (dynamic_cast<ChargeClose*>(child) != nullptr) {
            ++notices;
            EXPECT_EQ(10, child->getZOrder());
            // The x position is the left edge that centres the notice: half of what the layer's
            // width leaves over.
            EXPECT_FLOAT_EQ((layer->getContentSize().width - child->getContentSize().width) / 2,
                            child->getPosition().x);
        }
    }
    EXPECT_EQ(1, notices);
    EXPECT_TRUE(frame->switches.empty());

    // Without the main frame: no switch, no toast, no tip.
    playerOfLevel20("");
    // Chapter 103 now needs level 30 against the player's 20. With a frame this would give a
    // toast, so its absence shows that the frame is checked before the chapter.
    chapters(30, 0);
    // Keeps the recorder alive after it leaves the scene and the manager, because its calls are
    // still read in the loop.
    frame->retain();
    frame->removeFromParent();
    GuiManager::instance()->removePanel("GameMainUi");
    // Makes sure the lookup used by the go-to really finds no frame; otherwise the silence below
    // would mean nothing.
    ASSERT_EQ(nullptr, ZovGuiManager::getPanel<GameMainUi>());
    notifymanager::instance()->clear();
    for (const int kind : {1, 2, 3, 4, 5, 7, 9, 10, 11, 12}) {
        frame->clearCalls();
        go("easyGo: " + std::to_string(kind));
        EXPECT_TRUE(frame->getCalls().empty()) << kind;
        EXPECT_TRUE(toasts().empty()) << kind;
    }
    // Balances the retain above and comes after the last use of the frame.
    frame->release();
}

}  // namespace
