// Node memory: freed blocks are handed out again per size, per thread.
// Nodes of every size stay whole, also when made on one thread and freed on
// another, and a thread's kept blocks go back when it ends (run under TSan
// and ASan). ASan builds take every block from the heap unless
// ZOV_NODE_FREE_LISTS=1 keeps the lists on: the test runs both ways there
// (test_NodeMemory_freelists), and with the lists on a kept block is
// poisoned until it is handed out again.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/nodes/Node.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAsan = true;
#else
constexpr bool kAsan = false;
#endif
#else
constexpr bool kAsan = false;
#endif

bool freeListsAsked() {
    const char* value = std::getenv("ZOV_NODE_FREE_LISTS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

const bool kBlocksKept = !kAsan || freeListsAsked();

// A node with a payload of its own: a block shared by two live nodes, or one
// too small for its node, shows as a payload that changed.
template <size_t N>
class Sized : public engine::Node {
  public:
    explicit Sized(unsigned char mark) : m_mark(mark) {
        for (unsigned char& byte : m_payload) {
            byte = mark;
        }
    }
    bool whole() const {
        for (unsigned char byte : m_payload) {
            if (byte != m_mark) {
                return false;
            }
        }
        return true;
    }

  private:
    unsigned char m_mark;
    unsigned char m_payload[N];
};

// Sizes below, within and above the kept classes.
struct Made {
    engine::Node* node;
    bool (*whole)(const engine::Node*);
};

template <size_t N>
Made make(unsigned char mark) {
    return Made{new Sized<N>(mark),
                [](const engine::Node* node) { return static_cast<const Sized<N>*>(node)->whole(); }};
}

Made makeOfKind(int kind, unsigned char mark) {
    switch (kind % 4) {
        case 0:
            return make<1>(mark);
        case 1:
            return make<200>(mark);
        case 2:
            return make<530>(mark);
        default:
            return make<1500>(mark);
    }
}

}  // namespace

TEST(NodeMemory, NodesStayWholeAcrossThreadsAndHandOvers) {
    constexpr int kRounds = 300;
    std::mutex handOverLock;
    std::deque<Made> handedOver;  // made on a maker thread, freed by the main thread
    std::vector<int> broken(3, 0);
    auto maker = [&](int thread) {
        std::vector<Made> live;
        for (int round = 0; round < kRounds; ++round) {
            for (int kind = 0; kind < 8; ++kind) {
                live.push_back(
                    makeOfKind(kind + round, static_cast<unsigned char>(thread * 64 + round % 64)));
            }
            // Free half in another order than made, so blocks come back mixed.
            for (size_t i = 0; i < live.size(); i += 2) {
                broken[thread] += live[i].whole(live[i].node) ? 0 : 1;
                live[i].node->release();
            }
            std::vector<Made> kept;
            for (size_t i = 1; i < live.size(); i += 2) {
                kept.push_back(live[i]);
            }
            live.swap(kept);
            const std::lock_guard<std::mutex> hold(handOverLock);
            handedOver.push_back(makeOfKind(round, static_cast<unsigned char>(200 + thread)));
        }
        for (const Made& made : live) {
            broken[thread] += made.whole(made.node) ? 0 : 1;
            made.node->release();
        }
    };
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 3; ++thread) {
        threads.emplace_back(maker, thread);
    }
    int brokenHere = 0;
    size_t freedHere = 0;
    while (freedHere < 3u * kRounds) {
        std::deque<Made> batch;
        {
            const std::lock_guard<std::mutex> hold(handOverLock);
            batch.swap(handedOver);
        }
        for (const Made& made : batch) {
            brokenHere += made.whole(made.node) ? 0 : 1;
            made.node->release();
            ++freedHere;
        }
        std::this_thread::yield();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(0, brokenHere);
    for (int thread = 0; thread < 3; ++thread) {
        EXPECT_EQ(0, broken[thread]) << "thread " << thread;
    }
    // Blocks freed on the main thread are handed out here again.
    for (int kind = 0; kind < 64; ++kind) {
        Made made = makeOfKind(kind, 7);
        EXPECT_TRUE(made.whole(made.node));
        made.node->release();
    }
}

TEST(NodeMemory, AFreedBlockGoesToTheNextNodeOfItsSize) {
    if (!kBlocksKept) {
        GTEST_SKIP() << "ASan builds take every node from the heap without ZOV_NODE_FREE_LISTS=1";
    }
    engine::Node* first = new Sized<300>(1);
    void* block = first;
    first->release();
    engine::Node* second = new Sized<300>(2);
    EXPECT_EQ(block, static_cast<void*>(second));
    second->release();
    // A node of another size does not get it.
    engine::Node* bigger = new Sized<600>(3);
    EXPECT_NE(block, static_cast<void*>(bigger));
    engine::Node* third = new Sized<300>(4);
    EXPECT_EQ(block, static_cast<void*>(third));
    third->release();
    bigger->release();
}

// With the lists on under ASan, a kept block is poisoned: a node read after
// its release is reported although its memory was never given back.
TEST(NodeMemoryDeathTest, AKeptBlockIsCheckedWhileItWaitsOnItsList) {
    if (!kAsan || !kBlocksKept) {
        GTEST_SKIP() << "for ASan builds with ZOV_NODE_FREE_LISTS=1";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::Node* node = new Sized<300>(1);
    const volatile unsigned char* bytes = reinterpret_cast<const volatile unsigned char*>(node);
    node->release();
    EXPECT_DEATH((void)bytes[64], "use-after-poison");
    // Handed out again, the block is whole and open to its new node.
    engine::Node* next = new Sized<300>(2);
    EXPECT_EQ(static_cast<const volatile void*>(bytes), static_cast<volatile void*>(next));
    EXPECT_TRUE(static_cast<Sized<300>*>(next)->whole());
    next->release();
}
