// The guild main screen, its member page and the member action popup over
// loopback TCP, on the layouts of assets/layout/: what entering asks the
// gateway for, byte for byte; the redraw from the store as the replies
// arrive; the tabs, the feature buttons and back; the member rows, their
// order and the buttons by the player's own title; the action popup's layer
// by who looks at whom, the look request 2208 and the leave road.
#include <cstdint>
#include <string>
#include <vector>

#include "ArmyHelperMainUI.h"
#include "ArmyJoinUi.h"
#include "ArmyMainUi.h"
#include "ArmyReward.h"
#include "GuildMemberCell.h"
#include "GuildMemberList.h"
#include "GuildPanelFixture.h"
#include "GuildPanels.h"
#include "GuildSmallControl.h"
#include "GuildTips.h"
#include "PanelCacheData.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "globalSettingSata_notice.pb.h"
#include "sounddata.pb.h"
#include "union.pb.h"
#include "vipRight_base.pb.h"

namespace {

using loopservers::guildReply;

// The full protobuf names, package included, taken from the message types. received() and nth()
// look requests up by them, and the helpers below spell the same names out when they build
// replies.
const std::string kInfo = Union::union_info().GetTypeName();
const std::string kMember = Union::union_member().GetTypeName();
const std::string kApplyList = Union::union_apply_list().GetTypeName();

// Each test enters the main screen, plays the gateway's replies with the deliver helpers and then
// reads the panels. The helpers send whole replies in protobuf text format, so a test states just
// the fields it cares about. An ASSERT that fails inside a void helper ends that helper, not the
// test calling it.
class ArmyMainUiTest : public GuildPanelTest {
  protected:
    // The base fixture goes first because the VIP level and the character id read below come from
    // the player it leaves in place. The tables must be loaded before a screen is entered, as
    // entering already plays the music.
    void SetUp() override {
        GuildPanelTest::SetUp();
        ZovTest::loadTable(tbx::sounddata(), R"(
            datas { tbxid: 1 id: 1 filename: "click" }
            datas { tbxid: 2 id: 2 filename: "guild_bgm" })");
        // The pattern behind guild events whose entry starts with 7; its two %s take the names
        // that follow in the entry.
        ZovTest::loadTable(tbx::globalSettingSata_notice(), R"(
            datas { tbxid: 7 id: 7 noticeTxt: "<c>%s</c> 任命 %s" })");
        // Five dispatch slots at the player's VIP level.
        const std::string row = std::to_string(SceneMainCharacter::instance()->getUserVipLevel() + 1);
        // The row is the VIP level plus one, so a player at VIP 0 reads row 1. Its groove of 5 is
        // the total from which the mercenary badge subtracts the dispatched cards.
        ZovTest::loadWholeTable(tbx::vipRight_base(),
                                "datas { tbxid: " + row + " id: " + row + " groove: 5 }");
        // A click left in the history would choose the tab of the next main screen, and the tests
        // that expect tab 1 would open on another.
        PanelCacheData::instance()->clearPanelCacheData();
        // Member records with this id are the player's own; the titles given to them decide which
        // buttons and popup layers appear.
        _self = SceneMainCharacter::instance()->GetMainData()->charid;
    }
    // Panels are detached from their parents first and removed by name afterwards. The main screen
    // comes last in both lists because others, such as the confirmation, can be its children. The
    // base fixture is torn down after that, the reverse of SetUp.
    void TearDown() override {
        for (const char* name : {"GuildTips", "GuildSmallControl", "GuildMemberList", "GuildApplyList",
                                 "ArmyReward", "ArmyShopUi", "ArmyHelperMainUI", "LegionBattleLayer",
                                 "ArmyJoinUi", "ArmyNoticeUi", "ArmyRuleView", "ArmyMainUi"}) {
            // A test opens just some of these panels, so a name without a panel is skipped.
            if (Panel* panel = GuiManager::instance()->getPanel(name)) {
                panel->removeFromParent();
            }
        }
        removePanels({"GuildTips", "GuildSmallControl", "GuildMemberList", "GuildApplyList", "ArmyReward",
                      "ArmyShopUi", "ArmyHelperMainUI", "LegionBattleLayer", "ArmyJoinUi", "ArmyNoticeUi",
                      "ArmyRuleView", "ArmyMainUi"});
        PanelCacheData::instance()->clearPanelCacheData();
        GuildPanelTest::TearDown();
    }

    // A new main screen entering the running scene, as its scene shows it.
    ArmyMainUi* enterMain() {
        // The cast gives null when the registry makes no panel or one of another type. ASSERT
        // cannot be used in a function that returns a value, so the failure is recorded here and
        // each test checks the pointer again before using it.
        auto* main = dynamic_cast<ArmyMainUi*>(ZovGuiManager::registry()->createPanel("ArmyMainUi", true));
        EXPECT_NE(main, nullptr);
        if (main != nullptr) {
            engine::Director::getInstance()->getRunningScene()->addChild(main);
        }
        return main;
    }

    void deliverInfo(const std::string& text) { ASSERT_TRUE(deliver(guildReply("Union.union_info", text))); }
    // Puts the player's id in front of the given fields, so the reply is taken as the player's own
    // member record.
    void deliverSelf(const std::string& text) {
        ASSERT_TRUE(
            deliver(guildReply("Union.union_member_info", "user_id: " + std::to_string(_self) + " " + text)));
    }
    // Reports n dispatched cards at positions 1 to n out of five slots; with n at 1, four slots
    // stay free.
    void deliverDispatched(int n) {
        std::string text = "groove: 5 ";
        for (int i = 0; i < n; ++i) {
            text += "mercenary { card_base_id: 101 card_position: " + std::to_string(i + 1) + " } ";
        }
        ASSERT_TRUE(deliver(guildReply("Union.ResMercenary", text)));
    }
    // The members, each "id title contribute level" with the player's own
    // record first when `ownTitle` is above 0.
    struct Member {
        uint64_t id;
        uint32_t title;
        uint32_t contribute;
        uint32_t level;
        // Goes out as offline_time. The ordering test gives 1 to the member it expects last and 0
        // to the others.
        uint32_t offline;
    };
    // Names are "m" followed by the id, so a test can look for member 30 as "m30". The members go
    // out in the order given, which lets a test hand them over unsorted.
    void deliverMembers(const std::vector<Member>& members) {
        std::string text;
        for (const Member& m : members) {
            text += "members { user_id: " + std::to_string(m.id) + " name: \"m" + std::to_string(m.id) +
                    "\" title: " + std::to_string(m.title) + " contribute: " + std::to_string(m.contribute) +
                    " level: " + std::to_string(m.level) + " offline_time: " + std::to_string(m.offline) +
                    " } ";
        }
        ASSERT_TRUE(deliver(guildReply("Union.union_member", text)));
    }
    // The applicants' ids run from 5000 up, but the tests use just their number: two applicants
    // make the badge read "2", and 0 sends a reply with no entries.
    void deliverApplications(int n) {
        std::string text;
        for (int i = 0; i < n; ++i) {
            text += "infos { user_id: " + std::to_string(5000 + i) + " name: \"a\" } ";
        }
        ASSERT_TRUE(deliver(guildReply("Union.union_apply_list", text)));
    }

    // The member page of a main screen on tab 2.
    GuildMemberList* memberPage(ArmyMainUi* main) {
        // Opening tab 2 is what creates the page; until then getMemberList() is null.
        main->click(2);
        EXPECT_NE(main->getMemberList(), nullptr);
        return main->getMemberList();
    }
    // The user id of each row, in table order.
    static std::vector<uint64_t> rowIds(GuildMemberList* list) {
        // Asks the data source for each cell by index instead of reading what the table has on
        // display, so rows scrolled out of view are included. A cell without a member panel gives
        // id 0, which shows up as a mismatch in the comparison.
        std::vector<uint64_t> ids;
        engine::TableView* table = list->getTableView();
        // Without a table there are no rows to read, and the caller's comparison fails on an empty
        // list instead of a null pointer.
        if (table == nullptr) {
            return ids;
        }
        for (unsigned i = 0; i < list->numberOfCellsInTableView(table); ++i) {
            engine::TableViewCell* cell = list->tableCellAtIndex(table, i);
            auto* row = dynamic_cast<GuildMemberCell*>(cell->getChildByTag(GuildMemberList::kCellTag));
            ids.push_back(row != nullptr ? row->getUserId() : 0);
        }
        return ids;
    }
    // Touches the row showing that member.
    static void touchRow(GuildMemberList* list, uint64_t id) {
        engine::TableView* table = list->getTableView();
        ASSERT_NE(table, nullptr);
        for (unsigned i = 0; i < list->numberOfCellsInTableView(table); ++i) {
            engine::TableViewCell* cell = list->tableCellAtIndex(table, i);
            auto* row = dynamic_cast<GuildMemberCell*>(cell->getChildByTag(GuildMemberList::kCellTag));
            if (row != nullptr && row->getUserId() == id) {
                // Calls the table's touch handler directly with the cell, so no screen position is
                // involved and the row need not be in view.
                list->tableCellTouched(table, cell);
                return;
            }
        }
        // Reached when no row has the id. Without this failure the test would go on with the popup
        // of an earlier touch.
        ADD_FAILURE() << "no row of " << id;
    }
    // Stands in for the pressed button: the click handlers are given a bare node that carries
    // nothing but the tag.
    static engine::Node* tagged(int tag) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        return node;
    }
    uint64_t _self = 0;
};

// The three requests have no fields set, and a protobuf message without fields serialises to zero
// bytes, hence the empty strings.
TEST_F(ArmyMainUiTest, EnteringAsksForTheGuildWithTheOverlayUpAndShowsTabOne) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(_sounds.music, std::vector<std::string>{"guild_bgm looping"});
    EXPECT_EQ(nth(kInfo, 1), "") << "an empty guild record request";
    EXPECT_EQ(nth(kMember, 1), "");
    EXPECT_EQ(nth(kApplyList, 1), "");
    EXPECT_TRUE(GuiManager::instance()->isLoadingShown());
    EXPECT_EQ(main->getShownTab(), 1);
    EXPECT_EQ(main->getMemberList(), nullptr);
    deliverInfo("union_id: 77 union_name: \"青云营\"");
    EXPECT_FALSE(GuiManager::instance()->isLoadingShown()) << "the record's reply takes it away";
    EXPECT_TRUE(shows(main, "青云营"));
    // Counted after the record has arrived, so this also shows that the reply did not set off a
    // second member request.
    EXPECT_EQ(received(kMember).size(), 1u) << "tab 1 asks for the members once";
}

TEST_F(ArmyMainUiTest, TheHistoryOfTheScreenChoosesTheMembersTab) {
    // The entry has to be stored before the screen enters, since the tab is chosen on entering.
    // The value is the tab number as text.
    PanelCacheData::instance()->addHisData("ArmyMainUi", "click", "2");
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getShownTab(), 2);
    ASSERT_NE(main->getMemberList(), nullptr);
    EXPECT_TRUE(main->getMemberList()->getParent() != nullptr);
    // Entering sends one application list request and the members tab another. They travel over
    // TCP, so the test waits for the second before it counts.
    ASSERT_TRUE(_gateway->waitForProto(kApplyList, 3000, 2));
    EXPECT_EQ(received(kMember).size(), 2u) << "the members tab asks once more";
    EXPECT_EQ(received(kApplyList).size(), 2u);

    // Another screen's history entry is not the screen's.
    main->removeFromParent();
    // The first screen is taken out completely so that the next one enters afresh and chooses its
    // tab again.
    removePanels({"ArmyMainUi"});
    PanelCacheData::instance()->addHisData("GameMainUi", "click", "3");
    main = enterMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getShownTab(), 1);
}

TEST_F(ArmyMainUiTest, TheRedrawFollowsTheRecordAndTheMemberRecord) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getFlagSprite(), nullptr) << "no emblem before the first record";
    EXPECT_TRUE(shows(main, "团长很懒，还没有写公告")) << "the empty notice's hint";

    // The id is 2^64 - 1, the largest a uint64 holds; formatted as a signed number it would read
    // -1.
    deliverInfo(
        "union_id: 18446744073709551615 union_level: 3 union_member_num: 12 union_exp: 340 union_rank: 5 "
        "union_flag_icon: 2 union_shade_icon: 3 union_notice: \"集合\"");
    EXPECT_TRUE(shows(main, "12/30")) << "memberMax of level 3";
    // The experience may exceed what the level needs and is shown as it is, not cut to 300.
    EXPECT_TRUE(shows(main, "340/300")) << "expNeed of level 3";
    EXPECT_TRUE(shows(main, "18446744073709551615")) << "the id unsigned";
    EXPECT_TRUE(shows(main, "集合"));
    EXPECT_FALSE(shows(main, "团长很懒，还没有写公告"));
    engine::Sprite* flag = main->getFlagSprite();
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(main->getShadeSprite(), nullptr);
    // The higher order is drawn later, so the emblem lies over its shade.
    EXPECT_EQ(flag->getZOrder(), 2);
    EXPECT_EQ(main->getShadeSprite()->getZOrder(), 1);
    deliverInfo("union_id: 77 union_level: 3 union_flag_icon: 5");
    EXPECT_EQ(main->getFlagSprite(), flag) << "drawn once";

    // The notice edit controls: shown to a vice leader, kept for a member.
    ASSERT_NE(main->getNoticeEditButton(), nullptr);
    EXPECT_FALSE(main->getNoticeEditButton()->isVisible());
    // The two flags differ, 7 and 6, so each badge can be told by its text. The next record
    // changes just the welfare flag, which shows that one badge can go while the other stays.
    deliverSelf("title: 2 welfare_get_flag: 7 union_copy_flag: 6");
    EXPECT_TRUE(main->getNoticeEditButton()->isVisible());
    EXPECT_TRUE(shows(main, "7")) << "the welfare badge";
    EXPECT_TRUE(shows(main, "6")) << "the dungeon badge";
    deliverSelf("title: 4 welfare_get_flag: 0 union_copy_flag: 6");
    EXPECT_TRUE(main->getNoticeEditButton()->isVisible()) << "never hidden again";
    EXPECT_FALSE(shows(main, "7")) << "a flag of 0 hides the welfare badge";
    EXPECT_TRUE(shows(main, "6"));
}

TEST_F(ArmyMainUiTest, TheMercenaryBadgeCountsTheFreeSlots) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    // Level 8 and rank 9 keep these fields from showing a 5, 4 or 0 of their own, the numbers
    // looked for as badge texts below.
    deliverInfo("union_id: 77 union_level: 8 union_rank: 9");
    EXPECT_TRUE(shows(main, "5")) << "five slots, none dispatched";
    deliverDispatched(1);
    EXPECT_TRUE(shows(main, "4")) << "five slots, one dispatched";
    EXPECT_FALSE(shows(main, "5"));
    // 5 - 5 leaves no free slot, and the badge disappears instead of reading "0".
    deliverDispatched(5);
    EXPECT_FALSE(shows(main, "4")) << "no free slot hides the badge";
    EXPECT_FALSE(shows(main, "0"));
}

TEST_F(ArmyMainUiTest, TheEventsTabShowsOneRowPerEntry) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    // An entry is a notice id, a comma and the names separated by semicolons. "7,Li;Wang" fills
    // both %s of row 7, and "7" alone leaves the pattern as it is. An empty entry, one without an
    // id and one with three names for two places each give an empty text but keep their row, so
    // the table counts five.
    deliverInfo(R"(union_id: 77 union_log: ["7,Li;Wang", "7", "", ",,", "7,a;b;c"])");
    const std::vector<std::string> expected{"<c>Li</c> 任命 Wang", "<c>%s</c> 任命 %s", "", "", ""};
    EXPECT_EQ(main->eventTexts(), expected);
    EXPECT_EQ(main->getEventsTable(), nullptr) << "made when the tab is first opened";
    main->click(3);
    ASSERT_NE(main->getEventsTable(), nullptr);
    EXPECT_EQ(main->numberOfCellsInTableView(main->getEventsTable()), 5u);
    // A record with fewer events while the tab shows: the table follows at once.
    deliverInfo(R"(union_id: 77 union_log: ["7,Li;Wang"])");
    EXPECT_EQ(main->numberOfCellsInTableView(main->getEventsTable()), 1u);
}

TEST_F(ArmyMainUiTest, TheFeatureButtonsAskThenOpen) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    main->buttonClick(tagged(ArmyMainUi::kWelfareTag), 0);
    EXPECT_EQ(nth(Union::union_welfare_info_get().GetTypeName(), 1), "");
    EXPECT_NE(ZovGuiManager::getPanel<ArmyReward>(), nullptr);

    // Cleared first, so the true read after the click can have come from the click alone.
    getLegionData()->setResetCopy(false);
    main->buttonClick(tagged(ArmyMainUi::kDungeonTag), 0);
    EXPECT_TRUE(getLegionData()->getResetCopy());
    EXPECT_NE(ZovGuiManager::getPanel<LegionBattleLayer>(), nullptr);

    // Two dispatched cards are stored first, so the empty lists after the click show that opening
    // the panel drops the old data before a reply brings new.
    deliverDispatched(2);
    ASSERT_EQ(getLegionData()->getUnionMercenaryList().size(), 2u);
    main->buttonClick(tagged(ArmyMainUi::kMercenaryTag), 0);
    EXPECT_EQ(nth(Union::ReqMercenaryList().GetTypeName(), 1), "");
    EXPECT_EQ(nth(Union::reqMercenary().GetTypeName(), 1), "");
    EXPECT_TRUE(getLegionData()->getUnionMercenaryList().empty());
    EXPECT_TRUE(getLegionData()->getPositionList().empty());
    EXPECT_NE(ZovGuiManager::getPanel<ArmyHelperMainUI>(), nullptr);

    // Back does nothing while the mercenary panel is open.
    RecordingGuiManager::current()->clearCalls();
    main->buttonCallback(tagged(ArmyMainUi::kBackTag), 0);
    EXPECT_EQ(guiCalled("switchToScene(GameMainUi)"), 0u);
    ZovGuiManager::getPanel<ArmyHelperMainUI>()->removeFromParent();
    removePanels({"ArmyHelperMainUI"});
    // The same press as before, now with the mercenary panel gone; the call count was cleared
    // earlier, so exactly one scene switch is expected.
    main->buttonCallback(tagged(ArmyMainUi::kBackTag), 0);
    EXPECT_EQ(guiCalled("switchToScene(GameMainUi)"), 1u);
}

// Titles 1 to 3 see the application list button and title 4 does not. The badge needs both the
// button and at least one applicant: title 4 with two applicants shows neither.
TEST_F(ArmyMainUiTest, TheMemberButtonsFollowTheOwnTitle) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    GuildMemberList* list = memberPage(main);
    ASSERT_NE(list, nullptr);
    const struct {
        uint32_t title;
        int applications;
        bool button;
        bool badge;
    } cases[] = {
        {1, 0, true, false}, {2, 0, true, false},  {3, 0, true, false},  {1, 2, true, true},
        {3, 2, true, true},  {4, 2, false, false}, {0, 2, false, false},  // 0: the player is not in the list
    };
    for (const auto& c : cases) {
        // Member 9001 holds title 2 in every case. When the player is missing from the list the
        // button still stays hidden, so it follows the player's own record and not just any
        // officer's.
        std::vector<Member> members{{9001, 2, 10, 10, 0}};
        if (c.title != 0) {
            members.push_back({_self, c.title, 10, 10, 0});
        }
        deliverApplications(c.applications);
        deliverMembers(members);
        EXPECT_EQ(shows(list, "申请列表"), c.button) << c.title;
        EXPECT_EQ(shows(list, "2"), c.badge) << c.title << " / " << c.applications;
        for (const char* hidden : {"绑定群组", "加入群组", "解除绑定"}) {
            EXPECT_FALSE(shows(list, hidden)) << hidden << " for title " << c.title;
        }
    }
}

TEST_F(ArmyMainUiTest, RowsAreOrderedAndShowTheirMembers) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    GuildMemberList* list = memberPage(main);
    ASSERT_NE(list, nullptr);
    // Equal title, contribution and level: the larger low 32 bits first.
    const uint64_t highLow1 = (uint64_t{9} << 32) | 1;
    deliverMembers({{highLow1, 3, 50, 20, 0},
                    {2, 3, 50, 20, 0},
                    {_self, 1, 10, 5, 0},
                    {30, 3, 80, 1, 0},
                    {31, 3, 50, 21, 0},
                    {40, 4, 999, 99, 1}});
    // Title decides first: the player leads with title 1 despite contributing 10, and 40 comes
    // last with title 4 despite 999. Among title 3, contribution 80 beats 50, then level 21 beats
    // 20. The last tie compares low halves, 2 against 1, so member 2 precedes highLow1 although
    // the latter's full id is far larger.
    EXPECT_EQ(rowIds(list), (std::vector<uint64_t>{_self, 30, 31, 2, highLow1, 40}));
    EXPECT_TRUE(shows(list, "在线"));
    EXPECT_TRUE(shows(list, "Lv 20"));
    EXPECT_TRUE(shows(list, "m30"));
    EXPECT_TRUE(shows(list, "80"));
}

TEST_F(ArmyMainUiTest, TheActionPopupIsOneAndFollowsWhoLooksAtWhom) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    GuildMemberList* list = memberPage(main);
    ASSERT_NE(list, nullptr);
    const struct {
        uint32_t ownTitle;
        bool ownRow;
        const char* shown;  // the text only that layer shows
        // Texts belonging to the other layers; finding one would mean that a layer from an earlier
        // case was left visible.
        std::vector<const char*> hidden;
    } cases[] = {
        {1, true, "退出军团", {"查看", "任命"}},  // the leader's own row
        {4, true, "退出军团", {"查看"}},
        {1, false, "任命", {"退出军团"}},
        {2, false, "踢出", {"任命", "退出军团"}},
        {3, false, "查看", {"踢出", "任命", "退出军团"}},
        {4, false, "查看", {"踢出", "任命", "退出军团"}},
    };
    GuildSmallControl* first = nullptr;
    for (const auto& c : cases) {
        // The other member keeps title 3 throughout, so the layer changes only with the player's
        // title and with whose row is touched. Title 1 may appoint, title 2 may expel but not
        // appoint, and titles 3 and 4 may just look.
        deliverMembers({{_self, c.ownTitle, 10, 10, 0}, {9001, 3, 10, 10, 0}});
        touchRow(list, c.ownRow ? _self : 9001);
        GuildSmallControl* popup = list->getActionPopup();
        ASSERT_NE(popup, nullptr);
        if (first == nullptr) {
            first = popup;
        }
        EXPECT_EQ(popup, first) << "one popup for every row";
        EXPECT_EQ(popup->getCurrentMemberId(), c.ownRow ? _self : 9001);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_TRUE(shows(popup, c.shown)) << c.ownTitle << (c.ownRow ? " own" : " other");
        for (const char* text : c.hidden) {
            EXPECT_FALSE(shows(popup, text)) << text << " for " << c.ownTitle;
        }
        // Closing hides the popup and keeps the object, which is why the next touch can show the
        // same one again.
        popup->clickClose(nullptr, 0);
        EXPECT_FALSE(popup->isVisible());
    }
}

TEST_F(ArmyMainUiTest, LookSendsTheCardRequestWithTheIdAtTen) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    GuildMemberList* list = memberPage(main);
    ASSERT_NE(list, nullptr);
    // All eight bytes differ, so a wrong offset or a swapped byte order would change the value
    // read back.
    const uint64_t other = 0x0102030405060708ULL;
    deliverMembers({{_self, 1, 10, 10, 0}, {other, 3, 10, 10, 0}});
    touchRow(list, other);
    ASSERT_NE(list->getActionPopup(), nullptr);
    list->getActionPopup()->clickLook(nullptr, 0);
    ASSERT_TRUE(_gateway->waitForCommand(2208, 3000));
    for (const loopservers::Received& r : _gateway->gameCommands()) {
        // The command number is in the first two bytes, low byte first: 2208 is 160 + 256 * 8.
        // Other commands may have been recorded too and are passed over.
        if (r.body.size() >= 2 && r.body[0] + 256 * r.body[1] == 2208) {
            // The id begins at byte 10 and takes 8 bytes, so the body must have at least 18 before
            // it is read.
            ASSERT_GE(r.body.size(), 18u);
            Zov::RecordReader at(r.body.data(), r.body.size());
            at.seek(10);
            EXPECT_EQ(at.u64(), other);
        }
    }
    EXPECT_TRUE(list->getActionPopup()->isVisible()) << "the popup stays";
}

TEST_F(ArmyMainUiTest, BothLeaveButtonsLeadToAnEmptyQuit) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    GuildMemberList* list = memberPage(main);
    ASSERT_NE(list, nullptr);
    // The player is an ordinary officer here and 9001 the leader, so the leave road is taken by
    // someone other than the leader.
    deliverMembers({{_self, 3, 10, 10, 0}, {9001, 1, 10, 10, 0}});

    // The own row's leave button.
    touchRow(list, _self);
    GuildSmallControl* popup = list->getActionPopup();
    ASSERT_NE(popup, nullptr);
    popup->clickQuit(nullptr, 0);
    GuildTips* tips = ZovGuiManager::getPanel<GuildTips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getParent(), main) << "on the main screen";
    EXPECT_EQ(tips->getZOrder(), GuildTips::kZOrder);
    EXPECT_EQ(tips->getPanelUsage(), GuildTips::kLeave);
    EXPECT_EQ(tips->getUserId(), _self);
    EXPECT_TRUE(popup->isVisible()) << "the popup stays while the confirmation asks";
    // Confirming is what sends the request; it also closes the confirmation and hides the popup
    // that opened it.
    tips->clickQuit(nullptr, 0);
    EXPECT_EQ(nth(Union::union_quit().GetTypeName(), 1), "");
    EXPECT_EQ(tips->getParent(), nullptr);
    EXPECT_FALSE(popup->isVisible());

    // The page's own leave button reuses the confirmation, back on the screen.
    list->clickQuit(nullptr, 0);
    EXPECT_EQ(ZovGuiManager::getPanel<GuildTips>(), tips);
    EXPECT_EQ(tips->getParent(), main);
    EXPECT_EQ(tips->getPanelUsage(), GuildTips::kLeave);
    tips->clickQuit(nullptr, 0);
    EXPECT_EQ(nth(Union::union_quit().GetTypeName(), 2), "");
    EXPECT_EQ(tips->getParent(), nullptr);

    // Expel from the leader's popup on another row: the confirmation asks first.
    deliverMembers({{_self, 1, 10, 10, 0}, {9001, 3, 10, 10, 0}});
    // Touching the row points the popup at 9001, and the confirmation opened from it takes over
    // that id.
    touchRow(list, 9001);
    popup->clickKnick(nullptr, 0);
    // The frames since the leave have let the closed confirmation go: a new one.
    tips = ZovGuiManager::getPanel<GuildTips>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getParent(), main);
    EXPECT_EQ(tips->getPanelUsage(), GuildTips::kExpel);
    EXPECT_EQ(tips->getUserId(), 9001u);
    // Opening the confirmation must not expel yet; no kick request may have reached the gateway at
    // this point.
    EXPECT_TRUE(received(Union::union_kick().GetTypeName()).empty());
    popup->clickAppoint(nullptr, 0);
    EXPECT_EQ(ZovGuiManager::getPanel<GuildTips>(), tips) << "one confirmation, its usage changed";
    EXPECT_EQ(tips->getPanelUsage(), GuildTips::kAppoint);
}

TEST_F(ArmyMainUiTest, RankingAndChatGroup) {
    ArmyMainUi* main = enterMain();
    ASSERT_NE(main, nullptr);
    // The record supplies the guild id and name that the chat group is given at the end of the
    // test.
    deliverInfo("union_id: 77 union_name: \"青云营\"");
    GuildMemberList* list = memberPage(main);
    ASSERT_NE(list, nullptr);
    list->clickRank(nullptr, 0);
    auto* ranking = ZovGuiManager::getPanel<ArmyJoinUi>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->getEnterType(), ArmyJoinUi::kRanking);
    // The ranking opens on its first page, ranks 1 to 25. Building the expected message with the
    // same type compares the bytes without spelling them out.
    Union::union_rank expected;
    expected.set_lowrank(1);
    expected.set_highrank(25);
    EXPECT_EQ(nth(Union::union_rank().GetTypeName(), 1), expected.SerializeAsString());

    list->clickLock(nullptr, 0);
    // The group is asked for with the guild's id and name from the stored record, recorded here as
    // one text with a space between.
    EXPECT_EQ(_sounds.chatGroups, std::vector<std::string>{"77 青云营"});
}

}  // namespace
