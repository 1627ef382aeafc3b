#include "Log.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace Zov {

namespace {
constexpr std::uintmax_t kMaxLogBytes = 1048576;
const char kBegin[] = "------[Begin Log]------";
const char kRolled[] = "------[Clean and Continue log]------";
}  // namespace

log::log() = default;

log::log(const std::string& fileName) : _fileName(fileName) {
    _file.open(fileName, std::ios::out | std::ios::app);
    logMsg(kBegin, LML_NORMAL);
}

log::~log() {
    if (_file.is_open()) {
        _file.close();
    }
}

void log::setName(const std::string& fileName) {
    if (fileName == _fileName) {
        return;
    }
    // Close the old file first: an open ofstream refuses a second open and would
    // then fail every later write, while the stored name pointed elsewhere.
    if (_file.is_open()) {
        _file.close();
    }
    _file.clear();
    _file.open(fileName, std::ios::out | std::ios::app);
    _fileName = fileName;
    checkSize();
    logMsg(kBegin, LML_NORMAL);
}

void log::logMsg(const std::string& text, LogMessageLevel level) {
    if (level < _threshold || !_file.is_open()) {
        std::printf("Log: %s\n", text.c_str());
        return;
    }
    if (_timeStamp) {
        time_t now = std::time(nullptr);
        struct tm t = {};
        localtime_r(&now, &t);
        char stamp[32];
        std::snprintf(stamp, sizeof(stamp), "%02d:%02d:%02d: ", t.tm_hour, t.tm_min, t.tm_sec);
        _file << stamp;
    }
    _file << text << std::endl;  // endl flushes
    checkSize();
}

bool log::checkSize() {
    if (!_file.is_open()) {
        return true;
    }
    std::error_code ec;
    std::uintmax_t bytes = std::filesystem::file_size(_fileName, ec);
    if (!ec && bytes > kMaxLogBytes) {
        _file.close();
        _file.clear();
        _file.open(_fileName, std::ios::out | std::ios::trunc);
        logMsg(kRolled, LML_NORMAL);
    }
    return true;
}

}  // namespace Zov
