#pragma once
// Bounded reading and writing of hand-laid binary records: little-endian words
// and fixed-size text fields at their offsets, as the wire's command records lay
// them out.
//
// A reader never touches a byte past the length it was given. A read that does
// not fit marks the reader failed and gives zero (or empty text); every later
// read gives zero too, so a handler reads all its fields in order and checks
// `ok()` once at the end. Counts that come from the record itself go through
// `count()`, which clamps them to the whole entries that fit in what is left.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Zov {

class RecordReader {
  public:
    RecordReader(const void* data, size_t length)
        : _data(static_cast<const uint8_t*>(data)), _length(data == nullptr ? 0 : length) {}

    // False once any read or skip ran past the end; stays false.
    bool ok() const { return _ok; }
    size_t offset() const { return _offset; }
    size_t length() const { return _length; }
    // Bytes left after the read position; 0 after a failure.
    size_t remaining() const { return _ok ? _length - _offset : 0; }

    uint8_t u8() {
        const uint8_t* p = take(1);
        return p == nullptr ? 0 : p[0];
    }
    uint16_t u16() {
        const uint8_t* p = take(2);
        return p == nullptr ? 0 : static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
    uint32_t u32() {
        const uint8_t* p = take(4);
        if (p == nullptr) {
            return 0;
        }
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    uint64_t u64() {
        const uint32_t low = u32();
        const uint32_t high = u32();
        return _ok ? (uint64_t(high) << 32) | low : 0;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }

    // A text field of `size` bytes: its characters up to the first NUL, never
    // past the field. The read position moves by the whole field.
    std::string text(size_t size) {
        const char* p = reinterpret_cast<const char*>(take(size));
        return p == nullptr ? std::string() : std::string(p, strnlen(p, size));
    }
    // The same into a caller's buffer of `room` bytes, always NUL-terminated;
    // keeps at most room - 1 characters. Returns the characters kept.
    size_t text(size_t size, char* out, size_t room) {
        const char* p = reinterpret_cast<const char*>(take(size));
        if (room == 0) {
            return 0;
        }
        size_t n = 0;
        if (p != nullptr) {
            n = strnlen(p, size < room - 1 ? size : room - 1);
            std::memcpy(out, p, n);
        }
        out[n] = '\0';
        return n;
    }
    // True when the field holds a NUL, so that its text ends inside it.
    static bool terminated(const char* field, size_t size) { return strnlen(field, size) < size; }

    void skip(size_t n) { take(n); }
    // Moves to an absolute offset at or after the current one.
    void seek(size_t offset) {
        if (_ok && offset >= _offset) {
            skip(offset - _offset);
        } else {
            fail();
        }
    }

    // `n` raw bytes in place (null after a failure or for n == 0 past the end).
    const uint8_t* bytes(size_t n) { return take(n); }

    // A count read from the record, clamped to the whole entries of
    // `entrySize` bytes that fit in what is left. Not a failure: a sender's
    // count past the length loses only the entries that did not arrive.
    uint32_t count(uint32_t declared, size_t entrySize) const {
        if (entrySize == 0) {
            return 0;
        }
        const size_t fit = remaining() / entrySize;
        return declared < fit ? declared : static_cast<uint32_t>(fit);
    }

    void fail() {
        _ok = false;
        _offset = _length;
    }

  private:
    const uint8_t* take(size_t n) {
        if (!_ok || n > _length - _offset) {
            fail();
            return nullptr;
        }
        const uint8_t* p = _data + _offset;
        _offset += n;
        return p;
    }

    const uint8_t* _data;
    size_t _length;
    size_t _offset = 0;
    bool _ok = true;
};

// Builds a record of a fixed size, zero-filled, so that a byte the layout does
// not name is always zero. Writes go to explicit offsets; one that does not fit
// is dropped and marks the writer failed.
class RecordWriter {
  public:
    explicit RecordWriter(size_t size) : _bytes(size, 0) {}

    bool ok() const { return _ok; }
    size_t size() const { return _bytes.size(); }

    RecordWriter& u8(size_t at, uint8_t v) {
        if (uint8_t* p = room(at, 1)) {
            p[0] = v;
        }
        return *this;
    }
    RecordWriter& u16(size_t at, uint16_t v) {
        if (uint8_t* p = room(at, 2)) {
            p[0] = static_cast<uint8_t>(v);
            p[1] = static_cast<uint8_t>(v >> 8);
        }
        return *this;
    }
    RecordWriter& u32(size_t at, uint32_t v) {
        if (uint8_t* p = room(at, 4)) {
            for (int i = 0; i < 4; ++i) {
                p[i] = static_cast<uint8_t>(v >> (8 * i));
            }
        }
        return *this;
    }
    RecordWriter& u64(size_t at, uint64_t v) {
        if (room(at, 8) != nullptr) {
            u32(at, static_cast<uint32_t>(v));
            u32(at + 4, static_cast<uint32_t>(v >> 32));
        }
        return *this;
    }
    // Text into a fixed field of `size` bytes: cut to size - 1 characters so
    // that it always ends in a NUL, the rest NUL-padded.
    RecordWriter& text(size_t at, size_t size, const std::string& value) {
        if (size == 0) {
            return *this;
        }
        if (uint8_t* p = room(at, size)) {
            std::memset(p, 0, size);
            std::memcpy(p, value.data(), value.size() < size - 1 ? value.size() : size - 1);
        }
        return *this;
    }
    RecordWriter& bytes(size_t at, const void* data, size_t n) {
        if (n == 0) {
            return *this;
        }
        if (uint8_t* p = room(at, n)) {
            std::memcpy(p, data, n);
        }
        return *this;
    }

    const std::vector<uint8_t>& data() const { return _bytes; }
    std::vector<uint8_t> take() { return std::move(_bytes); }

  private:
    uint8_t* room(size_t at, size_t n) {
        if (at > _bytes.size() || n > _bytes.size() - at) {
            _ok = false;
            return nullptr;
        }
        return _bytes.data() + at;
    }

    std::vector<uint8_t> _bytes;
    bool _ok = true;
};

}  // namespace Zov
