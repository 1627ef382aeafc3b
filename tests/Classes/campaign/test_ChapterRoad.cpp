// The chapter screen in a session against the loopback gateway, on the
// director's virtual clock: chapter 101 (stages 101 to 104, its tile map with
// the three groups) drawn from the gateway's 2039 and 2040, the race requests
// its two race stages ask on every showing until the chapter is cleared, the
// stars of the battle flying into the chests' counter, the chest claim and
// the two replies that settle it in either order, the back button's two
// returns and the soul counter's request, each checked at the gateway.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CampaignScreenSupport.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "CopyMainFun.h"
#include "CopySceneCell.h"
#include "CopySceneLayer.h"
#include "FeatureCmds.h"
#include "GamePassInfo.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "StarRewardLayer.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "gamedata.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "support/TableLoad.h"
#include "support/TempDir.h"

namespace {

using campaignscreen::le32;
using campaignscreen::payloadOf;
using campaignscreen::textOf;

using loopservers::Bytes;

// 640 x 1500 pixels, the file's y running down: two background pieces, the
// stages 101 to 104 and the lines between them.
const char* const kChapterMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map orientation="orthogonal" width="20" height="50" tilewidth="32" tileheight="30">
 <tileset firstgid="1" name="chapter" tilewidth="32" tileheight="30">
  <tile id="0"><properties><property name="picture" value="bg_1"/></properties></tile>
  <tile id="1"><properties><property name="picture" value="house"/></properties></tile>
 </tileset>
 <objectgroup name="map">
  <object gid="1" x="0" y="1500"/>
  <object gid="1" x="0" y="751"/>
 </objectgroup>
 <objectgroup name="level">
  <object name="101" gid="2" x="100" y="1300"/>
  <object name="102" gid="2" x="300" y="1000"/>
  <object name="103" gid="2" x="200" y="700"/>
  <object name="104" gid="2" x="400" y="400"/>
 </objectgroup>
 <objectgroup name="line">
  <properties><property name="line_an" value="dot_dim.png"/><property name="line_liang" value="dot_lit.png"/></properties>
  <object name="101-102" x="150" y="1250"><polyline points="0,0 50,100 100,200"/></object>
  <object name="102-103" x="350" y="950"><polyline points="0,0 -50,100"/></object>
  <object name="103-104" x="250" y="650"><polyline points="0,0 50,100 100,200"/></object>
 </objectgroup>
</map>
)";

// Fixture for the chapter screen. It builds a four-stage chapter with its own tile map, brings the
// session to the moment just after a battle on 103, and keeps a recording main frame so that panel
// switches can be checked without following them.
class ChapterRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    void SetUp() override {
        // 102 and 104 race a friend; chapter 102 follows.
        ZovTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 101 id: 101 name: "一" pre_id: 0 }
            datas { tbxid: 102 id: 102 name: "二" pre_id: 101 battleTogether: 1 }
            datas { tbxid: 103 id: 103 name: "三" pre_id: 102 }
            datas { tbxid: 104 id: 104 name: "四" pre_id: 103 battleTogether: 1 }
            datas { tbxid: 201 id: 201 name: "五" pre_id: 104 }
        )");
        // The two chests of chapter 101 open at 6 and 9 stars. The tests hold 7, which reaches the
        // first and not the second.
        ZovTest::loadTable(tbx::mapcopydata(), R"(
            datas { tbxid: 101 id: 101 name: "初出茅庐" Type: 1 tmx: "chapter101.tmx" areaId: "[101,102,103,104]"
                    level: 1 starNum1: 6 starNum2: 9 }
            datas { tbxid: 102 id: 102 name: "再战" Type: 1 areaId: "[201]" level: 1 }
        )");
        GamePassInfo::destroy();
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        // The map goes into a temporary folder that is then added to the search paths. Both steps
        // come before any screen is opened, because the chapter row names only "chapter101.tmx".
        _dir.write("tmx/chapter101.tmx", kChapterMap);
        engine::FileUtils::getInstance()->addSearchPath(_dir.path());
        configure(loopservers::Config());
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        top()->clearSceneReplace(false);
        top()->stopAllActions();
        SceneMainCharacter::instance()->setZeroInfo(0);
        // 101 and 102 from the list, then the battle on 103: two stars won
        // and 104 opened, both still to be played.
        ASSERT_TRUE(deliver({loopservers::passMapList({{101, 3, 3}, {102, 4, 2}}, 2),
                             loopservers::passMapOne({103, 5, 2}, 10, 0)}));
        // Both selections point at chapter 101, the one whose title and stages the tests expect on
        // the screen that openScreen() creates.
        GamePassInfo::instance()->setLastSelectChapter(101);
        GamePassInfo::instance()->setChapterPlay(101);
        // The cast succeeds only if the panel created under the GameMainUi name is the recording
        // version, which the suite's setup registers. The assertion below stops the test early if
        // that registration is missing.
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        _frame->refreshView();
    }
    void TearDown() override {
        // Takes down by name the panels a test may have opened, directly or through a button,
        // before the base fixture ends the session they work with.
        static const char* const kPanels[] = {"CopyMainFun",    "GameMainUi",  "TaskPanel",
                                              "GetZhaoYunView", "CopyFunEnum", "ChoosePassTips"};
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        GamePassInfo::destroy();
        ZovTest::loadTable(tbx::mapdata(), "");
        ZovTest::loadTable(tbx::mapcopydata(), "");
    }

    static TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    // Runs the virtual clock in frames of 1/64 second, a step that floats hold exactly, so the sum
    // doesn't drift. 3.5 seconds is 3.5 * 64 = 224 frames; the 0.001 taken off keeps a product
    // that lands just above a whole number from adding a frame, while part frames still round up.
    static void advance(float seconds) {
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // The chapter screen as the main frame opens it, on the running scene.
    CopyMainFun* openScreen() {
        auto* screen = dynamic_cast<CopyMainFun*>(GuiManager::instance()->createPanel("CopyMainFun", false));
        EXPECT_NE(nullptr, screen);
        // The screen is attached only if it has no parent, so a panel that createPanel has already
        // placed isn't added a second time.
        if (screen != nullptr && screen->getParent() == nullptr) {
            engine::Director::getInstance()->getRunningScene()->addChild(screen);
        }
        return screen;
    }
    // Collects every command of the given type that the gateway has recorded so far. Nothing is
    // cleared between calls, so the counts add up over a test: two race requests after the first
    // showing, four after the second.
    std::vector<Bytes> sentProto(const std::string& type) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::protoTypeName(r.body) == type) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    // Waits until at least this many commands have come in, so extra ones don't make it fail.
    // Tests that need an exact number compare the full list afterwards.
    bool arrives(const std::string& type, size_t count) {
        return pumpUntil([this, &type, count] { return sentProto(type).size() >= count; }, 3000);
    }
    // The stages of the race requests at the gateway, in order.
    std::vector<uint32_t> raceRequests() const {
        std::vector<uint32_t> out;
        for (const Bytes& body : sentProto("copy.ReqCopyCompetition")) {
            out.push_back(payloadOf<copy::ReqCopyCompetition>(body).mapid());
        }
        return out;
    }
    // Builds the server's view of both chests of chapter 101. Only the first one's flag varies;
    // the second, at 9 stars, is never reached in these tests and stays untaken.
    static Bytes chests(bool taken1) {
        msg::MapPhaseRewardInfo info;
        msg::t_MapPhaseReward* entry = info.add_mapreward();
        entry->set_mapid(101);
        auto* first = entry->add_reward();
        first->set_star(6);
        first->set_getflag(taken1);
        auto* second = entry->add_reward();
        second->set_star(9);
        second->set_getflag(false);
        return loopservers::protoMessage("msg.MapPhaseRewardInfo", info.SerializeAsString());
    }

    TempDir _dir;
    // Not owned here: the panel belongs to the GUI manager and goes away with "GameMainUi" in
    // TearDown, so the pointer is good only within one test.
    MainTest::RecordingGameMainUi* _frame = nullptr;
};

TEST_F(ChapterRoad, TheGatewaysProgressDrawsTheChapterItsStarsFlyInAndItsRacesAreAskedUntilCleared) {
    CopyMainFun* screen = openScreen();
    ASSERT_NE(nullptr, screen);
    CopySceneLayer* map = screen->getSceneLayer();
    ASSERT_NE(nullptr, map);
    EXPECT_EQ("初出茅庐", textOf(screen->getMember("copyNameLabel")));
    // The stars as the stores hold them: 103's just won, played animated.
    struct Stage {
        int id;
        const char* stars;
    };
    // 101 and 102 came with the list and show the settled "copy" timelines. 103 came from the
    // battle and runs "2star", the animated one. 104 is open but unplayed, so no timeline runs.
    for (const Stage& s :
         {Stage{101, "3starcopy"}, Stage{102, "2starcopy"}, Stage{103, "2star"}, Stage{104, ""}}) {
        CopySceneCell* cell = map->getCopySceneCell(s.id);
        ASSERT_NE(nullptr, cell) << s.id;
        EXPECT_EQ(s.stars, cell->getStarNode()->getCCBAnimationManager()->getRunningSequenceName()) << s.id;
    }
    // Showing the screen uses up the pending flags, so a later showing won't play the same star or
    // unlock animation again.
    EXPECT_FALSE(GamePassInfo::instance()->getPassInfoWithId(103).starAniPending) << "played on this showing";
    EXPECT_FALSE(GamePassInfo::instance()->getPassInfoWithId(104).unlockAniPending);

    // The two stars of 103 land in the counter one by one.
    StarRewardLayer* widget = screen->getStarWidget();
    ASSERT_NE(nullptr, widget);
    // The total is 4 stages times 3 stars. The counter starts at 3 + 2 = 5, leaving out the 2
    // stars of 103 that are still flying, and reaches 7 once they have landed.
    EXPECT_EQ("5/12", textOf(widget->getMember("StarInfoLabel")));
    advance(3.5f);
    EXPECT_EQ("7/12", textOf(widget->getMember("StarInfoLabel")));
    // Stage is reused with plain digits in its text field: here it holds the number of visible
    // star nodes expected once the animation has ended.
    for (const Stage& s : {Stage{101, "3"}, Stage{102, "2"}, Stage{103, "2"}}) {
        int lit = 0;
        for (engine::Node* star : map->getCopySceneCell(s.id)->getStarNode()->getChildren()) {
            lit += star->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(s.stars, std::to_string(lit)) << s.id << ": the stars drawn";
    }
    EXPECT_EQ(2u, top()->getEventLockMode()) << "the touches are given back";

    ASSERT_TRUE(arrives("copy.ReqCopyCompetition", 2));
    // Only 102 and 104 have battleTogether set, so 101 and 103 ask for nothing, and the order
    // follows the chapter's stage list.
    EXPECT_EQ((std::vector<uint32_t>{102, 104}), raceRequests());
    screen->removeFromParent();
    // The returned pointer isn't kept. The rest of the test goes on using screen, so it relies on
    // createPanel handing back the same panel for the same name.
    openScreen();
    ASSERT_TRUE(arrives("copy.ReqCopyCompetition", 4));
    EXPECT_EQ((std::vector<uint32_t>{102, 104, 102, 104}), raceRequests()) << "on every showing";

    // Clearing 104 clears the chapter: no more race requests.
    ASSERT_TRUE(deliver(loopservers::passMapOne({104, 3, 3}, 10, 0)));
    screen->removeFromParent();
    openScreen();
    // Proving that no request is sent needs time for one to arrive: the showing is played out
    // first, then the connection is pumped, and only then is the total compared with the earlier
    // four.
    advance(4.0f);
    pumpFor(200);
    EXPECT_EQ(4u, raceRequests().size());
    // The page button depends on progress: stage 201 of chapter 102 has 104 as its pre_id, so
    // clearing 104 opens the way to the next chapter.
    EXPECT_TRUE(screen->getMember("rightPageBtn")->isVisible()) << "cleared, with chapter 102 next";
}

TEST_F(ChapterRoad, AReachedChestIsClaimedAndEndsClaimedWhicheverReplyComesFirst) {
    CopyMainFun* screen = openScreen();
    ASSERT_NE(nullptr, screen);
    advance(3.5f);
    StarRewardLayer* widget = screen->getStarWidget();
    ASSERT_NE(nullptr, widget);
    ASSERT_EQ(7u, widget->getShownStars());
    EXPECT_EQ("award1_loop", widget->getChest(1)->getCCBAnimationManager()->getRunningSequenceName());
    // A bare node stands in for the chest button. Its tag, 1, picks the first chest, and that is
    // why the claim below carries 6 stars.
    engine::Node* button = engine::Node::create();
    button->setTag(1);
    widget->buttonCallback(button, 0);
    ASSERT_TRUE(arrives("msg.GetMapPhaseReward", 1));
    const auto claim = payloadOf<msg::GetMapPhaseReward>(sentProto("msg.GetMapPhaseReward")[0]);
    // Presence is checked apart from the values because type is 0: an unset field would read as 0
    // too and pass the comparison below.
    EXPECT_TRUE(claim.has_mapid() && claim.has_star() && claim.has_type()) << "all three fields set";
    EXPECT_EQ(101u, claim.mapid());
    EXPECT_EQ(6u, claim.star());
    EXPECT_EQ(0u, claim.type());
    EXPECT_FALSE(widget->getClaimedMark(1)->isVisible()) << "claimed only when the server says so";

    // The notice 2048 before or after the chests' state.
    for (bool noticeFirst : {true, false}) {
        SCOPED_TRACE(noticeFirst);
        // Puts the chest back to unclaimed, so the second order starts from the same state as the
        // first and can't pass on the mark left by the earlier round.
        ASSERT_TRUE(deliver({chests(false)}));
        ASSERT_FALSE(widget->getClaimedMark(1)->isVisible());
        const Bytes notice = loopservers::mapPhaseReward(1, 300, 4);
        ASSERT_TRUE(deliver(noticeFirst ? std::vector<Bytes>{notice, chests(true)}
                                        : std::vector<Bytes>{chests(true), notice}));
        EXPECT_TRUE(widget->getClaimedMark(1)->isVisible());
        // A claimed chest must also stop its inviting loop, not just show the mark.
        EXPECT_NE("award1_loop", widget->getChest(1)->getCCBAnimationManager()->getRunningSequenceName());
    }
}

TEST_F(ChapterRoad, BackReturnsToTheChooserOrTheTasksTabAndTheSoulCounterAsksForTheEvent) {
    CopyMainFun* screen = openScreen();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("CopyMainFun", gamedata::instance()->getPassPanelName());
    engine::Node* back = engine::Node::create();
    back->setTag(1);
    // Switches recorded while the fixture and the screen were being set up would upset the counts,
    // so the list is emptied before each press that is checked.
    _frame->switches.clear();
    screen->buttonCallback(back, 0);
    // The second press follows with no frame in between, so a button that locked itself after the
    // first would leave only one switch recorded.
    screen->buttonCallback(back, 0);
    ASSERT_EQ(2u, _frame->switches.size()) << "the back button is never held";
    EXPECT_EQ("CopyFunEnum", _frame->switches[0].first);

    // Opened from the tasks' third tab.
    TaskManager::instance()->setPanelType(3);
    // The way back depends on both the task manager's panel type and the screen's enter type, so
    // the test sets them to the same tab, 3.
    screen->setEnterType(3);
    _frame->switches.clear();
    screen->buttonCallback(back, 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("TaskPanel", _frame->switches[0].first);
    auto* tasks = ZovGuiManager::getPanel<TaskPanel>();
    ASSERT_NE(nullptr, tasks);
    // Panel types count from 1 and tabs from 0, so type 3 comes back as tab 2.
    EXPECT_EQ(2, tasks->getTab()) << "the tab it came from";
    // The task manager is a singleton that this fixture's TearDown doesn't reset, so the type is
    // put back by hand to keep it from reaching later tests.
    TaskManager::instance()->setPanelType(0);

    // The handler is called with no sender, so it has to work without reading a tag from the node.
    screen->buttonClick(nullptr, 0);
    ASSERT_TRUE(arrives("newmassive.ZhaoyunMissionState", 1));
    EXPECT_EQ(0u, le32(sentProto("newmassive.ZhaoyunMissionState")[0], 43)) << "sent empty";
}

}  // namespace
