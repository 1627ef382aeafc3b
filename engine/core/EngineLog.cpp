#include "engine/core/EngineLog.h"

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
}  // namespace

void EngineLog::log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    engineChannel().writev(format, args);
    va_end(args);
}

void EngineLog::setSink(Sink sink) {
    if (!sink) {
        engineChannel().setSink(nullptr);
        return;
    }
    engineChannel().setSink([sink = std::move(sink)](const char* text) { sink(text); });
}

}  // namespace engine
