#include "engine/core/EngineLog.h"

#include <atomic>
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
std::atomic<bool> g_enabled{true};
}  // namespace

void EngineLog::setEnabled(bool enabled) {
    g_enabled = enabled;
}

bool EngineLog::isEnabled() {
    return g_enabled;
}

void EngineLog::assertion(const char* source, const char* function, int line) {
    log("%s function:%s line:%d", source != nullptr ? source : "?", function != nullptr ? function : "?",
        line);
}

void EngineLog::log(const char* format, ...) {
    if (!g_enabled) {
        return;
    }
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
