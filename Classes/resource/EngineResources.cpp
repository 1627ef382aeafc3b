/*
 * Serves the resource manager's requests by passing them to the engine's file utilities, texture
 * and frame caches, plist reader and log. install() hands an instance to the manager before
 * running its init. The file utilities hold a raw pointer to the hook that this object owns, so
 * the two must change together. The two static frame getters stand apart: they turn a picture
 * identifier into names and share one cache lookup.
 */
#include "EngineResources.h"

#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PlistReader.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

// Frame lists are named relative to the resource manager's places; the hook
// resolves them, so no disk path is made here.
engine::SpriteFrame* loadFrame(const std::string& plist, const std::string& frame) {
    // An identifier that yields no list or frame name ends here as null, before the cache is
    // touched.
    if (plist.empty() || frame.empty()) {
        return nullptr;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The list goes in first, since the lookup searches the cache by frame name alone.
    cache->addSpriteFramesWithFile(plist);
    return cache->findSpriteFrame(frame);
}

}  // namespace

EngineResources::~EngineResources() {
    // Clears the engine's pointer before m_hook is destroyed, which would otherwise leave it
    // dangling.
    setResourceHook(nullptr);
}

bool EngineResources::install() {
    Zov::ResourceManager* manager = Zov::ResourceManager::instance();
    manager->setEngine(std::make_unique<EngineResources>());
    return manager->init();
}

std::string EngineResources::getResourcePath() {
    return engine::FileUtils::getInstance()->getResourcePath();
}

std::string EngineResources::getWritablePath() {
    return engine::FileUtils::getInstance()->getWritablePath();
}

void EngineResources::setResourceHook(Zov::ResourceManager* manager) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (manager == nullptr) {
        // The slot is cleared just when it still holds this object's hook, so a hook set by
        // someone else stays.
        if (m_hook && files->getResourceHook() == m_hook.get()) {
            files->setResourceHook(nullptr);
        }
        m_hook.reset();
        return;
    }
    auto hook = std::make_unique<ZovResourceHook>(manager);
    // The new hook is registered before the move frees the old one, so the engine's pointer never
    // names a freed hook.
    files->setResourceHook(hook.get());
    m_hook = std::move(hook);
}

void EngineResources::removeUnusedSpriteFrames() {
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
}

void EngineResources::removeUnusedTextures() {
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void EngineResources::reloadTexture(const std::string& name) {
    engine::TextureCache::getInstance()->reloadTexture(name);
}

bool EngineResources::readFrameNames(const std::string& plist, std::vector<std::string>& frames) {
    std::unique_ptr<engine::PlistValue> dictionary = engine::PlistReader::readDictionary(plist);
    if (!dictionary) {
        return false;
    }
    const engine::PlistValue* list = dictionary->find("frames");
    if (list == nullptr || !list->isDict()) {
        return false;
    }
    // Names are appended, so entries already in frames stay; the failure returns above leave it
    // unchanged.
    for (const auto& entry : list->getEntries()) {
        frames.push_back(entry.first);
    }
    return true;
}

void EngineResources::log(const std::string& line) {
    // The line is passed as an argument, so a percent sign in it is not read as a format.
    engine::EngineLog::log("%s", line.c_str());
}

engine::SpriteFrame* EngineResources::getSpriteFrameByID(int index, const std::string& text) {
    return loadFrame(Zov::ResourceManager::getPlistFilePath(index, text),
                     Zov::ResourceManager::getFullFilePath(index, text));
}

engine::SpriteFrame* EngineResources::getSpriteFrameByName(int index, const std::string& text) {
    return loadFrame(Zov::ResourceManager::getPlistFileName(index, text),
                     Zov::ResourceManager::getFullFileName(index, text));
}
