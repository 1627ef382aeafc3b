// Bitmap fonts arrive with downloaded updates: the parser must survive any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/labels/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto config = engine::BMFontConfiguration::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (config != nullptr) {
        (void)config->glyph('A');
        (void)config->kerning('A', 'V');
    }
    return 0;
}
