// The innate-skill effect texts come from downloaded table files: any bytes
// must parse without a fault, and every member of the wrong kind reads its
// default.
#include <cstddef>
#include <cstdint>
#include <string>

#include "InnateSkillData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    InnateSkillData::parseEffects(input);
    return 0;
}
