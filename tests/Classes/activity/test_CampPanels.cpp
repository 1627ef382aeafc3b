// The camp hub and its three events over loopback TCP, built from their
// layouts by the registry: the gateway receives the requests byte for byte
// as the session sends them and sends the replies the stores take; the
// panels' members show what they drew. The engine's clock moves only when a
// test steps it, so the bun-eating game's countdown and the fight show are
// driven exactly.
#include <algorithm>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "CampChiBaoZi.h"
#include "CampPanel.h"
#include "CampXingBu.h"
#include "CampXingBuEnd.h"
#include "CampXingBuHead.h"
#include "CampXingBuPay.h"
#include "CampXingBuPlay.h"
#include "CardReplies.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/MainServicesFakes.h"
#include "Classes/main/RecordingMainPanels.h"
#include "EatBunsGetLayer.h"
#include "EatBunsLayer.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "PanelMultiplex.h"
#include "RewardBtn.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "XingBu_data.pb.h"
#include "XunBaoCell.h"
#include "XunBaoDoing.h"
#include "XunBaoDoingCell.h"
#include "XunBaoMain.h"
#include "XunBaoManager.h"
#include "XunBaoReflash.h"
#include "XunBaoRewardGet.h"
#include "ZovGuiManager.h"
#include "camp_main.pb.h"
#include "characterdata.pb.h"
#include "chi_bao_zi_main.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "global_timemain.pb.h"
#include "itemlistquality.pb.h"
#include "massive.pb.h"
#include "newmassive.pb.h"
#include "notifymanager.h"
#include "searching_main.pb.h"
#include "searching_txt.pb.h"
#include "support/TableLoad.h"

namespace {

using loopservers::Bytes;
using loopservers::protoTextCommand;

std::string text(const engine::Node* label) {
    return label != nullptr ? ui::textOf(label) : "<none>";
}

// The member is looked up again on each call, so the result is what the panel shows now. The panel
// itself must not be null; only the member may be missing.
template <class P>
std::string text(const P* panel, const char* member) {
    return text(panel->getMember(member));
}

// Whether a label under the node (or the node) shows exactly that text.
bool holdsText(const engine::Node* node, const std::string& wanted) {
    // A null node holds nothing, which also ends the search for callers that pass an unchecked
    // lookup.
    if (node == nullptr) {
        return false;
    }
    if (ui::textOf(node) == wanted) {
        return true;
    }
    // The search goes depth first and stops at the first match. The whole text has to match: a
    // label reading "x105" does not count as holding "105".
    for (const engine::Node* child : node->getChildren()) {
        if (holdsText(child, wanted)) {
            return true;
        }
    }
    return false;
}

// A missing member counts as not shown, so a false result means hidden or absent. Only the node's
// own flag is asked here; its parents are not checked.
template <class P>
bool shown(const P* panel, const char* member) {
    const engine::Node* node = panel->getMember(member);
    return node != nullptr && node->isVisible();
}

// Each test starts logged in, on a running top layer, with a new hunt store and small known
// tables. The subclasses add the tables of their own event on top of these.
class CampRoad : public PropertyRoadTest {
  protected:
    // No extra panel makers are given here. BunClose hides this function with its own in order to
    // pass some.
    static void SetUpTestSuite() { setUpSuite(nullptr); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Tab i is drawn from row i + 1, so the boss tab, number 2, takes its grey icon from row
        // 3.
        ZovTest::loadTable(tbx::camp_main(), R"(
            datas { tbxid: 1 Icon: "tab_hunt.png" IconGray: "tab_hunt_grey.png" }
            datas { tbxid: 2 Icon: "tab_buns.png" IconGray: "tab_buns_grey.png" }
            datas { tbxid: 3 Icon: "tab_boss.png" IconGray: "tab_boss_grey.png" })");
        // The numbers are chosen for easy sums: boss 1 has 1000 hp and a reward of 100 to 500,
        // which the fight test relies on. Rows 4 and 5 only need to exist, so that a list starting
        // at stage 3 has three entries.
        ZovTest::loadTable(tbx::XingBu_data(), R"(
            datas { tbxid: 1 name: "boss1" hp: 1000 minReward: 100 maxReward: 500 }
            datas { tbxid: 2 name: "boss2" hp: 2000 minReward: 200 maxReward: 600 }
            datas { tbxid: 3 name: "boss3" unlockLevelName: "third" hp: 3000 minReward: 300 maxReward: 900 }
            datas { tbxid: 4 name: "boss4" hp: 4000 }
            datas { tbxid: 5 name: "boss5" hp: 5000 })");
        // The store holds the selected tab, the stage and the attempts. Destroying it before the
        // login keeps a test from starting with what an earlier one left there.
        XunBaoManager::destroy();
        logInOnStage();
        // The helpers below use the top layer, mostly without checking it, so setup stops here
        // when it is missing or not yet running.
        ASSERT_NE(nullptr, top());
        ASSERT_TRUE(top()->isRunning());
    }
    void TearDown() override {
        // Panels that tests open through the manager are listed by name, because the manager keeps
        // them beyond the test body. A test that opens another kind of managed panel has to remove
        // it as well; BunClose does this for its own two.
        static const char* const kPanels[] = {"CampPanel", "CampXingBu", "CampXingBuPlay", "XunBaoRewardGet",
                                              "EatBunsLayer"};
        removePanels(kPanels);
        // The bun game's taps change the time scale of the one shared scheduler. Left at 5, say,
        // it would carry over into the next test.
        engine::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        XunBaoManager::destroy();
        PropertyRoadTest::TearDown();
    }

    // Features 35 and 42 open at level 99 only, for this player (who is
    // below it); a new player (none logged in) has every feature.
    static void lockCamp() {
        // The lock needs a logged-in character with this row. Destroying the character again is
        // how a test unlocks the tabs.
        pb::characterdata_data row;
        row.set_level(99);
        row.set_open_new("35,42");
        SceneMainCharacter::instance()->CharacterInfo(row);
    }

    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    // Attaching the hub to the top layer is part of opening it, as the tests expect it to be
    // running afterwards. The result is null when the manager makes no CampPanel, and callers
    // assert on that.
    static CampPanel* openHub() {
        auto* hub = dynamic_cast<CampPanel*>(GuiManager::instance()->createPanel(CampPanel::msClassTypeName));
        if (hub != nullptr && top() != nullptr) {
            top()->addChild(hub);
        }
        return hub;
    }

    // Only direct children of the top layer are looked at, and the loop does not stop at a match,
    // so of several panels of the type the last in child order is returned. Null means none is
    // open.
    template <class T>
    static T* onTop() {
        T* found = nullptr;
        for (engine::Node* child : top()->getChildren()) {
            if (auto* panel = dynamic_cast<T*>(child)) {
                found = panel;
            }
        }
        return found;
    }

    // The button is found inside its cell by tag. Fetch it again after anything that may reload
    // the table, since a reload can replace it; one test compares two results of this call to
    // prove that no reload happened.
    static RewardBtn* tab(CampPanel* hub, unsigned i) {
        engine::TableViewCell* cell = hub->getTableView()->cellAtIndex(i);
        return cell != nullptr ? dynamic_cast<RewardBtn*>(cell->getChildByTag(CampPanel::kButtonTag))
                               : nullptr;
    }

    // The type name comes from an empty message of the wanted type, so a renamed message breaks
    // the build and not the count. The count is a running total, not the number since the last
    // call.
    size_t protoCount(const google::protobuf::Message& type) const {
        return _gateway->protoMessages(type.GetTypeName()).size();
    }
    // This matches the numeric command id only. Protobuf messages share the id 2134, so tell them
    // apart with protoCount instead.
    size_t commandCount(uint16_t id) const {
        size_t n = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            n += loopservers::commandId(r.body) == id ? 1 : 0;
        }
        return n;
    }

    // Makes a frame that a test can recognise by pointer, without any image file. The 16 zero
    // bytes are 2 x 2 pixels of 4 bytes each.
    static engine::SpriteFrame* addFrame(const std::string& name) {
        auto* image = new engine::Image();
        const unsigned char rgba[16] = {};
        EXPECT_TRUE(image->initWithRawData(rgba, 2, 2));
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        // This gives up the reference that new created; the texture has already been made from the
        // image by now.
        image->release();
        engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false,
                                                                 engine::Vec2(0, 0), engine::Size(2, 2));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }

    // Advances every scheduled timer and animation by one frame of the given length. A large value
    // stands for a dropped frame, not for many small ones.
    static void step(float seconds) { engine::Director::getInstance()->getScheduler()->update(seconds); }
};

// --- the hub -------------------------------------------------------------------------

TEST_F(CampRoad, EnteringAsksForTheMealThenThePenaltyAndKeepsTheTab) {
    CampPanel* hub = openHub();
    ASSERT_NE(nullptr, hub);
    ASSERT_TRUE(hub->isRunning());
    // The two waits only make sure that both requests have arrived. Their order is judged below,
    // from their positions in the received list.
    ASSERT_TRUE(_gateway->waitForProto(newmassive::ReqPenaltyList().GetTypeName(), 3000));
    ASSERT_TRUE(_gateway->waitForCommand(2170, 3000));
    // Both searches run over this one copy, because the positions can only be subtracted if they
    // belong to the same vector.
    const std::vector<loopservers::Received> all = _gateway->gameCommands();
    const auto meal = std::find_if(all.begin(), all.end(), [](const loopservers::Received& r) {
        return loopservers::commandId(r.body) == 2170;
    });
    const auto penalty = std::find_if(all.begin(), all.end(), [](const loopservers::Received& r) {
        // The id alone would match any protobuf message, so the type name inside the body is
        // compared too.
        return loopservers::commandId(r.body) == 2134 &&
               loopservers::protoTypeOf(r.body) == newmassive::ReqPenaltyList().GetTypeName();
    });
    ASSERT_NE(all.end(), meal);
    ASSERT_NE(all.end(), penalty);
    EXPECT_LT(meal - all.begin(), penalty - all.begin()) << "2170 first";
    // The first ten bytes are the header. A body of exactly ten bytes passes the next check, since
    // all_of is true over an empty range; any further bytes must be zero.
    ASSERT_GE(meal->body.size(), 10u);
    EXPECT_TRUE(std::all_of(meal->body.begin() + 10, meal->body.end(), [](uint8_t b) { return b == 0; }))
        << "the header alone";
    EXPECT_EQ(1u, commandCount(2170)) << "the hunt tab asks nothing more";

    // Three tab buttons, tab 0 marked, its area shown with the main panel.
    EXPECT_EQ(3u, hub->getTableView()->getNumberOfCells());
    ASSERT_NE(nullptr, tab(hub, 0));
    EXPECT_TRUE(shown(tab(hub, 0), "selected"));
    EXPECT_FALSE(shown(tab(hub, 1), "selected"));
    EXPECT_TRUE(shown(hub, "m_pXunBaoLayer"));
    EXPECT_FALSE(shown(hub, "m_pXingBuLayer"));
    ASSERT_NE(nullptr, hub->getTabPanel("XunBaoMain"));
    EXPECT_TRUE(hub->getTabPanel("XunBaoMain")->isVisible());

    // The selected tab again: nothing sent (but the probe), nothing redrawn.
    sentHaveArrived();
    const size_t before = _gateway->gameCommands().size();
    RewardBtn* first = tab(hub, 0);
    hub->touchTab(0);
    pumpFor(50);
    sentHaveArrived();
    EXPECT_EQ(before + 1, _gateway->gameCommands().size());
    // The same button object in the cell shows that the selected tab was ignored altogether; a
    // reload could have put another button there.
    EXPECT_EQ(first, tab(hub, 0)) << "the table was not reloaded";
    EXPECT_EQ(0, XunBaoManager::instance()->getYingDiType());

    // The penalty boss: the store's numbers shown in its tab.
    ASSERT_TRUE(deliver(protoTextCommand("newmassive.ResPenaltyList", "copy_id: 1 times: 2 gold: 30")));
    hub->touchTab(2);
    EXPECT_EQ(2, XunBaoManager::instance()->getYingDiType());
    EXPECT_TRUE(shown(hub, "m_pXingBuLayer"));
    EXPECT_FALSE(shown(hub, "m_pXunBaoLayer"));
    EXPECT_TRUE(shown(tab(hub, 2), "selected"));
    auto* boss = dynamic_cast<CampXingBu*>(hub->getTabPanel("CampXingBu"));
    ASSERT_NE(nullptr, boss);
    EXPECT_EQ("2", text(boss, "m_pXingBuTimeLabel"));
    // The hub has to leave both its parent and the manager, so that the next openHub builds a new
    // one instead of returning this one.
    hub->removeFromParent();
    GuiManager::instance()->removePanel("CampPanel");

    // Reopened: the last tab, its numbers redrawn at once.
    XunBaoManager::instance()->setXingBuTimes(5);
    CampPanel* again = openHub();
    ASSERT_NE(nullptr, again);
    ASSERT_NE(hub, again);
    // The selected tab is kept in the store and not in the hub, so it outlives the hub that set
    // it.
    EXPECT_TRUE(shown(again, "m_pXingBuLayer"));
    auto* reopened = dynamic_cast<CampXingBu*>(again->getTabPanel("CampXingBu"));
    ASSERT_NE(nullptr, reopened);
    EXPECT_EQ("5", text(reopened, "m_pXingBuTimeLabel"));
}

TEST_F(CampRoad, LockedTabsShowTheirGreyIconsAndStayClosed) {
    // The locked bun tab uses a fixed icon name from RewardBtn, while the boss tab uses the grey
    // icon of its table row. The frames must be in the cache before the hub is built, as the
    // buttons look them up while drawing.
    engine::SpriteFrame* buns = addFrame(RewardBtn::kLockedBunsIcon);
    engine::SpriteFrame* boss = addFrame("tab_boss_grey.png");
    addFrame("tab_buns.png");
    addFrame("tab_boss.png");
    lockCamp();
    CampPanel* hub = openHub();
    ASSERT_NE(nullptr, hub);
    auto* bunsIcon = dynamic_cast<engine::Sprite*>(tab(hub, 1)->getMember("icon"));
    auto* bossIcon = dynamic_cast<engine::Sprite*>(tab(hub, 2)->getMember("icon"));
    ASSERT_NE(nullptr, bunsIcon);
    ASSERT_NE(nullptr, bossIcon);
    EXPECT_TRUE(bunsIcon->isFrameDisplayed(buns));
    EXPECT_TRUE(bossIcon->isFrameDisplayed(boss)) << "row 3's grey icon";
    EXPECT_FALSE(shown(tab(hub, 1), "redPoint"));
    EXPECT_FALSE(shown(tab(hub, 2), "redPoint"));
    // A touch on a locked tab must change neither the stored tab nor build the tab's panel; both
    // are checked below.
    hub->touchTab(1);
    hub->touchTab(2);
    EXPECT_EQ(0, XunBaoManager::instance()->getYingDiType()) << "locked tabs are not selected";
    EXPECT_EQ(nullptr, hub->getTabPanel("CampChiBaoZi"));

    // Unlocked: red points by the flag and the attempts.
    SceneMainCharacter::destroy();
    gamedata::instance()->setCanEat(true);
    // The two conditions are set opposite to each other: a meal is ready but no attempts are left.
    // Only the bun tab may get its point, so a mix-up of the two would show.
    XunBaoManager::instance()->setXingBuTimes(0);
    hub->updataRewardBtn();
    EXPECT_TRUE(shown(tab(hub, 1), "redPoint"));
    EXPECT_FALSE(shown(tab(hub, 2), "redPoint"));
    // The flag lives in a shared object that CampRoad's own teardown steps do not reset, so the
    // test puts it back.
    gamedata::instance()->setCanEat(false);
}

TEST_F(CampRoad, AnEndedSearchShowsTheRewardsAndAsksForThemOnEachRefresh) {
    // State 2 is a running search, which the hub shows in XunBaoDoing. State 1 below is an ended
    // one, and state 0 in the hunt tests offers places to choose from.
    ASSERT_TRUE(deliver(protoTextCommand("massive.SearchDataInfo", "id: [4, 5] state: 2 colddown: 90")));
    CampPanel* hub = openHub();
    ASSERT_NE(nullptr, hub);
    Panel* doing = hub->getTabPanel("XunBaoDoing");
    ASSERT_NE(nullptr, doing);
    EXPECT_TRUE(doing->isVisible());
    // While the search runs, its rewards must not be asked for.
    EXPECT_EQ(0u, protoCount(massive::ReqSearchRewardInfo()));

    // The end of the search and a log refresh arrive in one delivery. The hub must switch panels
    // and ask for the rewards by the time both are handled.
    ASSERT_TRUE(deliver({protoTextCommand("massive.SearchDataInfo", "id: [4, 5] state: 1"),
                         protoTextCommand("massive.SearchNotify", "ids: [7]")}));
    EXPECT_FALSE(doing->isVisible());
    Panel* reward = hub->getTabPanel("XunBaoRewardGet");
    ASSERT_NE(nullptr, reward);
    EXPECT_TRUE(reward->isVisible());
    EXPECT_EQ(reward, GuiManager::instance()->getPanel("XunBaoRewardGet")) << "registered";
    ASSERT_TRUE(_gateway->waitForProto(massive::ReqSearchRewardInfo().GetTypeName(), 3000));
    ASSERT_TRUE(deliver(protoTextCommand("massive.SearchNotify", "ids: [7, 8]")));
    // The last argument is the number of requests to wait for: the second refresh must cause a
    // second request.
    ASSERT_TRUE(_gateway->waitForProto(massive::ReqSearchRewardInfo().GetTypeName(), 3000, 2));
    EXPECT_EQ(reward, hub->getTabPanel("XunBaoRewardGet")) << "built once";
}

// --- the treasure hunt -------------------------------------------------------------------

class HuntRoad : public CampRoad {
  protected:
    void SetUp() override {
        CampRoad::SetUp();
        // Each place covers one case. Place 41 has a colour and a reward that grows with the
        // level, 42 has a level whose colour is malformed, 43 has only the second reward, and 44
        // has none.
        ZovTest::loadTable(tbx::searching_main(), R"(
            datas { tbxid: 41 place: "red" level: 2 reward1: 903 reward1num: 100 reward1levelnum: 5 timeTxt: "1h" }
            datas { tbxid: 42 place: "two" level: 3 }
            datas { tbxid: 43 place: "three" level: 1 reward2: 904 reward2num: 7 }
            datas { tbxid: 44 place: "four" level: 1 })");
        // The colour row is chosen by the place's level: level 2 gives 255:0:0. Row 3 has two
        // parts instead of three, so a place of level 3 keeps its label white.
        ZovTest::loadTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 txtColour: "0:255:0" } datas { tbxid: 2 txtColour: "255:0:0" }
            datas { tbxid: 3 txtColour: "9:9" })");
        // The placeholders in row 7 are deliberate: they must reach the screen as plain
        // characters.
        ZovTest::loadTable(tbx::searching_txt(), R"(
            datas { tbxid: 7 txt: "found %s %d" } datas { tbxid: 8 txt: "nothing" })");
    }
    // Builds one hunt panel without the hub around it and attaches it to the top layer. The result
    // is null if the name gives no panel of type T.
    template <class T>
    T* build(const char* name) {
        auto* panel = dynamic_cast<T*>(ZovGuiManager::createPanelOnly(name));
        if (panel != nullptr) {
            top()->addChild(panel);
        }
        return panel;
    }
};

TEST_F(HuntRoad, TheMainPanelAsksOnceAndStartsOnlyAnOfferedPlace) {
    // Delivered before the panel is built, so that it finds four places to offer and chooses the
    // first by itself.
    ASSERT_TRUE(deliver(protoTextCommand("massive.SearchDataInfo", "id: [41, 42, 43, 44] state: 0")));
    auto* main = build<XunBaoMain>("XunBaoMain");
    ASSERT_NE(nullptr, main);
    ASSERT_TRUE(_gateway->waitForProto(massive::ReqSearchData().GetTypeName(), 3000));
    // A short pump after the first request gives a wrong second one time to arrive before the
    // count.
    pumpFor(50);
    EXPECT_EQ(1u, protoCount(massive::ReqSearchData()));
    EXPECT_EQ(1, main->getChosen());
    EXPECT_TRUE(shown(main->getCell(0), "m_pChooseLayer"));
    EXPECT_FALSE(shown(main->getCell(1), "m_pChooseLayer"));
    // The place names in their level's colour; two parts leave it.
    auto* red = dynamic_cast<engine::LabelTTF*>(main->getCell(0)->getMember("m_pTitleLabel"));
    auto* two = dynamic_cast<engine::LabelTTF*>(main->getCell(1)->getMember("m_pTitleLabel"));
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, two);
    EXPECT_EQ("red", red->getString());
    EXPECT_EQ("1h", text(main->getCell(0), "m_pTimeLabel"));
    EXPECT_EQ(engine::Color3B(255, 0, 0), red->getColor());
    EXPECT_EQ(engine::Color3B(255, 255, 255), two->getColor());
    // Reward 1: 100 + 5 x the player's level; no reward 2.
    const uint32_t level = SceneMainCharacter::instance()->getUserLevel();
    HeroHeader* reward = main->getCell(0)->getRewardIcon(0);
    ASSERT_NE(nullptr, reward);
    EXPECT_TRUE(reward->isVisible());
    EXPECT_FALSE(main->getCell(0)->getRewardIcon(1)->isVisible());
    EXPECT_TRUE(main->getCell(2)->getRewardIcon(1)->isVisible());
    EXPECT_TRUE(holdsText(reward, std::to_string(100 + 5 * level)));

    // choose and press count places from 1, while getCell counts from 0. Place 3 is therefore cell
    // 2, and its request below carries the id 43.
    main->choose(3);
    EXPECT_TRUE(shown(main->getCell(2), "m_pChooseLayer"));
    EXPECT_FALSE(shown(main->getCell(0), "m_pChooseLayer"));
    main->press(3);
    ASSERT_TRUE(_gateway->waitForProto(massive::StartSearch().GetTypeName(), 3000));
    massive::StartSearch sent;
    const std::vector<Bytes> starts = _gateway->protoMessages("massive.StartSearch");
    ASSERT_EQ(1u, starts.size());
    ASSERT_TRUE(sent.ParseFromString(std::string(starts[0].begin(), starts[0].end())));
    EXPECT_EQ(43u, sent.id());

    // Two places offered: the third starts nothing.
    ASSERT_TRUE(deliver(protoTextCommand("massive.SearchDataInfo", "id: [41, 42] state: 0")));
    // The total must stay at the one request sent before; the pump gives a second one time to show
    // up.
    main->press(3);
    pumpFor(100);
    EXPECT_EQ(1u, protoCount(massive::StartSearch()));
}

TEST_F(HuntRoad, TheClockAndTheLogOfTheRunningSearch) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Hours do not wrap at a day, so 90000
    // seconds read as 25:00:00.
    EXPECT_EQ("01:02:05", XunBaoDoing::clockText(3725));
    EXPECT_EQ("25:00:00", XunBaoDoing::clockText(90000));
    ASSERT_TRUE(deliver(protoTextCommand("massive.SearchDataInfo", "id: [41] state: 2 colddown: 3725")));
    auto* doing = build<XunBaoDoing>("XunBaoDoing");
    ASSERT_NE(nullptr, doing);
    EXPECT_EQ("01:02:05", text(doing, "m_pTimeLabel"));
    step(1.0f);
    step(1.0f);
    // Only a decrease is required, as the exact number of ticks is not the point. The label is
    // then compared with the store's own value, which fails if the panel kept a count of its own.
    const int left = XunBaoManager::instance()->getSearchColdDown();
    EXPECT_LT(left, 3725);
    EXPECT_EQ(XunBaoDoing::clockText(left), text(doing, "m_pTimeLabel"))
        << "the store counts, the panel shows";
    // The list reads the same from both ends, so the first cell shows text 7 whichever end the log
    // starts at.
    ASSERT_TRUE(deliver(protoTextCommand("massive.SearchNotify", "ids: [7, 8, 7, 8, 7]")));
    engine::TableView* table = doing->getTableView();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(5u, table->getNumberOfCells());
    auto* row = dynamic_cast<XunBaoDoingCell*>(table->cellAtIndex(0)->getChildByTag(XunBaoDoing::kRowTag));
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("found %s %d", text(row, "m_pXunBaoStr")) << "table text, never a format";
    // The scroll rule changes between five and six lines. Up to here the offset is left as the
    // reload set it, and the sixth line below moves it to zero.
    const engine::Vec2 kept = table->getContentOffset();
    EXPECT_NE(engine::Vec2(0.0f, 0.0f), kept) << "five lines: where the reload put it";
    ASSERT_TRUE(deliver(protoTextCommand("massive.SearchNotify", "ids: [7, 8, 7, 8, 7, 8]")));
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), table->getContentOffset()) << "six: the end of the list";
}

TEST_F(HuntRoad, RefreshNeedsAMapAndSendsOnceUntilTheAnswer) {
    XunBaoReflash* popup = build<XunBaoReflash>("XunBaoReflash");
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, popup->getEventLockMode());
    // A fresh player owns no treasure map, which is the condition for the refusal that follows.
    EXPECT_EQ("0", text(popup, "m_pOwnCardLabel"));
    popup->press(2);
    EXPECT_EQ(nullptr, popup->getParent()) << "closed";
    // The toast is looked for among all waiting messages, since others may be queued as well. The
    // text tells the player that there are not enough treasure maps.
    bool toasted = false;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        toasted = toasted || info.text == "主公您的藏宝图个数不足";
    }
    EXPECT_TRUE(toasted);
    pumpFor(50);
    EXPECT_EQ(0u, protoCount(massive::RefreshSearch()));
}

TEST_F(HuntRoad, SixteenRewardsShowFifteenIcons) {
    // Sixteen rewards of the same item, numbered 1 to 16, are one more than the panel has icons
    // for. The extra one must be dropped without disturbing the others.
    std::string rewards = "objs { id: 903 num: 1 }";
    for (int i = 2; i <= 16; ++i) {
        rewards += " objs { id: 903 num: " + std::to_string(i) + " }";
    }
    auto* popup = build<XunBaoRewardGet>("XunBaoRewardGet");
    ASSERT_NE(nullptr, popup);
    // The icons exist from the start and are only hidden, so an empty reward list needs no special
    // case.
    for (int i = 0; i < XunBaoRewardGet::kIcons; ++i) {
        ASSERT_NE(nullptr, popup->getIcon(i));
        EXPECT_FALSE(popup->getIcon(i)->isVisible()) << "zero rewards show none";
    }
    ASSERT_TRUE(deliver(protoTextCommand("massive.RetSearchReward", rewards)));
    for (int i = 0; i < XunBaoRewardGet::kIcons; ++i) {
        EXPECT_TRUE(popup->getIcon(i)->isVisible()) << i;
        EXPECT_EQ(903u, popup->getIcon(i)->getItemId());
    }
    popup->press(1);
    ASSERT_TRUE(_gateway->waitForProto(massive::GetSearchReward().GetTypeName(), 3000));
}

// --- the penalty boss ----------------------------------------------------------------------

TEST_F(CampRoad, ThePenaltyListStartsAtTheStageAndTheLastAttemptIsPaid) {
    // The store is filled directly and before the panel is made, because the panel draws from it
    // when it is built.
    XunBaoManager::instance()->setXingBuIndex(3);
    XunBaoManager::instance()->setXingBuTimes(0);
    XunBaoManager::instance()->setXingBuGold(40);
    auto* boss = dynamic_cast<CampXingBu*>(GuiManager::instance()->createPanel("CampXingBu"));
    ASSERT_NE(nullptr, boss);
    top()->addChild(boss);
    EXPECT_EQ("boss3", text(boss, "m_pBossNameLabel"));
    EXPECT_EQ("300～900", text(boss, "m_pRewardLabel"));
    EXPECT_EQ("3000", text(boss, "m_pBoosHpLabel"));
    // The list runs from the current stage to the last row: 5 - 3 + 1 = 3 entries.
    ASSERT_EQ(3u, boss->getTableView()->getNumberOfCells()) << "bosses 3 to 5";
    for (unsigned i = 0; i < 3; ++i) {
        engine::TableViewCell* cell = boss->getTableView()->cellAtIndex(i);
        ASSERT_NE(nullptr, cell) << i;
        auto* head = dynamic_cast<CampXingBuHead*>(cell->getChildByTag(CampXingBu::kHeadTag));
        ASSERT_NE(nullptr, head) << i;
        // Cell i stands for boss 3 + i. Only the current stage, cell 0, is marked and enabled; the
        // later ones are covered by the disabling layer.
        EXPECT_EQ(3 + i, head->rowId());
        EXPECT_EQ(i == 0, shown(head, "m_pChooseSp")) << i;
        EXPECT_EQ(i != 0, shown(head, "m_pDisenableLayer")) << i;
    }
    EXPECT_EQ("third", text(dynamic_cast<CampXingBuHead*>(
                                boss->getTableView()->cellAtIndex(0)->getChildByTag(CampXingBu::kHeadTag)),
                            "m_pMapLevelLabel"));
    // No attempt left: only the pay button; its popup shows the price and
    // sends the start request.
    EXPECT_FALSE(shown(boss, "m_pXingBuBtnNode"));
    EXPECT_TRUE(shown(boss, "m_pXingBuPayBtnNode"));
    // The same button number means two things. Without attempts it only opens the pay popup and
    // sends nothing; with attempts it sends the request at once, as tested further down.
    boss->press(1);
    pumpFor(50);
    EXPECT_EQ(0u, protoCount(newmassive::ReqStartPunish()));
    auto* pay = onTop<CampXingBuPay>();
    ASSERT_NE(nullptr, pay);
    EXPECT_EQ("40", text(pay, "m_pGoldLabel"));
    pay->press(1);
    ASSERT_TRUE(_gateway->waitForProto(newmassive::ReqStartPunish().GetTypeName(), 3000));
    EXPECT_EQ(nullptr, pay->getParent());
    // With attempts: the start button sends it directly.
    XunBaoManager::instance()->setXingBuTimes(1);
    boss->refreshView();
    EXPECT_TRUE(shown(boss, "m_pXingBuBtnNode"));
    EXPECT_FALSE(shown(boss, "m_pXingBuPayBtnNode"));
    boss->press(1);
    // Two in total: one from the pay popup and one from the direct start.
    ASSERT_TRUE(_gateway->waitForProto(newmassive::ReqStartPunish().GetTypeName(), 3000, 2));
    // A stage past the last boss lists none.
    XunBaoManager::instance()->setXingBuIndex(7);
    boss->refreshView();
    EXPECT_EQ(0u, boss->getTableView()->getNumberOfCells());
}

TEST_F(CampRoad, TwoOwnedHeroesStrikeTenTimesAndTheResultIsTheServers) {
    // The team has five slots, but only cards 1001 and 1002 are owned. The empty slot 0 and the
    // unowned cards 9999 and 1003 must be skipped, leaving two heroes.
    ASSERT_TRUE(deliver({loopservers::cardListCommand(60,
                                                      "id=1001 baseid=101 capacity=300\n"
                                                      "id=1002 baseid=102 capacity=400"),
                         loopservers::cardReply("card.TeamInfo",
                                                "data { team_id: 0 card_id: [0, 1001, 9999, 1002, 1003] } "
                                                "chooseteam: 0")}));
    // The strengths are asked from the card store, so the expected damage uses the same figures as
    // the fight and does not depend on how they are worked out.
    const uint32_t first = MonsterCardManager::instance()->getCardById(1001)->getFightingCapacityWithNE();
    const uint32_t second = MonsterCardManager::instance()->getCardById(1002)->getFightingCapacityWithNE();
    ASSERT_TRUE(deliver(protoTextCommand("newmassive.ResPenaltyList", "copy_id: 1 times: 1")));
    // This reply opens the fight show. Its number, 321, differs from the 500 the show itself ends
    // on, so the result panel proves which of the two it uses.
    ASSERT_TRUE(deliver(protoTextCommand("newmassive.ResStartPunish", "ret: true hp: 77 number: 321")));
    auto* show = dynamic_cast<CampXingBuPlay*>(GuiManager::instance()->getPanel("CampXingBuPlay"));
    ASSERT_NE(nullptr, show);
    EXPECT_EQ(2, show->getHeroCount());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, show->getEventLockMode());
    EXPECT_EQ("boss1", text(show, "m_pBossNameLabel"));
    EXPECT_EQ("100", text(show, "m_pRewardLabel"));
    uint32_t damage = 0;
    for (int hit = 1; hit <= 10; ++hit) {
        // Each call is one strike, made directly instead of waiting for the animation.
        show->fightCallBack();
        // The first hero strikes five times, then the second, and the sum stops at the boss's 1000
        // hp. With a first strength of 300 it would go 300, 600, 900, 1000.
        damage = std::min<uint32_t>(1000, damage + (hit <= 5 ? first : second));
        EXPECT_EQ(std::to_string(damage), text(show, "m_pAtkNumLabel")) << hit;
        EXPECT_LE(std::stoi(text(show, "m_pRewardLabel")), 500) << hit;
        // The result panel must be absent after strikes 1 to 9 and present after the tenth.
        EXPECT_EQ(hit < 10, onTop<CampXingBuEnd>() == nullptr) << hit;
    }
    // This needs 5 x (first + second) to reach 1000, so weaker cards in the setup above would
    // break it and the next two checks.
    EXPECT_EQ(1000u, show->getDamage()) << "capped at the boss's hp";
    EXPECT_EQ("500", text(show, "m_pRewardLabel")) << "the maximum at full damage";
    EXPECT_FLOAT_EQ(0.0f, show->getHpPercentage());
    // An eleventh call must change nothing, since the show may still be on stage when its callback
    // fires again.
    show->fightCallBack();
    EXPECT_EQ(10, show->getHitCount()) << "no hit after the last";
    auto* end = onTop<CampXingBuEnd>();
    ASSERT_NE(nullptr, end);
    EXPECT_EQ("321", text(end, "m_pRewardLabel")) << "the server's number";
    // Closing the result also closes the fight show beneath it.
    end->press(1);
    EXPECT_EQ(nullptr, show->getParent());
    EXPECT_EQ(nullptr, end->getParent());
}

TEST(CampXingBuReward, TheShownRewardStaysWithinItsRange) {
    struct Case {
        uint32_t min, max, damage, hp;
        int shown;
    };
    // The reward grows from min to max with damage / hp and is cut to a whole number: 500 of 1000
    // gives 100 + 400 x 0.5 = 300, 999 gives 499.6 and so 499, and 7 x 1 / 3 gives 2. A maximum of
    // 0 below the minimum gives 0, and so does an hp of 0, where there is nothing to divide by.
    const Case cases[] = {
        {100, 500, 0, 1000, 100},
        {100, 500, 500, 1000, 300},
        {100, 500, 1000, 1000, 500},
        {100, 500, 999, 1000, 499},
        {100, 0, 500, 1000, 0},
        {100, 500, 500, 0, 0},
        {0, 7, 1, 3, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, CampXingBuPlay::shownReward(c.min, c.max, c.damage, c.hp))
            << c.min << " " << c.max << " " << c.damage << " " << c.hp;
    }
}

// --- bun eating -------------------------------------------------------------------------------

class BunRoad : public CampRoad {
  protected:
    void SetUp() override {
        CampRoad::SetUp();
        // Windows 11:30-13:00 and 18:00-19:30; a game of 0 min 10 s.
        ZovTest::loadTable(tbx::global_timemain(), R"(
            datas { tbxid: 11 time: "11,30" } datas { tbxid: 12 time: "13,00" }
            datas { tbxid: 13 time: "18,00" } datas { tbxid: 14 time: "19,30" }
            datas { tbxid: 15 time: "1,0,10" })");
        ZovTest::loadTable(tbx::chi_bao_zi_main(), "datas { tbxid: 4 eatNumLow: 40 }");
    }

    // The game must go before the base teardown runs. The pointer has to be null or still valid
    // here, so a test that removes the game itself also clears it.
    void TearDown() override {
        // Off the stage, so that its frame clock stops.
        if (_game != nullptr) {
            _game->removeFromParent();
        }
        CampRoad::TearDown();
    }

    EatBunsLayer* openGame() {
        auto* game = dynamic_cast<EatBunsLayer*>(GuiManager::instance()->createPanel("EatBunsLayer"));
        if (game != nullptr) {
            top()->addChild(game);
            // The 3 is the best count so far. The tap test goes past it with six buns and then
            // expects the best label to follow.
            game->updateLayerInfo(true, 3, 1234);
        }
        _game = game;
        return game;
    }
    // Remembered for teardown only; it holds no reference of its own. Null means no game is open.
    EatBunsLayer* _game = nullptr;
    // Starts and lets the countdown animation end.
    static void start(EatBunsLayer* game) {
        // Button 1 starts the game. Taps count only after the countdown animation, so tests check
        // isPlaying or tap after this call.
        game->press(1);
        step(3.1f);
    }
};

TEST_F(BunRoad, NextWindowFollowsTheServerMinute) {
    struct Case {
        int minute;
        const char* begin;
    };
    // The two starts behave differently at their own minute. At 690, which is 11:30, the first
    // window is still returned, and from 691 on it is the second. At 1080, which is 18:00, the
    // answer is already 11:30 again, as it is for the early morning.
    const Case cases[] = {{11 * 60 + 30, "11:30:00"},
                          {11 * 60 + 31, "18:00:00"},
                          {17 * 60 + 59, "18:00:00"},
                          {18 * 60, "11:30:00"},
                          {3 * 60, "11:30:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.begin, EatBunsLayer::nextWindow(c.minute)[0]) << c.minute;
    }
    // The second element is the window's end. At 12:00 the next window is the evening one, so the
    // end is 19:30.
    EXPECT_EQ("19:30:00", EatBunsLayer::nextWindow(12 * 60)[1]);
}

TEST_F(BunRoad, FastTapsSpeedTheAnimationsAndAPauseShowsTheHint) {
    EatBunsLayer* game = openGame();
    ASSERT_NE(nullptr, game);
    EXPECT_EQ("11:30 - 13:00", text(game, "m_pFristTimeLabel"));
    EXPECT_EQ("18:00 - 19:30", text(game, "m_pSecondTimeLabel"));
    EXPECT_EQ("10", text(game, "m_pUserLeftTimeLabel"));
    // A tap before the start must not count; the total of 6 further down would otherwise be 7.
    game->ExtSpriteTouchBegin(0);
    EXPECT_EQ(0, game->getEaten()) << "not running yet";
    start(game);
    ASSERT_TRUE(game->isPlaying());
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    game->ExtSpriteTouchBegin(0);
    // There is no earlier tap to measure a gap from, so the speed is the normal one.
    EXPECT_FLOAT_EQ(1.0f, game->getTapSpeed()) << "the first tap";
    struct Case {
        float gap;
        float speed;
    };
    // The speed depends on the gap since the previous tap: 0.05 and 0.09 s give 5, 0.15 s gives
    // 2.5, 0.25 s gives 1.5 and 0.35 s gives 1. The last case jumps from 1 back to 5, which shows
    // that only the latest gap matters.
    for (const Case& c :
         {Case{0.05f, 5.0f}, Case{0.15f, 2.5f}, Case{0.25f, 1.5f}, Case{0.35f, 1.0f}, Case{0.09f, 5.0f}}) {
        // Real seconds, whatever the scale the game's taps set.
        step(c.gap);
        game->ExtSpriteTouchBegin(1);
        EXPECT_FLOAT_EQ(c.speed, game->getTapSpeed()) << c.gap;
        // The speed is applied through the shared scheduler and not on the game's own nodes, which
        // is why teardown has to reset it.
        EXPECT_FLOAT_EQ(c.speed, scheduler->getTimeScale()) << c.gap;
    }
    // One first tap and five timed ones; taps on sprite 0 and sprite 1 count alike.
    EXPECT_EQ(6, game->getEaten());
    EXPECT_EQ("6", text(game, "userMaxEatLabel")) << "the best count follows once passed";
    ASSERT_NE(nullptr, game->getHint());
    EXPECT_FALSE(game->getHint()->isVisible());
    // No tap over a whole second: the hint; the next tap hides it.
    for (int i = 0; i < 25; ++i) {
        step(0.1f);
    }
    EXPECT_TRUE(game->getHint()->isVisible());
    game->ExtSpriteTouchBegin(0);
    EXPECT_FALSE(game->getHint()->isVisible());
}

TEST_F(BunRoad, AFrameDropTakesItsSecondsAtOnceAndTheEndReportsOnce) {
    EatBunsLayer* game = openGame();
    ASSERT_NE(nullptr, game);
    start(game);
    // Four buns, eaten slowly; the report at the end must carry exactly this number.
    for (int i = 0; i < 4; ++i) {
        game->ExtSpriteTouchBegin(0);
        step(0.4f);
    }
    // The seconds left are read here and not worked out, so the check does not depend on how the
    // taps above fell within a second.
    const int left = game->getSecondsLeft();
    step(3.0f);
    EXPECT_EQ(left - 3, game->getSecondsLeft()) << "three seconds at once";
    // Far more than is left in a ten-second game: the count must stop at 0 and the game must end
    // within this one frame.
    step(30.0f);
    EXPECT_EQ(0, game->getSecondsLeft()) << "never below 0";
    EXPECT_EQ("0", text(game, "m_pUserLeftTimeLabel"));
    EXPECT_FALSE(game->isPlaying());
    EXPECT_TRUE(shown(game, "m_pCloseBtn"));
    // The end of the game gives the scheduler its normal speed back, without waiting for the panel
    // to close.
    EXPECT_FLOAT_EQ(1.0f, engine::Director::getInstance()->getScheduler()->getTimeScale());
    step(1.5f);
    ASSERT_TRUE(_gateway->waitForCommand(2173, 3000));
    // A second end in the same game reports nothing more.
    game->completedAnimationSequenceNamed(nullptr, "timeend", false, false);
    pumpFor(100);
    ASSERT_EQ(1u, commandCount(2173));
    for (const loopservers::Received& r : _gateway->gameCommands()) {
        if (loopservers::commandId(r.body) == 2173) {
            ASSERT_GE(r.body.size(), 14u);
            // The number follows the ten-byte header as four bytes, lowest first, so 4 buns arrive
            // as 4, 0, 0, 0.
            const uint32_t eaten =
                static_cast<uint32_t>(r.body[10]) | static_cast<uint32_t>(r.body[11]) << 8 |
                static_cast<uint32_t>(r.body[12]) << 16 | static_cast<uint32_t>(r.body[13]) << 24;
            EXPECT_EQ(4u, eaten) << "the buns eaten";
        }
    }
}

TEST_F(BunRoad, AMealStateWithTheHubClosedLeavesTheFlag) {
    gamedata::instance()->setCanEat(false);
    ASSERT_TRUE(deliver(loopservers::commandBody(2171, 19)));
    Bytes open = loopservers::commandBody(2171, 19);
    // Byte 10 is the first one after the header and carries whether a meal can be eaten.
    open[10] = 1;
    ASSERT_TRUE(deliver(open));
    EXPECT_FALSE(gamedata::instance()->getCanEat());
    ASSERT_NE(nullptr, openHub());
    // The very same bytes as before. Only the open hub makes the difference, so it is the hub that
    // passes the state on to the flag.
    ASSERT_TRUE(deliver(open));
    EXPECT_TRUE(gamedata::instance()->getCanEat());
    gamedata::instance()->setCanEat(false);
}

TEST_F(BunRoad, TheResultsShareButtonFollowsTheShareAndTheReview) {
    struct Services : MainTest::AllMainServices {
        // Both answers are plain fields, so the test can change them between panels without
        // installing the services again.
        bool isReview() override { return review; }
        int loginPlatform() override { return platform; }
        bool review = false;
        int platform = 0;
    };
    Services services;
    // The current services are saved before they are replaced, so that they can be put back at the
    // end.
    const MainTest::SavedMainServices before = MainTest::saveMainServices();
    MainTest::installMainServices(&services);
    auto* result = ZovGuiManager::createPanelOnly<EatBunsGetLayer>();
    ASSERT_NE(nullptr, result);
    // The panel is never added to a parent, so the test holds its own reference for as long as it
    // looks at it. The release further down balances this.
    result->retain();
    result->initView(30, true, 12, 5);
    EXPECT_EQ("总共获得30点体力", text(result, "m_pTextLabel"));
    // The last argument of initView is in hundredths of a percent: 5 is shown as 0.05%.
    EXPECT_EQ("0.05%", text(result, "m_pBeyondCity"));
    EXPECT_TRUE(shown(result, "m_pShareNode"));
    EXPECT_FALSE(shown(result, "m_pOkBtnNode"));
    auto* share = dynamic_cast<engine::ControlButton*>(result->getMember("m_pShareBtn"));
    ASSERT_NE(nullptr, share);
    EXPECT_TRUE(share->isEnabled());
    // Posted by hand in place of a real share. The button goes off afterwards, so one result
    // cannot be shared twice from this panel.
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    EXPECT_FALSE(share->isEnabled());
    result->release();

    // In review, or logged in through platform 3: only OK.
    for (const auto& [review, platform] : {std::pair{true, 0}, std::pair{false, 3}}) {
        // Set before the panel is created. No initView follows, so the choice of buttons is made
        // while the panel is being built.
        services.review = review;
        services.platform = platform;
        auto* quiet = ZovGuiManager::createPanelOnly<EatBunsGetLayer>();
        ASSERT_NE(nullptr, quiet);
        EXPECT_FALSE(shown(quiet, "m_pShareNode")) << platform;
        EXPECT_TRUE(shown(quiet, "m_pOkBtnNode")) << platform;
    }
    // The installed services are a local object of this test, so they must be replaced before it
    // goes out of scope.
    before.restore();
}

// The game's close button returns to the task panel's tab it came from, or
// to the home city.
struct TaskTabs : TaskPanel {
    // Records the tab instead of switching to it, so the test sees only which tab was asked for.
    void click(int index) override { clicks().push_back(index); }
    // The list is shared by all instances, because the panel is built by the host and the test has
    // no pointer to it. It also outlives them, so it must be cleared before each use.
    static std::vector<int>& clicks() {
        static std::vector<int> all;
        return all;
    }
};

class BunClose : public BunRoad {
  protected:
    // Adds the recording task panel to the usual recording main panels, so that the host builds
    // TaskTabs wherever the name TaskPanel is asked for.
    static void addRecordings(ui::PanelMakers& makers) {
        MainTest::addMainRecordings(makers);
        ZovTest::addRecording<TaskTabs>(makers);
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }
    // The panel type and the click list are shared state that BunRoad knows nothing about, so they
    // are reset here, before its own teardown.
    void TearDown() override {
        TaskManager::instance()->setPanelType(0);
        TaskTabs::clicks().clear();
        static const char* const kPanels[] = {"TaskPanel", "GameMainUi"};
        removePanels(kPanels);
        BunRoad::TearDown();
    }
};

TEST_F(BunClose, ClosingReturnsToTheTaskTabOrTheCity) {
    TaskManager::instance()->setPanelType(2);  // the task panel showed its daily missions
    // Both ways of closing run with the panel type still at 2, so in the second pass the origin
    // flag alone decides that no task tab is clicked.
    for (const bool fromTask : {true, false}) {
        auto* frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, frame);
        // The frame may still host a panel, as it does in the second pass. That host is taken out
        // before the new one goes in.
        if (PanelMultiplex* old = frame->getMainPanel()) {
            old->removeFromParent();
        }
        static const char* const kHosted[] = {"TaskPanel"};
        // The manager must not keep the previous task panel, so that each pass starts with one of
        // its own.
        removePanels(kHosted);
        PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800),
                                                      std::vector<std::string>{"TaskPanel"});
        ASSERT_NE(nullptr, host);
        frame->setMainPanel(host);
        frame->addChild(host);
        // Cleared only after the host is in place, so that nothing recorded during setup is taken
        // for an effect of the close button.
        frame->switches.clear();
        frame->wholeScreens.clear();
        TaskTabs::clicks().clear();
        EatBunsLayer* game = openGame();
        ASSERT_NE(nullptr, game);
        game->setFromTask(fromTask);
        // Button 2 closes the game; where it leads depends on the flag set just before.
        game->press(2);
        if (fromTask) {
            ASSERT_FALSE(frame->switches.empty());
            EXPECT_EQ(std::make_pair(std::string("TaskPanel"), false), frame->switches.back());
            EXPECT_EQ(std::vector<bool>{false}, frame->wholeScreens);
            // The stored panel type counts from 1 and the tabs from 0, so type 2 means a click on
            // tab 1.
            EXPECT_EQ(std::vector<int>{1}, TaskTabs::clicks()) << "the tab it came from";
        } else {
            ASSERT_FALSE(frame->switches.empty());
            EXPECT_EQ(std::make_pair(std::string("GameCity"), true), frame->switches.back());
            EXPECT_TRUE(TaskTabs::clicks().empty());
        }
        // The game is removed here because the next pass opens another one. The pointer is cleared
        // with it, so that teardown does not use a game that is already gone.
        game->removeFromParent();
        _game = nullptr;
    }
}

}  // namespace
