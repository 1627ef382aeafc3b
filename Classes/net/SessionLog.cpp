#include "SessionLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "Log.h"

namespace net {
namespace {
// Guards the sink and its calls, so a replaced sink is never running once
// setLogSink returns; recursive so a sink may log.
LogSink g_sink = nullptr;
std::recursive_mutex& logMutex() {
    static std::recursive_mutex m;
    return m;
}
}  // namespace

void setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    g_sink = sink;
}

void sessionLog(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    Zov::log::instance()->logMsg(line);
    if (g_sink != nullptr) {
        g_sink(line);
    }
}
}  // namespace net
