/*
 * Forwards the engine's file, size, sound and frame queries to the resource manager, answering
 * null names itself so that they don't reach it.
 */
#include "ZovResourceHook.h"

unsigned char* ZovResourceHook::getFileData(const char* name, const char* mode, size_t* size, int* flag,
                                            uint32_t offset, uint32_t length) {
    // A null name reads as no data with size zero; flag is not written.
    if (name == nullptr) {
        if (size != nullptr) {
            *size = 0;
        }
        return nullptr;
    }
    return m_manager->getFileData(name, mode, size, flag, offset, length);
}

uint32_t ZovResourceHook::getFileSize(const char* name) {
    return name == nullptr ? 0 : m_manager->getFileSize(name);
}

void ZovResourceHook::onSetSoundID(int id) {
    m_manager->onSetSoundID(id);
}

std::string ZovResourceHook::getPlistByFramename(const char* frameName) {
    // An empty string is the answer for a null name.
    return frameName == nullptr ? std::string() : m_manager->getPlistByFramename(frameName);
}
