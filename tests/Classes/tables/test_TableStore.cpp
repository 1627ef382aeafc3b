// One table as the loader fills it: rows in file order, the index by tbxid, the
// default row for misses, and what damaged, partial and empty files leave.
// Tables here are local objects loaded through tbx::mgr::load_table, so each
// test starts from an empty table.
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "TableCatalogue.h"
#include "TableTestSupport.h"
#include "XMLParser.h"
#include "chargeCell_data.pb.h"
#include "chatdata.pb.h"
#include "mapdata.pb.h"
#include "sevenDaysGift_base.pb.h"
#include "support/TableText.h"
#include "unitstar.pb.h"

namespace {

using TableTest::MemoryFiles;
using TableTest::TraceRecorder;
using UnitStar = tbx::table<pb::unitstar, pb::unitstar_star>;

// Loads `bytes` as table `name` into tab through a loader whose index maps the
// name to "t.tbx".
template <class T, class Row>
void loadBytes(tbx::table<T, Row>& tab, const std::string& bytes) {
    // The full name includes the package, such as "pb.unitstar". The index entry and the
    // load_table call both use this one string, so the lookup can't miss through a spelling
    // difference.
    const std::string name = T::descriptor()->full_name();
    Zov::XMLParser doc;
    const std::string xml = "<tbx><file name=\"" + name + "\" path=\"t.tbx\"/></tbx>";
    doc.load_from_string(xml.c_str());
    tbx::mgr loader;
    loader.loadconfig(doc);
    MemoryFiles mem;
    mem.files["t.tbx"] = bytes;
    loader.load_table(name, tab, mem.reader());
    // Exactly one read, of the mapped path. A fatal assertion here leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(std::vector<std::string>{"t.tbx"}, mem.asked);
}

// Row text becomes the bytes of a table file and then takes the same path through the loader as
// hand-made bytes.
template <class T, class Row>
void loadText(tbx::table<T, Row>& tab, const std::string& text) {
    loadBytes(tab, ZovTest::tableBytesFromText(T::descriptor()->full_name(), text));
}

// star_num is the row's position counted from 1, so rows that share an id can still be told apart:
// {3, 7, 3} gives star_num 1, 2, 3. The 1.5 is exact in a float, so tests may compare it with
// EXPECT_EQ.
std::string starRows(std::initializer_list<unsigned> ids) {
    std::string text;
    unsigned n = 0;
    for (unsigned id : ids) {
        ++n;
        text += "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
                " star_num: " + std::to_string(n) + " grow_value: 1.5 }\n";
    }
    return text;
}

TEST(TableStore, DuplicateIdsKeepEveryRowAndIndexTheLast) {
    UnitStar tab;
    loadText(tab, starRows({3, 7, 3}));
    ASSERT_EQ(3, tab.datas_size());
    EXPECT_EQ(2u, tab.count());
    // Addresses are compared, not values, which shows that the index points into the loaded rows
    // and holds no copies.
    EXPECT_EQ(&tab.datas(2), &tab.get(3)) << "the later row with id 3";
    EXPECT_EQ(3u, tab.get(3).star_num());
    EXPECT_EQ(&tab.datas(1), &tab.get(7));

    std::vector<unsigned> walked;
    tab.for_each([&](const pb::unitstar_star& row) {
        walked.push_back(row.star_num());
        return true;
    });
    EXPECT_EQ((std::vector<unsigned>{1, 2, 3}), walked) << "file order, duplicates included";

    std::set<unsigned> indexed;
    // The index is walked into a set, so the check doesn't depend on the order in which the index
    // yields its entries.
    for (const auto& [id, row] : tab.index()) {
        EXPECT_EQ(id, row->tbxid());
        indexed.insert(id);
    }
    EXPECT_EQ((std::set<unsigned>{3, 7}), indexed);
}

TEST(TableStore, ForEachStopsAtTheFirstFalse) {
    UnitStar tab;
    // With three rows, a single call can only come from the false result, not from running out of
    // rows.
    loadText(tab, starRows({1, 2, 3}));
    int calls = 0;
    tab.for_each([&](const pb::unitstar_star&) {
        ++calls;
        return false;
    });
    EXPECT_EQ(1, calls);
}

TEST(TableStore, MissesGiveTheSharedDefaultRow) {
    UnitStar tab;
    // The row with id 0 has non-zero values in its other fields, so a lookup that returned it
    // would fail the checks for an empty row below.
    loadText(tab, "datas { tbxid: 0 id: 9 star_num: 9 grow_value: 9 }\n" + starRows({5}));
    EXPECT_EQ(1u, tab.index().count(0)) << "a row with id 0 is indexed";
    TraceRecorder traces;
    struct Case {
        const char* what;
        unsigned id;
    };
    // This is the first of two lookups of id 0; the "id 0" case in the loop is the second, hence
    // the count of 2 below.
    const pb::unitstar_star& first = tab.get(0);
    for (const Case& c : {Case{"id 0", 0}, Case{"missing id", 6}, Case{"largest id", 4294967295u}}) {
        const pb::unitstar_star& row = tab.get(c.id);
        EXPECT_EQ(&first, &row) << c.what << ": one default row per table";
        // Stricter than reading zeros: a field with presence that was explicitly set to 0 would
        // still take up bytes.
        EXPECT_EQ(0u, row.ByteSizeLong()) << c.what << ": no field set";
        EXPECT_EQ(0u, row.tbxid()) << c.what;
        EXPECT_EQ(0.0f, row.grow_value()) << c.what;
    }
    EXPECT_EQ(5u, tab.get(5).tbxid());
    EXPECT_EQ(2, TraceRecorder::count({"[tbx error] not found id 0 in table \"pb.unitstar\""}))
        << "only lookups of id 0 are traced";
    // The lookups of 6, 4294967295 and 5 add no line to the two for id 0.
    EXPECT_EQ(2u, TraceRecorder::lines().size());

    UnitStar other;
    // This table was never loaded, yet its miss yields the same address as the misses of tab.
    EXPECT_EQ(&first, &other.get(1)) << "the default row belongs to the table type";
}

TEST(TableStore, SignedKeysAreFoundByTheirBitPattern) {
    // Lookups take an unsigned id, so a negative key is found at its value plus 2^32: -1 at
    // 4294967295 and -2147483648 at 2147483648.
    tbx::table<pb::chargeCell_data, pb::chargeCell_data_data> charge;
    loadText(charge,
             "datas { tbxid: -1 id: 11 } datas { tbxid: 2 id: 12 } datas { tbxid: -2147483648 id: 13 }");
    EXPECT_EQ(11, charge.get(4294967295u).id());
    EXPECT_EQ(12, charge.get(2).id());
    EXPECT_EQ(13, charge.get(2147483648u).id());

    tbx::table<pb::sevenDaysGift_base, pb::sevenDaysGift_base_base> gift;
    loadText(gift, "datas { tbxid: -7 id: 1 }");
    EXPECT_EQ(1u, gift.index().count(4294967289u));
    // The cast wraps modulo 2^32 to 4294967289, the key checked above, while the row still reads
    // back as -7.
    EXPECT_EQ(-7, gift.get(static_cast<unsigned>(-7)).tbxid());
}

TEST(TableStore, FileTruncatedInsideRowTenKeepsTenRows) {
    std::string text;
    for (int i = 1; i <= 12; ++i) {
        text += "datas { tbxid: " + std::to_string(i) + " id: " + std::to_string(i) + " name: \"map name " +
                std::to_string(i) + "\" background: \"bg" + std::to_string(i) + "\" }\n";
    }
    const std::string whole = ZovTest::tableBytesFromText("mapdata", text);
    // Cut inside row 10's name: after its tbxid and id, before the end of the name.
    const size_t cut = whole.find("map name 10") + 4;
    ASSERT_NE(std::string::npos, cut);

    tbx::table<pb::mapdata, pb::mapdata_data> tab;
    TraceRecorder traces;
    // The name's length prefix promises 11 bytes but only "map " is left, so parsing breaks off in
    // the middle of row 10. Rows 11 and 12 are gone completely.
    loadBytes(tab, whole.substr(0, cut));
    ASSERT_EQ(10, tab.datas_size());
    // The partly read row is indexed too, since its tbxid came before the cut.
    EXPECT_EQ(10u, tab.count());
    EXPECT_EQ("map name 9", tab.get(9).name());
    EXPECT_EQ(10u, tab.get(10).id()) << "the tenth row is kept in part";
    EXPECT_FALSE(tab.get(10).has_background());
    EXPECT_EQ(0u, tab.get(11).tbxid());
    EXPECT_EQ(1, TraceRecorder::count({"pb.mapdata", "t.tbx", "10 rows"}))
        << "the trace names table and file";
}

TEST(TableStore, UnknownAndMissingFieldsStillLoad) {
    // A row with an extra column the schema lacks, and a row with only its id.
    pb::unitstar rows;
    // The second row has nothing but its tbxid. The partial variants of parse and serialize accept
    // a message that lacks required fields, where the plain ones would refuse or complain.
    ASSERT_TRUE(rows.ParsePartialFromString(
        ZovTest::tableBytesFromText("unitstar", starRows({1}) + "datas { tbxid: 2 }")));
    // Two wire types are added, a varint here and a length-delimited field below, because a parser
    // skips each in a different way. Serializing writes unknown fields back out, so both reach the
    // loader.
    rows.mutable_datas(0)->GetReflection()->MutableUnknownFields(rows.mutable_datas(0))->AddVarint(99, 7);
    rows.mutable_datas(0)
        ->GetReflection()
        ->MutableUnknownFields(rows.mutable_datas(0))
        ->AddLengthDelimited(98, "extra");
    std::string bytes;
    ASSERT_TRUE(rows.SerializePartialToString(&bytes));

    UnitStar tab;
    TraceRecorder traces;
    loadBytes(tab, bytes);
    ASSERT_EQ(2, tab.datas_size());
    EXPECT_EQ(1u, tab.get(1).star_num());
    EXPECT_EQ(1.5f, tab.get(1).grow_value());
    EXPECT_EQ(2u, tab.get(2).tbxid());
    EXPECT_EQ(0u, tab.get(2).star_num()) << "a missing field reads 0";
    EXPECT_EQ(0.0f, tab.get(2).grow_value());
    EXPECT_EQ(1, TraceRecorder::count({"pb.unitstar", "t.tbx"})) << "the incomplete row is reported";
}

TEST(TableStore, EmptyFileGivesAnEmptyTable) {
    UnitStar tab;
    // Rows are loaded first so that the empty load has something to clear.
    loadText(tab, starRows({1, 2}));
    ASSERT_EQ(2u, tab.count());
    // Zero bytes are a valid protobuf message with no fields, so this is a load of no rows and not
    // a parse error.
    loadBytes(tab, "");
    EXPECT_EQ(0, tab.datas_size());
    // The index holds pointers to rows, so an entry left behind would point at a row that is gone.
    EXPECT_EQ(0u, tab.count()) << "no entry may outlive its row";
    EXPECT_EQ(0u, tab.get(1).tbxid());
}

TEST(TableStore, ReloadDropsEntriesOfOldRows) {
    UnitStar tab;
    loadText(tab, starRows({1, 2, 3}));
    // The ids of the two loads don't overlap: a merge would give a count of 4, and a stale entry
    // would make get(2) read 2 instead of 0.
    loadText(tab, starRows({4}));
    EXPECT_EQ(1u, tab.count());
    EXPECT_EQ(0u, tab.get(2).tbxid());
    EXPECT_EQ(4u, tab.get(4).tbxid());
}

TEST(TableStore, DefaultRowIsCreatedOnceUnderConcurrentFirstUse) {
    // chatdata is looked up nowhere else in this program, so its default row
    // is created by one of these threads.
    std::vector<const pb::chatdata_data*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes only its own element of a vector that is never resized, so no lock is
        // needed. The index is captured by value because the loop changes it while threads are
        // starting. Ids run from 1 to 8, which avoids the traced id 0.
        threads.emplace_back([&seen, i] { seen[i] = &tbx::chatdata(static_cast<unsigned>(i + 1)); });
    }
    for (std::thread& t : threads) {
        // All writes to seen must be finished before it is read below, and destroying a thread
        // that is still joinable would end the program.
        t.join();
    }
    for (const pb::chatdata_data* row : seen) {
        EXPECT_EQ(seen[0], row);
    }
    EXPECT_EQ(0u, seen[0]->tbxid());
}

}  // namespace
