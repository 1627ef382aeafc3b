// The item bag's store: filing the server's records, counts, display lists,
// tabs, the type filter, red points, the comparators and the fragment order.
#include <functional>
#include <memory>

#include "BagTestSupport.h"
#include "support/StrictOrder.h"

using namespace BagTest;

namespace {

// Four rows with four different sort values, so a list ordered by them has one possible order: 901
// (30), 902 (20), 900 (10), 903 (5). Row 901 has the type of a treasure and 903 that of new
// equipment; 900 and 902 are plain stacks of up to 99.
class PackageStore : public BagFixture {
  protected:
    // This override hides the base one, so it has to call BagFixture::SetUp itself, and does so
    // before it loads the table.
    void SetUp() override {
        BagFixture::SetUp();
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 900 type: 1 addMax: 99 sortValue: 10 biaoQian: 1 }
            datas { tbxid: 901 type: 9 addMax: 1 sortValue: 30 biaoQian: 1 }
            datas { tbxid: 902 type: 1 addMax: 99 sortValue: 20 biaoQian: 2 }
            datas { tbxid: 903 type: 25 addMax: 1 sortValue: 5 biaoQian: 3 })");
    }
};

// One change to the bag and what must hold right after it. Steps share a single bag, so a picture
// describes the sum of the steps so far, and inserting or moving a step changes the pictures that
// follow.
struct Step {
    const char* what;
    std::function<bool(Package&)> run;
    // For calls whose own result is not under test, the lambda ends in ", true" through the comma
    // operator, so this field then says nothing about the bag. It carries weight for remove and
    // for the base-id change, where the old kind's count must be 0.
    bool result;
    // The expected picture() text. In "2:901x1@8" object 2 is of row 901, has a count of 1 and is
    // owned by card 8; "kinds" lists object ids by row, "worn" pairs a card with its treasure, and
    // "shown" is the display list in order.
    const char* picture;
};

// Follows the items, the index by kind, the index of worn treasures and the display list through
// one sequence of changes. A kind disappears with its last object: after item 1 goes from 900 to
// 902, no empty 900[] may remain.
TEST_F(PackageStore, RecordsAndRemovalsKeepEveryIndexInStep) {
    // Filing a record does not touch the display list, so items 2 and 3 stay out of "shown" until
    // updateShowItems runs. Removing does touch it, since an id left there would name an object
    // that is gone.
    const std::vector<Step> steps = {
        {"a new item", [](Package& b) { return b.updateObject(record(1, 900, 5)), true; }, true,
         "items 1:900x5 | kinds 900[1] | worn | shown"},
        {"the display list is built on request", [](Package& b) { return b.updateShowItems(), true; }, true,
         "items 1:900x5 | kinds 900[1] | worn | shown 1"},
        {"a base-id change moves the item to its new kind",
         [](Package& b) { return b.updateObject(record(1, 902, 5)), b.checkItemNum(900) == 0; }, true,
         "items 1:902x5 | kinds 902[1] | worn | shown 1"},
        {"a treasure worn by card 7", [](Package& b) { return b.updateObject(treasure(2, 901, 0, 7)), true; },
         true, "items 1:902x5 2:901x1@7 | kinds 901[2] 902[1] | worn 7:2 | shown 1"},
        {"the treasure passes to card 8",
         [](Package& b) { return b.updateObject(treasure(2, 901, 0, 8)), true; }, true,
         "items 1:902x5 2:901x1@8 | kinds 901[2] 902[1] | worn 8:2 | shown 1"},
        {"the treasure is taken off", [](Package& b) { return b.updateObject(treasure(2, 901, 0, 0)), true; },
         true, "items 1:902x5 2:901x1 | kinds 901[2] 902[1] | worn | shown 1"},
        {"a non-treasure with an owner is not filed as worn",
         [](Package& b) { return b.updateObject(record(3, 900, 1, 7)), true; }, true,
         "items 1:902x5 2:901x1 3:900x1@7 | kinds 900[3] 901[2] 902[1] | worn | shown 1"},
        {"the bag's list in sort-value order", [](Package& b) { return b.updateShowItems(), true; }, true,
         "items 1:902x5 2:901x1 3:900x1@7 | kinds 900[3] 901[2] 902[1] | worn | shown 2 1 3"},
        {"removing a shown item", [](Package& b) { return b.remove(1); }, true,
         "items 2:901x1 3:900x1@7 | kinds 900[3] 901[2] | worn | shown 2 3"},
        {"removing an unknown id", [](Package& b) { return b.remove(77); }, false,
         "items 2:901x1 3:900x1@7 | kinds 900[3] 901[2] | worn | shown 2 3"},
        {"removing a worn treasure drops its worn entry",
         [](Package& b) { return b.updateObject(treasure(2, 901, 0, 9)), b.remove(2); }, true,
         "items 3:900x1@7 | kinds 900[3] | worn | shown 3"},
    };
    for (const Step& step : steps) {
        // The change happens inside this expectation, so the picture below has to be read in a
        // later statement. Neither check stops the loop: after one broken step, later pictures can
        // fail for the same cause.
        EXPECT_EQ(step.result, step.run(*bag())) << step.what;
        EXPECT_EQ(step.picture, picture()) << step.what;
    }
}

// A refused add must leave the bag as it was. The twin has id 1 but row 902, so if add overwrote
// like updateObject does, the picture would show 902.
TEST_F(PackageStore, AddRefusesNullAndKnownIds) {
    put(record(1, 900));
    EXPECT_FALSE(bag()->add(nullptr));
    // The object lives on the stack, which works only because add refuses it: a bag that kept this
    // pointer would hold a dead object once the test returns.
    zObject twin(record(1, 902), tbx::itemlistdata(902));
    EXPECT_FALSE(bag()->add(&twin)) << "the caller keeps an object whose id is known";
    EXPECT_EQ("items 1:900x1 | kinds 900[1] | worn | shown", picture());
}

// Three queries on one kind with different ideas of a count: the sum of unworn stacks (4, not 4 +
// 3), the number of objects (2), and the list of unworn objects, whose result is false when there
// are none.
TEST_F(PackageStore, CountsOfAKind) {
    put(record(10, 900, 4));
    put(record(11, 900, 3, 7));
    EXPECT_EQ(4u, bag()->checkItemNum(900)) << "worn items are not counted";
    EXPECT_EQ(2u, bag()->getOneKindItemNum(900)) << "objects are counted, worn or not";
    EXPECT_EQ(0u, bag()->getOneKindItemNum(902));
    std::vector<zObject*> unworn;
    EXPECT_TRUE(bag()->get_object(900, unworn));
    ASSERT_EQ(1u, unworn.size());
    EXPECT_EQ(10u, unworn[0]->thisid());
    std::vector<zObject*> none;
    EXPECT_FALSE(bag()->get_object(902, none));
}

// Capacity starts at 100 and room is the capacity less the unworn objects, whatever their stack
// sizes. Object 500 stays in the bag through the whole test without changing a result.
TEST_F(PackageStore, SpaceAndCapacity) {
    for (uint64_t id = 1; id <= 100; ++id) {
        put(record(id, 900));
    }
    put(record(500, 900, 1, 7));  // worn: takes no room
    EXPECT_EQ(0u, bag()->space());
    // Takes out 70 of the 100 unworn objects, which leaves ids 1 to 30.
    for (uint64_t id = 31; id <= 100; ++id) {
        bag()->remove(id);
    }
    EXPECT_EQ(70u, bag()->space());
    EXPECT_EQ(100u, bag()->size());
    // Thirty unworn objects would fit into 90 places, so the refusal comes from comparing with the
    // present capacity and not with what the bag holds.
    EXPECT_FALSE(bag()->set_size(90)) << "the capacity never shrinks";
    EXPECT_EQ(100u, bag()->size());
    EXPECT_TRUE(bag()->set_size(120));
    EXPECT_EQ(120u, bag()->size());
    // 120 places less the 30 unworn objects.
    EXPECT_EQ(90u, bag()->space());
}

// Room for a kind is what its existing stacks can still take plus a full stack for each free
// place. A worn stack takes no place but does offer its rest, so object 11 adds 96 while 99 places
// stay free: 95 + 96 + 9801 = 9992.
TEST_F(PackageStore, ItemCapacityCountsRoomInStacksAndFreeSpace) {
    put(record(10, 900, 4));
    put(record(11, 900, 3, 7));
    // Two stacks of 99 with 4 and 3 in them, and 99 room left.
    EXPECT_EQ(95u + 96u + 99u * 99u, bag()->checkItemCapacity(900));
    // A stack above its most is kept as received and leaves no room.
    put(record(11, 900, 150, 7));
    EXPECT_EQ(150u, bag()->getItemById(11)->info.num());
    // 99 - 150 must count as 0. In unsigned arithmetic the difference would wrap to a huge number
    // and swamp the sum; with the clamp it is 95 + 9801 = 9896.
    EXPECT_EQ(95u + 99u * 99u, bag()->checkItemCapacity(900));
    EXPECT_EQ(0u, bag()->checkItemCapacity(5555)) << "no row, no room";
}

// Filing the records is enough to bring the manager's list up to date; the test calls no refresh.
// Object 2 is of type 1 and must stay out.
TEST_F(PackageStore, RecordOfNewEquipmentRebuildsItsIdList) {
    put(record(1, 903));
    put(record(2, 900));
    put(record(3, 903, 1, 7));
    std::vector<uint64_t> ids = NewEquipManager::instance()->getEquipIds();
    // Sorted here because the test promises which ids are listed, not their order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((std::vector<uint64_t>{1, 3}), ids) << "worn pieces included";
}

// Labels 1 and 2 also appear on tab 0, label 999 has a tab of its own apart from tab 0, and label
// 0 appears on none of the tabs asked for.
TEST_F(PackageStore, TabsListByLabel) {
    loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 910 sortValue: 5 biaoQian: 0 }
        datas { tbxid: 911 sortValue: 4 biaoQian: 1 }
        datas { tbxid: 912 sortValue: 3 biaoQian: 2 }
        datas { tbxid: 913 sortValue: 2 biaoQian: 999 })");
    put(record(1, 910));
    put(record(2, 911));
    put(record(3, 912));
    put(record(4, 913));
    // Marks the display list as out of date. The next query rebuilds it and clears the mark, as
    // the check after the counts confirms.
    bag()->setNeedUpdateShowItems(true);

    struct Count {
        int tab;
        int count;
    };
    // Tab 0 holds objects 2 and 3. Object 1 (label 0) and object 4 (label 999) are missing from
    // it, and tab 5 has no items.
    for (const Count c : {Count{0, 2}, Count{1, 1}, Count{2, 1}, Count{999, 1}, Count{5, 0}}) {
        EXPECT_EQ(c.count, bag()->getItemNumByPage(c.tab)) << "tab " << c.tab;
    }
    EXPECT_FALSE(bag()->getNeedUpdateShowItems()) << "the first query rebuilt the list";

    struct Entry {
        int tab, index;
        uint64_t id;  // 0: none
    };
    // An index past the end of a tab is looked up in tab 0 instead, and gives null only if it is
    // past that end too. Tab 2 has one entry, so index 1 gives tab 0's second, which happens to be
    // object 3 again; index 2 is beyond both.
    for (const Entry e : {Entry{0, 0, 2}, Entry{0, 1, 3}, Entry{0, 2, 0}, Entry{999, 0, 4}, Entry{2, 0, 3},
                          Entry{2, 1, 3},  // past tab 2's end: entry 1 of tab 0
                          Entry{2, 2, 0}, Entry{1, -1, 0}}) {
        const zObject* found = bag()->getShowItemByPageAndIndex(e.tab, e.index);
        // Null is read as id 0, which no object here uses, so one comparison covers found and not
        // found.
        EXPECT_EQ(e.id, found == nullptr ? 0u : found->thisid()) << "tab " << e.tab << " index " << e.index;
    }
}

// The table asks for a tab entry by entry; once the bag changes, the next
// read answers from the new list, not from the one the last read kept.
TEST_F(PackageStore, ATabReadEntryByEntryFollowsTheBagsChanges) {
    // The equal sort values leave the order of these items open, so the checks below compare
    // pointers or sorted ids wherever two items could change places.
    loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 930 sortValue: 5 biaoQian: 1 }
        datas { tbxid: 931 sortValue: 5 biaoQian: 1 }
        datas { tbxid: 932 sortValue: 5 biaoQian: 2 })");
    put(record(1, 930));
    put(record(3, 932));
    bag()->setNeedUpdateShowItems(true);
    ASSERT_EQ(1, bag()->getItemNumByPage(1));
    ASSERT_NE(nullptr, bag()->getShowItemByPageAndIndex(1, 0));
    EXPECT_EQ(1u, bag()->getShowItemByPageAndIndex(1, 0)->thisid());
    // Reading tab 0 between two reads of tab 1 makes sure that a list kept for one tab is not used
    // to answer for the other.
    EXPECT_EQ(bag()->getShowItemByPageAndIndex(0, 1), bag()->getShowItemByPageAndIndex(1, 1))
        << "past tab 1: entry 1 of tab 0";
    EXPECT_EQ(1u, bag()->getShowItemByPageAndIndex(1, 0)->thisid()) << "and tab 1 again after tab 0";

    // Tab 1 grows from one entry to two. If the old one-entry list were still in use, index 1
    // would count as past the end and be answered from tab 0.
    put(record(2, 931));
    bag()->setNeedUpdateShowItems(true);
    ASSERT_EQ(2, bag()->getItemNumByPage(1));
    std::vector<uint64_t> tab;
    for (int i = 0; i < 2; ++i) {
        const zObject* found = bag()->getShowItemByPageAndIndex(1, i);
        ASSERT_NE(nullptr, found) << i;
        tab.push_back(found->thisid());
    }
    std::sort(tab.begin(), tab.end());
    EXPECT_EQ((std::vector<uint64_t>{1, 2}), tab);
    // Index 3 is the first that is past both lists: tab 1 has two entries and tab 0 three. Index 2
    // would still be answered from tab 0.
    EXPECT_EQ(nullptr, bag()->getShowItemByPageAndIndex(1, 3));
    EXPECT_EQ(nullptr, bag()->getShowItemByPageAndIndex(1, -1));
}

// Object 1 has label 0, so it is not shown and no filter may count it, although it has the type
// that filter 6 asks for.
TEST_F(PackageStore, TypeFilterAndRedPoints) {
    loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 920 type: 6 sortValue: 9 biaoQian: 0 redPointItem: 1 }
        datas { tbxid: 921 type: 6 sortValue: 8 biaoQian: 1 }
        datas { tbxid: 922 type: 9 sortValue: 7 biaoQian: 2 redPointItem: 0 }
        datas { tbxid: 923 type: 3 sortValue: 6 biaoQian: 3 redPointItem: 1 })");
    put(record(1, 920));
    put(record(2, 921));
    put(record(3, 922));
    put(record(4, 923));
    bag()->setNeedUpdateShowItems(true);

    struct Filter {
        int type, count;
    };
    // Filter 0 counts the whole shown list. A filter value is not always the row's type: filter 5
    // finds object 4, whose row is of type 3.
    for (const Filter f : {Filter{0, 3}, Filter{6, 1}, Filter{9, 1}, Filter{5, 1}}) {
        EXPECT_EQ(f.count, bag()->getShowItemNum(f.type)) << "type " << f.type;
    }
    struct Entry {
        int index, type;
        uint64_t id;
    };
    // The shown list is 2, 3, 4 by sort value. Filter 6 has one match, so index 1 is answered from
    // the shown list with object 3; index 3 is past that list as well and gives null.
    for (const Entry e : {Entry{0, 6, 2}, Entry{1, 6, 3},  // past the filtered end: the shown list's entry
                          Entry{0, 5, 4}, Entry{3, 0, 0}}) {
        const zObject* found = bag()->getShowItemByIndex(e.index, e.type);
        EXPECT_EQ(e.id, found == nullptr ? 0u : found->thisid()) << "index " << e.index << " type " << e.type;
    }
    // The flags do not follow the places of the shown list: there the third item is the one with
    // redPointItem 1, yet the second flag is set.
    EXPECT_EQ((std::vector<bool>{false, true, false}), bag()->getItemRedPoint());
}

// --- comparators ---

class PackageOrders : public BagFixture {
  protected:
    void SetUp() override {
        BagFixture::SetUp();
        // Rows 921, 922 and 923 share a sort value, so comparisons among them fall to the later
        // criteria. 920 has the largest sort value and is the one experience book.
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 920 item_id: 920 type: 9 addMax: 1 sortValue: 50 level: 3 biaoQian: 1 }
            datas { tbxid: 921 item_id: 921 type: 9 addMax: 1 sortValue: 40 level: 2 biaoQian: 1 }
            datas { tbxid: 922 item_id: 922 type: 9 addMax: 1 sortValue: 40 level: 2 biaoQian: 1 }
            datas { tbxid: 923 item_id: 923 type: 9 addMax: 1 sortValue: 40 level: 4 biaoQian: 1 })");
        // 921 and 922 have the same level and differ in equip_exp, 30 against 40, which is what
        // lets the material experience decide a case.
        loadTable(tbx::equipmentdata(), R"(
            datas { tbxid: 920 isJingYanShu: 1 equip_exp: 10 equip_type: 1 }
            datas { tbxid: 921 isJingYanShu: 0 equip_exp: 30 equip_type: 1 }
            datas { tbxid: 922 isJingYanShu: 0 equip_exp: 40 equip_type: 1 }
            datas { tbxid: 923 isJingYanShu: 0 equip_exp: 40 equip_type: 1 })");
        // Card 7 is the hero for whom sortEquip1 judges what can be worn.
        cards.add(7, 501);
        loadTable(tbx::unitdata(), "datas { tbxid: 501 equip_type: 1 }");
    }
};

using Order = std::function<bool(const zObject*, const zObject*)>;

// A pair with one right order. Where criteria compete, the pair is picked so that a lower one
// would decide the other way: 921 in the bag goes before a worn 920, though 920 has the larger
// sort value.
struct OrderCase {
    const char* what;
    Order before;
    msg::t_Object a, b;  // a must come first
    // Ids marked as selected materials while the case runs; sortEquip3 puts them behind the
    // others.
    std::vector<uint64_t> selected;
};

// These comparators are used for sorting, so they must form a strict weak order, with null entries
// included. One that answers true in both directions, or for an object against itself, makes
// std::sort undefined.
TEST_F(PackageOrders, EveryComparatorWithAGoneEntry) {
    const Order show = Package::sortShowItems;
    const Order equipment = Package::sortEquipment;
    const Order equip2 = Package::sortEquip2;
    const Order equip3 = Package::sortEquip3;
    const Order equip4 = Package::sortEquip4;
    // sortEquip1 also needs the wearing card; binding card 7 here gives it the same signature as
    // the others, so one loop can test them all.
    const Order equip1 = [](const zObject* a, const zObject* b) { return Package::sortEquip1(a, b, 7); };
    const std::vector<OrderCase> cases = {
        {"show: larger sort value", show, treasure(1, 920), treasure(2, 921), {}},
        {"equipment: in the bag before worn", equipment, treasure(1, 921), treasure(2, 920, 0, 7), {}},
        {"equipment: larger sort value", equipment, treasure(1, 920), treasure(2, 921), {}},
        {"equip2: in the bag before worn", equip2, treasure(1, 921), treasure(2, 920, 0, 7), {}},
        {"equip2: experience book first", equip2, treasure(1, 920), treasure(2, 921), {}},
        {"equip2: lower level", equip2, treasure(1, 921), treasure(2, 923), {}},
        {"equip2: lower enhance", equip2, treasure(1, 921, 1), treasure(2, 921, 2), {}},
        {"equip2: larger id", equip2, treasure(2, 921), treasure(1, 921), {}},
        {"equip3: unselected first", equip3, treasure(1, 921), treasure(2, 921), {2}},
        {"equip3: lower enhance", equip3, treasure(1, 920, 1), treasure(2, 921, 2), {}},
        {"equip3: higher level", equip3, treasure(1, 920), treasure(2, 921), {}},
        {"equip3: larger id", equip3, treasure(2, 921), treasure(1, 921), {}},
        {"equip4: higher level", equip4, treasure(1, 920), treasure(2, 921), {}},
        {"equip4: higher material experience", equip4, treasure(1, 922), treasure(2, 921), {}},
        {"equip4: larger id", equip4, treasure(2, 921), treasure(1, 921), {}},
        {"equip1: cannot wear first", equip1, treasure(1, 920), treasure(2, 921), {}},
        {"equip1: in the bag before worn", equip1, treasure(1, 920), treasure(2, 920, 0, 8), {}},
        {"equip1: lower enhance", equip1, treasure(1, 921, 0), treasure(2, 921, 3), {}},
    };
    for (const OrderCase& c : cases) {
        // The selection is static in Package and outlives a case and even a test, so it is set
        // anew for each case and emptied after the loop.
        Package::resetSelectMaterials(c.selected);
        zObject a(c.a, tbx::itemlistdata(c.a.baseid()));
        zObject b(c.b, tbx::itemlistdata(c.b.baseid()));
        EXPECT_TRUE(c.before(&a, &b)) << c.what;
        EXPECT_FALSE(c.before(&b, &a)) << c.what;
        EXPECT_FALSE(c.before(&a, &a)) << c.what << ": irreflexive";
        EXPECT_TRUE(c.before(&a, nullptr)) << c.what << ": a gone entry goes last";
        EXPECT_FALSE(c.before(nullptr, &a)) << c.what;
        EXPECT_FALSE(c.before(nullptr, nullptr)) << c.what << ": gone entries are equivalent";
    }
    Package::resetSelectMaterials({});
}

TEST_F(PackageOrders, SortValuesHalfARangeApartStillSortIntoOneOrder) {
    // Each value is more than 2^31 above one of the others, where the sign of
    // a 32-bit difference turns.
    loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 930 item_id: 930 type: 9 addMax: 1 sortValue: 0 biaoQian: 1 }
        datas { tbxid: 931 item_id: 931 type: 9 addMax: 1 sortValue: 1610612736 biaoQian: 1 }
        datas { tbxid: 932 item_id: 932 type: 9 addMax: 1 sortValue: 3221225472 biaoQian: 1 }
        datas { tbxid: 933 item_id: 933 type: 9 addMax: 1 sortValue: 4294967295 biaoQian: 1 })");
    struct Case {
        const char* what;
        std::vector<msg::t_Object> expected;
    };
    // By the sign of a 32-bit difference, 3221225472 - 0 reads as -1073741824, which would put 930
    // ahead of 932, while 932 is ahead of 931 and 931 ahead of 930: a cycle. The third case also
    // shows that being in the bag outranks even the largest value.
    const Case cases[] = {
        {"in the bag", {treasure(1, 932), treasure(2, 931), treasure(3, 930)}},
        {"worn", {treasure(1, 932, 0, 7), treasure(2, 931, 0, 7), treasure(3, 930, 0, 7)}},
        {"in the bag before worn",
         {treasure(1, 931), treasure(2, 930), treasure(3, 933, 0, 7), treasure(4, 932, 0, 7)}},
    };
    for (const Case& c : cases) {
        // Owns the objects while the expected list holds plain pointers. Growth of this vector
        // moves the unique_ptrs and not the objects, so those pointers stay valid.
        std::vector<std::unique_ptr<zObject>> objects;
        std::vector<const zObject*> expected;
        for (const msg::t_Object& record : c.expected) {
            objects.push_back(std::make_unique<zObject>(record, tbx::itemlistdata(record.baseid())));
            expected.push_back(objects.back().get());
        }
        ZovTest::expectOneOrder(c.what, expected, Package::sortEquipment);
    }

    // The same values once more, now through the bag's own sort; the ids rise with the sort
    // values, so the result is the ids in reverse.
    put(treasure(1, 930));
    put(treasure(2, 931));
    put(treasure(3, 932));
    bag()->sortEquipmentByOwner();
    EXPECT_EQ(shownIds(), (std::vector<uint64_t>{3, 2, 1}));
}

// The two worn treasures have the larger sort value, 50 against 40, so they would lead the list if
// the owner were not compared first.
TEST_F(PackageOrders, EquipmentByOwnerPutsTheBagBeforeWornItems) {
    put(treasure(1, 920, 0, 7));
    put(treasure(2, 921));
    put(treasure(3, 920, 0, 8));
    put(treasure(4, 922));
    bag()->sortEquipmentByOwner();
    const std::vector<uint64_t> ids = shownIds();
    ASSERT_EQ(4u, ids.size());
    // Checks the two halves without naming ids, because within each half the sort values are equal
    // and the order is open.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(0u, bag()->getItemById(ids[i])->info.ownerid()) << "place " << i;
        EXPECT_NE(0u, bag()->getItemById(ids[i + 2])->info.ownerid()) << "place " << i + 2;
    }
}

// The two sorts treat wearing differently. Worn object 3 is last for show but first for
// strengthening, where the selected object 2 goes last despite having the lowest enhance, and 3
// with enhance 1 precedes 1 with enhance 2.
TEST_F(PackageOrders, ShowAndStrengthOrders) {
    put(treasure(1, 920, 2));
    put(treasure(2, 921, 0));
    put(treasure(3, 921, 1, 7));
    bag()->sortForShowEquip();
    EXPECT_EQ((std::vector<uint64_t>{1, 2, 3}), shownIds());
    Package::resetSelectMaterials({2});
    bag()->sortForStrengthEquip();
    EXPECT_EQ((std::vector<uint64_t>{3, 1, 2}), shownIds());
    Package::resetSelectMaterials({});
}

// --- hero fragments ---

class PackageChips : public BagFixture {
  protected:
    void SetUp() override {
        BagFixture::SetUp();
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 930 type: 12 addMax: 999 biaoQian: 4 }
            datas { tbxid: 931 type: 12 addMax: 999 biaoQian: 4 }
            datas { tbxid: 932 type: 12 addMax: 999 biaoQian: 4 }
            datas { tbxid: 933 type: 12 addMax: 999 biaoQian: 4 }
            datas { tbxid: 900 type: 1 addMax: 99 biaoQian: 1 })");
        // Links a fragment to its hero and to the number it takes to trade for that hero. Hero 501
        // has two rows, 930 and 934, which the lookup by hero has to choose between.
        loadTable(tbx::unithandbook(), R"(
            datas { tbxid: 930 id: 930 baseid: 501 exchange: 10 }
            datas { tbxid: 931 id: 931 baseid: 502 exchange: 10 }
            datas { tbxid: 932 id: 932 baseid: 503 exchange: 5 }
            datas { tbxid: 933 id: 933 baseid: 504 exchange: 10 }
            datas { tbxid: 934 id: 934 baseid: 501 exchange: 10 })");
        // Leaves hero 501 as the one hero not owned, so 930 is the one fragment of a missing hero.
        cards.heroes = {502, 503, 504};
    }
};

// The order has three groups: fragments of heroes not owned, then those with enough to trade (43
// has 6 of 5), then those still short, the larger stack first (8 before 2). Object 40 leads with
// just 3 of 10.
TEST_F(PackageChips, FragmentOrder) {
    put(record(40, 930, 3));   // hero not owned
    put(record(41, 931, 8));   // owned, short
    put(record(42, 933, 2));   // owned, short, smaller stack
    put(record(43, 932, 6));   // owned, trades for its hero
    put(record(44, 900, 50));  // no fragment
    bag()->setNeedUpdateShowItems(true);
    ASSERT_EQ(4, bag()->getChipsNum());
    std::vector<uint64_t> order;
    // Runs one past the four fragments on purpose; an index beyond the end gives 0.
    for (int i = 0; i < 5; ++i) {
        order.push_back(bag()->getChipIdByIndex(i));
    }
    EXPECT_EQ((std::vector<uint64_t>{40, 43, 41, 42, 0}), order);
    // No object of 934 was filed, so the answer comes from the table and not from what the bag
    // holds.
    EXPECT_TRUE(bag()->isChip(934));
    EXPECT_FALSE(bag()->isChip(900));
    EXPECT_EQ(930u, bag()->getChipIdByCardId(501)) << "the first row of a hero";
    EXPECT_EQ(0u, bag()->getChipIdByCardId(999));
}

// sortChip takes ids and not objects, so it can meet an id whose object has left the bag; 998 and
// 999 stand for such ids. Two of them must be equivalent, or the order would not be strict.
TEST_F(PackageChips, FragmentComparatorWithAGoneId) {
    put(record(40, 930, 3));
    put(record(41, 931, 8));
    EXPECT_TRUE(sortChip(40, 41));
    EXPECT_FALSE(sortChip(41, 40));
    EXPECT_TRUE(sortChip(41, 999)) << "a gone id goes last";
    EXPECT_FALSE(sortChip(999, 41));
    EXPECT_FALSE(sortChip(998, 999));
    // Same row and count as object 41, so nothing but the id is left to decide.
    put(record(45, 931, 8));
    EXPECT_TRUE(sortChip(45, 41)) << "equal otherwise: the larger low word first";
}

// Both selections work as toggles: an id that is absent is appended, one that is present is taken
// out.
TEST_F(PackageChips, SelectionsToggle) {
    Package::resetSelectMaterials({5, 6});
    Package::updateSelectedMaterials(7);
    Package::updateSelectedMaterials(5);
    EXPECT_EQ((std::vector<uint64_t>{6, 7}), Package::getSelectedMaterials());
    // Positions count from 1, so that 0 can mean not selected: in {6, 7} the id 7 is at 2.
    EXPECT_EQ(2, Package::getMaterialIndexById(7));
    EXPECT_EQ(0, Package::getMaterialIndexById(5));
    Package::resetSelectMaterials({});

    // The list is taken as given, duplicates included. A toggle removes one entry, so an id listed
    // twice is still on sale afterwards.
    bag()->setChipsOnSale({1, 2, 1});
    bag()->updateChipOnSale(1);
    EXPECT_EQ((std::vector<uint64_t>{2, 1}), bag()->getChipsOnSale()) << "the first equal entry goes";
    bag()->updateChipOnSale(3);
    EXPECT_TRUE(bag()->chipIsSelected(3));
    bag()->updateChipOffSale();
    EXPECT_TRUE(bag()->getChipsOnSale().empty());
}

}  // namespace
