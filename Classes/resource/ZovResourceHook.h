#pragma once
// The engine's resource hook, answered by the resource manager: every file
// read of the engine, the file sizes and the frame index go to it.
#include "ResourceManager.h"
#include "engine/files/ResourceHook.h"

class ZovResourceHook : public engine::ResourceHook {
  public:
    explicit ZovResourceHook(Zov::ResourceManager* manager) : m_manager(manager) {}

    unsigned char* getFileData(const char* name, const char* mode, size_t* size, int* flag, uint32_t offset,
                               uint32_t length) override;
    uint32_t getFileSize(const char* name) override;
    void onSetSoundID(int id) override;
    std::string getPlistByFramename(const char* frameName) override;

  private:
    Zov::ResourceManager* m_manager;
};
