/*
 * Checks texture loads that a loader thread does while the main thread goes on running frames. A
 * test asks through addImageAsync, runs frames, and then reads m_calls, where the callbacks made
 * by record have noted name, texture and thread. Callbacks arrive only from a running frame, so
 * without frames nothing is answered. The hook serves the files and keeps the list of requests,
 * which shows how often a file was read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/RecordingResourceHook.h"

using engine::Texture2D;
using engine::TextureCache;

class TextureCacheAsyncTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        // The test body runs frames on this same thread, so it is the one the callbacks are
        // compared with.
        m_mainThread = std::this_thread::get_id();
        for (const char* name : {"a.png", "b.png", "c.png"}) {
            m_hook.addFile(name, fixturePng({"RG", "B."}));
        }
        engine::FileUtils::getInstance()->setResourceHook(&m_hook);
    }
    void TearDown() override {
        // A test may have destroyed the cache already, so this call can be the second one.
        TextureCache::destroyInstance();  // joins the loader before the hook goes
        engine::FileUtils::getInstance()->setResourceHook(nullptr);
        EngineTestFixture::TearDown();
    }

    // Runs frames until nothing waits any more (or a generous bound).
    void drain() {
        // The sleep gives the loader time to work between frames. If the bound of 2000 rounds, at
        // least 2 seconds, runs out, nothing fails here; the caller's check on the number of calls
        // does.
        for (int i = 0; i < 2000 && TextureCache::getInstance()->getPendingAsyncCount() > 0; ++i) {
            m_director->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame, so that a surplus callback would still arrive and be counted.
        m_director->mainLoop(1.0f / 60.0f);
    }

    struct Call {
        std::string name;
        Texture2D* texture;
        bool onMainThread;
    };
    TextureCache::AsyncCallback record(const std::string& name) {
        // The name is captured by value because the callback runs long after record has returned.
        // The fixture is captured by pointer and has to outlive the pending calls.
        return [this, name](Texture2D* texture) {
            m_calls.push_back(Call{name, texture, std::this_thread::get_id() == m_mainThread});
        };
    }

    RecordingResourceHook m_hook;
    std::thread::id m_mainThread;
    std::vector<Call> m_calls;
};

TEST_F(TextureCacheAsyncTest, CallbacksArriveOnTheMainThreadOncePerCall) {
    TextureCache* cache = TextureCache::getInstance();
    cache->addImageAsync("a.png", record("a"));
    cache->addImageAsync("b.png", record("b"));
    cache->addImageAsync("c.png", record("c"));
    EXPECT_TRUE(m_calls.empty());  // never inside the call
    drain();
    ASSERT_EQ(3u, m_calls.size());
    for (const Call& call : m_calls) {
        EXPECT_TRUE(call.onMainThread) << call.name;
        ASSERT_NE(nullptr, call.texture) << call.name;
        EXPECT_EQ(2u, call.texture->getPixelsWide());
        EXPECT_TRUE(call.texture->hasPixels());
    }
    EXPECT_EQ(3u, cache->getTextureCount());
    // The second answer belongs to the second file asked for.
    EXPECT_EQ(cache->textureForKey("b.png"), m_calls[1].texture);
    // More frames bring nothing more.
    m_director->advance(0.5);
    EXPECT_EQ(3u, m_calls.size());
}

TEST_F(TextureCacheAsyncTest, OneFileAskedTwiceIsReadOnceAndAnsweredTwiceInOrder) {
    TextureCache* cache = TextureCache::getInstance();
    cache->addImageAsync("a.png", record("first"));
    cache->addImageAsync("a.png", record("second"));
    // Calls are counted, not files: two wait although only one read is made.
    EXPECT_EQ(2u, cache->getPendingAsyncCount());
    drain();
    ASSERT_EQ(2u, m_calls.size());
    EXPECT_EQ("first", m_calls[0].name);
    EXPECT_EQ("second", m_calls[1].name);
    EXPECT_EQ(m_calls[0].texture, m_calls[1].texture);
    EXPECT_EQ(1, std::count(m_hook.requests.begin(), m_hook.requests.end(), std::string("a.png")));

    // Cached now: answered on the next frame without reading again.
    cache->addImageAsync("a.png", record("cached"));
    // Even with the texture at hand the callback does not run inside the call, so callers see the
    // same order of events in both cases.
    EXPECT_EQ(2u, m_calls.size());
    m_director->mainLoop(1.0f / 60.0f);
    ASSERT_EQ(3u, m_calls.size());
    EXPECT_EQ(m_calls[0].texture, m_calls[2].texture);
    EXPECT_EQ(1, std::count(m_hook.requests.begin(), m_hook.requests.end(), std::string("a.png")));
}

TEST_F(TextureCacheAsyncTest, MissingFileIsAnsweredWithNullSoBatchesStillComplete) {
    TextureCache::getInstance()->addImageAsync("missing.png", record("missing"));
    drain();
    ASSERT_EQ(1u, m_calls.size());
    EXPECT_EQ(nullptr, m_calls[0].texture);
    EXPECT_TRUE(logged("texture missing.png not found"));
}

TEST_F(TextureCacheAsyncTest, TargetIsHeldUntilItsCallbackRan) {
    engine::Node* target = engine::Node::create();
    // The test's own reference keeps the node alive once the pool lets go, so its count can still
    // be read at the end.
    target->retain();
    m_director->mainLoop(1.0f / 60.0f);  // the pool lets go of its reference
    const unsigned before = target->getReferenceCount();
    TextureCache::getInstance()->addImageAsync("b.png", record("b"), target);
    // The cache takes a reference for as long as the call is pending and gives it back after the
    // callback.
    EXPECT_EQ(before + 1, target->getReferenceCount());
    drain();
    EXPECT_EQ(1u, m_calls.size());
    EXPECT_EQ(before, target->getReferenceCount());
    target->release();
}

TEST_F(TextureCacheAsyncTest, DestroyingTheCacheWithLoadsPendingDropsThemSafely) {
    for (int i = 0; i < 20; ++i) {
        TextureCache::getInstance()->addImageAsync(i % 2 ? "a.png" : "c.png", record("x"));
    }
    // No frame has run since the requests, so none of the 20 callbacks can have been made; the
    // frames that follow must not bring them either.
    TextureCache::destroyInstance();
    m_director->advance(0.1);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(TextureCacheAsyncTest, SynchronousLoadWhileLoadingGivesOneTexture) {
    TextureCache* cache = TextureCache::getInstance();
    cache->addImageAsync("c.png", record("c"));
    // The direct load may finish before or after the loader. In both cases the name must end up
    // with one texture, and the waiting callback gets that one.
    Texture2D* now = cache->addImage("c.png");
    drain();
    ASSERT_EQ(1u, m_calls.size());
    EXPECT_EQ(now, m_calls[0].texture);
    EXPECT_EQ(1u, cache->getTextureCount());
}

TEST_F(TextureCacheAsyncTest, UndecodablePngKeepsItsHeaderSizeLikeASynchronousLoad) {
    std::string broken = fixturePng({"RG", "B."});
    // Signature 8, length 4, type 4 and the 13 bytes of header data make 29, so 30 bytes still
    // have the full size of the picture but no image data.
    broken.resize(30);  // header intact, data cut
    m_hook.addFile("broken.png", broken);
    TextureCache::getInstance()->addImageAsync("broken.png", record("broken"));
    drain();
    ASSERT_EQ(1u, m_calls.size());
    ASSERT_NE(nullptr, m_calls[0].texture);
    EXPECT_EQ(2u, m_calls[0].texture->getPixelsWide());
    EXPECT_FALSE(m_calls[0].texture->hasPixels());
    // The data size is the length of the file as read, not a size worked out from the pixels.
    EXPECT_EQ(30u, m_calls[0].texture->getDataSize());
}
