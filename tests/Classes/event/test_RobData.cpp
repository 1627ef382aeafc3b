// The city-robbing state and records: the initial city list, the reports
// replaced whole and refused whole, the skip flags bounded to their kinds,
// and the readers of the counted records within the bytes that arrived.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "RobCmds.h"
#include "RobData.h"

namespace {

// A 2222 with `count` at 10 and `logs` reports; report i is read when
// i is odd, its name "p<i>" and its time 1000 + i.
std::vector<uint8_t> robLog(uint16_t count, size_t logs) {
    // A report list is 12 bytes of head, with the count in the last two, then 127 bytes per
    // report. The count is written as given, whatever number of reports follows, so a caller can
    // build a list whose count and length disagree.
    std::vector<uint8_t> body(12 + 127 * logs, 0);
    // 174 + 8 * 256 = 2222: the id is stored low byte first, like the count.
    body[0] = 174;
    body[1] = 8;
    body[10] = static_cast<uint8_t>(count & 0xff);
    body[11] = static_cast<uint8_t>(count >> 8);
    for (size_t i = 0; i < logs; ++i) {
        const size_t at = 12 + 127 * i;
        body[at] = static_cast<uint8_t>(i + 1);
        body[at + 8] = 'p';
        // One digit, so the names are right for up to ten reports.
        body[at + 9] = static_cast<uint8_t>('0' + i);
        const uint32_t time = 1000 + static_cast<uint32_t>(i);
        // The time starts at an odd offset within the report, so it is copied bytewise rather than
        // written through a uint32_t pointer.
        std::memcpy(&body[at + 113], &time, 4);
        body[at + 126] = static_cast<uint8_t>(i % 2);
    }
    return body;
}

// A view into the vector, valid while the vector lives. It carries no length, so the size has to
// be passed beside it.
const Cmd::stRetRobLog* asLog(const std::vector<uint8_t>& body) {
    return reinterpret_cast<const Cmd::stRetRobLog*>(body.data());
}

// The data is one shared object behind getRobData(), so it is dropped on both sides of each test
// and no state passes between tests.
class RobDataTest : public ::testing::Test {
  protected:
    void SetUp() override { RobData::destroy(); }
    void TearDown() override { RobData::destroy(); }
    RobData& data() { return *getRobData(); }
};

TEST_F(RobDataTest, BeforeAnyListTheCitiesAreFourOfNoOne) {
    const Cmd::stRetRobCityInfo& info = data().getRobCityInfo();
    EXPECT_EQ(info.id(), 2220u);
    // The unary plus makes a temporary value: the macros bind their arguments by reference, which
    // a misaligned record field does not allow.
    EXPECT_EQ(+info.cmdorder, 0u);
    for (const Cmd::stRetRobCityInfo::CityData& city : info.cities) {
        EXPECT_EQ(+city.charId, 0u);
        EXPECT_EQ(city.name[0], '\0');
        EXPECT_EQ(city.sameGuild, 0);
    }
    EXPECT_EQ(data().getPower() + data().getMaxPower() + data().getProtectTime() + data().getFreeTime(), 0u);
    EXPECT_EQ(data().getTarCharId(), 0u);
    EXPECT_EQ(data().getAgainNum(), 0u);
    EXPECT_EQ(data().getRobLogInfoSize(), 0);
}

TEST_F(RobDataTest, ReportsAreReplacedWholeAndKeptAsTheyArrived) {
    const std::vector<uint8_t> two = robLog(2, 2);
    ASSERT_TRUE(data().initReportData(asLog(two), two.size()));
    ASSERT_EQ(data().getRobLogInfoSize(), 2);
    EXPECT_EQ(data().getUnReadLogInfoSize(), 1);
    const Cmd::RobLogData* second = data().getRobLogInfoByIndex(1);
    ASSERT_NE(second, nullptr);
    // Report 1 starts at 12 + 127 = 139.
    EXPECT_EQ(0, std::memcmp(second, two.data() + 12 + 127, 127)) << "copied whole, isRead included";
    EXPECT_EQ(rob::fieldText(second->name), "p1");
    EXPECT_EQ(+second->time, 1001u);
    // Just below the range, just past the last of two, and far out.
    for (int index : {-1, 2, 1000}) {
        EXPECT_EQ(data().getRobLogInfoByIndex(index), nullptr) << index;
    }
    EXPECT_TRUE(data().clearUnReadLogState());
    EXPECT_EQ(data().getUnReadLogInfoSize(), 0);

    // A count of 0 in a 12-byte body is a valid list: it empties the reports instead of being
    // refused.
    const std::vector<uint8_t> none = robLog(0, 0);
    ASSERT_TRUE(data().initReportData(asLog(none), none.size()));
    EXPECT_EQ(data().getRobLogInfoSize(), 0);
    EXPECT_EQ(data().getUnReadLogInfoSize(), 0);
}

TEST_F(RobDataTest, ShortOrOvercountedReportListsLeaveTheReports) {
    const std::vector<uint8_t> two = robLog(2, 2);
    ASSERT_TRUE(data().initReportData(asLog(two), two.size()));
    int signals = 0;
    // Connected after the good list was loaded, so a signal counted here could come from the
    // refused lists alone.
    Zov::Connection c = RobData::signals().reportsChanged.connect([&] { ++signals; });
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
        size_t length;
    };
    // Three reports take 12 + 3 * 127 = 393 bytes. A count of 5 would need 647, and a length of 11
    // cuts the count itself in half.
    const std::vector<uint8_t> three = robLog(3, 3);
    const Case cases[] = {
        {"one byte short of its last report", three, three.size() - 1},
        {"count past the reports", robLog(5, 3), three.size()},
        {"count of 65535 with none", robLog(0xffff, 0), 12},
        {"no count", three, 11},
        {"header only", three, 10},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(data().initReportData(asLog(c.body), c.length)) << c.what;
        EXPECT_EQ(data().getRobLogInfoSize(), 2) << c.what;
    }
    EXPECT_EQ(signals, 0);
}

TEST_F(RobDataTest, SkipFlagsExistOnlyForTheThirteenKinds) {
    for (int kind = 0; kind < RobData::kHintKinds; ++kind) {
        data().setRobHintSkip(kind, true);
        EXPECT_TRUE(data().getRobHintSkip(kind)) << kind;
    }
    // The neighbours of the range 0 to 12 and a far value: setting is ignored and reading gives
    // false.
    for (int kind : {-1, 13, 1 << 30}) {
        data().setRobHintSkip(kind, true);
        EXPECT_FALSE(data().getRobHintSkip(kind)) << kind;
    }
    data().setRobHintSkip(4, false);
    EXPECT_FALSE(data().getRobHintSkip(4));
    EXPECT_TRUE(data().getRobHintSkip(5));
}

TEST(RobCmds, ResultIsReadWithAllItsItemsOrNotAtAll) {
    // 63 fixed bytes, then seven items of four bytes: 91 in all.
    std::vector<uint8_t> body(63 + 4 * 7, 0);
    body[0] = 182;
    body[1] = 8;
    body[10] = 1;
    body[13] = 4;  // againNum
    body[61] = 7;  // againItemNum
    for (int i = 0; i < 7; ++i) {
        body[63 + 4 * i] = static_cast<uint8_t>(50 + i);
    }
    Cmd::stRobResult fixed{};
    std::vector<uint32_t> items;
    ASSERT_TRUE(rob::readRobResult(body.data(), body.size(), fixed, items));
    EXPECT_EQ(fixed.isWin, 1);
    EXPECT_EQ(+fixed.againNum, 4u);
    EXPECT_EQ(items, (std::vector<uint32_t>{50, 51, 52, 53, 54, 55, 56}));

    // Both outputs start with marked values, so a refused read that wrote to either of them would
    // show.
    Cmd::stRobResult untouched{};
    untouched.againNum = 99;
    std::vector<uint32_t> kept{1};
    // 90 bytes cut the last item, 62 cut the fixed part by one.
    for (size_t length : {body.size() - 1, size_t(62), size_t(10), size_t(0)}) {
        EXPECT_FALSE(rob::readRobResult(body.data(), length, untouched, kept)) << length;
        EXPECT_EQ(+untouched.againNum, 99u);
        EXPECT_EQ(kept, std::vector<uint32_t>{1});
    }
}

TEST(RobCmds, NamesAreReadWithinTheirField) {
    Cmd::RobLogData log;
    std::memset(&log, 'z', sizeof(log));
    EXPECT_EQ(rob::fieldText(log.name), std::string(33, 'z')) << "no NUL: ends at the field";
    log.name[4] = '\0';
    EXPECT_EQ(rob::fieldText(log.name), "zzzz");
}

TEST(RobCmds, FixedRecordsAreReadOnlyWhole) {
    std::vector<uint8_t> body(14, 0);
    body[0] = 184;
    body[1] = 8;
    // 0x0e10 = 3600, low byte first.
    body[10] = 0x10;
    body[11] = 0x0e;
    Cmd::stRobCityTime time{};
    ASSERT_TRUE(rob::readRecord(body.data(), body.size(), time));
    EXPECT_EQ(+time.protectTime, 3600u);
    Cmd::stRobCityTime other{};
    EXPECT_FALSE(rob::readRecord(body.data(), 13, other));
    EXPECT_EQ(+other.protectTime, 0u);
}

}  // namespace
