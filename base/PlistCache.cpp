/*
 * Builds and serves a map from sprite-frame name to the frame-list file that holds it. Load opens
 * the "sceneplist" archives of both groups, lists their files through the resource manager, has
 * the engine read the frame names and then swaps the finished map in. Lookups share that map with
 * Load and Unload under one mutex.
 */
#include "PlistCache.h"

#include <vector>

#include "Archive.h"
#include "ResourceManager.h"
#include "StringUtil.h"

namespace Zov {

namespace {

const char* const kScenePlist = "sceneplist";

void eachScenePlistArchive(void (Archive::*call)()) {
    ResourceManager* manager = ResourceManager::instance();
    for (const char* group :
         {ResourceManager::UPDATE_RESOURCE_GROUP_NAME, ResourceManager::DEFAULT_RESOURCE_GROUP_NAME}) {
        // A group without this archive is skipped; loose files of the directory are still listed
        // by Load.
        if (Archive* archive = manager->getArchive(kScenePlist, group)) {
            (archive->*call)();
        }
    }
}

}  // namespace

PlistCache* PlistCache::GetPlistCache() {
    static PlistCache* cache = new PlistCache();  // lives until process exit
    return cache;
}

void PlistCache::Unload() {
    eachScenePlistArchive(&Archive::endOpen);
    std::lock_guard<std::mutex> lock(mMutex);
    mFrames.clear();
}

void PlistCache::Load() {
    // Ends the previous load first, so beginOpen and endOpen stay paired when Load is called
    // again. Until the swap below, lookups find nothing.
    Unload();
    eachScenePlistArchive(&Archive::beginOpen);
    ResourceManager* manager = ResourceManager::instance();
    std::vector<std::string> files;
    manager->getAllFiles(kScenePlist, files);
    manager->logLine("ScenePlistPak size:%d", static_cast<int>(files.size()));

    // Filled without the lock, so a lookup does not wait while the frame lists are read.
    std::map<std::string, std::string> frames;
    ResourceEngine* engine = manager->engine();
    for (const std::string& file : files) {
        if (!StringUtil::endsWith(file, ".plist", false) || !(StringUtil::startsWith(file, "images", false) ||
                                                              StringUtil::startsWith(file, "magic", false))) {
            continue;
        }
        std::vector<std::string> names;
        if (engine == nullptr || !engine->readFrameNames(file, names)) {
            continue;
        }
        for (const std::string& frame : names) {
            auto it = frames.find(frame);
            if (it != frames.end()) {
                manager->logLine("CCSpriteFrame文件名有重复:%s, 已有plist:%s, 当前plist:%s", frame.c_str(),
                                 it->second.c_str(), file.c_str());
            }
            frames[frame] = file;  // the list later in name order wins
        }
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mFrames.swap(frames);
    ResourceManager::instance()->logLine("std::map size %lu", static_cast<unsigned long>(mFrames.size()));
}

std::string PlistCache::GetPlistByFramename(const std::string& frameName) {
    std::string plist;
    {
        // The lock covers the search and the copy; logging happens after it is released.
        std::lock_guard<std::mutex> lock(mMutex);
        auto it = mFrames.find(frameName);
        if (it == mFrames.end()) {
            return std::string();
        }
        plist = it->second;
    }
    ResourceManager::instance()->logLine("plistCache Path %s", plist.c_str());
    return plist;
}

size_t PlistCache::size() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrames.size();
}

}  // namespace Zov
