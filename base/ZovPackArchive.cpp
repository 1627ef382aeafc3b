#include "ZovPackArchive.h"

namespace Zov {

ZovPackArchive::ZovPackArchive(const std::string& name, const std::string& type) : Archive(name, type) {}

ZovPackArchive::~ZovPackArchive() = default;

FilePack* ZovPackArchive::packLocked() {
    if (!mPack) {
        mPack = std::make_unique<FilePack>(mPath + "/" + mName, false);
    }
    return mPack.get();
}

void ZovPackArchive::load() {
    std::lock_guard<std::mutex> lock(mMutex);
    packLocked()->loadHeader(false);
}

std::unique_ptr<MemStream> ZovPackArchive::open(const std::string& name, bool /*readOnly*/) {
    return open(name, 0, FilePack::kWholeMember);
}

std::unique_ptr<MemStream> ZovPackArchive::open(const std::string& name, uint32_t offset, uint32_t length) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mPack || !mPack->open(name, false, offset, length)) {
        return nullptr;
    }
    return std::unique_ptr<MemStream>(mPack->takeStream());
}

void ZovPackArchive::beginOpen() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mPack) {
        mPack->cache(nullptr, 0);
    }
}

void ZovPackArchive::endOpen() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mPack) {
        mPack->unCache();
    }
}

uint32_t ZovPackArchive::getSize(const std::string& name) {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPack ? mPack->findHeader(name).size : 0;
}

bool ZovPackArchive::exists(const std::string& name) {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPack && mPack->exists(name);
}

void ZovPackArchive::getAllfiles(std::vector<std::string>& list) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mPack) {
        return;
    }
    std::vector<ObjHead> entries;
    mPack->getAllfiles(entries);
    for (const ObjHead& head : entries) {
        list.emplace_back(head.fileName);
    }
}

bool ZovPackArchive::create(const std::string& name, const void* data, uint32_t len, ObjHead& head) {
    std::lock_guard<std::mutex> lock(mMutex);
    return packLocked()->packFile(name, data, len, head);
}

const std::string& ZovPackArchiveFactory::getType() const {
    static const std::string type = "ZovPack";
    return type;
}

Archive* ZovPackArchiveFactory::createInstance(const std::string& name) {
    return new ZovPackArchive(name, getType());
}

}  // namespace Zov
