// The guild mercenary screens over loopback TCP, on the layouts of
// assets/layout/ and an injected server clock: the mercenary panel's tabs and
// lists, its dispatch slots by VIP level with their service clock and reward
// ticks, recall and dispatch with the bytes they send, the mercenary row's
// fill by type, the dispatch choice and its confirmation, and the hire list,
// its confirmation and the hire reply.
#include <google/protobuf/stubs/logging.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ArmyHelperAssignment.h"
#include "ArmyHelperAssignmentcell.h"
#include "ArmyHelperChoose.h"
#include "ArmyHelperConfirm.h"
#include "ArmyHelperHint.h"
#include "ArmyHelperHire.h"
#include "ArmyHelperMainUI.h"
#include "ArmyMercenarycell.h"
#include "Classes/card/CardTestSupport.h"
#include "DataPool.h"
#include "GameTime.h"
#include "GuildPanelFixture.h"
#include "LabelDrawing.h"
#include "MonsterGrid.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/TableView.h"
#include "itemlistquality.pb.h"
#include "skillbody.pb.h"
#include "union.pb.h"
#include "unitdata.pb.h"
#include "vipRight_base.pb.h"

namespace {

using loopservers::guildReply;

// The full protobuf type names double as the keys under which nth() and received() look up the
// requests the loopback server got.
const std::string kStop = Union::reqStopDispatch().GetTypeName();
const std::string kCandidates = Union::ReqDisMerList().GetTypeName();
const std::string kDispatch = Union::reqDisMercenary().GetTypeName();
const std::string kHire = Union::reqHireMercenary().GetTypeName();

// The injected clock in milliseconds and its server second at the start.
uint64_t g_ms = 0;
uint64_t g_now = 0;

// The expected payloads are built with the same message types and compared as serialised bytes, so
// an extra, missing or different field in a request fails the comparison.
std::string stopBytes(uint64_t card, uint32_t position) {
    Union::reqStopDispatch m;
    m.set_card_id(card);
    m.set_position(position);
    return m.SerializeAsString();
}

std::string dispatchBytes(uint64_t card, uint32_t position) {
    Union::reqDisMercenary m;
    m.set_card_id(card);
    m.set_position(position);
    return m.SerializeAsString();
}

std::string hireBytes(uint64_t owner, uint64_t card, uint32_t map) {
    Union::reqHireMercenary m;
    m.set_char_id(owner);
    m.set_card_id(card);
    m.set_mapid(map);
    return m.SerializeAsString();
}

// A card of a list reply: "thisid baseid star equiplv fight level".
std::string card(uint64_t id, uint32_t base, uint32_t star, uint32_t equip, uint32_t fight, uint32_t level) {
    // Protobuf text format for one card, without its braces: deliverMercenaries and
    // deliverCandidates wrap it in their own "card { }". Attack, defence and health are fixed
    // because the list tests compare only level and fight.
    return "thisid: " + std::to_string(id) + " baseid: " + std::to_string(base) +
           " star: " + std::to_string(star) + " equiplv: " + std::to_string(equip) +
           " fight: " + std::to_string(fight) + " level: " + std::to_string(level) +
           " atk: 11 def: 22 maxhp: 33";
}

class ArmyHelperTest : public GuildPanelTest {
  protected:
    void SetUp() override {
        GuildPanelTest::SetUp();
        // Passing nullptr restores the default clock, so localClock() below starts from real time
        // and not from a value that was injected earlier.
        GameTime::setClock(nullptr);
        g_ms = GameTime::localClock();
        // From here time stands still until at() moves g_ms. The server second is read only after
        // this line, so that g_now and the frozen clock agree.
        GameTime::setClock([] { return g_ms; });
        g_now = GameTime::instance()->GetServerMSTime() / 1000;
        // A null handler silences protobuf's log while the tables are parsed. The handler it
        // returns is put back after the last table, so messages from the test bodies are logged as
        // usual.
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        setSlots(2);
        // The row tests are written against these values. With an own best fight of 10000, the
        // hire border they expect is 12000, which is 10000 * 1200 / 1000, and the least dispatch
        // level they expect is the 30 of row 20.
        ZovTest::loadWholeTable(tbx::Guild_settings(), R"(
            datas { tbxid: 1 id: 1 value: 500 }
            datas { tbxid: 2 id: 2 value: 10 }
            datas { tbxid: 14 id: 14 value: 1200 }
            datas { tbxid: 20 id: 20 value: 30 })");
        // updateSkill is a list of "star,skill id" entries parted by semicolons. The three heroes
        // cover a full list, an empty one, and one whose middle entry "3" has no skill id; the
        // confirmation test expects a different description from each form.
        ZovTest::loadWholeTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 name: "关羽" quality: 3 artRes: "hero101" updateSkill: "1,101;3,102;5,103" }
            datas { tbxid: 102 id: 102 name: "张飞" quality: 2 artRes: "hero102" updateSkill: "" }
            datas { tbxid: 103 id: 103 name: "赵云" quality: 2 artRes: "hero103" updateSkill: "1,101;3;5,103" })");
        // The ids are the second numbers of the updateSkill entries above, and each description is
        // distinct, so the text shown tells which entry was chosen.
        ZovTest::loadWholeTable(tbx::skillbody(), R"(
            datas { tbxid: 101 id: 101 desc: "青龙一" }
            datas { tbxid: 102 id: 102 desc: "青龙三" }
            datas { tbxid: 103 id: 103 desc: "青龙五" })");
        // Colours are "red:green:blue". Row 3 has three different parts, so a swapped channel
        // would show up in the enhancement colour check.
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 id: 1 txtColour: "1:1:1" }
            datas { tbxid: 2 id: 2 txtColour: "2:2:2" }
            datas { tbxid: 3 id: 3 txtColour: "10:20:30" })");
        google::protobuf::SetLogHandler(previous);
        // DataPool is a singleton and keeps the slot chosen by an earlier test. The test that
        // opens the choice without the mercenary panel relies on this 0 in the bytes it expects.
        DataPool::instance()->setMercenaryDispatchSlot(0);
        // Kept for the hire test, which lists a mercenary under the player's own name to get the
        // row that can't be hired.
        _ownName = SceneMainCharacter::instance()->GetMainData()->nameText();
    }
    void TearDown() override {
        // The confirmations come before the lists they are opened from, and the mercenary panel
        // comes last, so what lies on top is taken down first.
        const char* const names[] = {"ArmyHelperConfirm", "ArmyHelperHint", "ArmyHelperHire",
                                     "ArmyHelperChoose", "ArmyHelperMainUI"};
        GuiManager::instance()->clearPanelQueue();
        for (const char* name : names) {
            // A test may have closed some of these panels itself or never opened them, so a null
            // result is normal here.
            if (Panel* panel = GuiManager::instance()->getPanel(name)) {
                panel->removeFromParent();
            }
        }
        removePanels({"ArmyHelperConfirm", "ArmyHelperHint", "ArmyHelperHire", "ArmyHelperChoose",
                      "ArmyHelperMainUI"});
        // The injected lambda reads a global of this file. Restoring the default clock keeps a
        // frozen time from leaking into later tests.
        GameTime::setClock(nullptr);
        GuildPanelTest::TearDown();
    }

    // The player's VIP row with that many dispatch slots.
    static void setSlots(int groove) {
        // VIP levels count from 0 and table rows from 1, so level 0 reads row 1. The load replaces
        // the whole table and leaves only this row. A panel that is already open has to be told
        // through updateBaseInfo().
        const std::string row = std::to_string(SceneMainCharacter::instance()->getUserVipLevel() + 1);
        ZovTest::loadWholeTable(tbx::vipRight_base(), "datas { tbxid: " + row + " id: " + row +
                                                          " groove: " + std::to_string(groove) + " }");
    }
    // The player's own cards (command 2003): their fights, the first in
    // line-up 0.
    void deliverOwnCards(const std::vector<std::pair<uint64_t, uint32_t>>& cards) {
        // All cards share base 101 and level 40; only id, fight and line-up membership differ. The
        // first card passed is the one in line-up 0, so the order of the argument matters.
        std::vector<CardTest::Card> records;
        for (size_t i = 0; i < cards.size(); ++i) {
            CardTest::Card c;
            c.id = cards[i].first;
            c.baseid = 101;
            c.level = 40;
            c.capacity = cards[i].second;
            c.inteam[0] = i == 0 ? 1 : 0;
            records.push_back(c);
        }
        // The first ten bytes of the built card list are overwritten in place with the header for
        // command 2003. The header is made from the size of the complete body, so the list must be
        // built first.
        std::vector<uint8_t> body = CardTest::cardList(100, records);
        const loopservers::Bytes header = loopservers::commandBody(2003, body.size());
        std::copy(header.begin(), header.begin() + 10, body.begin());
        // A fatal assertion in a helper returns from the helper only. The test that called it goes
        // on, so a failed delivery can be followed by further failures there.
        ASSERT_TRUE(deliver(loopservers::Bytes(body.begin(), body.end())));
    }
    // The dispatched heroes: "position:dispatched seconds ago:number".
    struct Dispatched {
        uint64_t card;
        uint32_t position;
        // Signed, because a negative value places the dispatch in the future: -10 gives a
        // dispatch_time ten seconds after g_now.
        int64_t ago;
        uint32_t number;
    };
    // The reply carries the complete list, so an empty vector recalls everyone. Its groove stays 2
    // even in tests that unlock four slots with setSlots(), which shows that the unlocked count
    // follows the VIP row and not this field.
    void deliverDispatched(const std::vector<Dispatched>& heroes) {
        std::string text = "groove: 2 ";
        for (const Dispatched& h : heroes) {
            // Each hero has base id 101, which is why the slot test looks for a grid with tag 101
            // and the portrait of that unitdata row. dispatch_time is absolute, counted back from
            // the injected server second.
            text += "mercenary { card_base_id: 101 card_id: " + std::to_string(h.card) +
                    " card_position: " + std::to_string(h.position) +
                    " dispatch_time: " + std::to_string(static_cast<int64_t>(g_now) - h.ago) +
                    " number: " + std::to_string(h.number) + " } ";
        }
        ASSERT_TRUE(deliver(guildReply("Union.ResMercenary", text)));
    }
    // The guild mercenaries: owner id, owner name and card text each.
    struct Mercenary {
        uint64_t owner;
        std::string name;
        std::string card;
    };
    // The owners are sent in the order given, while the panels list them by fight. An empty vector
    // delivers a reply without entries, which empties an open list.
    void deliverMercenaries(const std::vector<Mercenary>& list) {
        std::string text;
        for (const Mercenary& m : list) {
            text += "list { charid: " + std::to_string(m.owner) + " name: \"" + m.name + "\" card { " +
                    m.card + " } } ";
        }
        ASSERT_TRUE(deliver(guildReply("Union.ResMercenaryList", text)));
    }
    void deliverCandidates(const std::vector<std::string>& cards) {
        std::string text;
        for (const std::string& c : cards) {
            text += "card { " + c + " } ";
        }
        ASSERT_TRUE(deliver(guildReply("Union.ResDisMerList", text)));
    }

    // The slot's content is a tagged child of the table cell, not the cell itself. The lookup is
    // done afresh on each call, and callers repeat it after a tick or a new reply instead of
    // relying on an old pointer. Null means that the list, its table, the cell or the child is
    // absent.
    static ArmyHelperAssignmentcell* slot(ArmyHelperMainUI* panel, unsigned i) {
        ArmyHelperAssignment* list = panel->getSlotList();
        if (list == nullptr || list->getTableView() == nullptr) {
            return nullptr;
        }
        engine::TableViewCell* cell = list->getTableView()->cellAtIndex(i);
        return cell != nullptr ? dynamic_cast<ArmyHelperAssignmentcell*>(
                                     cell->getChildByTag(ArmyHelperAssignment::kCellTag))
                               : nullptr;
    }
    // The list panel's type can't be deduced from the arguments and has to be named by the caller,
    // since each panel supplies its own kCellTag. Inside this function the parameter hides the
    // ordinary Panel class.
    template <class Panel>
    static ArmyMercenarycell* row(engine::TableView* table, unsigned i) {
        engine::TableViewCell* cell = table != nullptr ? table->cellAtIndex(i) : nullptr;
        return cell != nullptr ? dynamic_cast<ArmyMercenarycell*>(cell->getChildByTag(Panel::kCellTag))
                               : nullptr;
    }
    // The marker keeps a missing node apart from a label whose text is empty.
    static std::string text(engine::Node* node) { return node != nullptr ? ui::textOf(node) : "<none>"; }
    // Looks at the node's own flag only and not at its parents; shownIn() covers those. A missing
    // node counts as hidden, so an expectation of "not visible" also holds when the member does
    // not exist.
    static bool visible(engine::Node* node) { return node != nullptr && node->isVisible(); }
    // Shown with every parent up to the row or slot.
    static bool shownIn(engine::Node* node, engine::Node* root) {
        // Climbs until it meets a hidden node, the root or the top of the tree. The root's own
        // flag is not checked. A node that is null or lies outside the root ends at null and so
        // yields false.
        for (; node != nullptr && node != root; node = node->getParent()) {
            if (!node->isVisible()) {
                return false;
            }
        }
        return node == root;
    }
    // Picks the Notify4 messages out of those waiting. The tests search them for names such as
    // "hero101.png" to learn which sprite frame was asked for.
    static std::vector<std::string> frameToasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& m : notifymanager::instance()->waiting()) {
            if (m.type == notifymanager::Notify4) {
                out.push_back(m.text);
            }
        }
        return out;
    }
    // The star sprites shown, "1" to "5".
    static std::string starsShown(ArmyMercenarycell* cell) {
        // Joins the numbers of the visible stars, so one string comparison checks both how many
        // are shown and which: three stars read "345", because they fill from the right.
        std::string out;
        for (int i = 1; i <= 5; ++i) {
            out += visible(cell->getMember("star" + std::to_string(i))) ? std::to_string(i) : "";
        }
        return out;
    }
    // Moves the injected clock so that the server second is `second`.
    // No heartbeat answer is missed meanwhile.
    static void at(uint64_t second) {
        // The difference must be taken before g_now is overwritten. Passing the current second
        // adds nothing, which lets a test tick twice within the same server second. Panels notice
        // the new time only when advance() runs their timers afterwards.
        g_ms += (second - g_now) * 1000;
        g_now = second;
        GameTime::instance()->clearHeartbeat();
    }

    std::string _ownName;
};

TEST_F(ArmyHelperTest, TheTabsShowOnePageEachAndTheListHasARowPerMercenary) {
    // The list arrives before the panel is opened, so the panel has to fill itself from stored
    // data. The fights come as 5000, 9000, 7000, an order that differs from the sorted one checked
    // below.
    deliverMercenaries({{7, "苏清", card(1, 101, 3, 0, 5000, 40)},
                        {8, "沈月", card(2, 102, 2, 0, 9000, 35)},
                        {9, "霍川", card(3, 101, 1, 0, 7000, 30)}});
    auto* panel = openCentred<ArmyHelperMainUI>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTabState(), ArmyHelperMainUI::kDispatchTab);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(panel->getTabButton(i), nullptr);
        // The resting orders are 6, 5 and 4, so each tab overlaps the one to its right. The
        // selected tab leaves this order for kPressedZOrder.
        EXPECT_EQ(panel->getTabButton(i)->getNormalZOrder(), 6 - i);
        EXPECT_EQ(panel->getTabButton(i)->getClickType(), i);
        EXPECT_FALSE(visible(panel->getMember("adjust" + std::to_string(i + 1))));
    }
    EXPECT_EQ(panel->getTabButton(0)->getZOrder(), CoverBtn::kPressedZOrder);
    EXPECT_TRUE(visible(panel->getMember("assignment")));
    EXPECT_FALSE(visible(panel->getMember("mercenary")));
    EXPECT_FALSE(visible(panel->getMember("regulation")));

    // The steps run in sequence on one panel. Click 7 names no tab and comes while the rules page
    // is up, so the expected result is that the same page stays.
    const struct {
        int click;
        int state;
        const char* shown;
    } tabs[] = {{1, ArmyHelperMainUI::kMercenaryTab, "mercenary"},
                {2, ArmyHelperMainUI::kRulesTab, "regulation"},
                {7, ArmyHelperMainUI::kRulesTab, "regulation"},
                {0, ArmyHelperMainUI::kDispatchTab, "assignment"}};
    for (const auto& tab : tabs) {
        panel->click(tab.click);
        EXPECT_EQ(panel->getTabState(), tab.state) << tab.click;
        for (const char* page : {"assignment", "mercenary", "regulation"}) {
            EXPECT_EQ(visible(panel->getMember(page)), std::string(page) == tab.shown)
                << tab.click << " " << page;
        }
    }
    EXPECT_EQ(panel->getTabButton(1)->getZOrder(), 5) << "back to its normal order";

    engine::TableView* table = panel->getMercenaryTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(panel->numberOfCellsInTableView(table), 3u);
    EXPECT_EQ(panel->cellSizeForTable(table).width, 589.0f);
    EXPECT_EQ(panel->cellSizeForTable(table).height, 137.0f);
    // Highest fight first; the read-only rows show no button.
    const char* const fights[] = {"9000", "7000", "5000"};
    for (unsigned i = 0; i < 3; ++i) {
        ArmyMercenarycell* r = row<ArmyHelperMainUI>(table, i);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(text(r->getMember("mFight")), fights[i]);
        EXPECT_FALSE(visible(r->getMember("callhelp")));
        EXPECT_FALSE(visible(r->getMember("assignment")));
        EXPECT_FLOAT_EQ(r->getScaleX(), 0.99f) << "a 589 page over a 589 row";
        EXPECT_EQ(r->getPosition().x, -15.0f);
    }
    // A new list while on screen: the table follows.
    deliverMercenaries({{7, "苏清", card(1, 101, 3, 0, 5000, 40)}});
    // The table pointer taken before the second reply is still used here, so the list is expected
    // to reload its table and not to replace it.
    EXPECT_EQ(panel->numberOfCellsInTableView(table), 1u);
}

TEST_F(ArmyHelperTest, TheSlotsUnlockByVipAndShowFreeOrOccupied) {
    deliverDispatched({{501, 1, 30, 4}});
    auto* panel = openCentred<ArmyHelperMainUI>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getSlotList(), nullptr);
    // All four slots have a cell whatever the VIP level; locked ones are drawn as locked and not
    // left out.
    EXPECT_EQ(panel->getSlotList()->numberOfCellsInTableView(panel->getSlotList()->getTableView()), 4u);
    EXPECT_EQ(panel->getSlotList()->cellSizeForTable(nullptr).height, 125.0f);
    // Slots with an index of groove or more are locked. With groove 2 that is slots 2 and 3, which
    // name the VIP level that opens them; with groove 4 none is. Slot 1 stays occupied in both
    // cases.
    const struct {
        int groove;
        // per slot: "" free, "hero" occupied, else the locked text
        std::vector<std::string> slots;
    } cases[] = {{2, {"", "hero", "VIP4解锁", "VIP7解锁"}}, {4, {"", "hero", "", ""}}};
    for (const auto& c : cases) {
        setSlots(c.groove);
        panel->updateBaseInfo();
        for (unsigned i = 0; i < 4; ++i) {
            ArmyHelperAssignmentcell* s = slot(panel, i);
            ASSERT_NE(s, nullptr) << i;
            const std::string& want = c.slots[i];
            const bool locked = want != "" && want != "hero";
            const bool occupied = want == "hero";
            EXPECT_EQ(visible(s->getMember("lockedLayer")), locked) << c.groove << " slot " << i;
            if (locked) {
                EXPECT_EQ(text(s->getMember("lockedLabel")), want);
                EXPECT_TRUE(visible(s->getMember("unLockedLabel")));
                EXPECT_FALSE(visible(s->getMember("unLockedLayer")));
            }
            // These items sit under a layer that is hidden as a whole, so their own flag may still
            // say visible in a locked slot. shownIn() takes the parents into account.
            EXPECT_EQ(shownIn(s->getMember("add"), s), !locked && !occupied) << c.groove << " slot " << i;
            EXPECT_EQ(shownIn(s->getMember("addbtn"), s), !locked && !occupied);
            EXPECT_EQ(shownIn(s->getMember("tips"), s), !locked && !occupied);
            for (const char* item : {"assignmentNum", "assignmentGoldNum", "goldSp", "stopBtn"}) {
                EXPECT_EQ(visible(s->getMember(item)), occupied) << c.groove << " slot " << i << " " << item;
            }
            EXPECT_EQ(s->getHeroGrid() != nullptr, occupied) << c.groove << " slot " << i;
        }
    }
    ArmyHelperAssignmentcell* held = slot(panel, 1);
    ASSERT_NE(held->getHeroGrid(), nullptr);
    // The grid's tag is the card's base id. The check after the recall uses it to find out whether
    // the node has really left the slot and not only been forgotten by getHeroGrid().
    EXPECT_EQ(held->getHeroGrid()->getTag(), 101);
    EXPECT_EQ(text(held->getMember("assignmentGoldNum")), "4");
    EXPECT_EQ(text(held->getMember("assignmentNum")), "00:00:30");
    const std::vector<std::string> asked = frameToasts();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "hero101.png"), asked.end()) << "the unitdata portrait";

    // Recalled: the slot is free again and its card gone.
    deliverDispatched({});
    EXPECT_EQ(slot(panel, 1)->getHeroGrid(), nullptr);
    EXPECT_TRUE(visible(slot(panel, 1)->getMember("addbtn")));
    EXPECT_EQ(held->getChildByTag(101), nullptr);
}

TEST_F(ArmyHelperTest, TheServiceClockAddsOneUnitAtEachTenMinuteMarkOnce) {
    const uint64_t dispatched = g_now - 599;
    // One second short of the first ten-minute mark, with a count of 0, so each unit seen below
    // was added locally.
    deliverDispatched({{501, 0, 599, 0}});
    auto* panel = openCentred<ArmyHelperMainUI>();
    ASSERT_NE(panel, nullptr);
    ArmyHelperAssignmentcell* s = slot(panel, 0);
    ASSERT_NE(s, nullptr);
    // Reads the count from the shared store, while the label is read from the slot, so the loop
    // checks that both move together. The 0 is an index into the delivered list, not a slot
    // position.
    const auto units = [] { return getLegionData()->getUnionMercenaryList().at(0).mercenary.number(); };
    EXPECT_EQ(text(s->getMember("assignmentNum")), "00:09:59");
    // Each row is one tick. The first unit is seen at 601 and not yet at 600; the second comes at
    // 1200, and the repeated 1200 adds no other. The jump from 1200 to 3599 passes the marks at
    // 1800, 2400 and 3000 without catching up on them, and 3601 adds one for the mark at 3600.
    const struct {
        uint64_t elapsed;
        const char* clock;
        uint32_t units;
    } ticks[] = {{600, "00:10:00", 0},  {601, "00:10:01", 1},  {602, "00:10:02", 1},  {1199, "00:19:59", 1},
                 {1200, "00:20:00", 2}, {1200, "00:20:00", 2}, {3599, "00:59:59", 2}, {3601, "01:00:01", 3}};
    for (const auto& t : ticks) {
        // at() sets the time that the clock text is worked out from, and advance() lets the
        // one-second timer fire. Without the second call the slot would keep its old text and
        // count.
        at(dispatched + t.elapsed);
        advance(1.0f);
        s = slot(panel, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(text(s->getMember("assignmentNum")), t.clock) << t.elapsed;
        EXPECT_EQ(units(), t.units) << t.elapsed;
        EXPECT_EQ(text(s->getMember("assignmentGoldNum")), std::to_string(t.units)) << t.elapsed;
    }
    // The server's next count replaces the local one.
    deliverDispatched({{501, 0, static_cast<int64_t>(g_now - dispatched), 7}});
    EXPECT_EQ(text(slot(panel, 0)->getMember("assignmentGoldNum")), "7");
}

TEST_F(ArmyHelperTest, ASlotOpenedPastAMarkWaitsForTheNextAndAFutureDispatchReadsZero) {
    // Slot 0 is already 1230 seconds old at this moment, so an elapsed time e corresponds to the
    // server second start + e - 1230. For 1800 that is 570 seconds after the start.
    const uint64_t start = g_now;
    // Slot 0 opened at 20:30, slot 1 dispatched ten seconds ahead of the clock.
    deliverDispatched({{501, 0, 1230, 0}, {502, 1, -10, 0}});
    auto* panel = openCentred<ArmyHelperMainUI>();
    ASSERT_NE(panel, nullptr);
    // The dispatch lies in the future, so the elapsed time is negative. It is expected to be held
    // at zero, not to wrap round to a huge value.
    EXPECT_EQ(text(slot(panel, 1)->getMember("assignmentNum")), "00:00:00");
    // The mark at 1200 went by before the panel was opened and must not be paid afterwards.
    // Neither the next second nor the full minute at 1260 counts, and 1799 is the last second
    // before the mark.
    for (uint64_t elapsed : {1231, 1259, 1260, 1799}) {
        at(start + elapsed - 1230);
        advance(1.0f);
        EXPECT_EQ(getLegionData()->getUnionMercenaryList().at(0).mercenary.number(), 0u) << elapsed;
    }
    at(start + 1800 - 1230);
    advance(1.0f);
    EXPECT_EQ(getLegionData()->getUnionMercenaryList().at(0).mercenary.number(), 1u);
    // At this point slot 1 has served 570 - 10 = 560 seconds, still short of its own first mark,
    // so the two slots are counted independently.
    EXPECT_EQ(getLegionData()->getUnionMercenaryList().at(1).mercenary.number(), 0u);
}

TEST_F(ArmyHelperTest, TheStoreAddsARewardUnitOnlyInsideItsList) {
    deliverDispatched({{501, 0, 0, 3}});
    int changes = 0;
    // Connected after the delivery, so the change caused by the reply itself is not counted.
    Zov::Connection watch = LegionData::signals().dispatchedChanged.connect([&changes] { ++changes; });
    getLegionData()->addDispatchedReward(0);
    // The list holds one entry, so 1 is the first index past its end. The call must neither change
    // a count nor emit the signal, or listeners would refresh for nothing.
    getLegionData()->addDispatchedReward(1);
    EXPECT_EQ(getLegionData()->getUnionMercenaryList().at(0).mercenary.number(), 4u);
    EXPECT_EQ(changes, 1) << "nothing outside the list";
}

TEST_F(ArmyHelperTest, RecallSendsTheSlotsCardAndDispatchOpensTheChoiceForTheSlot) {
    // Slots 2 and 3 are used below and would be locked with the two slots that SetUp gives.
    setSlots(4);
    deliverDispatched({{501, 1, 30, 0}});
    auto* panel = openCentred<ArmyHelperMainUI>();
    ASSERT_NE(panel, nullptr);
    // Recall on the occupied slot and on a free one (no hero: card 0).
    slot(panel, 1)->clickStopButton(nullptr, 0);
    EXPECT_EQ(nth(kStop, 1), stopBytes(501, 1));
    slot(panel, 3)->clickStopButton(nullptr, 0);
    EXPECT_EQ(nth(kStop, 2), stopBytes(0, 3));
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperMainUI>(), panel) << "no change of panel";

    ASSERT_TRUE(press(slot(panel, 2), 2)) << "the add button";
    // The request for candidates has no fields, so its body is empty. The slot is not sent with
    // it; it is kept in DataPool until a candidate is confirmed.
    EXPECT_EQ(nth(kCandidates, 1), "");
    EXPECT_EQ(DataPool::instance()->getMercenaryDispatchSlot(), 2);
    auto* choose = ZovGuiManager::getPanel<ArmyHelperChoose>();
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(choose->isRunning());
    EXPECT_EQ(choose->getAnchorPoint().x, 0.5f);
    const std::vector<Panel*>& stack = GuiManager::instance()->getPanelStack();
    EXPECT_EQ(stack.back(), choose);
}

TEST_F(ArmyHelperTest, CandidatesAreListedByLevelThenFightAndConfirmingDispatchesIntoTheSlot) {
    setSlots(4);
    auto* panel = openCentred<ArmyHelperMainUI>();
    ASSERT_NE(panel, nullptr);
    // Pressing add on slot 3 stores that slot, and the position in the final request comes from
    // there.
    ASSERT_TRUE(press(slot(panel, 3), 2));
    auto* choose = ZovGuiManager::getPanel<ArmyHelperChoose>();
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(choose->getTableView(), nullptr) << "made on entry";
    EXPECT_EQ(choose->numberOfCellsInTableView(choose->getTableView()), 0u) << "no candidates yet";

    // Level decides first and fight only between equals. Card 61 has the lowest fight but leads
    // with level 50; 62 and 63 share level 40 and are ordered 300 before 200.
    deliverCandidates(
        {card(61, 101, 3, 0, 100, 50), card(62, 102, 3, 0, 300, 40), card(63, 101, 3, 0, 200, 40)});
    engine::TableView* table = choose->getTableView();
    ASSERT_EQ(choose->numberOfCellsInTableView(table), 3u);
    EXPECT_EQ(choose->cellSizeForTable(table).width, 589.0f);
    const char* const order[][2] = {{"50", "100"}, {"40", "300"}, {"40", "200"}};
    for (unsigned i = 0; i < 3; ++i) {
        ArmyMercenarycell* r = row<ArmyHelperChoose>(table, i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(text(r->getMember("Lv")), order[i][0]) << i;
        EXPECT_EQ(text(r->getMember("mFight")), order[i][1]) << i;
        EXPECT_TRUE(visible(r->getMember("assignment")));
        EXPECT_FALSE(visible(r->getMember("callhelp")));
    }

    // Candidate 1 (40, fight 300) confirmed: into slot 3, both panels gone.
    ASSERT_TRUE(press(row<ArmyHelperChoose>(table, 1), 1)) << "its dispatch button";
    auto* hint = ZovGuiManager::getPanel<ArmyHelperHint>();
    ASSERT_NE(hint, nullptr);
    // The confirmation remembers a row index, not a card id. Row 1 of the sorted list is card 62,
    // which is the card id expected in the request.
    EXPECT_EQ(hint->getCurrentindex(), 1);
    ASSERT_TRUE(press(hint, 1));
    EXPECT_EQ(nth(kDispatch, 1), dispatchBytes(62, 3));
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperHint>(), nullptr);
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperChoose>(), nullptr);
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperMainUI>(), panel) << "the mercenary panel stays";
    EXPECT_TRUE(panel->isVisible()) << "shown again";
}

TEST_F(ArmyHelperTest, AConfirmationPastTheShrunkListSendsNothing) {
    deliverCandidates({card(61, 101, 3, 0, 100, 50), card(62, 102, 3, 0, 300, 40)});
    // The choice is opened directly and no slot was picked, so the position expected at the end is
    // the 0 set in SetUp.
    auto* choose = openCentred<ArmyHelperChoose>();
    ASSERT_NE(choose, nullptr);
    ASSERT_TRUE(press(row<ArmyHelperChoose>(choose->getTableView(), 1), 1));
    auto* hint = ZovGuiManager::getPanel<ArmyHelperHint>();
    ASSERT_NE(hint, nullptr);
    // The confirmation still holds index 1, but the list now has a single entry, so the index lies
    // just past its end.
    deliverCandidates({card(61, 101, 3, 0, 100, 50)});
    ASSERT_TRUE(press(hint, 1));
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperHint>(), hint) << "the panels stay";
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperChoose>(), choose);
    // The cancel closes the confirmation only; a later dispatch is the first sent.
    ASSERT_TRUE(press(hint, 2));
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperHint>(), nullptr);
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperChoose>(), choose);
    ASSERT_TRUE(press(row<ArmyHelperChoose>(choose->getTableView(), 0), 1));
    ASSERT_TRUE(press(ZovGuiManager::getPanel<ArmyHelperHint>(), 1));
    // Requests arrive over TCP in the order sent. If the earlier confirmation had sent anything,
    // that would be the first dispatch, so this proves the silence more firmly than looking for an
    // empty list right after the press.
    EXPECT_EQ(nth(kDispatch, 1), dispatchBytes(61, 0));
    EXPECT_EQ(received(kDispatch).size(), 1u);
}

TEST_F(ArmyHelperTest, TheRowShowsEnhancementAndStars) {
    ArmyMercenarycell* r = ZovGuiManager::createPanelOnly<ArmyMercenarycell>();
    ASSERT_NE(r, nullptr);
    // The row is not attached to a parent, so the test holds its own reference until the release
    // at the end.
    r->retain();
    // The type is set before the row is filled, since what the row shows depends on it.
    r->setType(ArmyMercenarycell::kConfirm);
    massive::UserCardData c;
    c.set_baseid(101);
    c.set_level(42);
    c.set_atk(11);
    c.set_def(22);
    c.set_maxhp(33);
    c.set_fight(4444);
    r->setCellData(c, "");
    EXPECT_FALSE(visible(r->getMember("JinjieNum"))) << "equiplv 0";
    EXPECT_EQ(text(r->getMember("nameLabel")), "关羽");
    EXPECT_EQ(r->getMember("nameLabel")->getColor().r, 10) << "the unitdata quality 3's colour";
    EXPECT_EQ(text(r->getMember("Lv")), "42");
    EXPECT_EQ(text(r->getMember("attack")), "11");
    EXPECT_EQ(text(r->getMember("defence")), "22");
    EXPECT_EQ(text(r->getMember("mHp")), "33");
    EXPECT_EQ(text(r->getMember("mFight")), "4444");
    ASSERT_NE(r->getHeroGrid(), nullptr);
    // The grid is placed beside headPhoto under the same parent and at the same position, not
    // inside it, so the two positions can be compared directly.
    EXPECT_EQ(r->getHeroGrid()->getParent(), r->getMember("headPhoto")->getParent());
    EXPECT_EQ(r->getHeroGrid()->getPosition().x, r->getMember("headPhoto")->getPosition().x);
    c.set_equiplv(5);
    r->setCellData(c, "");
    EXPECT_TRUE(visible(r->getMember("JinjieNum")));
    EXPECT_EQ(text(r->getMember("JinjieNum")), "+5");
    const engine::Color3B colour = r->getMember("JinjieNum")->getColor();
    EXPECT_EQ(std::vector<int>({colour.r, colour.g, colour.b}), std::vector<int>({10, 20, 30}))
        << "itemlistquality row 5 / 2 + 1";

    // The same row is refilled each time, so stars from the previous fill must be hidden again.
    // Seven stars show none of the five sprites and use tooManyStar with its own frame instead.
    const struct {
        uint32_t star;
        const char* shown;
        bool tooMany;
    } stars[] = {{0, "", false}, {1, "5", false}, {3, "345", false}, {5, "12345", false}, {7, "", true}};
    for (const auto& s : stars) {
        // Frame requests from the previous fill would otherwise still be waiting and could be
        // taken for requests of this one.
        clearToasts();
        c.set_star(s.star);
        r->setCellData(c, "");
        EXPECT_EQ(starsShown(r), s.shown) << s.star;
        EXPECT_EQ(visible(r->getMember("tooManyStar")), s.tooMany) << s.star;
        const std::vector<std::string> asked = frameToasts();
        EXPECT_EQ(std::find(asked.begin(), asked.end(), "mix_star7.png") != asked.end(), s.tooMany) << s.star;
    }
    r->release();
}

TEST_F(ArmyHelperTest, HireRowsShowTheButtonOnlyUnderTheLimitAndNeverForTheOwnMercenary) {
    // The strongest own card sets the hire border, here 12000. The other card only shows that the
    // weaker fight is not the one used.
    deliverOwnCards({{900, 10000}, {901, 4000}});
    deliverMercenaries({{7, "苏清", card(1, 101, 3, 0, 12000, 40)},
                        {8, "沈月", card(2, 102, 2, 0, 11999, 35)},
                        {9, _ownName, card(3, 101, 1, 0, 100, 30)}});
    auto* hire = openCentred<ArmyHelperHire>();
    ASSERT_NE(hire, nullptr);
    engine::TableView* table = hire->getTableView();
    ASSERT_EQ(hire->numberOfCellsInTableView(table), 3u);
    EXPECT_EQ(hire->cellSizeForTable(table).height, 137.0f);
    // A fight of exactly 12000 is already over the limit, while 11999 can be hired. The last row
    // is far below the border but bears the player's own name, so it shows neither the button nor
    // the cover.
    const struct {
        const char* fight;
        bool hideShown;
        bool button;
    } rows[] = {{"12000", true, false}, {"11999", false, true}, {"100", false, false}};
    for (unsigned i = 0; i < 3; ++i) {
        ArmyMercenarycell* r = row<ArmyHelperHire>(table, i);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(text(r->getMember("mFight")), rows[i].fight);
        EXPECT_EQ(visible(r->getMember("hide")), rows[i].hideShown) << rows[i].fight;
        EXPECT_EQ(visible(r->getMember("callhelp")), rows[i].button) << rows[i].fight;
        EXPECT_FALSE(visible(r->getMember("assignment")));
        EXPECT_FALSE(visible(r->getMember("assignmentHide")));
    }
    EXPECT_EQ(row<ArmyHelperHire>(table, 0)->getMember("hide")->getZOrder(), 10);
}

TEST_F(ArmyHelperTest, DispatchRowsAreCoveredBelowTheLeastLevelAndMarkTheLineUp) {
    deliverOwnCards({{900, 10000}, {901, 4000}});
    // The ids match the player's own cards, which is how a candidate is recognised as being in the
    // line-up. Levels 30 and 29 lie on both sides of the least level, and the sort by level puts
    // 30 in row 0.
    deliverCandidates({card(900, 101, 3, 0, 100, 30), card(901, 101, 3, 0, 100, 29)});
    auto* choose = openCentred<ArmyHelperChoose>();
    ASSERT_NE(choose, nullptr);
    ArmyMercenarycell* thirty = row<ArmyHelperChoose>(choose->getTableView(), 0);
    ArmyMercenarycell* low = row<ArmyHelperChoose>(choose->getTableView(), 1);
    ASSERT_TRUE(thirty && low);
    EXPECT_TRUE(visible(thirty->getMember("assignment")));
    EXPECT_FALSE(visible(thirty->getMember("assignmentHide")));
    EXPECT_FALSE(visible(low->getMember("assignment")));
    EXPECT_TRUE(visible(low->getMember("assignmentHide")));
    EXPECT_EQ(low->getMember("assignmentHide")->getZOrder(), 1);
    ASSERT_TRUE(thirty->getHeroGrid() && low->getHeroGrid());
    EXPECT_TRUE(visible(thirty->getHeroGrid()->getMember("inLine"))) << "card 900 is in the current line-up";
    EXPECT_FALSE(visible(low->getHeroGrid()->getMember("inLine")));
}

TEST_F(ArmyHelperTest, TheConfirmationShowsTheReachedSkillAndHiresForTheStoredMap) {
    // With this card the border is 12000, so all four mercenaries below can be hired and have a
    // button to press. They are delivered by falling fight, so the row numbers follow the order of
    // delivery.
    deliverOwnCards({{900, 10000}});
    deliverMercenaries({{7, "苏清", card(11, 101, 4, 0, 900, 40)},
                        {8, "沈月", card(12, 101, 5, 0, 800, 35)},
                        {9, "霍川", card(13, 102, 5, 0, 700, 30)},
                        {10, "严锋", card(14, 103, 5, 0, 600, 30)}});
    DataPool::instance()->setCurrentMapId(4321);
    auto* hire = openCentred<ArmyHelperHire>();
    ASSERT_NE(hire, nullptr);
    // Star 4 has passed the entry for 3 but not the one for 5, giving skill 102; star 5 gives 103.
    // Base 102 has no entries and gets the "no skill" text. For base 103 reading stops at the
    // entry without an id, so even star 5 keeps skill 101.
    const struct {
        unsigned row;
        const char* description;
        const char* owner;
    } cases[] = {{0, "青龙三", "苏清"}, {1, "青龙五", "沈月"}, {2, "无技能", "霍川"}, {3, "青龙一", "严锋"}};
    ArmyHelperConfirm* confirm = nullptr;
    for (const auto& c : cases) {
        // The confirmation stays open between the presses, so from the second on the existing
        // panel is filled again for another row.
        ASSERT_TRUE(press(row<ArmyHelperHire>(hire->getTableView(), c.row), 2)) << c.row;
        confirm = ZovGuiManager::getPanel<ArmyHelperConfirm>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getCurrentindex(), static_cast<int>(c.row));
        EXPECT_EQ(text(confirm->getMember("description")), c.description) << c.row;
        EXPECT_EQ(text(confirm->getMember("username")), c.owner) << c.row;
    }
    EXPECT_EQ(confirm->getMember("description")->getAnchorPoint().x, 0.5f) << "entries up to the short one";
    EXPECT_EQ(GuiManager::instance()->getPanelStack().back(), confirm) << "one confirmation, refilled";

    // The hero row 0.1 s after the first fill, as the confirmation's own.
    EXPECT_EQ(confirm->getHeroRow(), nullptr);
    // The steps of 0.05 and 0.06 seconds lie on both sides of the 0.1 second delay: nothing at
    // 0.05, the row at 0.11.
    advance(0.05f);
    EXPECT_EQ(confirm->getHeroRow(), nullptr);
    advance(0.06f);
    ASSERT_NE(confirm->getHeroRow(), nullptr);
    EXPECT_EQ(confirm->getHeroRow()->getType(), ArmyMercenarycell::kConfirm);
    // The fight is that of row 3, the last one filled, so the delayed row uses the data current
    // when it is made and not the data of the first fill.
    EXPECT_EQ(text(confirm->getHeroRow()->getMember("mFight")), "600");
    EXPECT_FALSE(visible(confirm->getHeroRow()->getMember("callhelp")));
    EXPECT_FALSE(visible(confirm->getHeroRow()->getMember("hide")));

    // Hiring row 3: owner 10, card 14, the stored map; the confirmation pops.
    ASSERT_TRUE(press(confirm, 1));
    EXPECT_EQ(nth(kHire, 1), hireBytes(10, 14, 4321));
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperConfirm>(), nullptr);
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperHire>(), hire);
    // A refused hire leaves the list; a successful one closes it.
    clearToasts();
    ASSERT_TRUE(deliver(guildReply("Union.ResHireMercenary", "is_successful: false")));
    EXPECT_EQ(toasts(), std::vector<std::string>{"雇佣失败"});
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperHire>(), hire);
    ASSERT_TRUE(deliver(guildReply("Union.ResHireMercenary", "is_successful: true")));
    EXPECT_EQ(ZovGuiManager::getPanel<ArmyHelperHire>(), nullptr);
}

TEST_F(ArmyHelperTest, LeavingBeforeTheHeroRowCancelsItAndAPastIndexFillsAndSendsNothing) {
    deliverMercenaries({{7, "苏清", card(11, 101, 4, 0, 900, 40)}});
    auto* hire = openCentred<ArmyHelperHire>();
    ASSERT_NE(hire, nullptr);
    ASSERT_TRUE(press(row<ArmyHelperHire>(hire->getTableView(), 0), 2));
    auto* confirm = ZovGuiManager::getPanel<ArmyHelperConfirm>();
    ASSERT_NE(confirm, nullptr);
    // Removal from the parent may drop the last reference, and the test keeps calling the panel
    // afterwards, so it holds one itself until the end.
    confirm->retain();
    confirm->removeFromParent();
    advance(0.5f);
    EXPECT_EQ(confirm->getHeroRow(), nullptr) << "left the stage before 0.1 s";

    deliverMercenaries({});
    EXPECT_EQ(hire->numberOfCellsInTableView(hire->getTableView()), 0u) << "the open hire list follows";
    // The panel keeps index 0, but the list is now empty. The fill is expected to stop before
    // touching any label, so the earlier owner name remains.
    confirm->setUIData();
    EXPECT_EQ(text(confirm->getMember("username")), "苏清") << "nothing filled";
    confirm->clickconfirm(nullptr, 0);
    EXPECT_TRUE(received(kHire).empty());
    confirm->release();
}

}  // namespace
