#include "engine/textures/TextureCache.h"

#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/Texture2D.h"

namespace engine {
namespace {
TextureCache* g_textures = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (g_textures == nullptr) {
        g_textures = new TextureCache();
    }
    return g_textures;
}

void TextureCache::destroyInstance() {
    delete g_textures;
    g_textures = nullptr;
}

TextureCache::~TextureCache() {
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
    Texture2D* texture = Texture2D::create(path, data, size);
    delete[] data;
    texture->retain();
    m_textures[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) {
        Texture2D* texture = it->second;
        m_textures.erase(it);
        texture->release();
    }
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
    texture->initWithData(data, size);
    texture->markReloaded();
    delete[] data;
    return true;
}

}  // namespace engine
