// The global timed events on a device clock the test sets, in a time zone
// eight hours east of UTC: the market's daily refresh reaching the city (open
// or closed), the rows' moments (skipped parts, too few parts, hour 24),
// groups (a due member, a group that lists itself), the stored refresh times
// and their per-player keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Classes/ui/UiTestSupport.h"
#include "GameCity.h"
#include "GlobalTimer.h"
#include "RobCmds.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "engine/files/UserDefault.h"
#include "gamedata.h"
#include "global_timemain.pb.h"
#include "support/PanelRecorders.h"
#include "support/ScopedTimeZone.h"
#include "support/TableLoad.h"

namespace {

// 2024-03-10 in the zone CST-8: 03:58:00, 04:00:00 and the next midnight.
constexpr uint32_t k0358 = 1710014280u;
constexpr uint32_t k0400 = 1710014400u;
constexpr uint32_t kNextMidnight = 1710086400u;
constexpr uint32_t kDay = 86400u;

// The clock setter takes a plain function, which can hold no state of its own, so the test's time
// lives in this static that tickAt writes and both testClock and RecordingCity read.
uint32_t& clockNow() {
    static uint32_t now = 0;
    return now;
}
uint32_t testClock() {
    return clockNow();
}

// The city, recording the market markers it was asked to show, with the
// clock at each.
class RecordingCity : public GameCity {
  public:
    // A call that hides the marker is recorded as 0, so it would show up in the expected list as
    // well.
    void updatePvpBtnStatus(bool show) override { markers.push_back(show ? clockNow() : 0); }
    std::vector<uint32_t> markers;
};

class GlobalTimerTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_zone.set("CST-8");
        engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
        rob::setDeviceClock(testClock);
        // The largest 64-bit id makes the stored keys end in 18446744073709551615; a key built
        // from a signed or narrower number would not match.
        Cmd::CharacterMainData data{};
        data.charid = std::numeric_limits<uint64_t>::max();
        SceneMainCharacter::instance()->SetMainData(&data);
        gamedata::instance()->setShowAutoRefresh(false);
        // Rows 8 to 12 and 14 carry a moment of the day, and the others are groups. Row 20 reaches
        // itself through 21, while row 22 lists itself directly.
        ZovTest::loadTable(tbx::global_timemain(), row(8, "4,0,0", "") + row(9, "4,,0,0", "") +
                                                       row(10, "1,2", "") + row(11, "23,0,0", "") +
                                                       row(12, "4,0,0", "") + row(13, "", "11,12") +
                                                       row(14, "24,0,0", "") + row(20, "", "11,21") +
                                                       row(21, "", "20") + row(22, "", "22"));
    }
    // The timer and the main record are singletons that outlive a test, and the device clock still
    // points at testClock, so all three are undone before the base fixture goes.
    void TearDown() override {
        GlobalTimer::destroy();
        SceneMainCharacter::destroy();
        rob::setDeviceClock(nullptr);
        UiFixture::TearDown();
    }

    // A whole row: its moment of the day, or the members of a group.
    static std::string row(uint32_t id, const std::string& time, const std::string& members) {
        const std::string n = std::to_string(id);
        return "datas { tbxid: " + n + " id: " + n + " systemName: \"\" time: \"" + time +
               "\" time_txt: \"\" value: \"" + members + "\" }\n";
    }
    // One tick of the timer at this clock.
    static void tickAt(uint32_t seconds) {
        // The clock must move before the tick, because the timer reads the time through testClock
        // while it runs.
        clockNow() = seconds;
        GlobalTimer::instance()->timer();
    }
    RecordingCity* openCity() {
        m_registry->registCreator("GameCity", new ZovTest::RecordingLoader<RecordingCity>(), "GameCity", "");
        writeRootOnly("GameCity", "GameCity");
        return dynamic_cast<RecordingCity*>(m_registry->createPanel("GameCity"));
    }

    ZovTest::ScopedTimeZone m_zone;
};

TEST_F(GlobalTimerTest, MarketRefreshReachesTheOpenCityOnceInTheFirstMinuteTickAfterItsMoment) {
    RecordingCity* city = openCity();
    ASSERT_NE(nullptr, city);
    // Five minutes are walked second by second, from 03:58:00 to 04:03:00, so later minute ticks
    // get their chance to fire the event again.
    for (uint32_t t = k0358; t <= k0358 + 5 * 60; ++t) {
        tickAt(t);
        tickAt(t);  // a second tick in the same second runs nothing
    }
    EXPECT_EQ(std::vector<uint32_t>{k0400}, city->markers);
    // The open city was told directly, so nothing is left over for a later refresh.
    EXPECT_FALSE(gamedata::instance()->getShowAutoRefresh());
}

// No city is opened here, so the refresh can only raise the flag in gamedata. The two ticks are
// one second apart, 03:59:59 and 04:00:00, which pins the edge.
TEST_F(GlobalTimerTest, MarketRefreshWithTheCityClosedIsKeptForItsNextRefresh) {
    tickAt(k0400 - 1);
    EXPECT_FALSE(gamedata::instance()->getShowAutoRefresh());
    tickAt(k0400);
    EXPECT_TRUE(gamedata::instance()->getShowAutoRefresh());
}

TEST_F(GlobalTimerTest, NoMainRecordNoTick) {
    SceneMainCharacter::destroy();
    tickAt(k0400);
    // The tick ends before it takes over the clock, so now() still has its starting 0 although the
    // device clock says 04:00.
    EXPECT_EQ(0u, GlobalTimer::instance()->now());
    EXPECT_FALSE(gamedata::instance()->getShowAutoRefresh());
}

TEST_F(GlobalTimerTest, MomentsOfTheRows) {
    // At 05:00 the moment of row 8 is already an hour old, yet mkTime must still answer today's
    // 04:00 and not tomorrow's.
    tickAt(k0400 + 3600);
    GlobalTimer* timer = GlobalTimer::instance();
    EXPECT_EQ(static_cast<int>(k0400), timer->mkTime(8));
    EXPECT_EQ(static_cast<int>(k0400), timer->mkTime(9)) << "an empty part is skipped";
    EXPECT_EQ(static_cast<int>(kNextMidnight), timer->mkTime(14)) << "hour 24 is the next midnight";
    // Cleared so that the line found below can only come from the mkTime call on row 10, whose
    // "1,2" has too few parts.
    m_log.clear();
    EXPECT_EQ(GlobalTimer::kNoMoment, timer->mkTime(10));
    EXPECT_TRUE(logged("GlobalTimer 10"));
    EXPECT_TRUE(timer->checkTime(10, true)) << "a moment long past is due";
    EXPECT_FALSE(timer->checkTime(10, true)) << "and fires once";
    EXPECT_TRUE(timer->checkTime(10, false)) << "unmarked, it stays due";
}

TEST_F(GlobalTimerTest, GroupIsDueAtItsFirstDueMemberWhichFiresOnce) {
    // At 04:01 member 11 (23:00) is still ahead and member 12 (04:00) is past, so the group is due
    // through 12 alone.
    tickAt(k0400 + 60);
    GlobalTimer* timer = GlobalTimer::instance();
    EXPECT_TRUE(timer->checkTime(13, false));
    EXPECT_TRUE(timer->checkNotified(12)) << "members are tested with the mark";
    EXPECT_FALSE(timer->checkNotified(11));
    // The group was asked without the mark, but its member 12 was marked all the same, so no due
    // member is left.
    EXPECT_FALSE(timer->checkTime(13, true));
}

TEST_F(GlobalTimerTest, GroupThatListsItselfIsNotDue) {
    tickAt(k0400 + 60);
    GlobalTimer* timer = GlobalTimer::instance();
    m_log.clear();
    // Member 11 is not due at 04:01, so the walk goes on to 21, which leads back to 20 and is
    // stopped there.
    EXPECT_FALSE(timer->checkTime(20, true));
    EXPECT_TRUE(logged("GlobalTimer loop 20"));
    EXPECT_FALSE(timer->checkTime(22, true));
    EXPECT_TRUE(logged("GlobalTimer loop 22"));
    timer->setRefreshTime(22);  // ends, and stores nothing
    EXPECT_EQ(0, timer->getRefreshTime(22));
}

TEST_F(GlobalTimerTest, RefreshAfterTheMomentHoldsTheEventUntilTheNextDay) {
    tickAt(k0400 + 3600);
    GlobalTimer* timer = GlobalTimer::instance();
    EXPECT_TRUE(timer->checkTime(8, false));
    timer->setRefreshTime(8);
    EXPECT_EQ(static_cast<int>(k0400 + 3600), timer->getRefreshTime(8));
    EXPECT_EQ(static_cast<int>(k0400 + 3600),
              engine::UserDefault::getInstance()->getIntegerForKey("global_time_8_18446744073709551615"));
    // The refresh stored at 05:00 is later than today's 04:00, so the event is held. On the next
    // day it stays held at 03:59:59 and is due at 04:00:00, when the moment passes the stored
    // time.
    EXPECT_FALSE(timer->checkTime(8, false));
    tickAt(k0400 + kDay - 1);
    EXPECT_FALSE(timer->checkTime(8, false));
    tickAt(k0400 + kDay);
    EXPECT_TRUE(timer->checkTime(8, false));
}

TEST_F(GlobalTimerTest, KeyCarriesTheEventAndThePlayer) {
    EXPECT_EQ("global_time_8_18446744073709551615", GlobalTimer::instance()->getKey(8));
}

}  // namespace
