#include "FileLog.h"

#include "FileStream.h"

namespace Zov {

FileLog::FileLog(const std::string& path, const char* mode) : _stream(new FileStream(path, mode)) {}

FileLog::~FileLog() {
    delete _stream;
    _stream = nullptr;
}

void FileLog::Write(const std::string& text) {
    if (_stream == nullptr) {
        return;
    }
    _stream->write(text.data(), static_cast<uint32_t>(text.size()));
    _stream->write("\r\n", 2);
    _stream->flush();
}

void FileLog::Flush() {
    if (_stream != nullptr) {
        _stream->flush();
    }
}

}  // namespace Zov
