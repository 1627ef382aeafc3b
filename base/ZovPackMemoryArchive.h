#pragma once
// The archive kind "ZovMemoryPack": a pack held whole in memory for the
// archive's life, so it keeps serving even when its file goes away.
#include "ZovPackArchive.h"

namespace Zov {

class ZovPackMemoryArchive : public ZovPackArchive {
  public:
    ZovPackMemoryArchive(const std::string& name, const std::string& type);

    // The owner calls load(data, len) instead.
    void load() override {}
    // Copies the pack's bytes (or, with no data, reads the pack file) into memory.
    void load(const void* data, uint32_t len);
    void unload() override;
    void beginOpen() override {}
    void endOpen() override {}
};

class ZovPackMemoryArchiveFactory : public ArchiveFactory {
  public:
    const std::string& getType() const override;
    Archive* createInstance(const std::string& name) override;
};

}  // namespace Zov
