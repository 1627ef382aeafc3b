// The elite chapters and the next-chapter prompts in a session against the
// loopback gateway: elite chapters 501 (six stages in a chain) and 502 (two,
// the second above the player's level 12) drawn from the gateway's 2039, 2040
// and 2041 with their fixture layouts; the default and remembered selections
// with the strip's scroll, the stage details, the chests with their claim
// and the replies that settle it, the stage cells, the start checks, paging,
// the entry's new state and its Lua event, and leaving; then the prompts after
// a normal chapter, their slots, their touch lock and the claim they send,
// each checked at the gateway.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "CampaignScreenSupport.h"
#include "ChoosePassRewards.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "CopyMainFun.h"
#include "ElitePassCell.h"
#include "ElitePassLayer.h"
#include "EnterBattleTips.h"
#include "FeatureCmds.h"
#include "GDController.h"
#include "GamePassInfo.h"
#include "HeroHeader.h"
#include "NextMapLayer.h"
#include "NextMapReward.h"
#include "PanelAnimation.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "droplistdata.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using campaignscreen::le32;
using campaignscreen::payloadOf;
using campaignscreen::pressOn;
using campaignscreen::shown;
using campaignscreen::textOf;

using loopservers::Bytes;

// A null node or one without a manager yields a readable text instead of a crash, so a failed
// comparison shows what was missing.
std::string timelineOf(AnimateNode* node) {
    engine::AnimationManager* manager = node != nullptr ? node->getCCBAnimationManager() : nullptr;
    return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
}

// A panel keeps its manager in its panel animation, not on the node, hence a second helper. Unlike
// the one above it needs a panel that is not null.
std::string panelTimeline(CCBIPanel* panel) {
    engine::AnimationManager* manager = panel->getPanelAnimation()->GetAnimationMgr();
    return manager != nullptr ? manager->getRunningSequenceName() : "(no timelines)";
}

// A missing member or one that is no button reads as disabled, since the cast gives null for both.
bool enabled(engine::Node* node) {
    auto* button = dynamic_cast<engine::ControlButton*>(node);
    return button != nullptr && button->isEnabled();
}

// The toasts of one type waiting, then none.
std::vector<std::string> toasts(notifymanager::eNotifyType type) {
    // Only the wanted type is returned, but the clearing afterwards drops the toasts of every
    // type. Reading Notify2 and then Notify4 for the same step would find the second list empty.
    std::vector<std::string> texts;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        if (info.type == type) {
            texts.push_back(info.text);
        }
    }
    notifymanager::instance()->clear();
    return texts;
}

// Fixture for the elite screens: small tables, a logged-in session and the recording main frame.
// The helpers feed progress in through the gateway, open screens on the running scene and read
// back what the client sent. Panels are owned elsewhere; the fixture only holds pointers to them.
class EliteRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    // Tables and an empty progress store come before the base setup and the login, so that nothing
    // is worked out from an earlier test's rows. The main frame is built only after the login has
    // settled.
    void SetUp() override {
        // 501: 5011 (opened by the normal stage 101) to 5016 in a chain; 502:
        // 5021 after 5016, then 5022 at level 30. Normal chapters 101 -> 102
        // -> 103, the last at level 99.
        ZovTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 101 id: 101 name: "一" pre_id: 0 }
            datas { tbxid: 102 id: 102 name: "二" pre_id: 101 }
            datas { tbxid: 201 id: 201 name: "三" pre_id: 102 }
            datas { tbxid: 301 id: 301 name: "四" pre_id: 201 }
            datas { tbxid: 5011 id: 5011 name: "汜水关" pre_id: 101 titleHero: "7:1" suggestFightPiont: 3000000000 }
            datas { tbxid: 5012 id: 5012 name: "二关" pre_id: 5011 titleHero: "7:1" }
            datas { tbxid: 5013 id: 5013 name: "三关" pre_id: 5012 titleHero: "7:1" }
            datas { tbxid: 5014 id: 5014 name: "四关" pre_id: 5013 titleHero: "7:1" }
            datas { tbxid: 5015 id: 5015 name: "五关" pre_id: 5014 titleHero: "8:2" suggestFightPiont: 52000 }
            datas { tbxid: 5016 id: 5016 name: "六关" pre_id: 5015 titleHero: "7:1" }
            datas { tbxid: 5021 id: 5021 name: "虎牢" pre_id: 5016 titleHero: "7:1" }
            datas { tbxid: 5022 id: 5022 name: "吕布" pre_id: 5021 titleHero: "7:1" open_level: 30 }
        )");
        // The areas list a chapter's stages in strip order, and the star numbers are its chest
        // thresholds. Six stages of three stars give 501 a total of 18, so its second chest needs
        // them all; 502 has two stages and asks for 3 and 6.
        ZovTest::loadTable(tbx::mapcopydata(), R"(
            datas { tbxid: 101 id: 101 name: "初出茅庐" Type: 1 areaId: "[101,102]" level: 1 starNum1: 3
                    rewards1: 76 starNum2: 6 rewards2: 77 }
            datas { tbxid: 102 id: 102 name: "再战" Type: 1 areaId: "[201]" level: 1 }
            datas { tbxid: 103 id: 103 name: "三战" Type: 1 areaId: "[301]" level: 99 }
            datas { tbxid: 501 id: 501 name: "虎牢关" Type: 3 openId: 502 areaId: "[5011,5012,5013,5014,5015,5016]"
                    starNum1: 15 starNum2: 18 }
            datas { tbxid: 502 id: 502 name: "吕布" Type: 3 areaId: "[5021,5022]" starNum1: 3 starNum2: 6 }
        )");
        // The number before the colon in a stage's titleHero picks the row here. For 5015, "8:2"
        // leads to unit 8 and the picture hero8_DT.png.
        ZovTest::loadTable(tbx::unitdata(), R"(
            datas { tbxid: 7 id: 7 artRes: "hero7" }
            datas { tbxid: 8 id: 8 artRes: "hero8" }
        )");
        // Items and counts are parallel lists. The first entry of row 77 is item 300 with a count
        // of 5, which the reward prompt shows for chest 2 of chapter 101.
        ZovTest::loadTable(tbx::droplistdata(), R"(
            datas { tbxid: 76 id: 76 dropItemId: "900:1" dropItemNum: "2:1" }
            datas { tbxid: 77 id: 77 dropItemId: "300:1,900:1" dropItemNum: "5:1,1:1" }
        )");
        ZovTest::loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 300 id: 300 itemPicS: "i300_s.png" }
            datas { tbxid: 900 id: 900 itemPicS: "i900_s.png" }
        )");
        ZovTest::loadTable(tbx::errorcode(), R"(datas { tbxid: 10703 id: 10703 alertCn: "等级不足" })");
        GamePassInfo::destroy();
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        configure(loopservers::Config());
        logInRunning();
        // Lets the replies that follow the login arrive, then runs one frame without elapsed time.
        // Only then are the top layer's transition and actions stopped, so that nothing started by
        // the login plays on into the test.
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        top()->clearSceneReplace(false);
        top()->stopAllActions();
        SceneMainCharacter::instance()->setZeroInfo(0);
        // Entering the elite screen moves this slot to 2 and reports it once. Starting from 0
        // makes that report happen in each test that enters.
        gamedata::instance()->updateFunEffectState(ElitePassLayer::kEffectSlot, 0);
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        _frame->refreshView();
        // Building the frame may leave toasts waiting, and the tests compare whole lists of them.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        // Off the scene first: a screen left there would go on following the stores.
        for (const char* name : {"ElitePassLayer", "CopyMainFun"}) {
            if (Panel* panel = GuiManager::instance()->getPanel(name)) {
                panel->removeFromParent();
            }
        }
        static const char* const kPanels[] = {"ElitePassLayer", "EnterBattleTips", "GameMainUi",
                                              "TaskPanel",      "CopyFunEnum",     "CopyMainFun",
                                              "NextMapLayer",   "NextMapReward",   "ChoosePassRewards"};
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        GamePassInfo::destroy();
        // Loading an empty text clears a table. The plus sign turns each lambda into a plain
        // function pointer, which gives the braced list a single type for the loop to deduce.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::mapdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::mapcopydata(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::droplistdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::errorcode(), ""); }}) {
            unload();
        }
    }

    static TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    static engine::Node* scene() { return engine::Director::getInstance()->getRunningScene(); }

    // 5011 to 5014 won with three stars (5015 opens), with the attempts of
    // 5014 (two left) and 5015 (none left, one purchase).
    bool frontierOnFive() {
        // 5014 arrives as a single win after the list, which leaves its star animation still to be
        // played, unlike a win that was merely listed. Four stages of 501 with three stars each
        // make the 12 stars the tests expect.
        return deliver({loopservers::passMapList({{101, 1, 3}, {5011, 1, 3}, {5012, 1, 3}, {5013, 1, 3}}, 4),
                        loopservers::eliteMapCount({{5014, 2, 1, 0}, {5015, 0, 1, 0}}, 2),
                        loopservers::passMapOne({5014, 1, 3}, 2, 1)});
    }
    // The whole of 501 and both stages of 502 with three stars.
    bool allStarred() {
        // Gives 501 its full 18 stars and 502 its 6, so every chest threshold is met. 5022 gets
        // its three stars too, although its level of 30 is above the player's; several tests rely
        // on that contrast.
        return deliver(loopservers::passMapList({{101, 1, 3},
                                                 {5011, 1, 3},
                                                 {5012, 1, 3},
                                                 {5013, 1, 3},
                                                 {5014, 1, 3},
                                                 {5015, 1, 3},
                                                 {5016, 1, 3},
                                                 {5021, 1, 3},
                                                 {5022, 1, 3}},
                                                9));
    }
    // The elite screen as the main frame shows it, on the running scene (a
    // new instance each time).
    ElitePassLayer* openElite() {
        // The old screen leaves the scene and then the manager's list; otherwise creating the
        // panel could hand back the old instance with its old selection.
        if (Panel* old = GuiManager::instance()->getPanel("ElitePassLayer")) {
            old->removeFromParent();
        }
        GuiManager::instance()->removePanel("ElitePassLayer");
        auto* elite =
            dynamic_cast<ElitePassLayer*>(GuiManager::instance()->createPanel("ElitePassLayer", false));
        EXPECT_NE(nullptr, elite);
        // Adding the screen to the running scene is what enters it. It is added only without a
        // parent, because a node cannot be a child twice.
        if (elite != nullptr && elite->getParent() == nullptr) {
            scene()->addChild(elite);
        }
        return elite;
    }
    // The index counts from 0 within the chapter, so 501 with index 3 is stage 5014. The cell is
    // on the scene before it is filled.
    static ElitePassCell* cellFor(int32_t chapter, int index) {
        auto* cell = ZovGuiManager::createPanelOnly<ElitePassCell>();
        EXPECT_NE(nullptr, cell);
        if (cell != nullptr) {
            scene()->addChild(cell);
            cell->updateLayer(chapter, index);
        }
        return cell;
    }
    // Collects the bodies of one message type from the whole session, oldest first, so indexing
    // [0] gives the first one sent.
    std::vector<Bytes> sentProto(const std::string& type) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::protoTypeName(r.body) == type) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    // Succeeds at count or more. A test that wants exactly one message therefore pumps a little
    // longer afterwards and checks the size as well.
    bool arrives(const std::string& type, size_t count) {
        return pumpUntil([this, &type, count] { return sentProto(type).size() >= count; }, 3000);
    }
    // The chests are told apart by position alone: the first reward entry is chest 1, the second
    // chest 2. Both are added even when unclaimed, so that the second keeps its place.
    static Bytes chests(uint32_t chapter, bool taken1, bool taken2) {
        msg::MapPhaseRewardInfo info;
        msg::t_MapPhaseReward* entry = info.add_mapreward();
        entry->set_mapid(chapter);
        auto* first = entry->add_reward();
        first->set_getflag(taken1);
        auto* second = entry->add_reward();
        second->set_getflag(taken2);
        return loopservers::protoMessage("msg.MapPhaseRewardInfo", info.SerializeAsString());
    }

    MainTest::RecordingGameMainUi* _frame = nullptr;
};

TEST_F(EliteRoad, TheFirstEntryOpensTheLastOpenChapterAtItsLastPlayableStageAndScrollsItIntoTheThirdColumn) {
    ASSERT_TRUE(frontierOnFive());
    // Zero stands for no remembered stage, which makes the screen choose the chapter and the stage
    // by itself.
    GamePassInfo::instance()->setLastSelectElite(0);
    ElitePassLayer* elite = openElite();
    ASSERT_NE(nullptr, elite);
    EXPECT_EQ(501, elite->getChapter());
    EXPECT_EQ(5015, elite->getStage()) << "the last open stage before the closed 5016";
    // Index 4 has two columns to keep on its left, so the strip moves by (4 - 2) x 178 = 356. The
    // end of the strip would allow 534, so the limit does not apply here.
    EXPECT_EQ(4, elite->getSelectedIndex());
    EXPECT_EQ(5015u, GamePassInfo::instance()->getLastSelectElite());
    // View 534 wide, six cells of 178: max(-356, 534 - 1068).
    EXPECT_FLOAT_EQ(-356.0f, elite->getTable()->getContentOffset().x);
    EXPECT_FLOAT_EQ(0.0f, elite->getTable()->getContentOffset().y);
    // The closed 5016 has a cell too; the strip counts the stages of the chapter, not the open
    // ones.
    EXPECT_EQ(6u, elite->numberOfCellsInTableView(elite->getTable()));

    // The details of 5015: names, power, boss art (not loaded: its name toasts).
    EXPECT_EQ("虎牢关", textOf(elite->getMember("eliteName")));
    EXPECT_EQ("五关", textOf(elite->getMember("nodePassName")));
    EXPECT_EQ("52000", textOf(elite->getMember("suggestFight")));
    EXPECT_TRUE(shown(elite->getMember("startFightBtn")));
    // Entering has already drawn the details and raised its own toast, so the list is emptied and
    // a single redraw is measured.
    notifymanager::instance()->clear();
    elite->updateCopy();
    EXPECT_EQ(std::vector<std::string>{"hero8_DT.png"}, toasts(notifymanager::Notify4))
        << "the boss art is not loaded";
    // Twelve of eighteen stars: the first chest (15) not reached, no chest
    // claimed; 501 is the only open chapter.
    EXPECT_EQ("12/18", textOf(elite->getMember("starLabel")));
    // An unreached chest rests on the same timeline as a claimed one. Only the claimed mark
    // separates the two, which is why both are checked.
    EXPECT_EQ("award1_list", timelineOf(elite->getChest(1)));
    EXPECT_FALSE(shown(elite->getClaimedMark(1)));
    EXPECT_FALSE(enabled(elite->getMember("prePageBtn")));
    EXPECT_FALSE(enabled(elite->getMember("nextPageBtn")));
    // Touching 5011 selects it; its power reads as unsigned.
    elite->touchAtIndex(0);
    EXPECT_EQ(5011, elite->getStage());
    // 3000000000 is above 2147483647, the largest signed 32-bit value, and would come out negative
    // if it were printed as signed.
    EXPECT_EQ("3000000000", textOf(elite->getMember("suggestFight")));
    EXPECT_EQ(5011u, GamePassInfo::instance()->getLastSelectElite());

    // A chest below its threshold opens its preview and sends nothing.
    elite->buttonCallback(pressOn(4), 0);
    auto* preview = ZovGuiManager::getPanel<ChoosePassRewards>();
    ASSERT_NE(nullptr, preview);
    EXPECT_NE(nullptr, preview->getParent());
    EXPECT_EQ("15", textOf(preview->getMember("starNum")));
    // Sending is asynchronous, so the gateway gets some time before the absence of a claim is
    // accepted.
    pumpFor(100);
    EXPECT_TRUE(sentProto("msg.GetMapPhaseReward").empty());
}

TEST_F(EliteRoad, ARememberedStageReopensItsChapterAndOnlyLaterStagesScroll) {
    ASSERT_TRUE(frontierOnFive());
    // The scroll is (index - 2) x 178 and never moves the strip to the right: index 3 gives -178,
    // index 2 gives 0, and index 1 would give +178 but stays at 0.
    const struct {
        uint32_t remembered;
        int index;
        float offset;
    } cases[] = {{5014, 3, -178.0f}, {5013, 2, 0.0f}, {5012, 1, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        GamePassInfo::instance()->setLastSelectElite(c.remembered);
        ElitePassLayer* elite = openElite();
        ASSERT_NE(nullptr, elite);
        EXPECT_EQ(501, elite->getChapter());
        EXPECT_EQ(static_cast<int32_t>(c.remembered), elite->getStage());
        EXPECT_EQ(c.index, elite->getSelectedIndex());
        EXPECT_FLOAT_EQ(c.offset, elite->getTable()->getContentOffset().x);
        elite->removeFromParent();
    }
}

TEST_F(EliteRoad, AChapterWhoseFirstStageIsClosedSelectsItAndTheStartToastsWithoutThePopup) {
    // No progress is delivered here, so normal stage 101 is not won and 5011 stays closed. With no
    // playable stage to choose, the screen falls back to the first chapter and index 0.
    GamePassInfo::instance()->setLastSelectElite(0);
    ElitePassLayer* elite = openElite();
    ASSERT_NE(nullptr, elite);
    EXPECT_EQ(501, elite->getChapter());
    EXPECT_EQ(5011, elite->getStage());
    EXPECT_EQ(0, elite->getSelectedIndex());
    notifymanager::instance()->clear();
    // Tag 6 is the start button. Its handler checks the stage before it opens anything, so the
    // toast comes alone.
    elite->buttonCallback(pressOn(6), 0);
    EXPECT_EQ(std::vector<std::string>{"关卡未开启"}, toasts(notifymanager::Notify2));
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<EnterBattleTips>());
}

TEST_F(EliteRoad, StartingChecksTheLevelThenOpensTheEntryCentredInThePanel) {
    ASSERT_TRUE(allStarred());
    // A remembered stage is reopened even when the player's level is too low for it. All its
    // predecessors are won, so only the level of 30 against 12 can refuse the start.
    GamePassInfo::instance()->setLastSelectElite(5022);
    ElitePassLayer* elite = openElite();
    ASSERT_NE(nullptr, elite);
    ASSERT_EQ(502, elite->getChapter());
    EXPECT_FALSE(shown(elite->getMember("startFightBtn"))) << "5022 opens at level 30";
    notifymanager::instance()->clear();
    // The button is hidden, but its handler is called directly, which shows that the level check
    // stands in the handler and does not depend on the button being out of sight.
    elite->buttonCallback(pressOn(6), 0);
    EXPECT_EQ(std::vector<std::string>{"等级不足"}, toasts(notifymanager::Notify2)) << "error 10703";
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<EnterBattleTips>());

    elite->touchAtIndex(0);
    EXPECT_TRUE(shown(elite->getMember("startFightBtn")));
    // Emptied first, so that the name read further down must have been written by this start.
    gamedata::instance()->setPassPanelName("");
    elite->buttonCallback(pressOn(6), 0);
    auto* tips = ZovGuiManager::getPanel<EnterBattleTips>();
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(elite, tips->getParent());
    EXPECT_EQ(5021u, tips->getPassId());
    EXPECT_TRUE(tips->isJingYing());
    // The popup is a child of the elite screen, so its position is relative to that screen: half
    // of what the screen's size leaves over on each axis.
    EXPECT_FLOAT_EQ((elite->getContentSize().width - tips->getContentSize().width) / 2,
                    tips->getPosition().x);
    EXPECT_FLOAT_EQ((elite->getContentSize().height - tips->getContentSize().height) / 2,
                    tips->getPosition().y);
    EXPECT_EQ("ElitePassLayer", gamedata::instance()->getPassPanelName());
    EXPECT_EQ(502, gamedata::instance()->getChapterId());
}

TEST_F(EliteRoad, ChestsFollowTheStoredStateAndAReachedOneIsClaimedAtTheGateway) {
    ASSERT_TRUE(allStarred());
    // Delivered before the screen is built, so the first drawing has to come from the stored
    // chests. The reply near the end of the claim covers the other case, a change under an open
    // screen.
    ASSERT_TRUE(deliver(chests(502, true, false)));
    GamePassInfo::instance()->setLastSelectElite(5021);
    ElitePassLayer* elite = openElite();
    ASSERT_NE(nullptr, elite);
    ASSERT_EQ(502, elite->getChapter());
    EXPECT_EQ("6/6", textOf(elite->getMember("starLabel")));
    EXPECT_EQ("award1_list", timelineOf(elite->getChest(1)));
    EXPECT_TRUE(shown(elite->getClaimedMark(1)));
    // Reached and unclaimed is the one state that loops. With 6 of 6 stars chest 2 meets its
    // threshold of 6, while chest 1 rests because it has been taken.
    EXPECT_EQ("award1_loop", timelineOf(elite->getChest(2)));
    EXPECT_FALSE(shown(elite->getClaimedMark(2)));
    // Paging: 502 is the last open chapter, 501 the first.
    EXPECT_TRUE(enabled(elite->getMember("prePageBtn")));
    EXPECT_FALSE(enabled(elite->getMember("nextPageBtn")));

    elite->buttonCallback(pressOn(4), 0);  // claimed: nothing
    elite->buttonCallback(pressOn(5), 0);
    // Both chest buttons were pressed before this wait. A single claim with star 6 therefore
    // proves that tag 4 sent nothing and tag 5 sent for chest 2.
    ASSERT_TRUE(arrives("msg.GetMapPhaseReward", 1));
    pumpFor(100);
    ASSERT_EQ(1u, sentProto("msg.GetMapPhaseReward").size());
    const auto claim = payloadOf<msg::GetMapPhaseReward>(sentProto("msg.GetMapPhaseReward")[0]);
    // Presence is checked apart from the value: type is 0, which reads the same as an unset field
    // unless has_type() is asked.
    EXPECT_TRUE(claim.has_mapid() && claim.has_star() && claim.has_type()) << "all three fields set";
    EXPECT_EQ(502u, claim.mapid());
    EXPECT_EQ(6u, claim.star());
    EXPECT_EQ(0u, claim.type());
    EXPECT_FALSE(shown(elite->getClaimedMark(2))) << "claimed only when the server says so";
    // The screen is not touched by the test here. The mark changes only because it follows the
    // stored chests.
    ASSERT_TRUE(deliver(chests(502, true, true)));
    EXPECT_TRUE(shown(elite->getClaimedMark(2))) << "the stored chests redraw the screen";
    EXPECT_EQ("award1_list", timelineOf(elite->getChest(2)));

    elite->buttonCallback(pressOn(1), 0);
    EXPECT_EQ(501, elite->getChapter());
    EXPECT_EQ(5016, elite->getStage()) << "the last playable stage of the chapter paged to";
    EXPECT_FALSE(enabled(elite->getMember("prePageBtn")));
    EXPECT_TRUE(enabled(elite->getMember("nextPageBtn")));
    // The button is disabled at the first chapter, yet the handler is called anyway and must stop
    // at the boundary by itself.
    elite->buttonCallback(pressOn(1), 0);
    EXPECT_EQ(501, elite->getChapter()) << "nothing before the first";
    elite->buttonCallback(pressOn(2), 0);
    EXPECT_EQ(502, elite->getChapter());
    // 5022 holds stars but is above the player's level, so it does not count as playable and the
    // choice stops at 5021.
    EXPECT_EQ(5021, elite->getStage());
}

TEST_F(EliteRoad, CellsShowTheAttemptsTheLocksAndOneStarNode) {
    ASSERT_TRUE(frontierOnFive());
    // 5014: two attempts left, in white; its three stars held.
    ElitePassCell* won = cellFor(501, 3);
    ASSERT_NE(nullptr, won);
    auto* left = dynamic_cast<engine::LabelTTF*>(won->getMember("leftTimelabel"));
    ASSERT_NE(nullptr, left);
    EXPECT_EQ("剩余次数:2", left->getString());
    EXPECT_EQ(engine::Color3B(255, 255, 255), left->getColor());
    EXPECT_FALSE(shown(won->getMember("lockTipIcon")));
    EXPECT_FALSE(shown(won->getMember("newOpenTip")));
    engine::Node* stars = won->getMember("starBkgNode");
    ASSERT_TRUE(shown(stars));
    // Each redraw has to find the star node by its tag and reuse it. Five more calls would
    // otherwise leave six nodes stacked in the holder.
    for (int i = 0; i < 5; ++i) {
        won->updateLayer();
    }
    ASSERT_EQ(1u, stars->getChildren().size()) << "one star node however often it is drawn";
    EXPECT_FLOAT_EQ(ElitePassCell::kStarScale, stars->getScale());
    auto* starNode = dynamic_cast<AnimateNode*>(stars->getChildByTag(ElitePassCell::kStarTag));
    ASSERT_NE(nullptr, starNode);
    // "3star" plays the stars in, while "3starcopy" shows them already held. The first appears
    // only while the win is still pending.
    EXPECT_EQ("3star", timelineOf(starNode)) << "won in the last open chapter, still to be played";
    EXPECT_EQ("Untitled Timeline", panelTimeline(won));

    // 5015: no attempts left, one purchase, in yellow; the frontier's new mark.
    ElitePassCell* frontier = cellFor(501, 4);
    ASSERT_NE(nullptr, frontier);
    auto* buys = dynamic_cast<engine::LabelTTF*>(frontier->getMember("leftTimelabel"));
    ASSERT_NE(nullptr, buys);
    // With no attempts left the same label switches from attempts to the purchases still possible,
    // and turns from white to yellow.
    EXPECT_EQ("购买次数:1", buys->getString());
    EXPECT_EQ(engine::Color3B(255, 255, 0), buys->getColor());
    EXPECT_TRUE(shown(frontier->getMember("newOpenTip")));
    EXPECT_FALSE(shown(frontier->getMember("starBkgNode")));
    // The frontier is the open stage not yet won; it alone gets the looping new mark, and no
    // stars.
    EXPECT_EQ("newstage_loop", panelTimeline(frontier));

    // 5016 closed: the lock.
    ElitePassCell* closed = cellFor(501, 5);
    ASSERT_NE(nullptr, closed);
    EXPECT_TRUE(shown(closed->getMember("lockTipIcon")));
    EXPECT_FALSE(shown(closed->getMember("newOpenTip")));
    EXPECT_EQ("lock_loop", panelTimeline(closed));

    // The star animation, once played, is held: a held star is drawn as such.
    GamePassInfo::instance()->setPassStarPlayed(5014);
    // Marking the animation as played ends the pending state. starNode may still be read after the
    // redraw because the cell keeps its node.
    won->updateLayer();
    EXPECT_EQ("3starcopy", timelineOf(starNode));
}

TEST_F(EliteRoad, APendingStarOutsideTheLastOpenChapterIsDrawnHeldAndALevelLockShowsItsLevel) {
    // 501 passed, 5015 with one star; then three stars won on it.
    ASSERT_TRUE(deliver(loopservers::passMapList({{101, 1, 3},
                                                  {5011, 1, 3},
                                                  {5012, 1, 3},
                                                  {5013, 1, 3},
                                                  {5014, 1, 3},
                                                  {5015, 1, 1},
                                                  {5016, 1, 3},
                                                  {5021, 1, 3},
                                                  {5022, 1, 3}},
                                                 9)));
    // Raising 5015 from one star to three as a single win is what makes its animation pending; the
    // list before it set no such state.
    ASSERT_TRUE(deliver(loopservers::passMapOne({5015, 1, 3}, 1, 0)));
    // Checked first because a stage without a pending animation is drawn held anyway, and the
    // timeline below would then prove nothing.
    ASSERT_TRUE(GamePassInfo::instance()->getPassInfoWithId(5015).starAniPending);
    ElitePassCell* earlier = cellFor(501, 4);
    ASSERT_NE(nullptr, earlier);
    auto* stars =
        dynamic_cast<AnimateNode*>(earlier->getMember("starBkgNode")->getChildByTag(ElitePassCell::kStarTag));
    ASSERT_NE(nullptr, stars);
    EXPECT_EQ("3starcopy", timelineOf(stars)) << "502 is the last open elite chapter";

    // Index 1 of 502 is stage 5022. The list gave it three stars, but the level lock comes first
    // and hides them.
    ElitePassCell* locked = cellFor(502, 1);
    ASSERT_NE(nullptr, locked);
    EXPECT_TRUE(shown(locked->getMember("unlockLevelLabel")));
    EXPECT_EQ("30级解锁", textOf(locked->getMember("unlockLevelLabel")));
    EXPECT_FALSE(shown(locked->getMember("starBkgNode"))) << "no stars below the stage's level";
    EXPECT_FALSE(shown(locked->getMember("newOpenTip")));
}

TEST_F(EliteRoad, EnteringTellsTheServerOnceAndRaisesTheScriptsEventAndLeavingReturnsWhereItCameFrom) {
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    // The script function is the receiver of the event. It counts its calls in a global that can
    // be read back through the Lua stack; a result of 0 means that the script ran.
    ASSERT_EQ(0, lua->executeString(
                     "eliteOpened = 0 function openElitePassLayer() eliteOpened = eliteOpened + 1 end"));
    ASSERT_TRUE(frontierOnFive());
    // Two entries separate the two effects: the server is told only on the first, because the slot
    // then holds 2, while the script event is raised both times.
    for (int entry = 0; entry < 2; ++entry) {
        ElitePassLayer* elite = openElite();
        ASSERT_NE(nullptr, elite);
        elite->removeFromParent();
    }
    ASSERT_TRUE(arrives("newmassive.RunningManNew", 1));
    pumpFor(100);
    const std::vector<Bytes> seen = sentProto("newmassive.RunningManNew");
    ASSERT_EQ(1u, seen.size()) << "once the state is 2";
    EXPECT_EQ(2u, payloadOf<newmassive::RunningManNew>(seen[0]).running());
    EXPECT_EQ(2u, gamedata::instance()->getFunEffectState()[0]);
    lua_State* L = lua->getLuaState();
    // Pushes the global onto the stack, so the pop after reading it restores the balance for
    // whoever uses this state next.
    lua_getglobal(L, "eliteOpened");
    EXPECT_EQ(2, lua_tointeger(L, -1)) << "event 57 on every entry";
    lua_pop(L, 1);
    // The size is tested before back(), so an empty record fails the check instead of reading past
    // the end.
    EXPECT_TRUE(_frame->wholeScreens.size() >= 2 && _frame->wholeScreens.back());

    // Back: to the mode chooser, or to the task tab it came from.
    ElitePassLayer* elite = openElite();
    ASSERT_NE(nullptr, elite);
    // Emptied right before the press, so that entry 0 is the first switch made by leaving.
    _frame->switches.clear();
    elite->buttonCallback(pressOn(3), 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("CopyFunEnum", _frame->switches[0].first);
    EXPECT_TRUE(elite->getReleaseOnClose());

    // Where leaving leads depends on how the screen was entered. Enter type 2 goes back to the
    // tasks, and the stored panel type 2 becomes the tab with index 1.
    TaskManager::instance()->setPanelType(2);
    elite->setEnterType(2);
    _frame->switches.clear();
    elite->buttonCallback(pressOn(3), 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("TaskPanel", _frame->switches[0].first);
    EXPECT_FALSE(_frame->wholeScreens.back());
    auto* tasks = ZovGuiManager::getPanel<TaskPanel>();
    ASSERT_NE(nullptr, tasks);
    EXPECT_EQ(1, tasks->getTab()) << "the tab it came from";
    // The task manager is shared and TearDown does not reset it, so the test puts the type back
    // itself.
    TaskManager::instance()->setPanelType(0);
}

// ---- the next-chapter prompts ---------------------------------------------------

class PromptRoad : public EliteRoad {
  protected:
    // Chapter 101 cleared (6 stars) with its first chest claimed; the chapter
    // screen open on it.
    void SetUp() override {
        EliteRoad::SetUp();
        // Stages 101 and 102 with three stars each give 6, which meets both thresholds of the
        // chapter. With chest 1 taken, chest 2 is the only reward left to offer.
        ASSERT_TRUE(
            deliver({loopservers::passMapList({{101, 1, 3}, {102, 1, 3}}, 2), chests(101, true, false)}));
        // Both chapters 101 and 102 are open by now, so the wanted one is set as the remembered
        // chapter before the screen is built.
        GamePassInfo::instance()->setLastSelectChapter(101);
        _screen = dynamic_cast<CopyMainFun*>(GuiManager::instance()->createPanel("CopyMainFun", false));
        ASSERT_NE(nullptr, _screen);
        if (_screen->getParent() == nullptr) {
            scene()->addChild(_screen);
        }
        ASSERT_EQ(101, _screen->getChapter());
    }
    // A prompt counts only while it hangs on the top layer. The manager may still know one that
    // was taken off, and that one reads as null here.
    static NextMapReward* rewardPrompt() {
        auto* prompt = ZovGuiManager::getPanel<NextMapReward>();
        return prompt != nullptr && prompt->getParent() == top() ? prompt : nullptr;
    }
    static NextMapLayer* plainPrompt() {
        auto* prompt = ZovGuiManager::getPanel<NextMapLayer>();
        return prompt != nullptr && prompt->getParent() == top() ? prompt : nullptr;
    }

    CopyMainFun* _screen = nullptr;
};

TEST_F(PromptRoad, ANextChapterAboveThePlayersLevelOnlyToastsItsLevel) {
    // Stage 201 is the whole of chapter 102, so winning it completes the chapter. The next one,
    // 103, asks for level 99 against the player's 12.
    ASSERT_TRUE(deliver(loopservers::passMapList({{201, 1, 3}}, 1)));
    notifymanager::instance()->clear();
    GDController::instance()->showNextCopyTip(102);
    EXPECT_EQ(std::vector<std::string>{"下一章99级开启"}, toasts(notifymanager::Notify2));
    EXPECT_EQ(nullptr, rewardPrompt());
    EXPECT_EQ(nullptr, plainPrompt());
}

TEST_F(PromptRoad, TheRewardPromptShowsTheSecondChestInTheFirstSlotAndClaimsOnceOnGoingOn) {
    GDController::instance()->showNextCopyTip(101);
    NextMapReward* prompt = rewardPrompt();
    ASSERT_NE(nullptr, prompt) << "chest 2 (6 stars) is claimable";
    EXPECT_EQ(nullptr, plainPrompt());
    EXPECT_EQ(101, prompt->getChapter());
    EXPECT_EQ(NextMapLayer::kLockedMode, top()->getEventLockMode());
    EXPECT_TRUE(shown(prompt->getMember("rewardIcon1")));
    EXPECT_EQ("5", textOf(prompt->getMember("rewardLabel1"))) << "chest 2's first count";
    // Row 77 holds two items, yet one slot is filled: a chest contributes its first item only, and
    // the claimed chest 1 leaves no gap in front.
    EXPECT_FALSE(shown(prompt->getMember("rewardIcon2")));
    EXPECT_FALSE(shown(prompt->getMember("rewardLabel2")));
    const std::vector<std::string> pictures = toasts(notifymanager::Notify4);
    EXPECT_NE(pictures.end(), std::find(pictures.begin(), pictures.end(), "i300_s.png"))
        << "chest 2's first item";

    // A second show changes nothing.
    NextMapReward::showNextRewardMapLayer(102, true);
    // The call before asked for chapter 102 while the prompt for 101 was up. The prompt must keep
    // its chapter, because the claim sent on going on is built from it.
    EXPECT_EQ(101, prompt->getChapter());
    EXPECT_EQ(prompt, rewardPrompt());

    // One press does three things: it closes the prompt, moves the open chapter screen on and
    // claims what was offered.
    prompt->buttonCallback(pressOn(NextMapReward::kGoOnTag), 0);
    EXPECT_EQ(nullptr, rewardPrompt());
    EXPECT_EQ(102, _screen->getChapter()) << "the open chapter screen moved on";
    ASSERT_TRUE(arrives("msg.GetMapPhaseReward", 1));
    pumpFor(100);
    const std::vector<Bytes> claims = sentProto("msg.GetMapPhaseReward");
    ASSERT_EQ(1u, claims.size());
    const auto claim = payloadOf<msg::GetMapPhaseReward>(claims[0]);
    EXPECT_EQ(101u, claim.mapid());
    // The prompt's claim differs from that of a chest button: type 1 and no star number, where the
    // elite chest sends type 0 with its threshold.
    EXPECT_EQ(1u, claim.type());
    EXPECT_FALSE(claim.has_star());
}

TEST_F(PromptRoad, AnotherTagOnlyClosesEitherPrompt) {
    GDController::instance()->showNextCopyTip(101);
    NextMapReward* reward = rewardPrompt();
    ASSERT_NE(nullptr, reward);
    // Any tag but the go-on tag counts as a plain close. Touches are released and the chapter
    // stays, but chest 2 is left unclaimed.
    reward->buttonCallback(pressOn(1), 0);
    EXPECT_EQ(nullptr, rewardPrompt());
    EXPECT_EQ(NextMapLayer::kNormalMode, top()->getEventLockMode());
    EXPECT_EQ(101, _screen->getChapter());

    // Both chests claimed: the plain prompt.
    ASSERT_TRUE(deliver(chests(101, true, true)));
    // With nothing left to claim, the same call chooses the plain prompt instead of the one with
    // rewards.
    GDController::instance()->showNextCopyTip(101);
    NextMapLayer* plain = plainPrompt();
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(NextMapLayer::kLockedMode, top()->getEventLockMode());
    plain->buttonCallback(pressOn(1), 0);
    EXPECT_EQ(nullptr, plainPrompt());
    EXPECT_EQ(101, _screen->getChapter());
    GDController::instance()->showNextCopyTip(101);
    ASSERT_NE(nullptr, plainPrompt());
    plainPrompt()->buttonCallback(pressOn(NextMapLayer::kGoOnTag), 0);
    EXPECT_EQ(102, _screen->getChapter());
    EXPECT_EQ(nullptr, plainPrompt());
    // This wait covers the whole test: neither closing the reward prompt nor going on from the
    // plain one may have sent a claim.
    pumpFor(200);
    EXPECT_TRUE(sentProto("msg.GetMapPhaseReward").empty());
}

// The lock holds only while a prompt is on the stage: one taken off without
// a button (its parent removes it, as a scene switch does) frees the touches.
TEST_F(PromptRoad, APromptTakenOffWithoutAButtonUnlocksTheTouches) {
    struct Case {
        bool bothClaimed;
        const char* name;
    };
    for (const Case& c : {Case{false, "NextMapReward"}, Case{true, "NextMapLayer"}}) {
        SCOPED_TRACE(c.name);
        // Sent anew in each round, since the state of chest 2 alone decides which prompt appears.
        ASSERT_TRUE(deliver(chests(101, true, c.bothClaimed)));
        GDController::instance()->showNextCopyTip(101);
        // The two calls return different pointer types; the cast makes Panel* the common type of
        // the expression.
        Panel* prompt = c.bothClaimed ? static_cast<Panel*>(plainPrompt()) : rewardPrompt();
        ASSERT_NE(nullptr, prompt);
        EXPECT_EQ(c.name, prompt->getTypeName());
        EXPECT_EQ(NextMapLayer::kLockedMode, top()->getEventLockMode());
        // No button handler runs here, so the unlocking has to come from the prompt leaving the
        // stage. From here on only the top layer and the chapter screen are read, not the prompt.
        prompt->removeFromParent();
        EXPECT_EQ(NextMapLayer::kNormalMode, top()->getEventLockMode());
        EXPECT_EQ(101, _screen->getChapter()) << "nothing moved on";
    }
}

}  // namespace
