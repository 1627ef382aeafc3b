#include "LinkSettings.h"

#include <cstring>
#include <mutex>

namespace Zov {

namespace {
std::mutex g_mutex;
LinkSettings& current() {
    static LinkSettings settings;
    return settings;
}
}  // namespace

LinkSettings linkSettings() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return current();
}

void setLinkSettings(const LinkSettings& settings) {
    std::lock_guard<std::mutex> lock(g_mutex);
    current() = settings;
}

void linkInitialKey(unsigned char key[8]) {
    std::string text = linkSettings().initialKey;
    std::memset(key, 0, 8);
    std::memcpy(key, text.data(), text.size() < 8 ? text.size() : 8);
}

}  // namespace Zov
