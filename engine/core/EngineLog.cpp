/*
 * Formats messages through one shared channel behind two atomic switches: log() needs the general
 * one on, debug() needs both. Replacing the sink changes where the lines of both go.
 */
#include "engine/core/EngineLog.h"

#include <atomic>
#include <cstdarg>

#include "Trace.h"

namespace engine {
namespace {
// The engine's channel of the base log front-end; never destroyed, so a line
// logged during exit is still safe.
Zov::LogChannel& engineChannel() {
    static auto* channel =
        new Zov::LogChannel("engine: ", Zov::LML_CRITICAL, 4096, Zov::LogOutput::StandardError);
    return *channel;
}
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_debug{false};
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
    va_list args;
    va_start(args, format);
    engineChannel().writev(format, args);
    va_end(args);
}

void EngineLog::setDebugEnabled(bool enabled) {
    g_debug = enabled;
}

bool EngineLog::isDebugEnabled() {
    return g_debug;
}

void EngineLog::debug(const char* format, ...) {
    // The debug flag is off at start, so a call normally ends after one relaxed load, before any
    // formatting.
    if (!g_debug.load(std::memory_order_relaxed) || !g_enabled) {
        return;
    }
    va_list args;
    va_start(args, format);
    engineChannel().writev(format, args);
    va_end(args);
}

void EngineLog::setSink(Sink sink) {
    if (!sink) {
        // An empty std::function must not be wrapped below: calling it would throw
        // std::bad_function_call at the next logged line.
        engineChannel().setSink(nullptr);
        return;
    }
    engineChannel().setSink([sink = std::move(sink)](const char* text) { sink(text); });
}

}  // namespace engine
