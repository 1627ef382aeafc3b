#pragma once
// The slot through which every file read of the engine can be redirected. The
// game's resource manager derives from it and installs itself in FileUtils;
// from then on the engine asks it for every file (textures, frame lists,
// scripts, layouts) instead of reading the disk, and a null answer is a miss.
// The hook may be called from any thread that reads files.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PlistValue;

class ResourceHook {
  public:
    static constexpr uint32_t WHOLE_FILE = 0xFFFFFFFFu;

    virtual ~ResourceHook();
    // The bytes of a file, allocated with new[] (the engine frees them with
    // delete[]), or null when it is not found. *size gets the byte count (0 on
    // failure); *flag 0 means the file itself, other values a stand-in (the
    // game uses 2 and 3 for a default image). The engine passes offset 0 and
    // length WHOLE_FILE.
    virtual unsigned char* getFileData(const char* name, const char* mode, size_t* size, int* flag,
                                       uint32_t offset, uint32_t length) = 0;
    virtual uint32_t getFileSize(const char* name);
    virtual int findRes(const char* name);
    virtual void onSetSoundID(int id);
    // Which frame-list file defines a sprite frame; empty when unknown.
    virtual std::string getPlistByFramename(const char* frameName);
    // A frame-list dictionary the hook already holds; null lets the engine read the file.
    virtual std::unique_ptr<PlistValue> GetPlistDictionary(const char* path);
};

}  // namespace engine
