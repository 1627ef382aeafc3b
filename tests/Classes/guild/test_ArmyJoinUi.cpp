// The guild list and the guild ranking over loopback TCP: the pages the
// gateway is asked for, byte for byte, as batches arrive; the page clicks'
// throttle on an injected millisecond clock; the eligible-only filter; the
// ranking's rank ranges and rows; the checks before an application and the
// reply that updates the touched row.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ArmyJoinUi.h"
#include "ArmyJoinUiCell.h"
#include "CardTeamManager.h"
#include "GuildPanelFixture.h"
#include "SceneMainCharacter.h"
#include "engine/ui/TableView.h"
#include "union.pb.h"

namespace {

using loopservers::guildReply;

// One guild row of a reply, its fields by name.
struct Row {
    uint64_t id = 0;
    uint32_t level = 1;
    uint32_t members = 5;
    uint32_t fight = 0;
    uint32_t need = 1;
};

std::string rowsText(const std::vector<Row>& rows) {
    std::string text;
    for (const Row& r : rows) {
        text += "require_list { union_name: \"G" + std::to_string(r.id) +
                "\" union_id: " + std::to_string(r.id) + " level: " + std::to_string(r.level) +
                " member_num: " + std::to_string(r.members) + " fight_capacity: " + std::to_string(r.fight) +
                " level_need: " + std::to_string(r.need) + " rank: " + std::to_string(r.id % 1000) + " } ";
    }
    return text;
}

// n plain rows with ids first, first + 1, ...
std::vector<Row> plainRows(int n, uint64_t first) {
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        Row r;
        r.id = first + static_cast<uint64_t>(i);
        rows.push_back(r);
    }
    return rows;
}

std::string listRequest(uint64_t afterId) {
    Union::union_require_list request;
    request.set_union_id(afterId);
    return request.SerializeAsString();
}

class ArmyJoinUiTest : public GuildPanelTest {
  protected:
    // Opens the list as the entry popup (1) or the member list (2) does.
    ArmyJoinUi* openList(int type) {
        auto* list = openCentred<ArmyJoinUi>();
        if (list != nullptr) {
            list->setEnterType(type);
            list->sendProtoMessage();
        }
        return list;
    }

    void deliverList(const std::vector<Row>& rows, const std::string& applied = "") {
        ASSERT_TRUE(deliver(guildReply("Union.union_require_list", rowsText(rows) + applied)));
    }
    void deliverRanks(const std::vector<Row>& rows) {
        ASSERT_TRUE(deliver(guildReply("Union.union_rank", rowsText(rows))));
    }

    // A page click 1 s after the last one.
    static void click(ArmyJoinUi* list, int tag) {
        s_now += 1000;
        clickNow(list, tag);
    }
    static void clickNow(ArmyJoinUi* list, int tag) {
        // pre (-1) and next (1) are the first of their tags among the
        // panel's own children (the close button comes after them).
        ASSERT_TRUE(press(list, tag, true));
    }

    static engine::Control* pre(ArmyJoinUi* list) { return button(list, ArmyJoinUi::kPreviousTag, true); }
    static engine::Control* next(ArmyJoinUi* list) { return button(list, ArmyJoinUi::kNextTag, true); }
    // The node holding the filter toggle: the panel's child with a control of
    // tag 1 right under it.
    static engine::Node* chooseNode(ArmyJoinUi* list) {
        for (engine::Node* child : list->getChildren()) {
            if (button(child, ArmyJoinUi::kFilterTag, true) != nullptr) {
                return child;
            }
        }
        return nullptr;
    }
    static void toggleFilter(ArmyJoinUi* list) {
        ASSERT_TRUE(press(chooseNode(list), ArmyJoinUi::kFilterTag, true));
    }
    static bool tickShown(ArmyJoinUi* list) {
        for (engine::Node* child : chooseNode(list)->getChildren()) {
            if (dynamic_cast<engine::Sprite*>(child) != nullptr &&
                dynamic_cast<engine::LabelTTF*>(child) == nullptr) {
                return child->isVisible();
            }
        }
        ADD_FAILURE() << "no tick";
        return false;
    }

    static unsigned rows(ArmyJoinUi* list) {
        return list->getTableView() != nullptr ? list->numberOfCellsInTableView(list->getTableView()) : 0;
    }
    // The row panel the table shows at that index of the page.
    static ArmyJoinUiCell* cell(ArmyJoinUi* list, unsigned index) {
        engine::TableViewCell* c = list->getTableView()->cellAtIndex(index);
        return c != nullptr ? dynamic_cast<ArmyJoinUiCell*>(c->getChildByTag(ArmyJoinUi::kCellTag)) : nullptr;
    }
    static bool applyShown(ArmyJoinUiCell* row) { return button(row, 1)->isVisible(); }
    static bool cancelShown(ArmyJoinUiCell* row) { return button(row, 2)->isVisible(); }
    // The row's backgrounds, bg1 and bg2, are its first two children.
    static bool ownBackground(ArmyJoinUiCell* row) {
        return row->getChildren().at(1)->isVisible() && !row->getChildren().at(0)->isVisible();
    }
};

TEST_F(ArmyJoinUiTest, AShortFirstBatchIsTheLastPage) {
    ArmyJoinUi* list = openList(ArmyJoinUi::kGuildList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getEventLockMode(), engine::Node::EVENT_LOCK_ALL);
    EXPECT_EQ(nth("Union.union_require_list", 1), "");
    std::vector<Row> batch = plainRows(10, 101);
    batch[0].level = 3;
    batch[0].members = 6;
    batch[0].fight = 8000;
    batch[0].need = 15;
    deliverList(batch);
    EXPECT_EQ(list->getMaxPage(), 1);
    EXPECT_FALSE(next(list)->isEnabled());
    EXPECT_FALSE(pre(list)->isEnabled());
    ASSERT_EQ(rows(list), 10u);
    ArmyJoinUiCell* first = cell(list, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shownTexts(first),
              (std::vector<std::string>{"101", "G101", "LV.3", "6/30", "8000", "15", "", "申请"}))
        << "rank, name, level, members of the level's limit, fight value, required level, _isapply, the "
           "apply "
           "button's title";
    EXPECT_TRUE(applyShown(first));
    EXPECT_FALSE(cancelShown(first));
    ASSERT_NE(cell(list, 6), nullptr) << "seven rows fit the table's 700 points";
    EXPECT_EQ(cell(list, 6)->getGuildId(), 107u);
}

// Full batches keep the last page open; each next page continues after the
// last guild loaded; a click while a page is unanswered is ignored; an empty
// reply closes the list at that page.
TEST_F(ArmyJoinUiTest, PagesContinueAfterTheLastLoadedGuild) {
    ArmyJoinUi* list = openList(ArmyJoinUi::kGuildList);
    ASSERT_NE(list, nullptr);
    deliverList(plainRows(25, 101));
    EXPECT_EQ(list->getMaxPage(), 9999);
    EXPECT_TRUE(next(list)->isEnabled());
    EXPECT_EQ(rows(list), 25u);

    RecordingGuiManager::current()->clearCalls();
    click(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(nth("Union.union_require_list", 2), std::string("\x10\x7d", 2)) << "union_id 125, the 25th row";
    EXPECT_EQ(guiCalled("addLoadingPanel(false)"), 1u);
    EXPECT_TRUE(getLegionData()->getIsSendArmyRankProto());
    EXPECT_EQ(list->getPage(), 2);
    click(list, ArmyJoinUi::kNextTag);  // unanswered: ignored
    click(list, ArmyJoinUi::kPreviousTag);
    EXPECT_EQ(list->getPage(), 2);

    deliverList(plainRows(25, 126));
    EXPECT_FALSE(getLegionData()->getIsSendArmyRankProto());
    EXPECT_EQ(list->getLoadedList().size(), 50u);
    ASSERT_EQ(rows(list), 25u);
    EXPECT_EQ(cell(list, 0)->getGuildId(), 126u);
    EXPECT_TRUE(pre(list)->isEnabled());

    click(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(nth("Union.union_require_list", 3), listRequest(150)) << "not the ignored click's";
    deliverList({});
    EXPECT_EQ(list->getMaxPage(), 3);
    EXPECT_EQ(list->getPage(), 3);
    EXPECT_EQ(rows(list), 0u);
    EXPECT_FALSE(next(list)->isEnabled());

    click(list, ArmyJoinUi::kPreviousTag);
    EXPECT_EQ(list->getPage(), 2);
    EXPECT_EQ(rows(list), 25u);
    EXPECT_TRUE(next(list)->isEnabled());
    EXPECT_EQ(received("Union.union_require_list").size(), 3u) << "a loaded page is not asked for";
}

TEST_F(ArmyJoinUiTest, PageClicksUnder500MillisecondsApartAreOne) {
    ArmyJoinUi* list = openList(ArmyJoinUi::kGuildList);
    ASSERT_NE(list, nullptr);
    deliverList(plainRows(25, 1));
    click(list, ArmyJoinUi::kNextTag);
    deliverList(plainRows(25, 26));
    click(list, ArmyJoinUi::kNextTag);
    deliverList(plainRows(10, 51));
    ASSERT_EQ(list->getPage(), 3);
    ASSERT_EQ(list->getMaxPage(), 3);

    s_now += 1000;
    const uint64_t start = s_now;
    clickNow(list, ArmyJoinUi::kPreviousTag);
    EXPECT_EQ(list->getPage(), 2);
    s_now = start + 499;
    clickNow(list, ArmyJoinUi::kPreviousTag);
    EXPECT_EQ(list->getPage(), 2) << "499 ms: one click";
    s_now = start + 500;
    clickNow(list, ArmyJoinUi::kPreviousTag);
    EXPECT_EQ(list->getPage(), 1) << "500 ms: both act";
    s_now = start + 1000;
    clickNow(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(list->getPage(), 2);
}

// With the filter on, a page is asked for only when the eligible rows do not
// fill it, continuing after the last guild of the unfiltered list; a page
// past the eligible rows shows none.
TEST_F(ArmyJoinUiTest, TheFilterAsksForAPageOnlyWhenEligibleRowsDoNotFillIt) {
    ASSERT_EQ(SceneMainCharacter::instance()->getUserLevel(), 12u);
    ASSERT_EQ(CardTeamManager::instance()->getFightingCapacityWith(0), 0u) << "no cards";
    ArmyJoinUi* list = openList(ArmyJoinUi::kGuildList);
    ASSERT_NE(list, nullptr);
    deliverList(plainRows(25, 1));
    click(list, ArmyJoinUi::kNextTag);
    deliverList(plainRows(25, 26));
    ASSERT_EQ(list->getPage(), 2);

    RecordingGuiManager::current()->clearCalls();
    toggleFilter(list);
    EXPECT_TRUE(list->getEligibleOnly());
    EXPECT_TRUE(tickShown(list));
    EXPECT_EQ(list->getPage(), 1);
    EXPECT_TRUE(list->getLoadedList().empty());
    EXPECT_EQ(list->getMaxPage(), 9999);
    EXPECT_EQ(guiCalled("addLoadingPanel(false)"), 1u);
    EXPECT_EQ(nth("Union.union_require_list", 3), "") << "the first batch again";

    // Every third row eligible: a level need of 12 and a fight value of 0
    // pass; the others need level 13 or a fight value of 1.
    std::vector<Row> batch = plainRows(25, 201);
    std::vector<uint64_t> expected;
    for (size_t i = 0; i < batch.size(); ++i) {
        batch[i].need = i % 3 == 1 ? 13 : 12;
        batch[i].fight = i % 3 == 2 ? 1 : 0;
        if (i % 3 == 0) {
            expected.push_back(batch[i].id);
        }
    }
    deliverList(batch);
    std::vector<uint64_t> eligible;
    for (const Union::union_require& r : list->getEligibleList()) {
        eligible.push_back(r.union_id());
    }
    EXPECT_EQ(eligible, expected);
    ASSERT_EQ(rows(list), 9u);
    EXPECT_EQ(cell(list, 1)->getGuildId(), 204u);

    click(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(nth("Union.union_require_list", 4), listRequest(225))
        << "after the last loaded, not the last eligible";
    std::vector<Row> none = plainRows(25, 226);
    for (Row& r : none) {
        r.need = 50;
    }
    deliverList(none);
    EXPECT_EQ(list->getPage(), 2);
    EXPECT_EQ(rows(list), 0u) << "page 2 begins past the 9 eligible rows";

    // Off and on again: a full eligible page is shown without asking.
    toggleFilter(list);
    EXPECT_FALSE(list->getEligibleOnly());
    EXPECT_FALSE(tickShown(list));
    toggleFilter(list);
    EXPECT_EQ(nth("Union.union_require_list", 6), "");
    deliverList(plainRows(25, 301));
    click(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(nth("Union.union_require_list", 7), listRequest(325));
    deliverList(plainRows(25, 326));
    click(list, ArmyJoinUi::kPreviousTag);
    click(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(list->getPage(), 2);
    EXPECT_EQ(rows(list), 25u);
    click(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(nth("Union.union_require_list", 8), listRequest(350)) << "page 2 was not asked for";
}

// The ranking asks by rank range, hides the filter, shows no buttons and
// marks the player's own guild.
TEST_F(ArmyJoinUiTest, TheRankingAsksByRankRange) {
    ASSERT_TRUE(deliver(guildReply("Union.union_info", "union_id: 203")));
    ArmyJoinUi* list = openList(ArmyJoinUi::kRanking);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(nth("Union.union_rank", 1), std::string("\x08\x01\x10\x19", 4)) << "lowRank 1, highRank 25";
    EXPECT_FALSE(chooseNode(list)->isVisible());
    deliverRanks(plainRows(25, 201));
    EXPECT_EQ(list->getEnterType(), ArmyJoinUi::kRanking);
    ASSERT_EQ(rows(list), 25u);
    for (unsigned i = 0; i < 5; ++i) {
        ArmyJoinUiCell* row = cell(list, i);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(applyShown(row)) << i;
        EXPECT_FALSE(cancelShown(row)) << i;
        EXPECT_EQ(ownBackground(row), i == 2) << i;
    }

    click(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(nth("Union.union_rank", 2), std::string("\x08\x1a\x10\x32", 4)) << "26 to 50";
    deliverRanks(plainRows(25, 226));
    click(list, ArmyJoinUi::kNextTag);
    EXPECT_EQ(nth("Union.union_rank", 3), std::string("\x08\x33\x10\x4b", 4)) << "page 3: 51 to 75";
    EXPECT_TRUE(received("Union.union_require_list").empty());
}

// The checks before an application, in their order, each refusing without a
// request; a cancel is sent whatever is pending; the first application the
// gateway receives is the one that passed.
TEST_F(ArmyJoinUiTest, AnApplicationIsCheckedBeforeItIsSent) {
    ArmyJoinUi* list = openList(ArmyJoinUi::kGuildList);
    ASSERT_NE(list, nullptr);
    std::vector<Row> batch = plainRows(5, 201);
    batch[1].need = 13;
    batch[2].fight = 1;
    batch[3].level = 2;
    batch[3].members = 25;  // the limit of level 2
    batch[4].level = 2;
    batch[4].members = 24;
    deliverList(batch, "apply_list: [201, 301, 302, 303, 304]");
    ASSERT_EQ(rows(list), 5u);
    EXPECT_TRUE(cancelShown(cell(list, 0)));
    EXPECT_FALSE(applyShown(cell(list, 0)));

    clearToasts();
    ASSERT_TRUE(press(button(cell(list, 4), 1)));
    EXPECT_EQ(toasts(), std::vector<std::string>{"E32011"}) << "five pending";
    ASSERT_TRUE(press(button(cell(list, 0), 2)));
    EXPECT_EQ(nth("Union.union_cancel_apply", 1), std::string("\x08\xc9\x01", 3)) << "union_id 201";
    EXPECT_EQ(getLegionData()->getJustApplyArmyId(), 201u);
    EXPECT_EQ(getLegionData()->getTagIdx(), 0);

    // Four pending: the guild's own checks, then the least level, then a full
    // guild.
    deliverList(batch, "apply_list: [301, 302, 303, 304]");
    struct Case {
        unsigned row;
        uint32_t leastLevel;
        std::string toast;
    };
    const std::vector<Case> checks = {
        {1, 10, "E32010"},                         // level 12 below 13
        {2, 10, "E32010"},                         // capacity 0 below 1
        {4, 15, "您的等级不满15级,不能申请加入"},  // below Guild_settings row 2
        {3, 10, "军团人数已满，您申请加入其他军团吧"},
    };
    for (const Case& c : checks) {
        setLeastLevel(c.leastLevel);
        clearToasts();
        ASSERT_TRUE(press(button(cell(list, c.row), 1)));
        EXPECT_EQ(toasts(), std::vector<std::string>{c.toast}) << c.row;
        EXPECT_EQ(getLegionData()->getTagIdx(), static_cast<int>(c.row)) << "noted as touched";
    }
    setLeastLevel(10);
    clearToasts();
    ASSERT_TRUE(press(button(cell(list, 4), 1)));
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(nth("Union.union_apply", 1), std::string("\x08\xcd\x01", 3)) << "union_id 205, the first sent";
    EXPECT_EQ(getLegionData()->getJustApplyArmyId(), 205u);
    EXPECT_EQ(getLegionData()->getTagIdx(), 4);
}

// The accept reply marks the touched row through the tag index and restarts
// the list on page 1; a cancel reply does the same the other way.
TEST_F(ArmyJoinUiTest, AnApplyReplyUpdatesTheTouchedRowAndRestartsOnPageOne) {
    ArmyJoinUi* list = openList(ArmyJoinUi::kGuildList);
    ASSERT_NE(list, nullptr);
    deliverList(plainRows(25, 1));
    click(list, ArmyJoinUi::kNextTag);
    deliverList(plainRows(25, 26));
    ASSERT_EQ(list->getPage(), 2);
    ArmyJoinUiCell* row = cell(list, 3);
    ASSERT_EQ(row->getGuildId(), 29u);
    ASSERT_TRUE(press(button(row, 1)));
    EXPECT_EQ(nth("Union.union_apply", 1), std::string("\x08\x1d", 2));

    clearToasts();
    ASSERT_TRUE(deliver(guildReply("Union.union_apply", "union_id: 29 ret: 0")));
    EXPECT_EQ(toasts(), std::vector<std::string>{"E32012"});
    EXPECT_EQ(getLegionData()->getApplyList(), std::vector<uint64_t>{29});
    EXPECT_TRUE(cancelShown(row));
    EXPECT_FALSE(applyShown(row));
    EXPECT_EQ(list->getPage(), 1);
    EXPECT_TRUE(list->getLoadedList().empty());
    EXPECT_EQ(nth("Union.union_require_list", 3), "") << "the list restarted";
    deliverList(plainRows(25, 26), "apply_list: 29");
    ASSERT_EQ(rows(list), 25u);
    row = cell(list, 3);
    ASSERT_EQ(row->getGuildId(), 29u);
    EXPECT_TRUE(cancelShown(row));

    ASSERT_TRUE(press(button(row, 2)));
    EXPECT_EQ(nth("Union.union_cancel_apply", 1), std::string("\x08\x1d", 2));
    ASSERT_TRUE(deliver(guildReply("Union.union_cancel_apply", "union_id: 29 ret: 0")));
    EXPECT_TRUE(getLegionData()->getApplyList().empty());
    EXPECT_TRUE(applyShown(row));
    EXPECT_FALSE(cancelShown(row));
    EXPECT_EQ(nth("Union.union_require_list", 4), "");
}

}  // namespace
