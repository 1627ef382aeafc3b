#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "MsgQueue.h"

namespace {
std::vector<uint8_t> body(uint32_t n, uint32_t size = 8) {
    std::vector<uint8_t> b(size, 0);
    std::memcpy(b.data(), &n, sizeof(n));
    return b;
}
uint32_t seq(const uint8_t* data) {
    uint32_t n;
    std::memcpy(&n, data, sizeof(n));
    return n;
}
}  // namespace

TEST(MsgQueue, BurstPastTheRingIsDeliveredOnceInOrderOverTwoDrains) {
    Zov::MsgQueue<1024> queue;
    for (uint32_t i = 0; i < 1500; ++i) {
        auto b = body(i);
        ASSERT_TRUE(queue.put(b.data(), static_cast<uint32_t>(b.size())));
    }
    EXPECT_EQ(476u, queue.overflowSize());
    std::vector<uint32_t> seen;
    auto collect = [&](const uint8_t* data, uint32_t size) {
        ASSERT_EQ(8u, size);
        seen.push_back(seq(data));
    };
    // The first drain takes the ring and moves the overflow in without a new arrival.
    EXPECT_EQ(1024u, queue.drain(collect));
    EXPECT_EQ(0u, queue.overflowSize());
    EXPECT_EQ(476u, queue.drain(collect));
    EXPECT_EQ(0u, queue.drain(collect));
    ASSERT_EQ(1500u, seen.size());
    for (uint32_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(i, seen[i]);
    }
}

TEST(MsgQueue, ArrivalWhileOverflowWaitsGoesBehindIt) {
    Zov::MsgQueue<4> queue;
    for (uint32_t i = 0; i < 6; ++i) {
        auto b = body(i);
        ASSERT_TRUE(queue.put(b.data(), 8));
    }
    EXPECT_EQ(2u, queue.overflowSize());
    // The ring is still full: the next arrival queues behind the waiting two.
    auto six = body(6);
    ASSERT_TRUE(queue.put(six.data(), 8));
    EXPECT_EQ(3u, queue.overflowSize());
    std::vector<uint32_t> seen;
    auto collect = [&](const uint8_t* data, uint32_t) { seen.push_back(seq(data)); };
    EXPECT_EQ(4u, queue.drain(collect));
    EXPECT_EQ(0u, queue.overflowSize());
    // With slots free and the list empty, an arrival goes straight into the ring.
    auto seven = body(7);
    ASSERT_TRUE(queue.put(seven.data(), 8));
    EXPECT_EQ(0u, queue.overflowSize());
    EXPECT_EQ(4u, queue.drain(collect));
    EXPECT_EQ(0u, queue.drain(collect));
    ASSERT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}), seen);
}

TEST(MsgQueue, OneDrainTakesAtMostTheRingWhileThePeerKeepsSending) {
    Zov::MsgQueue<4> queue;
    uint32_t next = 0;
    for (; next < 4; ++next) {
        auto b = body(next);
        ASSERT_TRUE(queue.put(b.data(), 8));
    }
    // Every body handed out is followed by a new arrival, as from a receive thread
    // that refills each freed slot at once.
    std::vector<uint32_t> seen;
    auto refill = [&](const uint8_t* data, uint32_t) {
        seen.push_back(seq(data));
        if (next < 100) {
            auto b = body(next++);
            queue.put(b.data(), 8);
        }
    };
    EXPECT_EQ(4u, queue.drain(refill));
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3}), seen);
    EXPECT_EQ(4u, queue.drain(refill));
    EXPECT_EQ(8u, seen.size());
}

TEST(MsgQueue, EmptyBodiesAreRefusedAndTeardownFreesWhatIsLeft) {
    Zov::MsgQueue<4> queue;
    EXPECT_FALSE(queue.put(nullptr, 4));
    uint8_t one = 1;
    EXPECT_FALSE(queue.put(&one, 0));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(queue.put(&one, 1));  // ring and overflow hold copies; ASan checks they are freed
    }
    EXPECT_EQ(6u, queue.overflowSize());
}

// A peer that keeps sending while the frames do not drain: past the bound (in
// bodies, or in their bytes, counting the ring's with the overflow list's)
// each body is refused as full and nothing is queued; what was queued is
// delivered whole, in order, and once drained the queue takes bodies again.
// With the ring of 1,024 slots of the connection, full of the largest bodies,
// the bytes held stay within the bound.
TEST(MsgQueue, ArrivalsPastTheBoundAreRefusedAsFullAndNothingQueuedIsLost) {
    struct Case {
        const char* what;
        uint32_t size;
        uint32_t offered;
        size_t stored;
    };
    using Small = Zov::MsgQueue<4>;
    using Ring = Zov::MsgQueue<1024>;
    const Case cases[] = {
        {"small bodies: the count bound", 8, 200000, Small::kMaxQueued},
        {"large bodies: the byte bound", 60000, 1000, Small::kMaxQueuedBytes / 60000},
        {"the largest bodies in a full ring: the byte bound", 65531, 1000, Ring::kMaxQueuedBytes / 65531},
    };
    auto run = [](auto& queue, const Case& c, uint32_t slots) {
        using Queue = std::decay_t<decltype(queue)>;
        size_t stored = 0;
        size_t full = 0;
        for (uint32_t i = 0; i < c.offered; ++i) {
            auto b = body(static_cast<uint32_t>(stored), c.size);
            const typename Queue::Put put = queue.offer(b.data(), c.size);
            stored += put == Queue::Put::Stored ? 1 : 0;
            full += put == Queue::Put::Full ? 1 : 0;
            // Once full, full until drained: no body slips in after a refused one.
            ASSERT_TRUE(put == Queue::Put::Stored || full > 0);
            ASSERT_FALSE(put == Queue::Put::Stored && full > 0) << i;
        }
        EXPECT_EQ(c.stored, stored);
        EXPECT_EQ(c.offered - c.stored, full);
        EXPECT_EQ(c.stored, queue.queuedSize());
        EXPECT_EQ(c.stored > slots ? c.stored - slots : 0, queue.overflowSize());
        EXPECT_LE(queue.queuedBytes(), Queue::kMaxQueuedBytes);
        EXPECT_EQ(c.stored * c.size, queue.queuedBytes());
        uint32_t next = 0;
        bool inOrder = true;
        for (int frame = 0; frame < 100000 && next < stored; ++frame) {
            queue.drain([&](const uint8_t* data, uint32_t size) {
                inOrder = inOrder && seq(data) == next && size == c.size;
                ++next;
            });
        }
        EXPECT_EQ(stored, next);
        EXPECT_TRUE(inOrder);
        EXPECT_EQ(0u, queue.queuedSize());
        EXPECT_EQ(0u, queue.queuedBytes());
        auto b = body(next, c.size);
        EXPECT_EQ(Queue::Put::Stored, queue.offer(b.data(), c.size)) << "drained, it takes bodies again";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.size == 65531) {
            auto queue = std::make_unique<Ring>();
            run(*queue, c, 1024);
        } else {
            auto queue = std::make_unique<Small>();
            run(*queue, c, 4);
        }
    }
}

TEST(MsgQueue, ProducerAndConsumerThreadsKeepOrder) {
    Zov::MsgQueue<1024> queue;
    constexpr uint32_t kCount = 20000;
    std::thread producer([&] {
        for (uint32_t i = 0; i < kCount; ++i) {
            auto b = body(i, 16 + i % 64);
            queue.put(b.data(), static_cast<uint32_t>(b.size()));
        }
    });
    uint32_t next = 0;
    bool inOrder = true;
    while (next < kCount) {
        queue.drain([&](const uint8_t* data, uint32_t) {
            inOrder = inOrder && seq(data) == next;
            ++next;
        });
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(kCount, next);
}
