// A Red Cliff stage buff's `effect` text comes from a downloaded table: any
// bytes go through the battle-ready panel's reading of its target source, so
// no text can throw or fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RedCliffBattleReady.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string source;
    if (RedCliffBattleReady::buffSource(text, &source)) {
        source.size();
    }
    return 0;
}
