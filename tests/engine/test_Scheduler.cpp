/*
 * Drives the director's scheduler with made-up frame times and checks how often, in what order and
 * with which time step callbacks run. A test schedules a member function or a lambda for a
 * Countdown, lets time pass, then compares the recorded calls. mainLoop(dt) passes one frame of
 * length dt, while advance(dt) splits elapsed time into whole frames and returns how many ran.
 * Most targets live on the stack, so their timers have to be gone before the test function
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/director/Scheduler.h"
#include "support/EngineTestFixture.h"

using engine::Scheduler;

namespace {
// A plain object as timer target (the session data is one).
class Countdown : public engine::Ref {
  public:
    // Keeps the step it was handed as well as the count, so a test can tell a call made with the
    // interval from one made with the whole frame time.
    void tick(float dt) {
        ++ticks;
        last = dt;
    }
    int ticks = 0;
    float last = 0.0f;
};
}  // namespace

class SchedulerTest : public EngineTestFixture {
  protected:
    Scheduler* scheduler() { return m_director->getScheduler(); }
};

TEST_F(SchedulerTest, IntervalTimerCatchesUpAfterALongFrame) {
    Countdown target;
    scheduler()->schedule(&Countdown::tick, &target, 0.1f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    // 1.05 s holds ten whole intervals of 0.1 s, so one frame makes ten calls and 0.05 s stays in
    // the timer.
    m_director->mainLoop(1.05f);
    EXPECT_EQ(10, target.ticks);
    // Each catch-up call is given the interval as its step, not the 1.05 s of the frame.
    EXPECT_FLOAT_EQ(0.1f, target.last);
    m_director->mainLoop(0.05f);  // the kept 0.05 s plus this one make one more
    EXPECT_EQ(11, target.ticks);
    scheduler()->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, IntervalsWithinTheSlackFireOnceAFrame) {
    // Catching up by these intervals would take 5e29 calls for a 0.5 s frame at 1e-30, so such a
    // timer counts as one that fires once a frame.
    for (float interval : {1e-30f, 1e-7f, 1e-6f}) {
        Countdown target;
        scheduler()->schedule(&Countdown::tick, &target, interval, Scheduler::REPEAT_FOREVER, 0.0f, false);
        m_director->mainLoop(0.5f);
        m_director->mainLoop(0.5f);
        EXPECT_EQ(2, target.ticks) << interval;
        scheduler()->unscheduleAllForTarget(&target);
    }
}

TEST_F(SchedulerTest, VirtualClockRunsWholeFramesAtThirtyPerSecond) {
    m_director->setAnimationInterval(1.0 / 30);
    Countdown target;
    scheduler()->schedule(&Countdown::tick, &target, 1.0f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    // Thirty float steps of 1/30 s need not add up to exactly 1.0, yet the one-second timer has to
    // fire by the thirtieth frame.
    EXPECT_EQ(30u, m_director->advance(1.0));
    EXPECT_EQ(1, target.ticks);
    // 0.02 s is less than a frame of 0.033 s: nothing runs, but the time is kept for the next
    // call.
    EXPECT_EQ(0u, m_director->advance(0.02));
    EXPECT_EQ(1u, m_director->advance(0.02));  // 0.04 s pending: one frame
    // Negative time runs no frame.
    EXPECT_EQ(0u, m_director->advance(-1.0));
    scheduler()->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, DelayRepeatAndOnce) {
    struct Case {
        // A finite timer fires repeat + 1 times, since repeat counts the calls after the first.
        // The frame length of 0.25 s is exact in binary, so no case hangs on rounding.
        float interval;
        unsigned repeat;
        float delay;
        float frame;
        int frames;
        int want;
    };
    for (const Case& c : {Case{0.5f, 2, 0.0f, 0.25f, 20, 3},     // repeat 2: three calls
                          Case{0.5f, 0, 1.0f, 0.25f, 3, 0},      // delay not reached yet
                          Case{0.5f, 0, 1.0f, 0.25f, 4, 1},      // once, after the delay
                          Case{0.5f, 1, 1.0f, 0.25f, 6, 2},      // delay, then one interval
                          Case{0.0f, 4, 0.0f, 0.25f, 10, 5}}) {  // every frame, five times
        Countdown target;
        scheduler()->schedule(&Countdown::tick, &target, c.interval, c.repeat, c.delay, false);
        for (int i = 0; i < c.frames; ++i) {
            m_director->mainLoop(c.frame);
        }
        EXPECT_EQ(c.want, target.ticks) << c.interval << " " << c.repeat << " " << c.delay << " " << c.frames;
        scheduler()->unscheduleAllForTarget(&target);
    }
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    Countdown target;
    scheduler()->schedule(&Countdown::tick, &target, 1.0f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    // Same function and same target: the timer is found and gets the new interval, while repeat 0
    // and the 5 s delay are ignored. Had the delay counted there would be no call in 2 s, and with
    // repeat 0 just one, instead of 2.0 / 0.5 = 4.
    scheduler()->schedule(&Countdown::tick, &target, 0.5f, 0, 5.0f, false);
    EXPECT_EQ(1u, scheduler()->getTimerCount(&target));
    m_director->mainLoop(2.0f);
    EXPECT_EQ(4, target.ticks);  // still forever, no delay, now every 0.5 s
    scheduler()->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrder) {
    std::vector<std::string> order;
    Countdown a, b, c, d;
    // Lower priorities run first and equal ones in scheduling order, hence b before a, and a
    // before c. Interval timers come after the updates, even after priority 5.
    scheduler()->scheduleUpdate(&a, 0, false, [&](float) { order.push_back("a0"); });
    scheduler()->scheduleUpdate(&b, -1, false, [&](float) { order.push_back("b-1"); });
    scheduler()->scheduleUpdate(&c, 0, false, [&](float) { order.push_back("c0"); });
    scheduler()->scheduleUpdate(&d, 5, false, [&](float) { order.push_back("d5"); });
    scheduler()->schedule(
        &d, "timer", [&](float) { order.push_back("timer"); }, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    m_director->mainLoop(0.1f);
    EXPECT_EQ((std::vector<std::string>{"b-1", "a0", "c0", "d5", "timer"}), order);
    for (Countdown* t : {&a, &b, &c, &d}) {
        scheduler()->unscheduleAllForTarget(t);
    }
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringAPass) {
    Countdown target;
    Countdown other;
    int first = 0;
    int added = 0;
    scheduler()->schedule(
        &target, "first",
        [&](float) {
            ++first;
            // Removes the timer while its own catch-up loop is running, so the scheduler must
            // notice this before it makes the next call.
            scheduler()->unschedule(&target, "first");
            scheduler()->schedule(
                &other, "added", [&](float) { ++added; }, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, false);
        },
        0.1f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    m_director->mainLoop(1.0f);  // would catch up ten times; stops after the first
    EXPECT_EQ(1, first);
    EXPECT_EQ(0, added);  // starts with the next pass
    m_director->mainLoop(0.1f);
    EXPECT_EQ(1, added);
    // The timer of target has already removed itself, so other is the one left to clear.
    scheduler()->unscheduleAllForTarget(&other);
}

TEST_F(SchedulerTest, PauseResumeAndTimeScale) {
    Countdown target;
    scheduler()->schedule(&Countdown::tick, &target, 0.5f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    scheduler()->pauseTarget(&target);
    m_director->mainLoop(1.0f);
    EXPECT_EQ(0, target.ticks);
    EXPECT_TRUE(scheduler()->isTargetPaused(&target));
    scheduler()->resumeTarget(&target);
    scheduler()->setTimeScale(2.0f);
    // 1 s at double speed is 2 s of timer time, or four calls. The second spent paused is not made
    // up for, or there would be six.
    m_director->mainLoop(1.0f);
    EXPECT_EQ(4, target.ticks);
    scheduler()->setTimeScale(1.0f);
    // A paused director holds back the timers even though mainLoop is still called.
    m_director->pause();
    m_director->mainLoop(1.0f);
    EXPECT_EQ(4, target.ticks);
    m_director->resume();
    scheduler()->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, DestroyedPlainTargetIsUnscheduled) {
    auto* target = new Countdown();
    scheduler()->schedule(&Countdown::tick, target, 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    EXPECT_TRUE(scheduler()->isScheduled(&Countdown::tick, static_cast<const Countdown*>(target)));
    const engine::Ref* key = target;  // compared only, never dereferenced
    // Drops the last reference. The scheduler holds none of its own, so the object dies here and
    // its timer must go with it.
    target->release();
    EXPECT_EQ(0u, scheduler()->getTimerCount(key));
    m_director->mainLoop(0.1f);  // ASan would catch a call into the freed object
}
