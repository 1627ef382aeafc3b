// The texture pre-cache over the engine's real asynchronous loads: files are
// PNG pictures served by a resource hook that can hold a file back, so the
// loader thread stops there and the order of the answers is known.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TexturePreCache.h"
#include "engine/files/FileUtils.h"
#include "engine/files/ResourceHook.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"

namespace {

// Serves PNG bytes from memory; a held file's read waits until it is let go.
class HoldingHook : public engine::ResourceHook {
  public:
    // The loader thread looks names up in the same map while the test adds to it, hence the lock.
    // Adding a name twice replaces its bytes.
    void addFile(const std::string& name) {
        std::lock_guard<std::mutex> lock(_mutex);
        _files[name] = fixturePng({"RG", "B."});
    }
    void hold(const std::string& name) {
        std::lock_guard<std::mutex> lock(_mutex);
        _held.insert(name);
    }
    // The inner block frees the mutex before the waiters are notified, so a woken reader can take
    // it at once instead of blocking on it again.
    void letGo() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _held.clear();
        }
        _changed.notify_all();
    }
    // Whether a read of the file is waiting now.
    bool waiting(const std::string& name) {
        std::lock_guard<std::mutex> lock(_mutex);
        return _waiting.count(name) != 0;
    }
    // Runs on whichever thread asks for the file. Size and flag are zeroed first, so the null
    // answer for an unknown name also reports a length of zero.
    unsigned char* getFileData(const char* name, const char*, size_t* size, int* flag, uint32_t,
                               uint32_t) override {
        std::unique_lock<std::mutex> lock(_mutex);
        *size = 0;
        *flag = 0;
        // The name is noted before the wait and under the same lock, so once waiting() says true
        // the reader has entered this call and has not yet fetched the bytes.
        _waiting.insert(name);
        // The wait gives up the mutex while it sleeps; otherwise letGo() and waiting() would block
        // on it. For a file that is not held the condition is true at once and nothing sleeps.
        _changed.wait(lock, [&] { return _held.count(name) == 0; });
        _waiting.erase(name);
        const auto found = _files.find(name);
        if (found == _files.end()) {
            return nullptr;
        }
        // The buffer comes from new[] and is handed over to the caller; the hook keeps no pointer
        // to it.
        auto* data = new unsigned char[found->second.size()];
        std::memcpy(data, found->second.data(), found->second.size());
        *size = found->second.size();
        return data;
    }

    uint32_t getFileSize(const char* name) override {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _files.find(name);
        return found == _files.end() ? 0 : static_cast<uint32_t>(found->second.size());
    }

  private:
    // Guards the three collections below, which the test thread and the loader thread share.
    std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, std::string> _files;
    std::set<std::string> _held;
    std::set<std::string> _waiting;
};

class Listener : public TexturePreCacheDelegate {
  public:
    // Keeps the bare pointer, null included, and takes no reference, so the texture cache must
    // still hold the texture when a test compares it.
    void onTexturesLoaded(engine::Ref* texture) override { told.push_back(texture); }
    std::vector<engine::Ref*> told;
};

class TexturePreCacheTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) {
            m_hook.addFile(name);
        }
        engine::FileUtils::getInstance()->setResourceHook(&m_hook);
    }
    void TearDown() override {
        // Must come first: with a file still held the loader thread would sleep inside the hook,
        // and the join on the next line would not return.
        m_hook.letGo();
        engine::TextureCache::destroyInstance();  // joins the loader before the hook goes
        engine::FileUtils::getInstance()->setResourceHook(nullptr);
        EngineTestFixture::TearDown();
    }
    // Frames until no load waits any more (within a generous bound), then one more.
    void drain() {
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        // The sleep gives the loader thread time to run between frames. The bound of 5000 rounds,
        // at least a millisecond each, makes a stuck load end in a failed expectation instead of a
        // hang.
        for (int i = 0; i < 5000 && cache->getPendingAsyncCount() > 0; ++i) {
            m_director->mainLoop(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_director->mainLoop(1.0f / 60.0f);
    }
    engine::Texture2D* cached(const std::string& name) const {
        return engine::TextureCache::getInstance()->textureForKey(name);
    }

    HoldingHook m_hook;
    Listener m_listener;
};

TEST_F(TexturePreCacheTest, AnEmptyListNeverCalls) {
    TexturePreCache::GetTexturePreCache()->loadTexture({}, &m_listener);
    drain();
    EXPECT_TRUE(m_listener.told.empty());
    EXPECT_EQ(TexturePreCache::GetTexturePreCache(), TexturePreCache::GetTexturePreCache()) << "one instance";
}

TEST_F(TexturePreCacheTest, ThreeFilesCallOnceAfterTheThird) {
    // Held before the batch is queued, or the loader could read the file before the hold takes
    // effect.
    m_hook.hold("c.png");
    TexturePreCache::GetTexturePreCache()->loadTexture({"a.png", "b.png", "c.png"}, &m_listener);
    // Once c.png is waiting, the loader is past a.png and b.png. The frame after this loop gives
    // their answers another chance to arrive, so an early call would be seen.
    for (int i = 0; i < 5000 && !m_hook.waiting("c.png"); ++i) {
        m_director->mainLoop(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(m_hook.waiting("c.png"));
    m_director->mainLoop(1.0f / 60.0f);
    EXPECT_TRUE(m_listener.told.empty()) << "two of three in";
    m_hook.letGo();
    drain();
    ASSERT_EQ(1u, m_listener.told.size());
    ASSERT_NE(nullptr, cached("c.png"));
    EXPECT_EQ(cached("c.png"), m_listener.told[0]) << "the third one's texture";
    EXPECT_NE(nullptr, cached("a.png"));
    EXPECT_NE(nullptr, cached("b.png"));
}

TEST_F(TexturePreCacheTest, AnUnreadableFileStillCounts) {
    // SetUp adds no missing.png, so the hook answers null for it. The failed load still raises the
    // count from one to two, which completes the batch.
    TexturePreCache::GetTexturePreCache()->loadTexture({"a.png", "missing.png"}, &m_listener);
    drain();
    ASSERT_EQ(1u, m_listener.told.size());
    EXPECT_EQ(nullptr, m_listener.told[0]) << "the last answer had no texture";
}

TEST_F(TexturePreCacheTest, ANewBatchIsToldAfterItsOwnFilesOnly) {
    engine::TextureCache::getInstance()->addImage("a.png");  // cached: answered on the next frame
    m_hook.hold("b.png");
    // Lives on the stack, so it has to outlast drain(); the batch it was given is still loading
    // when the second one is queued.
    Listener first;
    TexturePreCache::GetTexturePreCache()->loadTexture({"a.png", "b.png", "c.png"}, &first);
    m_director->mainLoop(1.0f / 60.0f);  // a.png's answer: one of three in

    // Queued while the loader is stopped at b.png, so the answers for b and c come before those
    // for d and e. If they counted towards this batch of two, the listener would be told early,
    // with c's texture instead of e's.
    TexturePreCache::GetTexturePreCache()->loadTexture({"d.png", "e.png"}, &m_listener);
    m_hook.letGo();  // b and c, then d and e
    drain();
    EXPECT_TRUE(first.told.empty()) << "the earlier listener was replaced";
    ASSERT_EQ(1u, m_listener.told.size()) << "the earlier batch's answers do not count";
    ASSERT_NE(nullptr, cached("e.png"));
    EXPECT_EQ(cached("e.png"), m_listener.told[0]);
    EXPECT_NE(nullptr, cached("d.png"));
}

TEST_F(TexturePreCacheTest, WithoutAListenerNothingIsTold) {
    // A null listener is allowed: the file is loaded and cached, and the end of the batch passes
    // without a call.
    TexturePreCache::GetTexturePreCache()->loadTexture({"a.png"}, nullptr);
    drain();
    EXPECT_NE(nullptr, cached("a.png"));
}

}  // namespace
