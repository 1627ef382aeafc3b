/*
 * Tests the job queue of Zov::WorkerThread and the repeating loops of Zov::Thread and
 * Zov::ThreadGroup. The tests of queue order block the job thread in a Gate, queue their jobs
 * behind it, open the gate and compare the Journal with the expected order, so the result does not
 * depend on how quickly the jobs were queued. The loop tests run Counter::step on a thread and
 * read its atomics to learn how often it ran and whether two loops overlapped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Thread.h"
#include "Trace.h"
#include "WorkerThread.h"
#include "support/Eventually.h"

namespace {

using Clock = std::chrono::steady_clock;

// Records job runs in order, with their times.
struct Journal {
    // Guards both vectors; names[i] and times[i] belong to the same run because add pushes them
    // under one lock.
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<Clock::time_point> times;
    void add(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex);
        names.push_back(name);
        times.push_back(Clock::now());
    }
    // Returns a copy, so a test can compare it while the job thread goes on appending.
    std::vector<std::string> snapshot() {
        std::lock_guard<std::mutex> lock(mutex);
        return names;
    }
};

// Holds the job thread in a job until released, so tests can queue behind it.
struct Gate {
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};
    Zov::WorkerThread::Job job() {
        return [this] {
            entered = true;
            // The wait is bounded: 5000 naps of at least 1 ms end the job after some five seconds
            // even if nobody opens the gate.
            for (int i = 0; i < 5000 && !open; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        };
    }
};

TEST(WorkerThread, IsTheJoinableZovThreadAndItsSingleton) {
    Zov::WorkerThread* w = Zov::WorkerThread::instance();
    EXPECT_EQ("ZovThread", w->name());
    EXPECT_TRUE(w->joinable());
    EXPECT_TRUE(w->alive());
    EXPECT_EQ(w, Zov::WorkerThread::instance());
    Zov::WorkerThread::destroy();
    EXPECT_FALSE(Zov::WorkerThread::exists());
}

TEST(WorkerThread, NameQueuedTwiceKeepsTheFirstJob) {
    Zov::WorkerThread w;
    Gate gate;
    Journal journal;
    w.exec("a_gate", gate.job());
    // Once the gate job is running, both entries below meet in the queue; otherwise the first
    // could run before the second is added.
    ASSERT_TRUE(eventually([&] { return gate.entered.load(); }));
    w.exec("job", [&] {
        journal.add("first");
        return true;
    });
    w.exec("job", [&] {
        journal.add("second");
        return true;
    });
    gate.open = true;
    ASSERT_TRUE(eventually([&] { return !journal.snapshot().empty(); }));
    // A job that rightly does not run gives no event to wait for, so this leaves a wrongly kept
    // second job time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ((std::vector<std::string>{"first"}), journal.snapshot());
}

TEST(WorkerThread, UnfinishedJobRerunsAboutEveryMillisecondAndHoldsBackLaterNames) {
    Zov::WorkerThread w;
    Gate gate;
    Journal journal;
    int calls = 0;
    w.exec("0_gate", gate.job());
    ASSERT_TRUE(eventually([&] { return gate.entered.load(); }));
    // Queued before a_retry but sorting after it, so its last place in the journal comes from the
    // name, not from the order of the exec calls.
    w.exec("b_later", [&] {
        journal.add("later");
        return true;
    });
    w.exec("a_retry", [&] {
        journal.add("retry");
        // False asks for another run: calls reaches 1, 2 and 3 with false and 4 with true, which
        // gives four retry entries.
        return ++calls == 4;
    });
    gate.open = true;
    ASSERT_TRUE(eventually([&] { return journal.snapshot().size() == 5; }));
    EXPECT_EQ((std::vector<std::string>{"retry", "retry", "retry", "retry", "later"}), journal.snapshot());
    // Reading times without the lock works because the fifth and last entry is already in. Four
    // retries have three gaps, and 900 microseconds leaves some slack below a full millisecond.
    for (int i = 1; i < 4; ++i) {
        EXPECT_GE(journal.times[i] - journal.times[i - 1], std::chrono::microseconds(900)) << i;
    }
}

TEST(WorkerThread, LoginServerConnectRunsBeforeGatewayConnect) {
    Zov::WorkerThread w;
    Gate gate;
    Journal journal;
    w.exec("00_gate", gate.job());
    ASSERT_TRUE(eventually([&] { return gate.entered.load(); }));
    w.exec("connect_to_gateway", [&] {
        journal.add("connect_to_gateway");
        return true;
    });
    // Queued second yet expected first: the names part at 'f' against 'g', and the smaller one
    // runs first.
    w.exec("connect_to_flserver", [&] {
        journal.add("connect_to_flserver");
        return true;
    });
    gate.open = true;
    ASSERT_TRUE(eventually([&] { return journal.snapshot().size() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"connect_to_flserver", "connect_to_gateway"}), journal.snapshot());
}

TEST(WorkerThread, RequeueWhileRunningKeepsTheNewerJob) {
    Zov::WorkerThread w;
    Journal journal;
    std::atomic<bool> requeued{false};
    w.exec("job", [&] {
        // The first run queues a job under its own name and then returns false. If the old job won
        // the name back, "older" would appear a second time.
        if (!requeued) {
            requeued = true;
            w.exec("job", [&] {
                journal.add("newer");
                return true;
            });
        }
        journal.add("older");
        return false;  // its re-entry must lose against the newer one
    });
    ASSERT_TRUE(eventually([&] { return journal.snapshot().size() >= 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ((std::vector<std::string>{"older", "newer"}), journal.snapshot());
}

TEST(WorkerThread, DestroyingItReleasesQueuedJobsUnrun) {
    auto w = std::make_unique<Zov::WorkerThread>();
    Gate gate;
    auto token = std::make_shared<int>(0);
    std::atomic<bool> ran{false};
    w->exec("a_gate", gate.job());
    ASSERT_TRUE(eventually([&] { return gate.entered.load(); }));
    w->exec("b_queued", [&ran, token] {
        ran = true;
        return true;
    });
    // One reference is the local token, the other the copy captured by the queued job. The count
    // falls back to 1 once that job is destroyed, run or not, so ran is checked as well.
    EXPECT_EQ(2, token.use_count());
    // The destructor runs on its own thread so that this one stays free to open the gate the
    // running job is waiting at.
    std::thread killer([&] { w.reset(); });
    // Let the destructor ask the loop to stop before the running job returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    gate.open = true;
    killer.join();
    EXPECT_FALSE(ran);
    EXPECT_EQ(1, token.use_count());
}

// The sink is a plain function pointer and cannot capture, so the count lives in a global.
std::atomic<int> g_traces{0};
void countTrace(const char*) {
    ++g_traces;
}

TEST(WorkerThread, ThrowingOrEmptyJobIsTracedAndTheThreadGoesOn) {
    Zov::setTraceSink(&countTrace);
    g_traces = 0;
    Zov::WorkerThread w;
    std::atomic<bool> after{false};
    w.exec("a", []() -> bool { throw std::runtime_error("boom"); });
    w.exec("b", Zov::WorkerThread::Job());
    // This name sorts after the other two, so when it has run both have been dealt with, each
    // leaving one trace.
    w.exec("c", [&] {
        after = true;
        return true;
    });
    EXPECT_TRUE(eventually([&] { return after.load(); }));
    EXPECT_EQ(2, g_traces.load());
    Zov::setTraceSink(nullptr);
}

// A group owner that counts how many of its loops run at the same moment.
class Counter : public Zov::ThreadGroup {
  public:
    // The loops must end here, while the atomics below still exist; the base destructor runs only
    // after they are gone.
    ~Counter() override { stopAll(); }
    void step() {
        int now = ++inside;
        int seen = most.load();
        // Raises most to now. A failed exchange reloads seen, so the loop ends as soon as another
        // thread has stored a value at least as high.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        ++steps;
        // Staying inside for a while gives a second loop the chance to be seen overlapping.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        --inside;
    }
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<int> steps{0};
};

TEST(ThreadGroup, StartStopAndNames) {
    Counter group;
    auto step = [&group] { group.step(); };
    EXPECT_TRUE(group.start("loop", step));
    EXPECT_FALSE(group.start("loop", step));
    Zov::Thread* t = group.getThread("loop");
    ASSERT_NE(nullptr, t);
    EXPECT_TRUE(t->alive());
    EXPECT_TRUE(t->start(step));  // already alive: no second thread
    EXPECT_FALSE(group.stop("nothing"));
    EXPECT_EQ(nullptr, group.getThread("nothing"));
    // Quick restarts are where an old loop could still be running beside its successor; most would
    // then reach 2.
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(group.stop("loop"));
        EXPECT_TRUE(group.start("loop", step));
    }
    ASSERT_TRUE(eventually([&] { return group.steps.load() > 5; }));
    EXPECT_EQ(1, group.most.load());
    EXPECT_TRUE(group.stop("loop"));
    EXPECT_EQ(nullptr, group.getThread("loop"));
}

TEST(ThreadGroup, StepsAreAtLeastAMillisecondApartAndStopIsPrompt) {
    Counter group;
    auto step = [&group] { group.step(); };
    ASSERT_TRUE(group.start("loop", step));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto begin = Clock::now();
    group.stop("loop");
    EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(100));
    // Steps 1 ms apart leave 100 gaps in 100 ms, hence at most 101 steps. The lower bound is loose
    // to allow for a busy machine.
    EXPECT_LE(group.steps.load(), 101);
    EXPECT_GE(group.steps.load(), 10);
}

TEST(Thread, StoppedThreadCanBeStartedAgainWithoutTwoLoops) {
    Counter group;
    auto step = [&group] { group.step(); };
    Zov::Thread t("solo");
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(t.start(step));
        t.stop();
        // No join is made between rounds; final() has to report success before the same object is
        // started again.
        EXPECT_TRUE(t.final());
    }
    EXPECT_TRUE(t.start(step));
    EXPECT_TRUE(eventually([&] { return group.steps.load() > 3; }));
    t.stop();
    t.join();
    EXPECT_FALSE(t.alive());
    EXPECT_EQ(1, group.most.load());
}

}  // namespace
