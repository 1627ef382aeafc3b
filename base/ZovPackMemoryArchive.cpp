#include "ZovPackMemoryArchive.h"

namespace Zov {

ZovPackMemoryArchive::ZovPackMemoryArchive(const std::string& name, const std::string& type)
    : ZovPackArchive(name, type) {}

void ZovPackMemoryArchive::load(const void* data, uint32_t len) {
    std::lock_guard<std::mutex> lock(mMutex);
    FilePack* pack = packLocked();
    pack->cache(data, len);
    pack->loadHeader(false);
}

void ZovPackMemoryArchive::unload() {
    std::lock_guard<std::mutex> lock(mMutex);
}

const std::string& ZovPackMemoryArchiveFactory::getType() const {
    static const std::string type = "ZovMemoryPack";
    return type;
}

Archive* ZovPackMemoryArchiveFactory::createInstance(const std::string& name) {
    return new ZovPackMemoryArchive(name, getType());
}

}  // namespace Zov
