// The reminders scheduled when the game goes to the background, under a fixed
// time zone and an injected device clock.
#include "GameDataTestSupport.h"
#include "global_timemain.pb.h"
#include "push_main.pb.h"

namespace {

using GameDataTest::DatedNote;

class LocalNotificationsTest : public GameDataTest::GameDataFixture {
  protected:
    // The row ids of the text table are not the notification ids. Row 7 supplies the meal text for
    // notifications 7 to 12, and row 9 the siege text for notification 14, while notification 9 is
    // tomorrow's first meal.
    void SetUp() override {
        GameDataFixture::SetUp();
        GameDataTest::loadTable(tbx::push_main(), R"(
            datas { tbxid: 5 id: 5 pushTxt: "竞技场奖励即将发放" pushTime: 0 tips: "" }
            datas { tbxid: 7 id: 7 pushTxt: "吃包子啦" pushTime: 0 tips: "" }
            datas { tbxid: 9 id: 9 pushTxt: "攻城战开始" pushTime: 0 tips: "" }
        )");
        times("12,0", "18,0", "21,0", "20,0");
    }

    // Replaces the whole time table: row 11 is the first meal, 13 the second, 4 the arena and 27
    // the siege, each as "hour,minute" text. The values are placed inside single quotes, so they
    // must not contain one. Notifications already recorded stay in place.
    void times(const char* meal1, const char* meal2, const char* pvp, const char* castle) {
        GameDataTest::loadTable(tbx::global_timemain(), std::string() + "datas { tbxid: 11 time: '" + meal1 +
                                                            "' }\n"
                                                            "datas { tbxid: 13 time: '" +
                                                            meal2 +
                                                            "' }\n"
                                                            "datas { tbxid: 4 time: '" +
                                                            pvp +
                                                            "' }\n"
                                                            "datas { tbxid: 27 time: '" +
                                                            castle + "' }\n");
    }

    // The listener reads m_systemSeconds by reference, so the new time applies at once. Clearing
    // m_dated makes scheduled() show just what is pushed after this call.
    void at(int year, int month, int day, int hour, int minute, int second) {
        m_systemSeconds = localTime(year, month, day, hour, minute, second);
        m_dated.clear();
    }

    // "id date hour:minute" per notification.
    std::vector<std::string> scheduled() const {
        std::vector<std::string> out;
        for (const DatedNote& n : m_dated) {
            out.push_back(std::to_string(n.id) + " " + n.date + " " + n.hour + ":" + n.minute);
        }
        return out;
    }

    gamedata* session() { return gamedata::instance(); }
};

// The id is 7 + 2 x days ahead + 1 for the second meal, so tomorrow's second meal is 7 + 2 + 1 =
// 10. A meal that is skipped leaves a gap; the later ids do not move up.
TEST_F(LocalNotificationsTest, MealsOfTodayAndTheNextTwoDays) {
    at(2026, 3, 10, 10, 0, 0);
    session()->pushEatBunsMsg();
    const std::vector<std::string> all = {"7 20260310 12:0",  "8 20260310 18:0",  "9 20260311 12:0",
                                          "10 20260311 18:0", "11 20260312 12:0", "12 20260312 18:0"};
    EXPECT_EQ(all, scheduled());
    EXPECT_EQ("吃包子啦", m_dated[0].text);
    EXPECT_TRUE(logged("push eatBuns time 20260310:12:0"));

    // A meal that has passed today is still scheduled on the later days.
    at(2026, 3, 10, 13, 0, 0);
    session()->pushEatBunsMsg();
    EXPECT_EQ((std::vector<std::string>{"8 20260310 18:0", "9 20260311 12:0", "10 20260311 18:0",
                                        "11 20260312 12:0", "12 20260312 18:0"}),
              scheduled());
    at(2026, 3, 10, 18, 0, 0);
    session()->pushEatBunsMsg();
    EXPECT_EQ((std::vector<std::string>{"9 20260311 12:0", "10 20260311 18:0", "11 20260312 12:0",
                                        "12 20260312 18:0"}),
              scheduled())
        << "equal time is not ahead";
}

TEST_F(LocalNotificationsTest, DatesCrossMonthAndYearEnds) {
    at(2025, 12, 31, 9, 0, 0);
    session()->pushEatBunsMsg();
    // Each day adds two entries, so indexes 0, 2 and 4 are the first meals of the three days. The
    // count is asserted because those indexes are read next.
    ASSERT_EQ(6u, m_dated.size());
    EXPECT_EQ("20251231", m_dated[0].date);
    EXPECT_EQ("20260101", m_dated[2].date);
    EXPECT_EQ("20260102", m_dated[4].date);
    at(2028, 2, 28, 9, 0, 0);
    session()->pushEatBunsMsg();
    EXPECT_EQ("20280229", m_dated[2].date) << "a leap day";
    EXPECT_EQ("20280301", m_dated[4].date);
}

TEST_F(LocalNotificationsTest, BrokenMealTimes) {
    times("19", "18,0", "21,0", "20,0");
    at(2026, 3, 10, 10, 0, 0);
    session()->pushEatBunsMsg();
    EXPECT_TRUE(m_dated.empty()) << "a one-piece first meal stops both meals";
    // The two meals are not treated alike: an empty second time drops ids 8, 10 and 12 and leaves
    // the first meal standing.
    times("12,0", "", "21,0", "20,0");
    session()->pushEatBunsMsg();
    EXPECT_EQ((std::vector<std::string>{"7 20260310 12:0", "9 20260311 12:0", "11 20260312 12:0"}),
              scheduled());
    times(" 12 ,x", "18,0", "21,0", "20,0");
    m_dated.clear();
    session()->pushEatBunsMsg();
    ASSERT_FALSE(m_dated.empty());
    EXPECT_EQ(" 12 ", m_dated[0].hour) << "pieces pass to the platform unchanged";
    EXPECT_EQ("x", m_dated[0].minute);
}

// The reminder time borrows from the hour: 8:14 less 15 minutes is 7:59, where subtracting from
// the minute alone would give -1. For 0:10 the result falls on the previous day and nothing is
// scheduled. The limit is the reminder, not the event: 20:44:59 still schedules 20:45, and
// 20:45:00 does not.
TEST_F(LocalNotificationsTest, ArenaFifteenMinutesAheadWithoutANegativeMinute) {
    struct Case {
        const char* time;
        int hour, minute, second;
        std::vector<std::string> want;
    };
    for (const Case& c : {Case{"21,0", 20, 44, 59, {"5 20260310 20:45"}}, Case{"21,0", 20, 45, 0, {}},
                          Case{"20,30", 10, 0, 0, {"5 20260310 20:15"}}, Case{"0,10", 0, 0, 0, {}},
                          Case{"8,14", 7, 0, 0, {"5 20260310 7:59"}}, Case{"21", 10, 0, 0, {}}}) {
        times("12,0", "18,0", c.time, "20,0");
        at(2026, 3, 10, c.hour, c.minute, c.second);
        session()->pushPvpMsg();
        EXPECT_EQ(c.want, scheduled()) << c.time << " at " << c.hour << ":" << c.minute << ":" << c.second;
        for (const DatedNote& n : m_dated) {
            EXPECT_EQ("竞技场奖励即将发放", n.text);
            EXPECT_NE('-', n.minute[0]);
        }
    }
}

// An hour read as 2147483647 no longer fits an int once turned into minutes, and taking 15 from
// the lowest int leaves the range too, so the comparison needs a wider type. The text sent on is
// still the original piece, not the limited number.
TEST_F(LocalNotificationsTest, TimesFarOutOfRangeAreComparedWithoutOverflow) {
    // Pieces beyond the int range read as its ends; the comparisons still hold.
    times("99999999999,0", "18,99999999999", "0,-99999999999", "-99999999999,0");
    at(2026, 3, 10, 10, 0, 0);
    session()->pushEatBunsMsg();
    session()->pushPvpMsg();
    session()->pushCastleWarMsg();
    const std::vector<std::string> all = scheduled();
    ASSERT_EQ(6u, all.size()) << "the meals only: the arena and the siege lie before the day";
    EXPECT_EQ("7 20260310 99999999999:0", all[0]) << "far in the day: ahead";
    EXPECT_EQ("8 20260310 18:99999999999", all[1]);
}

// The siege is announced at its own time, without the arena's 15 minutes of lead, and for today
// alone.
TEST_F(LocalNotificationsTest, CastleSiegeToday) {
    at(2026, 3, 10, 19, 59, 59);
    session()->pushCastleWarMsg();
    EXPECT_EQ(std::vector<std::string>{"14 20260310 20:0"}, scheduled());
    EXPECT_EQ("攻城战开始", m_dated[0].text);
    EXPECT_TRUE(logged("push CastleWar time 20260310:20:0"));
    at(2026, 3, 10, 20, 0, 0);
    session()->pushCastleWarMsg();
    EXPECT_TRUE(m_dated.empty());
}

TEST_F(LocalNotificationsTest, MissingRowsScheduleNothing) {
    GameDataTest::loadTable(tbx::global_timemain(), "");
    // At 01:00 each of the default times would still lie ahead, so an empty result comes from the
    // missing rows and not from the clock.
    at(2026, 3, 10, 1, 0, 0);
    session()->pushEatBunsMsg();
    session()->pushPvpMsg();
    session()->pushCastleWarMsg();
    EXPECT_TRUE(m_dated.empty());
}

TEST_F(LocalNotificationsTest, DeviceTimeZoneDecidesTheDate) {
    // 2026-03-10 23:30 at UTC+8 is 15:30 UTC of the same day.
    at(2026, 3, 10, 23, 30, 0);
    times("23,45", "18,0", "21,0", "20,0");
    session()->pushEatBunsMsg();
    ASSERT_FALSE(m_dated.empty());
    EXPECT_EQ("7 20260310 23:45", scheduled()[0]);
    // The C library picks up a changed TZ through tzset. The clock is deliberately not set again
    // with at(), which would convert in the new zone: the same instant must now read as 15:30.
    setenv("TZ", "UTC0", 1);
    tzset();
    m_dated.clear();
    session()->pushEatBunsMsg();
    EXPECT_EQ("7 20260310 23:45", scheduled()[0]) << "15:30 in UTC: both meals still ahead";
    // 18:00 had already passed at 23:30 in UTC+8, so this entry appears only if the comparison
    // uses the new zone.
    EXPECT_EQ("8 20260310 18:0", scheduled()[1]);
}

}  // namespace
