// The daily missions' tab, its chest popup and its mission rows over loopback
// TCP, built from their layouts by the registry: the gateway delivers the
// tasks and the vitality as the server would and receives the requests the
// panels send; the tables are set per case.
#include <algorithm>
#include <ctime>
#include <string>

#include "ActivityReplies.h"
#include "AnimateNode.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "ElitePassLayer.h"
#include "GachaPanel.h"
#include "GamePassInfo.h"
#include "GetZhaoYunPanels.h"
#include "Get_ZhaoYun_data.pb.h"
#include "LabelDrawing.h"
#include "LockedTips.h"
#include "MissionDailyPanels.h"
#include "MissionGoldFinishPanel.h"
#include "NetErrorManager.h"
#include "Package.h"
#include "PanelCacheData.h"
#include "RobInfoLayer.h"
#include "SceneMainCharacter.h"
#include "SingleItemIcon.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "ZovGuiManager.h"
#include "characterdata.pb.h"
#include "daily_mission_main.pb.h"
#include "daily_mission_settings.pb.h"
#include "droplistdata.pb.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "globalSettingSata.pb.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "mission_data.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"

namespace {

using loopservers::protoTextCommand;
using ZovTest::loadWholeTable;

// Chests at 30, 60, 90 and 120; chest 1's rewards are drop row 501.
const char* const kSettings = R"(
    datas { tbxid: 5 set_value: 30 } datas { tbxid: 6 set_value: 60 }
    datas { tbxid: 7 set_value: 90 } datas { tbxid: 8 set_value: 120 }
    datas { tbxid: 9 set_value: 501 })";

// A null node or a node without an animation manager gives an empty string, so a comparison with a
// sequence name fails as a plain mismatch instead of crashing the test.
std::string sequenceOf(AnimateNode* node) {
    engine::AnimationManager* manager = node != nullptr ? node->getCCBAnimationManager() : nullptr;
    return manager != nullptr ? manager->getRunningSequenceName() : std::string();
}

// A null node counts as hidden. A true result therefore also proves that the member exists, while
// a false one does not tell a hidden member from an absent one.
bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// The fixture logs a player in over the loopback gateway, and each test then drives the panels
// with messages in protobuf text form. Tests load the tables they need before they build a panel
// or a row, and the helpers return null or false on failure, so callers assert their results
// before going on.
class MissionDailyPanels : public PropertyRoadTest {
  protected:
    // The recordings put in here are what the later casts rely on: the "GameMainUi" the registry
    // builds must be a RecordingGameMainUi for its switches and calls to be read back.
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        MainTest::addMainRecordings(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        logInOnStage();
        // The helpers use the top layer without a null check, so a login that leaves none has to
        // stop the test here, before its body runs.
        ASSERT_NE(nullptr, top());
        // Chest index i belongs to row 5 + i, whose id is also what the server's messages use:
        // index 2 is row 7 with threshold 90. Row 9 holds no threshold but the number of a drop
        // row.
        loadWholeTable(tbx::daily_mission_settings(), kSettings);
    }
    void TearDown() override {
        // These are panels a test may leave behind, for instance when an assertion ends it early.
        // Each is taken off its parent first and then dropped from the registry, so that neither
        // the layer nor the registry hands it to the next test.
        for (const char* name :
             {"MissionGoldFinishPanel", "GetItemPanel", "RobInfoLayer", "ElitePassLayer"}) {
            if (Panel* panel = ZovGuiManager::registry()->getPanel(name)) {
                panel->removeFromParent();
            }
            GuiManager::instance()->removePanel(name);
        }
        // Missions, vitality and the panel type were delivered to or set on singletons during the
        // test; the task manager goes before the base fixture tears down the rest.
        TaskManager::destroy();
        PropertyRoadTest::TearDown();
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    // The tab as the task panel holds it: built by the registry, on screen.
    MissionDaily* openDaily() {
        auto* daily = ZovGuiManager::createPanelOnly<MissionDaily>();
        // Adding the tab to the running layer makes it enter the stage. The tab is not among the
        // names TearDown clears, so each test that opens it removes it again at its end.
        if (daily != nullptr) {
            top()->addChild(daily);
        }
        return daily;
    }
    // The text holds the fields of the message, such as "have: 70 haveget: [5]", where haveget
    // lists the row ids of claimed chests and not their indexes.
    bool vitality(const std::string& text) {
        return deliver(protoTextCommand("massive.RefreshVitalityInfo", text));
    }
    template <class T>
    static T* onTop() {
        // Only direct children are searched, and the first match wins. A panel the registry still
        // knows but which has left the layer is not found, which is how the tests tell a closed
        // popup from an open one.
        for (engine::Node* child : top()->getChildren()) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                return panel;
            }
        }
        return nullptr;
    }
    // A row bound to a mission delivered in state `state`, its mission_data row given.
    MissionDailyCell* row(const std::string& missionRow, uint32_t state, uint32_t process = 0) {
        // The table row goes in before the update is delivered, so base id 401 can already be
        // looked up when the message is handled.
        loadWholeTable(tbx::mission_data(), missionRow);
        // The mission has two ids: 40 names this player's mission and 401 its table row. The cell
        // is bound by the first, and the claim sent to the server carries the first as well.
        const std::string update =
            "infos { missionid: 40 mission_baseid: 401 mission_process: " + std::to_string(process) +
            " mission_state: " + std::to_string(state) + " }";
        if (!deliver(protoTextCommand("msg.MissionUpdate", update))) {
            return nullptr;
        }
        auto* cell = ZovGuiManager::createPanelOnly<MissionDailyCell>();
        if (cell != nullptr) {
            // The cell is not put on the stage here, so the drawing is asked for explicitly, and
            // only after the id is set, since the id selects the mission to draw.
            cell->setTaskId(40);
            cell->updateBaseInfo();
        }
        return cell;
    }
    // This is the level of the player logged in now; reading it keeps the level-lock cases right
    // whatever level the login gives.
    static uint32_t level() { return SceneMainCharacter::instance()->getUserLevel(); }
};

TEST_F(MissionDailyPanels, TheTabAsksForTheVitalityAndDrawsTheBarAndScore) {
    MissionDaily* daily = openDaily();
    ASSERT_NE(nullptr, daily);
    ASSERT_TRUE(_gateway->waitForProto(massive::ReqVitalityInfo().GetTypeName(), 3000));
    ASSERT_NE(nullptr, daily->getBar());
    EXPECT_FALSE(shown(daily->getMember("m_pMissionBarSp")));
    // Below the last threshold the bar does not run on a scale of 120: 119 gives 119 / 150 =
    // 79.3333 percent, not 99.17. At 120 it is full, although 120 / 150 would be 80, so the pair
    // 119 and 120 pins down the jump.
    const struct {
        int vitality;
        float percent;
    } cases[] = {{119, 79.3333f}, {120, 100.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(vitality("have: " + std::to_string(c.vitality)));
        EXPECT_NEAR(c.percent, daily->getBar()->getPercentage(), 0.001f) << c.vitality;
        EXPECT_EQ(std::to_string(c.vitality), ui::textOf(daily->getMember("m_pScoreLabel")));
    }
    // The label texts come from the settings rows, so the first and the last label together show
    // that the thresholds are matched to the labels in order.
    EXPECT_EQ("30活跃", ui::textOf(daily->getMember("m_pVitalityLabel1")));
    EXPECT_EQ("120活跃", ui::textOf(daily->getMember("m_pVitalityLabel4")));
    daily->removeFromParent();
}

TEST_F(MissionDailyPanels, ChestsPlayTheirStateAndOpenThePopupAsReachedAndClaimed) {
    MissionDaily* daily = openDaily();
    ASSERT_NE(nullptr, daily);
    // 70 vitality, chest 1 claimed: 1 done, 2 can be opened, 3 and 4 not reached.
    ASSERT_TRUE(vitality("have: 70 haveget: [5]"));
    // The sequence names start with award1 for the first three chests alike; the ending tells the
    // state. The claimed chest also loses its threshold label, while the one ready to open keeps
    // it.
    EXPECT_EQ("award1_done_list", sequenceOf(daily->getChestAnimation(0)));
    EXPECT_FALSE(shown(daily->getMember("m_pVitalityLabel1")));
    EXPECT_EQ("award1_loop", sequenceOf(daily->getChestAnimation(1)));
    EXPECT_TRUE(shown(daily->getMember("m_pVitalityLabel2")));
    EXPECT_EQ("award1_list", sequenceOf(daily->getChestAnimation(2)));
    EXPECT_EQ(nullptr, daily->openChest(0)) << "reached and claimed: nothing";
    EXPECT_EQ(nullptr, onTop<MissionDailyBoxGet>());
    // With 70 vitality, index 1 (threshold 60) can be collected, while index 2 (threshold 90)
    // still opens its popup to show the rewards, with the collect button disabled.
    const struct {
        int chest;
        bool enabled;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        auto* popup = dynamic_cast<MissionDailyBoxGet*>(daily->openChest(c.chest));
        ASSERT_NE(nullptr, popup) << c.chest;
        EXPECT_EQ(top(), popup->getParent());
        auto* collect = dynamic_cast<engine::ControlButton*>(popup->getMember("m_pGetBtn"));
        ASSERT_NE(nullptr, collect);
        EXPECT_EQ(c.enabled, collect->isEnabled()) << c.chest;
        // Each popup is taken off the layer before the next chest opens, so the parent check in
        // the next round speaks of that round's popup.
        popup->removeFromParent();
    }
    // Collecting chest 3 asks for id 7 and closes.
    auto* popup = dynamic_cast<MissionDailyBoxGet*>(daily->openChest(2));
    ASSERT_NE(nullptr, popup);
    // The callback reads the chest from the sender's tag, so a bare node tagged 2 stands in for
    // the button. Index 2 becomes id 5 + 2 = 7 in the request.
    engine::Node* button = engine::Node::create();
    button->setTag(2);
    popup->buttonCallback(button, 0);
    EXPECT_EQ(nullptr, popup->getParent());
    ASSERT_TRUE(_gateway->waitForProto(massive::GetVitalityReward().GetTypeName(), 3000));
    const auto collects = loopservers::protoRequests<massive::GetVitalityReward>(*_gateway);
    ASSERT_EQ(1u, collects.size());
    EXPECT_EQ(7u, collects[0].id());
    daily->removeFromParent();
}

TEST_F(MissionDailyPanels, TheChestPopupShowsItsThresholdAndUpToThreeRewards) {
    // Ids and amounts sit in two parallel lists split by semicolons: 900 pairs with 5, and 901 has
    // no partner because the amount list ends after one entry. Row 501 is the one named by
    // settings row 9.
    loadWholeTable(tbx::droplistdata(), R"(datas { tbxid: 501 dropItemId: "900,1;901" dropItemNum: "5" })");
    ASSERT_TRUE(vitality("have: 10"));
    auto* popup = ZovGuiManager::createPanelOnly<MissionDailyBoxGet>();
    ASSERT_NE(nullptr, popup);
    // The chest index is set before the popup enters the stage, so anything drawn on entering
    // already belongs to chest 1.
    popup->setDailyType(0);
    top()->addChild(popup);
    EXPECT_EQ("达到30活跃值即可领取：", ui::textOf(popup->getMember("m_pTitleLabel")));
    ASSERT_NE(nullptr, popup->getIcon(0));
    auto* first = dynamic_cast<SingleItemIcon*>(popup->getIcon(0));
    auto* second = dynamic_cast<SingleItemIcon*>(popup->getIcon(1));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(900u, first->getItemId());
    EXPECT_TRUE(first->getLongTouch());
    // The second icon object still exists, as asserted above; an item id of 0 is what marks it as
    // unfilled.
    EXPECT_EQ(0u, second->getItemId()) << "an id without an amount keeps its empty look";
    EXPECT_FALSE(shown(popup->getMember("m_pItemSp1")));
    popup->removeFromParent();
}

TEST_F(MissionDailyPanels, TheListShowsTheDailyMissionsAndItsFacesArmTheirActions) {
    // The value 10 lets rows offer the instant finish, which this test touches; with -1 the offer
    // is hidden, as the button test below shows.
    loadWholeTable(tbx::globalSettingSata(), R"(datas { tbxid: 3201 value: "10" })");
    loadWholeTable(tbx::daily_mission_main(), "datas { tbxid: 401 group: 1 } datas { tbxid: 402 group: 2 }");
    loadWholeTable(tbx::mission_data(), R"(
        datas { tbxid: 401 id: 401 dailyOrTarget: 2 goalNum: 3 missionDesc: "征战" price: 10 }
        datas { tbxid: 402 id: 402 dailyOrTarget: 2 goalNum: 1 missionDesc: "签到" })");
    // Both missions arrive in state 2, in progress, and both have a row in the main table and in
    // the mission table, so the list holds two cells.
    ASSERT_TRUE(deliver(protoTextCommand("msg.MissionUpdate",
                                         "infos { missionid: 40 mission_baseid: 401 mission_state: 2 } "
                                         "infos { missionid: 41 mission_baseid: 402 mission_state: 2 }")));
    MissionDaily* daily = openDaily();
    ASSERT_NE(nullptr, daily);
    ASSERT_NE(nullptr, daily->getGrid());
    EXPECT_EQ(2u, daily->numberOfCellsInGird(daily->getGrid()));
    CCGridViewCell* cell = daily->getGrid()->gridCellAtIndex(0);
    ASSERT_NE(nullptr, cell);
    auto* first = dynamic_cast<MissionDailyCell*>(cell->getChildByTag(MissionDaily::kRowTag));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->goldFace());
    // Down and up on the instant-finish face: its popup, bound to the row's mission.
    const engine::Vec2 face = first->convertToWorldSpace(first->goldFace()->getPosition());
    engine::Touch* touch = engine::Touch::create(1, face);
    // The action takes two steps: the press on a face arms it and the release on the same face
    // runs it. Calling only the second would not reproduce a tap.
    daily->gridCellTouchHighlight(daily->getGrid(), cell, touch);
    daily->gridCellTouchUnHighlight(daily->getGrid(), cell, touch);
    auto* finish = ZovGuiManager::getPanel<MissionGoldFinishPanel>();
    ASSERT_NE(nullptr, finish);
    // The popup is compared with the row's own id rather than with a fixed 40, so the check does
    // not depend on the order in which the list sorts the two missions.
    EXPECT_EQ(first->getTaskId(), finish->getTaskId());
    EXPECT_EQ(top(), finish->getParent());
    finish->removeFromParent();
    // Down on the face, up elsewhere: nothing.
    daily->gridCellTouchHighlight(daily->getGrid(), cell, touch);
    // The release point lies far outside the row, so the armed face is not under it and the action
    // must be dropped.
    daily->gridCellTouchUnHighlight(daily->getGrid(), cell,
                                    engine::Touch::create(1, engine::Vec2(-500.0f, -500.0f)));
    // The layer is searched instead of the registry because the popup closed above may still be
    // registered; what counts is that it is not shown again.
    EXPECT_EQ(nullptr, onTop<MissionGoldFinishPanel>());
    // Down and up again: the closed popup goes up again for this mission.
    daily->gridCellTouchHighlight(daily->getGrid(), cell, touch);
    daily->gridCellTouchUnHighlight(daily->getGrid(), cell, touch);
    auto* again = onTop<MissionGoldFinishPanel>();
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(first->getTaskId(), again->getTaskId());
    again->removeFromParent();
    // A removed mission leaves the list.
    ASSERT_TRUE(deliver(protoTextCommand("massive.RemoveMission", "id: [41]")));
    // The open tab's count drops from 2 to 1 without the tab being rebuilt.
    EXPECT_EQ(1u, daily->numberOfCellsInGird(daily->getGrid()));
    daily->removeFromParent();
}

TEST_F(MissionDailyPanels, ARowShowsItsButtonsByStateLevelAndCap) {
    loadWholeTable(tbx::globalSettingSata(), R"(datas { tbxid: 3201 value: "10" })");
    // One level above the player is the nearest value that still locks the row, which tests the
    // boundary from its closed side.
    const std::string above = std::to_string(level() + 1);
    // State 2 shows the go button, and the gold finish too unless capped; state 3 shows the
    // collect button and state 4 the finished mark. The level limit comes first: with it, even
    // state 3 shows no collect button.
    const struct {
        std::string extra;
        uint32_t state;
        bool capped;
        bool limit, gold, go, gain, finished;
    } cases[] = {
        {"canGo: " + above, 2, false, true, false, false, false, false},
        {"", 2, false, false, true, true, false, false},
        {"", 2, true, false, false, true, false, false},
        {"", 3, false, false, false, false, true, false},
        {"canGo: " + above, 3, false, true, false, false, false, false},
        {"", 4, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        // The table is loaded again in every round, because the capped case would otherwise leave
        // its -1 in force for the cases after it.
        loadWholeTable(tbx::globalSettingSata(), c.capped ? "datas { tbxid: 3201 value: \"-1\" }"
                                                          : "datas { tbxid: 3201 value: \"10\" }");
        MissionDailyCell* cell =
            row("datas { tbxid: 401 id: 401 dailyOrTarget: 2 goalNum: 3 " + c.extra + " }", c.state, 1);
        ASSERT_NE(nullptr, cell);
        const std::string at = c.extra + " state " + std::to_string(c.state);
        EXPECT_EQ(c.limit, shown(cell->getMember("levelLimit"))) << at;
        EXPECT_EQ(c.gold, shown(cell->getMember("redBtnImg"))) << at;
        EXPECT_EQ(c.gold, shown(cell->getMember("goldFinishNode"))) << at;
        EXPECT_EQ(c.go, shown(cell->getMember("yellowBtnImg"))) << at;
        EXPECT_EQ(c.gain, shown(cell->getMember("m_pGainBtn"))) << at;
        EXPECT_EQ(c.finished, shown(cell->getMember("finishedBtn"))) << at;
        auto* finished = dynamic_cast<engine::ControlButton*>(cell->getMember("finishedBtn"));
        ASSERT_NE(nullptr, finished);
        // The finished button is only a mark: it is disabled in every case, including those where
        // it is hidden.
        EXPECT_FALSE(finished->isEnabled());
        // The progress is 1 of 3 in all cases, whatever the state, so the text follows the
        // delivered process and goal and not the state.
        EXPECT_EQ("   (1 / 3)", ui::textOf(cell->getMember("taskProgress")));
    }
}

TEST_F(MissionDailyPanels, ARowReadsItsFirstTwoRewardPairsAndTheMonthCardDays) {
    // Id 9986 counts as vitality and id 2 as experience, in whichever of the first two pairs they
    // stand. "5,1;9986,20" gives vitality 20 from the second pair, but in "5,1;6,1;9986,20" the
    // third pair is not read and both stay 0.
    const struct {
        const char* reward;
        const char* text;
    } rewards[] = {{"9986,10;2,300", "活跃值10、经验值300"},
                   {"2,300", "活跃值0、经验值300"},
                   {"5,1;9986,20", "活跃值20、经验值0"},
                   {"5,1;6,1;9986,20", "活跃值0、经验值0"},
                   {"", "活跃值0、经验值0"}};
    for (const auto& r : rewards) {
        MissionDailyCell* cell =
            row(std::string("datas { tbxid: 401 id: 401 dailyOrTarget: 2 reward: \"") + r.reward + "\" }", 2);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(r.text, ui::textOf(cell->getMember("m_pRewardLabel"))) << r.reward;
    }
    // The month card: the days left rounded up while its reward waits.
    const int64_t now = std::time(nullptr);
    // The time left is in seconds: 86400 * 5 / 2 is 2.5 days and shows 3, and half a day shows 1.
    // The half days leave a wide margin, so seconds passing during the test cannot change the
    // rounding. No days are shown in state 2 or when the time has run out.
    const struct {
        int64_t left;
        uint32_t state;
        const char* desc;
    } cards[] = {{86400 * 5 / 2, 3, "月卡(剩余3天)"},
                 {86400 / 2, 3, "月卡(剩余1天)"},
                 {86400 * 5 / 2, 2, "月卡"},
                 {-86400 * 2, 3, "月卡"}};
    for (const auto& c : cards) {
        // The time left counts from the receive time, so both are set in each round, before the
        // row is built and its text drawn.
        SceneMainCharacter::instance()->setReceiveTime(static_cast<uint32_t>(now));
        SceneMainCharacter::instance()->setMonthCardLeft(static_cast<int>(c.left));
        MissionDailyCell* cell = row(
            R"(datas { tbxid: 401 id: 401 dailyOrTarget: 2 missionType: 15 missionDesc: "月卡" })", c.state);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(c.desc, ui::textOf(cell->getMember("m_pDescLabel"))) << c.left << " " << c.state;
    }
}

TEST_F(MissionDailyPanels, CollectingSendsTheClaimUnlessARewardGridIsOpen) {
    MissionDailyCell* cell = row("datas { tbxid: 401 id: 401 dailyOrTarget: 2 goalNum: 1 }", 3, 1);
    ASSERT_NE(nullptr, cell);
    Panel* grid = GuiManager::instance()->createPanel("GetItemPanel");
    ASSERT_NE(nullptr, grid);
    // The panel may already have a parent when the registry returns it, and a node must not be
    // added to a second one.
    if (grid->getParent() == nullptr) {
        top()->addChild(grid);
    }
    cell->clickGain();
    // The pause gives a wrongly sent claim time to reach the gateway; without it the empty check
    // could pass too early.
    pumpFor(100);
    EXPECT_TRUE(loopservers::protoRequests<msg::MissionFinish>(*_gateway).empty());
    // The grid leaves both the layer and the registry, so no way of looking it up can still block
    // the second click.
    grid->removeFromParent();
    GuiManager::instance()->removePanel("GetItemPanel");
    cell->clickGain();
    ASSERT_TRUE(_gateway->waitForProto(msg::MissionFinish().GetTypeName(), 3000));
    const auto claims = loopservers::protoRequests<msg::MissionFinish>(*_gateway);
    // Exactly one claim also proves that the first click was dropped and not merely held back
    // until the grid closed.
    ASSERT_EQ(1u, claims.size());
    EXPECT_EQ(40u, claims[0].info().missionid());
    EXPECT_EQ(1u, pending(MessageInfo::Mission_Finish));
}

TEST_F(MissionDailyPanels, TheGoToSwitchesTheMainFrameByKindAndStopsAtALock) {
    auto* frame =
        dynamic_cast<MainTest::RecordingGameMainUi*>(GuiManager::instance()->createPanel("GameMainUi"));
    ASSERT_NE(nullptr, frame);
    // The frame is not added to a scene here, so when it is not running yet it is entered by hand.
    if (!frame->isRunning()) {
        frame->onEnter();
    }
    // The last column is the flag passed along with the panel name. Kinds 2 and 4 ask for the same
    // panel and cannot be told apart here, so the checks after the loop separate them.
    const struct {
        uint32_t easyGo;
        const char* panel;  // the switch asked for, or null for none
        bool full;
    } cases[] = {{0, nullptr, false},
                 {22, nullptr, false},
                 {1, "CopyMainFun", true},
                 {2, "GachaPanel", false},
                 {3, "MonEvoStartPanel", false},
                 {4, "GachaPanel", false},
                 {5, "MonDeveStartPanel", false},
                 {11, "EatBunsLayer", true},
                 {16, "ArtifactsCombine", true},
                 {18, "NewPvpShopPanel", false},
                 {20, "NewEquipList", false}};
    for (const auto& c : cases) {
        MissionDailyCell* cell =
            row("datas { tbxid: 401 id: 401 dailyOrTarget: 2 easyGo: " + std::to_string(c.easyGo) + " }", 2);
        ASSERT_NE(nullptr, cell);
        // The record is emptied for each kind, so a size of 1 means one switch by this click.
        // Cases without a panel leave the loop early, as there is no first entry to read.
        frame->switches.clear();
        cell->clickGo();
        if (c.panel == nullptr) {
            EXPECT_TRUE(frame->switches.empty()) << c.easyGo;
            continue;
        }
        ASSERT_EQ(1u, frame->switches.size()) << c.easyGo;
        EXPECT_EQ(std::make_pair(std::string(c.panel), c.full), frame->switches[0]) << c.easyGo;
    }
    // The recruit panel is handed the task panel's type, or its exchange tab.
    TaskManager::instance()->setPanelType(2);
    // The panel type 2 set just before must reach the recruit panel as its enter type; the robbing
    // panel and the elite list are checked for the same 2 further down.
    row("datas { tbxid: 401 id: 401 dailyOrTarget: 2 easyGo: 2 }", 2)->clickGo();
    auto* gacha = ZovGuiManager::getPanel<GachaPanel>();
    ASSERT_NE(nullptr, gacha);
    EXPECT_EQ(2, gacha->getEnterType());
    row("datas { tbxid: 401 id: 401 dailyOrTarget: 2 easyGo: 4 }", 2)->clickGo();
    // The exchange tab is not set on the panel directly but read from the top of the panel
    // history, where the entry "click" names the tab to open.
    const PanelHisData tab = PanelCacheData::instance()->getTopPanelStack();
    EXPECT_EQ(GachaPanel::msClassTypeName, tab.panelName);
    ASSERT_EQ(1u, tab.data.count(Zov::VarType("click")));
    EXPECT_EQ("2", tab.data.at(Zov::VarType("click")).str()) << "the exchange tab";

    // The robbing (kind 10): its panel (left open by the robbing switch,
    // recorded here) is marked as opened from a task, with the panel type.
    auto* rob = dynamic_cast<RobInfoLayer*>(GuiManager::instance()->getOrCreatePanel("RobInfoLayer"));
    ASSERT_NE(nullptr, rob);
    // Clearing after the robbing panel was fetched leaves only the calls caused by the click that
    // follows.
    frame->clearCalls();
    row("datas { tbxid: 401 id: 401 dailyOrTarget: 2 easyGo: 10 }", 2)->clickGo();
    const std::vector<std::string> robCalls = frame->getCalls();
    EXPECT_EQ(1, std::count(robCalls.begin(), robCalls.end(), "switchToRob"));
    EXPECT_TRUE(rob->getFromTask());
    EXPECT_EQ(2, rob->getEnterType());
    // The elite chapters (kind 6): the elite list, made when none is open,
    // gets the panel type and the last open elite chapter.
    GuiManager::instance()->removePanel("ElitePassLayer");
    frame->switches.clear();
    row("datas { tbxid: 401 id: 401 dailyOrTarget: 2 easyGo: 6 }", 2)->clickGo();
    ASSERT_EQ(1u, frame->switches.size());
    EXPECT_EQ(std::make_pair(std::string("ElitePassLayer"), true), frame->switches[0]);
    auto* elite = ZovGuiManager::getPanel<ElitePassLayer>();
    ASSERT_NE(nullptr, elite);
    EXPECT_EQ(2, elite->getEnterType());
    // The expected chapter is taken from the same progress data instead of a fixed number, so the
    // check holds for whatever progress the login gave.
    EXPECT_EQ(GamePassInfo::instance()->getLastOpenChapter(3), elite->getChapter());

    // The solo ride (kind 19) locked at level 30 for a level-20 player: the
    // locked tip for 30 and no switch.
    loadWholeTable(tbx::characterdata(), R"(datas { tbxid: 30 level: 30 open_new: "28" })");
    // The character is built anew at level 20, with the other fields zero, to put it below the
    // level 30 that the table row asks for. This comes last in the test because the logged-in
    // player is gone afterwards.
    SceneMainCharacter::destroy();
    Cmd::CharacterMainData main{};
    main.level = 20;
    SceneMainCharacter::instance()->SetMainData(&main);
    SceneMainCharacter::instance()->initCharacterData();
    frame->switches.clear();
    row("datas { tbxid: 401 id: 401 dailyOrTarget: 2 easyGo: 19 }", 2)->clickGo();
    EXPECT_TRUE(frame->switches.empty());
    ASSERT_NE(nullptr, GuiManager::instance()->getLockedTips());
    EXPECT_EQ("等级达到 30 级解锁", GuiManager::instance()->getLockedTips()->getText());
}

TEST_F(MissionDailyPanels, TheFragmentEventShowsItsCountButtonsAndMissionRows) {
    loadWholeTable(tbx::unithandbook(), "datas { tbxid: 601228 id: 601228 exchange: 80 }");
    loadWholeTable(tbx::unitdata(), R"(datas { tbxid: 1228 id: 1228 artRes: "hero101" })");
    // Row 1 names the fragment item and row 3 the missions to list, so the list has three rows
    // even though the server reports on only two of them.
    loadWholeTable(tbx::Get_ZhaoYun_data(), R"(datas { tbxid: 1 id: 1 value: "601228" }
                                              datas { tbxid: 3 id: 3 value: "501;502;503" })");
    loadWholeTable(tbx::mission_data(), R"(
        datas { tbxid: 501 id: 501 missionDesc: "通关" reward: "601228,5;2,100" }
        datas { tbxid: 502 id: 502 missionDesc: "招募" reward: "2,100" }
        datas { tbxid: 503 id: 503 missionDesc: "强化" reward: "601228;601228,7" })");
    // The bag is destroyed first, so the count given is the whole amount held and not an addition
    // to an earlier one.
    const auto setFragments = [](uint32_t count) {
        Package::destroy();
        msg::t_Object fragment;
        fragment.set_thisid(91);
        fragment.set_baseid(GetZhaoYunView::kFragment);
        fragment.set_num(count);
        Package::instance()->updateObject(fragment);
    };
    // With 79 of the 80 fragments that the handbook row asks for, the player is one short, the
    // last count at which the exchange button stays hidden.
    setFragments(79);
    ASSERT_TRUE(deliver(protoTextCommand("newmassive.ZhaoyunMissionState",
                                         "missions { mission_baseid: 501 mission_state: 4 } "
                                         "missions { mission_baseid: 502 mission_state: 3 }")));
    auto* view = dynamic_cast<GetZhaoYunView*>(GuiManager::instance()->createPanel("GetZhaoYunView"));
    ASSERT_NE(nullptr, view);
    top()->addChild(view);
    EXPECT_EQ("79/80", ui::textOf(view->getMember("num")));
    EXPECT_TRUE(shown(view->getMember("okbt")));
    EXPECT_FALSE(shown(view->getMember("exchangebt")));
    ASSERT_NE(nullptr, view->getTable());
    EXPECT_EQ(3u, view->numberOfCellsInTableView(view->getTable()));
    // The cell is requested from the view on each call, so a check made after a delivery reads a
    // row drawn from the new state.
    const auto rowAt = [&](unsigned i) {
        engine::TableViewCell* cell = view->tableCellAtIndex(view->getTable(), i);
        return cell != nullptr ? dynamic_cast<GetZhaoYunCell*>(cell->getChildByTag(GetZhaoYunView::kCellTag))
                               : nullptr;
    };
    // Mission 501 in state 4 is green, 502 in state 3 yellow, and 503 without a state white. The
    // number is the fragment amount: "2,100" holds no fragment and gives 0, while in
    // "601228;601228,7" the first entry has no amount and is passed over, which gives 7.
    const struct {
        unsigned index;
        const char* num;
        engine::Color3B colour;
    } rows[] = {{0, "* 5", engine::Color3B(0, 255, 0)},
                {1, "* 0", engine::Color3B(255, 255, 0)},
                {2, "* 7", engine::Color3B(255, 255, 255)}};
    for (const auto& r : rows) {
        GetZhaoYunCell* cell = rowAt(r.index);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(r.num, ui::textOf(cell->getMember("num"))) << r.index;
        EXPECT_EQ(r.colour, cell->getMember("tasklabel")->getColor()) << r.index;
    }
    // A state list without mission 501 turns it white; enough fragments bring
    // the exchange button and the notice; the figure stays one.
    setFragments(80);
    ASSERT_TRUE(deliver(protoTextCommand("newmassive.ZhaoyunMissionState",
                                         "missions { mission_baseid: 502 mission_state: 3 }")));
    EXPECT_EQ(engine::Color3B(255, 255, 255), rowAt(0)->getMember("tasklabel")->getColor());
    EXPECT_EQ("80/80", ui::textOf(view->getMember("num")));
    EXPECT_TRUE(shown(view->getMember("exchangebt")));
    EXPECT_FALSE(shown(view->getMember("okbt")));
    EXPECT_EQ("主公，您可以去兑换橙将赵云了", ui::textOf(view->getMember("gaoshi")));
    // Two more refreshes in a row would pile up figures in the area if an old one were not
    // replaced, and the child count below would show it.
    view->refreshView();
    view->refreshView();
    engine::Node* area = view->getMember("palyeranimate");
    ASSERT_NE(nullptr, area);
    ASSERT_NE(nullptr, view->getFigure());
    EXPECT_EQ(1u, area->getChildren().size());
    // TearDown does not name this view or the bag, so the test removes both itself and leaves no
    // fragments for the next one.
    view->removeFromParent();
    GuiManager::instance()->removePanel("GetZhaoYunView");
    Package::destroy();
}

}  // namespace
