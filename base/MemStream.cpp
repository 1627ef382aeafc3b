#include "MemStream.h"

#include <cstring>
#include <new>

namespace Zov {

MemStream::MemStream(uint32_t size) {
    // Sizes come from file headers; an impossible one must fail, not throw.
    _block = new (std::nothrow) unsigned char[size == 0 ? 1 : size];
    if (_block == nullptr) {
        set_status(StatusFailed);
        return;
    }
    _size = size;
    set_status(StatusOpen);
}

MemStream::~MemStream() {
    close();
}

void MemStream::close() {
    if (_autoRelease) {
        delete[] _block;
        _block = nullptr;
        _size = 0;
        _position = 0;
    }
    Stream::close();
}

bool MemStream::seek(int64_t offset, SeekMode mode) {
    if (status() == StatusClosed || _block == nullptr) {
        return false;
    }
    int64_t base = 0;
    if (mode == SeekCurrent) {
        base = _position;
    } else if (mode == SeekEnd) {
        base = _size;
    }
    // Both terms fit easily in 64 bits; reject before the sum could overflow.
    if (offset > int64_t(UINT32_MAX) || offset < -int64_t(UINT32_MAX)) {
        return false;
    }
    int64_t target = base + offset;
    if (target < 0 || target > int64_t(_size)) {
        return false;
    }
    _position = static_cast<uint32_t>(target);
    set_status(_position == _size ? StatusFailed : StatusOpen);
    return true;
}

void MemStream::set_position(uint32_t position) {
    if (status() == StatusClosed || _block == nullptr) {
        return;
    }
    _position = position < _size ? position : _size;
    set_status(_position == _size ? StatusFailed : StatusOpen);
}

int MemStream::read(void* buffer, uint32_t length) {
    if (status() == StatusClosed || buffer == nullptr || _block == nullptr) {
        return -1;
    }
    if (length == 0) {
        return 0;
    }
    uint32_t n = length < bytesLeft() ? length : bytesLeft();
    if (n > uint32_t(INT32_MAX)) {
        n = INT32_MAX;
    }
    std::memcpy(buffer, _block + _position, n);
    seek(n, SeekCurrent);
    return static_cast<int>(n);
}

int MemStream::write(const void* buffer, uint32_t length) {
    if (status() == StatusClosed || buffer == nullptr || _block == nullptr) {
        return -1;
    }
    if (length == 0) {
        return 0;
    }
    uint32_t n = length < bytesLeft() ? length : bytesLeft();
    if (n > uint32_t(INT32_MAX)) {
        n = INT32_MAX;
    }
    std::memmove(_block + _position, buffer, n);
    seek(n, SeekCurrent);
    return static_cast<int>(n);
}

}  // namespace Zov
