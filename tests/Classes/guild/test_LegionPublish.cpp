// The guild-dungeon publish list, its rows, the publish confirmation and the
// rules page over loopback TCP, on the layouts of assets/layout/: what the
// rows show of the guild and the dungeon table, the confirmation's request
// byte for byte, and what each publish reply leaves on screen, down to the
// guild chat line the gateway receives.
#include <google/protobuf/stubs/logging.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BattleEndCell.h"
#include "GuildFB_main.pb.h"
#include "GuildPanelFixture.h"
#include "LegionBattleLayer.h"
#include "LegionPublishCell.h"
#include "LegionPublishComfirmLayer.h"
#include "LegionPublishLayer.h"
#include "LegionRuleLayer.h"
#include "ZovGuiManager.h"
#include "droplistdata.pb.h"
#include "engine/ui/TableView.h"
#include "itemlistdata.pb.h"
#include "union_fb.pb.h"

namespace {

using loopservers::guildReply;

// The message's type name doubles as the command name: the tests look up the sent request by it
// and build the server's reply under it, so both follow the proto definition.
const std::string kPublish = union_fb::union_copy_publish().GetTypeName();

// Each test starts with a guild at level 4, three dungeons of which two are type 1, and one
// running instance of dungeon 2. The values are picked so that the two listed rows differ: the
// first is locked by level, the second is open but already running.
class LegionPublishTest : public GuildPanelTest {
  protected:
    void SetUp() override {
        GuildPanelTest::SetUp();
        // A null handler silences protobuf's logging while the tables load. The handler returned
        // here is put back after the last table, so later messages are logged as before.
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        // Dungeon 1 needs level 5, one above the guild's 4, and dungeon 2 needs only level 1.
        // Dungeon 3 is type 2, which keeps it off the publish list. The time column counts
        // minutes: 90 is shown as 01:30:00.
        ZovTest::loadWholeTable(
            tbx::GuildFB_main(),
            "datas { tbxid: 1 id: 1 name: '虎牢关' type: 1 time: 90 levelNum: 9 difficulty: 3 HuoYueNeed: "
            "120 "
            "unlockLevel: 5 suggestFightPoint: 8000 suggestPerson: 10 FBreward: 1 level: '201,1' }"
            "datas { tbxid: 2 id: 2 name: '汜水关' type: 1 time: 30 levelNum: 3 difficulty: 2 HuoYueNeed: 50 "
            "unlockLevel: 1 FBreward: 2 level: '202,1' }"
            "datas { tbxid: 3 id: 3 name: '藏宝洞' type: 2 time: 30 level: '210,1' }");
        // FBreward in the dungeon table picks a row here, and its ids and amounts are parallel
        // lists split by semicolons. Dungeon 1 thus leads to row 1 and the three items 901, 902
        // and 903.
        ZovTest::loadWholeTable(tbx::droplistdata(),
                                "datas { tbxid: 1 id: 1 dropItemId: '901;902;903' dropItemNum: '1;2;3' }"
                                "datas { tbxid: 2 id: 2 dropItemId: '904' dropItemNum: '1' }");
        std::string items;
        // The range covers every item id named in the drop rows above; a new drop id needs an item
        // row here as well.
        for (int id = 901; id <= 904; ++id) {
            const std::string n = std::to_string(id);
            items += "datas { tbxid: " + n + " item_id: " + n + " id: " + n + " name: 'i' type: 1 level: 1 }";
        }
        ZovTest::loadWholeTable(tbx::itemlistdata(), items);
        google::protobuf::SetLogHandler(previous);
        LegionData::destroy();  // built again on these dungeons
        // Both counters lie beyond the signed 32-bit range: 3000000000 must still be shown in
        // full, while 4294967295 reads as -1 when signed. In the second reply 7 is the instance's
        // own id and copy_id 2 names the dungeon, which is what marks the second row as running.
        ASSERT_TRUE(
            deliver({guildReply("Union.union_info",
                                "union_level: 4 union_active_value: 3000000000 union_copy_num: 4294967295"),
                     guildReply("union_fb.union_copy", "infos { id: 7 copy_id: 2 }")}));
        // Toasts raised by the setup replies are dropped, so a test sees only those it causes
        // itself.
        clearToasts();
    }
    void TearDown() override {
        closeAll();
        GuildPanelTest::TearDown();
    }
    // Goes from the panels opened last down to the dungeon screen beneath them. Both lists hold
    // the same names, so a panel added to these tests belongs in both.
    static void closeAll() {
        const std::vector<const char*> names = {"LegionRuleLayer", "LegionPublishComfirmLayer",
                                                "LegionPublishLayer", "LegionBattleLayer"};
        for (const char* name : names) {
            // A panel the test never opened, or has already closed, comes back null and is
            // skipped.
            if (Panel* panel = GuiManager::instance()->getPanel(name)) {
                panel->removeFromParent();
            }
        }
        removePanels(
            {"LegionRuleLayer", "LegionPublishComfirmLayer", "LegionPublishLayer", "LegionBattleLayer"});
    }

    // Gives null both when the table has no cell at that index and when the cell's tagged child is
    // missing or of another type, so callers assert on the result before reading members.
    static LegionPublishCell* row(LegionPublishLayer* list, unsigned i) {
        engine::TableViewCell* cell = list->getTableView()->cellAtIndex(i);
        return cell != nullptr
                   ? dynamic_cast<LegionPublishCell*>(cell->getChildByTag(LegionPublishLayer::kCellTag))
                   : nullptr;
    }
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : "<none>";
    }
    static bool visible(engine::Node* node) { return node != nullptr && node->isVisible(); }
    // Being attached to a parent is what counts here, not the visible flag.
    static bool onScreen(Panel* panel) { return panel != nullptr && panel->getParent() != nullptr; }
    // The confirmation opened from the list's first row.
    LegionPublishComfirmLayer* confirmFirst(LegionPublishLayer* list) {
        // ASSERT_NE can't be used in a function that returns a value, so the check is an EXPECT
        // followed by an explicit return. The null then fails the caller's own onScreen assertion.
        engine::TableViewCell* cell = list->getTableView()->cellAtIndex(0);
        EXPECT_NE(cell, nullptr);
        if (cell == nullptr) {
            return nullptr;
        }
        // Calls the list's touch handler directly, so the step from row to confirmation is tested
        // without simulating a touch.
        list->tableCellTouched(list->getTableView(), cell);
        return ZovGuiManager::getPanel<LegionPublishComfirmLayer>();
    }
    // Rebuilt on each call from all game commands received so far, and it doesn't wait: a caller
    // expecting a line has to poll for it.
    std::vector<std::string> chatLines() const {
        std::vector<std::string> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == 2030) {
                const loopservers::ChannelChatLine line = loopservers::readChannelChat(r.body);
                // A chat command that can't be read still adds an entry, so it counts towards the
                // size and shows up in a failed comparison.
                out.push_back(line.ok ? line.text : "<not 366 bytes>");
            }
        }
        return out;
    }
};

TEST_F(LegionPublishTest, TheDungeonScreensButtonOpensTheListOfStagedDungeonsWithTheGuildsState) {
    getLegionData()->setResetCopy(false);
    LegionBattleLayer* screen = LegionBattleLayer::showLegionBattleLayer();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(press(screen, 2));
    auto* list = ZovGuiManager::getPanel<LegionPublishLayer>();
    ASSERT_TRUE(onScreen(list));
    EXPECT_EQ(text(list->getMember("activeNumLabel")), "3000000000") << "unsigned";
    EXPECT_EQ(text(list->getMember("m_pPublishNum")), "0") << "-1 as signed";
    EXPECT_EQ(list->getTableView()->getNumberOfCells(), 2u) << "the staged dungeons only";

    LegionPublishCell* first = row(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text(first->getMember("LegionBattleName")), "虎牢关");
    EXPECT_EQ(text(first->getMember("BattleHardLabel")), "3");
    EXPECT_EQ(text(first->getMember("BattleNodeNum")), "9");
    EXPECT_EQ(text(first->getMember("BattleLastTime")), "01:30:00");
    EXPECT_EQ(text(first->getMember("openBattleCast")), "120");
    EXPECT_TRUE(visible(first->getMember("LevelLimitLayer"))) << "guild level 4, dungeon 5";
    EXPECT_EQ(text(first->getMember("levelLimitLabel")), "5级");
    EXPECT_FALSE(visible(first->getMember("publishTipLayer")));
    LegionPublishCell* second = row(list, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(text(second->getMember("LegionBattleName")), "汜水关");
    EXPECT_EQ(text(second->getMember("BattleLastTime")), "00:30:00");
    EXPECT_TRUE(visible(second->getMember("publishTipLayer"))) << "an instance of it runs";
    EXPECT_FALSE(visible(second->getMember("LevelLimitLayer")));

    // A second open changes nothing; the notice reply refills it, at level 5.
    ASSERT_TRUE(
        deliver(guildReply("Union.union_info", "union_level: 5 union_active_value: 7 union_copy_num: 2")));
    // The new guild info has arrived, but showing the list again returns the same open panel with
    // its old texts. Only the union_publish reply below moves the number from 3000000000 to 7.
    EXPECT_EQ(LegionPublishLayer::showLegionPublishLayer(), list);
    EXPECT_EQ(text(list->getMember("activeNumLabel")), "3000000000") << "not refilled";
    ASSERT_TRUE(deliver(guildReply("Union.union_publish", "ret: 0")));
    EXPECT_EQ(text(list->getMember("activeNumLabel")), "7");
    EXPECT_EQ(text(list->getMember("m_pPublishNum")), "2");
    // The row is looked up afresh after the refill instead of reusing the pointer taken before it.
    // Level 5 equals the dungeon's unlockLevel, so the lock lifts at equality.
    EXPECT_FALSE(visible(row(list, 0)->getMember("LevelLimitLayer"))) << "level 5 reached";

    ASSERT_TRUE(press(list, 1));
    EXPECT_FALSE(onScreen(list)) << "its button closes it";
}

// Needs no fixture, because both text functions are static and work on their argument alone.
TEST(LegionPublishTexts, CopyCountsThatReadNegativeShowZero) {
    // 2147483647 is the largest count shown as it is; one more turns negative as a signed 32-bit
    // value and shows 0.
    const struct {
        uint32_t count;
        const char* shown;
    } cases[] = {{0, "0"}, {3, "3"}, {2147483647u, "2147483647"}, {2147483648u, "0"}, {4294967295u, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LegionPublishLayer::copyCountText(c.count), c.shown) << c.count;
    }
    EXPECT_EQ(LegionPublishCell::durationText(0), "00:00:00");
    EXPECT_EQ(LegionPublishCell::durationText(90), "01:30:00");
    // 6000 minutes are 100 hours: the hours field grows to three digits and doesn't roll over into
    // days.
    EXPECT_EQ(LegionPublishCell::durationText(6000), "100:00:00");
}

TEST_F(LegionPublishTest, TheConfirmationPublishesAndEachReplyLeavesWhatItSays) {
    LegionPublishLayer* list = LegionPublishLayer::showLegionPublishLayer();
    ASSERT_TRUE(onScreen(list));
    LegionPublishComfirmLayer* confirm = confirmFirst(list);
    ASSERT_TRUE(onScreen(confirm));
    EXPECT_EQ(confirm->getCopyId(), 1);
    EXPECT_EQ(text(confirm->getMember("battleNameLabel")), "虎牢关");
    EXPECT_EQ(text(confirm->getMember("hardLaebl")), "3");
    EXPECT_EQ(text(confirm->getMember("nodeNumLabel")), "9");
    EXPECT_EQ(text(confirm->getMember("lastTimeLabel")), "01:30:00");
    EXPECT_EQ(text(confirm->getMember("fightNumLabel")), "8000");
    EXPECT_EQ(text(confirm->getMember("joinNumLabel")), "10");
    EXPECT_EQ(text(confirm->getMember("activeCastLabel")), "120");
    std::vector<int> drops;
    // A missing cell or one of another type is recorded as -1, so the comparison below shows which
    // position failed.
    for (unsigned i = 0; i < 3; ++i) {
        CCGridViewCell* cell = confirm->getGrid()->gridCellAtIndex(i);
        auto* item =
            cell != nullptr
                ? dynamic_cast<BattleEndCell*>(cell->getChildByTag(LegionPublishComfirmLayer::kCellTag))
                : nullptr;
        drops.push_back(item != nullptr ? item->getCardID() : -1);
    }
    EXPECT_EQ(drops, (std::vector<int>{901, 902, 903}));
    // The loop reads just three cells, so the count is checked separately to rule out a fourth.
    EXPECT_EQ(confirm->getGrid()->getCellCount(), 3u);

    // Publish: the request, byte for byte; the popup waits for the reply.
    ASSERT_TRUE(press(confirm, 2));
    union_fb::union_copy_publish expected;
    expected.set_copy_id(1);
    EXPECT_EQ(nth(kPublish, 1), expected.SerializeAsString());
    EXPECT_TRUE(onScreen(confirm));

    // Codes 4 and 5 each bring their own toast and 6 brings none, yet the confirmation stays open
    // after all three.
    const struct {
        int ret;
        std::vector<std::string> toasts;
    } refusals[] = {{4, {"每天最多只能发布3个军团副本"}}, {5, {"同一个军团副本，每天只能发布1次"}}, {6, {}}};
    for (const auto& r : refusals) {
        clearToasts();
        ASSERT_TRUE(deliver(guildReply(kPublish, "copy_id: 1 ret: " + std::to_string(r.ret))));
        EXPECT_EQ(toasts(), r.toasts) << r.ret;
        EXPECT_TRUE(onScreen(confirm)) << r.ret;
    }
    EXPECT_TRUE(chatLines().empty());

    // Success: the list refilled, the confirmation and what is above it gone,
    // and the guild told.
    LegionRuleLayer* rules = LegionRuleLayer::showLegionRuleLayer();
    ASSERT_TRUE(onScreen(rules));
    // Must arrive before the publish reply, since that reply refills the list from the guild data
    // held at that moment; this is where the 15 comes from.
    ASSERT_TRUE(
        deliver(guildReply("Union.union_info", "union_level: 4 union_active_value: 15 union_copy_num: 1")));
    clearToasts();
    ASSERT_TRUE(deliver(guildReply(kPublish, "copy_id: 1 ret: 0")));
    EXPECT_EQ(toasts(), std::vector<std::string>{"军团副本发布成功"});
    EXPECT_FALSE(onScreen(confirm));
    EXPECT_FALSE(onScreen(rules)) << "above the confirmation";
    EXPECT_TRUE(onScreen(list));
    EXPECT_EQ(text(list->getMember("activeNumLabel")), "15");
    // The chat line travels to the gateway over TCP, so the test pumps until it arrives before
    // comparing the text.
    ASSERT_TRUE(pumpUntil([&] { return chatLines().size() == 1; }));
    EXPECT_EQ(chatLines(), std::vector<std::string>{"我发布了虎牢关，持续时间01:30:00"});
}

TEST_F(LegionPublishTest, WithTheListClosedASuccessfulPublishLeavesTheConfirmation) {
    // The position counts from zero among the staged dungeons, so 1 means the second one, with
    // copy id 2.
    LegionPublishComfirmLayer* confirm = LegionPublishComfirmLayer::showLegionPublishComfirmLayer(1);
    ASSERT_TRUE(onScreen(confirm));
    EXPECT_EQ(confirm->getCopyId(), 2);
    EXPECT_EQ(LegionPublishComfirmLayer::showLegionPublishComfirmLayer(0), confirm);
    EXPECT_EQ(confirm->getCopyId(), 2) << "an open popup is not refilled";
    // The same ret 0 that closed the popup while the list was open leaves it standing here, and
    // button 3 has to close it.
    ASSERT_TRUE(deliver(guildReply(kPublish, "copy_id: 2 ret: 0")));
    EXPECT_TRUE(onScreen(confirm));
    ASSERT_TRUE(press(confirm, 3));
    EXPECT_FALSE(onScreen(confirm));

    // A position without a base dungeon leaves the new popup unfilled.
    confirm = LegionPublishComfirmLayer::showLegionPublishComfirmLayer(7);
    ASSERT_TRUE(onScreen(confirm));
    EXPECT_EQ(confirm->getCellIndex(), 7);
    EXPECT_EQ(confirm->getCopyId(), 0);
    EXPECT_EQ(text(confirm->getMember("battleNameLabel")), "");
    EXPECT_EQ(confirm->getGrid()->getCellCount(), 0u);
}

TEST_F(LegionPublishTest, TheRulesPageClosesByRemovingItself) {
    getLegionData()->setResetCopy(false);
    LegionBattleLayer* screen = LegionBattleLayer::showLegionBattleLayer();
    ASSERT_NE(screen, nullptr);
    // Button 1 of the dungeon screen leads to the rules, where button 2 leads to the publish list.
    ASSERT_TRUE(press(screen, 1));
    auto* rules = ZovGuiManager::getPanel<LegionRuleLayer>();
    ASSERT_TRUE(onScreen(rules));
    EXPECT_EQ(rules->getEventLockMode(), 32);
    ASSERT_TRUE(press(rules, 1));
    EXPECT_FALSE(onScreen(rules));
}

}  // namespace
