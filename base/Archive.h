#pragma once
// One container of resources (a pack file, a pack held in memory): tells
// whether a member exists, how big it is, and what its bytes are.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MemStream.h"

namespace Zov {

class Archive {
  public:
    Archive(const std::string& name, const std::string& type) : mName(name), mType(type) {}
    virtual ~Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    virtual bool isCaseSensitive() const = 0;
    virtual void load() = 0;
    virtual void unload() = 0;
    virtual bool isReadOnly() const { return mReadOnly; }
    // The member's bytes as a stream the caller owns, or null.
    virtual std::unique_ptr<MemStream> open(const std::string& name, bool readOnly = true) = 0;
    virtual std::unique_ptr<MemStream> open(const std::string& /*name*/, uint32_t /*offset*/,
                                            uint32_t /*length*/) {
        return nullptr;
    }
    // Bracket a burst of reads (a kind may hold its bytes in memory meanwhile).
    virtual void beginOpen() {}
    virtual void endOpen() {}
    virtual uint32_t getSize(const std::string& /*name*/) { return 0; }
    virtual bool create(const std::string& /*name*/) { return false; }
    virtual void remove(const std::string& /*name*/) {}
    virtual bool exists(const std::string& name) = 0;
    virtual void setPath(const std::string& /*path*/) {}
    virtual void getAllfiles(std::vector<std::string>& /*list*/) {}

    const std::string& getName() const { return mName; }
    const std::string& getType() const { return mType; }
    const std::string& getGroup() const { return mGroup; }
    void setGroup(const std::string& group) { mGroup = group; }

  protected:
    std::string mName;  // the pack file name with its extension
    std::string mType;  // the factory's type name
    bool mReadOnly = true;
    std::string mGroup;
};

}  // namespace Zov
