#include <gtest/gtest.h>

#include <cstring>
#include <thread>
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
        queue.put(b.data(), 8);
    }
    EXPECT_EQ(2u, queue.overflowSize());
    std::vector<uint32_t> seen;
    auto collect = [&](const uint8_t* data, uint32_t) { seen.push_back(seq(data)); };
    // Take two, so two slots are free; the next arrival moves the overflow first.
    int taken = 0;
    queue.drain([&](const uint8_t* data, uint32_t) {
        if (taken++ < 4)
            seen.push_back(seq(data));
    });
    auto b = body(6);
    queue.put(b.data(), 8);
    queue.drain(collect);
    queue.drain(collect);
    ASSERT_EQ((std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6}), seen);
}

TEST(MsgQueue, EmptyBodiesAreRefusedAndTeardownFreesWhatIsLeft) {
    Zov::MsgQueue<4> queue;
    EXPECT_FALSE(queue.put(nullptr, 4));
    uint8_t one = 1;
    EXPECT_FALSE(queue.put(&one, 0));
    for (int i = 0; i < 10; ++i) {
        queue.put(&one, 1);  // ring and overflow hold copies; ASan checks they are freed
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
