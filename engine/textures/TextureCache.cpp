/*
 * Maps file names to retained textures and fills that map by two routes. addImage reads and
 * decodes on the spot; addImageAsync files the caller under the path in m_waiting and gives the
 * path to the loader thread, whose result comes back through the director's main thread queue to
 * finishAsync, which stores the texture and answers the waiters. The map and the waiter lists stay
 * on the main thread; the path queue and the stop flag are shared with the loader under its mutex.
 */
#include "engine/textures/TextureCache.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/EngineLog.h"
#include "engine/core/Ref.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {
namespace {
TextureCache* g_textures = nullptr;

// A reference handed to posted work; released wherever that work is destroyed
// (after running, or unrun with the director's queue), always on the main thread.
struct Held {
    explicit Held(Ref* r) : ref(r) {
        if (ref != nullptr) {
            ref->retain();
        }
    }
    ~Held() {
        if (ref != nullptr) {
            ref->release();
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Ref* ref;
};
}  // namespace

struct TextureCache::Waiter {
    AsyncCallback callback;
    std::shared_ptr<Held> target;
};

// One loader thread: reads the file through FileUtils and decodes it, then
// posts the result to the main thread.
struct TextureCache::Loader {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> queue;
    bool stopping = false;
    MainThreadQueue* out = nullptr;
    FileUtils* files = nullptr;
    std::weak_ptr<int> alive;
    std::thread thread;

    void run() {
        for (;;) {
            std::string path;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The condition is tested under the lock before sleeping, so a path queued before
                // the thread got here is not missed, and a spurious wake-up goes back to sleep.
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                // Stopping wins over queued paths: those still in the queue are dropped unread.
                if (stopping) {
                    return;
                }
                path = queue.front();
                queue.pop_front();
            }
            // The lock is gone by now, so addImageAsync can queue more paths while this file is
            // read and decoded.
            size_t size = 0;
            unsigned char* data = files->getFileData(path, "rb", &size);
            std::shared_ptr<std::vector<unsigned char>> bytes;
            std::shared_ptr<Image> image;
            if (data != nullptr) {
                bytes = std::make_shared<std::vector<unsigned char>>(data, data + size);
                delete[] data;
                image.reset(new Image(), [](Image* i) { i->release(); });
                // A failed decode drops the picture but keeps the bytes. finishAsync then passes
                // them to initWithData, which logs the cause and keeps the header's size where
                // there is one.
                if (!image->initWithImageData(bytes->data(), bytes->size())) {
                    image.reset();
                }
            }
            std::weak_ptr<int> token = alive;
            out->post([token, path, bytes, image]() {
                TextureCache* cache = g_textures;
                // The token tells this cache from a later one: after destroyInstance and a new
                // getInstance, g_textures is set again but the old token has expired, so the late
                // result is dropped.
                if (token.lock() && cache != nullptr) {
                    cache->finishAsync(path, bytes.get(), image.get());
                }
            });
        }
    }
};

TextureCache* TextureCache::getInstance() {
    if (g_textures == nullptr) {
        g_textures = new TextureCache();
    }
    return g_textures;
}

TextureCache* TextureCache::getInstanceIfExists() {
    return g_textures;
}

void TextureCache::destroyInstance() {
    delete g_textures;
    g_textures = nullptr;
}

TextureCache::TextureCache() : m_alive(std::make_shared<int>(0)) {}

TextureCache::~TextureCache() {
    if (m_loader != nullptr) {
        {
            // Set under the lock, or the loader could test the flag, miss the change and then
            // sleep through the notify. The join waits for a file being read to finish.
            std::lock_guard<std::mutex> lock(m_loader->mutex);
            m_loader->stopping = true;
        }
        m_loader->wake.notify_all();
        m_loader->thread.join();
    }
    // After the join no more results can be posted; those already in the queue find the token
    // expired and do nothing.
    m_alive.reset();
    m_waiting.clear();
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = textureForKey(path)) {
        return cached;
    }
    size_t size = 0;
    unsigned char* data = FileUtils::getInstance()->getFileData(path, "rb", &size);
    if (data == nullptr) {
        EngineLog::log("texture %s not found", path.c_str());
        return nullptr;
    }
    // Bytes that are no readable PNG still give a texture, without pixels, and it is cached like
    // the others; null is returned only when the file cannot be read.
    Texture2D* texture = Texture2D::create(path, data, size);
    delete[] data;
    texture->retain();
    m_textures[path] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback, Ref* target) {
    Director* director = Director::getInstance();
    auto held = std::make_shared<Held>(target);
    if (Texture2D* cached = textureForKey(path)) {
        // Held by the posted work, since the cache may let go of the texture before the next
        // frame.
        auto texture = std::make_shared<Held>(cached);
        director->getMainThreadQueue().post([callback, held, texture]() {
            if (callback) {
                callback(static_cast<Texture2D*>(texture->ref));
            }
        });
        return;
    }
    std::vector<Waiter>& waiters = m_waiting[path];
    waiters.push_back(Waiter{std::move(callback), held});
    // The first caller alone queues the path. Three calls in a row leave three waiters and one
    // queue entry.
    if (waiters.size() > 1) {
        return;  // already on its way
    }
    if (m_loader == nullptr) {
        m_loader.reset(new Loader());
        // The loader's fields are filled before its thread starts, as run reads them without the
        // lock.
        m_loader->out = &director->getMainThreadQueue();
        m_loader->files = FileUtils::getInstance();
        m_loader->alive = m_alive;
        m_loader->thread = std::thread([loader = m_loader.get()] { loader->run(); });
    }
    {
        std::lock_guard<std::mutex> lock(m_loader->mutex);
        m_loader->queue.push_back(path);
    }
    m_loader->wake.notify_one();
}

size_t TextureCache::getPendingAsyncCount() const {
    size_t count = 0;
    for (const auto& entry : m_waiting) {
        count += entry.second.size();
    }
    return count;
}

void TextureCache::finishAsync(const std::string& path, std::vector<unsigned char>* bytes, Image* image) {
    auto it = m_waiting.find(path);
    if (it == m_waiting.end()) {
        return;
    }
    std::vector<Waiter> waiters;
    // The list is taken out before the callbacks run: a callback that asks for the same path again
    // starts a new list instead of growing the one being walked.
    waiters.swap(it->second);
    m_waiting.erase(it);

    Texture2D* texture = textureForKey(path);  // a synchronous load may have come first
    if (texture == nullptr && bytes != nullptr) {
        texture = new Texture2D(path);
        if (image != nullptr) {
            texture->initWithImage(image);
            // initWithImage put the decoded length here; the size of the file replaces it, as in
            // initWithData.
            texture->m_dataSize = bytes->size();
        } else {
            texture->initWithData(bytes->data(), bytes->size());
        }
        m_textures[path] = texture;  // the new reference is the cache's
    }
    if (texture == nullptr) {
        EngineLog::log("texture %s not found (asynchronous load)", path.c_str());
    }
    // Held while the callbacks run, which may empty the cache.
    Held keep(texture);
    for (Waiter& waiter : waiters) {
        if (waiter.callback) {
            waiter.callback(texture);
        }
    }
}

Texture2D* TextureCache::addUIImage(Image* image, const std::string& key) {
    if (Texture2D* cached = textureForKey(key)) {
        return cached;
    }
    Texture2D* texture = Texture2D::createWithImage(image, key);
    if (texture == nullptr) {
        return nullptr;
    }
    texture->retain();
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            m_textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) {
        Texture2D* texture = it->second;
        m_textures.erase(it);
        texture->release();
    }
}

std::vector<TextureCache::TextureInfo> TextureCache::snapshot() const {
    std::vector<TextureInfo> infos;
    infos.reserve(m_textures.size());
    for (const auto& entry : m_textures) {
        const Texture2D* texture = entry.second;
        TextureInfo info;
        info.key = entry.first;
        info.path = texture->getPath();
        // Widened before multiplying: 40000 x 30000 x 4 is 4,800,000,000, which fits a 64-bit
        // size_t but not 32 bits.
        info.bytes = size_t(texture->getPixelsWide()) * texture->getPixelsHigh() * 4u;
        infos.push_back(std::move(info));
    }
    return infos;
}

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // Only the cache's own reference left (an autoreleased texture counts as held).
        if (it->second->getReferenceCount() == 1) {
            Texture2D* texture = it->second;
            it = m_textures.erase(it);
            texture->release();
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    // The map is empty before the first release, so code run by a texture's end cannot meet a
    // pointer being freed.
    textures.swap(m_textures);
    for (auto& entry : textures) {
        entry.second->release();
    }
}

bool TextureCache::reloadTexture(const std::string& path) {
    Texture2D* texture = textureForKey(path);
    if (texture == nullptr) {
        return false;
    }
    size_t size = 0;
    unsigned char* data = FileUtils::getInstance()->getFileData(path, "rb", &size);
    if (data == nullptr) {
        EngineLog::log("texture %s not reloaded: file not found", path.c_str());
        return false;
    }
    // The same object takes the new pixels, so whoever holds the texture needs no new pointer.
    // Bytes that do not decode leave it without pixels and still count as a reload.
    texture->initWithData(data, size);
    texture->markReloaded();
    delete[] data;
    return true;
}

size_t TextureCache::reloadAllTextures() {
    std::vector<std::string> paths;
    for (const auto& entry : m_textures) {
        paths.push_back(entry.first);
    }
    size_t reloaded = 0;
    for (const std::string& path : paths) {
        // Textures made from pixels have no file to come back from.
        if (FileUtils::getInstance()->isFileExist(path) && reloadTexture(path)) {
            ++reloaded;
        }
    }
    return reloaded;
}

}  // namespace engine
