// Frame lists arrive with downloaded updates: the reader must survive any bytes.
#include <cstddef>
#include <cstdint>

#include "engine/files/PlistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto value = engine::PlistReader::parse(reinterpret_cast<const char*>(data), size);
    if (value != nullptr && value->isDict()) {
        (void)value->find("frames");
    }
    return 0;
}
