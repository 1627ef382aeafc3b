#pragma once
// The index from sprite-frame name to the frame-list file that defines it,
// built from every frame list under "sceneplist" whose name begins with
// "images" or "magic". The engine asks for it (through the resource manager)
// when it meets a frame it has not loaded. Frame-list names are relative to
// the "sceneplist" archive or directory, for example images/ui.plist.
#include <map>
#include <mutex>
#include <string>

namespace Zov {

class PlistCache {
  public:
    // The one instance, built on its earliest use, alive until process exit.
    static PlistCache* GetPlistCache();

    // Rebuilds the index; the "sceneplist" packs stay in memory until Unload.
    void Load();
    void Unload();
    // The frame list of a frame, or an empty string.
    std::string GetPlistByFramename(const std::string& frameName);
    size_t size() const;

  private:
    PlistCache() = default;

    mutable std::mutex mMutex;  // the engine may ask from any thread
    std::map<std::string, std::string> mFrames;
};

}  // namespace Zov
