// The treasure store against a small item table: the 2235 fragment record
// filling it, assembling counts, the per-type lists and their order, and a
// record shorter than its count refused whole.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RecordReader.h"
#include "TableCatalogue.h"
#include "TreasureData.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "support/TableLoad.h"

namespace {

using ZovTest::loadTable;
using Entries = std::vector<std::pair<uint32_t, uint32_t>>;

// A 2235 with these (fragment, count) entries, `cut` bytes short.
std::vector<uint8_t> composeData(const Entries& entries, size_t cut = 0) {
    // The layout is a 12-byte header with the entry count at offset 10, then 8 bytes per entry:
    // two entries take 28 bytes, with the second id at offset 20 and its count at 24.
    Zov::RecordWriter out(TreasureData::kHeaderSize + TreasureData::kEntrySize * entries.size());
    out.u8(0, 187).u8(1, 8).u16(10, static_cast<uint16_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        out.u32(12 + 8 * i, entries[i].first).u32(16 + 8 * i, entries[i].second);
    }
    std::vector<uint8_t> bytes = out.take();
    // The entry count written above stays as it was, so a cut record promises more than it holds.
    // The cut must not exceed the size, since the unsigned subtraction would wrap.
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// Gives each test a new store over the same two tables. A fragment row names its treasure through
// its id column, and equip_place is the type the lists are asked for by.
class TreasureStore : public ::testing::Test {
  protected:
    void SetUp() override {
        // Treasures 500 (two fragments), 501 (one, always shown), 502 (none,
        // always shown, level 5), 503 (three), 504 (one), all type 1; 600 type 2.
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 500 item_id: 500 type: 9 level: 3 }
            datas { tbxid: 5001 item_id: 5001 type: 15 id: 500 }
            datas { tbxid: 501 item_id: 501 type: 9 level: 3 }
            datas { tbxid: 5011 item_id: 5011 type: 15 id: 501 }
            datas { tbxid: 5002 item_id: 5002 type: 15 id: 500 }
            datas { tbxid: 502 item_id: 502 type: 9 level: 5 }
            datas { tbxid: 503 item_id: 503 type: 9 level: 3 }
            datas { tbxid: 5031 item_id: 5031 type: 15 id: 503 }
            datas { tbxid: 5032 item_id: 5032 type: 15 id: 503 }
            datas { tbxid: 5033 item_id: 5033 type: 15 id: 503 }
            datas { tbxid: 504 item_id: 504 type: 9 level: 3 }
            datas { tbxid: 5041 item_id: 5041 type: 15 id: 504 }
            datas { tbxid: 600 item_id: 600 type: 9 level: 1 }
            datas { tbxid: 6001 item_id: 6001 type: 15 id: 600 })");
        loadTable(tbx::equipmentdata(), R"(
            datas { tbxid: 500 equip_place: 1 } datas { tbxid: 501 equip_place: 1 alwaysShow: 1 }
            datas { tbxid: 502 equip_place: 1 alwaysShow: 1 } datas { tbxid: 503 equip_place: 1 }
            datas { tbxid: 504 equip_place: 1 } datas { tbxid: 600 equip_place: 2 })");
        // Dropped after the tables are loaded, so the next getTreasureData() cannot return a store
        // filled under an earlier test.
        TreasureData::destroy();
    }
    void TearDown() override { TreasureData::destroy(); }

    static TreasureData* store() { return getTreasureData(); }
    static bool receive(const Entries& entries, size_t cut = 0) {
        const std::vector<uint8_t> bytes = composeData(entries, cut);
        return store()->initTreasureData(bytes.data(), bytes.size());
    }
    // Walks the store by index, so the ids come out in the store's own order and the tests can
    // compare order as well as content.
    static std::vector<uint32_t> listOf(int type) {
        std::vector<uint32_t> ids;
        for (int i = 0; i < store()->getTreasureTypeNum(type); ++i) {
            ids.push_back(store()->getTreasureByIndex(i, type)->id);
        }
        return ids;
    }
};

TEST_F(TreasureStore, FragmentListsComeFromTheItemTable) {
    ASSERT_NE(store()->getCacheTreasure(500), nullptr);
    EXPECT_EQ(*store()->getCacheTreasure(500), (std::vector<uint32_t>{5001, 5002})) << "table order";
    // A treasure without fragment rows has no list at all, rather than an empty one.
    EXPECT_EQ(store()->getCacheTreasure(502), nullptr);
    EXPECT_EQ(store()->getTreasureTypeNum(1), 0) << "empty until a 2235";
    EXPECT_EQ(store()->getAllComponeNum(), 0);
}

TEST_F(TreasureStore, NoFragmentsLeavesTheAlwaysShownTreasures) {
    // A record with no entries is valid: the 12-byte header alone is accepted.
    ASSERT_TRUE(receive({}));
    EXPECT_EQ(listOf(1), (std::vector<uint32_t>{502, 501}));
    EXPECT_EQ(store()->getTreasureInfoById(501)->getComposeNum(), 0);
    EXPECT_EQ(store()->getTreasureInfoById(501)->getUnEnoughKind(), 1) << "the list's length";
    // Treasure 500 is not always shown and none of its fragments are held, so it has no info; its
    // count below still reads 0.
    EXPECT_EQ(store()->getTreasureInfoById(500), nullptr);
    EXPECT_EQ(store()->getTreasureNum(500), 0);
}

// The scarcest fragment limits the count. In the last case 5001 keeps its first value 3 against 4
// of 5002, which gives 3; taking the later 9 would give 4.
TEST_F(TreasureStore, AssemblingCounts) {
    struct Case {
        const char* name;
        Entries entries;
        int compose;
        int missing;
    };
    const Case cases[] = {
        {"3 and 1 assemble once", {{5001, 3}, {5002, 1}}, 1, 0},
        {"one kind of two", {{5001, 5}}, 0, 1},
        {"the earlier of one id", {{5001, 3}, {5002, 4}, {5001, 9}}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store, so each record has to replace the one before: the second case
        // misses a kind only because the 5002 from the first is gone.
        ASSERT_TRUE(receive(c.entries));
        ASSERT_NE(store()->getTreasureInfoById(500), nullptr);
        EXPECT_EQ(store()->getTreasureNum(500), c.compose);
        EXPECT_EQ(store()->getTreasureInfoById(500)->getUnEnoughKind(), c.missing);
    }
    EXPECT_EQ(store()->getTreaSherdNum(5001), 3u);
    EXPECT_EQ(store()->getTreaSherdNum(5011), 0u);
}

TEST_F(TreasureStore, TreasureWithoutFragmentRowsCountsMinusOne) {
    ASSERT_TRUE(receive({{5001, 2}, {5002, 2}, {6001, 4}}));
    EXPECT_EQ(store()->getTreasureNum(502), -1);
    // 500: 2, 501: 0, 502: -1.
    EXPECT_EQ(store()->getAllComponeNum(1), 1);
    EXPECT_EQ(store()->getAllComponeNum(2), 4);
    // The call without a type adds up the types: 1 for type 1 and 4 for type 2.
    EXPECT_EQ(store()->getAllComponeNum(), 5);
    EXPECT_EQ(store()->getAllComponeNum(4), 0);
}

TEST_F(TreasureStore, OrderByLevelMissingKindsThenLargerId) {
    // One of the three kinds of 503 is held, which is enough to list it, with two kinds missing.
    ASSERT_TRUE(receive({{5001, 2}, {5002, 2}, {5031, 1}, {5041, 1}, {6001, 1}}));
    // 502 has the higher level; of level 3, 504 and 500 miss nothing (larger
    // id first), 501 misses one, 503 two.
    EXPECT_EQ(listOf(1), (std::vector<uint32_t>{502, 504, 500, 501, 503}));
    EXPECT_EQ(listOf(2), (std::vector<uint32_t>{600}));
    EXPECT_TRUE(sortTreasure(504, 500));
    // With the arguments swapped the answer must flip, as a sort needs a strict order.
    EXPECT_FALSE(sortTreasure(500, 504));
    EXPECT_EQ(store()->getTreasureByIndex(-1, 1), nullptr);
    EXPECT_EQ(store()->getTreasureByIndex(0, 4), nullptr);
    // Five treasures are listed, so index 5 is the first one past the end.
    EXPECT_EQ(store()->getTreasureByIndex(5, 1), nullptr);
    EXPECT_EQ(store()->getTreasureByIndex(0, 0), nullptr);
    EXPECT_EQ(store()->getTreasureTypeNum(4), 0);
}

TEST_F(TreasureStore, ShortRecordChangesNothing) {
    // A good record goes in first, so that the refused ones have something they could have
    // overwritten.
    ASSERT_TRUE(receive({{5001, 3}, {5002, 1}}));
    EXPECT_FALSE(receive({{5001, 7}, {5002, 7}}, 1)) << "11 + 8 x num bytes";
    EXPECT_FALSE(store()->initTreasureData(nullptr, 0));
    // Eleven bytes, one short of the bare header.
    const std::vector<uint8_t> header = composeData({}, 1);
    EXPECT_FALSE(store()->initTreasureData(header.data(), header.size()));
    EXPECT_EQ(store()->getTreaSherdNum(5001), 3u);
    EXPECT_EQ(store()->getTreasureNum(500), 1);
    // The three are 500, held through its fragments, and the always shown 501 and 502.
    EXPECT_EQ(store()->getTreasureTypeNum(1), 3);
}

TEST_F(TreasureStore, FragmentWithoutRowBelongsToNoList) {
    ASSERT_TRUE(receive({{7777, 2}}));
    // Fragment 7777 has no item row to name a treasure, so its info is found under id 0, yet its
    // count is kept and the type 1 list does not change.
    ASSERT_NE(store()->getTreasureInfoById(0), nullptr);
    EXPECT_EQ(store()->getTreaSherdNum(7777), 2u);
    EXPECT_EQ(listOf(1), (std::vector<uint32_t>{502, 501}));
}

}  // namespace
