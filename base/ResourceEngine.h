#pragma once
// What the resource manager needs from the 2D engine, as an interface so that
// the base library never includes the engine. The engine-side glue (outside
// base/) implements it and installs the manager as the engine's resource hook.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PackageReader.h"

namespace Zov {

class ResourceManager;

class ResourceEngine {
  public:
    virtual ~ResourceEngine() = default;

    // The engine's resource path (the package file on the phone) and its
    // writable path, as the engine's file utilities give them.
    virtual std::string getResourcePath() = 0;
    virtual std::string getWritablePath() = 0;

    // Routes every file read of the engine to manager (null: stop routing).
    virtual void setResourceHook(ResourceManager* manager) = 0;

    // A reader over the package at path, or null.
    virtual std::unique_ptr<PackageReader> openPackage(const std::string& /*path*/) { return nullptr; }

    // Texture life, main thread only.
    virtual void removeUnusedSpriteFrames() {}
    virtual void removeUnusedTextures() {}
    virtual void reloadTexture(const std::string& /*name*/) {}

    // The keys of the "frames" dictionary of a frame list, read through the
    // engine's thread-safe reader; false when it is not a dictionary or has no
    // "frames" entry.
    virtual bool readFrameNames(const std::string& /*plist*/, std::vector<std::string>& /*frames*/) {
        return false;
    }

    // The engine's diagnostic log; one finished line.
    virtual void log(const std::string& line) = 0;
};

// No engine at all, only its two folders: what a desktop tool, a test or a
// benchmark gives the resource manager. Reads are not routed, nothing is logged.
class DirectoryResourceEngine : public ResourceEngine {
  public:
    DirectoryResourceEngine(std::string resourcePath, std::string writablePath)
        : m_resourcePath(std::move(resourcePath)), m_writablePath(std::move(writablePath)) {}
    std::string getResourcePath() override { return m_resourcePath; }
    std::string getWritablePath() override { return m_writablePath; }
    void setResourceHook(ResourceManager*) override {}
    void log(const std::string&) override {}

  private:
    std::string m_resourcePath;
    std::string m_writablePath;
};

}  // namespace Zov
