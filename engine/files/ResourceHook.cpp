/*
 * Gives the hook's optional queries a "nothing here" answer, so a derived class must supply only
 * getFileData and overrides the others as needed.
 */
#include "engine/files/ResourceHook.h"

#include "engine/files/PlistValue.h"

namespace engine {

ResourceHook::~ResourceHook() = default;

uint32_t ResourceHook::getFileSize(const char*) {
    return 0;
}

int ResourceHook::findRes(const char*) {
    return 0;
}

void ResourceHook::onSetSoundID(int) {}

std::string ResourceHook::getPlistByFramename(const char*) {
    return std::string();
}

std::unique_ptr<PlistValue> ResourceHook::GetPlistDictionary(const char*) {
    return nullptr;
}

}  // namespace engine
