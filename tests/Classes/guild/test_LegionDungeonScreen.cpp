// The guild-dungeon screen, its rows and the stage entry popup over loopback
// TCP, on the layouts of assets/layout/ and an injected server clock: the
// guild main screen's dungeon button and what the screen sends, byte for
// byte, as the instance list arrives and rows are touched; the stage map's
// percentages and markers and its stage taps; the rows' countdown and end
// states; the popup's lock countdown, its heads and rewards, its challenge
// request and the join replies' toasts.
#include <google/protobuf/stubs/logging.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ArmyMainUi.h"
#include "EnterBattleTipsHero.h"
#include "GameTime.h"
#include "GuildFB_main.pb.h"
#include "GuildFB_settings.pb.h"
#include "GuildPanelFixture.h"
#include "HeroHeader.h"
#include "LegionBattleCell.h"
#include "LegionBattleEnterLayer.h"
#include "LegionBattleLayer.h"
#include "LegionTreaEnterLayer.h"
#include "LegionTreasureFindLayer.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/TableView.h"
#include "itemlistdata.pb.h"
#include "mapdata.pb.h"
#include "union_fb.pb.h"

namespace {

using loopservers::guildReply;

// The full protobuf type names, such as "union_fb.union_copy", by which the tests pick out the
// requests that the loopback server received.
const std::string kCopy = union_fb::union_copy().GetTypeName();
const std::string kSign = union_fb::union_copy_sign().GetTypeName();
const std::string kShare = union_fb::union_copy_share_list().GetTypeName();
const std::string kJoin = union_fb::union_join_copy().GetTypeName();

// The injected clock, in milliseconds: the time of day when a test starts
// (the session's heartbeat reads it too), moved by the tests only.
uint64_t g_ms = 0;
uint64_t g_now = 0;  // its server second at the start

// The expected sign-up request for an instance. Comparing serialized bytes also catches a field
// that was set without need.
std::string signBytes(uint64_t id) {
    union_fb::union_copy_sign m;
    m.set_id(id);
    return m.SerializeAsString();
}

class LegionDungeonTest : public GuildPanelTest {
  protected:
    // Freezes the clock first, then loads the tables, and drops the store last. g_ms is read
    // before the lambda takes over and g_now after it, so both describe the same moment and a test
    // can state times relative to g_now.
    void SetUp() override {
        GuildPanelTest::SetUp();
        GameTime::setClock(nullptr);
        g_ms = GameTime::localClock();
        GameTime::setClock([] { return g_ms; });
        g_now = GameTime::instance()->GetServerMSTime() / 1000;
        // A null handler discards protobuf's log output while the table texts are parsed. The
        // earlier handler is put back once the last table is loaded.
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        std::string stages;
        // Builds "201,1;202,2;...;209,9", so dungeon 1 has nine stages, matching the nine stage
        // nodes of the map.
        for (int i = 1; i <= 9; ++i) {
            stages += (i > 1 ? ";" : "") + std::to_string(200 + i) + "," + std::to_string(i);
        }
        // Dungeon 1 is the stage dungeon and dungeon 2 the treasure hunt. The hunt lists stage 211
        // before 210, so taking the first stage by id gives a different answer from taking the
        // first one written.
        ZovTest::loadWholeTable(
            tbx::GuildFB_main(),
            "datas { tbxid: 1 id: 1 name: '黄巾之乱' type: 1 art: 'fb1.png' time: 60 level: '" + stages +
                "' }"
                "datas { tbxid: 2 id: 2 name: '藏宝洞' type: 2 art: 'fb2.png' artUI: 'trea.png' "
                "time: 60 level: '211,2;210,1' RewardPersonNum: 5 suggestFightPoint: 7777 }");
        // Row 4 holds the stage lock in seconds: a stage entered 30 seconds ago is locked for
        // another 270. Rows 11 to 19 name the pictures stage1.png to stage9.png.
        std::string settings = "datas { tbxid: 4 id: 4 name: 'lock' value: 300 }";
        for (int i = 11; i <= 19; ++i) {
            settings += "datas { tbxid: " + std::to_string(i) + " id: " + std::to_string(i) +
                        " name: 'stage" + std::to_string(i - 10) + ".png' }";
        }
        ZovTest::loadWholeTable(tbx::GuildFB_settings(), settings);
        // The rows cover the shapes that the id lists can take: more enemies than the four heads
        // shown, fewer than four, a list with entries that aren't whole numbers, a JSON object
        // instead of a list, and text that isn't JSON.
        ZovTest::loadWholeTable(
            tbx::mapdata(),
            "datas { tbxid: 201 id: 201 name: '颍川之战' suggestFightPiont: 5000 "
            "enemyInfo: '[101, 102, 103, 104, 105, 106]' rewardInfo: '[901, 902, 903, 904]' }"
            "datas { tbxid: 202 id: 202 name: '广宗之围' enemyInfo: '[107, 108]' "
            "rewardInfo: '{\"a\": 1}' }"
            "datas { tbxid: 203 id: 203 name: '曲阳之战' enemyInfo: '[1, \"x\", 2.5, 3]' }"
            "datas { tbxid: 210 id: 210 name: '宝藏' enemyInfo: '[11, 12, 13, 14, 15, 16]' "
            "rewardInfo: '[501, 502, 503]' }"
            "datas { tbxid: 211 id: 211 name: '宝藏二' enemyInfo: '[17, 18]' rewardInfo: 'none' }");
        std::string items;
        // Items 901 to 904 get the levels 3, 5, 1 and 5: two equal levels and no sorted order, so
        // the tests can tell sorting from keeping the table's order.
        const int levels[] = {3, 5, 1, 5};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(901 + i);
            items += "datas { tbxid: " + n + " item_id: " + n + " id: " + n +
                     " name: 'i' type: 1 level: " + std::to_string(levels[i]) + " }";
        }
        // Items 501 to 503, the treasure hunt's rewards, again with a tie at the top.
        const int treasureLevels[] = {3, 5, 5};
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(501 + i);
            items += "datas { tbxid: " + n + " item_id: " + n + " id: " + n +
                     " name: 'i' type: 1 level: " + std::to_string(treasureLevels[i]) + " }";
        }
        ZovTest::loadWholeTable(tbx::itemlistdata(), items);
        google::protobuf::SetLogHandler(previous);
        LegionData::destroy();  // built again on these dungeons
    }
    // Panels leave the scene before they are removed by name, popups ahead of the screens they
    // were opened from. The clock returns to its default so that later tests don't run on the
    // frozen time.
    void TearDown() override {
        for (const char* name : {"LegionTreaEnterLayer", "LegionTreasureFindLayer", "LegionBattleEnterLayer",
                                 "LegionBattleLayer", "ArmyMainUi"}) {
            if (Panel* panel = GuiManager::instance()->getPanel(name)) {
                panel->removeFromParent();
            }
        }
        removePanels({"LegionTreaEnterLayer", "LegionTreasureFindLayer", "LegionBattleEnterLayer",
                      "LegionBattleLayer", "ArmyMainUi"});
        GameTime::setClock(nullptr);
        GuildPanelTest::TearDown();
    }

    // The screen opened as the dungeon button opens it, entered.
    LegionBattleLayer* openScreen() {
        // With the flag raised, the first list delivered afterwards rebuilds the store instead of
        // merging into what is there.
        getLegionData()->setResetCopy(true);
        LegionBattleLayer* layer = LegionBattleLayer::showLegionBattleLayer();
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    // The text is in protobuf text format. A failed ASSERT leaves this helper only, and the
    // calling test goes on.
    void deliverCopies(const std::string& text) {
        ASSERT_TRUE(deliver(guildReply("union_fb.union_copy", text)));
    }
    // An instance text: id, dungeon, created `ago` seconds before the clock,
    // its level infos "level:percent:state:enter" and extra fields.
    static std::string instance(uint64_t id, int copy, int64_t ago, const std::string& extra = "") {
        return "infos { id: " + std::to_string(id) + " copy_id: " + std::to_string(copy) +
               " create_time: " + std::to_string(static_cast<int64_t>(g_now) - ago) + " " + extra + " } ";
    }
    // State 1 together with an enter time describes a stage that someone is fighting in. The popup
    // works out its lock from the two.
    static std::string level(int id, int percent, int state = 0, int64_t enter = 0) {
        return "level_infos { level_id: " + std::to_string(id) +
               " finish_percent: " + std::to_string(percent) + " state: " + std::to_string(state) +
               " enter_time: " + std::to_string(enter) + " } ";
    }

    // The row is a child of the table's own cell, found by tag. The result is null when the table
    // has no cell at that index or the cell holds no row.
    static LegionBattleCell* row(LegionBattleLayer* layer, unsigned i) {
        engine::TableViewCell* cell = layer->getTableView()->cellAtIndex(i);
        return cell != nullptr
                   ? dynamic_cast<LegionBattleCell*>(cell->getChildByTag(LegionBattleLayer::kCellTag))
                   : nullptr;
    }
    // Calls the table's touch handler directly, so a test depends on neither touch positions nor
    // scrolling.
    static void touch(LegionBattleLayer* layer, unsigned i) {
        engine::TableViewCell* cell = layer->getTableView()->cellAtIndex(i);
        ASSERT_NE(cell, nullptr);
        layer->tableCellTouched(layer->getTableView(), cell);
    }
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }
    // A missing node counts as hidden.
    static bool visible(engine::Node* node) { return node != nullptr && node->isVisible(); }
    // Stage nodes are children of the map node and carry their number, 1 to 9, as the tag.
    static engine::Node* stage(LegionBattleLayer* layer, int n) {
        engine::Node* map = layer->getMember("battleMapNode");
        return map != nullptr ? map->getChildByTag(n) : nullptr;
    }
    // Keeps the waiting messages of type Notify4, the type used for picture frames that aren't
    // loaded. Tests read these names to learn which pictures the screen asked for.
    static std::vector<std::string> frameToasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            if (m.type == notifymanager::Notify4) {
                out.push_back(m.text);
            }
        }
        return out;
    }
    // Looked up on each call, so the result is null once no such panel exists and is the new popup
    // after a reopening.
    LegionBattleEnterLayer* popup() { return ZovGuiManager::getPanel<LegionBattleEnterLayer>(); }
};

TEST_F(LegionDungeonTest, TheDungeonButtonAsksForTheInstancesAndTheReplyFillsTheRowsAndSignsUp) {
    auto* main = dynamic_cast<ArmyMainUi*>(ZovGuiManager::registry()->createPanel("ArmyMainUi", true));
    ASSERT_NE(main, nullptr);
    engine::Director::getInstance()->getRunningScene()->addChild(main);
    ASSERT_TRUE(press(main, 3)) << "the dungeon button";
    auto* layer = ZovGuiManager::getPanel<LegionBattleLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(nth(kCopy, 1), "") << "an empty instance request";
    EXPECT_TRUE(visible(layer->getMember("loadDataTip")));

    // Progress is the mean over the stages that were sent, not over the dungeon's nine: one stage
    // at 100 is enough for instance 7002 to count as cleared.
    deliverCopies(instance(7001, 1, 60, level(201, 40)) + instance(7002, 1, 60, level(201, 100)));
    engine::TableView* table = layer->getTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(layer->numberOfCellsInTableView(table), 2u);
    EXPECT_EQ(layer->cellSizeForTable(table).width, 546.0f);
    EXPECT_EQ(layer->cellSizeForTable(table).height, 140.0f);
    EXPECT_FALSE(visible(layer->getMember("loadDataTip")));
    EXPECT_TRUE(visible(layer->getMember("battleMapNode"))) << "instance 0 shown";
    EXPECT_EQ(text(layer->getMember("mapNameLabel")), "黄巾之乱");
    EXPECT_EQ(nth(kSign, 1), signBytes(7001)) << "instance 0 is at 40 %";
    ASSERT_NE(row(layer, 0), nullptr);
    EXPECT_TRUE(visible(row(layer, 0)->getMember("selectedTip")));
    EXPECT_FALSE(visible(row(layer, 1)->getMember("selectedTip")));

    // The cleared row asks for its loot distribution instead.
    touch(layer, 1);
    // The loot request carries both the instance and the dungeon id, while the sign-up carries the
    // instance id alone.
    union_fb::union_copy_share_list share;
    share.set_id(7002);
    share.set_copy_id(1);
    EXPECT_EQ(nth(kShare, 1), share.SerializeAsString());
    EXPECT_EQ(layer->getSelectedInstanceId(), 7002u);
    EXPECT_TRUE(visible(row(layer, 1)->getMember("selectedTip")));
    touch(layer, 0);
    // Going back to an uncleared row sends a second sign-up for it, and the loot request count
    // stays at one.
    EXPECT_EQ(nth(kSign, 2), signBytes(7001));
    EXPECT_EQ(received(kShare).size(), 1u);
}

TEST_F(LegionDungeonTest, NoInstanceShowsTheEmptyTipAndSendsOnlyTheListRequest) {
    LegionBattleLayer* layer = openScreen();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(nth(kCopy, 1), "");
    // An empty text is a real reply with no instances in it. The empty tip comes from this reply,
    // and with no instance to select neither a sign-up nor a loot request may follow.
    deliverCopies("");
    EXPECT_EQ(text(layer->getMember("mapNameLabel")), "尚无副本");
    EXPECT_TRUE(visible(layer->getMember("noMapListTip")));
    EXPECT_FALSE(visible(layer->getMember("MapListBkg")));
    EXPECT_FALSE(visible(layer->getMember("battleMapNode")));
    EXPECT_TRUE(received(kSign).empty());
    EXPECT_TRUE(received(kShare).empty());
}

TEST_F(LegionDungeonTest, TheStageMapShowsTheLevelsInOrderAndOpensTheEntryForAStage) {
    LegionBattleLayer* layer = openScreen();
    ASSERT_NE(layer, nullptr);
    // Level infos out of order: the map reads them by level id.
    deliverCopies(instance(7001, 1, 60, level(202, 40) + level(201, 100)));
    EXPECT_EQ(text(stage(layer, 1)->getChildByTag(LegionBattleLayer::kStageLabelTag)), "100%");
    EXPECT_EQ(text(stage(layer, 2)->getChildByTag(LegionBattleLayer::kStageLabelTag)), "40%");
    EXPECT_EQ(text(stage(layer, 3)->getChildByTag(LegionBattleLayer::kStageLabelTag)), "0%")
        << "the layout's";
    // Stage 1 is cleared and stages 3 to 9 were not sent, which leaves stage 2 with its 40 % as
    // the one to mark.
    std::vector<int> marked;
    for (int n = 1; n <= 9; ++n) {
        if (stage(layer, n)->getChildByTag(LegionBattleLayer::kMarkerTag) != nullptr) {
            marked.push_back(n);
        }
    }
    EXPECT_EQ(marked, std::vector<int>{2});
    // A redraw replaces the marker rather than adding one; the stage icons'
    // frames are not loaded, so each name is toasted (the toasts keep the
    // last three).
    clearToasts();
    // Index 0 is the instance already shown, so the map is drawn a second time over its own nodes.
    layer->updateBattle(0);
    size_t markers = 0;
    for (engine::Node* child : stage(layer, 2)->getChildren()) {
        markers += child->getTag() == LegionBattleLayer::kMarkerTag ? 1 : 0;
    }
    EXPECT_EQ(markers, 1u);
    EXPECT_EQ(frameToasts(), (std::vector<std::string>{"stage7.png", "stage8.png", "stage9.png"}));

    // Stage 10 is past the dungeon's nine: nothing.
    engine::Node* tenth = engine::Node::create();
    tenth->setTag(10);
    layer->mapClickCall(tenth, 0);
    EXPECT_EQ(popup(), nullptr);
    ASSERT_TRUE(press(stage(layer, 3), 3));
    ASSERT_NE(popup(), nullptr);
    // Stage numbers pick the level ids in ascending order: 201, 202, then 203 for number 3.
    EXPECT_EQ(popup()->getLevelId(), 203) << "the third stage key";
    EXPECT_EQ(text(popup()->getMember("BattleNameLabel")), "曲阳之战");
}

TEST_F(LegionDungeonTest, ATreasureHuntShowsItsMapPicture) {
    LegionBattleLayer* layer = openScreen();
    ASSERT_NE(layer, nullptr);
    deliverCopies(instance(7003, 2, 60));
    EXPECT_TRUE(visible(layer->getMember("TreaBattleBkg")));
    EXPECT_FALSE(visible(layer->getMember("battleMapNode")));
    EXPECT_EQ(text(layer->getMember("mapNameLabel")), "藏宝洞");
    // The picture's frame isn't loaded here, so the toast that names it is the proof that the
    // screen asked for it.
    const std::vector<std::string> missing = frameToasts();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "trea.png"), missing.end()) << "artUI asked for";
}

TEST_F(LegionDungeonTest, TheRowsCountDownAndShowTheirEndStates) {
    // `shown` and `hidden` hold member names of the row. A member in neither list is not checked
    // for that case.
    struct Case {
        const char* name;
        int copy;
        int64_t ago;  // seconds since creation; the dungeons run 3600 s
        std::string extra;
        const char* clock;  // "" for no countdown
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    };
    // The clocks follow from 3600 - ago: 3725 seconds are 1 h, 2 min and 5 s, and 3540 seconds are
    // 59 min. In the last case the subtraction makes the creation time exactly 4000000000,
    // whatever the clock says. The time left then exceeds 2147483647 and is held there, which
    // reads as 596523 h, 14 min and 7 s.
    const std::vector<Case> cases = {
        {"3725 s left",
         1,
         3600 - 3725,
         level(201, 40),
         "01:02:05",
         {"lastTimeLabel", "completeProcent"},
         {"passNodeFailTip", "passNodeSucTip", "awardTipNode"}},
        {"cleared with time left",
         1,
         60,
         level(201, 100) + "items { baseid: 901 num: 1 } items { baseid: 902 num: 4 }",
         "",
         {"passNodeFailTip", "awardTipNode"},
         {"lastTimeLabel", "passNodeSucTip", "completeProcent"}},
        {"time over, a stage dungeon",
         1,
         4000,
         level(201, 40),
         "",
         {"passNodeSucTip"},
         {"passNodeFailTip", "lastTimeLabel", "awardTipNode"}},
        {"time over, a treasure hunt",
         2,
         4000,
         "",
         "",
         {"passNodeFailTip"},
         {"passNodeSucTip", "joinNumLabel"}},
        {"signed up, a treasure hunt",
         2,
         60,
         "is_applied: true applied_num: 3",
         "00:59:00",
         {"joinFightTip", "joinNumLabel", "joinNumTarLabel"},
         {"completeProcent"}},
        // Made far ahead of the clock: the time left is held to the int range
        // rather than wrapping to a past time.
        {"created far ahead",
         1,
         static_cast<int64_t>(g_now) - 4000000000LL,
         level(201, 40),
         "596523:14:07",
         {"lastTimeLabel"},
         {"passNodeSucTip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store and a new screen per case: otherwise instance 7001 of the previous case
        // could be merged with this one.
        LegionData::destroy();
        LegionBattleLayer* layer = openScreen();
        ASSERT_NE(layer, nullptr);
        deliverCopies(instance(7001, c.copy, c.ago, c.extra));
        LegionBattleCell* cell = row(layer, 0);
        ASSERT_NE(cell, nullptr);
        if (*c.clock != '\0') {
            EXPECT_EQ(text(cell->getMember("lastTimeLabel")), c.clock);
        }
        for (const char* name : c.shown) {
            EXPECT_TRUE(visible(cell->getMember(name))) << name;
        }
        for (const char* name : c.hidden) {
            EXPECT_FALSE(visible(cell->getMember(name))) << name;
        }
        if (c.copy == 1 && c.extra.find("items") != std::string::npos) {
            // The label counts item records and not pieces: the nums 1 and 4 would add up to 5,
            // but the text says 2.
            EXPECT_EQ(text(cell->getMember("awardLabel")), "2件通关战利品");
        }
        if (c.copy == 2) {
            // The target number comes from the dungeon's RewardPersonNum, not from the instance.
            EXPECT_EQ(text(cell->getMember("joinNumTarLabel")), "5");
        }
        layer->removeFromParent();
        removePanels({"LegionBattleLayer"});
        // The screen is taken out of the scene, the panel list and the queue, so the next
        // openScreen() starts without it.
        GuiManager::instance()->clearPanelQueue();
    }
    // The arguments are the creation second, the running time in minutes and the current second.
    // The first call would give more than a 32-bit integer can hold and the second far less, about
    // -2^40, and each stays at its limit instead of wrapping.
    EXPECT_EQ(LegionBattleCell::secondsLeft(4000000000u, 60, g_now), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(LegionBattleCell::secondsLeft(0, 0, UINT64_C(1) << 40), std::numeric_limits<int32_t>::min());
}

TEST_F(LegionDungeonTest, ARowCountsDownEachSecondAndTurnsFinishedWhenTimeRunsOut) {
    LegionBattleLayer* layer = openScreen();
    ASSERT_NE(layer, nullptr);
    // Created 125 seconds ahead of the clock, which leaves 3725 seconds.
    deliverCopies(instance(7001, 1, 3600 - 3725, level(201, 40)));
    LegionBattleCell* cell = row(layer, 0);
    ASSERT_NE(cell, nullptr);
    advance(1.0f);  // the clock has not moved: one second off
    EXPECT_EQ(text(cell->getMember("lastTimeLabel")), "01:02:04");
    g_ms += 3000 * 1000;                     // the server clock moved on: worked out again
    GameTime::instance()->clearHeartbeat();  // no answer was missed meanwhile
    advance(1.0f);
    // The value comes from the clock again: 3725 - 3000 = 725 seconds, or 12:05. The second
    // counted off by the earlier tick is not subtracted on top.
    EXPECT_EQ(text(cell->getMember("lastTimeLabel")), "00:12:05");

    // Uses up exactly the remaining 725 seconds, so the next tick lands on 0 and not below it.
    g_ms += 725 * 1000;
    GameTime::instance()->clearHeartbeat();
    advance(1.0f);
    EXPECT_EQ(cell->getRemainSeconds(), 0);
    EXPECT_FALSE(cell->isFinished()) << "marked on the next tick";
    advance(1.0f);
    EXPECT_TRUE(cell->isFinished());
    EXPECT_TRUE(visible(cell->getMember("passNodeSucTip")));
    EXPECT_FALSE(visible(cell->getMember("lastTimeLabel")));
}

TEST_F(LegionDungeonTest, TheEntryPopupCountsTheLockDownAndRefillsOnceItRanOut) {
    LegionBattleLayer* layer = openScreen();
    ASSERT_NE(layer, nullptr);
    // With the 300-second lock, stage 201 has 300 - 30 = 270 seconds left, shown as 04:30. Stage
    // 202 was entered 1000 seconds ago, so its lock ended long before and must read 0 instead of a
    // negative number. Stage 203 is already cleared.
    deliverCopies(instance(7001, 1, 60,
                           "trigger_name: '苏清' left_join_time: 2 " + level(201, 30, 1, g_now - 30) +
                               level(202, 10, 1, g_now - 1000) + level(203, 100, 2)));
    ASSERT_NE(LegionBattleEnterLayer::showLegionBattleEnterLayer(201, 1, 7001), nullptr);
    LegionBattleEnterLayer* entry = popup();
    EXPECT_EQ(entry->getRemainSeconds(), 270);
    EXPECT_EQ(text(entry->getMember("otherFightTip")), "他人正在挑战此关卡（04:30）");
    EXPECT_TRUE(visible(entry->getMember("otherFightTip")));
    EXPECT_FALSE(visible(entry->getMember("canFightTip")));
    EXPECT_EQ(text(entry->getMember("OpenNameLabel")), "苏清");
    EXPECT_EQ(text(entry->getMember("completePrecent")), "30%");
    EXPECT_EQ(text(entry->getMember("canFightNum")), "2");
    EXPECT_EQ(text(entry->getMember("enemyFightLabel")), "5000");
    // The clock stands still, so the popup itself takes one second off per tick.
    advance(1.0f);
    EXPECT_EQ(entry->getRemainSeconds(), 269);
    EXPECT_EQ(text(entry->getMember("otherFightTip")), "他人正在挑战此关卡（04:29）");

    // A second stage press while it is open changes nothing.
    LegionBattleEnterLayer::showLegionBattleEnterLayer(202, 1, 7001);
    EXPECT_EQ(popup(), entry);
    EXPECT_EQ(entry->getLevelId(), 201);

    // Stage 202's lock ran out long ago: 0, and a refill each second while
    // the stored state stays 1.
    entry->removeFromParent();
    removePanels({"LegionBattleEnterLayer"});
    LegionBattleEnterLayer::showLegionBattleEnterLayer(202, 1, 7001);
    entry = popup();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getRemainSeconds(), 0);
    EXPECT_EQ(text(entry->getMember("completePrecent")), "10%");
    // The following lists are to be merged into the stored instance, not to rebuild the store.
    getLegionData()->setResetCopy(false);
    deliverCopies(instance(7001, 1, 60, level(202, 55, 1, g_now - 1000)));
    advance(1.0f);
    EXPECT_EQ(text(entry->getMember("completePrecent")), "55%") << "refilled from the store";
    // The tick that finds the stage free still fills the popup, which is why 60 % and the free tip
    // appear. After it the refills stop, so the 70 % delivered next stays in the store and the
    // popup keeps 60 %.
    deliverCopies(instance(7001, 1, 60, level(202, 60, 0)));
    advance(1.0f);
    EXPECT_EQ(text(entry->getMember("completePrecent")), "60%");
    EXPECT_TRUE(visible(entry->getMember("canFightTip")));
    deliverCopies(instance(7001, 1, 60, level(202, 70, 0)));
    advance(1.0f);
    EXPECT_EQ(text(entry->getMember("completePrecent")), "60%") << "free again: no more refills";
}

TEST_F(LegionDungeonTest, TheEntryPopupShowsFourHeadsAndTheRewardsByItemLevel) {
    LegionBattleLayer* layer = openScreen();
    ASSERT_NE(layer, nullptr);
    deliverCopies(instance(7001, 1, 60, level(201, 0)));
    LegionBattleEnterLayer::showLegionBattleEnterLayer(201, 1, 7001);
    LegionBattleEnterLayer* entry = popup();
    ASSERT_NE(entry, nullptr);
    // The stage has six enemies but the popup has four slots, so the surplus ids are left out.
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(entry->getHead(i), nullptr);
        EXPECT_TRUE(entry->getHead(i)->isVisible()) << i << " of six enemies";
        EXPECT_EQ(entry->getHead(i)->getParent(), entry->getMember("ememy" + std::to_string(i + 1)));
    }
    std::vector<uint32_t> order;
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(entry->getReward(i), nullptr);
        EXPECT_TRUE(entry->getReward(i)->isVisible());
        // The reward icons react to a long touch as well as showing their item.
        EXPECT_TRUE(entry->getReward(i)->isLongTouch());
        order.push_back(entry->getReward(i)->getItemId());
    }
    // Levels 3, 5, 1, 5 shown as 5, 5, 3, 1; the exchange pass puts the last
    // level-5 item first.
    EXPECT_EQ(order, (std::vector<uint32_t>{904, 902, 901, 903}));

    // Two enemies and a reward text that is no list: heads 3 and 4 and every
    // reward hidden.
    entry->updateLayer(202, 1, 7001);
    EXPECT_TRUE(entry->getHead(1)->isVisible());
    EXPECT_FALSE(entry->getHead(2)->isVisible());
    EXPECT_FALSE(entry->getHead(3)->isVisible());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(entry->getReward(i)->isVisible()) << i;
    }
    // An entry that is text or has a fraction is skipped and the rest of the list is kept. A
    // number written as 4.0 is whole and counts as 4, and 4294967295 is the largest id that fits
    // 32 bits. Text that breaks off or holds no list gives an empty result, not the part read so
    // far.
    EXPECT_EQ(LegionBattleEnterLayer::jsonIds("[1, \"x\", 2.5, 3]"), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(LegionBattleEnterLayer::jsonIds("[-1, 5000000000, -0.5, 1e300, 1e19, 4294967295, 4.0]"),
              (std::vector<uint32_t>{4294967295u, 4}))
        << "a number no id can hold is skipped, not wrapped";
    EXPECT_TRUE(LegionBattleEnterLayer::jsonIds("[1, 2").empty());
    EXPECT_TRUE(LegionBattleEnterLayer::jsonIds("7").empty());
}

// 20,000 reward ids, four of them with levels (one past 2^31, read as below
// 0): the four shown come out at once, in the exchange pass's order.
TEST_F(LegionDungeonTest, AHostileRewardListIsOrderedAsFarAsShownAtOnce) {
    // 2147483654 is 2^31 + 6, which as a signed 32-bit number is -2147483642. That puts item 19999
    // below the ids without a row, which count as level 0.
    ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
        datas { tbxid: 7 id: 7 level: 5 }        datas { tbxid: 5000 id: 5000 level: 4 }
        datas { tbxid: 12000 id: 12000 level: 4 }  datas { tbxid: 19999 id: 19999 level: 2147483654 }
    )");
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id <= 20000; ++id) {
        ids.push_back(id);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint32_t> ordered = LegionBattleEnterLayer::byItemLevel(ids);
    const auto took = std::chrono::steady_clock::now() - start;
    // Ordering just the first places must not shorten the list.
    ASSERT_EQ(20000u, ordered.size());
    // Level 5 leads and the two level-4 items follow. Ids 1, 2 and 3 had to give up the first
    // three places to them, while id 4 still stands in its own.
    EXPECT_EQ((std::vector<uint32_t>{7, 5000, 12000, 4}),
              std::vector<uint32_t>(ordered.begin(), ordered.begin() + 4))
        << "19999 is read as below every other level";
    // A complete exchange sort of 20,000 ids needs 199,990,000 comparisons, but settling the first
    // four places needs fewer than 80,000. The generous limit leaves room for a slow machine, and
    // steady_clock isn't affected by changes to the system time.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000) << "milliseconds";
}

TEST_F(LegionDungeonTest, TheChallengeAsksToJoinAndTheRepliesToastTheirTexts) {
    LegionBattleLayer* layer = openScreen();
    ASSERT_NE(layer, nullptr);
    deliverCopies(instance(7001, 1, 60, level(201, 0)));
    LegionBattleEnterLayer::showLegionBattleEnterLayer(201, 1, 7001);
    LegionBattleEnterLayer* entry = popup();
    ASSERT_NE(entry, nullptr);
    // Tag 2 is the challenge button, and its request names the instance and the stage.
    ASSERT_TRUE(press(entry, 2));
    union_fb::union_join_copy join;
    join.set_id(7001);
    join.set_level_id(201);
    EXPECT_EQ(nth(kJoin, 1), join.SerializeAsString());
    EXPECT_NE(entry->getParent(), nullptr) << "the popup stays";

    const std::vector<std::pair<int, std::string>> replies = {{1, "副本已超时"},
                                                              {2, "您已参加过这个宝藏副本"},
                                                              {3, "您在该副本中的挑战次数已耗完"},
                                                              {4, "他人正在挑战此关卡，请稍等片刻"},
                                                              {5, "此关卡已经通关"}};
    // Toasts are cleared before each reply, so the comparison also proves that a reply raises
    // exactly one.
    for (const auto& [ret, toast] : replies) {
        clearToasts();
        ASSERT_TRUE(deliver(guildReply("union_fb.union_join_copy", "ret: " + std::to_string(ret))));
        EXPECT_EQ(toasts(), std::vector<std::string>{toast}) << ret;
    }
    clearToasts();
    // Code 0 is the success reply and must stay silent.
    ASSERT_TRUE(deliver(guildReply("union_fb.union_join_copy", "ret: 0")));
    EXPECT_TRUE(toasts().empty());

    ASSERT_TRUE(press(entry, 3));
    EXPECT_EQ(entry->getParent(), nullptr) << "tag 3 closes";
}

TEST_F(LegionDungeonTest, TheTreasureMapOpensItsEntryOnTheFirstStageAndItsChallengeAsksToJoin) {
    LegionBattleLayer* layer = openScreen();
    ASSERT_NE(layer, nullptr);
    deliverCopies(instance(7003, 2, 60, "trigger_name: '苏清'"));
    // The handler gets no sender, so the dungeon and the stage have to come from the selected
    // instance, which is the first one after the list arrives.
    layer->enterTreaMap(nullptr, 0);
    auto* entry = ZovGuiManager::getPanel<LegionTreaEnterLayer>();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->getParent(), nullptr);
    EXPECT_EQ(entry->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    EXPECT_EQ(text(entry->getMember("BattleNameLabel")), "藏宝洞");
    EXPECT_EQ(text(entry->getMember("OpenNameLabel")), "苏清");
    EXPECT_EQ(text(entry->getMember("enemyFightLabel")), "7777");
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(entry->getHead(i), nullptr);
        EXPECT_TRUE(entry->getHead(i)->isVisible()) << i << " of six enemies";
        // Here the heads are siblings of the slot nodes. In the stage popup each head is a child
        // of its slot instead.
        EXPECT_EQ(entry->getHead(i)->getParent(), entry->getMember("ememy1")->getParent());
    }
    std::vector<uint32_t> order;
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(entry->getReward(i), nullptr);
        // Three rewards for four slots: the fourth slot exists but is hidden, so it is left out of
        // the order.
        if (entry->getReward(i)->isVisible()) {
            order.push_back(entry->getReward(i)->getItemId());
        }
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{503, 502, 501})) << "levels 5, 5, 3; equal levels not swapped";

    ASSERT_TRUE(press(entry, 2));
    union_fb::union_join_copy join;
    join.set_id(7003);
    // The table text names 211 first, but stages are taken in id order, which makes 210 the first.
    join.set_level_id(210);
    EXPECT_EQ(nth(kJoin, 1), join.SerializeAsString()) << "the first stage by id";
    clearToasts();
    ASSERT_TRUE(deliver(guildReply("union_fb.union_join_copy", "ret: 2")));
    EXPECT_EQ(toasts(), std::vector<std::string>{"您已参加过这个宝藏副本"});
    EXPECT_NE(entry->getParent(), nullptr) << "the popup stays";

    // Shown again while up it refills: two enemies, no rewards; an instance
    // the store lacks keeps the finder's name.
    EXPECT_EQ(LegionTreaEnterLayer::showLegionTreaEnterLayer(211, 2, 9999), entry);
    EXPECT_TRUE(entry->getHead(1)->isVisible());
    EXPECT_FALSE(entry->getHead(2)->isVisible());
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(entry->getReward(i)->isVisible()) << i;
    }
    EXPECT_EQ(text(entry->getMember("OpenNameLabel")), "苏清");
    // Tag 1 closes this popup, where the stage popup uses tag 3.
    ASSERT_TRUE(press(entry, 1));
    EXPECT_EQ(entry->getParent(), nullptr);
}

TEST_F(LegionDungeonTest, AFindShowsItsPopupOnTheTopLayerAndASecondKeepsTheFirstTexts) {
    // No screen is open at this point: the message alone brings the popup up.
    ASSERT_TRUE(deliver(guildReply("union_fb.union_copy_find", "id: 7003 copy_id: 2")));
    auto* found = ZovGuiManager::getPanel<LegionTreasureFindLayer>();
    ASSERT_NE(found, nullptr);
    ASSERT_NE(GuiManager::instance()->getTopUILayer(), nullptr);
    EXPECT_EQ(found->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(text(found->getMember("battleNameLabel")), "藏宝洞");
    // The dungeon's running time in minutes, taken from its table row.
    EXPECT_EQ(text(found->getMember("openTimeLabel")), "60分钟");
    const std::vector<std::string> missing = frameToasts();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "trea.png"), missing.end());

    // Both dungeons run for 60 minutes, so the name is what tells the two finds apart. Dungeon 1
    // would show another name if the second find replaced the first.
    ASSERT_TRUE(deliver(guildReply("union_fb.union_copy_find", "id: 7004 copy_id: 1")));
    EXPECT_EQ(ZovGuiManager::getPanel<LegionTreasureFindLayer>(), found);
    EXPECT_EQ(text(found->getMember("battleNameLabel")), "藏宝洞") << "the first find's texts";
    EXPECT_EQ(text(found->getMember("openTimeLabel")), "60分钟");
    ASSERT_TRUE(press(found, 1));
    EXPECT_EQ(found->getParent(), nullptr);
}

}  // namespace
