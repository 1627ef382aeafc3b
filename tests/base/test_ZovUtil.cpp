/*
 * Checks the formatting, copying, time and trace helpers, including what threads may see of each
 * other. A trace sink is a plain function pointer, so the sinks here leave their results in
 * file-level variables. The installed sink outlasts a test, which is why each trace test sets its
 * own and puts null back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "Trace.h"
#include "ZovUtil.h"

namespace {

TEST(FormatString, RingOfTwentyBuffersIsReusedOnTheTwentyFirstCall) {
    const char* first = formatString("%d", 1);
    for (int i = 2; i <= 20; ++i) {
        EXPECT_NE(first, formatString("%d", i));
    }
    // Twenty calls have used twenty different buffers, so the first text is still whole; the next
    // call overwrites it.
    EXPECT_STREQ("1", first);
    const char* again = formatString("%s", "x");
    EXPECT_EQ(first, again);
    EXPECT_STREQ("x", first);
}

TEST(FormatString, TruncatesAt1023Characters) {
    std::string big(5000, 'a');
    const char* out = formatString("%s", big.c_str());
    EXPECT_EQ(1023u, std::string(out).size());
}

TEST(FormatString, EachThreadHasItsOwnRing) {
    const char* mine = formatString("main");
    std::thread t([] {
        // A hundred calls would go round a shared ring of twenty five times and overwrite the main
        // thread's text.
        for (int i = 0; i < 100; ++i) formatString("worker %d", i);
    });
    t.join();
    EXPECT_STREQ("main", mine);
}

TEST(ZovUtil, MemcpyCopiesAllBytes) {
    const char src[] = "abcdef";
    char dst[7] = {};
    // The size is 7, so the terminator is copied too.
    zov_memcpy(dst, src, sizeof(src));
    EXPECT_STREQ("abcdef", dst);
}

TEST(ZovUtil, AvarIsAlwaysNullAndTimeIsPlausible) {
    EXPECT_EQ(nullptr, avar("%d", 1));
    EXPECT_GT(xMstimeGetTime(), 1600000000000ull);
}

std::string g_traced;
void captureTrace(const char* text) {
    // Copies the text, so the test can read it after the sink has returned.
    g_traced = text;
}

TEST(Trace, SinkSeesAtMost511Characters) {
    Zov::setTraceSink(&captureTrace);
    TRACE("table %s row %d", "errorcode", 7);
    EXPECT_EQ("table errorcode row 7", g_traced);
    std::string big(2000, 'b');
    TRACE("%s", big.c_str());
    EXPECT_EQ(511u, g_traced.size());
    Zov::setTraceSink(nullptr);
}

// A sink's owner may go away as soon as the sink is replaced, even while
// another thread is tracing.
std::atomic<bool> g_inSink{false};
std::atomic<bool> g_releaseSink{false};
std::atomic<bool> g_sinkLeft{false};
void slowSink(const char*) {
    g_inSink = true;
    while (!g_releaseSink) {
        std::this_thread::yield();
    }
    g_sinkLeft = true;
}

TEST(Trace, ReplacingTheSinkWaitsForACallStillInIt) {
    Zov::setTraceSink(&slowSink);
    std::thread tracer([] { TRACE("from another thread"); });
    // The sink must be entered before it is replaced, or there would be no running call to wait
    // for.
    while (!g_inSink) {
        std::this_thread::yield();
    }
    std::atomic<bool> replaced{false};
    std::thread replacer([&replaced] {
        Zov::setTraceSink(nullptr);
        replaced = true;
    });
    // Gives the replacer time to finish if it did not wait for the sink.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(replaced);
    // Has to come before the joins: the sink spins until this is set, and the replacer waits for
    // the sink.
    g_releaseSink = true;
    replacer.join();
    tracer.join();
    EXPECT_TRUE(g_sinkLeft);
    EXPECT_TRUE(replaced);
}

std::string g_nested;
void nestingSink(const char* text) {
    g_nested += text;
    // Ends the nesting: "outer" has 5 characters, and three more calls bring it to 8.
    if (g_nested.size() < 8) {
        TRACE("+");  // a sink may trace without locking itself out
    }
}

TEST(Trace, ASinkMayTraceItself) {
    Zov::setTraceSink(&nestingSink);
    TRACE("outer");
    Zov::setTraceSink(nullptr);
    EXPECT_EQ("outer+++", g_nested);
}

}  // namespace
