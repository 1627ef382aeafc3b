#pragma once
// The archive kind "ZovPack": one pack file read from disk. Every pack call
// holds the archive's mutex, so the main thread's reads and the update
// thread's merges can share one update pack.
#include <memory>
#include <mutex>

#include "ArchiveFactory.h"
#include "FilePack.h"

namespace Zov {

class ZovPackArchive : public Archive {
  public:
    ZovPackArchive(const std::string& name, const std::string& type);
    ~ZovPackArchive() override;

    bool isCaseSensitive() const override { return true; }
    bool isReadOnly() const override { return true; }
    // Creates the pack on path + "/" + name when there is none, and reads its index.
    void load() override;
    void unload() override {}
    std::unique_ptr<MemStream> open(const std::string& name, bool readOnly = true) override;
    std::unique_ptr<MemStream> open(const std::string& name, uint32_t offset, uint32_t length) override;
    // Holds the whole pack file in memory until endOpen.
    void beginOpen() override;
    void endOpen() override;
    // The stored size (compressed for zlib members); 0 when absent.
    uint32_t getSize(const std::string& name) override;
    bool create(const std::string& /*name*/) override { return false; }
    void remove(const std::string& /*name*/) override {}
    bool exists(const std::string& name) override;
    void setPath(const std::string& path) override { mPath = path; }
    void getAllfiles(std::vector<std::string>& list) override;

    // Adds or replaces a member (FilePack::packFile), creating the pack file
    // when missing.
    bool create(const std::string& name, const void* data, uint32_t len, ObjHead& head);

  protected:
    FilePack* packLocked();  // creates the pack object; mutex held

    std::unique_ptr<FilePack> mPack;
    std::mutex mMutex;
    std::string mPath;
};

class ZovPackArchiveFactory : public ArchiveFactory {
  public:
    const std::string& getType() const override;
    Archive* createInstance(const std::string& name) override;
};

}  // namespace Zov
