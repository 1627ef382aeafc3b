#pragma once
#include <string>

namespace Zov {

class FileStream;

// A line writer over its own file stream: every line ends in "\r\n" and is
// flushed at once, so a crash loses nothing already written.
class FileLog {
  public:
    FileLog(const std::string& path, const char* mode);
    ~FileLog();
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void Write(const std::string& text);
    void Flush();

  private:
    FileStream* _stream = nullptr;
};

}  // namespace Zov
