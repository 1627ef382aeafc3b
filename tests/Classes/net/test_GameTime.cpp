/*
 * Checks the server clock estimate, the heartbeat limit and the time texts against a local clock
 * that the tests move by hand. A 2/1 command sent through the connection's parser sets the server
 * time on the shared GameTime instance, and moving g_localMs then stands for time passing. That
 * instance keeps its state between tests, so each test that uses it first sends its own 2/1.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <string>

#include "CmdHandler.h"
#include "GameState.h"
#include "GameTime.h"
#include "SessionTestSupport.h"
#include "WorkerThread.h"

using namespace sessiontest;

namespace {
// Atomic, so a read of the clock from another thread cannot race with a test that moves it.
std::atomic<uint64_t> g_localMs{0};
uint64_t fakeClock() {
    return g_localMs.load();
}

class GameTimeTest : public ::testing::Test {
  protected:
    static void TearDownTestSuite() {
        Zov::WorkerThread::destroy();
        CmdHandler::destroy();
    }
    void SetUp() override {
        GameTime::setClock(fakeClock);
        GameState::set(GameState::Null);  // replies are refused without side effects
    }
    void TearDown() override { GameTime::setClock(nullptr); }
    // A failed ASSERT here leaves only this helper, not the calling test, though the test is still
    // marked as failed.
    void receive2_1(uint64_t seconds) {
        Bytes t = header(2, 1, 18);
        Cmd::putLE64(t.data(), 10, seconds);
        ASSERT_TRUE(
            CmdHandler::instance()->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(t.data()), 18));
    }
};
}  // namespace

TEST_F(GameTimeTest, BeforeAnyTimeCommandTheEstimateIsTheLocalClock) {
    GameTime fresh;  // not the instance: a clock that has seen no 2/1
    g_localMs = 1234567;
    EXPECT_EQ(1234567u, fresh.GetServerMSTime());
    EXPECT_EQ(1234567u, fresh.getTimestamp());
    EXPECT_EQ(1234u, fresh.GetServerSecondTime());
}

TEST_F(GameTimeTest, EstimateAndTimestampFollowTheLastTimeCommand) {
    g_localMs = 77000000;
    receive2_1(1500000000ull);
    g_localMs += 2500;
    GameTime* time = GameTime::instance();
    EXPECT_EQ(1500000002500ull, time->GetServerMSTime());
    EXPECT_EQ(1500002500ull, time->getTimestamp());
    EXPECT_EQ(1500000002ull, time->GetServerSecondTime());
    // The reply could not be sent (state 1), but the stamp is renewed.
    EXPECT_EQ(1500000000000ull, time->heartbeatStamp());
}

TEST_F(GameTimeTest, HeartbeatLimitIsStrictlyMoreThan30999Ms) {
    // The stamp is taken at local time 5000. At 35999 the age is 30999 ms and still allowed, and
    // one more millisecond makes it lost; a cleared stamp does not count as lost.
    g_localMs = 5000;
    receive2_1(100);
    GameTime* time = GameTime::instance();
    g_localMs += 30999;
    EXPECT_FALSE(time->heartbeatLost());
    g_localMs += 1;
    EXPECT_TRUE(time->heartbeatLost());
    time->clearHeartbeat();
    EXPECT_FALSE(time->heartbeatLost());
}

TEST_F(GameTimeTest, TextFormat) {
    setenv("TZ", "UTC", 1);
    tzset();
    g_localMs = 1;
    // 2024-01-01 10:00:00 UTC
    const uint64_t now = 1704103200;
    receive2_1(now);
    GameTime* time = GameTime::instance();
    struct Case {
        uint64_t t;
        int type;
        std::string want;
    };
    // Type 2 counts down in whole units, so 90 s gives 1 minute, and 20 s is raised to 1. Type 1
    // shows the hour for a time on the same date and the date otherwise.
    const Case cases[] = {
        {now + 90, 2, "1 分后关闭"},
        {now + 20, 2, "1 分后关闭"},
        {now + 7200, 2, "2 小时后关闭"},
        {now + 3 * 86400, 2, "3 天后关闭"},
        {now + 15 * 3600, 2, "0 天后关闭"},  // next date, less than a day
        {now + 3600, 1, "开启时间:11:00:00"},
        {now + 86400, 1, "开启时间:2024-01-02"},
        {now, 3, ""},
        {now - 1, 1, "ERROR TIME INPUT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.want, time->getTextFormat(c.t, c.type)) << c.t - now << " type " << c.type;
    }
}

TEST_F(GameTimeTest, LocalTimeHelperIsUtcPlusEight) {
    // Second 0 is midnight UTC on 1 January 1970, hence hour 8; tm_year counts from 1900.
    struct tm t = GameTime::mylocaltime(0);
    EXPECT_EQ(70, t.tm_year);
    EXPECT_EQ(0, t.tm_mon);
    EXPECT_EQ(1, t.tm_mday);
    EXPECT_EQ(8, t.tm_hour);
    EXPECT_EQ(0, t.tm_min);
}

TEST_F(GameTimeTest, TimeSyncKeepsLocalMinusServerOnly) {
    g_localMs = 10000000;
    receive2_1(500);
    const uint64_t before = GameTime::instance()->GetServerMSTime();
    // With the local clock at 10000 s the stored difference is 1000 s, while the estimate still
    // follows the last 2/1.
    GameTime::instance()->SetGameTime(9000);
    EXPECT_EQ(10000 - 9000, GameTime::instance()->getLocalMinusServer());
    EXPECT_EQ(before, GameTime::instance()->GetServerMSTime());
}
