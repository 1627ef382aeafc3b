#include "SessionLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "Log.h"

namespace net {
namespace {
std::atomic<LogSink> g_sink{nullptr};
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void setLogSink(LogSink sink) {
    g_sink.store(sink);
}

void sessionLog(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(logMutex());
    Zov::log::instance()->logMsg(line);
    if (LogSink sink = g_sink.load()) {
        sink(line);
    }
}
}  // namespace net
