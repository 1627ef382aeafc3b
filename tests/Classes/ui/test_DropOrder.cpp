// The stage entries' drop order over real itemlistdata rows: item level,
// highest first, with the ties where the exchange passes leave them, and a
// hostile list of 20,000 ids settled as far as a panel shows in no time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "DropOrder.h"
#include "TableCatalogue.h"
#include "itemlistdata.pb.h"
#include "support/TableLoad.h"

namespace {

using Ids = std::vector<uint32_t>;

// Levels 3, 3, 1, 0, 3, 0, 3 for the items 11 to 17; 0, 3, 2, 1, 0, 2 for
// 21 to 26; the top of the 32-bit range for 31 and 33.
constexpr const char* kItems = R"(
    datas { tbxid: 11 id: 11 level: 3 }  datas { tbxid: 12 id: 12 level: 3 }
    datas { tbxid: 13 id: 13 level: 1 }  datas { tbxid: 14 id: 14 level: 0 }
    datas { tbxid: 15 id: 15 level: 3 }  datas { tbxid: 16 id: 16 level: 0 }
    datas { tbxid: 17 id: 17 level: 3 }
    datas { tbxid: 21 id: 21 level: 0 }  datas { tbxid: 22 id: 22 level: 3 }
    datas { tbxid: 23 id: 23 level: 2 }  datas { tbxid: 24 id: 24 level: 1 }
    datas { tbxid: 25 id: 25 level: 0 }  datas { tbxid: 26 id: 26 level: 2 }
    datas { tbxid: 31 id: 31 level: 2147483648 }  datas { tbxid: 32 id: 32 level: 1 }
    datas { tbxid: 33 id: 33 level: 2147483647 }
)";

class DropOrderTest : public ::testing::Test {
  protected:
    void SetUp() override { ZovTest::loadWholeTable(tbx::itemlistdata(), kItems); }
};

// Ties come out neither in list order nor reversed: each pass's exchanges
// carry equal items about.
TEST_F(DropOrderTest, TiesLandWhereTheExchangePassesPutThem) {
    struct Case {
        Ids items;
        size_t shown;
        Ids ordered;
    };
    const Case cases[] = {
        {{11, 12, 13, 14, 15, 16, 17}, 7, {11, 12, 17, 15, 13, 16, 14}},
        {{11, 12, 13, 14, 15, 16, 17}, 6, {11, 12, 17, 15, 13, 16, 14}},  // one short is whole
        {{21, 22, 23, 24, 25, 26}, 4, {22, 26, 23, 24, 25, 21}},
        {{21, 22, 23, 24, 25, 26}, 100, {22, 26, 23, 24, 25, 21}},
        // Two positions settled: what the two passes left behind them.
        {{21, 22, 23, 24, 25, 26, 11, 12}, 2, {12, 22, 23, 24, 25, 26, 11, 21}},
        {{21, 22, 23, 24, 25, 26, 11, 12}, 8, {12, 22, 11, 23, 26, 24, 25, 21}},
        {{14, 99}, 4, {14, 99}},  // equal levels (an item without a row reads 0) stay
        {{}, 4, {}},
        {{13}, 0, {13}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ordered, ui::dropsByLevel(c.items, c.shown)) << c.items.size() << " ids, " << c.shown;
    }
}

TEST_F(DropOrderTest, ALevelPastTwoToThe31stIsHighestUnsignedAndLowestSigned) {
    EXPECT_EQ((Ids{31, 33, 32}), ui::dropsByLevel({31, 32, 33}, 4));
    EXPECT_EQ((Ids{33, 32, 31}), ui::dropsByLevel({31, 32, 33}, 4, ui::LevelSign::Signed));
}

// The plain exchange scheme, each pass over the whole rest of the list.
Ids exchangeScheme(Ids items) {
    auto level = [](uint32_t item) { return tbx::itemlistdata(item).level(); };
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = items.size() - 1; j >= i + 1; --j) {
            if (level(items[i]) < level(items[j])) {
                std::swap(items[i], items[j]);
            }
        }
    }
    return items;
}

// Lists of up to a dozen ids over four levels, with many ties: the settled
// positions match the plain scheme's, and a list at most one longer than
// what is shown is ordered whole.
TEST_F(DropOrderTest, TheSettledPositionsAreThoseOfThePlainScheme) {
    const uint32_t pool[] = {11, 13, 14, 21, 22, 23, 24, 26, 12, 99};
    std::mt19937 random(20240611u);
    for (int round = 0; round < 400; ++round) {
        Ids items(random() % 13);
        for (uint32_t& item : items) {
            item = pool[random() % (sizeof(pool) / sizeof(pool[0]))];
        }
        const Ids whole = exchangeScheme(items);
        for (const size_t shown : {size_t(0), size_t(1), size_t(4), size_t(8), items.size()}) {
            const Ids settled = ui::dropsByLevel(items, shown);
            ASSERT_EQ(items.size(), settled.size());
            const size_t same = shown + 1 >= items.size() ? items.size() : shown;
            for (size_t k = 0; k < same; ++k) {
                EXPECT_EQ(whole[k], settled[k]) << "round " << round << ", shown " << shown << ", at " << k;
            }
        }
    }
}

// 20,000 ids, four of them with levels: the four shown come out at once
// (the passes over the whole list took a minute in the sanitizer build).
TEST_F(DropOrderTest, AHostileListOfTwentyThousandIdsIsQuick) {
    ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
        datas { tbxid: 7 id: 7 level: 5 }        datas { tbxid: 5000 id: 5000 level: 4 }
        datas { tbxid: 12000 id: 12000 level: 4 }  datas { tbxid: 19999 id: 19999 level: 6 }
    )");
    Ids items;
    for (uint32_t id = 1; id <= 20000; ++id) {
        items.push_back(id);
    }
    const auto start = std::chrono::steady_clock::now();
    const Ids ordered = ui::dropsByLevel(items, 4);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(20000u, ordered.size());
    EXPECT_EQ((Ids{19999, 7, 5000, 12000}), Ids(ordered.begin(), ordered.begin() + 4));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000) << "milliseconds";
}

}  // namespace
