// Fuzz target: any bytes as the publisher key file's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "PublisherSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::PublisherSettings settings;
    settings.platformAppKey = "before";
    if (!app::parsePublisherKeys(text, &settings)) {
        if (!settings.platformAppKey.empty() || !settings.chatAppKey.empty()) {
            __builtin_trap();  // a refused file leaves no key behind
        }
        return 0;
    }
    if (settings.platformAppKey.size() > size || settings.chatAppKey.size() > size) {
        __builtin_trap();
    }
    return 0;
}
