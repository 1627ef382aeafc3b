// The skill texts of the tables (offsets and the JSON effect list) come from
// downloaded table files: any bytes must parse without a fault. The input is
// the offset text, a newline, then the effect text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CSkillManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    CSkillManager::parseOffsets(input.substr(0, split));
    if (split != std::string::npos) {
        CSkillManager::parseEffectData(input.substr(split + 1));
    }
    return 0;
}
