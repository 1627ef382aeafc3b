#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Zov {

// A byte buffer with a read and a write position over its storage: the readable
// bytes lie between the two. The vector form grows in steps of 65,536 bytes; the
// fixed form (one outgoing packet) never grows, and `put` refuses what does not fit.
// Invariant: read position <= write position <= capacity.
template <class Storage>
class ByteBuffer {
  public:
    ByteBuffer();
    virtual ~ByteBuffer() = default;

    uint32_t read_size() const { return _write - _read; }
    bool read_reday() const { return _write > _read; }
    const unsigned char* rd_buf() const { return _storage.data() + _read; }
    unsigned char* rd_buf() { return _storage.data() + _read; }
    unsigned char* wr_buf() { return _storage.data() + _write; }
    // Room after the write position.
    uint32_t wr_size() const { return _capacity - _write; }
    uint32_t capacity() const { return _capacity; }

    // Makes sure at least n + 8 bytes of room follow the write position (vector
    // form). Returns whether the room is there.
    bool write_reserve(uint32_t n);
    // Appends n bytes. False (nothing written) when they cannot fit.
    bool put(const void* bytes, uint32_t n);
    // Advances the write position over n bytes written directly (at most the room).
    void write_flip(uint32_t n);
    // Consumes n readable bytes (at most what is readable); compacts when the
    // consumed part is at least as large as what is left.
    void read_flip(uint32_t n);
    // Empties the buffer (positions 0).
    void reset() { _read = _write = 0; }

  private:
    uint32_t _capacity;
    uint32_t _read = 0;
    uint32_t _write = 0;
    Storage _storage;
};

constexpr uint32_t kByteBufferStep = 65536;
constexpr uint32_t kPacketBufferSize = 78666;

using VectorBuffer = ByteBuffer<std::vector<unsigned char>>;
using PacketBuffer = ByteBuffer<std::array<unsigned char, kPacketBufferSize>>;

template <>
inline ByteBuffer<std::vector<unsigned char>>::ByteBuffer() : _capacity(kByteBufferStep) {
    _storage.resize(_capacity, 0);
}

template <>
inline ByteBuffer<std::array<unsigned char, kPacketBufferSize>>::ByteBuffer() : _capacity(kPacketBufferSize) {
    _storage.fill(0);
}

template <>
inline bool ByteBuffer<std::vector<unsigned char>>::write_reserve(uint32_t n) {
    uint64_t want = uint64_t(n) + 8;
    if (uint64_t(_capacity - _write) >= want) {
        return true;
    }
    uint64_t grown = uint64_t(_capacity) + (want + kByteBufferStep - 1) / kByteBufferStep * kByteBufferStep;
    if (grown > 0xFFFF0000ull) {  // positions are 32-bit
        return false;
    }
    _capacity = static_cast<uint32_t>(grown);
    _storage.resize(_capacity, 0);
    return true;
}

template <>
inline bool ByteBuffer<std::array<unsigned char, kPacketBufferSize>>::write_reserve(uint32_t n) {
    return uint64_t(_capacity - _write) >= uint64_t(n) + 8;
}

template <class Storage>
bool ByteBuffer<Storage>::put(const void* bytes, uint32_t n) {
    if (!write_reserve(n)) {
        return false;
    }
    if (n != 0) {
        std::memcpy(_storage.data() + _write, bytes, n);
    }
    _write += n;
    return true;
}

template <class Storage>
void ByteBuffer<Storage>::write_flip(uint32_t n) {
    _write += n < _capacity - _write ? n : _capacity - _write;
}

template <class Storage>
void ByteBuffer<Storage>::read_flip(uint32_t n) {
    _read += n < _write - _read ? n : _write - _read;
    if (_read == _write) {
        _read = _write = 0;
    } else if (_read >= _write - _read) {
        uint32_t left = _write - _read;
        std::memmove(_storage.data(), _storage.data() + _read, left);
        _read = 0;
        _write = left;
    }
}

}  // namespace Zov
