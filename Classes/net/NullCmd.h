#pragma once
// The binary command records of the session. Every command is a packed
// little-endian record that begins with `Cmd::NullCmd`. A record type names its
// dispatch id (`ID`) and the least length a received command must have before a
// handler may view it as that record (`kMinSize`, by default the record's size);
// the dispatcher checks it, so a handler never reads past what arrived.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ByteOrder.h"

namespace Cmd {

// The dispatch id of a command byte and a parameter byte.
constexpr uint32_t makeId(uint8_t cmd, uint8_t para) {
    return static_cast<uint32_t>(cmd) + 256u * static_cast<uint32_t>(para);
}

#pragma pack(push, 1)

struct NullCmd {
    uint8_t byCmd;       // command byte
    uint8_t byParam;     // parameter byte
    uint32_t cmdorder;   // send order number, filled in by the sender
    uint32_t timestamp;  // time stamp, filled in by the gateway sending rules

    uint32_t id() const { return makeId(byCmd, byParam); }
};
static_assert(sizeof(NullCmd) == 10, "the header is 10 bytes on the wire");

// A record type whose dispatch id is fixed; derived records add their fields.
template <uint8_t C, uint8_t P>
struct CmdBase : NullCmd {
    static constexpr uint8_t CMD = C;
    static constexpr uint8_t PARA = P;
    static constexpr uint32_t ID = makeId(C, P);
};

#pragma pack(pop)

// The least received length for a record: its `kMinSize` when it declares one
// (a count-prefixed record whose entries follow its fixed fields), else its own
// size. It never lies below the record's size, so every field a handler names is
// inside what arrived.
template <class T, class = void>
struct MinSize {
    static constexpr uint32_t value = sizeof(T);
};
template <class T>
struct MinSize<T, decltype(void(T::kMinSize))> {
    static constexpr uint32_t value = T::kMinSize;
};

// How many fixed-size entries of a count-prefixed record lie wholly inside the
// received length: the declared count, clamped to the entries that fit between
// `offset` and `length`.
inline uint32_t wholeEntries(uint32_t length, uint32_t offset, uint32_t entrySize, uint32_t count) {
    if (entrySize == 0 || length <= offset) {
        return 0;
    }
    const uint32_t fit = (length - offset) / entrySize;
    return count < fit ? count : fit;
}

// Little-endian field access at byte offsets, unbounded: for the tools and tests
// that look into records they built or captured. The client reads a received
// record with Zov::RecordReader, within its length.
inline uint16_t getLE16(const void* base, size_t offset) {
    const uint8_t* p = static_cast<const uint8_t*>(base) + offset;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t getLE32(const void* base, size_t offset) {
    return Zov::loadLE32(static_cast<const unsigned char*>(base) + offset);
}
inline uint64_t getLE64(const void* base, size_t offset) {
    return static_cast<uint64_t>(getLE32(base, offset)) | static_cast<uint64_t>(getLE32(base, offset + 4))
                                                              << 32;
}
inline void putLE32(void* base, size_t offset, uint32_t v) {
    Zov::storeLE32(static_cast<unsigned char*>(base) + offset, v);
}
inline void putLE64(void* base, size_t offset, uint64_t v) {
    putLE32(base, offset, static_cast<uint32_t>(v));
    putLE32(base, offset + 4, static_cast<uint32_t>(v >> 32));
}

}  // namespace Cmd
