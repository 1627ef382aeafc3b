#pragma once
#include "Stream.h"

namespace Zov {

// A stream over a fixed-size memory block; it never grows, and reads and writes
// past its end are cut. Open (status 0) from construction; status 1 while the
// position is at the end.
class MemStream : public Stream {
  public:
    // A block that cannot be allocated leaves an empty stream with status 1.
    explicit MemStream(uint32_t size);
    ~MemStream() override;

    void close() override;
    unsigned char* data() override { return _block; }
    unsigned char* pointer() override { return _block == nullptr ? nullptr : _block + _position; }
    uint32_t size() const override { return _size; }
    uint32_t position() const override { return _position; }
    // Targets are computed in 64 bits; one before the start or past the end is
    // refused and changes nothing, as is any seek on a closed stream.
    bool seek(int64_t offset, SeekMode mode) override;
    int read(void* buffer, uint32_t length) override;
    int write(const void* buffer, uint32_t length) override;
    bool eof() const override { return _position >= _size; }
    // false lets the caller keep the block (data()) after the stream closes.
    void setAutoRelease(bool flag) override { _autoRelease = flag; }

    // Moves the position, clamped to the size, and updates the status as seek does.
    void set_position(uint32_t position);

  private:
    uint32_t bytesLeft() const { return _position < _size ? _size - _position : 0; }

    uint32_t _position = 0;
    unsigned char* _block = nullptr;
    uint32_t _size = 0;
    bool _autoRelease = true;
};

}  // namespace Zov
