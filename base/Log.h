#pragma once
#include <fstream>
#include <string>

#include "Singleton.h"

namespace Zov {

enum LogMessageLevel {
    LML_TRIVIAL = 1,
    LML_NORMAL = 2,
    LML_CRITICAL = 3,
};

// A text log over one file, with a detail threshold and time stamps. Messages
// below the threshold (or with no file open) go to standard output instead.
// The file is truncated and started again once it grows past 1 MiB.
class log : public Singleton<log> {
  public:
    log();
    explicit log(const std::string& fileName);
    ~log() override;

    void setLogDetail(LogMessageLevel level) { _threshold = level; }
    // Switches to another file (appending); the same name does nothing.
    void setName(const std::string& fileName);
    void logMsg(const std::string& text, LogMessageLevel level = LML_NORMAL);
    // Rolls the file over when it is larger than 1 MiB; returns true.
    bool checkSize();

  private:
    std::ofstream _file;
    LogMessageLevel _threshold = LML_NORMAL;
    std::string _fileName;
    bool _timeStamp = true;
};

}  // namespace Zov
