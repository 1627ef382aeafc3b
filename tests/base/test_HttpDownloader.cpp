/*
 * Runs HttpDownloader against a test server and checks what the caller can observe of a transfer:
 * the returned bool, the completion and the location hook. The fixture starts the server and
 * installs the hook, and fetch() turns one DownloadFile call into an Outcome for the tests to
 * compare. The hook and the time-out are set through static calls, so they outlive a test unless
 * TearDown puts them back. Tests that need the progress callback or several threads call
 * DownloadFile directly, and the last test parses heads with HttpHeadInfo without a server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HttpDownloader.h"
#include "HttpHeadInfo.h"
#include "HttpServer.h"
#include "support/RefusingPort.h"

using httpserver::Reply;
using Zov::HttpDownloader;
using Zov::HttpHeadInfo;

namespace {

// What one transfer did: the result, the completion's view of the body and
// what reached the location hook.
struct Outcome {
    bool ok = false;
    // A count instead of a flag, so that a completion called twice shows up as 2.
    int completions = 0;
    // Stays empty when the completion did not run, so an empty body alone does not tell the empty
    // 200 from a failure; completions does.
    std::string body;
    std::vector<std::string> locations;
};

class HttpDownloaderTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes gtest skip the test body, while TearDown still runs. Initial() is
    // called again for each test with no Uninitial() in TearDown, so a repeated call has to return
    // true.
    void SetUp() override {
        ASSERT_TRUE(HttpDownloader::Initial());
        ASSERT_TRUE(server.start());
        // The lambda holds the fixture's this pointer, so the hook must be gone before the fixture
        // is destroyed.
        HttpDownloader::setLocationHook([this](const std::string& l) { hooked.push_back(l); });
    }
    // Clears the static state a test leaves behind: a hook left in place would point to a dead
    // fixture, and a 300 ms limit would carry over into the next test.
    void TearDown() override {
        HttpDownloader::setLocationHook(nullptr);
        HttpDownloader::setTimeoutMs(HttpDownloader::kDefaultTimeoutMs);
        server.stop();
    }

    // Runs one transfer and gathers its effects. It relies on DownloadFile finishing the transfer
    // before it returns, because the completion writes to the local Outcome by reference and the
    // result is read right after. An expected value of 0 accepts any length.
    Outcome fetch(const std::string& url, uint32_t expected) {
        Outcome o;
        // Drops the locations of the previous transfer, so that o.locations holds this one's
        // alone.
        hooked.clear();
        o.ok = HttpDownloader::DownloadFile(url, expected,
                                            [&](const std::string& u, const unsigned char* d, size_t n) {
                                                EXPECT_EQ(url, u) << "the completion sees the URL as passed";
                                                ++o.completions;
                                                // Takes the length from n, so a zero byte inside the
                                                // body does not cut the copy short.
                                                o.body.assign(reinterpret_cast<const char*>(d), n);
                                            });
        o.locations = hooked;
        return o;
    }

    httpserver::Server server;
    std::vector<std::string> hooked;
};

// Each row is one transfer: success means exactly one completion, failure means none. For example
// "/ten" with expected 9 receives a 10 byte reply, so the result is false and the count stays 0.
TEST_F(HttpDownloaderTest, JudgesStatusLengthAndBody) {
    server.set("/ten", Reply::ok("0123456789"));
    server.set("/empty", Reply::ok(""));
    server.set("/gone", Reply::status_only(404));
    server.set("/error", Reply::status_only(500));
    server.set("/created", Reply{201, {}, "0123456789"});
    Reply dropped = Reply::ok(std::string(1000, 'd'));
    // The transfer breaks off at 100 of 1000 bytes. Both "/dropped" rows fail, so accepting any
    // length does not turn a broken transfer into a success.
    dropped.dropAfter = 100;
    server.set("/dropped", dropped);
    Reply big = Reply::ok(std::string(5000, 'b'));
    server.set("/big", big);
    big.chunked = true;  // no length announced: the cut happens while receiving
    server.set("/bigchunked", big);

    struct Case {
        const char* path;
        uint32_t expected;
        bool ok;
        // Null where the body is not compared: in the failing rows and in the 5000 byte one, where
        // the expected length is the check.
        const char* body;
    };
    const Case cases[] = {
        {"/ten", 10, true, "0123456789"},    // matching length
        {"/ten", 0, true, "0123456789"},     // any length
        {"/empty", 0, true, ""},             // an empty 200 is a body
        {"/ten", 9, false, nullptr},         // longer than expected
        {"/ten", 11, false, nullptr},        // shorter than expected
        {"/gone", 0, false, nullptr},        // 404
        {"/error", 0, false, nullptr},       // 500
        {"/created", 10, false, nullptr},    // only 200 counts
        {"/dropped", 1000, false, nullptr},  // connection lost half-way
        {"/dropped", 0, false, nullptr},
        {"/big", 100, false, nullptr},         // announced too large
        {"/bigchunked", 100, false, nullptr},  // cut while receiving
        {"/bigchunked", 5000, true, nullptr},
    };
    for (const Case& c : cases) {
        const Outcome o = fetch(server.url(c.path), c.expected);
        EXPECT_EQ(c.ok, o.ok) << c.path << " expecting " << c.expected;
        EXPECT_EQ(c.ok ? 1 : 0, o.completions) << c.path << " expecting " << c.expected;
        // The null test has to come first, as a null pointer cannot be compared with a
        // std::string.
        if (c.ok && c.body != nullptr) {
            EXPECT_EQ(c.body, o.body) << c.path;
        }
        // None of these replies is a redirect, so the hook must stay silent on success and on
        // failure.
        EXPECT_TRUE(o.locations.empty()) << c.path;
    }
}

TEST_F(HttpDownloaderTest, RefusesWhatCannotBeFetched) {
    EXPECT_FALSE(fetch("", 0).ok);
    // A named local, so that it is still alive while the fetch below uses its port.
    RefusingPort nobody;
    EXPECT_FALSE(fetch("http://127.0.0.1:" + std::to_string(nobody.port()) + "/x", 0).ok)
        << "connection refused";
    EXPECT_FALSE(fetch("ftp://127.0.0.1:1/x", 0).ok) << "only http and https";
    EXPECT_FALSE(fetch("file:///etc/hostname", 0).ok);
}

// A completed redirect counts as success without data: true, the completion
// not called, and an absolute http or https target handed to the location
// hook. A redirect whose transfer does not complete (a target of another
// scheme, more hops than the limit, a target that does not answer) is a
// failure like any transfer error: false, and nothing reaches the hook.
TEST_F(HttpDownloaderTest, CompletedRedirectsCallTheHookAndSucceedWithoutData) {
    server.set("/target", Reply::ok("landed"));
    const std::string target = server.url("/target");
    server.set("/moved", Reply::redirect(302, target));
    // HTTP header names ignore case, so this spelling has to reach the hook like the plain one in
    // "/moved".
    server.set("/mixed", Reply::redirect(301, target, "LoCaTiOn"));
    server.set("/relative", Reply::redirect(302, "/target"));
    server.set("/scheme", Reply::redirect(302, "file:///etc/passwd"));
    // The address is taken first because the reply has to point back to its own path.
    const std::string loop = server.url("/loop");
    server.set("/loop", Reply::redirect(302, loop));
    server.set("/away", Reply::redirect(302, "http://127.0.0.1:1/unreachable"));
    Reply slow = Reply::ok("late");
    // Reached through "/toslow" at the end of the test, once the limit is down to 300 ms.
    slow.delayMs = 5000;
    server.set("/slow", slow);
    server.set("/toslow", Reply::redirect(302, server.url("/slow")));
    Reply fake = Reply::ok("body");
    fake.headers.emplace_back("Location", target);  // not a 3xx: not a redirect
    server.set("/fake", fake);

    struct Case {
        const char* path;
        bool ok;
        int completions;
        // The whole list the hook should have received, so a missing, extra or repeated call fails
        // the row as well as a wrong address.
        std::vector<std::string> hook;
    };
    const Case cases[] = {
        {"/moved", true, 0, {target}}, {"/mixed", true, 0, {target}},
        {"/relative", true, 0, {}},  // followed, but never a web-view address
        {"/scheme", false, 0, {}},   // not followed: the transfer fails
        {"/loop", false, 0, {}},     // capped by the redirect limit
        {"/away", false, 0, {}},     // the target does not answer
        {"/fake", true, 1, {}},
    };
    for (const Case& c : cases) {
        const Outcome o = fetch(server.url(c.path), 0);
        EXPECT_EQ(c.ok, o.ok) << c.path;
        EXPECT_EQ(c.completions, o.completions) << c.path << ": redirected bytes are not data";
        EXPECT_EQ(c.hook, o.locations) << c.path;
    }
    // A redirect brings no body to compare with the expected size: the
    // target's 6 bytes, or a larger page at the target, are no data.
    server.set("/page", Reply::ok(std::string(5000, 'p')));
    server.set("/topage", Reply::redirect(302, server.url("/page")));
    // Fetched directly, these sizes would fail: 100 is more and 3 is less than the 6 bytes of
    // "landed", and 10 is less than the 5000 byte page. Behind a redirect the size must not be
    // judged, so each pair succeeds with no completion and one location.
    for (const auto& [path, expected] :
         {std::make_pair("/moved", 100u), std::make_pair("/moved", 3u), std::make_pair("/topage", 10u)}) {
        const Outcome sized = fetch(server.url(path), expected);
        EXPECT_TRUE(sized.ok) << path << " expecting " << expected;
        EXPECT_EQ(0, sized.completions) << path << " expecting " << expected;
        EXPECT_EQ(1u, sized.locations.size()) << path << " expecting " << expected;
    }
    // The first request plus one for each followed hop gives the upper bound. The lower bound of 2
    // shows that the redirect was followed at all, and not refused at once.
    EXPECT_LE(server.count("/loop"), size_t(HttpDownloader::kMaxRedirects + 1));
    EXPECT_GE(server.count("/loop"), 2u);

    // The next transfer is judged on its own head alone.
    const Outcome after = fetch(target, 6);
    EXPECT_TRUE(after.ok);
    EXPECT_EQ("landed", after.body);
    EXPECT_TRUE(after.locations.empty());
    // headInfo() describes the latest transfer, so the Location field of the earlier redirects
    // must be gone after this plain 200.
    EXPECT_EQ(nullptr, HttpDownloader::headInfo().valueForHeader("location"));
    EXPECT_EQ(200, HttpDownloader::headInfo().status());

    // A target that answers too late: the time-out ends the chain, a failure.
    HttpDownloader::setTimeoutMs(300);
    const Outcome late = fetch(server.url("/toslow"), 0);
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(0, late.completions);
    EXPECT_TRUE(late.locations.empty());
    // One request at "/slow" proves that the failure came from waiting for the target and not from
    // refusing the redirect.
    EXPECT_EQ(1u, server.count("/slow")) << "the redirect was followed";
}

// Replies are registered under the readable path, while requests() shows the target as it was
// sent. The ä is two UTF-8 bytes and each is escaped by itself, giving %C3%A4.
TEST_F(HttpDownloaderTest, EscapesWhatAUrlCannotCarry) {
    server.set("/dir with space/ä{x}|y.png", Reply::ok("ok"));
    server.set("/a b", Reply::ok("ok"));
    const Outcome o = fetch(server.url("/dir with space/ä{x}|y.png"), 2);
    EXPECT_TRUE(o.ok);
    // Must be an ASSERT: back() on an empty container is undefined.
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ("/dir%20with%20space/%C3%A4%7Bx%7D%7Cy.png", server.requests().back().target);

    // Escapes already present and query separators stay as they are.
    EXPECT_TRUE(fetch(server.url("/a%20b?x=1&y=%41"), 2).ok);
    EXPECT_EQ("/a%20b?x=1&y=%41", server.requests().back().target);

    // The delimiters '?', '=' and '#' pass through because they give the URL its structure; the
    // space, the quotes, the brackets and even the line feed become escapes.
    EXPECT_EQ("http://h/a%20b%22%3C%3E%5C%5E%60%7B%7C%7D%0A?q=1#f",
              HttpDownloader::escapeUrl("http://h/a b\"<>\\^`{|}\n?q=1#f"));
    // A component is data and not structure, so '#', '?', '&', '%' and '+' are escaped here too.
    // The flag decides about '/': true keeps "f/g" as a path, false turns "a/b" into "a%2Fb".
    EXPECT_EQ("a%23b%3Fc%26d%25e%20f/g%2B.png", HttpDownloader::escapeComponent("a#b?c&d%e f/g+.png", true));
    EXPECT_EQ("a%2Fb", HttpDownloader::escapeComponent("a/b", false));
}

TEST_F(HttpDownloaderTest, TimesOutWithAShortLimit) {
    Reply slow = Reply::ok("late");
    slow.delayMs = 5000;
    server.set("/slow", slow);
    HttpDownloader::setTimeoutMs(300);
    const auto t0 = std::chrono::steady_clock::now();
    const Outcome o = fetch(server.url("/slow"), 0);
    const auto waited = std::chrono::steady_clock::now() - t0;
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(0, o.completions);
    // The bound lies between the 300 ms limit and the server's 5000 ms delay, which leaves a slow
    // machine ample room and still tells the two apart.
    EXPECT_LT(waited, std::chrono::seconds(4)) << "the injected limit, not the server, ended it";
}

// The number of progress calls is left open. Required are sizes that never go down, though they
// may repeat, and a last call that reports all 200000 bytes.
TEST_F(HttpDownloaderTest, ReportsProgressWithTheExpectedSize) {
    server.set("/p", Reply::ok(std::string(200000, 'p')));
    std::vector<size_t> seen;
    const std::string url = server.url("/p");
    const bool ok = HttpDownloader::DownloadFile(
        url, 200000, [](const std::string&, const unsigned char*, size_t) {},
        [&](const std::string& u, size_t received, uint32_t expected) {
            EXPECT_EQ(url, u);
            EXPECT_EQ(200000u, expected);
            seen.push_back(received);
        });
    EXPECT_TRUE(ok);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(200000u, seen.back());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(HttpDownloaderTest, NeedsInitial) {
    server.set("/x", Reply::ok("x"));
    // The same URL fails while uninitialised and works again after Initial(), so the refusal is
    // due to the state and not to the reply.
    HttpDownloader::Uninitial();
    EXPECT_FALSE(fetch(server.url("/x"), 0).ok);
    ASSERT_TRUE(HttpDownloader::Initial());
    EXPECT_TRUE(fetch(server.url("/x"), 0).ok);
}

// Calls DownloadFile directly because fetch() clears and reads the shared hooked list without a
// lock. Each thread's body has its own length and letter (1000 times 'a', 1001 times 'b', 1002
// times 'c'), so bytes delivered to the wrong caller do not match.
TEST_F(HttpDownloaderTest, TransfersFromSeveralThreadsRunOneAtATime) {
    for (int t = 0; t < 3; ++t) {
        server.set("/t" + std::to_string(t), Reply::ok(std::string(1000 + t, char('a' + t))));
    }
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> good{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        // t is captured by value since the loop goes on changing it; the rest is captured by
        // reference and lives until the threads are joined.
        threads.emplace_back([&, t] {
            const std::string want(1000 + t, char('a' + t));
            for (int i = 0; i < 15; ++i) {
                const bool ok = HttpDownloader::DownloadFile(
                    server.url("/t" + std::to_string(t)), 0,
                    [&](const std::string&, const unsigned char* d, size_t n) {
                        // fetch_add returns the count before the addition, so a value other than 0
                        // means that another completion is still running.
                        if (inside.fetch_add(1) != 0)
                            ++overlaps;
                        if (std::string(reinterpret_cast<const char*>(d), n) == want)
                            ++good;
                        inside.fetch_sub(1);
                    });
                EXPECT_TRUE(ok);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(0, overlaps.load());
    // 3 threads with 15 transfers each make 45 matching bodies.
    EXPECT_EQ(45, good.load());
}

TEST(HttpHeadInfo, ParsesTheStatusLineAndFields) {
    HttpHeadInfo h;
    h.parseHead(
        "HTTP/1.1   302  Found\r\nLoCaTiOn: http://x/\r\nX-A:    first\r\nx-a: second\r\nEmpty:\r\n\r\n");
    EXPECT_EQ(302, h.status());
    EXPECT_EQ("Found", h.reason());
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_NE(nullptr, h.valueForHeader("location"));
    EXPECT_EQ("http://x/", *h.valueForHeader("Location"));
    EXPECT_EQ("first", *h.valueForHeader("x-a")) << "the earliest value of a name wins";
    // A field without a value gives a pointer to an empty string, an absent field gives null, so
    // callers can tell the two apart.
    ASSERT_NE(nullptr, h.valueForHeader("empty"));
    EXPECT_EQ("", *h.valueForHeader("empty"));
    EXPECT_EQ(nullptr, h.valueForHeader("missing"));

    struct Case {
        const char* head;
        long status;
        const char* reason;
    };
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\n", 404, "Not"},  // the reason is one word
        {"HTTP/1.0 200\r\n", 200, ""},
        {"HTTP/1.1 200 OK", 200, "OK"},  // no line end at all
        {"", 0, ""},
        {"HTTP/1.1 00000000000000000000000000000000200 X\r\n", 0, "X"},  // 31 characters read
    };
    for (const Case& c : cases) {
        // A fresh object for each row, so that no status or field of the row before can be
        // mistaken for this one's.
        HttpHeadInfo info;
        info.parseHead(c.head);
        EXPECT_EQ(c.status, info.status()) << c.head;
        EXPECT_EQ(c.reason, info.reason()) << c.head;
    }

    // A line without its "\r\n" ends the parse; nothing past it is read.
    HttpHeadInfo cut;
    cut.parseHead("HTTP/1.1 200 OK\r\nA: 1\r\nB: 2");
    // "A: 1" has its line end and counts, "B: 2" has none and does not. The status line is treated
    // more mildly: "HTTP/1.1 200 OK" without a line end still parsed above.
    EXPECT_NE(nullptr, cut.valueForHeader("a"));
    EXPECT_EQ(nullptr, cut.valueForHeader("b"));
}

}  // namespace
