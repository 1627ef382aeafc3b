// The solo stages' material index over its tables: the stages that drop an
// item come from each stage's `rewardInfo` list, where a number no item id can
// hold is skipped as any other non-id is; the stage panels' drop list reads
// the same text the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <vector>

#include "QianLi_data.pb.h"
#include "SoloPanels.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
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

TEST_F(SoloPassDataTest, TheStagePanelsDropListSkipsThemToo) {
    EXPECT_EQ(solo::sortedDrops(2), (std::vector<uint32_t>{705, 707, 708}));
    EXPECT_TRUE(solo::sortedDrops(1).empty());
}

}  // namespace
