#pragma once
// The sound kit's file-package low-level I/O stand-in: the device the stream
// manager reads banks through. Bank names are looked up under the base path
// with the engine's file utilities (search paths and resource path apply).
#include <string>

#include "platform/SoundKit.h"

namespace soundkit {

class FilePackageIO {
  public:
    // Makes sure the recorder outlives every device (its destructor reaches it).
    FilePackageIO();
    ~FilePackageIO();
    FilePackageIO(const FilePackageIO&) = delete;
    FilePackageIO& operator=(const FilePackageIO&) = delete;

    // Needs the stream manager; the device becomes the one banks load through.
    Result init(const DeviceSettings& settings, bool asyncOpen);
    void term();
    bool isInitialized() const { return m_initialized; }
    // Kept only (there are no package assets on the desktop).
    void setAssetManager(void* manager);
    Result setBasePath(const char* path);
    const std::string& basePath() const { return m_basePath; }
    void unloadAllFilePackages();

    // The full path of a bank on disk, or "" when it is not there.
    std::string findBank(const std::string& name) const;

  private:
    bool m_initialized = false;
    std::string m_basePath;
    void* m_assetManager = nullptr;
};

}  // namespace soundkit
