/*
 * Wraps a C FILE handle as a Stream. Opening measures the length once and leaves the position at
 * 0; reads, writes and seeks then work on that handle until close or another open. Without a
 * handle those calls return 0 or false, and eof reports true. Reads and writes share _lastOp,
 * which tells when a reposition must go between them.
 */
#include "FileStream.h"

#include <climits>

namespace Zov {

FileStream::FileStream(const std::string& name, const char* mode) {
    if (!name.empty()) {
        open(name, mode);
    }
}

FileStream::~FileStream() {
    close();
}

bool FileStream::open(const std::string& name, const char* mode) {
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
    _lastOp = OpNone;
    if (mode != nullptr) {
        _file = std::fopen(name.c_str(), mode);
    } else {
        // "rb+" has to come first: "wb+" empties a file that exists.
        _file = std::fopen(name.c_str(), "rb+");
        if (_file == nullptr) {
            _file = std::fopen(name.c_str(), "wb+");
        }
    }
    if (_file == nullptr) {
        _size = 0;
        set_status(StatusFailed);
        return false;
    }
    // Stays -1 when the end cannot be found; the open then still succeeds, with size 0.
    off_t end = -1;
    if (fseeko(_file, 0, SEEK_END) == 0) {
        end = ftello(_file);
    }
    fseeko(_file, 0, SEEK_SET);
    // Sizes past 4 GiB saturate rather than wrap.
    _size = end < 0 ? 0 : (end > off_t(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(end));
    _name = name;
    set_status(StatusOpen);
    return true;
}

void FileStream::close() {
    if (_file != nullptr) {
        std::fclose(_file);
        _file = nullptr;
    }
    _lastOp = OpNone;
    Stream::close();
}

uint32_t FileStream::position() const {
    if (_file == nullptr) {
        return 0;
    }
    off_t pos = ftello(_file);
    if (pos < 0) {
        return 0;
    }
    return pos > off_t(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(pos);
}

bool FileStream::seek(int64_t offset, SeekMode mode) {
    if (_file == nullptr) {
        return false;
    }
    int whence = SEEK_SET;
    if (mode == SeekCurrent) {
        whence = SEEK_CUR;
    } else if (mode == SeekEnd) {
        whence = SEEK_END;
    }
    _lastOp = OpNone;  // a seek is the required separation between reads and writes
    return fseeko(_file, static_cast<off_t>(offset), whence) == 0;
}

// The zero-offset seek keeps the position but meets the C rule for changing direction; the first
// transfer after an open or seek needs none.
void FileStream::switchTo(LastOp op) {
    if (_lastOp != OpNone && _lastOp != op) {
        fseeko(_file, 0, SEEK_CUR);
    }
    _lastOp = op;
}

int FileStream::read(void* buffer, uint32_t length) {
    if (_file == nullptr || buffer == nullptr) {
        return 0;
    }
    switchTo(OpRead);
    // Capped so the count fits the int result; larger requests come back short, so callers must
    // compare counts.
    size_t n = std::fread(buffer, 1, length > INT_MAX ? INT_MAX : length, _file);
    return static_cast<int>(n);
}

int FileStream::write(const void* buffer, uint32_t length) {
    if (_file == nullptr || buffer == nullptr) {
        return 0;
    }
    switchTo(OpWrite);
    size_t n = std::fwrite(buffer, 1, length > INT_MAX ? INT_MAX : length, _file);
    return static_cast<int>(n);
}

// Turns true only after a read has tried to pass the end, not on reading exactly the last byte.
bool FileStream::eof() const {
    return _file == nullptr || std::feof(_file) != 0;
}

void FileStream::flush() {
    if (_file != nullptr) {
        std::fflush(_file);
    }
}

}  // namespace Zov
