#pragma once
// Creates archives by type name through registered factories and keeps every
// loaded archive under group + "_" + name. No lock: archives are loaded and
// unloaded on the main thread during start-up and teardown only.
#include <map>
#include <string>

#include "ArchiveFactory.h"
#include "Singleton.h"

namespace Zov {

class ArchiveManager : public Singleton<ArchiveManager> {
  public:
    ArchiveManager();
    ~ArchiveManager() override;

    // Registers the "ZovPack" and "ZovMemoryPack" factories; true.
    virtual bool init();

    // Takes ownership; a second factory for a type already present is deleted.
    void addArchiveFactory(ArchiveFactory* factory);
    bool hasFactory(const std::string& type) const { return mFactories.count(type) != 0; }

    // The archive filed under group + "_" + name, created, given path and
    // loaded when absent. Throws the integer 0 for a type without factory.
    Archive* load(const std::string& name, const std::string& type, const std::string& group,
                  const std::string& path);
    void unload(const std::string& key);
    void unload(Archive* archive);
    // Unloads and destroys every archive (in key order), then every factory.
    void clean();

    static std::string makeKey(const std::string& group, const std::string& name) {
        return group + "_" + name;
    }
    Archive* find(const std::string& key) const;

  private:
    ArchiveFactory* factoryFor(const std::string& type) const;

    std::map<std::string, ArchiveFactory*> mFactories;
    std::map<std::string, Archive*> mArchives;
};

}  // namespace Zov
