// The engine's HTTP client against a loopback HTTP server: answers on the
// main thread on a later frame, failures with their reasons, the protocols
// it refuses, the body limit and a teardown with work under way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HttpServer.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "support/EngineTestFixture.h"
#include "support/RefusingPort.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using httpserver::Reply;

namespace {

// The callback copies what it needs into this plain value, so the checks that run after the frames
// do not depend on how long the response or its request lives.
struct Answer {
    std::string tag;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    bool onMainThread = false;
};

// The object that asks: the requests hold it while they wait.
struct Asker : engine::Ref {};

// Each test gets a started server and a fresh answer list. The asker is a plain member and not a
// heap object: its own count of 1 is never given up, so the client has to balance each hold it
// takes on it, and the tests read that balance from the reference count.
class HttpClientTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        ASSERT_TRUE(server.start());
        mainThread = std::this_thread::get_id();
    }
    void TearDown() override {
        // The client goes first, while the asker, the answer list and the server still exist. A
        // request that still waits holds the asker, and its callback captures this fixture, so
        // neither may outlive the members below.
        HttpClient::destroyInstance();
        server.stop();
        EngineTestFixture::TearDown();
    }

    void get(const std::string& url, const std::string& tag) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setTag(tag);
        request->setResponseCallback(&asker, [this](HttpClient*, HttpResponse* response) {
            const std::vector<char>& data = response->getResponseData();
            answers.push_back(Answer{response->getHttpRequest()->getTag(), response->isSucceed(),
                                     response->getResponseCode(), std::string(data.begin(), data.end()),
                                     response->getErrorBuffer(), std::this_thread::get_id() == mainThread});
        });
        HttpClient::getInstance()->send(request);
        // A new request starts with a count of 1, which belongs to this method. Giving it up right
        // after send leaves the client as the one that keeps a waiting request alive.
        request->release();
    }

    // Frames until `count` answers came (or a generous bound).
    bool frames(size_t count) {
        // The transfer needs real time as well as frames, hence the sleep of 1 ms after each
        // frame. The loop ends as soon as enough answers are in; 4000 rounds mean at least four
        // seconds before it gives up.
        for (int i = 0; i < 4000 && answers.size() < count; ++i) {
            m_director->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The callers assert on this result before they index the answers, so a missing answer
        // ends the test instead of reading past the vector.
        return answers.size() >= count;
    }

    httpserver::Server server;
    Asker asker;
    std::thread::id mainThread;
    std::vector<Answer> answers;
};

TEST_F(HttpClientTest, AnswersComeOnALaterFrameOnTheMainThreadInOrder) {
    server.set("/a.png", Reply::ok("picture-a"));
    server.set("/b.png", Reply::ok("picture-b"));
    get(server.url("/a.png"), "A");
    get(server.url("/b.png"), "B");
    // No frame has run since the two sends, so an answer here could only have come from within
    // send itself.
    EXPECT_TRUE(answers.empty()) << "never inside send";
    // One reference is the asker's own and two belong to the waiting requests; after both answers
    // the count must be back at 1.
    EXPECT_EQ(asker.getReferenceCount(), 3u) << "each waiting request holds its target";
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 2u);
    ASSERT_TRUE(frames(2));
    EXPECT_EQ(answers[0].tag, "A");
    EXPECT_TRUE(answers[0].succeed);
    EXPECT_EQ(answers[0].code, 200);
    EXPECT_EQ(answers[0].body, "picture-a");
    EXPECT_EQ(answers[0].error, "");
    EXPECT_TRUE(answers[0].onMainThread);
    EXPECT_EQ(answers[1].tag, "B");
    EXPECT_EQ(answers[1].body, "picture-b");
    EXPECT_EQ(asker.getReferenceCount(), 1u) << "answered requests let their target go";
    EXPECT_EQ(HttpClient::getInstance()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, FailuresCarryTheirReason) {
    RefusingPort refusing;
    server.set("/big.png", Reply::ok(std::string(600, 'x')));
    HttpClient::getInstance()->setMaxBodySize(500);
    struct Case {
        std::string url;
        long code;
        std::string reason;  // part of the error text
    };
    // A code of 0 stands for requests that never got an HTTP status: the refused port and the two
    // schemes that are not HTTP. The oversized body keeps its status 200 and still fails, since
    // 600 bytes exceed the limit of 500.
    const std::vector<Case> cases = {
        {server.url("/missing.png"), 404, "HTTP status 404"},
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/x.png", 0, ""},
        {server.url("/big.png"), 200, "larger than 500 bytes"},
        {"file:///etc/hostname", 0, ""},
        {"gopher://127.0.0.1/x", 0, ""},
    };
    // The URL doubles as the tag, which lets the loop below check that answer i belongs to case i.
    for (const Case& c : cases) {
        get(c.url, c.url);
    }
    ASSERT_TRUE(frames(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const Answer& a = answers[i];
        EXPECT_EQ(a.tag, cases[i].url);
        EXPECT_FALSE(a.succeed) << a.tag;
        EXPECT_EQ(a.code, cases[i].code) << a.tag;
        EXPECT_FALSE(a.error.empty()) << a.tag;
        // An empty reason is found at position 0 in any text, so for those cases the real check is
        // the one above, that some error text exists at all.
        EXPECT_NE(a.error.find(cases[i].reason), std::string::npos) << a.tag << ": " << a.error;
        EXPECT_TRUE(a.body.empty()) << a.tag;
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOverHttpOnly) {
    server.set("/moved.png", Reply::redirect(302, server.url("/here.png")));
    server.set("/here.png", Reply::ok("moved-picture"));
    server.set("/local.png", Reply::redirect(302, "file:///etc/hostname"));
    get(server.url("/moved.png"), "moved");
    get(server.url("/local.png"), "local");
    ASSERT_TRUE(frames(2));
    EXPECT_TRUE(answers[0].succeed);
    EXPECT_EQ(answers[0].body, "moved-picture");
    EXPECT_FALSE(answers[1].succeed) << "a redirect never reads a local file";
    EXPECT_TRUE(answers[1].body.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientDropsWhatWaitsAndCutsTheTransferShort) {
    Reply slow = Reply::ok("late");
    // The three times belong together: the reply takes 20 s, the test waits 100 ms for the
    // transfer to begin, and the teardown may take at most 5 s. A teardown that waited for the
    // reply would run far past that bound.
    slow.delayMs = 20000;
    server.set("/slow.png", slow);
    get(server.url("/slow.png"), "slow");
    get(server.url("/slow.png"), "queued");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the first is under way
    const auto start = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(asker.getReferenceCount(), 1u) << "both requests let their target go";
    // A late answer would need frames to be delivered, so some are run before the list is checked.
    for (int i = 0; i < 20; ++i) {
        m_director->mainLoop(1.0f / 60.0f);
    }
    EXPECT_TRUE(answers.empty());
}

TEST_F(HttpClientTest, ARequestThatIsNoGetIsRefused) {
    auto* request = new HttpRequest();
    request->setUrl(server.url("/a.png"));
    request->setRequestType(HttpRequest::Type::UNKNOWN);
    // The callback adds a blank answer, so that even one call would show up in the list.
    request->setResponseCallback(&asker, [this](HttpClient*, HttpResponse*) { answers.push_back(Answer{}); });
    HttpClient::getInstance()->send(request);
    HttpClient::getInstance()->send(nullptr);
    // The count is back to the test's own reference: the refused request was not kept. The null
    // request sent just before it must have no effect either.
    EXPECT_EQ(request->getReferenceCount(), 1u);
    request->release();
    for (int i = 0; i < 20; ++i) {
        m_director->mainLoop(1.0f / 60.0f);
    }
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
