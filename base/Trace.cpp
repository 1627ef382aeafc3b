#include "Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
std::atomic<Zov::TraceSink> g_sink{nullptr};
}

void Zov::setTraceSink(TraceSink sink) {
    g_sink.store(sink);
}

void TRACE(const char* format, ...) {
    char text[512];
    std::memset(text, 0, sizeof(text));
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (Zov::TraceSink sink = g_sink.load()) {
        sink(text);
    }
}
