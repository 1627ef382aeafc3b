// The guild handler over loopback TCP: the gateway sends each guild reply as
// the 2134 the server sends to a logged-in client, which dispatches it on its
// frame to the real handler, guild store, card store, battle controller and
// panel registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionSink.h"
#include "ArmyCmdHandler.h"
#include "BattleControl.h"
#include "Classes/activity/RecordingActivityPanels.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "GetItemPanel.h"
#include "GuildPanelClasses.h"
#include "GuildPanels.h"
#include "GuildReplies.h"
#include "GuildTestSupport.h"
#include "LegionBattleEnd.h"
#include "LegionData.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "RecordingGuildPanels.h"
#include "SceneMainCharacter.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "union_fb.pb.h"

namespace {

using loopservers::Bytes;
using loopservers::guildReply;

// Each test delivers one or more guild replies and then checks what they left behind: toasts,
// LegionData, the recording panels, or the requests the client sent back to the gateway. The
// recordings are registered once for the suite, while the store, the login and the open panels are
// renewed for each test. Panels do not follow the store until a test opens them with open(), so
// most tests deliver a reply first with a panel closed and then with it open. Toast tables go
// through expectResults(), which sends the rows one after another into the same store, so state
// carries over from row to row.
class ArmyCmdHandlerTest : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addGuildRecordings(makers);
        recording::addActivityRecordings(makers);  // the welfare popup
    }
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    // The order matters: the base fixture comes first, the tables are in place before the login,
    // and the old store is dropped before the login so that the session starts with an empty one.
    // Panels are closed last, which also drops toasts the login may have left waiting.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        GuildTest::loadGuildTables();
        // Each text is "E" plus its own id, so a toast such as "E32014" shows which row the
        // handler looked up. Expected toasts in Chinese do not come from these rows.
        ZovTest::loadTable(tbx::errorcode(), R"(
            datas { tbxid: 32004 id: 32004 alertCn: "E32004" }
            datas { tbxid: 32010 id: 32010 alertCn: "E32010" }
            datas { tbxid: 32011 id: 32011 alertCn: "E32011" }
            datas { tbxid: 32012 id: 32012 alertCn: "E32012" }
            datas { tbxid: 32013 id: 32013 alertCn: "E32013" }
            datas { tbxid: 32014 id: 32014 alertCn: "E32014" }
            datas { tbxid: 32015 id: 32015 alertCn: "E32015" }
            datas { tbxid: 32016 id: 32016 alertCn: "E32016" }
        )");
        LegionData::destroy();
        logInRunning();
        closeGuildPanels();
    }
    // Panels are closed and the assist hero cleared before the base fixture tears down, and the
    // guild store goes last. The exists() check keeps instance() from being called in tests that
    // never had a card manager.
    void TearDown() override {
        closeGuildPanels();
        if (MonsterCardManager::exists()) {
            MonsterCardManager::instance()->updataZhuzhenCard(nullptr);
        }
        PropertyRoadTest::TearDown();
        LegionData::destroy();
    }

    // Closes by registered name, so a test that opens another guild panel needs that name added
    // here, or the panel can stay open into the next test. The toasts are cleared at the end,
    // after the closing, so nothing it raises is left for a later check.
    static void closeGuildPanels() {
        GuiManager* gui = GuiManager::instance();
        gui->clearPanelQueue();
        for (const char* name :
             {"ArmyJoinUi", "ArmyCreateUi", "ArmyMainUi", "ArmyReward", "GetItemPanel", "LegionBattleLayer",
              "LegionPublishLayer", "LegionRewardLayer", "ArmyHelperHire", "ArmyShopUi", "GuildMemberList",
              "GuildApplyList", "ArmyHelperMainUI", "ArmyHelperChoose"}) {
            gui->closePanel(name);
        }
        notifymanager::instance()->clear();
    }

    // Opens the panel as the guild screens open: built, stored and entered,
    // so it follows the guild store.
    template <class T>
    static T* open() {
        // The panel is made by name through the registry, and the cast proves that the registered
        // maker built a T. A mismatch is reported but does not stop the test, and the caller then
        // gets null. onEnter() is called by hand here and counts as one redraw or default
        // selection in the tests that count them.
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName));
        EXPECT_NE(panel, nullptr) << T::msClassTypeName;
        if (panel != nullptr) {
            panel->onEnter();
        }
        return panel;
    }

    // Sends one reply and answers the toast texts it left.
    std::vector<std::string> toastsOf(const Bytes& reply) {
        // Toasts from earlier replies are dropped first, so the answer holds the texts of this
        // reply alone.
        notifymanager::instance()->clear();
        // Rows that expect no toast would look right if nothing was sent, so an empty reply is
        // reported on its own.
        EXPECT_FALSE(reply.empty());
        EXPECT_TRUE(deliver(reply));
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            // The main frame a kick returns to names the pictures these
            // assets lack (type 4).
            if (m.type == notifymanager::Notify4) {
                continue;
            }
            // Any type other than the skipped one must be Notify2. A mismatch is reported, yet the
            // text is still returned for the caller to compare.
            EXPECT_EQ(m.type, notifymanager::Notify2);
            texts.push_back(m.text);
        }
        return texts;
    }

    // A table of (ret, toast) rows over one reply type; "" for no toast.
    void expectResults(const std::string& type, const std::vector<std::pair<int, std::string>>& rows,
                       const std::string& extra = "") {
        // The extra fields go in front of the code: "union_id: 70" with row 3 sends "union_id: 70
        // ret: 3".
        for (const auto& row : rows) {
            const std::vector<std::string> texts =
                toastsOf(guildReply(type, extra + " ret: " + std::to_string(row.first)));
            // An empty text stands for an empty list and not for a list of one empty string, so a
            // blank toast fails the row too.
            const std::vector<std::string> expected =
                row.second.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.second};
            EXPECT_EQ(texts, expected) << type << " ret " << row.first;
        }
    }

    static uint64_t ownId() { return SceneMainCharacter::instance()->GetMainData()->charid; }
    // Fetched on every call, because LegionData::destroy() in SetUp and TearDown ends the life of
    // the previous object. Do not keep the reference across either.
    LegionData& store() { return *getLegionData(); }
};

TEST_F(ArmyCmdHandlerTest, FoundingResults) {
    // Codes 1 to 4 take their text from the error table, and not in numeric order: 1 gives 32014
    // but 2 gives 32013. Codes 5 to 7 have fixed texts, while 0 and the unlisted 8 stay silent. No
    // founding panel is open during these rows; the accept reply is sent again below to see it
    // reach one.
    expectResults("Union.create_union", {{0, ""},
                                         {1, "E32014"},
                                         {2, "E32013"},
                                         {3, "E32015"},
                                         {4, "E32016"},
                                         {5, "创建者等级不足"},
                                         {6, "主公您已经有了军团哦"},
                                         {7, "退出军团未满2小时"},
                                         {8, ""}});
    auto* panel = open<recording::ArmyCreateUi>();
    ASSERT_TRUE(deliver(guildReply("Union.create_union", "ret: 0")));
    EXPECT_TRUE(panel->getFounded());
}

TEST_F(ArmyCmdHandlerTest, ApplyingWithTheGuildListClosedOrOpen) {
    // Row 0 toasts success here as well, but with the list closed it must not touch the applied
    // list, which is checked right after.
    expectResults("Union.union_apply",
                  {{0, "E32012"},
                   {1, "E32010"},
                   {2, "E32011"},
                   {3, "您已申请过了啊"},
                   {4, "刚退团不满2小时，不能申请加入"},
                   {5, "主公您已加入军团"}},
                  "union_id: 70");
    EXPECT_TRUE(store().getApplyList().empty()) << "closed list: the applied list stays";

    auto* panel = open<recording::ArmyJoinUi>();
    store().setJustApplyArmyId(70);
    // Counted before the delivery, since opening the panel may already have asked for the list.
    // Waiting for before + 1 then proves that the accepted application itself asked for a fresh
    // one.
    const size_t before = _gateway->protoMessages("Union.union_require_list").size();
    EXPECT_EQ(toastsOf(guildReply("Union.union_apply", "union_id: 70 ret: 0")),
              std::vector<std::string>{"E32012"});
    EXPECT_EQ(store().getApplyList(), std::vector<uint64_t>{70});
    EXPECT_EQ(panel->getJoinCellUpdates(), 1);
    EXPECT_TRUE(_gateway->waitForProto("Union.union_require_list", 3000, before + 1));

    // The accepted application left one 70 in the list, and this adds another, so that each of the
    // two cancels below has one to remove. The cell updates run 1 after the application, 2 after
    // this line, then 3 and 4 after the cancels.
    store().addApplyList(70);
    EXPECT_EQ(panel->getJoinCellUpdates(), 2) << "the open list follows the store's applied list";
    // The code of a cancel reply is not looked at: 0 and 9 give the same toast and the same
    // removal.
    for (int ret : {0, 9}) {
        EXPECT_EQ(
            toastsOf(guildReply("Union.union_cancel_apply", "union_id: 70 ret: " + std::to_string(ret))),
            std::vector<std::string>{"已取消申请"});
    }
    EXPECT_TRUE(store().getApplyList().empty()) << "one removal per cancel";
    EXPECT_EQ(panel->getJoinCellUpdates(), 4) << "one cell update per cancel";
}

TEST_F(ArmyCmdHandlerTest, GuildListRankingAndStoredRecords) {
    auto* panel = open<recording::ArmyJoinUi>();
    // Set beforehand so that the list reply can be seen to clear it. The enter type tells which
    // reply the open panel last showed: 1 for the guild list, 2 for the ranking.
    store().setIsSendArmyRankProto(true);
    ASSERT_TRUE(deliver({guildReply("Union.union_require_list", "require_list { level: 3 } apply_list: 8")}));
    EXPECT_EQ(panel->getEnterType(), 1);
    EXPECT_FALSE(store().getIsSendArmyRankProto());
    EXPECT_EQ(store().getApplyList(), std::vector<uint64_t>{8});
    ASSERT_TRUE(
        deliver({guildReply("Union.union_rank", "require_list { level: 1 } require_list { level: 2 }")}));
    EXPECT_EQ(panel->getEnterType(), 2);
    EXPECT_EQ(store().getArmyRank().require_list_size(), 2);

    // Four replies go out in one delivery and each must land in its own part of the store. None of
    // them needs an open panel.
    ASSERT_TRUE(deliver({
        guildReply("Union.union_info", "union_id: 55 union_notice: \"hi\""),
        guildReply("Union.union_member", "members { user_id: 1 title: 3 } members { user_id: 2 title: 1 }"),
        guildReply("Union.union_apply_list", "infos { user_id: 9 }"),
        guildReply("Union.union_member_info", "user_id: 2 title: 1"),
    }));
    EXPECT_TRUE(store().getArmyInfoInitState());
    EXPECT_EQ(store().getArmyInfoId(), 55u);
    EXPECT_EQ(store().getMemberIdList(), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(store().getApplyInfoById(9).user_id(), 9u);
    EXPECT_EQ(store().getArmyMemberInfo().title(), 1u);
    // This reply carries only the id, and it overwrites the 55 that union_info stored.
    ASSERT_TRUE(deliver(guildReply("Union.union_id_info", "union_id: 0")));
    EXPECT_EQ(store().getArmyInfoId(), 0u);
}

TEST_F(ArmyCmdHandlerTest, AdministrationResults) {
    // In each table of this test the last row is a code with no text of its own, which must stay
    // silent instead of falling back to success or to an error.
    expectResults(
        "Union.union_apply_handle",
        {{0, ""}, {1, "军团成员数量已达到上限"}, {2, "该玩家已加入其他军团"}, {3, "没有权限"}, {4, ""}});
    expectResults("Union.union_apply_set", {{0, "设置成功"}, {1, "权限不足"}, {2, ""}});
    expectResults(
        "Union.union_appoint",
        {{0, "任命成功"}, {1, "权限不足"}, {2, "副团长数量超过上限"}, {3, "该成员已经不在本军团"}, {4, ""}});
    // Opened before the table runs, so its three rows, the refusal and the unlisted code included,
    // give three updates.
    auto* publish = open<recording::LegionPublishLayer>();
    expectResults("Union.union_publish", {{0, "发布成功"}, {1, "权限不足"}, {2, ""}});
    EXPECT_EQ(publish->getUpdates(), 3) << "refreshed whatever ret";
}

TEST_F(ArmyCmdHandlerTest, KickOfAnotherMemberAndOfThePlayer) {
    // The own id plus one makes the kicked member somebody else, and only then does the code
    // choose the toast.
    expectResults(
        "Union.union_kick",
        {{0, "操作成功"}, {1, "权限不足"}, {2, "成员不在军团"}, {3, "被踢者不能是团长或副团长"}, {4, ""}},
        "member_id: " + std::to_string(ownId() + 1));

    // With the player's own id the code is ignored: ret 3, a refusal when another member is named,
    // still reports the expulsion and marks the dungeon list for a rebuild. The change to the main
    // scene depends on the guild's main panel being open, hence the two rounds.
    for (bool mainOpen : {false, true}) {
        if (mainOpen) {
            open<ArmyMainUi>();
        }
        // The flag and the recorded calls are reset in each round, after the panel has been
        // opened. Otherwise the second round could pass on what the first round or the opening
        // left.
        store().setResetCopy(false);
        RecordingGuiManager::current()->clearCalls();
        EXPECT_EQ(
            toastsOf(guildReply("Union.union_kick", "member_id: " + std::to_string(ownId()) + " ret: 3")),
            std::vector<std::string>{"你已经被踢出军团"});
        EXPECT_TRUE(store().getResetCopy());
        const std::vector<std::string>& calls = RecordingGuiManager::current()->calls();
        const bool switched =
            std::find(calls.begin(), calls.end(), "switchToScene(GameMainUi)") != calls.end();
        EXPECT_EQ(switched, mainOpen);
    }
}

TEST_F(ArmyCmdHandlerTest, QuitEmptiesTheMercenaryListsAndKeepsTheGuildId) {
    // Fills the lists that quitting has to empty, so that the empty checks further down mean
    // something. The refused quit in between, ret 1, must leave the mercenary list as it is.
    ASSERT_TRUE(deliver({
        guildReply("Union.union_id_info", "union_id: 55"),
        guildReply("Union.ResMercenary", "groove: 2 mercenary { card_position: 1 }"),
        guildReply("Union.ResMercenaryList", "list { charid: 3 }"),
        guildReply("union_fb.union_copy", "infos { id: 4 copy_id: 10 }"),
    }));
    ASSERT_EQ(store().getPositionList().size(), 1u);
    EXPECT_EQ(toastsOf(guildReply("Union.union_quit", "ret: 1")),
              std::vector<std::string>{"还有其他会员，会长无法退会"});
    EXPECT_EQ(store().getMercenaryList().size(), 1u);
    EXPECT_EQ(toastsOf(guildReply("Union.union_quit", "ret: 0")), std::vector<std::string>{"退团成功"});
    EXPECT_TRUE(store().getUnionMercenaryList().empty());
    EXPECT_TRUE(store().getMercenaryList().empty());
    EXPECT_TRUE(store().getPositionList().empty());
    EXPECT_EQ(store().getLegionBattleSize(), 0u);
    EXPECT_TRUE(store().getResetCopy());
    // Quitting does not clear the id, so it cannot be used to tell whether the player has left. A
    // union_id_info reply is what overwrites it, as the test of stored records shows with 0.
    EXPECT_EQ(store().getArmyInfoId(), 55u);
}

TEST_F(ArmyCmdHandlerTest, ShopAlwaysShowsItsCode) {
    // The code does not choose the text here: 0, 1 and 7 all show row 32004.
    expectResults("Union.union_buy_good", {{0, "E32004"}, {1, "E32004"}, {7, "E32004"}}, "good_id: 3");
}

TEST_F(ArmyCmdHandlerTest, WelfareRewardPopup) {
    // The popup needs two things at once, the welfare panel open and ret 0. This delivery lacks
    // the first and the next one the second; the third has both.
    ASSERT_TRUE(deliver(guildReply("Union.union_get_welfare", "type: 1 ret: 0")));
    EXPECT_EQ(ZovTest::recorded<recording::GetItemPanel>(), nullptr) << "the welfare panel is closed";

    open<ArmyReward>();
    ASSERT_TRUE(deliver(guildReply("Union.union_get_welfare", "type: 1 ret: 1")));
    EXPECT_EQ(ZovTest::recorded<recording::GetItemPanel>(), nullptr);
    ASSERT_TRUE(deliver(guildReply("Union.union_get_welfare", "type: 1 ret: 0")));
    auto* popup = ZovTest::recorded<recording::GetItemPanel>();
    ASSERT_NE(popup, nullptr);
    // The reply's type picks the reward. The two lists run in parallel: five of item 1001 and one
    // of item 1002 for type 1.
    EXPECT_EQ(popup->getItemIds(), (std::vector<uint32_t>{1001, 1002}));
    EXPECT_EQ(popup->getItemCounts(), (std::vector<uint32_t>{5, 1}));
    EXPECT_EQ(popup->getZOrder(), 2);
    EXPECT_EQ(popup->getParent(), GuiManager::instance()->getTopUILayer());

    // Already open: no second popup, the first keeps its items.
    ASSERT_TRUE(deliver(guildReply("Union.union_get_welfare", "type: 2 ret: 0")));
    EXPECT_EQ(ZovTest::recorded<recording::GetItemPanel>(), popup);
    EXPECT_EQ(popup->getItemIds().size(), 2u);

    // Type 2 has no items, which shows only in a new popup because an open one is not refilled.
    // After this the panel is looked up again instead of using the old pointer.
    GuiManager::instance()->closePanel("GetItemPanel");
    ASSERT_TRUE(deliver(guildReply("Union.union_get_welfare", "type: 2 ret: 0")));
    ASSERT_NE(ZovTest::recorded<recording::GetItemPanel>(), nullptr);
    EXPECT_TRUE(ZovTest::recorded<recording::GetItemPanel>()->getItemIds().empty());

    ASSERT_TRUE(deliver(guildReply("Union.union_welfare_info_get", "infos { id: 1 left_num: 4 }")));
    EXPECT_EQ(store().getJunXiang().infos(0).left_num(), 4u);
}

TEST_F(ArmyCmdHandlerTest, EachReplyRedrawsOnceTheGuildScreensThatShowItsData) {
    auto* main = open<recording::ArmyMainUi>();
    auto* shop = open<recording::ArmyShopUi>();
    auto* welfare = open<recording::ArmyReward>();
    auto* members = open<recording::GuildMemberList>();
    auto* applications = open<recording::GuildApplyList>();
    auto* mercenaries = open<recording::ArmyHelperMainUI>();
    auto* hire = open<recording::ArmyHelperHire>();
    auto* choice = open<recording::ArmyHelperChoose>();
    ASSERT_TRUE(main && shop && welfare && members && applications && mercenaries && hire && choice);
    // The order here must match the columns of the rows below, since the counts are compared by
    // position.
    const auto redraws = [&] {
        return std::vector<int>{main->getRedrawCount(),         shop->getRedrawCount(),
                                welfare->getRedrawCount(),      members->getRedrawCount(),
                                applications->getRedrawCount(), mercenaries->getRedrawCount(),
                                hire->getRedrawCount(),         choice->getRedrawCount()};
    };
    struct Row {
        const char* type;
        const char* fields;
        // main, shop, welfare, members, applications, mercenaries, hire, choice
        std::vector<int> redraws;
    };
    // Each row expects exactly one redraw from the screens that show the data and none from the
    // rest. The application list, for example, redraws both the member list and the applications
    // panel, so a screen that starts or stops using some data changes its column.
    const Row rows[] = {
        {"Union.union_info", "union_id: 55", {1, 1, 1, 0, 0, 0, 0, 0}},
        {"Union.union_member_info", "user_id: 2 title: 1", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"Union.union_buy_good", "good_id: 3", {0, 1, 0, 0, 0, 0, 0, 0}},
        {"Union.union_welfare_info_get", "infos { id: 1 left_num: 4 }", {0, 0, 1, 0, 0, 0, 0, 0}},
        {"Union.union_member", "members { user_id: 1 }", {0, 0, 0, 1, 0, 0, 0, 0}},
        {"Union.union_apply_list", "infos { user_id: 9 }", {0, 0, 0, 1, 1, 0, 0, 0}},
        {"Union.ResMercenary", "groove: 2 mercenary { card_position: 1 }", {1, 0, 0, 0, 0, 1, 0, 0}},
        {"Union.ResMercenaryList", "list { charid: 3 }", {0, 0, 0, 0, 0, 1, 1, 0}},
        {"Union.ResDisMerList", "card { level: 2 }", {0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Row& row : rows) {
        // The counters only grow and already include the redraw on entry, so each row is judged by
        // the difference.
        const std::vector<int> before = redraws();
        ASSERT_TRUE(deliver(guildReply(row.type, row.fields))) << row.type;
        std::vector<int> made = redraws();
        for (size_t i = 0; i < made.size(); ++i) {
            made[i] -= before[i];
        }
        EXPECT_EQ(made, row.redraws) << row.type;
    }

    // Off stage, a screen no longer follows the store (held here: the
    // registry lets it go once it is off stage).
    main->retain();
    main->onExit();
    ASSERT_TRUE(deliver(guildReply("Union.union_info", "union_id: 56")));
    // One on entry, then union_info, union_member_info and ResMercenary make 4; the last
    // union_info must not add a fifth. The shop, still on stage, reaches 4 by another way: entry,
    // union_info, union_buy_good and this last union_info.
    EXPECT_EQ(main->getRedrawCount(), 4) << "its entry's redraw and three replies'";
    EXPECT_EQ(shop->getRedrawCount(), 4) << "the shop, too, draws itself on entry";
    main->release();
}

TEST_F(ArmyCmdHandlerTest, DispatchRepliesAskForTheSlotsThenTheHireList) {
    for (const char* type : {"Union.resDisMercenary", "Union.resStopDispatch"}) {
        // Both counts are taken before the delivery, because the second round runs after the first
        // has already sent the same requests.
        const size_t before = _gateway->gameCommands().size();
        const size_t asked = _gateway->protoMessages("Union.ReqMercenaryList").size();
        ASSERT_TRUE(deliver(guildReply(type, "")));
        // The hire list is the later of the two requests, so once it has arrived the slots request
        // has arrived as well and the order can be read.
        ASSERT_TRUE(_gateway->waitForProto("Union.ReqMercenaryList", 3000, asked + 1));
        std::vector<std::string> sent;
        const std::vector<loopservers::Received> all = _gateway->gameCommands();
        for (size_t i = before; i < all.size(); ++i) {
            const std::string name = loopservers::protoTypeOf(all[i].body);
            // Keeps other client traffic out of the comparison. The match is case sensitive, but
            // "Mercenary" occurs in both reqMercenary and ReqMercenaryList.
            if (name.find("Mercenary") != std::string::npos) {
                sent.push_back(name);
            }
        }
        EXPECT_EQ(sent, (std::vector<std::string>{"Union.reqMercenary", "Union.ReqMercenaryList"})) << type;
    }
    ASSERT_TRUE(
        deliver(guildReply("Union.ResDisMerList", "card { level: 2 fight: 9 } card { level: 5 fight: 1 }")));
    // The card of level 5 was sent second and has the lower fight value, 1 against 9, so the store
    // orders by level, highest first, and neither by arrival nor by fight.
    EXPECT_EQ(store().getDisMercenaryList()[0].level(), 5u);
}

TEST_F(ArmyCmdHandlerTest, HiringAndTheAssistHero) {
    // This reply carries a flag instead of a code, so it cannot go through expectResults().
    EXPECT_EQ(toastsOf(guildReply("Union.ResHireMercenary", "is_successful: true")),
              std::vector<std::string>{"雇佣成功"});
    EXPECT_EQ(toastsOf(guildReply("Union.ResHireMercenary", "is_successful: false")),
              std::vector<std::string>{"雇佣失败"});

    MonsterCardManager* cards = MonsterCardManager::instance();
    // The two levels sit on either side of the limit: 30 may be used, 29 may not. The other fields
    // are the same in both rows, and the card is stored either way.
    const struct {
        uint32_t level;
        bool usable;
    } rows[] = {{30, true}, {29, false}};
    for (const auto& row : rows) {
        ASSERT_TRUE(deliver(guildReply(
            "Union.ResRedCliffMer",
            "card { thisid: 77 baseid: 5 fight: 800 maxhp: 640 level: " + std::to_string(row.level) + " }")));
        MonsterCard* hero = cards->getZhuzhenCard();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->getThisId(), 77u);
        EXPECT_TRUE(hero->getIsZhuzhen());
        EXPECT_EQ(hero->getCurrentHp(), 640);
        EXPECT_EQ(hero->getFightingCapacity(), 800u);
        EXPECT_EQ(hero->getCanChiBi(), row.usable) << row.level;
    }
    ASSERT_TRUE(deliver(guildReply("Union.ResRedCliffMer", "")));
    EXPECT_EQ(cards->getZhuzhenCard(), nullptr) << "no card clears the assist hero";
}

TEST_F(ArmyCmdHandlerTest, DungeonListsMergeAndRebuildAfterAnExpulsion) {
    auto* panel = open<recording::LegionBattleLayer>();
    ASSERT_TRUE(deliver(
        guildReply("union_fb.union_copy", "infos { id: 1 copy_id: 10 } infos { id: 2 copy_id: 11 }")));
    ASSERT_TRUE(deliver(guildReply("union_fb.union_copy", "infos { id: 3 copy_id: 20 }")));
    EXPECT_EQ(store().getLegionBattleSize(), 3u) << "merged by id";
    // No guild main panel is open, so this expulsion only marks the list for a rebuild and the
    // battle layer stays open to receive the next lists.
    ASSERT_TRUE(deliver(guildReply("Union.union_kick", "member_id: " + std::to_string(ownId()))));
    ASSERT_TRUE(deliver(guildReply("union_fb.union_copy", "infos { id: 3 copy_id: 20 }")));
    EXPECT_EQ(store().getLegionBattleSize(), 1u) << "replaced after the expulsion";
    // The mark is used up by the list before, so this one merges again: 1 entry and 1 new id make
    // 2.
    ASSERT_TRUE(deliver(guildReply("union_fb.union_copy", "infos { id: 5 copy_id: 30 }")));
    EXPECT_EQ(store().getLegionBattleSize(), 2u);
    // True where the store's list started afresh, the first reply and the one after the expulsion,
    // and false where entries were merged into it.
    EXPECT_EQ(panel->getUpdates(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(panel->getDefaultSelections(), 5) << "on entering, then after each list";
    EXPECT_FALSE(panel->getLoadTipShown());
}

TEST_F(ArmyCmdHandlerTest, JoiningAndSharingResults) {
    expectResults("union_fb.union_join_copy", {{0, ""},
                                               {1, "副本已超时"},
                                               {2, "您已参加过这个宝藏副本"},
                                               {3, "您在该副本中的挑战次数已耗完"},
                                               {4, "他人正在挑战此关卡，请稍等片刻"},
                                               {5, "此关卡已经通关"},
                                               {6, ""}});
    auto* panel = open<recording::LegionRewardLayer>();
    // Only code 1 is a refusal. Every other value tried, the unlisted 9 included, reads as
    // success, and the panel refreshes for all four rows.
    expectResults("union_fb.union_copy_share",
                  {{1, "必须团长或副团长才能分配战利品"}, {0, "分配成功"}, {2, "分配成功"}, {9, "分配成功"}});
    EXPECT_EQ(panel->getUpdates(), 4);
    EXPECT_EQ(panel->getRewardUpdates(), 4);
}

TEST_F(ArmyCmdHandlerTest, ShareListOpensTheSharingPanel) {
    // The dungeon list has to come first: its share_info names user 2 for instance 4, and the
    // share list then finds that record and marks member 2 as shared.
    ASSERT_TRUE(deliver({
        guildReply("union_fb.union_copy",
                   "infos { id: 4 copy_id: 10 share_info { user_id: 2 baseid: 10 num: 1 } }"),
        guildReply("union_fb.union_copy_share_list",
                   "id: 4 copy_id: 10 items { baseid: 10 num: 1 } members { user_id: 2 damage_value: 5 }"),
    }));
    auto* panel = ZovTest::recorded<recording::LegionRewardLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getParent(), nullptr);
    EXPECT_EQ(panel->getCopyId(), 10);
    ASSERT_EQ(panel->getRewardInfo().memberList.size(), 1u);
    EXPECT_TRUE(panel->getRewardInfo().memberList[0].shared);

    // For an instance the store does not know, there is no reward record, yet the panel already
    // open still moves on to dungeon 11.
    ASSERT_TRUE(deliver(guildReply("union_fb.union_copy_share_list", "id: 9 copy_id: 11")));
    EXPECT_EQ(store().getRewardInfoByID(11), nullptr) << "no instance of that dungeon";
    EXPECT_EQ(panel->getCopyId(), 11);
}

TEST_F(ArmyCmdHandlerTest, PublishingResultsAndTheChatLine) {
    expectResults("union_fb.union_copy_publish",
                  {{1, "您必须是军团团长或副团长"},
                   {2, "军团活跃不足"},
                   {3, "尚未达到对应副本所需的军团等级"},
                   {4, "每天最多只能发布3个军团副本"},
                   {5, "同一个军团副本，每天只能发布1次"},
                   {6, ""}},
                  "copy_id: 10");
    // Refusals must not make the client send the publish request again.
    EXPECT_TRUE(_gateway->protoMessages("union_fb.union_copy_publish").empty());

    // The chat line joins the dungeon's name and its duration as hours, minutes and seconds, so
    // dungeon 10 lasts an hour and a half. Dungeon 30 covers a duration of zero, which is still
    // written out in full.
    const struct {
        uint32_t copyId;
        std::string text;
    } rows[] = {{10, "我发布了虎牢关，持续时间01:30:00"}, {30, "我发布了短，持续时间00:00:00"}};
    for (const auto& row : rows) {
        // Chat lines already received are counted first, so the wait below is for the line this
        // publication causes and not for one from the row before.
        size_t lines = 0;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            lines += loopservers::commandId(r.body) == 2030 ? 1 : 0;
        }
        EXPECT_EQ(toastsOf(guildReply("union_fb.union_copy_publish",
                                      "copy_id: " + std::to_string(row.copyId) + " ret: 0")),
                  std::vector<std::string>{"军团副本发布成功"});
        ASSERT_TRUE(_gateway->waitForCommand(2030, 3000, lines + 1));
        loopservers::ChannelChatLine line;
        // Goes through all commands and keeps the last match, which is the newest line.
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == 2030) {
                line = loopservers::readChannelChat(r.body);
                // The command id leads the body, low byte first: 238 + 7 * 256 = 2030.
                EXPECT_EQ(r.body[0], 238);
                EXPECT_EQ(r.body[1], 7);
            }
        }
        ASSERT_TRUE(line.ok) << "366 bytes of 2030";
        EXPECT_EQ(line.channel, 4u);
        EXPECT_EQ(line.senderId, ownId());
        EXPECT_TRUE(line.gapZero);
        EXPECT_EQ(line.text, row.text);
    }

    // Opened only now, after the chat rows, so that the counts start from zero and one accepted
    // publication gives exactly one update in each panel.
    auto* publish = open<recording::LegionPublishLayer>();
    auto* battle = open<recording::LegionBattleLayer>();
    ASSERT_TRUE(deliver(guildReply("union_fb.union_copy_publish", "copy_id: 10 ret: 0")));
    EXPECT_EQ(publish->getUpdates(), 1);
    EXPECT_EQ(battle->getUpdates(), std::vector<bool>{true});
}

TEST_F(ArmyCmdHandlerTest, BattleResultIsRefusedAndReleasedWhenNoBattleRuns) {
    // Where the queue hands what it takes.
    struct Sink : ActionSink {
        // Takes ownership of what the queue hands over, so the action can still be examined after
        // the delivery has returned.
        void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { taken.push_back(std::move(cmd)); }
        std::vector<std::unique_ptr<BaseActionCmd>> taken;
    } sink;
    BattleControl* control = BattleControl::instance();
    // Makes sure no battle is left from elsewhere, as the first half depends on there being none.
    control->deleteGameScene();
    control->setActionSink(&sink);
    const char* result =
        "is_win: 7 type: 2 damage_value: 40 items { item_id: 5 item_num: 3 } items { item_id: 5 item_num: 2 "
        "}";

    // No battle runs: the queue refuses the action, which is released (ASan
    // reports a leak or a double release).
    ASSERT_TRUE(deliver(guildReply("union_fb.union_battle_res", result)));
    EXPECT_TRUE(sink.taken.empty()) << "refused without a battle";

    // With a battle the same reply reaches the queue.
    control->createSceneMap(1);
    ASSERT_TRUE(deliver(guildReply("union_fb.union_battle_res", result)));
    ASSERT_EQ(1u, sink.taken.size());
    // The queue deals in the base type; the cast checks that this is the legion battle's end. The
    // reply's is_win of 7 arrives as 1.
    const auto* end = dynamic_cast<const stLegionBattleEnd*>(sink.taken[0].get());
    ASSERT_NE(nullptr, end);
    EXPECT_EQ(1u, end->isWin);
    EXPECT_EQ(40u, end->damage);
    control->deleteGameScene();
    // The sink is a local of this test, so the controller, which outlives it, must let go of the
    // pointer before the test returns.
    control->setActionSink(nullptr);
}

// Runs without the fixture, because makeBattleEnd() is static and works from the message alone,
// with no login, gateway or battle.
TEST(LegionBattleEndAction, FieldsFromTheResult) {
    union_fb::union_battle_res result;
    result.set_is_win(7);
    result.set_type(2);
    result.set_damage_value(40);
    result.set_old_finish_percent(10);
    result.set_new_finish_percent(35);
    // The same item id is added twice, with 3 and then 2. The action keeps a map by id, so the
    // amounts must add up to 5 rather than the second replacing the first.
    for (uint32_t n : {3u, 2u}) {
        union_fb::union_battle_res_item* item = result.add_items();
        item->set_item_id(5);
        item->set_item_num(n);
    }
    std::unique_ptr<stLegionBattleEnd> action = ArmyCmdHandler::makeBattleEnd(result);
    EXPECT_EQ(action->getType(), 1052u);
    EXPECT_EQ(action->getSceneType(), 0u);
    EXPECT_EQ(action->getName(), "stLegionBattleEnd");
    EXPECT_EQ(action->battleType, 2u);
    // Any nonzero is_win becomes 1, here from 7, and a result with no fields set gives 0, as the
    // last check shows.
    EXPECT_EQ(action->isWin, 1u);
    EXPECT_EQ(action->damage, 40u);
    EXPECT_EQ(action->oldPercent, 10u);
    EXPECT_EQ(action->newPercent, 35u);
    EXPECT_EQ(action->items, (std::map<uint32_t, uint32_t>{{5, 5}}));
    EXPECT_EQ(ArmyCmdHandler::makeBattleEnd(union_fb::union_battle_res())->isWin, 0u);
}

}  // namespace
