// The solo stages' material index over its tables: the stages that drop an
// item come from each stage's `rewardInfo` list, where a number no item id can
// hold is skipped as any other non-id is; the stage panels' drop list reads
// the same text the same way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "QianLi_data.pb.h"
#include "SoloPanels.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
#include "itemlistdata.pb.h"
#include "mapdata.pb.h"
#include "support/TableLoad.h"

namespace {

class SoloPassDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZovTest::loadTable(tbx::QianLi_data(), R"(
            datas { tbxid: 1 MapId: 3001 }
            datas { tbxid: 2 MapId: 3002 })");
        ZovTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 3001 id: 3001 rewardInfo: "[1e19]" }
            datas { tbxid: 3002 id: 3002
                    rewardInfo: "[-1, 5000000000, -0.5, 1e300, 1e19, 705, \"706\", 707.0, 708]" })");
        SoloPassData::destroy();
    }
    void TearDown() override { SoloPassData::destroy(); }
};

TEST_F(SoloPassDataTest, RewardListsSkipNumbersNoItemIdCanHold) {
    SoloPassData* data = getSoloPassData();  // reads the tables at log-in
    const std::list<uint32_t> second{3002};
    EXPECT_EQ(data->getPassListInfoById(705), second);
    EXPECT_EQ(data->getPassListInfoById(707), second) << "a whole number written as a double is an id";
    EXPECT_EQ(data->getPassListInfoById(708), second);
    struct Case {
        uint64_t item;
        const char* what;
    };
    for (const Case& c : {Case{UINT32_MAX, "-1 is no id, not 4294967295"},
                          Case{705032704, "5000000000 is not cut to 32 bits"}, Case{0, "-0.5 is no id"},
                          Case{706, "text is no id"}}) {
        EXPECT_TRUE(data->getPassListInfoById(c.item).empty()) << c.what;
    }
    EXPECT_EQ(data->getMapInfoById(3001)->mapId, 3001u)
        << "the stage whose list held only 1e19 is still read";
}

// A stage listing 20,000 drop ids, four of them with levels: the eight shown
// come out at once, in the exchange scheme's order, the level-0 ties as its
// passes leave them.
TEST_F(SoloPassDataTest, AHostileDropListIsOrderedAsFarAsShownAtOnce) {
    std::string list = "[1";
    for (int id = 2; id <= 20000; ++id) {
        list += "," + std::to_string(id);
    }
    ZovTest::loadTable(tbx::QianLi_data(), "datas { tbxid: 3 MapId: 3003 }");
    ZovTest::loadTable(tbx::mapdata(), "datas { tbxid: 3003 id: 3003 rewardInfo: \"" + list + "]\" }");
    ZovTest::loadTable(tbx::itemlistdata(), R"(
        datas { tbxid: 7 id: 7 level: 5 }        datas { tbxid: 5000 id: 5000 level: 4 }
        datas { tbxid: 12000 id: 12000 level: 4 }  datas { tbxid: 19999 id: 19999 level: 6 }
    )");
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint32_t> drops = solo::sortedDrops(3);
    const auto took = std::chrono::steady_clock::now() - start;
    ZovTest::loadTable(tbx::itemlistdata(), "");
    ASSERT_EQ(20000u, drops.size());
    EXPECT_EQ((std::vector<uint32_t>{19999, 7, 5000, 12000, 5, 6, 4, 8}),
              std::vector<uint32_t>(drops.begin(), drops.begin() + 8));
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000) << "milliseconds";
}

TEST_F(SoloPassDataTest, TheStagePanelsDropListSkipsThemToo) {
    EXPECT_EQ(solo::sortedDrops(2), (std::vector<uint32_t>{705, 707, 708}));
    EXPECT_TRUE(solo::sortedDrops(1).empty());
}

}  // namespace
