#pragma once
// The binary records the session data takes: the city's resident list
// (command 2167), one resident (command 2169) and the shown-object entries.
// Received commands are read with Zov::RecordReader within their received length.
#include <cstddef>
#include <cstdint>

#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)
struct stRefreshResidentList : CmdBase<119, 8> {
    static constexpr uint32_t kMinSize = 12;
    static constexpr size_t kCountOffset = 10;     // uint16 resident count
    static constexpr size_t kResidentOffset = 12;  // residents of 6 bytes each

    struct Resident {
        uint16_t state;     // 2: levied, its countdown runs; else it can be levied now
        uint32_t leftTime;  // seconds until it can be levied again
    };
};
static_assert(sizeof(stRefreshResidentList::Resident) == 6, "a resident is 6 bytes on the wire");
static_assert(stRefreshResidentList::ID == 2167, "2167 id");

struct stRefreshResidentOne : CmdBase<121, 8> {
    static constexpr size_t kIndexOffset = 10;        // uint16 list index
    static constexpr size_t kStateOffset = 12;        // uint16
    static constexpr size_t kLeftOffset = 14;         // uint32
    static constexpr size_t kRewardCountOffset = 18;  // uint16
    static constexpr size_t kRewardOffset = 20;       // rewards of 8 bytes each
    static constexpr size_t kRewardSize = 8;          // 4 unread bytes, then the amount
    static constexpr uint32_t kMinSize = 20;
};
static_assert(stRefreshResidentOne::ID == 2169, "2169 id");

struct ShowDetailData {
    uint32_t first;
    uint32_t second;
};
#pragma pack(pop)

}  // namespace Cmd
