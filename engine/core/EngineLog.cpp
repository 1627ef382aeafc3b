#include "engine/core/EngineLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
EngineLog::Sink& logSink() {
    static EngineLog::Sink sink;
    return sink;
}
}  // namespace

void EngineLog::log(const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(logMutex());
    if (logSink()) {
        logSink()(text);
    } else {
        std::fprintf(stderr, "engine: %s\n", text);
    }
}

void EngineLog::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    logSink() = std::move(sink);
}

}  // namespace engine
