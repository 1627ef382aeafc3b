#pragma once
// The binary records the session data takes: the city's resident list
// (command 2167), one resident (command 2169) and the shown-object entries.
// Received commands are read by byte offset within their received length.
#include <cstddef>
#include <cstdint>

namespace Cmd {

#pragma pack(push, 1)
struct stRefreshResidentList {
    static constexpr uint32_t ID = 2167;
    static constexpr size_t kCountOffset = 10;     // uint16 resident count
    static constexpr size_t kResidentOffset = 12;  // residents of 6 bytes each

    struct Resident {
        uint16_t state;     // 2: levied, its countdown runs; else it can be levied now
        uint32_t leftTime;  // seconds until it can be levied again
    };
};
static_assert(sizeof(stRefreshResidentList::Resident) == 6, "a resident is 6 bytes on the wire");

struct stRefreshResidentOne {
    static constexpr uint32_t ID = 2169;
    static constexpr size_t kIndexOffset = 10;  // uint16 list index
    static constexpr size_t kStateOffset = 12;  // uint16
    static constexpr size_t kLeftOffset = 14;   // uint32
    static constexpr size_t kMinSize = 18;
};

struct ShowDetailData {
    uint32_t first;
    uint32_t second;
};
#pragma pack(pop)

inline uint16_t readLE16(const void* base, size_t offset) {
    const uint8_t* p = static_cast<const uint8_t*>(base) + offset;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t readLE32(const void* base, size_t offset) {
    const uint8_t* p = static_cast<const uint8_t*>(base) + offset;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace Cmd
