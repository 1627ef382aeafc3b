// The new-equipment store without a connection: the lists the panel usage
// selects, the recycling selection, the sort orders, the red points, the
// change texts of a new assignment, one-key wearing refused, and bounded
// reads of a short assignment.
#include <algorithm>

#include "Classes/net/SessionLogCapture.h"
#include "NewEquipTestSupport.h"
#include "support/StrictOrder.h"

using namespace NewEquipTest;

namespace {

class NewEquipStore : public NewEquipFixture {
  protected:
    void TearDown() override {
        SessionLogCapture::stop();
        NewEquipFixture::TearDown();
    }
    // Requests handed to the link: with no session, each is refused with this line.
    static size_t sendsTried() { return SessionLogCapture::linesWith("sendcmd GameState::Null"); }
    void SetUp() override {
        NewEquipFixture::SetUp();
        loadTable(tbx::itemlistdata(),
                  pieceRows({800, 801, 802, 810}) + pieceRows({820}, 2) +
                      "datas { tbxid: 830 item_id: 830 type: 26 addMax: 99 level: 3 id: 800 }\n"
                      "datas { tbxid: 831 item_id: 831 type: 26 addMax: 99 level: 4 id: 801 }\n");
        loadTable(tbx::itemlistNewEquip(), R"(
            datas { tbxid: 800 NE_type: 0 NE_class: 3 NE_atk: 100 NE_part: "x,5" }
            datas { tbxid: 801 NE_type: 1 NE_class: 3 NE_def: 40 NE_part: "x,2" }
            datas { tbxid: 802 NE_type: 2 NE_class: 4 NE_hp: 300 }
            datas { tbxid: 810 NE_type: 0 NE_class: 5 NE_atk: 150 }
            datas { tbxid: 820 NE_type: 0 NE_class: 2 NE_atk: 10 })");
        cards.add(1001, 501);
        cards.add(1002, 502);
        cards.attack = {1001, 1002};
    }
    static std::vector<uint64_t> listed() {
        std::vector<uint64_t> ids;
        const int32_t n = store()->getNumInList();
        for (int32_t i = 0; i < n; ++i) {
            ids.push_back(store()->getItemIdByIndex(i));
        }
        return ids;
    }
};

TEST_F(NewEquipStore, ListsOfEachUsage) {
    put(piece(1, 800, 1001));  // worn, slot 0
    put(piece(2, 800));        // slot 0
    put(piece(3, 810, 1002));  // worn by the other hero, slot 0
    put(piece(4, 801));        // slot 1
    put(piece(5, 830));        // a fragment
    store()->sortForShowList();
    EXPECT_EQ(store()->getNumInList(), 4) << "usage 2 by default";
    EXPECT_EQ(listed(), (std::vector<uint64_t>{3, 1, 2, 4})) << "grade, worn first, slot, id";

    // An id whose piece is gone stays in the list, behind the pieces held.
    ASSERT_TRUE(Package::instance()->remove(1));
    store()->sortForShowList();
    EXPECT_EQ(listed(), (std::vector<uint64_t>{3, 2, 4, 1}));
    put(piece(1, 800, 1001));

    store()->setPanelUsage(NEWEQUIP_WEAR);
    store()->setPosition(0);
    store()->setOriEquipId(1);
    store()->sortForWearList();
    EXPECT_EQ(store()->getNumInList(), 2) << "three match, less the replaced one";
    EXPECT_EQ(store()->getItemIdByIndex(0), 3u) << "the other hero's piece is listed";
    EXPECT_EQ(store()->getItemIdByIndex(1), 2u);
    EXPECT_EQ(store()->getItemIdByIndex(2), 0u) << "the replaced piece is at no index";
    EXPECT_EQ(store()->getItemIdByIndex(-1), 0u);

    store()->setPanelUsage(NEWEQUIP_RECOVER);
    std::vector<uint64_t> recover = listed();
    std::sort(recover.begin(), recover.end());
    EXPECT_EQ(recover, (std::vector<uint64_t>{2, 4}));

    store()->setPanelUsage(NEWEQUIP_CHIPS);
    store()->updateNewEquipChipIds();
    EXPECT_EQ(listed(), (std::vector<uint64_t>{5}));
    store()->setPanelUsage(7);
    EXPECT_EQ(store()->getNumInList(), 0);
    EXPECT_EQ(store()->getItemIdByIndex(0), 0u);

    EXPECT_EQ(store()->getMaxTalentOfUnwaerEquip(0), 3u) << "worn grade 5 does not count";
    EXPECT_EQ(store()->getMaxTalentOfUnwaerEquip(3), 0u);
}

TEST_F(NewEquipStore, FragmentsSortComposableFirst) {
    put(piece(1, 830));  // 1 of 5 needed for 800
    put(piece(2, 831));  // grade 4, 1 of 2 for 801
    msg::t_Object enough = piece(3, 830);
    enough.set_num(5);
    put(enough);
    store()->updateNewEquipChipIds();
    store()->sortForChips();
    EXPECT_EQ(store()->getChipIds(), (std::vector<uint64_t>{3, 2, 1}));
    EXPECT_FALSE(NewEquipManager::sort4(1, 99)) << "a gone id";
    put(piece(0x100000002ull, 800));
    put(piece(0x200000001ull, 800));
    EXPECT_TRUE(NewEquipManager::sort1(0x100000002ull, 0x200000001ull)) << "the low 32 bits compared";
    EXPECT_FALSE(NewEquipManager::sort1(0x200000001ull, 0x100000002ull));
}

TEST_F(NewEquipStore, IdsHalfARangeApartStillSortIntoOneOrder) {
    // The id key decides between pieces of one row: low 32 bits 0, 0x60000000
    // and 0xC0000000, each more than 2^31 above one of the others, where the
    // sign of a 32-bit difference turns.
    const std::vector<uint64_t> expected = {0xC0000000ull, 0x60000000ull, 0x100000000ull};
    for (uint64_t id : expected) {
        put(piece(id, 800));
    }
    ZovTest::expectOneOrder("sort1", expected, NewEquipManager::sort1);
    ZovTest::expectOneOrder("sort2", expected, NewEquipManager::sort2);
    ZovTest::expectOneOrder("sort3", expected, NewEquipManager::sort3);
    store()->sortForShowList();
    EXPECT_EQ(store()->getEquipIds(), expected);

    const std::vector<uint64_t> fragments = {0x1C0000000ull, 0x160000000ull, 0x200000000ull};
    for (uint64_t id : fragments) {
        put(piece(id, 830));
    }
    ZovTest::expectOneOrder("sort4", fragments, NewEquipManager::sort4);
    store()->updateNewEquipChipIds();
    store()->sortForChips();
    EXPECT_EQ(store()->getChipIds(), fragments);
}

TEST_F(NewEquipStore, RecyclingSelection) {
    put(piece(7, 800));  // blue
    put(piece(8, 820));  // green
    store()->selectItemWithId(7);
    EXPECT_TRUE(store()->selectItemNums());
    EXPECT_TRUE(store()->getSelectedState(7));
    store()->selectItemWithId(7);
    EXPECT_FALSE(store()->getSelectedState(7)) << "twice unselects";
    EXPECT_FALSE(store()->selectItemNums());

    store()->selectItemWithId(5);  // gone from the bag
    store()->selectItemWithId(7);
    EXPECT_FALSE(store()->hasBlueEquipWithSelected()) << "the walk stops at the gone id";
    store()->selectItemWithId(5);
    EXPECT_TRUE(store()->hasBlueEquipWithSelected());
    store()->selectItemWithId(7);
    store()->selectItemWithId(8);
    EXPECT_FALSE(store()->hasBlueEquipWithSelected()) << "green only";

    store()->clearSelectedMap();
    store()->setPanelUsage(NEWEQUIP_RECOVER);
    store()->oneKeyBlueEquip(true);
    EXPECT_EQ(store()->getSelectedMap().size(), 1u);
    EXPECT_TRUE(store()->getSelectedState(7));
    store()->oneKeyGreenEquip(true);
    EXPECT_TRUE(store()->getSelectedState(8));
    store()->oneKeyBlueEquip(false);
    EXPECT_FALSE(store()->getSelectedState(7));
    EXPECT_EQ(store()->getEquipRecoverList().size(), 2u);
}

TEST_F(NewEquipStore, RedPointsCountOnlyUnwornBetterPieces) {
    put(piece(1, 800, 1001));  // hero 0 slot 0, grade 3
    put(piece(3, 810, 1002));  // worn by hero 1: never counts
    store()->updateNewEquipData(assignment({{1, 0, 0, 0}, {3, 0, 0, 0}}));
    EXPECT_FALSE(store()->haveRedPointForPosition(0, 0));
    EXPECT_FALSE(store()->haveRedPointForTeam());

    put(piece(4, 802));  // unworn grade 4 for slot 2
    EXPECT_TRUE(store()->haveRedPointForPosition(2, 0));
    EXPECT_TRUE(store()->haveRedPointForCard(1));
    EXPECT_FALSE(store()->haveRedPointForCard(2)) << "no card at position 2";

    int raised = 0;
    Zov::Connection watch = NewEquipManager::signals().redPointsChanged.connect([&raised] { ++raised; });
    card::EquipRedPoint red;
    card::EquipRed* record = red.add_show_equip_red();
    record->set_cardid(1001);
    for (bool flag : {true, true, false}) {
        record->add_position(flag);
    }
    store()->updateEquipRedP(red);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(store()->todayRedVis(1001, 2));
    EXPECT_FALSE(store()->haveRedPointForPosition(2, 0)) << "its today flag is off";
    EXPECT_TRUE(store()->haveRedPointForPosition(2, 1)) << "no record for card 1002";
    EXPECT_TRUE(store()->todayRedVis(1001, 3)) << "a slot the record does not cover";
    EXPECT_TRUE(store()->todayRedVis(1001, -1));

    // A short record is left as it is, and nothing changed means nothing sent.
    SessionLogCapture::start();
    store()->resetTodayRedPointInfo(0, 3, false);
    EXPECT_EQ(store()->getRedPoints().show_equip_red(0).position_size(), 3);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(sendsTried(), 0u);
    store()->resetTodayRedPointInfo(0, 2, true);
    EXPECT_EQ(sendsTried(), 1u) << "a changed flag is sent";
    SessionLogCapture::stop();
}

TEST_F(NewEquipStore, StoredAssignmentCarriesTheShownHerosChange) {
    put(piece(1, 800, 1001));  // 100 attack
    put(piece(2, 801, 1001));  // 40 defence
    put(piece(3, 802, 1001));  // 300 life
    store()->updateNewEquipData(assignment({{1, 2, 0, 0}}));
    std::vector<NewEquipPropChange> seen;
    int fight = 0;
    Zov::Connection a = NewEquipManager::signals().assignmentStored.connect(
        [&seen](const NewEquipPropChange& change) { seen.push_back(change); });
    Zov::Connection b = NewEquipManager::signals().fightPointChanged.connect([&fight] { ++fight; });

    store()->updateNewEquipData(assignment({{0, 2, 3, 0}}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].texts, (std::vector<std::string>{"攻击  -100", "生命  +300"}));
    EXPECT_EQ(seen[0].markers, (std::vector<int>{-1, 1}));
    EXPECT_EQ(fight, 1);
    EXPECT_EQ(store()->slotItemId(0, 2), 3u);

    store()->updateNewEquipData(assignment({{0, 2, 3, 0}}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[1].texts.empty()) << "nothing changed";
    EXPECT_EQ(fight, 2);
}

TEST_F(NewEquipStore, OneKeyWearingWithNothingBetterIsRefused) {
    put(piece(1, 800, 1001, 5));
    put(piece(2, 800, 0, 5));  // as good: not taken
    store()->updateNewEquipData(assignment({{1, 0, 0, 0}}));
    std::vector<int> codes;
    Zov::Connection watch =
        NewEquipManager::signals().refused.connect([&codes](int code) { codes.push_back(code); });
    SessionLogCapture::start();
    store()->sendOnekeyWearMsg();
    EXPECT_EQ(codes, (std::vector<int>{23001}));
    EXPECT_EQ(sendsTried(), 0u) << "the refusal sends nothing";

    // A better piece: the request goes to the link (which, unconnected, refuses it).
    put(piece(3, 810));
    store()->sendOnekeyWearMsg();
    EXPECT_EQ(codes, (std::vector<int>{23001}));
    EXPECT_EQ(sendsTried(), 1u);
    SessionLogCapture::stop();
}

TEST_F(NewEquipStore, SlotsAndDefenceCards) {
    put(piece(1, 800, 1001));
    put(piece(2, 801, 1001));
    store()->updateNewEquipData(assignment({{1, 0, 2, 0}}, {2, 0}));
    EXPECT_EQ(store()->getNextEquipId(true, 1), 2u);
    EXPECT_EQ(store()->getNextEquipId(false, 2), 1u);
    EXPECT_EQ(store()->getNextEquipId(true, 2), 0u);
    EXPECT_EQ(store()->getNextEquipId(false, 99), 2u) << "an id not in the set starts past the end";

    cards.defence = {1002, 7777, 1001, 1003};  // 7777 is no card
    cards.add(1003, 503);
    EXPECT_EQ(store()->getCurrentDefId(), 2u);
    EXPECT_EQ(store()->getCardIdByIndexInDefTeam(2), 1001u);
    EXPECT_EQ(store()->getCardIdByIndexInDefTeam(9), 0u);
    EXPECT_EQ(store()->getItemIdByDefIndex(0), 1002u);
    EXPECT_EQ(store()->getItemIdByDefIndex(1), 1003u) << "position 2 is the hero's own, 1 holds no card";
    EXPECT_EQ(store()->getItemIdByDefIndex(2), 0u);
}

// A set of two slots and no defendindex: every query reads within the message.
TEST_F(NewEquipStore, ShortAssignmentReadsAsEmptySlots) {
    put(piece(1, 800, 1001, 3, 1));
    put(piece(4, 802));
    store()->updateNewEquipData(assignment({{1, 0}}));
    for (int hero = 0; hero < 4; ++hero) {
        store()->setHeroIndex(hero);
        EXPECT_EQ(store()->getCurrentDefId(), 0u);
        EXPECT_EQ(store()->getNextEquipId(true, 1), 0u);
        // Hero 0's one piece gives its attack of 100 and nothing else; an
        // empty slot earns no level bonus, and no other hero has a set.
        EXPECT_EQ(store()->getCurrentEquipAddProp(1), hero == 0 ? 100 : 0);
        EXPECT_EQ(store()->getCurrentEquipAddProp(2), 0);
        EXPECT_EQ(store()->getCurrentEquipAddProp(3), 0);
        // No card has a unitNewEquip row: the empty level list is one
        // threshold of 0, reached even with empty slots and worth nothing; a
        // place without a card reaches none.
        EXPECT_EQ(store()->getActiveMaxNum(), store()->getCardIdByIndexInTeam(hero) != 0 ? 1 : 0);
        store()->haveRedPointForCard(hero);
        store()->getEquipMinRefineLevel();
        for (int slot = -1; slot <= 4; ++slot) {
            store()->haveRedPointForPosition(slot, hero);
            EXPECT_EQ(store()->slotItemId(hero, slot), hero == 0 && slot == 0 ? 1u : 0u);
        }
        for (bool attack : {true, false}) {
            for (int stat = 0; stat <= 4; ++stat) {
                store()->getEquipPropForTeam(hero, attack, stat);
            }
        }
    }
    store()->setHeroIndex(0);
    EXPECT_TRUE(store()->haveRedPointForPosition(2, 0)) << "slot 2 reads as empty";
    store()->setPosition(3);
    store()->changeEquipVector(4);
    store()->gainNewEquipResetTodayRed(Package::instance()->getItemById(4));
    store()->gainNewEquipResetTodayRed(nullptr);
}

}  // namespace
