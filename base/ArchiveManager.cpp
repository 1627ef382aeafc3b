#include "ArchiveManager.h"

#include "Trace.h"
#include "ZovPackArchive.h"
#include "ZovPackMemoryArchive.h"

namespace Zov {

ArchiveManager::ArchiveManager() = default;

ArchiveManager::~ArchiveManager() {
    clean();
}

bool ArchiveManager::init() {
    addArchiveFactory(new ZovPackArchiveFactory());
    addArchiveFactory(new ZovPackMemoryArchiveFactory());
    return true;
}

void ArchiveManager::addArchiveFactory(ArchiveFactory* factory) {
    if (factory == nullptr) {
        return;
    }
    if (!mFactories.emplace(factory->getType(), factory).second) {
        delete factory;  // the first one registered stays
    }
}

ArchiveFactory* ArchiveManager::factoryFor(const std::string& type) const {
    auto it = mFactories.find(type);
    return it == mFactories.end() ? nullptr : it->second;
}

Archive* ArchiveManager::find(const std::string& key) const {
    auto it = mArchives.find(key);
    return it == mArchives.end() ? nullptr : it->second;
}

Archive* ArchiveManager::load(const std::string& name, const std::string& type, const std::string& group,
                              const std::string& path) {
    std::string key = makeKey(group, name);
    if (Archive* existing = find(key)) {
        return existing;
    }
    ArchiveFactory* factory = factoryFor(type);
    if (factory == nullptr) {
        TRACE("Cannot find an archive factory!!! type=%s", type.c_str());
        throw 0;
    }
    Archive* archive = factory->createInstance(name);
    archive->setGroup(group);
    archive->setPath(path);
    archive->load();
    mArchives[key] = archive;
    return archive;
}

void ArchiveManager::unload(const std::string& key) {
    auto it = mArchives.find(key);
    if (it == mArchives.end()) {
        return;
    }
    Archive* archive = it->second;
    archive->unload();
    ArchiveFactory* factory = factoryFor(archive->getType());
    if (factory == nullptr) {
        TRACE("Cannot find an archive factory!!! type=%s", archive->getType().c_str());
        throw 0;
    }
    mArchives.erase(it);
    factory->destroyInstance(archive);
}

void ArchiveManager::unload(Archive* archive) {
    if (archive != nullptr) {
        unload(makeKey(archive->getGroup(), archive->getName()));
    }
}

void ArchiveManager::clean() {
    for (auto& item : mArchives) {
        Archive* archive = item.second;
        archive->unload();
        ArchiveFactory* factory = factoryFor(archive->getType());
        if (factory == nullptr) {
            // Only reachable if a factory was dropped; never throw out of teardown.
            TRACE("Cannot find an archive factory!!! type=%s", archive->getType().c_str());
            delete archive;
            continue;
        }
        factory->destroyInstance(archive);
    }
    mArchives.clear();
    for (auto& item : mFactories) {
        delete item.second;
    }
    mFactories.clear();
}

}  // namespace Zov
