/*
 * Posts work to the director's main-thread queue, from other threads and from within posted work,
 * and runs frames by hand with mainLoop to see when and in which order it is carried out. Posting
 * returns an arrival number, which the first case compares with the order of execution.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "support/EngineTestFixture.h"

class MainThreadQueueTest : public EngineTestFixture {};

TEST_F(MainThreadQueueTest, WorkFromFourThreadsRunsNextFrameInArrivalOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    engine::MainThreadQueue& queue = m_director->getMainThreadQueue();
    // Written only by the main thread, inside the posted work.
    std::vector<std::pair<uint64_t, int>> ran;  // (arrival number, thread)
    // Sized before the threads start, and each thread appends to its own inner vector alone, so no
    // lock is needed.
    std::vector<std::vector<uint64_t>> arrivals(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Shared with the work, because this variable is gone long before the work runs.
                // The frame comes after the joins, so the number is written by then.
                auto number = std::make_shared<uint64_t>(0);
                // The number is known only after posting; the work reads it on the main thread.
                *number = queue.post([&ran, number, t] { ran.emplace_back(*number, t); });
                arrivals[t].push_back(*number);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(ran.empty());  // nothing runs before the frame
    EXPECT_EQ(size_t(kThreads * kPerThread), queue.getPendingCount());
    m_director->mainLoop(0.0f);
    ASSERT_EQ(size_t(kThreads * kPerThread), ran.size());
    for (size_t i = 0; i < ran.size(); ++i) {
        // Numbers start at 1, so the 2000 items must run as 1 to 2000 without a gap.
        EXPECT_EQ(i + 1, ran[i].first) << "out of arrival order at " << i;
    }
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 1; i < kPerThread; ++i) {
            EXPECT_LT(arrivals[t][i - 1], arrivals[t][i]);  // each thread's own order kept
        }
    }
}

TEST_F(MainThreadQueueTest, WorkPostedByWorkWaitsForTheFrameAfter) {
    engine::MainThreadQueue& queue = m_director->getMainThreadQueue();
    int second = 0;
    queue.post([&] { queue.post([&] { ++second; }); });
    // A throwing item is logged and must neither end the frame nor lose the work queued for the
    // next one.
    queue.post([] { throw std::runtime_error("boom"); });
    m_director->mainLoop(0.0f);
    EXPECT_EQ(0, second);
    EXPECT_TRUE(logged("posted work failed: boom"));
    m_director->mainLoop(0.0f);
    EXPECT_EQ(1, second);
}
