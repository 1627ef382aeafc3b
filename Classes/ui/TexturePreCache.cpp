/*
 * Requests each file asynchronously and counts the answers, telling the listener when the count
 * reaches the total.
 */
#include "TexturePreCache.h"

#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

TexturePreCache* TexturePreCache::GetTexturePreCache() {
    static TexturePreCache instance;
    return &instance;
}

void TexturePreCache::loadTexture(const std::vector<std::string>& files, TexturePreCacheDelegate* listener) {
    _listener = listener;
    _loaded = 0;
    _total = static_cast<int>(files.size());
    // The number is captured by value, so each callback can tell whether its batch is still
    // current. It and the counts are set before the first request.
    const unsigned batch = ++_batch;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& file : files) {
        cache->addImageAsync(file, [this, batch](engine::Texture2D* texture) {
            if (batch == _batch) {
                imageLoaded(texture);
            }
        });
    }
}

void TexturePreCache::imageLoaded(engine::Ref* texture) {
    ++_loaded;
    if (_loaded == _total && _listener != nullptr) {
        _listener->onTexturesLoaded(texture);
    }
}
