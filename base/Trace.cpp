#include "Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
// One lock for the sink and its calls: once setTraceSink returns, no thread is
// still inside the sink it replaced, so its owner may go away. Recursive so a
// sink may itself trace.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}
Zov::TraceSink g_sink = nullptr;
// Read without the lock so that a trace with nobody listening costs no
// formatting; the sink itself is still called only under the lock.
std::atomic<bool> g_listening{false};
}  // namespace

void Zov::setTraceSink(TraceSink sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    g_sink = sink;
    g_listening.store(sink != nullptr, std::memory_order_release);
}

void TRACE(const char* format, ...) {
    if (!g_listening.load(std::memory_order_acquire)) {
        return;
    }
    char text[512];
    std::memset(text, 0, sizeof(text));
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    if (g_sink != nullptr) {
        g_sink(text);
    }
}
